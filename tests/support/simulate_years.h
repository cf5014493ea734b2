// The headless run of whole years: a game started along the title's path (or loaded from a save
// slot, as the title loads it) runs in the real turn loop in auto-advance until the quit
// request that a hook sets after the wanted number of year changes (or weeks). The run stops in
// the player's turn of the week after the last one passed: that week's world turn has run, its
// home screen has not waited. Later tests and benchmarks measure the world through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/turn_loop.h"
#include "support/year_report.h"

struct PhaseFigures {
    uint64_t calls = 0;
    double seconds = 0;  // the thread's CPU time
};

// One week of the run, from its weekly turn to the next one's.
struct WeekReport {
    uint32_t year = 0, weekIndex = 0;
    uint32_t candidates = 0;  // of the week's race entries
    uint32_t racesRun = 0;    // the week's races with a result after its Sunday
    uint64_t choices = 0;     // next races chosen
    uint32_t pastPlans = 0;   // horses whose next race lies in the past after the Sunday
    uint64_t draws[kTurnPhases] = {};
};

struct SimulationResult {
    bool ran = false;  // false when the game could not be started or loaded
    uint32_t year = 0, period = 0, week = 0, phase = 0;
    uint32_t randomState = 0;
    // FNV-1a over every payload a save would write, parts 0..8 in order.
    uint64_t hash = 0;
    PhaseFigures phases[kTurnPhases];
    // Inside the phases: the events' bodies (the outermost of nested ones counted) and the year
    // change (the year end less the awards before it).
    PhaseFigures events, yearChange;
    std::vector<WeekReport> weeks;
    // The season checks' failures, each after its date ("year 0 week 12 Saturday: ...").
    std::vector<std::string> failures;
    // Every modal loop or dialogue window that showed once the opening weeks were over (until
    // then the scripted responder answers them), once each, with its date; last, when one waited
    // for the player until the watchdog's patience ran out, that it did.
    std::vector<std::string> screens;
    // The player's horses taken over and the broodmares moved to the player's farm at the start.
    std::vector<uint16_t> playerHorses;
    std::vector<uint16_t> playerMares;
    // The month ends at which the player's money was topped up.
    uint32_t moneyTopUps = 0;
    // One report per year end.
    std::vector<YearReport> years;
};

struct SimulationOptions {
    uint32_t years = 1;
    // Non-zero: stop after this many weeks instead of years.
    uint32_t weeks = 0;
    // 0..3: load that save slot with the just-loaded flag the title sets; -1: a new game.
    int slot = -1;
    // A new game's player takes over this many three- and four-year-olds of the world into his
    // managed slots, and moves this many of the world's broodmares to his farm 41, so that the
    // player's paths run too.
    uint32_t playerHorses = 0;
    uint32_t playerMares = 0;
    // Farm 41's scale class (0..3) and stallion-barn level (0..2) and the player's fame; -1 leaves
    // them as the new game has them.
    int32_t farmScale = -1;
    int32_t stallionBarn = -1;
    int32_t playerFame = -1;
    // Non-zero: at each month end, before the bankruptcy check, the player's money is topped up to
    // this amount (a player who never plays would otherwise go bankrupt); the top-ups are counted.
    uint32_t moneyFloor = 0;
    // The season checks after the hooks and after each race day.
    bool checks = false;
    // The save's hash at each year end in the year's report (tens of milliseconds a year);
    // false leaves it 0, for runs that only look at the end.
    bool yearHashes = true;
    // Called after every phase of the run (after its checks), to watch the world as it goes.
    std::function<void(TurnPhase)> afterPhase;
    // Called once the game has started, before its first week: to change the world it starts with.
    std::function<void()> atStart;
    // The player plays a new game's opening weeks and sets the automatic advance in July's first
    // week, as the game allows; false runs the automatic advance from the first week (for a test
    // whose subject is the weeks after, the opening's events its own to play).
    bool playsOpeningWeeks = true;
};

// Starts the headless framework on the built game files with the start-up sequence and the
// initial persons, once; later runs reuse it until ResetFramework. Without the watchdog for the
// benchmarks, whose long runs of sorts pump away much virtual time without input.
bool StartSimulationWorld(bool watchdog = true);
// That world with a new game started as the title starts one, the fixed player answering its
// registration (the game's resets run); false when it could not be.
bool StartNewGameWorld();

SimulationResult SimulateYears(uint32_t years);
SimulationResult Simulate(const SimulationOptions& options);
// A new game played headless for `weeks` weeks (Simulate with nothing else set) and saved in
// `slot`, on the framework the run leaves started. A later call for as many weeks in this process
// writes the files the first one saved instead of playing the weeks again, and a call for more
// weeks plays on from the longest run kept: the world a fixture gets is the one it gets when it
// runs first (the save files of 70 and 73 weeks played on from 60 are those played through,
// byte for byte). False when a step fails.
bool SaveWeeksOfNewGame(uint32_t weeks, uint32_t slot);
// A new game to load a save slot over, on a framework that may have run anything since it
// started: the registered world kept in this process put back (see kept_new_game.h), else the
// registration played. The load replaces the world either way; only the registration's minutes
// of scripted dialogue are saved, for fixtures that load a slot before each test. 1 on success.
int StartNewGameToLoadOver();
// The game in memory saved in `slot`, another world started, and the slot loaded as the title
// loads it (this week's world turn counted as run); false when a step fails.
bool ReloadThroughSlot(uint32_t slot);
// A new game played headless for `weeks` weeks with `playerHorses` of the world's horses taken
// over (Simulate with nothing else set), then reloaded through `slot` (ReloadThroughSlot). A
// later call with the same figures in this process writes the save the first one made and loads
// it as ReloadThroughSlot does instead of playing the weeks again. False when a step fails.
bool ReloadWeeksOfNewGame(uint32_t weeks, uint32_t playerHorses, uint32_t slot);

// The hash of what a save would write now.
uint64_t HashSavePayloads();
// Gives the player the first n three- and four-year-olds (alternately) of the domestic detailed
// horses that race from their stables, each with its first race chosen; the horses.
std::vector<uint16_t> TakeOverPlayerHorses(uint32_t n);
// Moves the first n active broodmares of 16 or younger at the other domestic farms to farm 41,
// their owner's years with them from 0; the mares.
std::vector<uint16_t> MoveMaresToPlayerFarm(uint32_t n);
// December's training sale weeks, the player away: the crop abroad consigned and given to its
// owners, the lots sold. A test that runs a year change on a world that has not played its
// December calls it first, as the year's weeks would have.
void PassTrainingSaleWeeks();
// What the run ends with, as the golden of its hash keeps it: the hash after each year change,
// then the date, random state and hash of the end.
std::string DescribeSimulation(const SimulationResult& result);

// The name of a phase for reports.
const char* TurnPhaseName(TurnPhase phase);
