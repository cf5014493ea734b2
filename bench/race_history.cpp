// The racing past the build wrote beside the game: history walks and BuildRaceHorseMainWins over
// every race horse, in horses per second, and reading FRLDATA4.FRL. (The history stage's own
// time is the generator's: `time build/tools/world/frlworld data/world data/assets /tmp/w`.)
#include <benchmark/benchmark.h>

#include "built_world.h"
#include "database/abilities.h"
#include "database/initial_world.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/world_file.h"
#include "database/world_tables.h"

namespace {

// The calendar, the results and the horses of the build; false when the program would have ended.
bool LoadHistory()
{
    return LoadBuiltWorldOnce([] {
        for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocFoalTable, AllocStallionTable,
                                AllocBroodmareTable, AllocPedigreeTable, AllocCareerTable, AllocSireLines, AllocTopGreyHorses,
                                AllocSireLineTree})
            alloc();
        if (!g_WorkPool.bAlloc(4 << 20)) return false;
        AllocRaceTables();
        ReadResultFile();
        return LoadInitialHorses() != 0;
    });
}

void WalkEveryHistory(benchmark::State& state)
{
    if (!LoadHistory()) return state.SkipWithError("the world files were refused: build the default target first");
    for (auto _ : state) {
        uint32_t races = 0;
        for (uint32_t id = 0; id < kRaceHorseNone; ++id)
            races += CountHorseHistory(id, [](uint32_t, uint16_t, uint32_t place, uint32_t) { return place == 0 ? 1 : 0; }, -1);
        benchmark::DoNotOptimize(races);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRaceHorseNone);
}
BENCHMARK(WalkEveryHistory)->Unit(benchmark::kMillisecond);

void MainWinsOfEveryHorse(benchmark::State& state)
{
    if (!LoadHistory()) return state.SkipWithError("the world files were refused: build the default target first");
    uint16_t out[4];
    for (auto _ : state) {
        uint32_t wins = 0;
        for (uint32_t id = 0; id < kRaceHorseNone; ++id) wins += BuildRaceHorseMainWins(id, 4, out, nullptr, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(wins);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRaceHorseNone);
}
BENCHMARK(MainWinsOfEveryHorse)->Unit(benchmark::kMillisecond);

void ReadTheResultFile(benchmark::State& state)
{
    if (!LoadHistory()) return state.SkipWithError("the world files were refused: build the default target first");
    for (auto _ : state) {
        ReadResultFile();
        benchmark::DoNotOptimize(g_Results.Data()[kResultSlotSize]);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kResultFileSize);
}
BENCHMARK(ReadTheResultFile)->Unit(benchmark::kMillisecond);

}  // namespace
