// The first drawing of every page of the newspaper's sections 3 to 7 in week 51 of the generated
// world: the calendar, the four horse lists, the rankings, both sire-line share pages (every
// region computed), the records and the ability ranking, each opening computing afresh. The
// viewer's opening (its front page) is left out of the time.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "database/calendar.h"
#include "newspaper/newspaper_viewer.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

void NewspaperPagesInWeek51(benchmark::State& state)
{
    SimulationOptions options;
    options.weeks = 51;
    if (!StartSimulationWorld(false) || !Simulate(options).ran || GetCurrentWeekIndex() != 51) {
        state.SkipWithError("the world could not be run to week 51: build the default target first");
        return;
    }
    static const int32_t kPages[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22};
    int32_t tallest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NewspaperViewer viewer;
        viewer.Show();
        state.ResumeTiming();
        for (int32_t page : kPages) {
            viewer.OpenPage(PageTypeToSection(page), page, 0, 0, 1);
            tallest = std::max(tallest, viewer.pageHeight);
        }
        state.PauseTiming();
        viewer.Close();
        state.ResumeTiming();
    }
    state.counters["tallest"] = tallest;
    ResetFramework();
}
BENCHMARK(NewspaperPagesInWeek51)->Unit(benchmark::kMillisecond);

}  // namespace
