// The world files the build wrote beside the game, loaded once for a benchmark program on a
// headless machine whose program folder is the build's game folder.
#pragma once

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
