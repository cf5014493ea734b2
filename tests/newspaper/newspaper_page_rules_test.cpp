// The rules under the newspaper's calendar, card, share and ability pages without a world: the
// race prediction score, the sire-line scores, shares and root ranking on a few made-up lines,
// the share bars, the calendar's order key and the week's ability ranking.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/race_codes.h"
#include "database/sire_lines.h"
#include "newspaper/ability_ranking.h"
#include "newspaper/calendar_pages.h"
#include "newspaper/picture_cards.h"
#include "newspaper/sire_line_shares.h"
#include "platform/headless/headless.h"

namespace {

// ---- The prediction score ----------------------------------------------------------------------

PredictionInputs PredictionBase()
{
    PredictionInputs in;
    in.centre = 2000;
    in.halfWidth = 200;
    return in;
}

TEST(NewspaperPageRules, ThePredictionScoreStepByStep)
{
    struct Case {
        const char* what;
        void (*change)(PredictionInputs&);
        uint32_t distance;
        uint32_t expected;
    };
    const Case cases[] = {
        {"bare, at the centre", [](PredictionInputs&) {}, 2000, 100},
        {"earnings capped at 20000", [](PredictionInputs& in) { in.classEarnings = 25000; }, 2000, 300},
        {"earnings in hundreds", [](PredictionInputs& in) { in.classEarnings = 1999; }, 2000, 119},
        {"a home win, prize capped", [](PredictionInputs& in) { in.hasLastRun = true, in.lastPrize = 12000; }, 2000, 200},
        {"an overseas win", [](PredictionInputs& in) { in.hasLastRun = true, in.lastPrize = 10000, in.lastAbroad = true; }, 2000, 300},
        {"third at home", [](PredictionInputs& in) { in.hasLastRun = true, in.lastPrize = 3000, in.lastPlace = 2; }, 2000, 118},
        {"fifth at home", [](PredictionInputs& in) { in.hasLastRun = true, in.lastPrize = 10000, in.lastPlace = 4; }, 2000, 120},
        {"fifth abroad", [](PredictionInputs& in) { in.hasLastRun = true, in.lastPrize = 10000, in.lastPlace = 4, in.lastAbroad = true; }, 2000, 140},
        {"sixth", [](PredictionInputs& in) { in.hasLastRun = true, in.lastPrize = 10000, in.lastPlace = 5; }, 2000, 100},
        {"no regular last race", [](PredictionInputs& in) { in.lastPrize = 10000; }, 2000, 100},
        {"speed", [](PredictionInputs& in) { in.speed = 10; }, 2000, 150},
        {"short table: no reputation, no development", [](PredictionInputs& in) { in.reputation = 50, in.development = 90; }, 2000, 100},
        {"reputation and development 40", [](PredictionInputs& in) { in.detailed = true, in.reputation = 30, in.development = 40; }, 2000, 130},
        {"development 41", [](PredictionInputs& in) { in.detailed = true, in.development = 41; }, 2000, 106},
        {"development below 40 gives nothing", [](PredictionInputs& in) { in.detailed = true, in.development = 10; }, 2000, 100},
        {"low end of the range", [](PredictionInputs&) {}, 1800, 80},
        {"high end of the range", [](PredictionInputs&) {}, 2200, 80},
        {"100 m beyond", [](PredictionInputs&) {}, 2300, 60},
        {"500 m beyond", [](PredictionInputs&) {}, 2700, 0},
        {"far beyond", [](PredictionInputs&) {}, 3600, 0},
        {"below the range", [](PredictionInputs&) {}, 1400, 0},
        {"a low end that would be negative", [](PredictionInputs& in) { in.centre = 200, in.halfWidth = 400; }, 100, 80},
    };
    for (const Case& c : cases) {
        PredictionInputs in = PredictionBase();
        c.change(in);
        EXPECT_EQ(ComputeRacePredictionScore(in, c.distance), c.expected) << c.what;
    }
}

// ---- Sire-line shares --------------------------------------------------------------------------

// Six lines under four roots: 0 {0, 1}, 2 {2, 3}, 4 {4}, 5 {5}; line 3 is a nick partner of 5.
class NewspaperSireShares : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root ranking's sort pumps messages: a headless machine answers them.
        plat::headless::Install();
        AllocSireLines();
        const char* names[6] = {"アルファ系", "ベータ系", "ガンマ系", "デルタ系", "イプシロン系", "ゼータ系"};
        const uint32_t roots[6] = {0, 0, 2, 2, 4, 5};
        for (uint32_t l = 0; l < 6; ++l) {
            SetSireLineName(l, names[l]);
            SetSireLineRoot(l, roots[l]);
        }
        SetSireLineNick(3, 5, 1);
    }
    void TearDown() override { FreeSireLines(); }

    static uint32_t EarningsOf(uint32_t s)
    {
        switch (s) {
        case 10: return 1000;
        case 11:
        case 12: return 500;
        case 13: return 300;
        case 20: return 2000;
        default: return 0;
        }
    }
    // The domestic tally of the fixture.
    static SireLineTally DomesticTally()
    {
        SireLineTally t;
        StartSireLineTally(t);
        TallySireLineStallion(t, 10, 0, 1000, false, 50);
        TallySireLineStallion(t, 11, 1, 500, false, 30);
        TallySireLineStallion(t, 12, 1, 500, false, 20);  // equal earnings: the lower id stays
        TallySireLineStallion(t, 13, 2, 300, true, 40);   // retired: earnings only
        TallySireLineStallion(t, 15, 4, 0, false, 0);     // replaces a none best on equal earnings
        TallySireLineStallion(t, 16, 100, 9000, false, 90);  // no line: nowhere
        for (uint32_t line : {0u, 0u, 0u, 1u, 2u, 2u, 100u, 100u}) TallySireLineHorse(t, line);
        return t;
    }
};

