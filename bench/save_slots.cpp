// A whole save and a whole load of a slot with the generated world (ten megabytes through the
// container, written under temporary names, flushed and committed), and the new game's world.
#include <benchmark/benchmark.h>

#include "database/initial_world.h"
#include "database/save_slots.h"
#include "database/world_tables.h"
#include "support/framework_fixture.h"

namespace {

// The framework on a game folder of its own with the world's tables, once for the program.
void StartWorld()
{
    static bool started = false;
    if (started) return;
    started = true;
    plat::headless::Config config;
    config.programDirectory = PrivateGameFolder();
    config.watchdogMs = 0xFFFFFFFFu;
    StartHeadlessFramework(config);
    AllocateAllTables();
    LoadInitialWorld();
}

void SaveSlot(benchmark::State& state)
{
    StartWorld();
    for (auto _ : state) benchmark::DoNotOptimize(SaveGame(0));
}
BENCHMARK(SaveSlot)->Unit(benchmark::kMillisecond);

void LoadSlot(benchmark::State& state)
{
    StartWorld();
    SaveGame(1);
    for (auto _ : state) benchmark::DoNotOptimize(LoadGame(1));
}
BENCHMARK(LoadSlot)->Unit(benchmark::kMillisecond);

void NewGameWorld(benchmark::State& state)
{
    StartWorld();
    for (auto _ : state) LoadInitialWorld();
}
BENCHMARK(NewGameWorld)->Unit(benchmark::kMillisecond);

}  // namespace
