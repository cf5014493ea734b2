// The race-horse accessors as the weekly entry pass reads them: age, class, speed, next race,
// owner and trainer of all 10,000 ids, detailed and short, in horses per second.
#include <benchmark/benchmark.h>

#include "database/abilities.h"
#include "database/race_horses.h"

namespace {

// A world with every id used: each horse its own ability record and a spread of values.
void FillHorses()
{
    AllocAbilityTable();
    AllocRaceHorseTable();
    AllocRaceHorseSubTable();
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) {
        SetRaceHorseAbilityId(id, id);
        SetAbilitySpeed(id, 30 + id % 60);
        SetRaceHorseAgeField(id, id % 6);
        SetRaceHorseClass(id, id % 7);
        SetRaceHorseOwner(id, id % 238);
        SetRaceHorseTrainer(id, id % 222);
        SetRaceHorseNextRace(id, 0xFFFF, 0);
    }
}

void ReadEntryFields(benchmark::State& state)
{
    FillHorses();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (uint32_t id = 0; id < kRaceHorseNone; ++id)
            sum += GetRaceHorseAge(id) + GetRaceHorseClass(id) + GetRaceHorseSpeed(id) + GetRaceHorseNextRace(id) +
                   GetRaceHorseOwner(id) + GetRaceHorseTrainer(id);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRaceHorseNone);
    FreeRaceHorseSubTable();
    FreeRaceHorseTable();
    FreeAbilityTable();
}
BENCHMARK(ReadEntryFields)->Unit(benchmark::kMicrosecond);

}  // namespace
