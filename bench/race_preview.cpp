// The week's preview choice on the generated world of a new game: both picks (the overseas races
// of the table, then the domestic main races with each candidate's best entrant), the graded
// list and the comment with its rule, all but the screen. For the first classic's week and the
// week of the American championships, each reached by the weekly turns before it, and for every
// week of the year on the world as the first turn leaves it.
#include <benchmark/benchmark.h>

#include "database/game_state.h"
#include "database/initial_world.h"
#include "game/preview_comments.h"
#include "game/race_preview.h"
#include "game/title_flow.h"
#include "game/weekly_turn.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "world_snapshot.h"

namespace {

// A new game, its weekly turns run (without the preview) up to the week.
bool Prepare(uint32_t week)
{
    if (!StartSimulationWorld(false)) return false;
    if (StartNewGameAsFixedPlayer() != 1) return false;
    ResetGameStart();
    SetAutoAdvanceWeeks(52);
    for (uint32_t w = week >= 2 ? week - 2 : 0; w < week; ++w) {
        SetWeekIndex(w);
        SetAutoAdvanceWeeks(52);
        RunWeeklyTurn();
    }
    SetWeekIndex(week);
    return true;
}

uint32_t ChooseTheWeeksPreview()
{
    const PreviewFeature f = PickWeeklyFeature();
    uint16_t graded[kPreviewGradedRaces];
    const uint32_t n = ListWeekGradedRaces(graded);
    return ChoosePreviewComment(f.code, f.race, f.horse) + n;
}

void PreviewChoice(benchmark::State& state)
{
    const uint32_t week = uint32_t(state.range(0));
    if (!Prepare(week)) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ChooseTheWeeksPreview());
    const PreviewFeature f = PickWeeklyFeature();
    state.counters["featured horse"] = f.horse;
}
BENCHMARK(PreviewChoice)->Arg(15)->Arg(44)->Unit(benchmark::kMicrosecond);

void PreviewChoiceEveryWeek(benchmark::State& state)
{
    if (!Prepare(0)) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    for (auto _ : state)
        for (uint32_t w = 0; w < 52; ++w) {
            SetWeekIndex(w);
            benchmark::DoNotOptimize(ChooseTheWeeksPreview());
        }
    state.counters["per week"] = benchmark::Counter(52, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PreviewChoiceEveryWeek)->Unit(benchmark::kMillisecond);

}  // namespace
