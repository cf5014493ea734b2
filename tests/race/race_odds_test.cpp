// The odds: the pair indices; a five-runner race worked by hand (supports, pools, win, quinella,
// bracket, place and wide odds and ranges, the payouts); no bracket odds unwatched; two place
// payouts below eight runners; the support cap; and the pools of a strong field beside one very
// weak runner, whose products pass 32 bits.
#include "race/race_odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"

namespace {

class Odds : public ::testing::Test {
protected:
    // A field of the ratings, predicted in rating order (ties in gate order), with its brackets,
    // and its supports for a race watched or not.
    static void Race(const std::vector<uint16_t>& ratings, int watched)
    {
        RunnerFieldData& d = RunnerField::data;
        g_CustomRunnerField.SetRunnerCount(uint32_t(ratings.size()));
        std::vector<uint8_t> order(ratings.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) { return ratings[a] > ratings[b]; });
        for (uint32_t i = 0; i < ratings.size(); ++i) {
            d.Ratings[i] = ratings[i];
            d.PredictedOrder[i] = order[i];
            d.PopularityRanks[order[i]] = uint8_t(i);
        }
        RunnerField::AssignBrackets();
        RaceDescriptor::conditions.CourseFlags = watched ? kCourseWatched : 0;
        g_RaceOdds.Bind(g_CustomRaceDescriptor, g_CustomRunnerField);
        g_RaceOdds.ComputeSupports();
    }
    static void Finish(uint8_t first, uint8_t second, uint8_t third)
    {
        g_RaceOutcome.OutcomeOrder[0] = first;
        g_RaceOutcome.OutcomeOrder[1] = second;
        g_RaceOutcome.OutcomeOrder[2] = third;
    }
    static const RaceOdds& O() { return g_RaceOdds; }
};

TEST_F(Odds, PairIndicesCoverTheirTablesOnce)
{
    std::set<uint32_t> brackets, runners;
    for (uint32_t a = 0; a < 8; ++a)
        for (uint32_t b = a; b < 8; ++b) {
            EXPECT_EQ(BracketPairIndex(a, b), BracketPairIndex(b, a));
            brackets.insert(BracketPairIndex(a, b));
        }
    for (uint32_t a = 0; a < 18; ++a)
        for (uint32_t b = a + 1; b < 18; ++b) {
            EXPECT_EQ(RunnerPairIndex(a, b), RunnerPairIndex(b, a));
            runners.insert(RunnerPairIndex(a, b));
        }
    EXPECT_EQ(brackets.size(), 36u);
    EXPECT_EQ(*brackets.rbegin(), 35u);
    EXPECT_EQ(runners.size(), 153u);
    EXPECT_EQ(*runners.rbegin(), 152u);
    EXPECT_EQ(BracketPairIndex(0, 0), 0u);
    EXPECT_EQ(BracketPairIndex(7, 7), 35u);
    EXPECT_EQ(RunnerPairIndex(0, 1), 0u);
    EXPECT_EQ(RunnerPairIndex(16, 17), 152u);
    // Out of range: the setters ignore, the getters read 0.
    EXPECT_EQ(BracketPairIndex(8, 0), 36u);
    EXPECT_EQ(RunnerPairIndex(3, 3), 153u);
    EXPECT_EQ(RunnerPairIndex(18, 0), 153u);
    RaceOdds odds;
    odds.SetBracketPairSupport(8, 1, 5);
    odds.SetQuinellaSupport(4, 4, 5);
    odds.SetQuinellaSupport(2, 18, 5);
    odds.SetWinSupport(18, 5);
    odds.SetPaySupport(18, 5);
    for (uint32_t v : odds.BracketPairSupports) EXPECT_EQ(v, 0u);
    for (uint32_t v : odds.QuinellaSupports) EXPECT_EQ(v, 0u);
    EXPECT_EQ(odds.GetBracketPairSupport(8, 1) + odds.GetQuinellaSupport(4, 4) + odds.GetWinSupport(18) + odds.GetPaySupport(18), 0u);
    odds.SetQuinellaSupport(5, 2, 77);
    EXPECT_EQ(odds.GetQuinellaSupport(2, 5), 77u);
    EXPECT_EQ(odds.QuinellaSupports[RunnerPairIndex(2, 5)], 77u);
}

