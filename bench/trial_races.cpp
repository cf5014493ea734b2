// The trial races' set-up on the data the build wrote: a level's race (its surface, distance,
// the track chosen among the 67 courses, going and weather) and, after the runner page, its field
// (17 generated opponents, perhaps a boss, shuffled into the gates and prepared), per level,
// taking the fifty levels and the eight course classes in turn.
#include <benchmark/benchmark.h>

#include "built_world.h"
#include "database/horse_names.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_hall/custom_race.h"
#include "race_hall/hall_entrants.h"
#include "race_hall/trial_setup.h"

namespace {

// The race world with the name dictionary, read once.
bool LoadTrialWorld()
{
    return LoadBuiltWorldOnce([] {
        // The world's horses come with the name dictionary.
        return LoadWholeBuiltWorld() && GetDictionaryWordCount() > 0;
    });
}

HallEntrantRecord TrialBenchHorse()
{
    HallEntrantRecord horse;
    FillHallEntrantFromHorse(horse, 0);
    horse.card.SetRunnerFlag(kIsPlayerRunner, 1);
    return horse;
}

void SetupTrialRacePerLevel(benchmark::State& state)
{
    if (!LoadTrialWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    HallEntrantList list;
    ClearHallEntrantList(list);
    AddHallEntrantCopy(list, TrialBenchHorse());
    TrialRun run;
    uint32_t k = 0;
    for (auto _ : state) {
        run.level = int32_t(k % 50);
        run.courseClass = (k / 50) % 8;
        ++k;
        SetupTrialRace(run, list);
        benchmark::DoNotOptimize(RaceDescriptor::conditions.Track);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(SetupTrialRacePerLevel);

void PrepareTrialFieldPerLevel(benchmark::State& state)
{
    if (!LoadTrialWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    const HallEntrantRecord horse = TrialBenchHorse();
    HallEntrantList list;
    TrialRun run;
    uint32_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.level = int32_t(k % 50);
        run.courseClass = (k / 50) % 8;
        ++k;
        ClearHallEntrantList(list);
        AddHallEntrantCopy(list, horse);
        SetupTrialRace(run, list);
        state.ResumeTiming();
        PrepareTrialField(run, list);
        benchmark::DoNotOptimize(RunnerField::data.Ratings[0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(PrepareTrialFieldPerLevel);

}  // namespace
