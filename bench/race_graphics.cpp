// The race graphics of a race of the built world with 18 runners: the loader's three steps, each
// on its own (the scenery; the walking and galloping sprites; the turn view), and the whole load,
// on the game's FRLDATAC.FRL. The title card stands at least 3 seconds; the load must be well
// inside that on one core (run with taskset -c 0).
#include <benchmark/benchmark.h>

#include "race_view/course_data.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_scene.h"
#include "world_race.h"

namespace {

constexpr uint32_t kField = 18;

bool PrepareRace()
{
    return PrepareWorldRaceOnce(kField, [] {
        PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceGraphics();
    });
}

template <uint32_t (*Step)()>
void LoadStep(benchmark::State& state)
{
    if (!PrepareRace()) return state.SkipWithError("the world files were refused: build the default target first");
    for (auto _ : state) benchmark::DoNotOptimize(Step());
}

void WholeLoad(benchmark::State& state)
{
    if (!PrepareRace()) return state.SkipWithError("the world files were refused: build the default target first");
    for (auto _ : state) {
        g_RaceScene.SceneFlags.Clear(kSceneryLoaded | kRunnerSpritesLoaded | kTurnViewLoaded);
        RaceLoaderThreadMain();
        LoadRaceCourseData();
    }
}

}  // namespace

BENCHMARK(LoadStep<LoadRaceScenery>)->Name("LoadRaceScenery")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStep<LoadRaceRunnerSprites>)->Name("LoadRaceRunnerSprites")->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStep<LoadRaceTurnView>)->Name("LoadRaceTurnView")->Unit(benchmark::kMillisecond);
BENCHMARK(WholeLoad)->Name("AllThreeStepsAndTheCourse")->Unit(benchmark::kMillisecond);
