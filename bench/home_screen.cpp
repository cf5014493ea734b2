// The home screen of a new game built and shown (its panels in place at once, as in
// auto-advance, so that no slide waits on the clock) and closed again, headless.
#include <benchmark/benchmark.h>

#include "database/game_state.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "management/registration.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/panel.h"

namespace {

void HomeScreenShowAndClose(benchmark::State& state)
{
    if (!StartSimulationWorld() || !StartNewGame()) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    ResetGameStart();
    HideBackdropWindow();
    SetWindowAnimationOn(0);
    for (auto _ : state) {
        ShowHomeScreen(0, -1);
        Panel::ShowAllChildPanels(g_HomeScreen, 1, 0);
        CloseHomeScreenToBackdrop(1, 0);
    }
    ResetFramework();
}
BENCHMARK(HomeScreenShowAndClose)->Unit(benchmark::kMillisecond);

}  // namespace
