// The race-day driver: a race of the week set up from its entries twice alike; a field of four
// settled without a run; the handicapped runner by the ailing counts, its draws and its top
// speed; the flags of the player's graded runs; the big races' index; the order of a race day,
// Saturday and Sunday; the advisor's window state and the backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "database/game_state.h"
#include "events/event_manager.h"
#include "support/dialogue_recorder.h"
#include "support/event_fixture.h"
#include "game/title_flow.h"
#include "race/race_news.h"
#include "race_day_fixture.h"
#include "race_week/race_newspaper.h"
#include "ui/screen_base.h"

namespace {

using RaceDay = RaceDayTest;

// Everything a built field holds, as numbers.
std::vector<uint32_t> BuiltField()
{
    const RunnerFieldData& d = RunnerField::data;
    std::vector<uint32_t> v = {d.RunnerCount, d.PlayerRunner, g_GameRunnerField.HandicappedRunner, g_GameRunnerField.HandicapCandidateCount};
    for (uint32_t i = 0; i < d.RunnerCount; ++i)
        for (uint32_t x : {uint32_t(g_GameRunnerField.HorseIds[i]), uint32_t(d.JockeyIds[i]), uint32_t(d.CarriedWeights[i]),
                           uint32_t(d.Cards[i].BodyWeight), uint32_t(d.Cards[i].Development), uint32_t(d.Cards[i].Condition),
                           uint32_t(d.EffectiveSpeeds[i]), uint32_t(d.StartQualities[i]), uint32_t(d.GateClasses[i]),
                           uint32_t(d.AbilityScores[i]), uint32_t(d.Ratings[i]), uint32_t(d.PredictedOrder[i]), uint32_t(d.Brackets[i])})
            v.push_back(x);
    return v;
}

TEST_F(RaceDay, TwoBuildsOfARaceGiveTheSameGatesWeightsAndValues)
{
    // Twelve of the detailed table and four of the short table, whose cards draw on the day.
    std::vector<uint32_t> horses = Horses(1, 12);
    for (uint32_t h : Horses(4601, 4, 12)) horses.push_back(h);
    const uint16_t code = Code(kRaceKindKansai, 3);
    Enter(code, horses);
    CountAilingHorses();
    RandomSeed(1);
    ASSERT_EQ(SetupWeekRace(kRaceKindKansai, 3, 0), 1);
    const std::vector<uint32_t> first = BuiltField();
    RandomSeed(2);
    SetupWeekRace(kRaceKindKansai, 3, 0);
    EXPECT_EQ(BuiltField(), first);

    // The gates are the entries drawn into another order with the race's seed.
    EXPECT_EQ(g_GameRaceDescriptor.GetRaceCode(), code);
    EXPECT_EQ(g_GameRaceDescriptor.racecourse, 67);
    EXPECT_EQ(RunnerField::data.RunnerCount, 16u);
    std::vector<uint32_t> gates(g_GameRunnerField.HorseIds, g_GameRunnerField.HorseIds + 16);
    EXPECT_NE(gates, horses);
    std::sort(gates.begin(), gates.end());
    EXPECT_EQ(gates, horses);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(RunnerField::data.JockeyIds[i], GetRaceHorseJockey(g_GameRunnerField.HorseIds[i]));

    // Another year's seed draws another field.
    SetGameYearCounter(1);
    SetupWeekRace(kRaceKindKansai, 3, 0);
    EXPECT_NE(BuiltField(), first);
}

TEST_F(RaceDay, ASlotWithoutARaceSetsNothingUp)
{
    Enter(Code(kRaceKindKanto, 1), Horses(1, 6));
    SetupWeekRace(kRaceKindKanto, 1, 0);
    const std::vector<uint32_t> field = BuiltField();
    EXPECT_EQ(SetupWeekRace(kRaceKindKanto, 7, 0), 0);
    EXPECT_EQ(SetupWeekRace(kRaceKindLocal, 0, 0), 0);
    EXPECT_EQ(g_GameRaceDescriptor.GetRaceCode(), Code(kRaceKindKanto, 1));
    EXPECT_EQ(BuiltField(), field);
}

TEST_F(RaceDay, AFieldOfFourIsSettledWithoutARun)
{
    Enter(Code(kRaceKindKanto, 0), Horses(1, 4));
    SetUpFixtureRace(*FindFixtureRace("stayers"));
    RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
    const uint64_t before = HashRace();
    SetupWeekRace(kRaceKindKanto, 0, 0);
    ASSERT_EQ(RunnerField::data.RunnerCount, 4u);
    RunRace(g_GameRaceDescriptor, g_GameRunnerField);
    // Settled with an empty result.
    const uint16_t code = Code(kRaceKindKanto, 0);
    EXPECT_TRUE(IsResultEmpty(code, 0));
    EXPECT_EQ(GetResultHorse(code, 0, 0), kResultHorseNone);
    RunnerField::data.RunnerCount = 5;
    EXPECT_EQ(HashRace(), before);
}

TEST_F(RaceDay, ARaceOfFiveIsRunAndSettledWithItsWinner)
{
    Enter(Code(kRaceKindKanto, 0), Horses(1, 5));
    SetupWeekRace(kRaceKindKanto, 0, 0);
    RunRace(g_GameRaceDescriptor, g_GameRunnerField);
    const uint16_t code = Code(kRaceKindKanto, 0);
    const int64_t winner = g_GameRunnerField.GetHorseId(g_RaceOutcome.OutcomeOrder[0]);
    EXPECT_EQ(GetResultHorse(code, 0, 0), uint32_t(winner));
    EXPECT_EQ(GetResultRunnerCount(code, 0), 5u);
    // Unwatched and without the player's horse: the quick run.
    EXPECT_EQ(g_RaceEngine.KeyframeCount, 0u);
    EXPECT_GE(winner, 1);
    EXPECT_LE(winner, 5);
}

// ---- The handicapped runner ----------------------------------------------------------------------

class Handicap : public RaceDayTest {
protected:
    // Five runners of the field: detailed horses 1..4 (speeds 60, 80, 70, 75; the player's is 4)
    // and a short-table horse; fatigue 100 but for horse 3, second health 0, quirk 2 of 2.
    void Field()
    {
        const uint32_t speeds[4] = {60, 80, 70, 75};
        g_GameRunnerField.SetRunnerCount(5);
        for (uint32_t i = 0; i < 4; ++i) {
            Runner(i + 1, i, i == 3);
            SetAbilitySpeed(i + 1, speeds[i]);
            SetAbilityHealth2(i + 1, 0);
            SetRaceHorseFatigue(i + 1, i == 2 ? 49 : 100);
            SetRaceHorseQuirk2(i + 1, 2);
            g_GameRunnerField.SetRunner(i, i + 1);
        }
        Runner(4700, 4);
        g_GameRunnerField.SetRunner(4, 4700);
    }
    std::vector<uint8_t> Candidates() const
    {
        return std::vector<uint8_t>(g_GameRunnerField.HandicapCandidates, g_GameRunnerField.HandicapCandidates + g_GameRunnerField.HandicapCandidateCount);
    }
};

TEST_F(Handicap, TheFastestTiredRunnersAreTriedInTurnWhileTheAilingCountsAllow)
{
    Field();
    RaceConditions& c = RaceDescriptor::conditions;
    const struct {
        uint8_t player, other;
        std::vector<uint8_t> candidates;
    } cases[] = {
        {0, 0, {1, 3, 2, 0}},  // by speed; the short-table horse is none
        {19, 69, {1, 3, 2, 0}},
        {20, 0, {1, 2, 0}},  // the player's horse (runner 3) only below 20
        {0, 70, {3}},
        {20, 70, {}},
    };
    for (const auto& k : cases) {
        c.AilingPlayerHorseCount = k.player;
        c.AilingOtherHorseCount = k.other;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            // Each tried candidate with fatigue 100 (runner 2's 49 is below 50) is picked by a
            // draw below 100 / (0 - 2 + 4).
            RandomSeed(seed);
            uint32_t expected = kNoRunner, draws = 0;
            for (uint8_t r : k.candidates) {
                if (r == 2) continue;
                ++draws;
                if (RandomBelow(100) < 50) {
                    expected = r;
                    break;
                }
            }
            RandomSeed(seed);
            g_GameRunnerField.PickHandicappedRunner(g_GameRaceDescriptor);
            EXPECT_EQ(Candidates(), k.candidates) << int(k.player) << " " << int(k.other);
            EXPECT_EQ(g_GameRunnerField.HandicappedRunner, expected) << seed;
            EXPECT_EQ(DrawsBetween(seed, RandomGetSeed()), draws) << seed;
            for (uint32_t r = 0; r < 5; ++r) EXPECT_EQ(g_GameRunnerField.IsFinishHandicapped(r), r == expected);
        }
    }
}

