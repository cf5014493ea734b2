// Races of the world the build wrote: the whole way of one race (SetupWeekRace, the jockeys'
// skills and the simulation to the outcome), unwatched and watched, per race, taking in turn
// every race of a Saturday that has a field (its own runners, a new seed each time, as the game
// runs them); and whole unwatched race days of varied weeks and days with every race filled from
// the world; and the events' calls of a race day during automatic advance, per race.
#include <benchmark/benchmark.h>

#include <vector>

#include "built_world.h"
#include "database/game_state.h"
#include "database/race_codes.h"
#include "events/event_manager.h"
#include "events/race_day_events.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_week/race_newspaper.h"
#include "support/race_fixtures.h"

namespace {

// This Saturday's races with a field to run, their entries made.
std::vector<uint16_t> RacesWithFields()
{
    std::vector<uint16_t> run;
    for (uint16_t code : FillRaceDay()) {
        SetupWeekRace(GetRaceCodeKind(code), GetRaceCodeNumber(code), 0);
        if (RunnerField::data.RunnerCount >= kMinRunnersToRun) run.push_back(code);
    }
    return run;
}

void OneRace(benchmark::State& state, int watched)
{
    if (!LoadBuiltRaceWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    // A Saturday of May with the races abroad.
    SetCurrentWeek(1);
    SetWeekPhase(1);
    const std::vector<uint16_t> races = RacesWithFields();
    if (races.empty()) return state.SkipWithError("no race this Saturday");
    CountAilingHorses();
    uint32_t seed = 1, runners = 0;
    size_t next = 0;
    for (auto _ : state) {
        const uint16_t code = races[next++ % races.size()];
        SetupWeekRace(GetRaceCodeKind(code), GetRaceCodeNumber(code), watched);
        g_GameRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
        RaceDescriptor::conditions.Seed = seed++;
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        runners += RunnerField::data.RunnerCount;
        benchmark::DoNotOptimize(g_RaceOutcome.OutcomeTimes[0]);
    }
    state.counters["races"] = double(races.size());
    state.counters["runners"] = double(runners) / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()));
}
void OneRaceUnwatched(benchmark::State& state) { OneRace(state, 0); }
void OneRaceWatched(benchmark::State& state) { OneRace(state, 1); }
BENCHMARK(OneRaceUnwatched)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneRaceWatched)->Unit(benchmark::kMicrosecond);

// Each iteration a race day of another week and day (six weeks of the year, Saturday and Sunday
// in turn), its entries made with the clock paused: the fields, the seeds and the races differ
// from one day to the next, as the game runs them.
void UnwatchedRaceDay(benchmark::State& state)
{
    if (!LoadBuiltRaceWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    const uint32_t weeks[] = {1, 14, 21, 30, 38, 47};
    double races = 0;
    size_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const uint32_t week = weeks[k % 6], phase = 1 + uint32_t(k / 6 % 2);
        ++k;
        SetCurrentPeriod(week / 4);
        SetCurrentWeek(week % 4);
        SetWeekPhase(phase);
        races += double(FillRaceDay().size());
        state.ResumeTiming();
        RunRaceNewspaper();
    }
    state.counters["races"] = races / double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(UnwatchedRaceDay)->Unit(benchmark::kMillisecond);


// The event calls of a race day during automatic advance, per race: the race day's owner cleared
// and every event after the race tried (none of them used up yet), taking in turn every race of a
// Saturday with a field, with the outcome of its own run.
void RaceDayEventsPerRace(benchmark::State& state)
{
    if (!LoadBuiltRaceWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    SetCurrentWeek(1);
    SetWeekPhase(1);
    SetAutoAdvanceWeeks(52);
    const std::vector<uint16_t> races = RacesWithFields();
    if (races.empty()) return state.SkipWithError("no race this Saturday");
    CountAilingHorses();
    std::vector<RaceOutcome> outcomes;
    for (uint16_t code : races) {
        SetupWeekRace(GetRaceCodeKind(code), GetRaceCodeNumber(code), 0);
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        outcomes.push_back(g_RaceOutcome);
    }
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t k = next++ % races.size();
        SetupWeekRace(GetRaceCodeKind(races[k]), GetRaceCodeNumber(races[k]), 0);
        g_RaceOutcome = outcomes[k];
        for (int32_t slot = 0; slot < 24; ++slot) g_EventManager.SetEventDone(5, slot, 0);
        state.ResumeTiming();
        g_EventManager.RaceEventOwner = 238;
        RunAfterRaceEvents();
    }
    SetAutoAdvanceWeeks(0);
    state.counters["races"] = double(races.size());
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(RaceDayEventsPerRace)->Unit(benchmark::kMicrosecond);

}  // namespace
