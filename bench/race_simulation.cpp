// The race simulation on the tests' fixture races: the full run of 18 runners at 1200, 2400 and
// 3600 m and the quick run, per race, with the median and the 99th percentile of single races.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <time.h>

#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "support/race_fixtures.h"

namespace {

// Microseconds of the monotonic clock (<chrono> does not build under the game's character set).
double NowMicroseconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

bool LoadWorld()
{
    static const int loaded = LoadFixtureRaceWorld() ? 1 : 0;
    return loaded;
}

// Each iteration is one race; the single races' times give the median and the 99th percentile.
void RunFixtureRaces(benchmark::State& state, uint32_t distanceIndex, bool watched)
{
    if (!LoadWorld()) return state.SkipWithError("the fixture world could not be loaded");
    FixtureRace race{"bench", 4, 0, distanceIndex, 1, 0, 18, watched, 12345};
    SetUpFixtureRace(race);
    std::vector<double> times;
    times.reserve(1 << 20);
    for (auto _ : state) {
        const double start = NowMicroseconds();
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        const double end = NowMicroseconds();
        benchmark::DoNotOptimize(g_RaceOutcome.OutcomeTimes[0]);
        if (times.size() < times.capacity()) times.push_back(end - start);
        ++RaceDescriptor::conditions.Seed;
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void FullRun1200(benchmark::State& state) { RunFixtureRaces(state, 2, true); }
void FullRun2400(benchmark::State& state) { RunFixtureRaces(state, 17, true); }
void FullRun3600(benchmark::State& state) { RunFixtureRaces(state, 26, true); }
void QuickRun2400(benchmark::State& state) { RunFixtureRaces(state, 17, false); }
BENCHMARK(FullRun1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRun2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRun3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuickRun2400)->Unit(benchmark::kMicrosecond);

}  // namespace
