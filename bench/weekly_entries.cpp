// The week's entries, declarations and bookings on the generated world of a new game brought
// to its busiest kind of week (WeekIndex 32: all three meetings, sixteen overseas races and the
// regional race) by the weekly turns before it: EnterWeekRaces, DeclareNextWeekFields, the six
// steps of the weekly turn from the invitations to the travel together (auto-advance on), and
// AssignWeekJockeys with 2,000 candidates. Each iteration starts from the same world, put back
// with the clock paused. The goal is steps 12 to 18 well under 5 ms on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "game/declarations.h"
#include "game/entry_candidates.h"
#include "game/invitations.h"
#include "game/jockey_booking.h"
#include "game/next_week_checks.h"
#include "game/title_flow.h"
#include "game/travel.h"
#include "game/weekly_entries.h"
#include "game/weekly_turn.h"
#include "management/registration.h"
#include "race/race_entries.h"
#include "support/framework_fixture.h"
#include "platform/headless/headless.h"
#include "support/simulate_years.h"

namespace {

constexpr uint32_t kBusyWeek = 32;

void SetWeekIndex(uint32_t w)
{
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
}

// What the steps change: the horses, the player's slots, the entries and the random state.
class WorldSnapshot {
public:
    void Take()
    {
        horses_.resize(kRaceHorseLayout.ImageSize());
        shortHorses_.resize(kRaceHorseSubLayout.ImageSize());
        managed_.resize(kManagedHorseLayout.ImageSize());
        entries_.assign(g_RaceEntryMem.Data(), g_RaceEntryMem.Data() + kRaceEntrySize);
        SaveRaceHorseTable(horses_.data());
        SaveRaceHorseSubTable(shortHorses_.data());
        SaveManagedHorsesImage(managed_.data());
        seed_ = RandomGetSeed();
    }
    void Restore() const
    {
        LoadRaceHorseTable(horses_.data());
        LoadRaceHorseSubTable(shortHorses_.data());
        LoadManagedHorsesImage(managed_.data());
        std::memcpy(g_RaceEntryMem.Data(), entries_.data(), kRaceEntrySize);
        RecountRaceDeclaredCounts();
        RandomSeed(seed_);
    }

private:
    std::vector<uint8_t> horses_, shortHorses_, managed_, entries_;
    uint32_t seed_ = 0;
};

// The new game brought to the busiest week, its entry table cleared as the turn clears it.
bool Prepare(WorldSnapshot& snapshot)
{
    static bool ready = false;
    if (ready) {
        snapshot.Take();
        return true;
    }
    if (!StartSimulationWorld(false)) return false;
    if (StartNewGame() != 1) return false;
    ResetGameStart();
    SetAutoAdvanceHold(1);
    for (uint32_t w = kBusyWeek - 2; w < kBusyWeek; ++w) {
        SetWeekIndex(w);
        RunWeeklyTurn();
    }
    SetWeekIndex(kBusyWeek);
    ClearRaceEntries();
    ready = true;
    snapshot.Take();
    return true;
}

template <typename Step>
void RunRestored(benchmark::State& state, Step step)
{
    WorldSnapshot snapshot;
    if (!Prepare(snapshot)) {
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

void EnterWeekRacesBusiestWeek(benchmark::State& state)
{
    RunRestored(state, [] { EnterWeekRaces(); });
    uint32_t runners = 0;
    EnterWeekRaces();
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) runners += GetRaceEntryList(slot, nullptr, nullptr);
    state.counters["runners"] = runners;
}
BENCHMARK(EnterWeekRacesBusiestWeek)->Unit(benchmark::kMillisecond);

void DeclareNextWeekFieldsBusiestWeek(benchmark::State& state)
{
    RunRestored(state, [] { DeclareNextWeekFields(); });
}
BENCHMARK(DeclareNextWeekFieldsBusiestWeek)->Unit(benchmark::kMillisecond);

// Steps 12 and 14 to 18 (the year's event of step 13 aside), as the weekly turn runs them.
void WeeklyTurnSteps12To18(benchmark::State& state)
{
    RunRestored(state, [] {
        RunInvitations();
        PrefillYearStartRaces();
        EnterWeekRaces();
        DeclareNextWeekFields();
        CheckPlayerNextWeek();
        MoveTravellingHorses();
    });
}
BENCHMARK(WeeklyTurnSteps12To18)->Unit(benchmark::kMillisecond);

// 2,000 candidates spread over the week's domestic races, booked.
void AssignWeekJockeys2000(benchmark::State& state)
{
    WorldSnapshot snapshot;
    if (!Prepare(snapshot)) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    std::vector<uint16_t> races;
    for (uint32_t kind = 0; kind <= 2; ++kind)
        for (uint32_t day = 0; day < 2; ++day)
            for (uint32_t number = 0; number <= 10; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), day, number);
                if (code != kRaceCodeNone && RaceCodeToIndex(code) != kRaceIdNone) races.push_back(code);
            }
    std::vector<uint16_t> horses;
    for (uint32_t h = 0; h < 8100 && horses.size() < 2000; ++h) {
        if (h == 2900) h = 4500;
        if (!IsRaceHorseSlotFree(h) && !IsRaceHorseRetired(h) && !IsRaceHorseAtPasture(h)) horses.push_back(uint16_t(h));
    }
    for (size_t i = 0; i < horses.size(); ++i) SetRaceHorseNextRace(horses[i], races[i % races.size()], 1);
    for (auto _ : state) {
        state.PauseTiming();
        {
            EntryCandidatesRun run;
            for (uint16_t h : horses) {
                const uint16_t code = uint16_t(GetRaceHorseNextRace(h));
                const uint32_t slot = GetRaceEntrySlot(code, 1);
                AddEntryCandidate(h, RaceCodeToIndex(code), MakeCandidateEntryKey(h, RaceCodeToIndex(code), slot), slot);
            }
            RandomSeed(7);
            state.ResumeTiming();
            AssignWeekJockeys(GetCurrentPeriod(), GetCurrentWeek());
            state.PauseTiming();
            state.counters["candidates"] = run->count;
        }
        state.ResumeTiming();
    }
    snapshot.Restore();
}
BENCHMARK(AssignWeekJockeys2000)->Unit(benchmark::kMillisecond);

}  // namespace