TEST_F(Odds, AFiveRunnerRaceWorkedByHand)
{
    // Ratings 300, 250, 200, 150, 100 in gate order: c = (rating - 100 + 100) x (5 - rank + 2),
    // twice for the two favourites, x 18 / 5: 15120, 10800, 3600, 2160, 1080; the pool 32760.
    Race({300, 250, 200, 150, 100}, 1);
    EXPECT_EQ(std::vector<uint32_t>(O().WinSupports, O().WinSupports + 5), (std::vector<uint32_t>{15120, 10800, 3600, 2160, 1080}));
    EXPECT_EQ(std::vector<uint32_t>(O().PaySupports, O().PaySupports + 5), (std::vector<uint32_t>{15120, 10800, 3600, 2160, 1080}));
    EXPECT_EQ(O().WinPool, 32760u);
    // Pairs: (0, 1) both large: 1080 x 1512 / 327 x 100; (0, 2) one large: 3600 x 1512 / 3276 x
    // 100; (2, 3) both small: 3600 x 2160 x 100 / 32760.
    std::vector<uint32_t> pairs;
    for (uint32_t a = 0; a < 5; ++a)
        for (uint32_t b = a + 1; b < 5; ++b) pairs.push_back(O().GetQuinellaSupport(a, b));
    EXPECT_EQ(pairs, (std::vector<uint32_t>{499300, 166100, 99600, 49800, 118600, 71200, 35600, 23736, 11868, 7120}));
    EXPECT_EQ(O().QuinellaPool, 1082924u);
    // Brackets of one runner each: a bracket with itself has no pair; the others are the pairs.
    EXPECT_EQ(O().GetBracketPairSupport(0, 0), 0u);
    EXPECT_EQ(O().GetBracketPairSupport(1, 0), 499300u);
    EXPECT_EQ(O().GetBracketPairSupport(5, 6), 0u);
    EXPECT_EQ(O().BracketPool, 1082924u);

    EXPECT_EQ(std::vector<uint32_t>({O().GetWinOdds(0), O().GetWinOdds(1), O().GetWinOdds(2), O().GetWinOdds(3), O().GetWinOdds(4),
                                     O().GetWinOdds(5)}),
              std::vector<uint32_t>({15, 21, 63, 106, 212, 0}));
    EXPECT_EQ(O().GetQuinellaOdds(1, 0), 14u);
    EXPECT_EQ(O().GetQuinellaOdds(3, 4), 988u);
    EXPECT_EQ(O().GetQuinellaOdds(3, 5), 0u);
    EXPECT_EQ(O().GetQuinellaOdds(3, 3), 0u);
    EXPECT_EQ(O().GetBracketQuinellaOdds(0, 1), 13u);
    EXPECT_EQ(O().GetBracketQuinellaOdds(2, 2), 0u);
    EXPECT_EQ(O().GetBracketQuinellaOdds(0, 8), 0u);
    // Place: below eight runners, two placed. Runner 0 beside runner 1: (32760 - 25920) x 7 / 2
    // + 15120 x 7 over 15120 is 8, shown as 1.0; beside runner 4 10; runner 4 60 and 102.
    EXPECT_EQ(std::vector<uint32_t>({O().GetPlaceOddsLow(0), O().GetPlaceOddsHigh(0), O().GetPlaceOddsLow(4), O().GetPlaceOddsHigh(4),
                                     O().GetPlaceOddsLow(5)}),
              std::vector<uint32_t>({10, 10, 60, 102, 0}));
    // Wide: (3, 4) with runner 0 third 299, with runner 2 third 322; (0, 1) with 2 shown as 1.0.
    EXPECT_EQ(std::vector<uint32_t>({O().GetWideOddsLow(3, 4), O().GetWideOddsHigh(3, 4), O().GetWideOddsLow(0, 1),
                                     O().GetWideOddsLow(0, 7)}),
              std::vector<uint32_t>({299, 322, 10, 0}));
    // Runner 2 wins from 0 and 4.
    Finish(2, 0, 4);
    EXPECT_EQ(std::vector<uint32_t>({O().GetPlacePayoutOdds(0), O().GetPlacePayoutOdds(1), O().GetPlacePayoutOdds(2),
                                     O().GetPlacePayoutOdds(3)}),
              std::vector<uint32_t>({20, 10, 0, 0}));
    EXPECT_EQ(std::vector<uint32_t>({O().GetWidePayoutOdds(0), O().GetWidePayoutOdds(1), O().GetWidePayoutOdds(2),
                                     O().GetWidePayoutOdds(3)}),
              std::vector<uint32_t>({13, 167, 39, 0}));
    // A runner without a pay support is not paid.
    g_RaceOdds.SetPaySupport(2, 0);
    EXPECT_EQ(O().GetPlacePayoutOdds(0), 0u);
    EXPECT_EQ(O().GetWinOdds(2), 0u);
}

