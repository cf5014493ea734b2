// The race simulation on the tests' fixture tracks: the full run of 18 runners at 1200, 2400 and
// 3600 m and the quick run, per race. Every race has a field and a seed of its own, as the game
// runs them: 256 fields of 18 runners drawn beforehand (cards, jockeys, weights, conditions of
// the fixture tracks) are taken in turn, each with a new seed, so neither the caches nor the
// branch predictor see the same race twice in a row. Each race's time is the thread's CPU time
// (less what reading the clock itself costs), so a busy machine that takes the core away does
// not count; the median and the 99th percentile of the single races are the counters to read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <time.h>

#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "support/race_fixtures.h"

namespace {

// Nanoseconds of this thread's CPU time (<chrono> does not build under the game's character set).
int64_t ThreadNanoseconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// What two readings of the clock cost with nothing between them: the smallest of many.
int64_t ClockCost()
{
    static const int64_t cost = [] {
        int64_t best = 1 << 30;
        for (int k = 0; k < 2000; ++k) {
            const int64_t a = ThreadNanoseconds();
            best = std::min(best, ThreadNanoseconds() - a);
        }
        return best;
    }();
    return cost;
}

bool LoadWorld()
{
    static const int loaded = LoadFixtureRaceWorld() ? 1 : 0;
    return loaded;
}

struct PreparedRace {
    RaceConditions conditions;
    RunnerFieldData field;
};

// Fields of 18 runners at the distance, on every fixture track and surface, prepared as the race
// hall prepares them.
std::vector<PreparedRace> PrepareRaces(uint32_t distanceIndex, bool watched)
{
    std::vector<PreparedRace> races;
    for (uint64_t k = 1; races.size() < 256; ++k) {
        FixtureRace race = RandomFixtureRace(k);
        race.distanceIndex = distanceIndex;
        race.runners = 18;
        race.watched = watched;
        SetUpFixtureRace(race);
        races.push_back({RaceDescriptor::conditions, RunnerField::data});
    }
    return races;
}

void RunFixtureRaces(benchmark::State& state, uint32_t distanceIndex, bool watched)
{
    if (!LoadWorld()) return state.SkipWithError("the fixture world could not be loaded");
    const std::vector<PreparedRace> races = PrepareRaces(distanceIndex, watched);
    const int64_t clockCost = ClockCost();
    std::vector<double> times;
    times.reserve(1 << 20);
    uint32_t seed = 12345;
    size_t next = 0;
    for (auto _ : state) {
        const PreparedRace& race = races[next];
        next = (next + 1) % races.size();
        RaceDescriptor::conditions = race.conditions;
        RaceDescriptor::conditions.Seed = seed++;
        RunnerField::data = race.field;
        const int64_t start = ThreadNanoseconds();
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        const int64_t end = ThreadNanoseconds();
        benchmark::DoNotOptimize(g_RaceOutcome.OutcomeTimes[0]);
        if (times.size() < times.capacity()) times.push_back(double(std::max<int64_t>(end - start - clockCost, 0)) / 1000);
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
