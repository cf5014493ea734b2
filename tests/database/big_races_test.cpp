// Big races and honours: the big-race list, the race-win flags at their last position, the
// counts and their caps, the series checks through every answer, and the world-series
// standings with the player's horse first on equal points.
#include "database/big_races.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/owners.h"
#include "edge_cases.h"
#include "result_archive_fixture.h"

namespace {

using BigRaces = ResultArchiveTest;

// The calendar holds a period and a week inside it, four weeks to a period and both counted from
// 0, so week 30 becomes period 7, week 2.
void SetWeekOfYear(uint32_t weekOfYear)
{
    SetCurrentPeriod(weekOfYear / 4);
    SetCurrentWeek(weekOfYear % 4);
}

TEST_F(BigRaces, ListsFlagsAndCounts)
{
    // A case packs several answers into the decimal places of one number. For flag 678 the 1000 is
    // the flag read back and the 64 is its stored byte: 678 = 84 x 8 + 6, so it is bit 6 of byte
    // 2980. Index 43 is the answer for a race outside the list, hence 43 x 10 + 0 = 430.
    const EdgeCase cases[] = {
        {"RaceId 0 is the last big race", [] { return GetBigRaceIndex(0); }, 42},
        {"a race that is none", [] { return GetBigRaceIndex(5) * 10 + IsBigRace(5); }, 430},
        {"position 43 has no race", [] { return GetBigRaceId(43); }, 0xFFFF},
        {"position 0", [] { return GetBigRaceId(0); }, 1590},
        {"flag 678 is the last", [] { SetPlanRaceWon(678, 1); return IsPlanRaceWon(678) * 1000 + GameStateBytes()[2980]; }, 1064},
        {"flag 679 gives 0 and sets nothing",
         [] { SetPlanRaceWon(679, 1); return IsPlanRaceWon(679) + CountPlanRacesWon(0, 679) + GameStateBytes()[2981]; }, 0},
        {"an open race reads position 678", [] { SetPlanRaceWon(678, 1); return HasPlayerWonRace(kOpenTurf1100) * 10 + HasPlayerWonRace(2385); }, 10},
        {"setting an open race sets 678", [] { SetPlayerWonRace(kMaiden, 1); return IsPlanRaceWon(678); }, 1},
        {"domestic G1 counts and all of them",
         [] { for (uint32_t k = 0; k < 21; ++k) SetPlanRaceWon(k, 1); SetPlanRaceWon(21, 1);
              // Flags 0 to 20 count as domestic and flag 21 as overseas: 21 x 1000 + 1 x 100 + 1 x
              // 10 + 0 = 21110. The last digit is 0 because one overseas win is not all of them.
              return Sum({CountDomesticG1Won() * 1000, HasAllDomesticG1Positions() * 100, CountOverseasG1Won() * 10, HasAllOverseasG1Positions()}); },
         21110},
        {"all counts sum", [] { SetPlanRaceWon(183, 1); SetPlanRaceWon(677, 1); return CountAllPlanRacesWon() * 10 + CountRegionalG1Won(); }, 21},
        {"honour 7 has no count", [] { return IncHonourCount(7) + GetHonourCount(7); }, 0},
        {"a count of 255 stays 255", [] { for (int i = 0; i < 260; ++i) IncHonourCount(6); return IncHonourCount(6) * 10 + GetHonourCount(5); }, 2550},
        {"big race 0 counts in owner 56", [] { IncBigRaceWinCount(0); IncBigRaceWinCount(0); return GetBigRaceWinCount(0) * 10 + GetOwnerBigRaceWins(56, 0); }, 22},
        {"big race 42 counts in the game state", [] { return IncBigRaceWinCount(42) * 10 + GetBigRaceWinCount(42) + GameStateBytes()[2984 + 21] * 100; }, 111},
        {"big race 43 has no count", [] { return IncBigRaceWinCount(43) + GetBigRaceWinCount(43); }, 0},
        {"honour flags", [] { SetAllOverseasG1Won(5); return Sum({HasAllDomesticG1Won() * 100, HasAllOverseasG1Won() * 10, HasAllGradedRacesWon(), GameStateBytes()[3034] * 1000}); }, 2010},
    };
    for (const EdgeCase& e : cases) {
        ResetGameState();
        // Big race 0 is counted in owner 56's record and big race 42 in the game state, so both
        // are put back before a case and the expected counts can start from 0.
        SetOwnerBigRaceWins(56, 0, 0);
        EXPECT_EQ(e.run(), e.expected) << e.what;
    }
    EXPECT_STREQ(GetHonourName(10), "");
    EXPECT_STREQ(GetHonourName(9), "全重賞制覇");
}

TEST_F(BigRaces, SeriesChecksGiveEveryAnswer)
{
    const uint32_t horse = 140, other = 141;
    MakeHorse(horse, 4);
    MakeHorse(other, 4);
    const uint16_t* legs = kTripleCrownLegs;  // weeks 15, 21 and 42
    // Rewrites all three legs, so nothing is left from the case before. A leg not in legsWon gets
    // the other horse as its winner, which makes it a lost leg and not one without a result.
    auto won = [&](std::initializer_list<uint32_t> legsWon, uint32_t seasonsAgo) {
        for (uint32_t i = 0; i < 3; ++i) {
            ClearResultRecord(legs[i], seasonsAgo);
            SetResultRunnerCount(legs[i], seasonsAgo, 10);
            SetResultHorse(legs[i], 0, seasonsAgo, other);
        }
        for (uint32_t i : legsWon) SetResultHorse(legs[i], 0, seasonsAgo, horse);
    };
    // The answers: 0 when a leg before the last is lost, 1 while more than one leg is to come, 2
    // when only the last is to come, 3 when the last is lost, 4 when all are won. A series of one
    // leg has only a last leg, so it starts at 2.
    struct Case {
        const char* what;
        uint32_t week;
        std::initializer_list<uint32_t> legsWon;
        uint32_t count, seasonsAgo, answer;
    } cases[] = {
        {"before the first leg", 10, {}, 3, 0, 1},
        {"first leg lost", 18, {}, 3, 0, 0},
        {"first leg won, the second to come", 18, {0}, 3, 0, 1},
        {"two won, the last to come", 30, {0, 1}, 3, 0, 2},
        {"the last lost", 45, {0, 1}, 3, 0, 3},
        {"all won", 45, {0, 1, 2}, 3, 0, 4},
        {"the double: both won", 30, {0, 1}, 2, 0, 4},
        {"one leg before it is run", 10, {}, 1, 0, 2},
        {"one leg lost", 20, {}, 1, 0, 3},
        {"one leg won", 20, {0}, 1, 0, 4},
        {"last season: the date does not count", 10, {0, 1, 2}, 3, 1, 4},
        {"last season: a leg lost", 10, {0, 2}, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SetWeekOfYear(c.week);
        // One year is added for a past season, so the horse was 4 in the season that is asked
        // about.
        MakeHorse(horse, 4 + c.seasonsAgo);
        won(c.legsWon, c.seasonsAgo);
        EXPECT_EQ(CheckRaceSeries(horse, c.count, legs, c.seasonsAgo), c.answer) << c.what;
    }
    // In the classic season, at age 4; never at 3.
    SetWeekOfYear(30);
    MakeHorse(horse, 4);
    won({0, 1}, 0);
    EXPECT_EQ(GetTripleCrownProgress(horse), 2u);
    EXPECT_TRUE(IsTripleCrownAtStake(horse, 1009));
    EXPECT_TRUE(IsTripleCrownAtStake(horse, 2385));
    EXPECT_FALSE(IsTripleCrownAtStake(horse, 751));
    EXPECT_EQ(GetFilliesTripleCrownProgress(horse), 0u) << "a colt";
    // The two wins of this season still stand; the age alone takes the progress from 2 to 0.
    MakeHorse(horse, 3);
    EXPECT_EQ(GetTripleCrownProgress(horse), 0u);
    // This year's winner of every leg.
    MakeHorse(horse, 4);
    won({0, 1, 2}, 0);
    // The third leg already has a result, but its week 42 has not come, so there is no winner yet
    // and the answer is 10000, the number for no horse.
    SetWeekOfYear(40);
    EXPECT_EQ(GetTripleCrownWinner(), 10000u);
    SetWeekOfYear(43);
    EXPECT_EQ(GetTripleCrownWinner(), horse);
    won({0, 1}, 0);
    EXPECT_EQ(GetTripleCrownWinner(), 10000u);
}

TEST_F(BigRaces, WorldSeriesStandings)
{
    const uint32_t a = 150, player = 151, b = 152;
    for (uint32_t h : {a, player, b}) MakeHorse(h, 5);
    SetRaceHorseOwner(player, 56);
    uint16_t horses[kWorldSeriesMaxHorses];
    uint32_t points[kWorldSeriesMaxHorses];
    SetWeekOfYear(10);
    // Starts at 99 to prove that the call writes 0 even when there is no leader.
    uint32_t leaderPoints = 99;
    EXPECT_EQ(BuildWorldSeriesStandings(horses, points), 0u);
    EXPECT_EQ(GetWorldSeriesLeader(&leaderPoints), 10000u);
    EXPECT_EQ(leaderPoints, 0u);

    auto run = [](uint32_t leg, std::vector<uint32_t> order) {
        const uint16_t code = GetWorldSeriesLegCode(leg);
        ClearResultRecord(code, 0);
        SetResultRunnerCount(code, 0, uint32_t(order.size()));
        for (uint32_t p = 0; p < order.size(); ++p) SetResultHorse(code, p, 0, order[p]);
    };
    run(0, {a, player, b, 160, 161, 162, 163, 164});  // week 12
    run(1, {player, a, 165, 166, 167});               // week 29
    run(2, {b, a, player, 168, 169});                 // week 32: not yet run
    SetWeekOfYear(30);
    const uint32_t n = BuildWorldSeriesStandings(horses, points);
    // Places 0 to 5 score. Leg 0 gives points to six of its eight horses and leg 1 adds 165, 166
    // and 167, which makes 9. Counting leg 2 as well would bring in 168 and 169.
    ASSERT_EQ(n, 9u);
    // Both a and the player's horse have one first and one second place, 18 points each. Horse a
    // has the lower number and won the earlier leg, yet the horse of owner 56 is put first.
    EXPECT_EQ(std::vector<uint16_t>(horses, horses + 3), (std::vector<uint16_t>{uint16_t(player), uint16_t(a), uint16_t(b)}));
    EXPECT_EQ(std::vector<uint32_t>(points, points + 3), (std::vector<uint32_t>{18, 18, 4}));
    EXPECT_EQ(GetWorldSeriesLeader(&leaderPoints), player);
    EXPECT_EQ(leaderPoints, 18u);
    EXPECT_EQ(GetWorldSeriesPoints(5), 1u);
    EXPECT_EQ(GetWorldSeriesPoints(6), 0u);
    EXPECT_EQ(GetWorldSeriesLegIndex(0x7438 | 2), 1u);
    EXPECT_EQ(GetWorldSeriesLegIndex(0x7478), 11u);
    EXPECT_EQ(GetWorldSeriesLegCode(11), 0xFFFF);
}

}  // namespace
