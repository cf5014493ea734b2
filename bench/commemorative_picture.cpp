// The winner's commemorative picture of a race of the built world: from the call (the winner's
// data gathered, the pieces read from FRLDATAV.FRL into the buffer) to the composed frame shown
// on the screen; the click it then waits for is not timed.
#include <benchmark/benchmark.h>

#include "database/world_tables.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "game/title_flow.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "race_view/commemorative_picture.h"
#include "world_race.h"

namespace {

void ShowPictureToFrame(benchmark::State& state)
{
    if (!PrepareWorldRaceOnce(10, [] { RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField); }))
        return state.SkipWithError("the world files were refused: build the default target first");
    for (auto _ : state) {
        CommemorativePicture p;
        GatherCommemorativePicture(p);
        WorkPoolBuffer buffer(commemorative::kBufferSize);
        if (!buffer.Data()) return state.SkipWithError("no room in the work pool");
        p.Buffer = buffer.Data();
        ReadCommemorativePieces(p);
        g_Screen.BeginEndUpdate(0);
        ShowBackdropWindow();
        ComposeCommemorativePicture(p, g_BackdropWindow);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
        g_Screen.BeginEndUpdate(1);
    }
    // Closed here: the window must not outlive the headless backend at the program's exit.
    HideBackdropWindow();
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(ShowPictureToFrame)->Unit(benchmark::kMillisecond);

}  // namespace
