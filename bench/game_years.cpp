// One game year through the headless run of whole years, every race unwatched: the wall time
// of the year and of each phase (weekly turn, race days, hooks, month end, year end), the races
// run and the next races chosen, as counters. The goal is under one second a year on one core.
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
    double races = 0, choices = 0;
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
        for (const WeekReport& w : r.weeks) races += w.racesRun, choices += double(w.choices);
    }
    const double n = double(state.iterations());
    for (uint32_t k = 0; k < kTurnPhases && n > 0; ++k) {
        state.counters[std::string(TurnPhaseName(TurnPhase(k))) + " ms"] = 1000 * sums[k].seconds / n;
        state.counters[std::string(TurnPhaseName(TurnPhase(k))) + " calls"] = double(sums[k].calls) / n;
    }
    double all = 0;
    for (const PhaseFigures& p : sums) all += p.seconds;
    if (n > 0) {
        state.counters["races"] = races / n;
        state.counters["choices"] = choices / n;
        // Races per second of the race days, next-race choices per second of the whole year.
        state.counters["races/s"] = races / sums[kPhaseRaceDay].seconds;
        state.counters["choices/s"] = choices / all;
    }
    ResetFramework();
}
BENCHMARK(GameYear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
