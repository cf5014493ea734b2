// The panel drawing helpers a screen calls on every redraw: a name in outlined-shadow text
// (rendered once off the screen, stamped eleven times), a horse's name in gradient glyphs, and
// a composed horse picture (background, body, four white legs and a face marking) from the
// built archives.
#include <benchmark/benchmark.h>

#include "game_window.h"
#include "ui/horse_pictures.h"
#include "ui/panel_drawing.h"

namespace {

using Setup = GameWindow;

Setup& Ready(benchmark::State& state) { return ReadyGameWindow(state, g_PictureArchiveT, "FRLDATAT.FRL"); }

void PerSecond(benchmark::State& state, const char* what)
{
    state.counters[what] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OutlinedShadowText(benchmark::State& state)
{
    Setup& s = Ready(state);
    for (auto _ : state) DrawOutlinedShadowText(&s.window, 40, 40, "サイレンススズカ 有馬記念", 0x7FFF, 0x0421);
    PerSecond(state, "texts_per_second");
}
BENCHMARK(BM_OutlinedShadowText);

void BM_GradientName(benchmark::State& state)
{
    Setup& s = Ready(state);
    for (auto _ : state) DrawGradientGlyphText(&s.window, 40, 100, "サイレンススズカ");
    PerSecond(state, "names_per_second");
}
BENCHMARK(BM_GradientName);

void BM_ComposedHorsePicture(benchmark::State& state)
{
    Setup& s = Ready(state);
    const HorseLook look{219, HorseFigure::Adult, 1, 2, 1, 1, 2, 15, 0b1111};
    for (auto _ : state) DrawHorsePicture(&s.window, 100, 200, look);
    PerSecond(state, "pictures_per_second");
}
BENCHMARK(BM_ComposedHorsePicture);

}  // namespace
