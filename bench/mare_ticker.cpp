// The broodmare window's ticker filled on a new game's generated world: every race horse through
// the offspring test, the winners' archives walked, the lines sorted (MareTicker, one mare each
// iteration, the mare with the most graded-winning offspring). The goal is well under 50 ms.
#include <benchmark/benchmark.h>

#include "database/broodmares.h"
#include "screens/info/broodmare_window.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

void MareTicker(benchmark::State& state)
{
    if (!StartNewGameWorld()) return state.SkipWithError("the game could not start: build the default target first");
    // The mare whose ticker says the most.
    char lines[kTickerLines][kTickerLineSize];
    uint32_t mare = 0;
    int32_t most = -1;
    for (uint32_t m = 0; m < kBroodmareCount; m += 7) {
        if (IsBroodmareSlotFree(m)) continue;
        const int32_t n = MakeMareTickerLines(m, lines);
        if (n > most) most = n, mare = m;
    }
    int32_t n = 0;
    for (auto _ : state) {
        n = MakeMareTickerLines(mare, lines);
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(n);
    ResetFramework();
}
BENCHMARK(MareTicker)->Unit(benchmark::kMillisecond);

}  // namespace
