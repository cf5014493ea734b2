// The memo card of a horse: 13 ratings of 3 bits in bytes 0..5 and a two-line comment of 81
// bytes (6..86); byte 87 is unused. Managed-horse and foal slots keep one each, copied whole.
#pragma once

#include <cstdint>

inline constexpr uint32_t kMemoCardSize = 88;
inline constexpr uint32_t kMemoCardRatingBytes = 6;
inline constexpr uint32_t kMemoCardRatings = 13;
inline constexpr uint32_t kMemoCardCommentOffset = 6;
inline constexpr uint32_t kMemoCardCommentSize = 81;

struct MemoCard {
    uint8_t bytes[kMemoCardSize];
};
static_assert(sizeof(MemoCard) == kMemoCardSize);
static_assert(kMemoCardRatings * 3 <= kMemoCardRatingBytes * 8);
static_assert(kMemoCardCommentOffset + kMemoCardCommentSize + 1 == kMemoCardSize);

// The ratings to 0 and the comment's 81 bytes zeroed; byte 87 stays.
void ResetMemoCard(MemoCard* memo);
// The ratings and the 81 comment bytes of `from` into `to`, as the horse slots take a memo.
void CopyMemoCard(MemoCard* to, const MemoCard* from);
// The comment bytes (memo + 6). They need not hold a terminator: readers take at most 81 bytes.
char* GetMemoCardComment(MemoCard* memo);
const char* GetMemoCardComment(const MemoCard* memo);

// The thirteen ratings: nine star rows and four choice rows. Rows 1-9 and choice rows 1 and 3
// live in the rating word (bytes 0-3), choice rows 2 and 4 in the choice word (bytes 4-5).
enum MemoCardField : uint32_t {
    kMemoStarRow1, kMemoStarRow2, kMemoStarRow3, kMemoStarRow4, kMemoStarRow5, kMemoStarRow6, kMemoStarRow7,
    kMemoStarRow8, kMemoStarRow9, kMemoChoiceRow1, kMemoChoiceRow2, kMemoChoiceRow3, kMemoChoiceRow4,
    kMemoCardFieldCount,
};
// The first value a field refuses: 6 for star rows 1-2, 5 for star rows 3-9 and choice rows
// 1-2, 4 for choice rows 3-4; 0 for a field that does not exist.
uint32_t MemoCardFieldLimit(uint32_t field);
// The field's bits as stored: a card read from a damaged save can hold a value at or above the
// limit, which the reader must not take for a rating.
uint32_t GetMemoCardField(const MemoCard* memo, uint32_t field);
// 1 when stored; 0 when the value is at or above the field's limit (the field keeps its value).
int SetMemoCardField(MemoCard* memo, uint32_t field, uint32_t value);
