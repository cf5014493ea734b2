// The mating pass's pedigree work: GetMaxInbreeding and HasCommonAncestor for every active
// domestic mare against every domestic stallion, over a registry of the initial world's size
// whose horses share ancestors the way a closed breeding world does.
#include <benchmark/benchmark.h>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/pedigrees.h"
#include "database/stallions.h"
#include "framework/random.h"

namespace {

constexpr uint32_t kStallions = 130, kMares = 700, kGenerations = 5, kPerGeneration = 2000;

// Generation g's entries take their parents among generation g - 1's; the last generation's first
// entries are the stallions' (even) and mares' (odd).
void FillRegistry()
{
    AllocAbilityTable();
    AllocPedigreeTable();
    AllocStallionTable();
    AllocBroodmareTable();
    for (uint32_t id = 0; id < kPedigreeCount; ++id) ResetPedigree(id);
    for (uint32_t id = 0; id < kStallionCount; ++id) ResetStallion(id);
    for (uint32_t id = 0; id < kBroodmareCount; ++id) ResetBroodmare(id);
    RandomSeed(7);
    for (uint32_t g = 0; g < kGenerations; ++g)
        for (uint32_t k = 0; k < kPerGeneration; ++k) {
            const uint32_t id = g * kPerGeneration + k;
            SetPedigreeNamePart(id, 0, 0);
            if (g == 0) continue;
            const uint32_t base = (g - 1) * kPerGeneration;
            // Few sires, many dams.
            SetPedigreeSire(id, base + 2 * RandomBelow(100));
            SetPedigreeDam(id, base + 2 * RandomBelow(kPerGeneration / 2) + 1);
        }
    const uint32_t last = (kGenerations - 1) * kPerGeneration;
    for (uint32_t s = 0; s < kStallions; ++s) {
        SetStallionAbilityIndex(s, s);
        SetStallionPedigree(s, last + 2 * s);
    }
    for (uint32_t m = 0; m < kMares; ++m) {
        SetBroodmareAbilityId(m, kStallions + m);
        SetBroodmarePedigree(m, last + 2 * m + 1);
    }
}

void FreeRegistry()
{
    FreeBroodmareTable();
    FreeStallionTable();
    FreePedigreeTable();
    FreeAbilityTable();
}

void MaxInbreedingOfEveryPairing(benchmark::State& state)
{
    FillRegistry();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (uint32_t m = 0; m < kMares; ++m)
            for (uint32_t s = 0; s < kStallions; ++s) {
                uint16_t a[kAncestors4];
                if (PedigreeAncestors(GetStallionPedigree(s), GetBroodmarePedigree(m), a, 1)) sum += GetMaxInbreeding(a);
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMares * kStallions);
    FreeRegistry();
}
BENCHMARK(MaxInbreedingOfEveryPairing)->Unit(benchmark::kMillisecond);

void CommonAncestorOfEveryPairing(benchmark::State& state)
{
    FillRegistry();
    for (auto _ : state) {
        uint32_t n = 0;
        for (uint32_t m = 0; m < kMares; ++m)
            for (uint32_t s = 0; s < kStallions; ++s) n += HasCommonAncestor(s, m);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMares * kStallions);
    FreeRegistry();
}
BENCHMARK(CommonAncestorOfEveryPairing)->Unit(benchmark::kMillisecond);

}  // namespace
