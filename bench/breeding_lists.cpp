// The breeding lists' heaviest sorts over the built world, headless: the mating choice's
// stallions (every active one) by inbreeding against one mare (30 ancestors a stallion, once a
// sort), and the domestic young horses by name (key texts in one slot per id) and by time (one
// 32-bit key each), each from the ids in id order.
#include <benchmark/benchmark.h>

#include <vector>

#include "built_world.h"
#include "database/list_queries.h"
#include "screens/lists/breeding_lists.h"

namespace {

bool LoadBreedingWorld() { return LoadBuiltWorldOnce(LoadWholeBuiltWorld); }

std::vector<uint16_t> BenchIds(uint32_t (*query)(uint32_t, uint16_t*), uint32_t flags, uint32_t space)
{
    std::vector<uint16_t> all(space + 1);
    all.resize(query(flags, all.data()));
    return all;
}

template <typename View>
void SortByKey(benchmark::State& state, View& view, std::vector<uint16_t> base, int32_t column)
{
    std::vector<uint16_t> ids, marks(base.size());
    std::vector<uint32_t> keys(base.size());
    for (auto _ : state) {
        ids = base;
        for (size_t i = 0; i < ids.size(); ++i) keys[i] = view.Key(column, ids[i]);
        SortIdsByKeys(keys.data(), ids.data(), marks.data(), uint32_t(ids.size()), 0);
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["horses"] = double(base.size());
}

void StallionsByInbreeding(benchmark::State& state)
{
    if (!LoadBreedingWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    const std::vector<uint16_t> mares = BenchIds(ListBroodmares, 0x80000000, kBroodmareListEnd);
    if (mares.empty()) return state.SkipWithError("no broodmare");
    StallionListView view;
    view.broodmare = mares[0];
    SortByKey(state, view, BenchIds(ListStallions, 0xFC000000, kStallionListEnd), 11);
}
BENCHMARK(StallionsByInbreeding)->Unit(benchmark::kMillisecond);

const char* BenchFoalNameKey(void* view, uint16_t id) { return static_cast<FoalListView*>(view)->KeyText(0, id); }

void YoungHorsesByName(benchmark::State& state)
{
    if (!LoadBreedingWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    const std::vector<uint16_t> base = BenchIds(ListFoals, 0x80000000, kFoalListEnd);
    FoalListView view;
    std::vector<uint16_t> ids, marks(base.size());
    for (auto _ : state) {
        ids = base;
        SortIdsByKeyText(ids.data(), marks.data(), uint32_t(ids.size()), kListShortKeySlot, kFoalListEnd, 0,
                         BenchFoalNameKey, &view);
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["horses"] = double(base.size());
}
BENCHMARK(YoungHorsesByName)->Unit(benchmark::kMillisecond);

void YoungHorsesByTime(benchmark::State& state)
{
    if (!LoadBreedingWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    FoalListView view;
    SortByKey(state, view, BenchIds(ListFoals, 0x80000000, kFoalListEnd), 10);
}
BENCHMARK(YoungHorsesByTime)->Unit(benchmark::kMillisecond);

}  // namespace
