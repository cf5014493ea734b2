// The settlement of a race on the race tests' small world: the result record, the prizes and the
// main prize money, the sire's and the line's earnings, the player's money, a field of four, the
// newcomers' classes, condition by trend, experience and the gear, fatigue by grade and guts,
// the main jockeys, the jockeys', trainers', breeders' and owners' statistics, trial rights, one
// injury at most, the reputation bands and every runner's next race.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <set>
#include <vector>

#include "database/farms.h"
#include "database/managed_horses.h"
#include "database/japan_records.h"
#include "database/owners.h"
#include "database/race_results.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/race_settlement.h"
#include "framework/utility.h"
#include "settlement_fixture.h"

namespace {

using Settlement = SettlementTest;

// The lowest and highest value `value` gives after `step` over the seeds 0..seeds-1.
std::pair<uint32_t, uint32_t> DrawnRange(uint32_t seeds, const std::function<void()>& step, const std::function<uint32_t()>& value)
{
    std::set<uint32_t> seen;
    for (uint32_t seed = 0; seed < seeds; ++seed) {
        RandomSeed(seed);
        step();
        seen.insert(value());
    }
    return {*seen.begin(), *seen.rbegin()};
}

}  // namespace

TEST_F(Settlement, TheResultRecordHoldsEveryFinisherAndEachHorsesLastRace)
{
    const std::vector<uint32_t> horses = Horses(1, 6);
    uint16_t earlier = Code(kRaceKindKanto, 0);
    SetRaceCodeAge(earlier, 5);  // an older season's race as horse 1's last one
    SetRaceHorseLastRace(1, earlier);
    const uint16_t code = Code(kRaceKindKanto, 1);
    SettleRaceResults(Run(code, horses));
    EXPECT_EQ(GetResultRunnerCount(code, 0), 6u);
    EXPECT_EQ(GetResultMargin(code, 0), 1u);
    for (uint32_t place = 0; place < 6; ++place) {
        SCOPED_TRACE(place);
        const uint32_t h = horses[place], runner = RunnerOf(h);
        EXPECT_EQ(GetResultHorse(code, place, 0), h);
        EXPECT_EQ(GetResultJockey(code, place, 0), RunnerField::data.JockeyIds[runner]);
        EXPECT_EQ(GetResultHorseNumber(code, place, 0), runner);
        EXPECT_EQ(GetResultPopularity(code, place, 0), RunnerField::data.PopularityRanks[runner]);
        EXPECT_EQ(GetResultCarriedWeight(code, place, 0), RunnerField::data.CarriedWeights[runner]);
        EXPECT_EQ(GetResultBodyWeight(code, place, 0), RunnerField::Card(runner).BodyWeight);
        EXPECT_EQ(GetResultTime(code, place, 0), int32_t(960 + place));
        // The race, at the horse's age, is its last race.
        EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseLastRace(h)), code));
        EXPECT_EQ(GetRaceCodeAge(uint16_t(GetRaceHorseLastRace(h))), GetRaceHorseAge(h));
    }
    EXPECT_EQ(GetResultPrevRace(code, 0, 0), earlier);
    EXPECT_EQ(GetResultPrevRace(code, 1, 0), kRaceCodeNone);
}

TEST_F(Settlement, AFieldOfFourLeavesAClearedRecordAndPaysNothing)
{
    const uint16_t code = Code(kRaceKindKanto, 0);
    SetResultRunnerCount(code, 0, 12);  // last year's race held the slot
    SetResultHorse(code, 0, 0, 77);
    const std::vector<uint32_t> horses = Horses(1, 4);
    SetRaceHorseOwner(horses[0], kPlayerOwner);
    SettleRaceResults(Run(code, horses));
    EXPECT_TRUE(IsResultEmpty(code, 0));
    EXPECT_EQ(GetResultHorse(code, 0, 0), kResultHorseNone);
    for (uint32_t h : horses) {
        EXPECT_EQ(GetRaceHorseTotalEarnings(h), 0u);
        EXPECT_EQ(GetRaceHorseLastRace(h), kRaceCodeNone);
    }
    EXPECT_EQ(GetMoney(), 200000u);
}

