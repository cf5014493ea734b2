// The headless run of whole years: a game started along the title's path (or loaded from a save
// slot, as the title loads it) runs in the real turn loop in auto-advance until the quit
// request that a hook sets after the wanted number of year changes (or weeks). The run stops in
// the player's turn of the week after the last one passed: that week's world turn has run, its
// home screen has not waited. Later tests and benchmarks measure the world through it.
#pragma once

#include <cstdint>
#include <functional>

#include "game/turn_loop.h"

struct PhaseFigures {
    uint64_t calls = 0;
    double seconds = 0;
};

struct SimulationResult {
    bool ran = false;  // false when the game could not be started or loaded
    uint32_t year = 0, period = 0, week = 0, phase = 0;
    uint32_t randomState = 0;
    // FNV-1a over every payload a save would write, parts 0..8 in order.
    uint64_t hash = 0;
    PhaseFigures phases[kTurnPhases];
};

struct SimulationOptions {
    uint32_t years = 1;
    // Non-zero: stop after this many weeks instead of years.
    uint32_t weeks = 0;
    // 0..3: load that save slot with the just-loaded flag the title sets; -1: a new game.
    int slot = -1;
};

// Starts the headless framework on the built game files with the start-up sequence and the
// initial persons, once; later runs reuse it until ResetFramework. Without the watchdog for the
// benchmarks, whose long runs of sorts pump away much virtual time without input.
bool StartSimulationWorld(bool watchdog = true);

SimulationResult SimulateYears(uint32_t years);
SimulationResult Simulate(const SimulationOptions& options);

// The hash of what a save would write now.
uint64_t HashSavePayloads();

// The name of a phase for reports.
const char* TurnPhaseName(TurnPhase phase);
