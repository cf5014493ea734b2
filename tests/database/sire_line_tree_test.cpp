// The sire-line tree's cells, the search of a stallion's node under its line's founders, and the
// top grey horses' records with their edge cases.
#include "database/sire_line_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/name_index.h"
#include "database/sire_lines.h"
#include "database/top_grey_horses.h"
#include "year_end/sire_line_founders.h"

namespace {

// Every test starts from freshly allocated tables and frees them afterwards, because the tables
// are globals that would otherwise carry cells and names from one test into the next. Several
// tests count on a fresh table being zero: they expect an empty cell or an unset win before
// writing anything.
class SireLineTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocSireLineTree();
        AllocSireLines();
        AllocTopGreyHorses();
    }
    void TearDown() override
    {
        FreeTopGreyHorses();
        FreeSireLines();
        FreeSireLineTree();
    }
};

// Looks at the raw bytes of one whole record, so a leftover state or connector shows up even when
// the name reads as empty. The pointer must have a full record behind it.
bool IsAllZero(const uint8_t* cell) { return std::all_of(cell, cell + kSireLineTreeRecordSize, [](uint8_t b) { return b == 0; }); }

// The grid is 15 founders by 64 rows by 12 columns, and each index is pushed one past its end in
// turn. Without a check per index, row 64 of founder 0 would land on founder 1's first cell, since
// 64 x 12 = 768 is also 1 x 64 x 12.
TEST_F(SireLineTree, CellsOutsideTheGridReadAnEmptyEntry)
{
    SetSireLineTreeName(14, 63, 11, "ア");
    EXPECT_TRUE(IsAllZero(GetSireLineTreeCell(15, 0, 0)));
    EXPECT_TRUE(IsAllZero(GetSireLineTreeCell(0, 64, 0)));
    EXPECT_TRUE(IsAllZero(GetSireLineTreeCell(0, 0, 12)));
    EXPECT_STREQ(GetSireLineTreeName(15, 0, 0), "");
    EXPECT_EQ(SetSireLineTreeName(15, 0, 0, "ア"), 0);
    EXPECT_EQ(SetSireLineTreeState(0, 64, 0, 1), 0);
    EXPECT_EQ(GetSireLineTreeConnector(0, 0, 12), 0u);
    ClearSireLineTreeCell(15, 0, 0);
    EXPECT_TRUE(IsAllZero(GetSireLineTreeCell(15, 0, 0)));
    // The last cell of the grid is entry 11,519; the trailing entry is no cell.
    EXPECT_EQ(GetSireLineTreeCellRaw(14, 63, 11), g_SireLineTreeTable.Data() + 11519 * kSireLineTreeRecordSize);
    // (14 x 64 + 63) x 12 + 11 = 11519, so the column varies fastest and the founder slowest.
    EXPECT_EQ(SireLineTreeEntry(14, 63, 11), 11519u);
    EXPECT_TRUE(IsAllZero(g_SireLineTreeTable.Data() + 11520 * kSireLineTreeRecordSize));
}

// Connector 3 and state 3 are accepted while connector 6 and state 4 are refused. A refused write
// returns 0 and keeps the old value, and writing the state leaves the connector as it was.
TEST_F(SireLineTree, StatesConnectorsAndEmptiness)
{
    EXPECT_TRUE(IsSireLineTreeCellEmpty(2, 3, 4));
    EXPECT_EQ(SetSireLineTreeConnector(2, 3, 4, 3), 1);
    EXPECT_FALSE(IsSireLineTreeCellEmpty(2, 3, 4));  // an empty name with a connector
    EXPECT_EQ(SetSireLineTreeConnector(2, 3, 4, 6), 0);
    EXPECT_EQ(GetSireLineTreeConnector(2, 3, 4), 3u);
    EXPECT_EQ(SetSireLineTreeState(2, 3, 4, 3), 1);
    EXPECT_EQ(SetSireLineTreeState(2, 3, 4, 4), 0);
    EXPECT_EQ(GetSireLineTreeState(2, 3, 4), 3u);
    EXPECT_EQ(GetSireLineTreeConnector(2, 3, 4), 3u);
    ClearSireLineTreeCell(2, 3, 4);
    EXPECT_TRUE(IsAllZero(GetSireLineTreeCell(2, 3, 4)));
}

