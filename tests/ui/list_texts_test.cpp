// The list texts: every callback's out-of-range text, the names from the fixture world's
// tables, the mate's name only while a mare is in foal or unconfirmed, and the three shared
// buffers; the name comparators over 21- and 33-byte tables in both directions, with ties and
// bytes above 0x7F, through the merge sorter.
#include "ui/list_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/foals.h"
#include "database/merge_sorter.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "ui/list_fixture.h"

namespace {

using ListText = const char* (*)(uint32_t);

struct RangeCase {
    const char* name;
    ListText text;
    uint32_t firstOut;
};
const RangeCase kRanges[] = {
    {"ListRaceHorseName", ListRaceHorseName, 10000},
    {"ListRaceHorseSireLineName", ListRaceHorseSireLineName, 10000},
    {"ListStallionName", ListStallionName, 450},
    {"ListStallionSireLineName", ListStallionSireLineName, 450},
    {"ListBroodmareName", ListBroodmareName, 2310},
    {"ListBroodmareSireLineName", ListBroodmareSireLineName, 2310},
    {"ListBroodmareMateName", ListBroodmareMateName, 2310},
    {"ListFoalName", ListFoalName, 2400},
    {"ListFoalSireName", ListFoalSireName, 2400},
    {"ListFoalSireLineName", ListFoalSireLineName, 2400},
    {"ListRaceHorseSire", ListRaceHorseSire, 10000},
    {"ListRaceHorseDam", ListRaceHorseDam, 10000},
    {"ListStallionSire", ListStallionSire, 450},
    {"ListBroodmareSire", ListBroodmareSire, 2310},
    {"ListFoalDam", ListFoalDam, 2400},
    {"ListHallOfFameName", ListHallOfFameName, 30},
};

const std::string kOutOfRange(14, '\xFF');

class ListTextsTest : public ListWorldTest {};

}  // namespace

TEST_F(ListTextsTest, IdsOutOfRangeGiveTheFixedText) {
    AllocFoalTable();
    for (const RangeCase& c : kRanges) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(c.text(c.firstOut)), kOutOfRange);
        EXPECT_EQ(std::string(c.text(0xFFFFFFFF)), kOutOfRange);
    }
    EXPECT_EQ(std::strlen(kListOutOfRangeText), 14u);
}

// The names of the fixture world: horse 0's words, the sire's line and name, the dam's name.
TEST_F(ListTextsTest, NamesFromTheTables) {
    EXPECT_EQ(std::string(ListRaceHorseName(3)), std::string(GetRaceHorseName(3, 0)));
    EXPECT_EQ(std::string(ListRaceHorseSire(7)), std::string(GetStallionName(2)));
    EXPECT_EQ(std::string(ListStallionName(2)), std::string(GetStallionName(2)));
    EXPECT_EQ(std::string(ListRaceHorseSireLineName(7)), std::string(GetStallionName(2)));
    EXPECT_EQ(std::string(ListStallionSireLineName(4)), std::string(GetStallionName(4)));
    EXPECT_EQ(std::string(ListRaceHorseDam(4)), std::string(GetBroodmareName(3)));
    EXPECT_EQ(std::string(ListBroodmareName(1)), std::string(GetBroodmareName(1)));
    EXPECT_STREQ(ListPedigreeName(20000), "") << "the none entry has no words";
    EXPECT_FALSE(std::string(ListRaceHorseName(0)).empty());
}

// The mate's name while she is in foal (1) or unconfirmed (3); empty when empty (0) or not (2).
TEST_F(ListTextsTest, MateNameByPregnancy) {
    ASSERT_EQ(SetBroodmareMate(2, 4), 1);
    for (uint32_t state : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(state);
        ASSERT_EQ(SetBroodmarePregnancy(2, state), 1);
        const std::string expected = state == 1 || state == 3 ? std::string(GetStallionName(4)) : "";
        EXPECT_EQ(std::string(ListBroodmareMateName(2)), expected);
    }
}

// Three buffers rotate: the third text after one overwrites it.
TEST_F(ListTextsTest, ThreeSharedBuffers) {
    const char* a = ListRaceHorseName(0);
    const std::string first = a;
    const char* b = ListRaceHorseName(1);
    const char* c = ListRaceHorseName(2);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(std::string(a), first);
    EXPECT_EQ(ListRaceHorseName(4), a);
}

// ---- Comparators -------------------------------------------------------------------------------

namespace {

// A table of entries of `size` bytes from the texts.
std::vector<uint8_t> Table(const std::vector<std::string>& texts, size_t size) {
    std::vector<uint8_t> table(texts.size() * size, 0);
    for (size_t i = 0; i < texts.size(); ++i) std::memcpy(&table[i * size], texts[i].data(), texts[i].size());
    return table;
}

}  // namespace

TEST(NameComparators, PairsInBothDirections) {
    const std::vector<std::string> texts = {"ABC", "ABD", "AB", "ABC", "\x83\x41", "\x83\x40"};
    for (size_t size : {size_t(21), size_t(33)}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> table = Table(texts, size);
        SetNameCompareTable(table.data());
        SortCompare compare = size == 21 ? CompareNames21 : CompareNames33;
        struct Case {
            uint32_t i, j;
            int flag0, flag1;
        };
        const Case cases[] = {
            {0, 1, 1, 0},  // ABC < ABD
            {1, 0, 0, 1},
            {2, 0, 1, 0},  // a prefix sorts first: its terminator is the smaller byte
            {0, 3, 0, 0},  // a tie
            {4, 0, 0, 1},  // 0x83 above every ASCII byte, unsigned
            {5, 4, 1, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.i) + " " + std::to_string(c.j));
            EXPECT_EQ(compare(0, c.i, c.j), c.flag0);
            EXPECT_EQ(compare(1, c.i, c.j), c.flag1);
        }
        ClearNameCompareTable();
        EXPECT_EQ(compare(0, 0, 1), 0) << "no table";
    }
}

// Through the merge sorter: flag 1 is the ascending order, 0 the descending one; ties keep their
// order either way.
TEST(NameComparators, SortWithTheMergeSorter) {
    const std::vector<std::string> texts = {"\x83\x4E", "BEE", "ANT", "BEE", "\x83\x41", "ANT"};
    const std::vector<uint8_t> table = Table(texts, 33);
    SetNameCompareTable(table.data());
    struct Case {
        int flag;
        std::vector<uint16_t> ids;
    };
    const Case cases[] = {{1, {2, 5, 1, 3, 4, 0}}, {0, {0, 4, 1, 3, 2, 5}}};
    for (const Case& c : cases) {
        std::vector<uint32_t> keys = {0, 1, 2, 3, 4, 5};
        std::vector<uint16_t> ids = {0, 1, 2, 3, 4, 5};
        MergeSorter<uint32_t, uint16_t, uint16_t> sorter(keys.data(), ids.data(), nullptr, 6, c.flag, CompareNames33);
        sorter.Sort(0, 5, 0);
        EXPECT_EQ(ids, c.ids) << "flag " << c.flag;
    }
    ClearNameCompareTable();
}
