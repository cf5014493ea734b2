// A race set up on the world the build wrote: a field of 18 set up and prepared as a race day does
// it (SetupGameRace, 18 SetRunner, PrepareRunnerField, AdjustAbilityByJockey), in fields per
// second; and ComputeRaceWeights for a handicap field of 18, in fields per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "built_world.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race/weight_rules.h"

namespace {

// The whole world of the build, on a Sunday of May in the third year; false when the program
// would have ended.
bool LoadWorld()
{
    return LoadBuiltWorldOnce([] {
        AllocateAllTables();
        LoadInitialPersons();
        const int horses = LoadInitialHorses();
        ReadResultFile();
        ReadJapanRecordFile();
        ResetGameState();
        SetGameYearCounter(2);
        SetCurrentPeriod(5);
        SetWeekPhase(2);
        return horses != 0;
    });
}

struct Field {
    uint16_t code = kRaceCodeNone;
    std::vector<uint16_t> horses, jockeys;
};

// The first race of the calendar with a field of 18 (and the weight rule, when one is asked for),
// with 18 horses that may run it.
Field FindField(int rule)
{
    Field f;
    for (uint32_t id = 0; id < kRaceCount && f.horses.size() < 18; ++id) {
        const uint16_t code = GetRaceCode(id);
        if (!IsRaceCodeValid(code) || GetRaceFieldSize(id) != 18 || (rule >= 0 && GetRaceWeightRule(id) != uint32_t(rule))) continue;
        f = Field{code, {}, {}};
        for (uint32_t k = 0; k < kRaceHorseNone && f.horses.size() < 18; ++k) {
            const uint32_t h = k * 7919 % kRaceHorseNone;
            if (!IsHorseEligibleForRace(code, h, 0)) continue;
            f.horses.push_back(uint16_t(h));
            f.jockeys.push_back(uint16_t(GetRaceHorseJockey(h)));
        }
    }
    return f;
}

void SetUpAndPrepareAField(benchmark::State& state)
{
    if (!LoadWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    const Field f = FindField(-1);
    if (f.horses.size() < 18) return state.SkipWithError("no race of 18 with its runners in the calendar");
    for (auto _ : state) {
        g_GameRaceDescriptor.SetupGameRace(f.code, 1);
        g_GameRunnerField.SetRunnerCount(18);
        RandomSeed(RaceDescriptor::conditions.Seed);
        for (uint32_t i = 0; i < 18; ++i) {
            g_GameRunnerField.SetRunner(i, f.horses[i]);
            RunnerField::data.JockeyIds[i] = f.jockeys[i];
        }
        g_GameRunnerField.PrepareRunnerField(g_GameRaceDescriptor);
        g_GameRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
        benchmark::DoNotOptimize(RunnerField::data.AbilityScores[17]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(SetUpAndPrepareAField)->Unit(benchmark::kMicrosecond);

void HandicapWeightsOfAField(benchmark::State& state)
{
    if (!LoadWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    const Field f = FindField(kWeightRuleHandicap);
    if (f.horses.size() < 18) return state.SkipWithError("no handicap of 18 with its runners in the calendar");
    uint8_t weights[18];
    for (auto _ : state) {
        ComputeRaceWeights(f.code, f.horses.data(), 18, weights);
        benchmark::DoNotOptimize(weights[17]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(HandicapWeightsOfAField)->Unit(benchmark::kMicrosecond);

}  // namespace
