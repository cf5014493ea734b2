// The stallions' career remarks chosen afresh on a new game's generated world after its first
// year change (CareerRemarks), with the rules it evaluates per second; the goal is a few
// milliseconds for the run.
#include <benchmark/benchmark.h>

#include "database/game_state.h"
#include "database/stallions.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "year_end/career_remarks.h"
#include "year_end/year_change.h"

namespace {

void CareerRemarks(benchmark::State& state)
{
    if (!StartSimulationWorld(false) || !StartNewGameWorld())
        return state.SkipWithError("the game could not start: build the default target first");
    SetAutoAdvanceWeeks(52);
    RunYearChange();
    uint64_t rules = 0;
    uint32_t stallions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s)) SetStallionRemarkId(s, kNoCareerRemark);
        state.ResumeTiming();
        ChooseCareerRemarks();
        rules += LastCareerRemarkRun().rulesEvaluated;
        stallions = LastCareerRemarkRun().stallions;
    }
    state.counters["rules"] = benchmark::Counter(double(rules), benchmark::Counter::kIsRate);
    state.counters["stallions"] = double(stallions);
    ResetFramework();
}
BENCHMARK(CareerRemarks)->Unit(benchmark::kMillisecond);

}  // namespace
