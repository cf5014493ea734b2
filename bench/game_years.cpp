// Game years through the headless run of whole years, every race unwatched, each from a new game:
// the year on the first line (GameYear), then a line of its own for each phase (weekly turn,
// race days, hooks, month end, year end), each the CPU time the phase took in a year, so that what
// a later rule adds to a phase shows there. The years are run once, by the first line; the
// phases' lines read the same years. Counters: the calls of the phase a year and, on the year's
// line, the races run and the next races chosen. The goal is under 0.3 s a year on one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

constexpr int kYears = 5;

struct Years {
    bool ran = false;
    std::vector<SimulationResult> years;
};

const Years& RunYears()
{
    static Years y = [] {
        Years r;
        if (!StartSimulationWorld()) return r;
        for (int k = 0; k < kYears; ++k) {
            SimulationResult year = SimulateYears(1);
            if (!year.ran) return r;
            r.years.push_back(std::move(year));
        }
        ResetFramework();
        r.ran = true;
        return r;
    }();
    return y;
}

void GameYear(benchmark::State& state)
{
    const Years& y = RunYears();
    if (!y.ran) return state.SkipWithError("the game could not start: build the default target first");
    double races = 0, choices = 0;
    size_t k = 0;
    for (auto _ : state) {
        const SimulationResult& r = y.years[k++ % y.years.size()];
        double seconds = 0;
        for (const PhaseFigures& p : r.phases) seconds += p.seconds;
        state.SetIterationTime(seconds);
        for (const WeekReport& w : r.weeks) races += w.racesRun, choices += double(w.choices);
    }
    const double n = double(state.iterations());
    state.counters["races"] = races / n;
    state.counters["choices"] = choices / n;
}
BENCHMARK(GameYear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kYears);

void Phase(benchmark::State& state, TurnPhase phase)
{
    const Years& y = RunYears();
    if (!y.ran) return state.SkipWithError("the game could not start: build the default target first");
    double calls = 0;
    size_t k = 0;
    for (auto _ : state) {
        const PhaseFigures& p = y.years[k++ % y.years.size()].phases[phase];
        state.SetIterationTime(p.seconds);
        calls += double(p.calls);
    }
    state.counters["calls"] = calls / double(state.iterations());
}

void RegisterPhases()
{
    for (uint32_t k = 0; k < kTurnPhases; ++k) {
        const TurnPhase phase = TurnPhase(k);
        std::string name = std::string("GameYear/") + TurnPhaseName(phase);
        for (char& c : name)
            if (c == ' ') c = '_';
        benchmark::RegisterBenchmark(name.c_str(), [phase](benchmark::State& s) { Phase(s, phase); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kYears);
    }
}
const int g_registered = (RegisterPhases(), 0);

}  // namespace
