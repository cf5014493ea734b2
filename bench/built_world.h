// The world files the build wrote beside the game, loaded once for a benchmark program on a
// headless machine whose program folder is the build's game folder.
#pragma once

#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

// Runs `load` the first time (it answers whether the files were taken); false, then and on every
// later call, when the files were refused or the program would have ended.
template <typename Load>
bool LoadBuiltWorldOnce(Load&& load)
{
    static int loaded = -1;
    if (loaded >= 0) return loaded;
    plat::headless::Config config;
    config.programDirectory = FURLONGA_GAME_DIR;
    config.watchdogMs = 0xFFFFFFFFu;
    plat::headless::Install(config);
    try {
        loaded = load() ? 1 : 0;
    } catch (const plat::ProcessExit&) {
        loaded = 0;
    }
    return loaded;
}

// The world's tables with the initial persons and horses, the results archive and the records
// read from the files; whether the horses were taken.
inline bool ReadBuiltWorldFiles()
{
    AllocateAllTables();
    LoadInitialPersons();
    const int horses = LoadInitialHorses();
    ReadResultFile();
    ReadJapanRecordFile();
    return horses != 0;
}

// Every table of the world the build wrote, read as a new game reads it, with a fresh game state
// of the third year; whether the horses were taken.
inline bool LoadWholeBuiltWorld()
{
    const bool horses = ReadBuiltWorldFiles();
    ResetGameState();
    SetGameYearKeepingResults(2);
    return horses;
}

// The built world for the race benchmarks and the race tool: its files read once, a new game's
// state on a Sunday of May in the third year.
inline bool LoadBuiltRaceWorld()
{
    return LoadBuiltWorldOnce([] {
        const bool horses = LoadWholeBuiltWorld();
        SetCurrentPeriod(5);
        SetWeekPhase(2);
        return horses;
    });
}
