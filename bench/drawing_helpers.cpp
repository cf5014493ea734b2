// The panel drawing helpers a screen calls on every redraw: a name in outlined-shadow text
// (rendered once off the screen, stamped eleven times), a horse's name in gradient glyphs, and
// a composed horse picture (background, body, four white legs and a face marking) from the
// built archives.
#include <benchmark/benchmark.h>

#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/window.h"
#include "platform/headless/headless.h"
#include "ui/horse_pictures.h"
#include "ui/panel_drawing.h"

namespace {

struct Setup {
    Window window;
    bool ok = false;

    Setup()
    {
        plat::headless::Config c;
        c.programDirectory = FURLONGA_GAME_DIR;
        plat::headless::Install(c);
        static const int instance = 0;
        RunAppInit(&instance, nullptr);
        window.Create(g_MainWindowHandle, 1, 0, 0, 0, 800, 600, 0xFFFF);
        window.Show();
        ok = g_ImageCacheMem.bAlloc(MainImageCache::kBufferSize) && g_StripPool.bAlloc(kStripPoolSize) &&
             g_ImageCache.SetBuffer(g_ImageCacheMem.Data(), g_ImageCacheMem.Size()) &&
             g_PictureArchiveT.Open("FRLDATAT.FRL");
    }
};

Setup& Ready(benchmark::State& state)
{
    static Setup setup;
    if (!setup.ok) state.SkipWithError("the generated archives are missing: build the default target first");
    return setup;
}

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
