// The race calendar: reading FRLDATA5.FRL and building the race plan from it (the blocks are
// allocated once), RaceCodeToIndex over every race code of the year, and the whole year's
// race query. Reads the calendar the build wrote beside the game.
#include <benchmark/benchmark.h>

#include <vector>

#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// The race tables on the build's calendar; false when the program would have ended.
bool LoadCalendar()
{
    plat::headless::Config config;
    config.programDirectory = FURLONGA_GAME_DIR;
    config.watchdogMs = 0xFFFFFFFFu;
    plat::headless::Install(config);
    FreeRaceTables();
    try {
        AllocRaceTables();
    } catch (const plat::ProcessExit&) {
        return false;
    }
    return true;
}

void ReadCalendarAndBuildPlan(benchmark::State& state)
{
    if (!LoadCalendar()) return state.SkipWithError("FRLDATA5.FRL was refused: build the default target first");
    for (auto _ : state) {
        ReadRaceCalendarFile();
        BuildRacePlan();
        benchmark::DoNotOptimize(GetRacePlanCode(0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRaceCalendarFileSize);
}
BENCHMARK(ReadCalendarAndBuildPlan)->Unit(benchmark::kMicrosecond);

// Every slot's code of the year, empty ones included.
std::vector<uint16_t> EverySlotCode()
{
    std::vector<uint16_t> codes;
    for (uint32_t period = 0; period <= 12; ++period)
        for (uint32_t week = 0; week < 4; ++week)
            for (uint32_t kind = 0; kind < kRaceKinds; ++kind)
                for (uint32_t day = 0; day < 2; ++day)
                    for (uint32_t number = 0; number < 15; ++number)
                        if (IsOpenSlotValid(kind, period, week, day, number))
                            codes.push_back(MakeRaceCode(period, week, day, kind, number, 3));
    return codes;
}

void CodeToIndex(benchmark::State& state)
{
    if (!LoadCalendar()) return state.SkipWithError("FRLDATA5.FRL was refused: build the default target first");
    const std::vector<uint16_t> codes = EverySlotCode();
    for (auto _ : state)
        for (uint16_t code : codes) benchmark::DoNotOptimize(RaceCodeToIndex(code));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(codes.size()));
}
BENCHMARK(CodeToIndex);

void QueryWholeYear(benchmark::State& state)
{
    if (!LoadCalendar()) return state.SkipWithError("FRLDATA5.FRL was refused: build the default target first");
    std::vector<uint16_t> list(kYearRaceSlots + 1);
    for (auto _ : state) benchmark::DoNotOptimize(QueryRaces(0, nullptr, list.data()));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(QueryWholeYear);

}  // namespace
