/*
 * Stores a memo card's ratings and comment in a plain byte array. Ratings are addressed by index:
 * kMemoFieldPlaces gives the word, bits and limit of each, and the getter and setter use it with
 * ReadMemoWord and WriteMemoWord.
 */
#include "database/memo_card.h"

#include <cstring>

void ResetMemoCard(MemoCard* memo)
{
    std::memset(memo->bytes, 0, kMemoCardRatingBytes);
    std::memset(memo->bytes + kMemoCardCommentOffset, 0, kMemoCardCommentSize);
}

void CopyMemoCard(MemoCard* to, const MemoCard* from)
{
    // Bytes outside the rating and comment ranges stay as they are in the target. The two cards
    // must not overlap.
    std::memcpy(to->bytes, from->bytes, kMemoCardRatingBytes);
    std::memcpy(to->bytes + kMemoCardCommentOffset, from->bytes + kMemoCardCommentOffset, kMemoCardCommentSize);
}

char* GetMemoCardComment(MemoCard* memo) { return reinterpret_cast<char*>(memo->bytes + kMemoCardCommentOffset); }

const char* GetMemoCardComment(const MemoCard* memo)
{
    return reinterpret_cast<const char*>(memo->bytes + kMemoCardCommentOffset);
}

namespace {

struct MemoFieldPlace {
    uint8_t word;  // 0 the rating word, 1 the choice word
    uint8_t shift;
    uint8_t bits;
    uint8_t limit;
};
// limit is exclusive: a limit of 6 allows 0..5. The entry with shift 30 has two bits and fills the
// rating word to its top.
constexpr MemoFieldPlace kMemoFieldPlaces[kMemoCardFieldCount] = {
    {0, 0, 3, 6},  {0, 3, 3, 6},  {0, 6, 3, 5},  {0, 9, 3, 5},  {0, 12, 3, 5}, {0, 15, 3, 5}, {0, 18, 3, 5},
    {0, 21, 3, 5}, {0, 24, 3, 5}, {0, 27, 3, 5}, {1, 0, 3, 5},  {0, 30, 2, 4}, {1, 3, 3, 4},
};

uint32_t ReadMemoWord(const MemoCard* memo, uint8_t word)
{
    const uint8_t* b = memo->bytes;
    // Put together low byte first, so the stored layout does not depend on the machine's byte
    // order.
    if (word == 1) return uint32_t(b[4]) | uint32_t(b[5]) << 8;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void WriteMemoWord(MemoCard* memo, uint8_t word, uint32_t value)
{
    uint8_t* b = memo->bytes + (word == 1 ? 4 : 0);
    const int bytes = word == 1 ? 2 : 4;
    for (int i = 0; i < bytes; ++i) b[i] = uint8_t(value >> (8 * i));
}

}  // namespace

uint32_t MemoCardFieldLimit(uint32_t field) { return field < kMemoCardFieldCount ? kMemoFieldPlaces[field].limit : 0; }

uint32_t GetMemoCardField(const MemoCard* memo, uint32_t field)
{
    if (field >= kMemoCardFieldCount) return 0;
    const MemoFieldPlace& p = kMemoFieldPlaces[field];
    return ReadMemoWord(memo, p.word) >> p.shift & ((1u << p.bits) - 1);
}

int SetMemoCardField(MemoCard* memo, uint32_t field, uint32_t value)
{
    if (field >= kMemoCardFieldCount || value >= kMemoFieldPlaces[field].limit) return 0;
    const MemoFieldPlace& p = kMemoFieldPlaces[field];
    const uint32_t mask = ((1u << p.bits) - 1) << p.shift;
    // Only the field's own bits change: for shift 9 and 3 bits the mask is 0xE00, and value 4 is
    // stored as 0x800.
    WriteMemoWord(memo, p.word, (ReadMemoWord(memo, p.word) & ~mask) | value << p.shift);
    return 1;
}
