// The settlement of an 18-runner race of the built world, its 18 next-race choices included:
// the result, prizes, the runners' bodies and the persons' statistics, the records and honours.
// Each settlement starts from the same horses (their tables put back, untimed).
#include <benchmark/benchmark.h>

#include <vector>

#include "built_world.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "race/next_race.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_settlement.h"
#include "race/runner_field.h"
#include "support/race_fixtures.h"

namespace {

void SettleEighteenRunners(benchmark::State& state)
{
    if (!LoadBuiltRaceWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    const uint16_t code = PickWorldRace(kRaceKindKanto, 18);
    if (code == kRaceCodeNone || SetUpWorldRace(code, 2, 0, 0) < 18)
        return state.SkipWithError("no race of 18 runners this weekend");
    g_GameRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    std::vector<uint8_t> detailed(kRaceHorseLayout.ImageSize()), short_(kRaceHorseSubLayout.ImageSize());
    SaveRaceHorseTable(detailed.data());
    SaveRaceHorseSubTable(short_.data());
    const uint64_t choices = GetNextRaceChoiceCount();
    for (auto _ : state) {
        SettlementContext context(g_GameRaceDescriptor, g_GameRunnerField, g_RaceOutcome);
        SettleRaceResults(context);
        state.PauseTiming();
        LoadRaceHorseTable(detailed.data());
        LoadRaceHorseSubTable(short_.data());
        state.ResumeTiming();
    }
    state.counters["runners"] = RunnerField::data.RunnerCount;
    state.counters["choices"] = double(GetNextRaceChoiceCount() - choices) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(SettleEighteenRunners)->Unit(benchmark::kMicrosecond);

}  // namespace
