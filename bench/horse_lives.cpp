// The world's steps that move the horses along their lives, on the generated world of a new game
// in auto-advance: the weekly care pass over every detailed horse, one month end (June: the
// foreign juveniles, the debuts, the growth of every horse and the settlement), and the two
// distributions of young horses (May's over this spring's foals, half of the young horses made
// foals of age 1 and every one unowned; September's over the yearlings, every one unowned).
// Each iteration starts from the same world, loaded from a save slot with the clock paused.
#include <benchmark/benchmark.h>

#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/save_slots.h"
#include "game/horse_care.h"
#include "game/monthly_turn.h"
#include "game/title_flow.h"
#include "game/young_horse_distribution.h"
#include "support/registration_player.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "world_snapshot.h"

namespace {

constexpr uint32_t kSlot = 3;

// A new game at WeekIndex w in auto-advance, made ready by `prepare` and saved.
template <typename Prepare>
bool SaveWorldAt(uint32_t w, Prepare prepare)
{
    if (!StartSimulationWorld() || StartNewGameAsFixedPlayer() != 1) return false;
    ResetGameStart();
    SetWeekIndex(w);
    SetAutoAdvanceWeeks(52);
    SetMoney(5000000);
    prepare();
    return SaveGame(kSlot) == 1;
}

template <typename Step>
void RunFromSave(benchmark::State& state, Step step)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Loading pumps virtual time; the runs have no input.
        plat::headless::KeepWatchdogAlive();
        LoadGame(kSlot);
        SetAutoAdvanceWeeks(52);
        state.ResumeTiming();
        step();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void Unowned(uint32_t flags)
{
    uint16_t list[kFoalCount + 1];
    const uint32_t n = ListFoals(flags, list);
    for (uint32_t i = 0; i < n; ++i) SetFoalOwner(list[i], kOwnerNone);
}

void CarePass(benchmark::State& state)
{
    if (!SaveWorldAt(10, [] {})) return state.SkipWithError("the game could not start: build the default target first");
    RunFromSave(state, RunHorseCarePass);
}
BENCHMARK(CarePass)->Unit(benchmark::kMicrosecond);

void MonthEnd(benchmark::State& state)
{
    if (!SaveWorldAt(25, [] { SetWeekPhase(2); }))
        return state.SkipWithError("the game could not start: build the default target first");
    RunFromSave(state, RunMonthlyTurn);
}
BENCHMARK(MonthEnd)->Unit(benchmark::kMillisecond);

void FoalsOfMay(benchmark::State& state)
{
    const bool saved = SaveWorldAt(17, [] {
        uint16_t list[kFoalCount + 1];
        const uint32_t n = ListFoals(1u << 31, list);
        for (uint32_t i = 0; i < n; i += 2) SetFoalAge(list[i], 1);
        Unowned(1u << 31);
    });
    if (!saved) return state.SkipWithError("the game could not start: build the default target first");
    RunFromSave(state, DistributeFoals);
}
BENCHMARK(FoalsOfMay)->Unit(benchmark::kMillisecond);

void YearlingsOfSeptember(benchmark::State& state)
{
    if (!SaveWorldAt(35, [] { Unowned(1u << 31); }))
        return state.SkipWithError("the game could not start: build the default target first");
    RunFromSave(state, DistributeYoungHorses);
}
BENCHMARK(YearlingsOfSeptember)->Unit(benchmark::kMillisecond);

}  // namespace