TEST_F(Handicap, TheHandicappedRunnersTopSpeedIsNinetyPercent)
{
    Enter(g1, Horses(1, 10));
    SetupWeekRace(kRaceKindKanto, 9, 1);
    const uint32_t r = 4;
    auto topSpeeds = [&](uint8_t handicapped) {
        g_GameRunnerField.HandicappedRunner = handicapped;
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        return std::vector<int32_t>(g_RaceEngine.TopSpeeds, g_RaceEngine.TopSpeeds + 10);
    };
    const std::vector<int32_t> plain = topSpeeds(kNoRunner), handicapped = topSpeeds(uint8_t(r));
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(handicapped[i], i == r ? plain[i] * 9 / 10 : plain[i]) << i;
    EXPECT_GT(plain[r], 100);
}

// ---- Running races -------------------------------------------------------------------------------

TEST_F(RaceDay, ThePlayersGradedRunsSetTheirFlags)
{
    const struct {
        uint16_t code;
        uint32_t kind, number, runners;
        bool player;
        bool graded, topGrade;
    } cases[] = {
        {0, kRaceKindKanto, 2, 8, true, false, false},  // an open race, not graded
        {0, kRaceKindKanto, 9, 8, false, false, false},  // the GI without the player's horse
        {0, kRaceKindKanto, 9, 4, true, false, false},   // too few to run
        {0, kRaceKindKanto, 9, 8, true, true, true},
    };
    for (const auto& c : cases) {
        SetEventDoneFlag(391, 0);
        SetEventDoneFlag(392, 0);
        ClearRaceEntries();
        std::vector<uint32_t> horses = Horses(1, c.runners);
        SetRaceHorseOwner(3, c.player ? 56 : 100);
        Enter(Code(c.kind, c.number), horses);
        SetupWeekRace(c.kind, c.number, 0);
        RunRace(g_GameRaceDescriptor, g_GameRunnerField);
        EXPECT_EQ(g_EventManager.IsEventDone(10, 0), c.graded) << c.number << " " << c.runners << " " << c.player;
        EXPECT_EQ(g_EventManager.IsEventDone(10, 1), c.topGrade);
        // The player's runner is run in full though nobody watches.
        if (c.player && c.runners >= 5) {
            EXPECT_GT(g_RaceEngine.KeyframeCount, 0u);
        }
    }
}

