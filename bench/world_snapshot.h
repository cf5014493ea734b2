// What the benchmarks of the weekly steps share: setting the calendar to a week of the year, and
// a copy of the world those steps change, taken once and put back before each run so that every
// run starts from the same world.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "database/broodmares.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/stallions.h"
#include "framework/random.h"

inline void SetWeekIndex(uint32_t w)
{
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
}

// The horses, the breeding stock, the player's slots, the entries, the race rights, the money and
// the random state.
class WorldSnapshot {
public:
    void Take()
    {
        horses_.resize(kRaceHorseLayout.ImageSize());
        shortHorses_.resize(kRaceHorseSubLayout.ImageSize());
        managed_.resize(kManagedHorseLayout.ImageSize());
        mares_.resize(kBroodmareLayout.ImageSize());
        stallions_.resize(kStallionLayout.ImageSize());
        entries_.assign(g_RaceEntryMem.Data(), g_RaceEntryMem.Data() + kRaceEntrySize);
        rights_.assign(g_RaceRightMem.Data(), g_RaceRightMem.Data() + kRaceRightSize);
        SaveRaceHorseTable(horses_.data());
        SaveRaceHorseSubTable(shortHorses_.data());
        SaveManagedHorsesImage(managed_.data());
        SaveBroodmareTable(mares_.data());
        SaveStallionTable(stallions_.data());
        money_ = GetMoney();
        seed_ = RandomGetSeed();
    }
    void Restore() const
    {
        LoadRaceHorseTable(horses_.data());
        LoadRaceHorseSubTable(shortHorses_.data());
        LoadManagedHorsesImage(managed_.data());
        LoadBroodmareTable(mares_.data());
        LoadStallionTable(stallions_.data());
        std::memcpy(g_RaceEntryMem.Data(), entries_.data(), kRaceEntrySize);
        std::memcpy(g_RaceRightMem.Data(), rights_.data(), kRaceRightSize);
        RecountRaceDeclaredCounts();
        SetMoney(money_);
        RandomSeed(seed_);
    }

private:
    std::vector<uint8_t> horses_, shortHorses_, managed_, mares_, stallions_, entries_, rights_;
    uint32_t money_ = 0, seed_ = 0;
};

// Runs the step from the same world each time, put back with the clock paused; `prepare` makes
// the world ready and takes the snapshot (false when the game could not start).
template <typename Prepare, typename Step>
void RunRestored(benchmark::State& state, Prepare prepare, Step step)
{
    WorldSnapshot snapshot;
    if (!prepare(snapshot)) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        snapshot.Restore();
        state.ResumeTiming();
        step();
    }
    snapshot.Restore();
}
