// The home screen of a new game built and shown (its panels in place at once, as in
// auto-advance, so that no slide waits on the clock) and closed again, headless: as a new game
// starts it, and in its second year with twelve horses of six ages in the schedule drawer and
// three mares with their foals in the paddock.
#include <benchmark/benchmark.h>

#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_horses.h"
#include "game/farm_horse_icons.h"
#include "game/home_screen.h"
#include "game/horse_schedule_panel.h"
#include "game/title_flow.h"
#include "support/registration_player.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/panel.h"

namespace {

// Shown and closed again and again, on the world the setup leaves.
void ShowAndClose(benchmark::State& state, void (*setup)())
{
    if (!StartSimulationWorld() || !StartNewGameAsFixedPlayer()) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    ResetGameStart();
    HideBackdropWindow();
    SetWindowAnimationOn(0);
    if (setup) setup();
    for (auto _ : state) {
        ShowHomeScreen(0, -1);
        Panel::ShowAllChildPanels(g_HomeScreen, 1, 0);
        CloseHomeScreenToBackdrop(1, 0);
    }
    // What the last showing held: the paddock's horses and the drawer's.
    ShowHomeScreen(0, -1);
    uint32_t paddock = 0, drawer = 0;
    for (uint32_t k = 0; k < kFarmHorseIconSlots; ++k)
        paddock += (g_HomeScreen.mareIcons[k] != nullptr) + (g_HomeScreen.foalIcons[k] != nullptr);
    if (g_HomeScreen.scheduleShown)
        for (uint16_t h : g_HomeScreen.schedule->horseIds) drawer += h != kNoScheduledHorse;
    CloseHomeScreenToBackdrop(1, 0);
    state.counters["paddock"] = paddock;
    state.counters["drawer"] = drawer;
    ResetFramework();
}

void HomeScreenShowAndClose(benchmark::State& state) { ShowAndClose(state, nullptr); }
BENCHMARK(HomeScreenShowAndClose)->Unit(benchmark::kMillisecond);

// Twelve of the domestic horses the player's, two of each age 3..8; three broodmares at the
// player's farm of the largest scale, each with a foal; June of the second year.
void GiveTheFarmItsHorses()
{
    uint32_t slot = 0;
    for (uint32_t h = 100; h < 2900 && slot < 12; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h)) continue;
        SetRaceHorseOwner(h, kPlayerOwner);
        SetManagedHorseId(slot, h);
        SetRaceHorseAgeField(h, slot / 2);
        ++slot;
    }
    std::vector<uint16_t> mares(kBroodmareNone + 1), foals(kFoalNone + 1);
    mares.resize(ListBroodmares(0x80000000u, mares.data()));
    foals.resize(ListFoals(0x82000000u, foals.data()));
    for (size_t k = 0; k < 3 && k < mares.size() && k < foals.size(); ++k) {
        SetBroodmareFarm(mares[k], kPlayerFarm);
        SetFoalAge(foals[k], 1);
        SetFoalFarm(foals[k], kPlayerFarm);
        SetFoalDam(foals[k], mares[k]);
    }
    SetFarmScale(kPlayerFarm, 3);
    uint32_t period = 0, week = 0;
    MonthWeekToPeriodWeek(5, 1, &period, &week);
    SetGameYearCounter(1);
    SetCurrentPeriod(period);
    SetCurrentWeek(week);
}

void HomeScreenWithHorsesShowAndClose(benchmark::State& state) { ShowAndClose(state, GiveTheFarmItsHorses); }
BENCHMARK(HomeScreenWithHorsesShowAndClose)->Unit(benchmark::kMillisecond);

}  // namespace
