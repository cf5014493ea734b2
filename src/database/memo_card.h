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
