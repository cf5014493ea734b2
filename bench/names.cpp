// Horse names over the dictionary the build made: the duplicate-name index built over a full
// world's 49,231 names, duplicate tests on it, and names chosen by the naming rules against it
// (a year change names some 3,000 horses), directly and through the naming entry points.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "database/abilities.h"
#include "database/auto_naming.h"
#include "database/broodmares.h"
#include "database/horse_names.h"
#include "database/name_index.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "platform/headless/headless.h"

namespace {

// Everything is worked out from k alone, so a horse number gives the same facts in each benchmark.
// Speed stays within 30 to 90, and each seventh horse, from 0 on, gets country 1 and the longer
// limit: k = 7 gives sex 1, coat 7, speed 37, limit 28, while k = 8 gives sex 0, coat 8, speed 38,
// limit 18.
NamingFacts Horse(uint32_t k)
{
    NamingFacts f;
    f.sex = uint8_t(k % 2);
    f.coat = uint8_t(k % 10);
    f.speed = uint8_t(30 + k % 61);
    f.ownerCountry = k % 7 == 0 ? 1 : 0;
    f.lengthLimit = k % 7 == 0 ? 28 : 18;
    return f;
}

// Filled once by SetUp and left unchanged afterwards; the index source and the duplicate queries
// both read it.
std::vector<std::string> g_world;

void WorldNames(TakenNameSink add)
{
    for (const std::string& name : g_world) add(name.c_str());
}

// The dictionary, a work pool and a headless machine for the pumping sorts; the world's names
// once. False when the build's dictionary is missing.
bool SetUp()
{
    // Set before the work starts, so a failed first try is remembered and later benchmarks skip at
    // once instead of trying again.
    static bool done = false, ok = false;
    if (done) return ok;
    done = true;
    plat::headless::Config config;
    config.watchdogMs = 0xFFFFFFFFu;
    plat::headless::Install(config);
    // Static, so the bytes outlast this call along with whatever the dictionary may still point to
    // in them.
    static std::vector<uint8_t> file;
    std::ifstream in(std::string(FURLONGA_GAME_DIR) + "/" + kNameDictionaryFileName, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    NameDictionary dictionary;
    // A nonzero result means the file was refused.
    if (ReadNameDictionaryFile(file.data(), uint32_t(file.size()), &dictionary)) return false;
    UseNameDictionary(dictionary);
    if (!g_WorkPool.bAlloc(kWorkPoolSize)) return false;
    RandomSeed(1);
    std::unordered_set<std::string> taken;
    // The size of g_world ends the loop, not k: each pass adds one name. The index has no source
    // yet, so the set of codes already taken does the duplicate test.
    for (uint32_t k = 0; g_world.size() < kNameIndexWorldNames; ++k) {
        const NamingResult r = ChooseRaceHorseName(Horse(k), [&](const uint8_t* code) {
            return taken.count(reinterpret_cast<const char*>(code)) > 0;
        });
        // The name is kept in two forms: its code for the set, its text for the index source.
        uint8_t code[kComposedNameSize];
        ComposeNameCode(r.ids[0], r.ids[1], code, 0);
        taken.insert(reinterpret_cast<const char*>(code));
        g_world.push_back(GetComposedName(r.ids[0], r.ids[1], 0));
    }
    static const TakenNameSource sources[] = {WorldNames};
    UseNameIndexSources(sources, 1);
    ok = true;
    return ok;
}

void BuildIndex(benchmark::State& state)
{
    if (!SetUp()) return state.SkipWithError("no name dictionary: build the default target first");
    for (auto _ : state) BuildNameIndex();
    state.SetItemsProcessed(int64_t(state.iterations()) * kNameIndexWorldNames);
}
BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond);

void DuplicateTest(benchmark::State& state)
{
    if (!SetUp()) return state.SkipWithError("no name dictionary: build the default target first");
    // SetUp only registers the source; the index itself has to be built before the first test.
    BuildNameIndex();
    // Names of the world and names that are not, in turn.
    std::vector<std::string> queries;
    // The strides spread the picks over the world: k = 2 takes name 74 as it stands and name 82
    // with one kana added. That makes 2,000 queries, known names at the even places.
    for (uint32_t k = 0; k < 1000; ++k) {
        queries.push_back(g_world[k * 37 % g_world.size()]);
        queries.push_back(g_world[k * 41 % g_world.size()] + "ア");
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsDuplicateName(queries[i].c_str()));
        i = (i + 1) % queries.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(DuplicateTest);

void NameAYearsHorses(benchmark::State& state)
{
    if (!SetUp()) return state.SkipWithError("no name dictionary: build the default target first");
    const uint32_t horses = 3000;
    // Seeded once, before the loop, so the random sequence runs on from one iteration to the next.
    RandomSeed(2);
    for (auto _ : state) {
        state.PauseTiming();
        // Rebuilt untimed, because the last iteration left its 3,000 names in the index and they
        // would count as taken.
        BuildNameIndex();
        state.ResumeTiming();
        for (uint32_t k = 0; k < horses; ++k) {
            const NamingResult r = ChooseAutoName(Horse(k), IsDuplicateNameCode);
            uint8_t code[kComposedNameSize];
            ComposeNameCode(r.ids[0], r.ids[1], code, 0);
            // Added at once, so that the following horses are tested against this name too.
            AddNameCodeToIndex(code);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * horses);
}
BENCHMARK(NameAYearsHorses)->Unit(benchmark::kMillisecond);

// The same year's horses as detailed race horses of the tables, named by AutoNameRaceHorse.
void NameThroughTheEntryPoints(benchmark::State& state)
{
    if (!SetUp()) return state.SkipWithError("no name dictionary: build the default target first");
    const uint32_t horses = 3000;
    for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocOwnerTable,
                            AllocOwnerSubTable, AllocStallionTable, AllocBroodmareTable, AllocPedigreeTable})
        alloc();
    for (uint32_t k = 0; k < horses; ++k) {
        const NamingFacts f = Horse(k);
        // Each horse gets the ability record of its own number, so the speed and coat set below
        // belong to it alone. Country and length limit from Horse are not stored; owners run from
        // 0 to 39.
        SetRaceHorseAbilityId(k, k);
        SetAbilitySpeed(k, f.speed);
        SetAbilityCoatColour(k, f.coat);
        SetRaceHorseSex(k, f.sex);
        SetRaceHorseOwner(k, k % 40);
        SetRaceHorseSire(k, kStallionNone);
        SetRaceHorseDam(k, kBroodmareNone);
    }
    RandomSeed(2);
    for (auto _ : state) {
        state.PauseTiming();
        BuildNameIndex();
        state.ResumeTiming();
        for (uint32_t k = 0; k < horses; ++k) {
            uint16_t ids[2];
            AutoNameRaceHorse(k, ids);
            uint8_t code[kComposedNameSize];
            ComposeNameCode(ids[0], ids[1], code, 0);
            AddNameCodeToIndex(code);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * horses);
    // Released in the reverse of the order in which they were allocated.
    for (void (*release)() : {FreePedigreeTable, FreeBroodmareTable, FreeStallionTable, FreeOwnerSubTable, FreeOwnerTable,
                              FreeRaceHorseSubTable, FreeRaceHorseTable, FreeAbilityTable})
        release();
}
BENCHMARK(NameThroughTheEntryPoints)->Unit(benchmark::kMillisecond);

}  // namespace
