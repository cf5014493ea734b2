// The newspaper's first drawing of the front page in week 51 of the generated world, where the
// week's news, the headlines' rankings and the featured winner are all built: the viewer opened
// (which draws the front page) and closed again, each opening computing afresh. Then the front
// pages of the second year whose weekly stories are the heaviest.
#include <benchmark/benchmark.h>

#include "database/calendar.h"
#include "database/game_state.h"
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

// The front page of the second year in the weeks whose stories walk the most: owners and farms
// with their strings (3, 4), the retirement watch (44) and the year's big-race points over every
// race-horse id (51). The world is run into the second year once; the week is then set.
void NewspaperFrontPageWithHeavyStory(benchmark::State& state)
{
    static bool ran = false;
    if (!ran) {
        SimulationOptions options;
        options.weeks = 55;
        ran = StartSimulationWorld(false) && Simulate(options).ran;
    }
    if (!ran) {
        state.SkipWithError("the world could not be run into its second year: build the default target first");
        return;
    }
    const uint32_t w = uint32_t(state.range(0));
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    for (auto _ : state) {
        NewspaperViewer viewer;
        viewer.Show();
        benchmark::DoNotOptimize(viewer.featureHeight);
        viewer.Close();
    }
}
BENCHMARK(NewspaperFrontPageWithHeavyStory)->Arg(3)->Arg(4)->Arg(44)->Arg(51)->Unit(benchmark::kMillisecond);

}  // namespace
