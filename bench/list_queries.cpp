// The race-horse query over all 10,000 ids, with and without a predicate, and the line
// statistics' recompute, in runs per second, over a world with every race-horse id used, 410
// stallions and 100 lines. (The generator and its checker, which the build and the world tests
// run every time, are timed as a whole: `time build/tools/world/frlworld data/world data/assets
// /tmp/w` and `time build/tests/world_tests --gtest_filter=HorseFileChecker.TheBuilt*`.)
#include <benchmark/benchmark.h>

#include "database/abilities.h"
#include "database/list_queries.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"

namespace {

constexpr uint32_t kStallions = 410;

void FillWorld()
{
    for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocTrainerTable, AllocTrainerSubTable,
                            AllocStallionTable, AllocPedigreeTable, AllocSireLines})
        alloc();
    for (uint32_t id = 0; id < kStallionCount; ++id) ResetStallion(id);
    for (uint32_t line = 0; line < kSireLineCount; ++line) {
        SetSireLineName(line, "ア");
        SetSireLineRoot(line, line % 13);
    }
    for (uint32_t s = 0; s < kStallions; ++s) {
        SetStallionAbilityIndex(s, 10000 + s);
        SetStallionPedigree(s, s);
        WriteField(GetPedigreeRecord(s), kPedigreeNamePart, 1);
        SetPedigreeLine(s, s % kSireLineCount);
        SetStallionFarm(s, s % 3 == 0 ? 0 : s % 3 == 1 ? 42 : 45);
        SetStallionFeeLevel(s, 1 + s % 90);
    }
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) {
        SetRaceHorseAbilityId(id, id);
        SetRaceHorseSex(id, id % 3);
        SetRaceHorseAgeField(id, id % 6);
        SetRaceHorseSire(id, id % kStallions);
        SetRaceHorseTrainer(id, id % 222);
    }
}

void FreeWorld()
{
    for (void (*free)() : {FreeSireLines, FreePedigreeTable, FreeStallionTable, FreeTrainerSubTable, FreeTrainerTable,
                           FreeRaceHorseSubTable, FreeRaceHorseTable, FreeAbilityTable})
        free();
}

uint32_t Speedy(uint32_t id) { return GetRaceHorseSpeed(id) > 0 ? 1 + id % 7 : 0; }

void QueryAllRaceHorses(benchmark::State& state)
{
    FillWorld();
    static uint16_t list[kRaceHorseNone + 1];
    const QueryPredicate predicate = state.range(0) ? Speedy : nullptr;
    for (auto _ : state) benchmark::DoNotOptimize(QueryRaceHorses(kQueryPickBest, predicate, list));
    state.SetItemsProcessed(int64_t(state.iterations()));
    FreeWorld();
}
BENCHMARK(QueryAllRaceHorses)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RecomputeLineStats(benchmark::State& state)
{
    FillWorld();
    for (auto _ : state) RecomputeSireLineStats();
    state.SetItemsProcessed(int64_t(state.iterations()));
    FreeWorld();
}
BENCHMARK(RecomputeLineStats)->Unit(benchmark::kMicrosecond);

}  // namespace
