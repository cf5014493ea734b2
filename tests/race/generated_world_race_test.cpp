// A race of the generated world set up as a race day sets it up: the race of the calendar with
// its weather, going and records, this week's entries, the field filled from the horses and
// jockeys, prepared, the jockeys' skills on top; every derived array and the odds read, and the
// same race with the same seed giving the same values twice. And the declared counts of the
// loaded world against a count of its horses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "generated_world.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race/weight_rules.h"
#include "race_week/race_newspaper.h"
#include "support/framework_fixture.h"
#include "support/race_fixtures.h"

namespace {

class GeneratedWorldRace : public GeneratedWorldTest {
protected:
    void SetUp() override
    {
        GeneratedWorldTest::SetUp();
        // A Sunday of May in the third year.
        SetCurrentPeriod(5);
        SetCurrentWeek(1);
        SetWeekPhase(2);
    }

    // The central race of this Sunday with the most horses that may run it: its code.
    static uint16_t PickRace()
    {
        uint16_t best = kRaceCodeNone;
        uint32_t bestCount = 0;
        for (uint32_t kind = 0; kind < 3; ++kind)
            for (uint32_t number = 0; number < 11; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), 1, number);
                if (code == kRaceCodeNone) continue;
                uint32_t count = 0;
                for (uint32_t h = 0; h < kRaceHorseNone; ++h) count += IsHorseEligibleForRace(code, h, 1) != 0;
                if (count > bestCount) best = code, bestCount = count;
            }
        return best;
    }
    // The race set up as a race day sets it up (the horses that may run it entered, those that
    // planned it first; the gates drawn), the jockeys' skills on top: everything the race reads,
    // as numbers.
    static std::vector<uint32_t> RunUpToTheStart(uint16_t code)
    {
        const uint32_t n = SetUpWorldRace(code, GetGameYearCounter(), 0, 1);
        g_GameRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);

        const RunnerFieldData& d = RunnerField::data;
        std::vector<uint32_t> v = {d.RunnerCount, d.PlayerRunner, RandomGetSeed()};
        for (uint32_t i = 0; i < n; ++i) {
            const RunnerCard& c = d.Cards[i];
            for (uint32_t x : {uint32_t(g_GameRunnerField.HorseIds[i]), uint32_t(d.RunningStyles[i]), uint32_t(d.JockeyIds[i]),
                               uint32_t(d.SpriteKinds[i]), uint32_t(d.CarriedWeights[i]), uint32_t(d.TravelStates[i]),
                               uint32_t(d.StartQualities[i]), uint32_t(d.EffectiveSpeeds[i]), uint32_t(d.AbilityScores[i]),
                               uint32_t(d.Ratings[i]), uint32_t(d.PredictedOrder[i]), uint32_t(d.PopularityRanks[i]),
                               uint32_t(d.GateClasses[i]), uint32_t(d.DefaultStyles[i]), uint32_t(d.Brackets[i]),
                               uint32_t(c.BodyWeight), uint32_t(c.Development), uint32_t(c.Condition), c.GearWord, c.SilksWord,
                               g_RaceOdds.GetWinOdds(i), g_RaceOdds.GetPlaceOddsLow(i), g_RaceOdds.GetPlaceOddsHigh(i)})
                v.push_back(x);
        }
        for (uint32_t x : g_RaceOdds.WinSupports) v.push_back(x);
        for (uint32_t x : g_RaceOdds.QuinellaSupports) v.push_back(x);
        for (uint32_t x : g_RaceOdds.BracketPairSupports) v.push_back(x);
        v.insert(v.end(), {g_RaceOdds.WinPool, g_RaceOdds.QuinellaPool, g_RaceOdds.BracketPool});
        return v;
    }
};

