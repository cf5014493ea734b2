// The yearly events of the special weeks on the generated world of a new game in auto-advance:
// the births of WeekIndex 13 with their new-crop passes (the initial world's 1,200 mares in foal;
// the goal is under 30 ms on one core), the mating pass of WeekIndex 17 (about 2,300 mares, up to
// 450 candidates each; the goal is well under 100 ms), the first fan vote and the two
// invitations, then June's conception quotas (under 5 ms) and a delegation of twenty of the
// player's mares (under 50 ms) on the world after the pass. Each iteration starts from the same
// world, put back with the clock paused. Beside them one breeding forecast of a pairing of the world (the goal is under 5 us a call).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "breeding/annual_steps.h"
#include "breeding/conception.h"
#include "breeding/delegated_mating.h"
#include "database/farms.h"
#include "breeding/foal_forecast.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/game_state.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "game/special_races.h"
#include "game/stallion_choice.h"
#include "game/title_flow.h"
#include "game/weekly_turn.h"
#include "support/registration_player.h"
#include "database/race_entries.h"
#include "support/simulate_years.h"
#include "world_snapshot.h"

namespace {

bool Prepare(WorldSnapshot& snapshot)
{
    static bool ready = false;
    if (!ready) {
        if (!StartSimulationWorld(false) || StartNewGameAsFixedPlayer() != 1) return false;
        ResetGameStart();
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

// The births change the young horses, their ability records and the player's foal slots too.
class BirthSnapshot {
public:
    void Take(WorldSnapshot& world)
    {
        world.Take();
        foals_.resize(kFoalLayout.ImageSize());
        abilities_.resize(kAbilityLayout.ImageSize());
        slots_.resize(kFoalSlotLayout.ImageSize());
        SaveFoalTable(foals_.data());
        SaveAbilityTable(abilities_.data());
        SaveFoalSlotsImage(slots_.data());
    }
    void Restore(const WorldSnapshot& world) const
    {
        world.Restore();
        LoadFoalTable(foals_.data());
        LoadAbilityTable(abilities_.data());
        LoadFoalSlotsImage(slots_.data());
    }

private:
    std::vector<uint8_t> foals_, abilities_, slots_;
};

void BirthsWeek13(benchmark::State& state)
{
    WorldSnapshot world;
    BirthSnapshot births;
    if (!Prepare(world)) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    SetWeekIndex(13);
    births.Take(world);
    for (auto _ : state) {
        state.PauseTiming();
        births.Restore(world);
        state.ResumeTiming();
        RunFoalBirth();
    }
    uint32_t born = 0;
    for (uint32_t f = 0; f < kFoalCount; ++f) born += !IsFoalIdFree(f) && GetFoalAge(f) == 1;
    state.counters["births"] = born;
    births.Restore(world);
}
BENCHMARK(BirthsWeek13)->Unit(benchmark::kMillisecond);

// Pairings of the world's domestic stallions and mares, their ancestors and inputs made once.
void ForecastOfAPairing(benchmark::State& state)
{
    WorldSnapshot world;
    if (!Prepare(world)) {
        state.SkipWithError("the game could not start: build the default target first");
        return;
    }
    uint16_t stallions[kStallionCount + 1], mares[kBroodmareCount + 1];
    const uint32_t ns = ListStallions(1u << 31, stallions), nm = ListBroodmares(1u << 31, mares);
    struct Pairing {
        uint16_t stallion, mare;
        uint16_t foal[kFoalAncestorSize];
        CommonAncestorList crosses;
        MatingForecast inputs;
    };
    std::vector<Pairing> pairings(1000);
    for (size_t k = 0; k < pairings.size(); ++k) {
        Pairing& p = pairings[k];
        p.stallion = stallions[k % ns];
        p.mare = mares[(k * 7) % nm];
        uint16_t s15[kPedigreeArraySize], m15[kPedigreeArraySize];
        BuildPedigreeArray(GetStallionPedigree(p.stallion), s15);
        BuildPedigreeArray(GetBroodmarePedigree(p.mare), m15);
        BuildFoalAncestors(s15, m15, p.foal);
        SearchCommonAncestors(s15, m15, p.foal, &p.crosses);
        FillForecastInputs(p.inputs, BuildPedigreeFactorRecord(s15), BuildPedigreeFactorRecord(m15));
    }
    for (auto _ : state)
        for (const Pairing& p : pairings) {
            MatingForecast f = p.inputs;
            ForecastFoal(f, p.stallion, p.mare, p.foal, &p.crosses);
            benchmark::DoNotOptimize(f);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(pairings.size()));
}
BENCHMARK(ForecastOfAPairing)->Unit(benchmark::kMicrosecond);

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

// The world after week 17's pass (taken once), so that the season's steps find its bookings.
bool PrepareBooked(WorldSnapshot& snapshot)
{
    static bool booked = false;
    if (!Prepare(snapshot)) return false;
    if (!booked) {
        SetWeekIndex(17);
        AssignMatings();
        booked = true;
    }
    snapshot.Take();
    return true;
}

// June's quotas and the season's close over the world's booked mares.
void ConceptionJune(benchmark::State& state)
{
    RunRestored(
        state,
        [](WorldSnapshot& snapshot) {
            if (!PrepareBooked(snapshot)) return false;
            SetWeekIndex(25);
            return true;
        },
        [] { RunConceptionMonth(kConceptionJune); });
}
BENCHMARK(ConceptionJune)->Unit(benchmark::kMillisecond);

// The secretary books twenty open mares of the player's farm in June.
void DelegationOfTwentyMares(benchmark::State& state)
{
    RunRestored(
        state,
        [](WorldSnapshot& snapshot) {
            if (!PrepareBooked(snapshot)) return false;
            uint16_t mares[kBroodmareCount + 1];
            const uint32_t n = ListBroodmares(1u << 31, mares);
            uint32_t moved = 0;
            for (uint32_t m = 0; m < kBroodmareCount; ++m)
                if (!IsBroodmareSlotFree(m) && IsBroodmareOnPlayerFarm(m)) SetBroodmarePregnancy(m, 1);
            for (uint32_t i = 0; i < n && moved < 20; ++i) {
                if (GetBroodmareAge(mares[i]) > 16) continue;
                SetBroodmareFarm(mares[i], kPlayerFarm);
                SetBroodmarePregnancy(mares[i], 0);
                ++moved;
            }
            SetMoney(5'000'000);
            SetWeekIndex(25);
            snapshot.Take();
            return moved == 20;
        },
        [] { DelegatePlayerMatings(kDelegationJune); });
}
BENCHMARK(DelegationOfTwentyMares)->Unit(benchmark::kMillisecond);

}  // namespace