TEST_F(NewspaperSireShares, ScoresSharesAndTheRootRanking)
{
    const SireLineTally t = DomesticTally();
    EXPECT_EQ(t.horseTotal, 6u);
    EXPECT_EQ(t.feeTotal, 100u);
    SireLineShareTable table{};
    ScoreSireLines(t, 0, table);
    // (S / 100) x 118 / 100 + P x H x 60 / T + 10 x N.
    EXPECT_EQ(table.scores[0], 11u + 180u + 30u);
    EXPECT_EQ(table.scores[1], 11u + 180u + 10u);
    EXPECT_EQ(table.scores[2], 3u + 0u + 20u);
    EXPECT_EQ(table.scores[4], 0u);
    EXPECT_EQ(table.best[0], 10);
    EXPECT_EQ(table.best[1], 11);
    EXPECT_EQ(table.best[2], kNoBestStallion);
    EXPECT_EQ(table.best[4], 15);

    uint32_t flags[kSireLineSlots];
    ComputeNickRootFlags(flags);
    EXPECT_EQ(std::vector<uint32_t>(flags, flags + 6), (std::vector<uint32_t>{1, 1, 0, 1, 1, 0}));
    EXPECT_TRUE(IsSireLineOutsideNicks(0));
    EXPECT_FALSE(IsSireLineOutsideNicks(5));

    RankSireLineTable(table, flags, EarningsOf);
    // Shares in tenths of a percent of the grand total 445.
    EXPECT_EQ(table.scores[0], 496u);
    EXPECT_EQ(table.scores[1], 451u);
    EXPECT_EQ(table.scores[2], 51u);
    // The roots without their nick flag first, however small, then by total, then by id.
    EXPECT_EQ(std::vector<uint16_t>(table.roots, table.roots + 6), (std::vector<uint16_t>{2, 5, 0, 1, 3, 4}));
    EXPECT_EQ(std::vector<uint16_t>(table.rootShares, table.rootShares + 4), (std::vector<uint16_t>{51, 0, 948, 0}));
    EXPECT_EQ(table.rootBest[0], kNoBestStallion);
    EXPECT_EQ(table.rootBest[2], 10);
}

