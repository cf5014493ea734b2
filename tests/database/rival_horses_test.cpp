// The rival-horse table: the none record, the blocks of the owners, each field's getter, the
// name read within its field, the clear, and a record of an owner file brought into range.
#include "database/rival_horses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/horse_names.h"
#include "person_tables.h"

namespace {

// Checks the table of 24-byte rival-horse records both through its getters and by writing raw
// bytes into the records. Indexes 0 to 479 belong to the owners, and a larger one leads to the
// none record at 480, which reads as zeros and refuses writes. The tests place bits or name codes
// at fixed offsets and expect the matching getter to return them, which ties the getters to the
// layout of the owner files. Bringing a record into range works on a loose 24-byte buffer, so it
// is done before the record is copied in.
class RivalHorseTest : public ::testing::Test {
protected:
    PersonTables tables_;
};

TEST_F(RivalHorseTest, TheNoneRecordAndTheOwnersBlocks)
{
    EXPECT_EQ(RivalHorseRecord(480), RivalHorseRecord(65535));
    EXPECT_EQ(RivalHorseRecord(480), g_RivalHorseTable.Data() + 480 * 24);
    // Owners 40 to 55 have blocks of 30 horses each, so the last index is (55 - 40) * 30 + 29 =
    // 479, just before the none record.
    EXPECT_EQ(RivalHorseIndex(55, 29), 479u);
    EXPECT_EQ(RivalHorseIndex(40, 0), 0u);
    EXPECT_EQ(RivalHorseRecord(RivalHorseIndex(55, 29)), g_RivalHorseTable.Data() + 479 * 24);
    const uint8_t record[24] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    CopyRivalHorseIn(480, record);
    CopyRivalHorseIn(65535, record);
    uint8_t out[24];
    CopyRivalHorseOut(480, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 24), std::string(24, '\0'));
    EXPECT_EQ(GetRivalHorseSpeed(480), 0u);
    // The setter reports 0 when it refuses a write, and 1 for a real record as the name test
    // shows.
    EXPECT_EQ(SetRivalHorseInUse(480, 1), 0);
    EXPECT_EQ(IsRivalHorseInUse(480), 0u);
}

TEST_F(RivalHorseTest, EachGetterReadsItsBits)
{
    using Getter = uint32_t (*)(uint32_t);
    struct Case {
        Getter get;
        uint32_t offset, width, value;  // the word's bytes and the raw word that gives 1 or the value
        uint32_t expected;
    } cases[] = {
        {GetRivalHorseGrowthType, 0, 4, 3u << 0, 3},    {GetRivalHorseGrowthTrait, 0, 4, 3u << 2, 3},
        {GetRivalHorseTemperament, 0, 4, 2u << 4, 2},   {GetRivalHorseHealth2, 0, 4, 1u << 6, 1},
        {GetRivalHorseHealth, 0, 4, 3u << 8, 3},        {GetRivalHorseFlexibility, 0, 4, 3u << 10, 3},
        {GetRivalHorseFlexibility2, 0, 4, 3u << 12, 3}, {GetRivalHorseGuts, 0, 4, 3u << 14, 3},
        {GetRivalHorseGuts2, 0, 4, 3u << 16, 3},        {GetRivalHorseTemperament2, 0, 4, 3u << 18, 3},
        {GetRivalHorseSurfaceAptitude, 0, 4, 2u << 20, 2}, {GetRivalHorseQuirk1, 0, 4, 3u << 24, 3},
        {GetRivalHorseQuirk2, 0, 4, 3u << 26, 3},       {GetRivalHorseQuirk3, 0, 4, 3u << 28, 3},
        {GetRivalHorseSex, 4, 4, 2u << 8, 2},           {GetRivalHorseBodyLength, 4, 4, 3u << 10, 3},
        {GetRivalHorseBodySize, 4, 4, 3u << 12, 3},     {GetRivalHorseHeritableFlag, 4, 4, 1u << 14, 1},
        {GetRivalHorseSpecialFlag1, 4, 4, 1u << 15, 1}, {GetRivalHorseSpecialFlag2, 4, 4, 1u << 16, 1},
        {IsRivalHorseInUse, 4, 4, 1u << 17, 1},         {GetRivalHorseSpeed, 4, 4, 100u << 18, 100},
        {GetRivalHorseStamina, 4, 4, 99u << 25, 99},    {GetRivalHorseHeadVariant, 8, 2, 14, 14},
        {GetRivalHorseFaceMarking, 8, 2, 20u << 7, 20}, {GetRivalHorseLegMarking0, 8, 2, 1u << 12, 1},
        {GetRivalHorseLegMarking1, 8, 2, 1u << 13, 1},  {GetRivalHorseLegMarking2, 8, 2, 1u << 14, 1},
        {GetRivalHorseLegMarking3, 8, 2, 1u << 15, 1},  {GetRivalHorseTrainer, 10, 2, 221, 221},
    };
    for (const Case& c : cases) {
        // With the table cleared and one field set, a getter with a wrong shift or offset reads
        // something other than the expected value, and record 99 shows that it does not read the
        // neighbour.
        ClearRivalHorseTable();
        uint8_t* r = RivalHorseRecord(100);
        // Copying the low bytes of the value gives the stored word on a little-endian machine; a
        // width of 2 takes the lower half, so 20 << 7 fits the word at offset 8.
        std::memcpy(r + c.offset, &c.value, c.width);
        EXPECT_EQ(c.get(100), c.expected) << c.offset << " " << std::hex << c.value;
        EXPECT_EQ(c.get(99), 0u);
    }
}

