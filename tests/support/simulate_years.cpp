#include "support/simulate_years.h"

#include <time.h>

#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/save_slots.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/random.h"
#include "game/title_flow.h"
#include "game/weekly_turn.h"
#include "management/registration.h"
#include "support/framework_fixture.h"

namespace {

// Seconds of the monotonic clock (<chrono> has a character this game's code page lacks).
double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class SimulationObserver : public TurnLoopObserver {
public:
    explicit SimulationObserver(const SimulationOptions& options) : options_(options) {}

    PhaseFigures phases[kTurnPhases];

    void BeginPhase(TurnPhase phase) override { started_[phase] = Now(); }
    void EndPhase(TurnPhase phase) override
    {
        ++phases[phase].calls;
        phases[phase].seconds += Now() - started_[phase];
        if (phase == kPhaseYearEnd) ++yearChanges_;
    }
    void AfterAdvanceCalendar() override
    {
        if (GetWeekPhase() == 0) ++weeks_;
        const bool done = options_.weeks ? weeks_ >= options_.weeks : yearChanges_ >= options_.years;
        if (done) SetQuitRequested(1);
    }

private:
    SimulationOptions options_;
    double started_[kTurnPhases] = {};
    uint32_t yearChanges_ = 0;
    uint32_t weeks_ = 0;
};

uint64_t Fnv1a(uint64_t hash, const uint8_t* p, size_t n)
{
    for (size_t k = 0; k < n; ++k) hash = (hash ^ p[k]) * 0x100000001B3ull;
    return hash;
}

}  // namespace

bool StartSimulationWorld(bool watchdog)
{
    if (g_MainWindowHandle && plat::headless::Window().shown) return true;
    plat::headless::Config config;
    config.programDirectory = PrivateGameFolder();
    if (!watchdog) config.watchdogMs = 0xFFFFFFFFu;
    StartHeadlessFramework(config);
    if (!g_MainWindowHandle) return false;
    if (ExitCodeOf([] {
            RunStartupSequence();
            LoadInitialPersons();
        }) != -1)
        return false;
    return plat::headless::Window().shown;
}

uint64_t HashSavePayloads()
{
    uint64_t hash = 0xCBF29CE484222325ull;
    std::vector<uint8_t> payload;
    for (int part = 0; part < 9; ++part) {
        payload.assign(GetSavePartPayloadSize(part), 0);
        WriteSavePartPayload(part, payload.data());
        hash = Fnv1a(hash, payload.data(), payload.size());
    }
    return hash;
}

SimulationResult SimulateYears(uint32_t years)
{
    SimulationOptions options;
    options.years = years;
    return Simulate(options);
}

SimulationResult Simulate(const SimulationOptions& options)
{
    SimulationResult result;
    if (!StartSimulationWorld()) return result;
    if (options.slot >= 0) {
        if (!LoadGame(uint32_t(options.slot))) return result;
        SetJustLoaded(1);
    } else {
        if (!StartNewGame()) return result;
    }
    HideBackdropWindow();
    ResetGameStart();
    SimulationObserver observer(options);
    SetTurnLoopObserver(&observer);
    SetAutoAdvanceHold(1);
    SetAutoAdvanceWeeks(52);
    RunTurnLoop();
    SetAutoAdvanceHold(0);
    SetTurnLoopObserver(nullptr);
    result.ran = true;
    result.year = GetGameYearCounter();
    result.period = GetCurrentPeriod();
    result.week = GetCurrentWeek();
    result.phase = GetWeekPhase();
    result.randomState = RandomGetSeed();
    result.hash = HashSavePayloads();
    for (uint32_t k = 0; k < kTurnPhases; ++k) result.phases[k] = observer.phases[k];
    return result;
}

const char* TurnPhaseName(TurnPhase phase)
{
    static const char* const kNames[kTurnPhases] = {"weekly turn", "race days", "hooks", "month end", "year end"};
    return phase < kTurnPhases ? kNames[phase] : "?";
}
