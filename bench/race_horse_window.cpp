// The race-horse window headless on a new game whose player owns three horses: the window built
// on a horse and closed again, and a move to the next horse of the list in the open window (its
// panels given the new horse, the page switch exchanged when the owner changes). The slides run
// without pacing, so the figures are the window's own work.
#include <benchmark/benchmark.h>

#include <vector>

#include "database/game_state.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "screens/info/race_horse_window.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

benchmark::State* g_MovingState = nullptr;

// Stands for the player: leaves at once.
int32_t LeaveAtOnce(uint32_t) { return kInfoClose; }
// Moves on while the benchmark runs.
int32_t MoveOn(uint32_t) { return g_MovingState->KeepRunning() ? kInfoNext : kInfoClose; }

// The player's three horses and two horses of other owners, in turn.
bool HorsesForTheWindow(std::vector<uint16_t>& ids)
{
    if (!StartNewGameWorld()) return false;
    ids = TakeOverPlayerHorses(3);
    for (uint32_t h = 0; h < 10000 && ids.size() < 5; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && !IsPlayerHorse(h) && GetRaceHorseStartCount(h) > 0)
            ids.insert(ids.begin() + 1 + (ids.size() - 3) * 2, uint16_t(h));
    SetWindowAnimationOn(0);
    return ids.size() == 5;
}

void OpenRaceHorseWindow(benchmark::State& state)
{
    std::vector<uint16_t> ids;
    if (!HorsesForTheWindow(ids)) {
        state.SkipWithError("no new game with the player's horses: build the default target first");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        ShowRaceHorseWindow(ids[k], kHorseOwnFlags, 0, 0, LeaveAtOnce);
        k = (k + 1) % ids.size();
    }
    ResetFramework();
}
BENCHMARK(OpenRaceHorseWindow)->Unit(benchmark::kMicrosecond);

void NextHorseInTheWindow(benchmark::State& state)
{
    std::vector<uint16_t> ids;
    if (!HorsesForTheWindow(ids)) {
        state.SkipWithError("no new game with the player's horses: build the default target first");
        return;
    }
    ids.push_back(10000);
    g_MovingState = &state;
    int32_t position = 0;
    // Every iteration is one move: the hook answers "next" after each horse is shown.
    BrowseRaceHorseWindows(int32_t(ids.size() - 1), position, ids.data(), kHorseOwnFlags, 0, 0, MoveOn);
    g_MovingState = nullptr;
    ResetFramework();
}
BENCHMARK(NextHorseInTheWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
