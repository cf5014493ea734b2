// The race-horse list's two kinds of sort over the 2,900 domestic horses of the built world,
// headless: by name (key texts in one slot per id, compared byte by byte) and by class (one
// 32-bit key each), each from the ids in id order, in sorts per second.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "built_world.h"
#include "screens/lists/race_horse_list.h"
#include "ui/list_texts.h"

namespace {

constexpr uint16_t kDomesticHorses = 2900;

bool LoadListWorld() { return LoadBuiltWorldOnce(LoadWholeBuiltWorld); }

const char* BenchHorseNameKey(void*, uint16_t id) { return ListRaceHorseName(id); }

void SortByName(benchmark::State& state)
{
    if (!LoadListWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    std::vector<uint16_t> ids(kDomesticHorses), marks(kDomesticHorses);
    for (auto _ : state) {
        std::iota(ids.begin(), ids.end(), uint16_t(0));
        SortIdsByKeyText(ids.data(), marks.data(), kDomesticHorses, kListShortKeySlot, kRaceHorseListIdLimit, 0,
                         BenchHorseNameKey, nullptr);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(SortByName)->Unit(benchmark::kMillisecond);

void SortByClass(benchmark::State& state)
{
    if (!LoadListWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    RaceHorseListView columns;
    std::vector<uint16_t> ids(kDomesticHorses), marks(kDomesticHorses);
    std::vector<uint32_t> keys(kDomesticHorses);
    for (auto _ : state) {
        std::iota(ids.begin(), ids.end(), uint16_t(0));
        for (uint32_t i = 0; i < kDomesticHorses; ++i) keys[i] = columns.Key(2, ids[i]);
        SortIdsByKeys(keys.data(), ids.data(), marks.data(), kDomesticHorses, 0);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(SortByClass)->Unit(benchmark::kMillisecond);

}  // namespace
