// Game years through the headless run of whole years, every race unwatched, each from a new game:
// the year on the first line (GameYear), then a line of its own for each phase (weekly turn,
// race days, hooks, month end, year end), each the CPU time the phase took in a year, so that what
// a later rule adds to a phase shows there; and two lines of what runs inside the phases: the
// events' bodies (of the weekly turn, the race days and the year end together) and the year
// change (the year end less its awards). The years are run once, by the first line; the
// phases' lines read the same years. Counters: the calls of the phase a year and, on the year's
// line, the races run and the next races chosen. The goal is under 0.3 s a year on one core.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "events/event_manager.h"
#include "database/race_codes.h"
#include "events/race_day_events.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race/race_news.h"
#include "race_week/race_day_state.h"
#include "race_week/race_newspaper.h"
#include "support/framework_fixture.h"
#include "support/race_fixtures.h"
#include "support/simulate_years.h"

namespace {

constexpr int kYears = 5;

struct Years {
    bool ran = false;
    std::vector<SimulationResult> years;
};

const Years& RunYears()
{
    static Years y = [] {
        Years r;
        if (!StartSimulationWorld()) return r;
        for (int k = 0; k < kYears; ++k) {
            SimulationResult year = SimulateYears(1);
            if (!year.ran) return r;
            r.years.push_back(std::move(year));
        }
        ResetFramework();
        r.ran = true;
        return r;
    }();
    return y;
}

void GameYear(benchmark::State& state)
{
    const Years& y = RunYears();
    if (!y.ran) return state.SkipWithError("the game could not start: build the default target first");
    double races = 0, choices = 0;
    size_t k = 0;
    for (auto _ : state) {
        const SimulationResult& r = y.years[k++ % y.years.size()];
        double seconds = 0;
        for (const PhaseFigures& p : r.phases) seconds += p.seconds;
        state.SetIterationTime(seconds);
        for (const WeekReport& w : r.weeks) races += w.racesRun, choices += double(w.choices);
    }
    const double n = double(state.iterations());
    state.counters["races"] = races / n;
    state.counters["choices"] = choices / n;
}
BENCHMARK(GameYear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kYears);

// A phase of the turn loop, or with kTurnPhases the events' bodies and with kTurnPhases + 1 the
// year change (both inside the phases).
const PhaseFigures& FiguresOf(const SimulationResult& r, uint32_t line)
{
    return line < kTurnPhases ? r.phases[line] : line == kTurnPhases ? r.events : r.yearChange;
}

void Phase(benchmark::State& state, uint32_t line)
{
    const Years& y = RunYears();
    if (!y.ran) return state.SkipWithError("the game could not start: build the default target first");
    double calls = 0;
    size_t k = 0;
    for (auto _ : state) {
        const PhaseFigures& p = FiguresOf(y.years[k++ % y.years.size()], line);
        state.SetIterationTime(p.seconds);
        calls += double(p.calls);
    }
    state.counters["calls"] = calls / double(state.iterations());
}

void RegisterPhases()
{
    for (uint32_t k = 0; k < kTurnPhases + 2; ++k) {
        std::string name = std::string("GameYear/") + (k < kTurnPhases ? TurnPhaseName(TurnPhase(k)) : k == kTurnPhases ? "events" : "year change");
        for (char& c : name)
            if (c == ' ') c = '_';
        benchmark::RegisterBenchmark(name.c_str(), [k](benchmark::State& s) { Phase(s, k); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kYears);
    }
}
const int g_registered = (RegisterPhases(), 0);

// The weekly run of the main events (group 1 of the event manager) on the generated world, in a
// week where every condition is tried: none of them done, the eight rival players in play with
// forty horses each on their lists, six horses of the player, December's third week (the series
// prize looks through the year's results), automatic advance on so that nothing asks.
void MainEventsWeek(benchmark::State& state)
{
    RunYears();
    if (!StartNewGameWorld()) return state.SkipWithError("the game could not start: build the default target first");
    TakeOverPlayerHorses(6);
    uint32_t horse = 0;
    for (uint32_t i = 0; i < kRivalPlayers; ++i) {
        SetOwnerFamilyName(kFirstRivalPlayer + i, "大和田");
        for (uint32_t n = 0; n < 40 && horse < 2900; ++horse)
            if (!IsRaceHorseSlotFree(horse) && IsRaceHorseActive(horse) && !IsPlayerHorse(horse)) {
                SetRaceHorseOwner(horse, kFirstRivalPlayer + i);
                ++n;
            }
    }
    g_EventManager.BuildCandidateLists();
    const uint32_t week = MonthWeekToWeekIndex(11, 2);
    SetCurrentPeriod(week / 4);
    SetCurrentWeek(week % 4);
    SetAutoAdvanceWeeks(52);
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t k = 0; k < 160; ++k) g_EventManager.SetEventDone(1, k, 0);
        state.ResumeTiming();
        g_EventManager.RunEventsFrom(1, 0);
    }
    ResetFramework();
}
BENCHMARK(MainEventsWeek)->Name("GameYear/main_events_week")->Unit(benchmark::kMicrosecond);

