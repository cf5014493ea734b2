// The memo card's thirteen ratings in their six bytes: every field at its limits, the refusals,
// and fields that do not disturb each other or the comment.
#include <gtest/gtest.h>

#include <cstring>

#include "database/memo_card.h"

namespace {

struct MemoFieldCase {
    uint32_t field;
    uint32_t limit;
};
const MemoFieldCase kMemoFieldCases[] = {
    {kMemoStarRow1, 6},   {kMemoStarRow2, 6},   {kMemoStarRow3, 5},   {kMemoStarRow4, 5},   {kMemoStarRow5, 5},
    {kMemoStarRow6, 5},   {kMemoStarRow7, 5},   {kMemoStarRow8, 5},   {kMemoStarRow9, 5},   {kMemoChoiceRow1, 5},
    {kMemoChoiceRow2, 5}, {kMemoChoiceRow3, 4}, {kMemoChoiceRow4, 4},
};

TEST(MemoCardFields, EachFieldHoldsItsRangeAndRefusesItsLimit)
{
    for (const MemoFieldCase& c : kMemoFieldCases) {
        EXPECT_EQ(MemoCardFieldLimit(c.field), c.limit) << c.field;
        MemoCard card;
        std::memset(card.bytes, 0, sizeof card.bytes);
        // Every other field at its highest value, this one walked through its range.
        for (const MemoFieldCase& o : kMemoFieldCases)
            if (o.field != c.field) {
                ASSERT_EQ(SetMemoCardField(&card, o.field, o.limit - 1), 1);
            }
        std::strcpy(GetMemoCardComment(&card), "メモ");
        for (uint32_t v = 0; v < c.limit; ++v) {
            ASSERT_EQ(SetMemoCardField(&card, c.field, v), 1) << c.field << " " << v;
            EXPECT_EQ(GetMemoCardField(&card, c.field), v) << c.field;
        }
        EXPECT_EQ(SetMemoCardField(&card, c.field, c.limit), 0) << c.field;
        EXPECT_EQ(GetMemoCardField(&card, c.field), c.limit - 1) << "a refused value leaves the field";
        for (const MemoFieldCase& o : kMemoFieldCases)
            if (o.field != c.field) {
                EXPECT_EQ(GetMemoCardField(&card, o.field), o.limit - 1) << c.field << "/" << o.field;
            }
        EXPECT_STREQ(GetMemoCardComment(&card), "メモ");
        // The choice word's reserved bits stay 0.
        EXPECT_EQ(card.bytes[5] & 0xC0, 0) << c.field;
    }
}

TEST(MemoCardFields, TheBitsLieWhereTheSavesKeepThem)
{
    MemoCard card;
    std::memset(card.bytes, 0, sizeof card.bytes);
    SetMemoCardField(&card, kMemoStarRow2, 5);     // bits 3-5 of the rating word
    SetMemoCardField(&card, kMemoChoiceRow3, 3);   // bits 30-31
    SetMemoCardField(&card, kMemoChoiceRow4, 3);   // bits 3-5 of the choice word
    EXPECT_EQ(card.bytes[0], 5 << 3);
    EXPECT_EQ(card.bytes[3], 0xC0);
    EXPECT_EQ(card.bytes[4], 3 << 3);
    // A damaged save's 7 is read as it stands, for the editor to show as 0.
    card.bytes[0] |= 7;
    EXPECT_EQ(GetMemoCardField(&card, kMemoStarRow1), 7u);
    EXPECT_EQ(SetMemoCardField(&card, 13, 0), 0) << "no fourteenth field";
}

}  // namespace
