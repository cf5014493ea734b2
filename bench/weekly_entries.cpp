// The week's entries, declarations and bookings on the generated world of a new game brought
// to its busiest kind of week (WeekIndex 32: all three meetings, sixteen overseas races and the
// regional race) by the weekly turns before it: EnterWeekRaces, DeclareNextWeekFields, the six
// steps of the weekly turn from the invitations to the travel together (auto-advance on), and
// AssignWeekJockeys with 2,000 candidates; the entry screen's prediction for 36 rows over the
// week's candidates, and the auto-advance panel's week-start and results animations (their
// virtual waits take no wall time). Each iteration starts from the same world, put back
// with the clock paused. The goal is steps 12 to 18 well under 5 ms on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "game/auto_advance.h"
#include "game/declarations.h"
#include "game/entry_candidates.h"
#include "game/invitations.h"
#include "game/jockey_booking.h"
#include "game/next_week_checks.h"
#include "game/title_flow.h"
#include "game/travel.h"
#include "game/weekly_entries.h"
#include "game/weekly_turn.h"
#include "support/registration_player.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_entries.h"
#include "race/race_entry_screen.h"
#include "support/framework_fixture.h"
#include "platform/headless/headless.h"
#include "support/simulate_years.h"
#include "world_snapshot.h"

namespace {

constexpr uint32_t kBusyWeek = 32;

// The new game brought to the busiest week, its entry table cleared as the turn clears it.
bool Prepare(WorldSnapshot& snapshot)
{
    static bool ready = false;
    if (ready) {
        snapshot.Take();
        return true;
    }
    if (!StartSimulationWorld(false)) return false;
    if (StartNewGameAsFixedPlayer() != 1) return false;
    ResetGameStart();
    SetAutoAdvanceWeeks(52);
    for (uint32_t w = kBusyWeek - 2; w < kBusyWeek; ++w) {
        SetWeekIndex(w);
        SetAutoAdvanceWeeks(52);
        RunWeeklyTurn();
    }
    SetWeekIndex(kBusyWeek);
    ClearRaceEntries();
    ready = true;
    snapshot.Take();
    return true;
}

void EnterWeekRacesBusiestWeek(benchmark::State& state)
{
    RunRestored(state, Prepare, [] { EnterWeekRaces(); });
    // The entries counted once more, and the world put back for the benchmarks after this one.
    WorldSnapshot snapshot;
    if (!Prepare(snapshot)) return;
    uint32_t runners = 0;
    EnterWeekRaces();
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) runners += GetRaceEntryList(slot, nullptr, nullptr);
    state.counters["runners"] = runners;
    snapshot.Restore();
}
BENCHMARK(EnterWeekRacesBusiestWeek)->Unit(benchmark::kMillisecond);

void DeclareNextWeekFieldsBusiestWeek(benchmark::State& state)
{
    RunRestored(state, Prepare, [] { DeclareNextWeekFields(); });
}
BENCHMARK(DeclareNextWeekFieldsBusiestWeek)->Unit(benchmark::kMillisecond);

// Steps 12 and 14 to 18 (the year's event of step 13 aside), as the weekly turn runs them.
void WeeklyTurnSteps12To18(benchmark::State& state)
{
    RunRestored(state, Prepare, [] {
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

// The prediction of 36 rows (36 candidates of the busiest week's races, spread over its slots)
// over the week's candidates as the weekly entry sorts them.
void PredictEntryOutcome36Rows(benchmark::State& state)
{
    WorldSnapshot snapshot;
    if (!Prepare(snapshot)) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    {
        EntryCandidatesRun run;
        QueryRaceHorses(0, AddEntryCandidateIfDue, nullptr);
        EntryCandidates& c = *run;
        MergeSortArray<uint32_t, uint16_t, uint32_t>(c.keys, c.ids, c.scores, c.count, 0, CompareUnsigned);
        c.ids[c.count] = uint16_t(kRaceHorseNone);
        uint16_t horses[kRaceEntryScreenRows];
        uint32_t entered[kRaceEntryScreenRows], info[kRaceEntryScreenRows], groupStart[kRaceEntryScreenRows];
        uint32_t rows = 0, first = 0;
        const uint32_t step = c.count / kRaceEntryScreenRows > 0 ? c.count / kRaceEntryScreenRows : 1;
        for (uint32_t i = 0; i < c.count && rows < kRaceEntryScreenRows; ++i) {
            if (i == 0 || EntryKeySlot(c.keys[i]) != EntryKeySlot(c.keys[i - 1])) first = i;
            if (i % step != 0) continue;
            horses[rows] = c.ids[i];
            info[rows] = EntryKeySlot(c.keys[i]);
            groupStart[rows] = first;
            ++rows;
        }
        RaceEntryPanel panel;
        panel.Bind(rows, horses, entered, info, groupStart);
        uint32_t placed = 0;
        for (auto _ : state)
            for (uint32_t r = 0; r < rows; ++r) placed += panel.PredictEntryOutcome(r) == kEntryPlaced ? 1 : 0;
        state.counters["rows"] = rows;
        state.counters["candidates"] = c.count;
        benchmark::DoNotOptimize(placed);
    }
    snapshot.Restore();
}
BENCHMARK(PredictEntryOutcome36Rows)->Unit(benchmark::kMicrosecond);

// The panel shown over the busiest week with the player's horses of one band (six a row): the
// week-start and the results animations one auto-advanced week pays.
void AutoAdvanceWeekAnimations(benchmark::State& state)
{
    WorldSnapshot snapshot;
    if (!Prepare(snapshot)) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    uint32_t given = 0;
    for (uint32_t h = 0; h < 2900 && given < 18; ++h) {
        const uint32_t age = IsRaceHorseSlotFree(h) || IsRaceHorseRetired(h) ? 0 : GetRaceHorseAge(h);
        if (age < 3 || age > 5 || IsPlayerHorse(h)) continue;
        SetRaceHorseOwner(h, kPlayerOwner);
        if (AcquireManagedHorseSlot(h) < kManagedHorseSlotNone) ++given;
    }
    SetAutoAdvanceWeeks(10);
    OpenAutoAdvancePanel();
    for (auto _ : state) {
        PlayAutoAdvanceWeekStart();
        PlayAutoAdvanceResults();
    }
    state.counters["horses"] = given;
    CloseAutoAdvancePanel();
    SetAutoAdvanceWeeks(0);
    snapshot.Restore();
}
BENCHMARK(AutoAdvanceWeekAnimations)->Unit(benchmark::kMillisecond);

}  // namespace
