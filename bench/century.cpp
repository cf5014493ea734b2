// A hundred game years from a new game through the headless run, every check of the world on (as
// `frlsimulate 100 --checks --money-floor 30000`): the year on the first line (Century, CPU time
// a year, the checks' own time aside), then a line per phase, each the CPU time the phase took in
// a year. Counters:
// the checks failed over the century (0 is the goal), births a year, and the peak fill of the
// broodmare, race-horse, young-horse and pedigree tables in percent. The century is run once, by
// the first line; the other lines read the same years. Slow: minutes on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

constexpr uint32_t kCenturyYears = 100;

const SimulationResult& RunCentury()
{
    static SimulationResult r = [] {
        SimulationOptions options;
        options.years = kCenturyYears;
        options.checks = true;
        // The player who never plays would go bankrupt in his tenth year: his money is kept at
        // the sum the rescue gives.
        options.moneyFloor = 30000;
        SimulationResult result = Simulate(options);
        ResetFramework();
        return result;
    }();
    return r;
}

double PeakFill(const SimulationResult& r, const char* table)
{
    double peak = 0;
    for (const YearReport& y : r.years)
        for (const TableOccupancy& o : y.occupancy)
            if (std::strcmp(o.table, table) == 0 && o.capacity) peak = std::max(peak, 100.0 * o.used / o.capacity);
    return peak;
}

void Century(benchmark::State& state)
{
    const SimulationResult& r = RunCentury();
    if (!r.ran || r.years.size() != kCenturyYears) return state.SkipWithError("the century did not run: build the default target first");
    for (auto _ : state) {
        double seconds = 0;
        for (const PhaseFigures& p : r.phases) seconds += p.seconds;
        state.SetIterationTime(seconds / kCenturyYears);
    }
    double births = 0;
    for (const YearReport& y : r.years) births += y.births[0] + y.births[1] + y.births[2];
    state.counters["failures"] = double(r.failures.size());
    state.counters["screens"] = double(r.screens.size());
    state.counters["births"] = births / kCenturyYears;
    state.counters["mares%"] = PeakFill(r, "broodmares");
    state.counters["horses%"] = PeakFill(r, "race horses");
    state.counters["young%"] = PeakFill(r, "young horses");
    state.counters["pedigree%"] = PeakFill(r, "pedigree entries");
}
BENCHMARK(Century)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void Phase(benchmark::State& state, TurnPhase phase)
{
    const SimulationResult& r = RunCentury();
    if (!r.ran) return state.SkipWithError("the century did not run");
    for (auto _ : state) state.SetIterationTime(r.phases[phase].seconds / kCenturyYears);
    state.counters["calls"] = double(r.phases[phase].calls) / kCenturyYears;
}

void RegisterCenturyPhases()
{
    for (uint32_t k = 0; k < kTurnPhases; ++k) {
        const TurnPhase phase = TurnPhase(k);
        std::string name = std::string("Century/") + TurnPhaseName(phase);
        for (char& c : name)
            if (c == ' ') c = '_';
        benchmark::RegisterBenchmark(name.c_str(), [phase](benchmark::State& s) { Phase(s, phase); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}
const int g_centuryRegistered = (RegisterCenturyPhases(), 0);

}  // namespace