TEST_F(GeneratedWorldRace, ARaceOfTheCalendarSetUpPreparedAndPricedTwiceAlike)
{
    const uint16_t code = PickRace();
    ASSERT_NE(code, kRaceCodeNone);
    const std::vector<uint32_t> first = RunUpToTheStart(code);
    const uint32_t n = RunnerField::data.RunnerCount;
    ASSERT_GE(n, kMinRunnersToRun);
    const uint16_t* entered = g_GameRunnerField.HorseIds;
    const uint32_t shortTable = uint32_t(std::count_if(entered, entered + n, [](uint16_t h) { return IsShortHorseId(h); }));
    std::printf("race %u at track %u: %u runners, %u of the short table\n", RaceCodeToIndex(code), GetRaceCodeTrack(code), n, shortTable);
    const RunnerFieldData& d = RunnerField::data;
    const RaceConditions& c = RaceDescriptor::conditions;
    // The conditions of the race: its seed of the year, the Sunday's weather and going.
    const uint16_t id = RaceCodeToIndex(code);
    EXPECT_EQ(c.Seed, id + 2 * 12345u);
    EXPECT_EQ(c.Track, GetRaceCodeTrack(code));
    EXPECT_EQ(c.Distance, GetRaceDistance(id));
    EXPECT_EQ(c.Going, GetTrackGoing(c.Track, 2, c.TrackSurface));
    EXPECT_TRUE(g_GameRaceDescriptor.HasBracketBets());
    const uint32_t course = FindTrackRecordIndex(c.Track, c.Distance, c.TrackSurface);
    EXPECT_EQ(g_GameRaceDescriptor.GetRecordTime(kCourseRecord), course == kRecordIndexNone ? kRecordTimeNone : GetJapanRecordTime(course));

    // The field and its derived arrays.
    uint8_t weights[kMaxRunners];
    ComputeRaceWeights(code, g_GameRunnerField.HorseIds, n, weights);
    std::vector<bool> ranked(n, false);
    for (uint32_t i = 0; i < n; ++i) {
        const RunnerCard& card = d.Cards[i];
        EXPECT_EQ(d.Brackets[i], BracketOfHorseNumber(n, i));
        EXPECT_EQ(d.CarriedWeights[i], weights[i]);
        EXPECT_GE(d.CarriedWeights[i], 48);
        EXPECT_LE(d.CarriedWeights[i], 79);
        EXPECT_LE(d.TravelStates[i], 2);
        EXPECT_GE(d.EffectiveSpeeds[i], 1);
        EXPECT_LE(d.EffectiveSpeeds[i], card.Speed);
        EXPECT_LE(d.StartQualities[i], 3);
        EXPECT_LE(d.GateClasses[i], 4);
        EXPECT_LE(d.RunningStyles[i], 3);
        EXPECT_EQ(d.DefaultStyles[i], card.GetDefaultStyle());
        EXPECT_LE(d.AbilityScores[i], 394);
        EXPECT_GT(d.Ratings[i], 0);
        EXPECT_STREQ(card.HorseName, GetRaceHorseName(g_GameRunnerField.HorseIds[i], 0));
        EXPECT_LT(d.PopularityRanks[i], n);
        ranked[d.PopularityRanks[i]] = true;
        EXPECT_EQ(d.PredictedOrder[d.PopularityRanks[i]], i);
        if (i) {
            EXPECT_GE(d.Ratings[d.PredictedOrder[i - 1]], d.Ratings[d.PredictedOrder[i]]);
        }
        EXPECT_GE(g_RaceOdds.GetWinOdds(i), 10u);
        EXPECT_LE(g_RaceOdds.GetWinOdds(i), 99999u);
        EXPECT_LE(g_RaceOdds.GetPlaceOddsLow(i), g_RaceOdds.GetPlaceOddsHigh(i));
    }
    EXPECT_TRUE(std::all_of(ranked.begin(), ranked.end(), [](bool b) { return b; }));
    // The favourite pays least.
    for (uint32_t i = 1; i < n; ++i) EXPECT_LE(g_RaceOdds.GetWinOdds(d.PredictedOrder[0]), g_RaceOdds.GetWinOdds(d.PredictedOrder[i]));
    uint32_t pool = 0;
    for (uint32_t i = 0; i < n; ++i) pool += g_RaceOdds.GetWinSupport(i);
    EXPECT_EQ(pool, g_RaceOdds.WinPool);
    EXPECT_GT(g_RaceOdds.QuinellaPool, 0u);
    EXPECT_GT(g_RaceOdds.BracketPool, 0u);

    // The same race with the same seed: the same values.
    EXPECT_EQ(RunUpToTheStart(code), first);
}

