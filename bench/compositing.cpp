// Compositing a full screen: a base window and three overlapping windows, one of them
// blended; and presenting a whole frame through the headless backend.
#include <benchmark/benchmark.h>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "platform/headless/headless.h"

namespace {

// The backend is installed and the application initialised before any window is created, since the
// windows take g_MainWindowHandle as their first argument.
struct Screen {
    Window base, a, b, blended;

    Screen() {
        plat::headless::Install();
        static const int instance = 0;
        RunAppInit(&instance, nullptr);
        base.Create(g_MainWindowHandle, 1, 0, 0, 0, 800, 600, 0xFFFF);
        // These two overlap at x 300-500, y 200-400; the third, at x 50-650, y 350-550, crosses
        // both, so some pixels lie under four layers.
        a.Create(g_MainWindowHandle, 2, 0, 100, 100, 400, 300, 0xFFFF);
        b.Create(g_MainWindowHandle, 3, 4 << 5, 300, 200, 400, 300, 0xFFFF);
        blended.Create(g_MainWindowHandle, 4, 5 << 5, 50, 350, 600, 200, 0xFFFF);
        for (Window* w : {&base, &a, &b, &blended}) {
            w->FillRect(0, 0, w->w, w->h, 0, 0, 0x1234 + w->id);
            w->Show();
        }
    }
};

void BM_CompositeFullScreen(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; setup then happens once.
    static Screen screen;
    for (auto _ : state) {
        g_Screen.BeginEndUpdate(0);
        // Nothing is redrawn inside the loop, so the full rectangle is named explicitly.
        g_Screen.Flush(Rect(0, 0, 800, 600));
        g_Screen.BeginEndUpdate(1);
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompositeFullScreen);

void BM_PresentFullFrame(benchmark::State& state) {
    static Screen screen;
    for (auto _ : state) g_Screen.ShowAll();
    // kIsRate divides the iteration count by the elapsed time: 500 iterations in 2 s give 250.
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PresentFullFrame);

}  // namespace