TEST_F(Settlement, PrizesMainPrizeMoneyAndThePlayersEightyPercent)
{
    // place, race, the prize, what it adds to the main prize money.
    const struct {
        uint16_t race;
        uint32_t place, prize, mainPrize;
    } cases[] = {
        {300, 0, 1000, 400},  // a win below 1200: 400
        {302, 0, 3000, 1500},  // else half, in tens
        {300, 1, 400, 0},      // an ungraded second: nothing
        {kG1, 1, 400, 160},    // a graded second of 161..479: 160
        {300, 4, 100, 0},
        {300, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "race " << c.race << " place " << c.place);
        EXPECT_EQ(GetRacePrize(c.race, c.place), c.prize);
        EXPECT_EQ(GetRaceEarningsCredit(c.race, c.place), c.mainPrize);
    }
    // The graded second's addition at its edges.
    for (const auto& [prize, added] : {std::pair{160u, 160u}, {155u, 150u}, {400u, 160u}, {479u, 160u}, {480u, 240u}})
        EXPECT_EQ(EarningsCreditOfPrize(prize, 1, 1), added) << prize;

    // The player's horses at places 0, 4 and 5 of race 0 (1000): 80 % of 1000 and of 100.
    std::vector<uint32_t> horses = Horses(1, 8);
    for (uint32_t place : {0u, 4u, 5u}) SetRaceHorseOwner(horses[place], kPlayerOwner);
    // Horse 2 (second) has a sire, in a line; the winner has none.
    SetRaceHorseSire(horses[1], 7);
    ResetStallion(7);
    SetStallionPedigree(7, 1);
    const uint32_t line = GetRaceHorseSireLine(horses[1]);
    const uint32_t lineBefore = GetSireLineValue(line, 0);
    SettleRaceResults(Run(Code(kRaceKindKanto, 0), horses));
    EXPECT_EQ(GetMoney(), 200000u + 800u + 80u);
    EXPECT_EQ(GetPrizeTotalJapan(), 1100u);
    EXPECT_EQ(GetPlayerFinishCount(0), 1u);
    EXPECT_EQ(GetPlayerFinishCount(3), 2u);
    EXPECT_EQ(GetRaceHorseTotalEarnings(horses[0]), 1000u);
    EXPECT_EQ(GetRaceHorseClassEarnings(horses[0]), 400u);
    EXPECT_EQ(GetRaceHorseTotalEarnings(horses[1]), 400u);
    EXPECT_EQ(GetRaceHorseClassEarnings(horses[1]), 0u);
    EXPECT_EQ(GetRaceHorseTotalEarnings(horses[5]), 0u);
    // The sire's earnings of the race's region and its line's of Japan.
    EXPECT_EQ(GetStallionDomesticEarnings(7), 400u);
    EXPECT_EQ(GetSireLineValue(line, 0), lineBefore + (line < 100 && !IsSireLineUnused(line) ? 400u : 0u));
    // A horse without a sire adds to no stallion's earnings.
    EXPECT_EQ(GetStallionDomesticEarnings(kStallionNone), 0u);
}

TEST_F(Settlement, ANewcomerBecomesAMaidenAfterAMaidenRaceAndARacedNewcomerAfterItsOwn)
{
    // Kansai's race 1 is a maiden race, race 0 a newcomer race; the sixth place earns nothing, so
    // its class comes from the race alone.
    for (const auto& [number, grade, expected] : {std::tuple{1u, 1u, 2u}, {0u, 0u, 1u}}) {
        SCOPED_TRACE(number);
        ClearRaceEntries();
        const std::vector<uint32_t> horses = Horses(20 + 10 * number, 6);
        for (uint32_t h : horses) SetRaceHorseClass(h, 0);
        SettlementContext& c = Run(Code(kRaceKindKansai, number), horses);
        ASSERT_EQ(c.descriptor.GetGrade(), grade);
        SettleRaceResults(c);
        EXPECT_EQ(GetRaceHorseClass(horses[5]), expected);
    }
}

