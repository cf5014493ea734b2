// The paddock of a race of the built world with 18 runners of the five coat groups, all in gear,
// some of them standing tall: the sheets built from the game's FRLDATAC.FRL, and one frame of the
// view. The page's tick comes every 50 milliseconds and draws a frame every third one; the
// sheets are built as the page opens.
#include <benchmark/benchmark.h>

#include "framework/packed_archive.h"
#include "race_week/paddock_view.h"
#include "world_race.h"

namespace {

constexpr uint32_t kField = 18;

bool PreparePaddock()
{
    return PrepareWorldRaceOnce(kField, [] {
        for (uint32_t i = 0; i < kField; ++i) {
            RunnerField::data.GateClasses[i] = uint8_t(i % 5);
            RunnerCard& card = RunnerField::data.Cards[i];
            card.SetCoatGroup(i % 5);
            card.GearWord = (1 + i % 8) | (1 + (i + 3) % 8) << 4 | (1 + (i + 5) % 8) << 8 | 0xFu << 13 | (1 + i % 4) << 17;
        }
    });
}

void BuildPaddockSheets(benchmark::State& state)
{
    if (!PreparePaddock()) return state.SkipWithError("the world files were refused: build the default target first");
    PaddockView view;
    view.Open();
    if (!view.HasMainSheet(0)) return state.SkipWithError("no sheets: the work pool or FRLDATAC.FRL refused");
    PackedArchive archive;
    archive.bOpen("FRLDATAC.FRL");
    for (auto _ : state) view.BuildSheets(archive);
    view.Close();
}

void DrawPaddockFrame(benchmark::State& state)
{
    if (!PreparePaddock()) return state.SkipWithError("the world files were refused: build the default target first");
    PaddockView view;
    view.Open();
    uint32_t t = 0;
    for (auto _ : state) view.DrawFrame(nullptr, t % kField, t, 0), ++t;
    view.Close();
}

}  // namespace

BENCHMARK(BuildPaddockSheets)->Name("PaddockBuildSheets18Runners")->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPaddockFrame)->Name("PaddockDrawFrame")->Unit(benchmark::kMicrosecond);