TEST_F(SireLineTree, NamesKeepAtMostEighteenCodes)
{
    SetSireLineTreeName(1, 2, 3, "ノーザンダンサー");
    EXPECT_STREQ(GetSireLineTreeName(1, 2, 3), "ノーザンダンサー");
    SetSireLineTreeName(1, 2, 4, "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_STREQ(GetSireLineTreeName(1, 2, 4), "ABCDEFGHIJKLMNOPQR");
    // A saved cell whose 19 name bytes are all codes: 18 are read, the state byte never.
    uint8_t* cell = GetSireLineTreeCellRaw(1, 2, 5);
    // Code 97 reads back as the letter A. Filling all 19 bytes leaves no terminator, so only the
    // reader's own limit can stop it.
    std::memset(cell, 97, 19);
    cell[19] = 0xFF;
    EXPECT_STREQ(GetSireLineTreeName(1, 2, 5), "AAAAAAAAAAAAAAAAAA");
    // Five rotating buffers: the sixth call reuses the first.
    const char* first = GetSireLineTreeName(1, 2, 3);
    // These four calls use up the other buffers. A returned name therefore lasts for four further
    // calls; copy it to keep it longer.
    for (int k = 0; k < 4; ++k) GetSireLineTreeName(1, 2, 4);
    EXPECT_STREQ(first, "ノーザンダンサー");
    GetSireLineTreeName(1, 2, 4);
    EXPECT_STREQ(first, "ABCDEFGHIJKLMNOPQR");
}

std::vector<std::string> g_added;
// The callback receives nothing but the text, so the results have to go into a global, which the
// test clears before use. The string copy keeps each name independent of the buffer it came from.
void Collect(const char* text) { g_added.push_back(text); }

TEST_F(SireLineTree, TheNamedCellsGoToTheNameIndex)
{
    // The first and last cells of the grid are named, so a walk that stops short at either end
    // fails. The comparison also fixes the order and rules out extra entries.
    SetSireLineTreeName(0, 0, 0, "ア");
    SetSireLineTreeConnector(0, 1, 0, 2);  // a connector alone names nothing
    SetSireLineTreeName(14, 63, 11, "イ");
    g_added.clear();
    AddSireLineTreeNamesToIndex(Collect);
    EXPECT_EQ(g_added, (std::vector<std::string>{"ア", "イ"}));
}

// One founder name can head several trees (0 and 1 here), and one tree can answer to several names
// (13 here). An empty name matches no tree.
TEST_F(SireLineTree, FoundersMatchTheirRootLines)
{
    EXPECT_TRUE(SireLineFounderMatch("ノーザンダンサー", 0));
    EXPECT_TRUE(SireLineFounderMatch("ノーザンダンサー", 1));
    EXPECT_TRUE(SireLineFounderMatch("ダンテ", 13));
    EXPECT_TRUE(SireLineFounderMatch("ニアークティック", 13));
    EXPECT_TRUE(SireLineFounderMatch("スインフォード", 14));
    EXPECT_FALSE(SireLineFounderMatch("ダンテ", 14));
    EXPECT_FALSE(SireLineFounderMatch("ダンテ", 15));
    EXPECT_FALSE(SireLineFounderMatch("", 2));
}

TEST_F(SireLineTree, FindSireLineSearchesTheTreesOfTheLinesRoot)
{
    SetSireLineName(3, "ノーザンダンサー");
    SetSireLineRoot(3, 3);
    SetSireLineName(4, "サブ");
    SetSireLineRoot(4, 3);
    SetSireLineName(5, "ナスルーラ");
    SetSireLineRoot(5, 5);
    // The same name in tree 1 (a founder of line 3's root) and in tree 2 (another root's).
    SetSireLineTreeName(1, 4, 2, "タロウ");
    SetSireLineTreeName(2, 0, 1, "タロウ");
    SireLineTreeNode node;
    ASSERT_TRUE(FindSireLine("タロウ", 4, &node));
    EXPECT_EQ(node.founder, 1u);
    EXPECT_EQ(node.row, 4u);
    EXPECT_EQ(node.column, 2u);
    ASSERT_TRUE(FindSireLine("タロウ", 5, &node));
    EXPECT_EQ(node.founder, 2u);
    EXPECT_FALSE(FindSireLine("ジロウ", 4, &node));
    EXPECT_FALSE(FindSireLine("タロウ", 100, &node));
    // Names compare in their cell's form: at most 18 codes.
    SetSireLineTreeName(0, 9, 9, "ABCDEFGHIJKLMNOPQRSTUV");
    // Both names share the letters A to R and differ only from the 19th on, so they count as
    // equal.
    ASSERT_TRUE(FindSireLine("ABCDEFGHIJKLMNOPQRXYZ", 3, &node));
    EXPECT_EQ(node.row, 9u);
}

// ---- Top grey horses ----------------------------------------------------------------------------

TEST_F(SireLineTree, TopGreyWinsAndRegions)
{
    // Records 0 and 1 exist and 2 does not; each record has win slots 0 to 3. A win that is unset
    // or out of range reads 0xFFFF, while a region out of range reads 0.
    SetTopGreyHorseName(0, "シロ");
    EXPECT_EQ(GetTopGreyHorseWin(0, 4), 0xFFFFu);
    EXPECT_EQ(SetTopGreyHorseWin(0, 4, 7), 0);
    EXPECT_EQ(SetTopGreyHorseWin(0, 3, 7), 1);
    EXPECT_EQ(SetTopGreyHorseWin(2, 0, 7), 0);
    EXPECT_EQ(GetTopGreyHorseWin(0, 3), 7u);
    EXPECT_EQ(GetTopGreyHorseWin(2, 0), 0xFFFFu);
    EXPECT_STREQ(GetTopGreyHorseName(0), "シロ");  // win writes never touch the name
    EXPECT_EQ(SetTopGreyHorseRegion(0, 2), 0);
    EXPECT_EQ(SetTopGreyHorseRegion(2, 1), 0);
    EXPECT_EQ(SetTopGreyHorseRegion(1, 1), 1);
    EXPECT_EQ(GetTopGreyHorseRegion(1), 1u);
    EXPECT_EQ(GetTopGreyHorseRegion(0), 0u);
    EXPECT_EQ(GetTopGreyHorseRegion(2), 0u);
}

TEST_F(SireLineTree, TopGreyNamesFitTheirTenBytes)
{
    const struct {
        const char* what;
        const char* text;
        int stored;
    } cases[] = {
        {"nine double-byte characters", "アイウエオカキクケ", 1},
        {"ten double-byte characters (20 bytes)", "アイウエオカキクケコ", 0},
        {"19 bytes", "アイウエオカキクケA", 0},
        {"18 single-byte letters are 18 codes", "ABCDEFGHIJKLMNOPQR", 0},
        {"nine letters", "ABCDEFGHI", 1},
    };
    // The length is counted in codes, not in source bytes: nine fit beside the terminator, whether
    // typed as kana or letters. Resetting the name before each case shows that a refused text
    // leaves the old one whole, unlike the tree's names, which are cut.
    for (const auto& c : cases) {
        SetTopGreyHorseName(1, "モト");
        EXPECT_EQ(SetTopGreyHorseName(1, c.text), c.stored) << c.what;
        EXPECT_STREQ(GetTopGreyHorseName(1), c.stored ? c.text : "モト") << c.what;
    }
    EXPECT_EQ(SetTopGreyHorseName(2, "ア"), 0);
    EXPECT_STREQ(GetTopGreyHorseName(2), "");
    // A saved field of ten codes without a terminator: nine are read.
    std::memset(TopGreyHorseRecord(0) + kTopGreyHorseName.offset, 97, 10);
    EXPECT_STREQ(GetTopGreyHorseName(0), "AAAAAAAAA");
    // Five rotating buffers.
    const char* first = GetTopGreyHorseName(1);
    for (int k = 0; k < 4; ++k) GetTopGreyHorseName(0);
    // This text is what the last case of the loop above stored in record 1, so reordering the
    // cases changes it.
    EXPECT_STREQ(first, "ABCDEFGHI");
    GetTopGreyHorseName(0);
    EXPECT_STREQ(first, "AAAAAAAAA");
}

// Owner names are limited by bytes rather than codes: eight kana take 16, and one more letter is
// refused outright.
TEST_F(SireLineTree, TopGreyOwnerNames)
{
    EXPECT_EQ(SetTopGreyHorseOwnerName(0, "アイウエオカキク"), 1);  // 16 bytes
    EXPECT_STREQ(GetTopGreyHorseOwnerName(0), "アイウエオカキク");
    EXPECT_EQ(SetTopGreyHorseOwnerName(0, "アイウエオカキクA"), 0);
    EXPECT_STREQ(GetTopGreyHorseOwnerName(0), "アイウエオカキク");
    EXPECT_EQ(SetTopGreyHorseOwnerName(2, "ア"), 0);
    EXPECT_STREQ(GetTopGreyHorseOwnerName(2), "");
    // All 17 bytes are filled, leaving no terminator, and the reader still stops after 16.
    std::memset(TopGreyHorseRecord(1) + kTopGreyHorseOwnerName.offset, 'Z', 17);
    EXPECT_EQ(std::strlen(GetTopGreyHorseOwnerName(1)), 16u);
}

}  // namespace