TEST_F(Settlement, ConditionByItsTrendUpTo100Or105)
{
    const std::vector<uint32_t> horses = Horses(1, 6);
    SettlementContext& c = Run(Code(kRaceKindKanto, 0), horses);
    const uint32_t h = horses[3];
    // start, trend: the lowest and highest conditions over many draws.
    const struct {
        uint32_t start, trend, low, high;
    } cases[] = {
        {104, 1, 104, 105}, {100, 1, 100, 100}, {90, 1, 90, 94}, {80, 0, 76, 79}, {70, 0, 65, 68},
        {57, 0, 55, 55},    {70, 2, 73, 74},    {80, 2, 80, 83},   {70, 3, 70, 70}, {101, 3, 101, 101},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.start << " trend " << k.trend);
        SetRaceHorseConditionTrend(h, k.trend);
        const auto range = DrawnRange(
            60,
            [&] {
                SetRaceHorseCondition(h, k.start);
                ApplyRaceToHorse(c, 3, 3);
            },
            [&] { return GetRaceHorseCondition(h); });
        EXPECT_EQ(range, std::make_pair(k.low, k.high));
    }
}

TEST_F(Settlement, ExperienceByTemperamentAndPlaceLessWithBlinkersNotWithABandageAlone)
{
    const std::vector<uint32_t> horses = Horses(1, 6);
    SettlementContext& c = Run(Code(kRaceKindKanto, 0), horses);
    // The winner (place 0) and place 5 (unplaced), second temperament 0 for both.
    const struct {
        uint32_t place, gear1, gear2, gain, step;
    } cases[] = {
        {0, 0, 0, 6, 10}, {0, 0, 4, 6, 10}, {0, 2, 0, 5, 9}, {5, 0, 0, 5, 8}, {5, 3, 5, 4, 7},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "place " << k.place << " gear " << k.gear1 << "/" << k.gear2);
        const uint32_t h = horses[k.place];
        SetAbilityTemperament2(h % 1000, 0);
        RunnerCard& card = RunnerField::Card(RunnerOf(h));
        card.SetGearColour(1, k.gear1);
        card.SetGearColour(2, k.gear2);
        card.SetGearColour(3, 0);
        card.SetGearOn(0);
        SetRaceHorseExperience(h, 50);
        SetRaceHorseExperienceLevel(h, 30);
        ApplyRaceToHorse(c, k.place, MinUInt(k.place, 3));
        EXPECT_EQ(GetRaceHorseExperience(h), 50 + k.gain);
        EXPECT_EQ(GetRaceHorseExperienceLevel(h), 30 + k.step);
    }
    // The level never passes the experience.
    const uint32_t h = horses[0];
    SetRaceHorseExperience(h, 10);
    SetRaceHorseExperienceLevel(h, 10);
    ApplyRaceToHorse(c, 0, 0);
    EXPECT_EQ(GetRaceHorseExperienceLevel(h), GetRaceHorseExperience(h));
}

TEST_F(Settlement, FatigueByTheRacesGradeAndTheSecondGuts)
{
    // Kanto's races 0 (grade 2, class 2) and 2 (grade 4, class 6) and the older G1.
    const struct {
        uint32_t number, guts2, low, high;
    } cases[] = {
        {0, 0, 15, 22}, {0, 3, 12, 13}, {2, 0, 19, 28}, {2, 2, 17, 22}, {9, 0, 21, 32}, {9, 3, 18, 23},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "race " << k.number << " guts2 " << k.guts2);
        ClearRaceEntries();
        const std::vector<uint32_t> horses = Horses(100 + 10 * k.number, 6);
        SettlementContext& c = Run(Code(kRaceKindKanto, k.number), horses);
        const uint32_t h = horses[2];
        SetAbilityGuts2(h % 1000, k.guts2);
        const auto range = DrawnRange(
            80,
            [&] {
                SetRaceHorseFatigue(h, 0);
                ApplyRaceToHorse(c, 2, 2);
            },
            [&] { return GetRaceHorseFatigue(h); });
        EXPECT_EQ(range, std::make_pair(k.low, k.high));
    }
}

