// The drawing of the sire-line tree from the male lines: a small forest drawn and read back into
// its male lines, the connectors of a family worked by hand, the two trees that share a founder's
// sons, and the horses left out or refused when a tree is full.
#include "sire_line_tree_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace world {
namespace {

std::string Name(uint32_t k) { return std::string(1, char(1 + k % 60)) + std::string(1, char(1 + k / 60)); }

uint32_t Connector(const TableImage& image, uint32_t t, uint32_t r, uint32_t c)
{
    return ReadField(image.Data().data() + size_t(SireLineTreeEntry(t, r, c)) * kSireLineTreeRecordSize, kSireLineTreeConnector);
}

// A founder with sons 0 and 3; 0 has sons 1 and 2, 2 has son 4; 3 has son 5, 5 has sons 6, 7, 8.
TreeFamily SmallFamily()
{
    TreeFamily f;
    f.founderCode = "\x30\x31";
    f.firstTree = 4;
    const uint32_t parents[] = {kFounderChild, 0, 0, kFounderChild, 2, 3, 5, 5, 5};
    for (uint32_t k = 0; k < std::size(parents); ++k) f.horses.push_back({Name(k), parents[k], 2, true});
    return f;
}

TEST(SireLineTreeWriter, ASmallForestReadsBackIntoItsMaleLines)
{
    const TreeFamily f = SmallFamily();
    const TableImage image = DrawSireLineTrees({f});
    std::map<std::string, std::pair<uint32_t, uint32_t>> at;  // name: row, column
    std::map<std::string, std::string> parentOf;
    const std::vector<TreeCellRead> cells = ReadSireLineTrees(image.Data());
    for (const TreeCellRead& c : cells) {
        EXPECT_EQ(c.tree, 4u);
        at[c.code] = {c.row, c.column};
    }
    for (const TreeCellRead& c : cells) {
        ASSERT_NE(c.parentRow, -2) << c.row << " " << c.column;
        if (c.parentRow >= 0)
            for (const auto& [name, place] : at)
                if (place == std::pair{uint32_t(c.parentRow), c.column - 1}) parentOf[c.code] = name;
    }
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(at[f.founderCode], (std::pair{0u, 0u}));
    for (uint32_t k = 0; k < f.horses.size(); ++k) {
        const uint32_t p = f.horses[k].parent;
        EXPECT_EQ(parentOf[Name(k)], p == kFounderChild ? f.founderCode : Name(p)) << k;
    }
    // By hand: the rows of 0's family (1, then 2 with 4) and 3's (5 with 6, 7, 8).
    const std::pair<uint32_t, uint32_t> expected[] = {{0, 1}, {0, 2}, {1, 2}, {2, 1}, {1, 3}, {2, 2}, {2, 3}, {3, 3}, {4, 3}};
    for (uint32_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(at[Name(k)], expected[k]) << k;
    const struct {
        uint32_t r, c, connector;
    } connectors[] = {{0, 0, 5}, {1, 0, 2}, {2, 0, 3}, {0, 1, 5}, {1, 1, 3}, {1, 2, 1}, {2, 1, 1}, {2, 2, 5}, {3, 2, 4}, {4, 2, 3},
                      {0, 2, 0}, {4, 0, 0}};
    for (const auto& c : connectors) EXPECT_EQ(Connector(image, 4, c.r, c.c), c.connector) << c.r << " " << c.c;
}

TEST(SireLineTreeWriter, TwoTreesShareTheFoundersSonsAndTheLastEntryStaysEmpty)
{
    // Three sons of 40, 30 and 30 stallions: no tree of 64 rows takes two of the first and second.
    TreeFamily f;
    f.founderCode = "\x31";
    f.trees = 2;
    for (uint32_t rows : {40u, 30u, 30u}) {
        const uint32_t s = uint32_t(f.horses.size());
        f.horses.push_back({Name(s), kFounderChild, 3, false});
        for (uint32_t k = 0; k < rows; ++k) f.horses.push_back({Name(uint32_t(f.horses.size())), s, 2, true});
    }
    const TableImage image = DrawSireLineTrees({f});
    uint32_t named[2] = {};
    for (const TreeCellRead& c : ReadSireLineTrees(image.Data())) {
        ASSERT_LT(c.tree, 2u);
        EXPECT_GE(c.parentRow, c.column == 0 ? -1 : 0);
        ++named[c.tree];
    }
    EXPECT_EQ(named[0] + named[1], 2u + 3u + 100u);
    EXPECT_EQ(named[0], 1u + 1u + 40u);  // the largest family alone, the others together
    const uint8_t* last = image.Data().data() + size_t(kSireLineTreeCount) * kSireLineTreeRecordSize;
    EXPECT_TRUE(std::all_of(last, last + kSireLineTreeRecordSize, [](uint8_t b) { return b == 0; }));
}

// The founder's sons into the trees: the largest first into the emptiest tree, and where that
// leaves a son without room, the exact split of two trees.
TEST(SireLineTreeWriter, SonsSplitIntoTheTreesWheneverTheyCan)
{
    struct Case {
        std::vector<uint32_t> rows;
        uint32_t trees;
        bool splits;
    };
    const Case cases[] = {
        {{64}, 1, true},
        {{33, 32}, 1, false},
        {{40, 30, 30}, 2, true},
        {{32, 32, 21, 21, 21}, 2, true},  // the greedy split leaves the last 21 without room
        {{40, 40, 40}, 2, false},
        {{65}, 2, false},
        {{1, 1}, 0, false},
        {{}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rows) + " into " + std::to_string(c.trees));
        const std::vector<uint32_t> tree = SplitSonsIntoTrees(c.rows, c.trees);
        if (!c.splits) {
            EXPECT_TRUE(tree.empty());
            continue;
        }
        ASSERT_EQ(tree.size(), c.rows.size());
        std::vector<uint32_t> used(c.trees, 0);
        for (size_t k = 0; k < tree.size(); ++k) {
            ASSERT_LT(tree[k], c.trees);
            used[tree[k]] += c.rows[k];
        }
        for (uint32_t u : used) EXPECT_LE(u, kSireLineTreeRows);
    }
}

TEST(SireLineTreeWriter, DepartedHorsesGiveWayAndStallionsNever)
{
    // 64 stallions fill the rows: a departed son without stallions below is left out.
    TreeFamily f;
    f.founderCode = "\x31";
    for (uint32_t k = 0; k < 64; ++k) f.horses.push_back({Name(k), kFounderChild, 2, true});
    f.horses.push_back({Name(64), kFounderChild, 3, false});
    EXPECT_EQ(ReadSireLineTrees(DrawSireLineTrees({f}).Data()).size(), 65u);
    f.horses.back().required = true;
    EXPECT_THROW(DrawSireLineTrees({f}), GenerationError);
    // Twelve generations below the founder do not fit its eleven columns.
    TreeFamily deep;
    deep.founderCode = "\x31";
    for (uint32_t k = 0; k < 12; ++k) deep.horses.push_back({Name(k), k == 0 ? kFounderChild : k - 1, 2, k == 10});
    EXPECT_EQ(ReadSireLineTrees(DrawSireLineTrees({deep}).Data()).size(), 12u);  // the founder and 0..10
    deep.horses[11].required = true;
    EXPECT_THROW(DrawSireLineTrees({deep}), GenerationError);
}

}  // namespace
}  // namespace world
