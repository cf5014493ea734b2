// The market's choices and one live check on the generated world of a new game: the buyer of a
// young horse among the befriended owners (each owner's quota and appraisal), the farms for a new
// broodmare and a new stallion, and the live checks of the tables, one of them alone. Each is
// asked of the same world; the goal is well under 50 ms on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "breeding/appraisal.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "support/live_checks.h"
#include "support/simulate_years.h"

namespace {

// The new game's world with every owner of Kanto and Kansai met: all of them buy.
bool Prepare()
{
    static int ready = -1;
    if (ready < 0) {
        ready = StartSimulationWorld(false) && StartNewGameWorld() ? 1 : 0;
        uint16_t owners[kOwnerNone + 1];
        const uint32_t n = ListOwners(1u << 31 | 1u << 29 | 1u << 28 | 1u << 18 | 1u << 17, owners);
        for (uint32_t i = 0; i < n; ++i) SetOwnerFriendship(owners[i], 50);
    }
    return ready == 1;
}

std::vector<uint16_t> TwoYearOlds()
{
    std::vector<uint16_t> foals(kFoalCount + 1);
    foals.resize(ListFoals(1u << 31 | 1u << 25, foals.data()));
    return foals;
}

void BuyerOfAYoungHorse(benchmark::State& state)
{
    if (!Prepare()) return state.SkipWithError("no game could be started: build the default target first");
    const std::vector<uint16_t> foals = TwoYearOlds();
    size_t k = 0;
    for (auto _ : state) {
        uint32_t buyer = 0, farm = 0;
        ChooseFoalBuyer(foals[k++ % foals.size()], &buyer, &farm);
        benchmark::DoNotOptimize(buyer);
    }
}
BENCHMARK(BuyerOfAYoungHorse)->Unit(benchmark::kMillisecond);

void FarmForABroodmare(benchmark::State& state)
{
    if (!Prepare()) return state.SkipWithError("no game could be started");
    uint16_t mares[kBroodmareCount + 1];
    const uint32_t n = ListBroodmares(1u << 31, mares);
    size_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ChooseFarmForBroodmare(mares[k++ % n]));
}
BENCHMARK(FarmForABroodmare)->Unit(benchmark::kMillisecond);

void FarmForAStallion(benchmark::State& state)
{
    if (!Prepare()) return state.SkipWithError("no game could be started");
    for (auto _ : state) benchmark::DoNotOptimize(ChooseFarmForStallion());
}
BENCHMARK(FarmForAStallion)->Unit(benchmark::kMillisecond);

void TheReferencesCheck(benchmark::State& state)
{
    if (!Prepare()) return state.SkipWithError("no game could be started");
    for (auto _ : state) benchmark::DoNotOptimize(RunWorldCheck("references").size());
}
BENCHMARK(TheReferencesCheck)->Unit(benchmark::kMillisecond);

void EveryLiveCheck(benchmark::State& state)
{
    if (!Prepare()) return state.SkipWithError("no game could be started");
    for (auto _ : state) benchmark::DoNotOptimize(RunWorldChecks(CheckScope::Live).size());
}
BENCHMARK(EveryLiveCheck)->Unit(benchmark::kMillisecond);

}  // namespace