TEST_F(Settlement, TheMainJockeyOfAComputersHorse)
{
    const std::vector<uint32_t> horses = Horses(1, 6);
    const uint16_t code = Code(kRaceKindKanto, 9);  // the G1
    SettlementContext& c = Run(code, horses);
    for (uint32_t h : horses) SetRaceHorseJockey(h, 17);  // nobody of them rode with it
    SettleRaceResults(c);
    const uint32_t winner = horses[0], rode = RunnerField::data.JockeyIds[RunnerOf(winner)];
    ASSERT_NE(rode, 17u);
    ASSERT_EQ(GetJockeyRegion(rode), GetRaceHorseRegion(winner));
    // The others had no graded win and jockey 17 rode neither of their last two races: their
    // main jockey lapsed. The winner, a graded winner now, takes the rider in a graded race only
    // when he suits its running style better.
    const uint32_t style = RunnerField::data.RunningStyles[RunnerOf(winner)];
    EXPECT_EQ(GetRaceHorseJockey(winner), GetJockeyStyleScore(rode, style) > GetJockeyStyleScore(17, style) ? rode : 17u);
    for (uint32_t place = 1; place < 6; ++place) EXPECT_EQ(GetRaceHorseJockey(horses[place]), kJockeyNone) << place;
    EXPECT_TRUE(HasMainJockeyLapsed(horses[1]) == 0);  // no main jockey left

    // The style scores weigh the abilities by the running style.
    SetJockeyAbility(3, 0, 10);
    SetJockeyAbility(3, 1, 20);
    SetJockeyAbility(3, 2, 30);
    EXPECT_EQ(GetJockeyStyleScore(3, 0), 50u);
    EXPECT_EQ(GetJockeyStyleScore(3, 1), 70u);
    EXPECT_EQ(GetJockeyStyleScore(3, 2), 90u);
    EXPECT_EQ(GetJockeyStyleScore(3, 3), 110u);

    // Without a main jockey the winner of an ungraded race takes its rider; the others do not.
    ClearRaceEntries();
    const std::vector<uint32_t> others = Horses(20, 6, 6);
    SettlementContext& d = Run(Code(kRaceKindKanto, 0), others);
    for (uint32_t h : others) ClearRaceHorseJockey(h);
    SettleRaceResults(d);
    EXPECT_EQ(GetRaceHorseJockey(others[0]), RunnerField::data.JockeyIds[RunnerOf(others[0])]);
    EXPECT_EQ(GetRaceHorseJockey(others[1]), kJockeyNone);
    // A main jockey who rode the last race stays.
    SetRaceHorseJockey(others[2], RunnerField::data.JockeyIds[RunnerOf(others[2])] == 5 ? 4 : 5);
    EXPECT_EQ(HasMainJockeyLapsed(others[2]), 1);
    SetRaceHorseJockey(others[2], RunnerField::data.JockeyIds[RunnerOf(others[2])]);
    EXPECT_EQ(HasMainJockeyLapsed(others[2]), 0);
}

TEST_F(Settlement, ThePersonsStatisticsAndTheWinnersCounts)
{
    const std::vector<uint32_t> horses = Horses(1, 6);
    SetRaceHorseOwner(horses[0], 3);
    SetRaceHorseBreeder(horses[0], 5);
    SettlementContext& c = Run(Code(kRaceKindKanto, 9), horses);  // a G1 paying 1000
    const uint32_t jockey = RunnerField::data.JockeyIds[RunnerOf(horses[0])];
    const uint32_t wins = GetJockeyCareerWins(jockey), g1 = GetJockeyG1Wins(jockey);
    SettleRaceResults(c);
    EXPECT_EQ(GetJockeyCareerWins(jockey), wins + 1);
    EXPECT_EQ(GetJockeyG1Wins(jockey), g1 + 1);
    EXPECT_EQ(GetJockeyFinishCount(jockey, 0), 1u);
    EXPECT_EQ(GetJockeyPrizeMoney(jockey), 1000u);
    EXPECT_EQ(GetTrainerFinishCount(150, 0), 1u);
    EXPECT_EQ(GetTrainerFinishCount(150, 3), 3u);
    EXPECT_EQ(GetTrainerPrizeMoney(150), 1000u + 400u + 250u + 150u + 100u);
    EXPECT_EQ(GetFarmPrizeMoney(5), 1000u);
    EXPECT_EQ(GetOwnerG1Wins(3), 1u);
    EXPECT_EQ(GetOwnerWins(3), 1u);
    EXPECT_EQ(GetOwnerFame(3), 150u);
    EXPECT_EQ(GetOwnerPrizeMoney(3), 1000u);
    // The winner's G1 count and best class; every runner's finish counter.
    EXPECT_EQ(GetRaceHorseG1Wins(horses[0]), 1u);
    EXPECT_TRUE(IsRaceHorseG1Winner(horses[0]));
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseLastGradedWin(horses[0])), Code(kRaceKindKanto, 9)));
    for (uint32_t place = 0; place < 6; ++place) EXPECT_EQ(GetRaceHorseStartCount(horses[place]), 1u) << place;
    EXPECT_EQ(GetRaceHorseTurfFinishes(horses[2], 2), 1u);
}

