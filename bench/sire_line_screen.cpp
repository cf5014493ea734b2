// The sire-line screen's two drawings of a founder's first page: made cell by cell into its image
// (once per founder and opening), and a founder switch that draws the kept image (every later
// visit to that founder). The generated world's tree is young, so the founder with the most rows
// gets a full one: a name and a branch piece in every cell of its 64 rows and 12 generations.
#include <benchmark/benchmark.h>

#include <vector>

#include "database/sire_line_tree.h"
#include "framework/application.h"
#include "screens/lists/sire_line_screen.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/offscreen_window.h"

namespace {

// The founder whose tree uses the most rows.
int32_t TallestFounder()
{
    int32_t best = 0, rows = -1;
    for (int32_t f = 0; f < kSireLineTableFounders; ++f)
        if (GetSireLineExtent(f).rows > rows) rows = GetSireLineExtent(f).rows, best = f;
    for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
        for (uint32_t c = 0; c < kSireLineTreeColumns; ++c) {
            SetSireLineTreeName(uint32_t(best), r, c, "シンボリクリスエス");
            SetSireLineTreeState(uint32_t(best), r, c, (r + c) % 4);
            SetSireLineTreeConnector(uint32_t(best), r, c, 1 + (r + c) % 5);
        }
    return best;
}

void SireLineFirstPageImage(benchmark::State& state)
{
    if (!StartSimulationWorld(false)) {
        state.SkipWithError("the world could not be started: build the default target first");
        return;
    }
    const int32_t founder = TallestFounder();
    OffscreenWindow view(nullptr, 0, 0, 768, 468);
    std::vector<uint16_t> image;
    for (auto _ : state) benchmark::DoNotOptimize(MakeSireLinePageImage(&view, founder, image));
    state.counters["rows"] = GetSireLineExtent(founder).rows;
    ResetFramework();
}
BENCHMARK(SireLineFirstPageImage)->Unit(benchmark::kMillisecond);

void SireLineFounderSwitchFromImage(benchmark::State& state)
{
    if (!StartSimulationWorld(false)) {
        state.SkipWithError("the world could not be started: build the default target first");
        return;
    }
    OffscreenWindow view(nullptr, 0, 0, 768, 468);
    std::vector<uint16_t> image;
    MakeSireLinePageImage(&view, TallestFounder(), image);
    for (auto _ : state) {
        view.FillRect(0, 0, 768, 468, 0, 0, 0);
        DrawSireLinePageImage(&view, image);
    }
    ResetFramework();
}
BENCHMARK(SireLineFounderSwitchFromImage)->Unit(benchmark::kMicrosecond);

}  // namespace