TEST_F(RivalHorseTest, NamesAndTheInUseFlag)
{
    uint8_t* r = RivalHorseRecord(5);
    const uint8_t name[] = {2, 4, 6, 0};  // アイウ
    std::memcpy(r + 12, name, sizeof name);
    EXPECT_STREQ(GetRivalHorseName(5), "アイウ");
    // Twelve codes without a terminator are read within the field, into the 30-byte buffer.
    std::memset(r + 12, 254, 12);
    std::string vowels;
    for (int i = 0; i < 12; ++i) vowels += "ー";
    // The name field is bytes 12 to 23, the end of the record, so a reader that went on looking
    // for a terminator would run into record 6.
    EXPECT_EQ(std::string(GetRivalHorseName(5)), vowels);
    EXPECT_EQ(std::string(GetRivalHorseName(6)), "");

    // The flag is the single bit 17 with the speed starting at bit 18, so 7 has to be reduced to 1
    // before it is stored.
    EXPECT_EQ(SetRivalHorseInUse(5, 7), 1);
    EXPECT_EQ(IsRivalHorseInUse(5), 1u);
    EXPECT_EQ(SetRivalHorseInUse(5, 0), 1);
    EXPECT_EQ(IsRivalHorseInUse(5), 0u);

    ClearRivalHorseTable();
    // The bound includes 480, since the clear covers the none record too: 481 records of 24 bytes.
    for (uint32_t i = 0; i <= 480; ++i) {
        EXPECT_STREQ(GetRivalHorseName(i), "");
        EXPECT_EQ(GetRivalHorseSpeed(i) + GetRivalHorseTrainer(i) + GetRivalHorseSex(i) + GetRivalHorseHeadVariant(i), 0u);
    }
    EXPECT_EQ(std::string(reinterpret_cast<char*>(g_RivalHorseTable.Data()), 481 * 24), std::string(481 * 24, '\0'));
}

TEST_F(RivalHorseTest, ARecordIsBroughtIntoRange)
{
    uint8_t r[24];
    std::memset(r, 0xFF, sizeof r);
    BringRivalHorseIntoRange(r);
    CopyRivalHorseIn(7, r);
    // Filled with ones, the seven bits of speed read 127 and are held at 100; the five bits of the
    // face marking read 31 and are held at 20.
    EXPECT_EQ(GetRivalHorseSpeed(7), 100u);
    EXPECT_EQ(GetRivalHorseStamina(7), 100u);
    EXPECT_EQ(GetRivalHorseHeadVariant(7), 15u);
    EXPECT_EQ(GetRivalHorseFaceMarking(7), 20u);
    EXPECT_EQ(GetRivalHorseTrainer(7), 222u);
    EXPECT_EQ(GetRivalHorseQuirk3(7), 3u);  // what fits its bits stays
    EXPECT_EQ(GetRivalHorseLegMarking3(7), 1u);
    // The last name byte is made the terminator, which leaves eleven codes of two bytes each, the
    // 22 bytes expected below.
    EXPECT_EQ(r[23], 0);
    EXPECT_EQ(std::string(GetRivalHorseName(7)).size(), 22u);  // eleven codes outside the table, each read as ア
    // A name ended early is zero behind its end.
    const uint8_t name[12] = {2, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    std::memcpy(r + 12, name, 12);
    BringRivalHorseIntoRange(r);
    // Starts at 13 because byte 12 keeps the one code before the end.
    for (int i = 13; i < 24; ++i) EXPECT_EQ(r[i], 0) << i;
    // Values within range are kept.
    std::memset(r, 0, sizeof r);
    // Speed 100 is the highest value allowed, so this also checks that the limit itself is kept,
    // next to stamina 37 and the in-use bit.
    const uint32_t word1 = (100u << 18) | (37u << 25) | (1u << 17);
    std::memcpy(r + 4, &word1, 4);
    r[12] = 2;
    const std::vector<uint8_t> copy(r, r + 24);
    BringRivalHorseIntoRange(r);
    EXPECT_EQ(std::vector<uint8_t>(r, r + 24), copy);
}

}  // namespace