TEST_F(RaceDay, ARaceOfTheHallStopsAfterTheResultBoard)
{
    // Not watched here (the race display's tests show races): run, with no settlement after it.
    SetUpFixtureRace(*FindFixtureRace("sprint-dirt"));
    RaceDescriptor::conditions.CourseFlags &= uint16_t(~kCourseWatched);
    RunRace(g_CustomRaceDescriptor, g_CustomRunnerField);
    EXPECT_EQ(g_RaceOutcome.OutcomePlaces[g_RaceOutcome.OutcomeOrder[0]], 0);
    EXPECT_GT(g_RaceOutcome.OutcomeTimes[0], 0u);
}

TEST(FeatureRaces, TheBigRacesInTheirOrderAndNoOther)
{
    const uint32_t ids[21] = {654, 751, 1009, 643, 742, 1026, 725, 975, 690, 990, 1123, 828, 1059, 762, 1043, 1108, 735, 1590, 1095, 1082, 2010};
    for (uint32_t k = 0; k < 21; ++k) EXPECT_EQ(GetFeatureRaceIndex(ids[k]), k);
    for (uint32_t other : {0u, 653u, 655u, 2384u, 2385u, 0xFFFFu}) EXPECT_EQ(GetFeatureRaceIndex(other), 21u) << other;
}