TEST_F(Odds, AnUnwatchedRaceHasNoBracketOdds)
{
    Race({300, 250, 200, 150, 100, 90, 80, 70, 60, 50}, 0);
    EXPECT_FALSE(O().BracketPairsWanted);
    EXPECT_EQ(O().BracketPool, 0u);
    for (uint32_t a = 0; a < 8; ++a)
        for (uint32_t b = 0; b < 8; ++b) EXPECT_EQ(O().GetBracketQuinellaOdds(a, b), 0u);
    EXPECT_GT(O().GetQuinellaOdds(0, 1), 0u);
    // Watched, the brackets of two pair their stronger runners.
    Race({300, 250, 200, 150, 100, 90, 80, 70, 60, 50}, 1);
    EXPECT_TRUE(O().BracketPairsWanted);
    EXPECT_EQ(O().GetBracketPairSupport(6, 6), O().GetQuinellaSupport(6, 7));
    EXPECT_EQ(O().GetBracketPairSupport(7, 7), O().GetQuinellaSupport(8, 9));
    EXPECT_EQ(O().GetBracketPairSupport(6, 7), O().GetQuinellaSupport(6, 8));
    EXPECT_EQ(O().GetBracketPairSupport(0, 7), O().GetQuinellaSupport(0, 8));
}

TEST_F(Odds, BelowEightRunnersTwoPlacesArePaid)
{
    Race({300, 250, 200, 150, 100, 90, 80}, 0);
    Finish(3, 1, 5);
    EXPECT_EQ(O().GetPlacePayoutOdds(0), O().PlaceOdds(3, 1, kMaxRunners));
    EXPECT_EQ(O().GetPlacePayoutOdds(1), O().PlaceOdds(1, 3, kMaxRunners));
    EXPECT_EQ(O().GetPlacePayoutOdds(2), 0u);
    EXPECT_EQ(O().GetPlaceOddsLow(6), O().PlaceOdds(6, 0, kMaxRunners));
    EXPECT_EQ(O().GetPlaceOddsHigh(0), O().PlaceOdds(0, 6, kMaxRunners));
    Race({300, 250, 200, 150, 100, 90, 80, 70}, 0);
    EXPECT_EQ(O().GetPlacePayoutOdds(0), O().PlaceOdds(3, 1, 5));
    EXPECT_EQ(O().GetPlacePayoutOdds(1), O().PlaceOdds(1, 3, 5));
    EXPECT_EQ(O().GetPlacePayoutOdds(2), O().PlaceOdds(5, 3, 1));
    EXPECT_NE(O().PlaceOdds(5, 3, 1), 0u);
    EXPECT_EQ(O().GetPlaceOddsLow(7), O().PlaceOdds(7, 0, 1));
    EXPECT_EQ(O().GetPlaceOddsHigh(0), O().PlaceOdds(0, 7, 6));
}

TEST_F(Odds, SupportsStopAt90000)
{
    // 5100 x 7 x 2 x 18 / 5 would be 257040.
    Race({5000, 100, 90, 80, 0}, 0);
    EXPECT_EQ(O().GetWinSupport(0), 90000u);
    EXPECT_EQ(O().GetPaySupport(0), 90000u);
    g_RaceOdds.SetWinSupport(1, 1000000);
    EXPECT_EQ(O().GetWinSupport(1), 90000u);
    // 0.8 to one shows as 1.0.
    EXPECT_LT(O().WinPool * 7 / 90000, 10u);
    EXPECT_EQ(O().GetWinOdds(0), 10u);
}

TEST_F(Odds, APoolBeyond32BitsGivesTheWideValues)
{
    // Seventeen runners rated 30000 and one at 0: seventeen supports of 90000 and one of 300;
    // the quinella pool 72013700, whose products with 60, 65 and 195 pass 32 bits. The odds are
    // the whole quotients, clamped; in 32 bits they would read 72, 22, 10 and 1520.
    std::vector<uint16_t> ratings(17, 30000);
    ratings.push_back(0);
    Race(ratings, 1);
    EXPECT_EQ(O().WinPool, 1530300u);
    EXPECT_EQ(O().QuinellaPool, 72013700u);
    EXPECT_EQ(O().GetQuinellaOdds(0, 1), 884u);
    EXPECT_EQ(O().GetQuinellaOdds(0, 17), 99999u);
    EXPECT_EQ(O().GetBracketQuinellaOdds(0, 1), 816u);
    EXPECT_EQ(O().GetWideOddsLow(0, 1), 292u);
    EXPECT_EQ(O().WideOdds(0, 17, 1), 91107u);
    EXPECT_EQ(O().GetWinOdds(17), 35707u);
    // A field whose products fit 32 bits keeps its odds: 18866300 x 195 fits.
    std::vector<uint16_t> smaller(17, 1600);
    smaller.push_back(0);
    Race(smaller, 0);
    EXPECT_EQ(O().QuinellaPool, 18866300u);
    EXPECT_EQ(O().GetQuinellaOdds(0, 1), 115u);
    EXPECT_EQ(O().WideOdds(16, 17, 0), 99999u);
}

}  // namespace
