// The year change on a new game's generated world in automatic advance: the whole change
// (YearChange) and a line of its own for each of its 42 steps (YearChange/<step>), each the CPU
// time the step took. Each change runs on a new game's world, made again between iterations; the
// steps' lines read the same changes. The goal is under 100 ms for the whole change on one core
// once every step is built.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>
#include <vector>

#include "database/game_state.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "year_end/year_change.h"

namespace {

constexpr int kChanges = 5;

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Changes {
    bool ran = false;
    // Seconds of each step, per change.
    std::vector<std::vector<double>> steps;
};

double g_StepStart = 0;
std::vector<double>* g_StepTimes = nullptr;

void TimeStep(uint32_t, const char*)
{
    const double now = CpuNow();
    g_StepTimes->push_back(now - g_StepStart);
    g_StepStart = now;
}

const Changes& RunChanges()
{
    static Changes c = [] {
        Changes r;
        if (!StartSimulationWorld(false)) return r;
        for (int k = 0; k < kChanges; ++k) {
            if (!StartNewGameWorld()) return r;
            SetAutoAdvanceWeeks(52);
            std::vector<double> times;
            g_StepTimes = &times;
            SetYearChangeStepObserver(TimeStep);
            g_StepStart = CpuNow();
            RunYearChange();
            SetYearChangeStepObserver(nullptr);
            r.steps.push_back(std::move(times));
        }
        ResetFramework();
        r.ran = true;
        return r;
    }();
    return c;
}

void YearChange(benchmark::State& state)
{
    const Changes& c = RunChanges();
    if (!c.ran) return state.SkipWithError("the game could not start: build the default target first");
    size_t k = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (double s : c.steps[k++ % c.steps.size()]) seconds += s;
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(YearChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kChanges);

void Step(benchmark::State& state, uint32_t step)
{
    const Changes& c = RunChanges();
    if (!c.ran) return state.SkipWithError("the game could not start: build the default target first");
    size_t k = 0;
    for (auto _ : state) state.SetIterationTime(c.steps[k++ % c.steps.size()][step]);
}

void RegisterSteps()
{
    for (uint32_t k = 0; k < kYearChangeSteps; ++k) {
        const std::string name = std::string("YearChange/") + std::to_string(k + 1) + "_" + YearChangeSteps()[k].name;
        benchmark::RegisterBenchmark(name.c_str(), [k](benchmark::State& s) { Step(s, k); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kChanges);
    }
}
const int g_registered = (RegisterSteps(), 0);

}  // namespace