TEST_F(Settlement, OnlyOneInjuryAmongSeveralTiredRunners)
{
    // Every runner at fatigue 100 with no health to spare: the first that draws below its
    // fatigue is hurt, and the step ends.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        ClearRaceEntries();
        const std::vector<uint32_t> horses = Horses(1 + seed * 10, 8);
        for (uint32_t h : horses) {
            SetRaceHorseFatigue(h, 100);
            SetAbilityHealth2(h % 1000, 0);
        }
        SettlementContext& c = Run(Code(kRaceKindKanto, 0), horses);
        RandomSeed(seed);
        SettleRaceResults(c);
        uint32_t ailing = 0;
        for (uint32_t h : horses) ailing += IsRaceHorseAiling(h) ? 1 : 0;
        EXPECT_EQ(ailing, 1u) << "seed " << seed;
    }
}

TEST_F(Settlement, ReputationBandsBy5And14And18Runners)
{
    // Runners, the winner's gain, the placed gain and where the bands begin: the gaining places
    // end at n / 7 + 1, the last n / 7 + 2 keep 70 %.
    for (uint32_t n : {5u, 14u, 18u}) {
        SCOPED_TRACE(n);
        ClearRaceEntries();
        const std::vector<uint32_t> horses = Horses(1 + 20 * (n / 5), n);
        for (uint32_t h : horses) SetRaceHorseReputation(h, 50);
        SettleRaceResults(Run(Code(kRaceKindKanto, 0), horses));  // grade 2: 3 and 1
        for (uint32_t place = 0; place < n; ++place) {
            uint32_t expected = place == 0 ? 53 : place <= n / 7 + 1 ? 51 : place < n - n / 7 - 2 ? 45 : 35;
            if (IsRaceHorseAiling(horses[place])) expected = 40;  // hurt in the race: 80 %
            EXPECT_EQ(GetRaceHorseReputation(horses[place]), expected) << "place " << place;
        }
    }
}

TEST_F(Settlement, TrialRightsEveryComputerRunnerMovesOnAndThePlayersHorseWaitsForTheNews)
{
    // The G1 is the trial of big race 3 (list A): its first four places earn the right, horses with
    // main prize money only.
    ClearAllRaceRights();
    const std::vector<uint32_t> horses = Horses(1, 7);
    for (uint32_t h : horses) SetRaceHorseClassEarnings(h, 100);
    SetRaceHorseClassEarnings(horses[3], 0);
    SetRaceHorseOwner(horses[2], kPlayerOwner);
    AcquireManagedHorseSlot(horses[2]);
    const uint16_t code = Code(kRaceKindKanto, 9);
    for (uint32_t h : horses) SetRaceHorseNextRace(h, code, 1);
    SettleRaceResults(Run(code, horses));
    for (uint32_t place = 0; place < 7; ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(HasTrialRightA(horses[place]), place <= 2) << place;
        // The player's horse moves on with the news; every other horse chose anew.
        EXPECT_EQ(IsSameRace(uint16_t(GetRaceHorseNextRace(horses[place])), code), place == 2);
    }
}
