// The line statistics: the rounded percentage, the shares of a fixture world worked by hand, the
// block before a recompute, and the sole line of a region.
#include "database/sire_line_stats.h"

#include <gtest/gtest.h>

#include <optional>

#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "person_tables.h"

namespace {

TEST(RoundedPercent, RoundsHalfUpOnPerMille)
{
    const struct {
        uint32_t part, whole, expected;
    } cases[] = {{1, 3, 33}, {2, 3, 67}, {1, 0, 0}, {1, 2, 50}, {5, 1000, 1}, {4, 1000, 0}, {3, 3, 100}, {0, 7, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundedPercent(c.part, c.whole), c.expected) << c.part << "/" << c.whole;
}

class LineStats : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables_.emplace();
        ClearSireLineStats();
        SetSireLineName(0, "ア");
        SetSireLineRoot(0, 0);
        SetSireLineName(1, "イ");
        SetSireLineRoot(1, 0);
        // Stallions 0 (line 0, Japan, fee 500), 1 (line 1, Japan, fee 200), 2 (line 0, America,
        // fee 100), 3 (no line, Japan, fee 50).
        const struct {
            uint32_t farm, line, level;
        } stallions[] = {{0, 0, 10}, {0, 1, 4}, {42, 0, 2}, {0, 100, 1}};
        for (uint32_t s = 0; s < 4; ++s) {
            SetStallionAbilityIndex(s, 10 + s);
            SetStallionFarm(s, stallions[s].farm);
            SetStallionPedigree(s, s);
            WriteField(GetPedigreeRecord(s), kPedigreeNamePart, 1);
            SetPedigreeLine(s, stallions[s].line);
            SetStallionFeeLevel(s, stallions[s].level);
        }
        // Detailed race horses of Japan: one by stallion 0, two by stallion 1.
        for (auto [horse, sire] : {std::pair{5u, 0u}, {6u, 1u}, {7u, 1u}}) {
            SetRaceHorseAbilityId(horse, 100 + horse);
            SetRaceHorseSire(horse, sire);
            SetRaceHorseTrainer(horse, 0);
        }
        SetSireLineValue(0, 0, 1000);
    }
    void TearDown() override
    {
        ClearSireLineStats();
        tables_.reset();
    }

    std::optional<PersonTables> tables_;
};

TEST_F(LineStats, NothingBeforeARecompute)
{
    EXPECT_EQ(GetSireLineShare(0, 0), 0u);
    EXPECT_EQ(GetSireLineStallionCount(0, 0), 0u);
    EXPECT_EQ(GetRegionStallionCount(0), 0u);
}

TEST_F(LineStats, ARecomputeOverTheFixtureWorld)
{
    RecomputeSireLineStats();
    // Japan: V 1000, F 750 (stallion 3's fee counts in the whole only), H 3:
    // whole 1000 + 750 x 46 + 3 x 1435 = 39805; line 0: 1000 + 500 x 46 + 1435 = 25435, 639.0 per
    // mille, 64 %; line 1: 200 x 46 + 2 x 1435 = 12070, 303.2 per mille, 30 %.
    EXPECT_EQ(GetSireLineShare(0, 0), 64u);
    EXPECT_EQ(GetSireLineShare(0, 1), 30u);
    // America: stallion 2 alone, without race horses: line 0 has it all.
    EXPECT_EQ(GetSireLineShare(1, 0), 100u);
    EXPECT_EQ(GetSireLineShare(1, 1), 0u);
    EXPECT_EQ(GetSireLineShare(2, 0), 0u);
    EXPECT_EQ(GetSireLineStallionCount(0, 0), 1u);
    EXPECT_EQ(GetSireLineStallionCount(0, 1), 1u);
    EXPECT_EQ(GetSireLineStallionCount(1, 0), 1u);
    EXPECT_EQ(GetRegionStallionCount(0), 2u);
    EXPECT_EQ(GetRegionStallionCount(1), 1u);
    EXPECT_EQ(GetRegionStallionCount(3), 0u);
    EXPECT_EQ(GetSireLineShare(3, 0), 0u);
    EXPECT_EQ(GetSireLineShare(0, 2), 0u);  // unused line
    // The direct computation agrees with the block.
    for (uint32_t r = 0; r < 3; ++r)
        for (uint32_t line = 0; line < 2; ++line) EXPECT_EQ(SireLineShare(line, r), GetSireLineShare(r, line)) << r << " " << line;
    ClearSireLineStats();
    EXPECT_EQ(GetSireLineShare(0, 0), 0u);
}

TEST_F(LineStats, ASoleLineHasAllOfItsRegion)
{
    SetPedigreeLine(1, 0);
    SetPedigreeLine(3, 0);
    RecomputeSireLineStats();
    EXPECT_EQ(GetSireLineShare(0, 0), 100u);
    EXPECT_EQ(SireLineShare(0, 0), 100u);
    EXPECT_EQ(GetSireLineShare(0, 1), 0u);
}

TEST(ShareQueryLine, ResetsToNone)
{
    g_ShareQueryLine = 5;
    ResetShareQueryLine();
    EXPECT_EQ(g_ShareQueryLine, 100u);
}

}  // namespace