// ---- A race day ----------------------------------------------------------------------------------

TEST_F(RaceDay, SaturdayRunsTheRacesAbroadFirstThenEachNumberOverTheMeetings)
{
    // Every race of the day with five entries but Kansai's race 1 (four) and the races abroad
    // (none); the ailing counts are taken first.
    uint32_t next = 1;
    for (uint32_t kind : {kRaceKindKanto, kRaceKindKansai})
        for (uint32_t number = 0; number < 4; ++number) {
            const uint32_t n = kind == kRaceKindKansai && number == 1 ? 4 : 5;
            Enter(Code(kind, number), Horses(next, n, next));
            next += n;
        }
    SetRaceHorseAilment(2, 2);
    SetRaceHorseRestWeeks(2, 4);
    RaceDescriptor::conditions.AilingOtherHorseCount = 33;
    std::vector<uint16_t> finished;
    g_RaceFinishedSeam = [&] { finished.push_back(g_GameRaceDescriptor.GetRaceCode()); };
    RunRaceNewspaper();
    g_RaceFinishedSeam = nullptr;
    EXPECT_EQ(RaceDescriptor::conditions.AilingOtherHorseCount, 1);

    // The races run, in the order they were finished; the others of the day were settled
    // without a result.
    std::vector<std::string> runs;
    for (const uint16_t code : finished) {
        if (IsResultEmpty(code, 0)) continue;
        runs.push_back(std::to_string(GetRaceCodeKind(code)) + ":" + std::to_string(GetRaceCodeNumber(code)));
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"0:0", "1:0", "0:1", "0:2", "1:2", "0:3", "1:3"}));
    for (uint16_t code : {Code(kRaceKindAmerican, 0), Code(kRaceKindEuropean, 2), Code(kRaceKindRegional, 0), Code(kRaceKindKansai, 1)})
        EXPECT_TRUE(IsResultEmpty(code, 0)) << code;
}

TEST_F(RaceDay, SundayRunsOnlyItsMeetings)
{
    SetWeekPhase(2);
    Enter(sunday, Horses(1, 6));
    std::vector<uint16_t> finished;
    g_RaceFinishedSeam = [&] { finished.push_back(g_GameRaceDescriptor.GetRaceCode()); };
    RunRaceNewspaper();
    g_RaceFinishedSeam = nullptr;
    EXPECT_EQ(finished, std::vector<uint16_t>{sunday});
}

TEST_F(RaceDay, TheAdvisorsWindowStateAndTheBackdrop)
{
    EXPECT_EQ(GetAdvisorMessageState(), 2);
    g_AdvisorMessageState = 1;
    EXPECT_EQ(GetAdvisorMessageState(), 1);
    g_AdvisorMessageState = 2;
    RefreshBackdrop();
    EXPECT_TRUE(g_BackdropWindow.style & kStyleShown);
    EXPECT_EQ(g_Screen.nesting, 0);
    HideBackdropWindow();
}


// ---- The events of the race day -------------------------------------------------------------------

