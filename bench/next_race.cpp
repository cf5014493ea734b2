// The next-race choice on the world the build wrote: ChooseNextRace for every racing horse at the
// start of the year and in week 30, in choices per second, each round starting from no plans at
// all so that the fields fill as the horses choose; and the choice of each category (and of the
// foreign-trained horses) alone, the declared counts of a whole round left in place.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "built_world.h"
#include "database/game_state.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "framework/random.h"
#include "race/next_race.h"
#include "race/race_choice.h"

namespace {

bool LoadWorld() { return LoadBuiltWorldOnce(LoadWholeBuiltWorld); }

void At(uint32_t weekOfYear)
{
    SetCurrentPeriod(weekOfYear / 4);
    SetCurrentWeek(weekOfYear % 4);
    SetWeekPhase(0);
}

std::vector<uint32_t> RacingHorses()
{
    std::vector<uint32_t> horses;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h)) horses.push_back(h);
    return horses;
}

void ClearPlans()
{
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) SetRaceHorseNextRace(h, kRaceCodeNone, 0);
    RecountRaceDeclaredCounts();
}

void EveryRacingHorse(benchmark::State& state)
{
    if (!LoadWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    At(uint32_t(state.range(0)));
    const std::vector<uint32_t> horses = RacingHorses();
    for (auto _ : state) {
        state.PauseTiming();
        ClearPlans();
        RandomSeed(1234);
        state.ResumeTiming();
        for (uint32_t h : horses) ChooseNextRace(h, 0);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(horses.size()));
    state.counters["horses"] = double(horses.size());
}
BENCHMARK(EveryRacingHorse)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

// The horses of a category (19 the foreign-trained), choosing without storing, after a whole
// round of choices has filled the fields.
void OneCategory(benchmark::State& state)
{
    if (!LoadWorld()) return state.SkipWithError("the world files were refused: build the default target first");
    const uint32_t week = uint32_t(state.range(0)), category = uint32_t(state.range(1));
    At(week);
    ClearPlans();
    RandomSeed(1234);
    const std::vector<uint32_t> all = RacingHorses();
    for (uint32_t h : all) ChooseNextRace(h, 0);
    std::vector<uint32_t> horses;
    for (uint32_t h : all) {
        // The short table's horses choose only as raced newcomers.
        if (IsShortHorseId(h) && (!IsDomesticHorseId(h) || GetRaceHorseClass(h) != 1)) continue;
        if (IsDomesticHorseId(h) ? LoadChoiceHorse(h, 0) == category : category == kChoiceForeign) horses.push_back(h);
    }
    if (horses.empty()) return state.SkipWithError("no horse of the category");
    uint64_t n = 0;
    for (auto _ : state)
        for (uint32_t h : horses) {
            benchmark::DoNotOptimize(IsDomesticHorseId(h) ? ChooseDomesticNextRace(h, 0) : ChooseForeignNextRace(h));
            ++n;
        }
    state.SetItemsProcessed(int64_t(n));
    state.counters["horses"] = double(horses.size());
}
BENCHMARK(OneCategory)->ArgsProduct({{0, 30}, benchmark::CreateDenseRange(0, 19, 1)})->Unit(benchmark::kMicrosecond);

}  // namespace