TEST_F(NewspaperSireShares, NoFeesNoScoresAndTheCombinedRegion)
{
    // Without any fee level the fee term is left out; with nothing scored every share is 0.
    SireLineTally t;
    StartSireLineTally(t);
    TallySireLineStallion(t, 13, 2, 5000, true, 40);
    TallySireLineHorse(t, 2);
    SireLineShareTable noFee{};
    ScoreSireLines(t, 1, noFee);
    EXPECT_EQ(noFee.scores[2], 5000u / 50 + 25u);
    StartSireLineTally(t);
    SireLineShareTable empty{};
    ScoreSireLines(t, 2, empty);
    uint32_t flags[kSireLineSlots];
    ComputeNickRootFlags(flags);
    RankSireLineTable(empty, flags, EarningsOf);
    for (uint32_t k = 0; k < kRankedRootLines; ++k) EXPECT_EQ(empty.rootShares[k], 0u);

    // Three ranked regions summed line by line; the best of the three by earnings.
    SireLineShareTable regions[3] = {};
    for (SireLineShareTable& r : regions)
        for (uint16_t& b : r.best) b = kNoBestStallion;
    regions[0].scores[0] = 600, regions[0].best[0] = 10;
    regions[1].scores[0] = 300, regions[1].best[0] = 20;
    regions[2].scores[0] = 100, regions[2].best[0] = 11;
    regions[0].scores[4] = 400, regions[1].scores[4] = 700, regions[2].scores[4] = 900;
    SireLineShareTable all{};
    CombineSireLineTables(regions, all, EarningsOf);
    EXPECT_EQ(all.scores[0], 1000u);
    EXPECT_EQ(all.best[0], 20);
    EXPECT_EQ(all.best[4], kNoBestStallion);
    RankSireLineTable(all, flags, EarningsOf);
    EXPECT_EQ(all.scores[0], 333u);
    EXPECT_EQ(all.scores[4], 666u);
}

TEST(NewspaperPageRules, TheShareBars)
{
    const std::pair<uint32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 1}, {9, 1}, {10, 2}, {399, 79}, {400, 80}, {1000, 80}};
    for (auto [share, width] : cases) EXPECT_EQ(GetSireShareBarWidth(share), width) << share;
}

// ---- The calendar's order and the ability ranking of the week ----------------------------------

TEST(NewspaperPageRules, TheCalendarOrdersByWeekThenDayThenKind)
{
    const uint16_t saturdayKind2 = MakeRaceCode(3, 1, 0, 2, 9, 3);
    const uint16_t sundayKind0 = MakeRaceCode(3, 1, 1, 0, 9, 3);
    const uint16_t sundayKind1 = MakeRaceCode(3, 1, 1, 1, 2, 3);
    const uint16_t nextWeek = MakeRaceCode(3, 2, 0, 0, 9, 3);
    EXPECT_LT(GetCalendarRaceKey(saturdayKind2), GetCalendarRaceKey(sundayKind0));
    EXPECT_LT(GetCalendarRaceKey(sundayKind0), GetCalendarRaceKey(sundayKind1));
    EXPECT_LT(GetCalendarRaceKey(sundayKind1), GetCalendarRaceKey(nextWeek));
    // The number does not count: races of one day and kind keep the plan's order.
    EXPECT_EQ(GetCalendarRaceKey(MakeRaceCode(3, 1, 1, 1, 2, 3)), GetCalendarRaceKey(MakeRaceCode(3, 1, 1, 1, 10, 3)));
    EXPECT_EQ(GetCalendarRaceKey(nextWeek), (3u * 4 + 2) << 24);
}

TEST(NewspaperPageRules, TheWeeksAbilityRanking)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "騎手「逃げランキング」"},  {1, "騎手「逃げランキング」"},  {2, "騎手「逃げランキング」"},
        {3, "騎手「逃げランキング」"},  {4, "騎手「先行差しランキング」"}, {14, "競走馬「気性ランキング」"},
        {50, "当歳馬「評判ランキング」"}, {51, "当歳馬「評判ランキング」"}};
    for (auto [week, title] : cases) EXPECT_EQ(std::string(GetAbilityRanking(GetAbilityRankingIndex(week)).title), title) << week;
    EXPECT_EQ(GetAbilityRankingIndex(0), 0u);
    EXPECT_EQ(GetAbilityRankingIndex(3), 1u);
    EXPECT_EQ(GetAbilityRankingIndex(51), 25u);
    EXPECT_EQ(GetAbilityRanking(25).population, kAbilityYearlings);
}

}  // namespace