TEST_F(GeneratedWorldRace, AnUnwatchedRaceDayRunsEveryRaceOfTheDay)
{
    // A Saturday with the races abroad: every race gets the horses that may run it.
    SetWeekPhase(1);
    const std::vector<uint16_t> races = FillRaceDay();
    ASSERT_GT(races.size(), 22u);
    std::map<uint16_t, uint32_t> runners;
    for (uint16_t code : races) runners[code] = GetRaceEntryList(GetRaceEntrySlot(code, 1), nullptr, nullptr);

    // A race that was run has its result; every race of the day is finished once.
    std::map<uint16_t, uint32_t> paid;
    g_RaceFinishedSeam = [&] { ++paid[g_GameRaceDescriptor.GetRaceCode()]; };
    RunRaceNewspaper();
    g_RaceFinishedSeam = nullptr;
    uint32_t run = 0, small = 0;
    for (const auto& [code, n] : runners) {
        const bool ran = n >= kMinRunnersToRun;
        EXPECT_EQ(!IsResultEmpty(code, 0), ran) << code << ": " << n << " runners";
        EXPECT_EQ(paid[code], 1u) << code;
        (ran ? run : small) += 1;
    }
    EXPECT_GT(run, 0u);
    std::printf("%zu races: %u run, %u settled without a run\n", races.size(), run, small);
}

TEST_F(GeneratedWorldRace, TheDeclaredCountsOfTheLoadedWorldAreItsHorses)
{
    // The horses of the world plan races of the whole year (each race's codes in turn), the
    // counts following from those of the loaded world (the program recounts them after loading;
    // what an earlier test left in them does not count). Retired horses plan nothing.
    std::vector<uint16_t> races;
    for (uint32_t id = 0; id < kRaceCount; ++id)
        if (IsRaceCodeValid(GetRaceCode(id)) && RaceCodeToIndex(GetRaceCode(id)) == id) races.push_back(GetRaceCode(id));
    ASSERT_GT(races.size(), 1000u);
    RecountRaceDeclaredCounts();
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (h % 3 != 0 && !IsRaceHorseRetired(h)) SetRaceHorseNextRace(h, races[h % races.size()], 0);
    std::vector<uint32_t> kept;
    for (uint16_t code : races) kept.push_back(GetRaceDeclaredCount(code));
    ClearRaceDeclaredCounts();
    RecountRaceDeclaredCounts();
    for (size_t k = 0; k < races.size(); ++k) EXPECT_EQ(GetRaceDeclaredCount(races[k]), kept[k]) << races[k];

    std::vector<uint32_t> counted(kRaceOccurrences + 1, 0);
    uint32_t planned = 0;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (IsRaceHorseRetired(h) || !IsRaceCodeValid(next)) continue;
        ++counted[ResultIndex(next)];
        ++planned;
    }
    EXPECT_GT(planned, 1000u);
    // Every occurrence of the year, by the codes of its slots.
    std::vector<bool> seen(kRaceOccurrences, false);
    for (uint32_t w = 0; w < 52; ++w)
        for (uint32_t kind = 0; kind < 6; ++kind)
            for (uint32_t day = 0; day < (kind < 3 ? 2u : 1u); ++day)
                for (uint32_t number = 0; number < (kind < 3 ? 11u : kind < 5 ? 15u : 1u); ++number) {
                    const uint16_t code = MakeRaceCode(w / 4, w % 4, day, kind, number, 4);
                    const uint32_t k = ResultIndex(code);
                    ASSERT_LT(k, kRaceOccurrences);
                    seen[k] = true;
                    EXPECT_EQ(GetRaceDeclaredCount(code), counted[k]) << "week " << w << " kind " << kind << " number " << number;
                }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
}

}  // namespace
