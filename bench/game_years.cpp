// One game year through the headless run of whole years, every race unwatched: the wall time
// of the year and of each phase (weekly turn, race days, hooks, month end, year end) as
// counters. The goal is under one second a year on one core.
#include <benchmark/benchmark.h>

#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

void GameYear(benchmark::State& state)
{
    if (!StartSimulationWorld()) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    PhaseFigures sums[kTurnPhases];
    for (auto _ : state) {
        const SimulationResult r = SimulateYears(1);
        if (!r.ran) {
            state.SkipWithError("no new game could be started");
            break;
        }
        double year = 0;
        for (uint32_t k = 0; k < kTurnPhases; ++k) {
            sums[k].calls += r.phases[k].calls;
            sums[k].seconds += r.phases[k].seconds;
            year += r.phases[k].seconds;
        }
        state.SetIterationTime(year);
    }
    const double n = double(state.iterations());
    for (uint32_t k = 0; k < kTurnPhases && n > 0; ++k) {
        state.counters[std::string(TurnPhaseName(TurnPhase(k))) + " ms"] = 1000 * sums[k].seconds / n;
        state.counters[std::string(TurnPhaseName(TurnPhase(k))) + " calls"] = double(sums[k].calls) / n;
    }
    ResetFramework();
}
BENCHMARK(GameYear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
