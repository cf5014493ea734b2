// The newspaper's first drawing of the front page in week 51 of the generated world, where the
// week's news, the headlines' rankings and the featured winner are all built: the viewer opened
// (which draws the front page) and closed again, each opening computing afresh.
#include <benchmark/benchmark.h>

#include "database/calendar.h"
#include "newspaper/newspaper_viewer.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

void NewspaperFrontPageInWeek51(benchmark::State& state)
{
    SimulationOptions options;
    options.weeks = 51;
    if (!StartSimulationWorld(false) || !Simulate(options).ran || GetCurrentWeekIndex() != 51) {
        state.SkipWithError("the world could not be run to week 51: build the default target first");
        return;
    }
    uint32_t headlines = 0;
    for (auto _ : state) {
        NewspaperViewer viewer;
        viewer.Show();
        headlines = 0;
        for (int32_t slot = 0; slot < kHeadlineSlots; ++slot) headlines += viewer.IsHeadlineSet(slot);
        viewer.Close();
    }
    state.counters["headlines"] = headlines;
    ResetFramework();
}
BENCHMARK(NewspaperFrontPageInWeek51)->Unit(benchmark::kMillisecond);

}  // namespace
