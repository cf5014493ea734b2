// The yearly events of the special weeks on the generated world of a new game in auto-advance:
// the mating pass of WeekIndex 17 (about 2,300 mares, up to 450 candidates each; the goal is well
// under 100 ms on one core), the first fan vote and the two invitations. Each iteration starts
// from the same world, put back with the clock paused.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "breeding/annual_steps.h"
#include "database/broodmares.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "game/special_races.h"
#include "game/title_flow.h"
#include "game/weekly_turn.h"
#include "support/registration_player.h"
#include "race/race_entries.h"
#include "support/simulate_years.h"
#include "world_snapshot.h"

namespace {

bool Prepare(WorldSnapshot& snapshot)
{
    static bool ready = false;
    if (!ready) {
        if (!StartSimulationWorld(false) || StartNewGameAsFixedPlayer() != 1) return false;
        ResetGameStart();
        SetAutoAdvanceHold(1);
        SetAutoAdvanceWeeks(52);
        ready = true;
    }
    snapshot.Take();
    return true;
}

// The step in the week, from the same world each time.
template <typename Step>
void RunInWeek(benchmark::State& state, uint32_t week, Step step)
{
    RunRestored(
        state,
        [week](WorldSnapshot& snapshot) {
            if (!Prepare(snapshot)) return false;
            SetWeekIndex(week);
            return true;
        },
        step);
}

void MatingPassWeek17(benchmark::State& state)
{
    RunInWeek(state, 17, [] { AssignMatings(); });
}
BENCHMARK(MatingPassWeek17)->Unit(benchmark::kMillisecond);

void FanVoteA(benchmark::State& state)
{
    RunInWeek(state, 23, [] { RunFanVoteA(); });
}
BENCHMARK(FanVoteA)->Unit(benchmark::kMillisecond);

void PointsInvitation(benchmark::State& state)
{
    RunInWeek(state, 8, [] { SelectPointsInvitee(); });
}
BENCHMARK(PointsInvitation)->Unit(benchmark::kMillisecond);

void InternationalInvitees(benchmark::State& state)
{
    RunInWeek(state, 45, [] { SelectOverseasInvitees(); });
}
BENCHMARK(InternationalInvitees)->Unit(benchmark::kMillisecond);

}  // namespace