// The Saturday announcement is tried before the races abroad, only on Saturday and never during
// automatic advance.
TEST_F(RaceDay, TheSaturdayAnnouncementOnlyOnSaturdayOutsideAutomaticAdvance)
{
    const struct {
        uint32_t phase, autoWeeks, tried;
    } cases[] = {{1, 0, 1}, {1, 4, 0}, {2, 0, 0}};
    for (const auto& c : cases) {
        FixtureEventGroup announcement(4, 1);
        announcement.conditionResult = {0};
        FixtureEventGroup afterRace(5, 1);
        afterRace.conditionResult = {0};
        SetWeekPhase(c.phase);
        SetAutoAdvanceWeeks(c.autoWeeks);
        DialogueRecorder responder;
        responder.answers.assign(40, 0);
        RunRaceNewspaper();
        EXPECT_EQ(announcement.conditionCalls[0], c.tried) << c.phase << " " << c.autoWeeks;
    }
    SetAutoAdvanceWeeks(0);
}

// Every race starts without an owner of the race-day events; after it the events run with the
// first body marked (not during automatic advance, which also clears the owner again).
TEST_F(RaceDay, EachRaceStartsWithoutAnOwnerAndEndsWithTheAfterRaceEvents)
{
    Enter(Code(kRaceKindKanto, 0), Horses(1, 5));
    Enter(Code(kRaceKindKansai, 1), Horses(6, 6, 6));
    for (uint32_t autoWeeks : {0u, 3u}) {
        FixtureEventGroup afterRace(5, 2);
        std::vector<std::pair<uint32_t, int32_t>> seen;  // at slot 0: the owner and the marker
        std::vector<int32_t> second;
        afterRace.onCondition = [&](int32_t slot) {
            if (slot == 0) seen.emplace_back(g_EventManager.RaceEventOwner, g_EventManager.AfterRaceFirstEvent);
            if (slot == 1) second.push_back(g_EventManager.AfterRaceFirstEvent);
        };
        afterRace.onBody = [&](int32_t) { g_EventManager.RaceEventOwner = 77; };
        afterRace.bodyResult = {0, 0};
        SetAutoAdvanceWeeks(autoWeeks);
        DialogueRecorder responder;
        responder.answers.assign(40, 0);
        RunRaceNewspaper();
        // The races of the day that exist: the fixture's nine central races, the four abroad and
        // the regional one (Saturday).
        ASSERT_EQ(seen.size(), 14u) << autoWeeks;
        for (const auto& [owner, marker] : seen) {
            EXPECT_EQ(owner, 238u);
            EXPECT_EQ(marker, autoWeeks ? 0 : -1);
        }
        for (int32_t marker : second) EXPECT_EQ(marker, 0);
    }
    SetAutoAdvanceWeeks(0);
}

// Only a covered race with five or more entries is introduced with the talks of its race card,
// on the first page of its newspaper.
TEST_F(RaceDay, OnlyACoveredRaceOfFiveOrMoreIsIntroduced)
{
    std::vector<uint32_t> five = Horses(1, 5), four = Horses(6, 4, 6), other = Horses(10, 5, 10);
    Runner(1, 0, true);
    Runner(6, 6, true);
    Enter(Code(kRaceKindKanto, 0), five);
    Enter(Code(kRaceKindKansai, 0), four);
    Enter(Code(kRaceKindKanto, 1), other);
    for (uint32_t autoWeeks : {0u, 2u}) {
        FixtureEventGroup raceCard(3, 1);
        std::vector<uint16_t> introduced;
        raceCard.onBody = [&](int32_t) { introduced.push_back(g_GameRaceDescriptor.GetRaceCode()); };
        SetAutoAdvanceWeeks(autoWeeks);
        DialogueRecorder responder;
        responder.answers.assign(40, 0);
        RunRaceNewspaper();
        if (autoWeeks) {
            EXPECT_TRUE(introduced.empty());
            EXPECT_EQ(responder.boxes, 0);
            continue;
        }
        EXPECT_EQ(introduced, (std::vector<uint16_t>{Code(kRaceKindKanto, 0)}));
        EXPECT_EQ(pagesShown, std::vector<uint32_t>{0});  // the first race page of that race
    }
    SetAutoAdvanceWeeks(0);
}

}  // namespace