// The home turn's search of the character events (group 2) on the generated world, in a week
// where every condition is tried and none holds: none of them done, the eight rival players in
// play with forty horses each on their lists, six horses of the player, the five befriended
// owners met, August's third week (no dated scene falls in it).
void CharacterEventsWeek(benchmark::State& state)
{
    RunYears();
    if (!StartNewGameWorld()) return state.SkipWithError("the game could not start: build the default target first");
    TakeOverPlayerHorses(6);
    uint32_t horse = 0;
    for (uint32_t i = 0; i < kRivalPlayers; ++i) {
        SetOwnerFamilyName(kFirstRivalPlayer + i, "大和田");
        for (uint32_t n = 0; n < 40 && horse < 2900; ++horse)
            if (!IsRaceHorseSlotFree(horse) && IsRaceHorseActive(horse) && !IsPlayerHorse(horse)) {
                SetRaceHorseOwner(horse, kFirstRivalPlayer + i);
                ++n;
            }
    }
    for (uint32_t owner : {7u, 11u, 13u, 23u, 35u}) SetOwnerFriendship(owner, 10);
    g_EventManager.BuildCandidateLists();
    const uint32_t week = MonthWeekToWeekIndex(7, 2);
    SetCurrentPeriod(week / 4);
    SetCurrentWeek(week % 4);
    g_EventManager.ClearWeekFlags();
    int32_t found = -1;
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t k = 0; k < 95; ++k) g_EventManager.SetEventDone(2, k, 0);
        state.ResumeTiming();
        found = g_EventManager.FindEligibleEvent(2, 0);
    }
    // The slot offered, -1 when none held as the week is meant to have it.
    state.counters["offered"] = found;
    ResetFramework();
}
BENCHMARK(CharacterEventsWeek)->Name("GameYear/character_events_week")->Unit(benchmark::kMicrosecond);

// The race-day driver in automatic advance over varied weeks of a new game's world, both days,
// every race filled: the whole day timed, and beside it the same races set up, run, told and
// followed by their events on their own. The iteration time is the driver's overhead a race (the
// day less the races on their own, divided by the day's races); the counters give both per race.
void RaceDayDriver(benchmark::State& state)
{
    if (!StartNewGameWorld()) return state.SkipWithError("the game could not start: build the default target first");
    SetAutoAdvanceWeeks(52);
    const uint32_t weeks[] = {3, 14, 21, 30, 38, 47};
    double dayMs = 0, bareMs = 0, races = 0;
    size_t k = 0;
    for (auto _ : state) {
        const uint32_t week = weeks[k % 6], phase = 1 + uint32_t(k / 6 % 2);
        ++k;
        SetCurrentPeriod(week / 4);
        SetCurrentWeek(week % 4);
        SetWeekPhase(phase);
        std::vector<uint16_t> codes = FillRaceDay();
        const std::clock_t day0 = std::clock();
        RunRaceNewspaper();
        const std::clock_t day1 = std::clock();
        codes = FillRaceDay();
        const std::clock_t bare0 = std::clock();
        uint32_t n = 0;
        for (uint16_t code : codes) {
            // Sunday runs only its central races.
            if (phase == 2 && GetRaceCodeKind(code) > 2) continue;
            if (!SetupWeekRace(GetRaceCodeKind(code), GetRaceCodeNumber(code), 0)) continue;
            RunRace(g_GameRaceDescriptor, g_GameRunnerField);
            ShowRaceNews();
            RunAfterRaceEvents();
            ++n;
        }
        const std::clock_t bare1 = std::clock();
        // Processor time, as the years' phases are measured.
        const double d = double(day1 - day0) * 1000.0 / CLOCKS_PER_SEC, b = double(bare1 - bare0) * 1000.0 / CLOCKS_PER_SEC;
        dayMs += d, bareMs += b, races += n;
        state.SetIterationTime(n ? (d - b) / 1000.0 / n : 0);
    }
    state.counters["races_a_day"] = races / double(state.iterations());
    state.counters["day_us_a_race"] = races ? dayMs * 1000.0 / races : 0;
    state.counters["races_alone_us_a_race"] = races ? bareMs * 1000.0 / races : 0;
    ResetFramework();
}
BENCHMARK(RaceDayDriver)->Name("GameYear/race_day_driver")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(12);

}  // namespace
