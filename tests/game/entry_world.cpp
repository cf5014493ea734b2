/*
 * Puts the shared game state into a known shape for tests: the date, chosen horses and their race
 * entries. Everything is written through the database setters, so each call changes the world that
 * later calls read. SetWeekIndex has to come before FindRaceThisWeek, which searches the current
 * period and week. ReadyRunners picks and prepares horses whose ids can go straight to
 * EnterAndSetUpRace, which moves the date to the race's own week.
 */
#include "race_week/race_coverage.h"
#include "race_week/race_day_state.h"
#include "game/entry_world.h"


#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_entry_screen.h"

void SetWeekIndex(uint32_t w)
{
    // A period holds four weeks, so index 7 becomes period 1, week 3.
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
}

std::vector<uint16_t> PickHorses(uint32_t first, uint32_t last, uint32_t n, const std::function<bool(uint32_t)>& test)
{
    std::vector<uint16_t> out;
    // Both ends of the range are included, and the result is shorter than n when too few horses
    // qualify, so callers should check its size.
    for (uint32_t h = first; h <= last && out.size() < n; ++h) {
        if (IsRaceHorseSlotFree(h) || IsRaceHorseRetired(h) || IsRaceHorseRetiring(h)) continue;
        if (!test || test(h)) out.push_back(uint16_t(h));
    }
    return out;
}

void MakeRaceReady(uint32_t horse)
{
    ClearRaceHorseNextRace(horse);
    SetRaceHorsePlace(horse, 0);
    SetRaceHorseAilment(horse, 0);
    ClearRaceHorseRestWeeks(horse);
    SetRaceHorseTravelDirection(horse, 0);
    SetRaceHorseTravelWeeks(horse, 0);
    SetRaceHorseCondition(horse, 80);
    SetRaceHorseConditionTrend(horse, 1);
}

void PlanRace(uint32_t horse, uint16_t code) { SetRaceHorseNextRace(horse, code, 1); }

std::vector<uint16_t> WeekRaces(uint32_t period, uint32_t week, std::vector<uint32_t> kinds)
{
    std::vector<uint16_t> out;
    for (uint32_t kind : kinds) {
        // Kinds up to kRaceKindLocal are tried on two days of 11 numbers, 22 candidates; slots
        // without a calendar race are dropped below.
        const uint32_t days = kind <= kRaceKindLocal ? 2 : 1;
        const uint32_t numbers = kind <= kRaceKindLocal ? 11 : kind == kRaceKindRegional ? 1 : 15;
        for (uint32_t day = 0; day < days; ++day)
            for (uint32_t number = 0; number < numbers; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, period, week, day, number);
                if (code != kRaceCodeNone && RaceCodeToIndex(code) != kRaceIdNone) out.push_back(code);
            }
    }
    return out;
}

uint16_t FindRaceThisWeek(uint32_t kind, uint32_t field, const std::function<bool(uint16_t)>& test)
{
    for (uint16_t code : WeekRaces(GetCurrentPeriod(), GetCurrentWeek(), {kind})) {
        const uint16_t race = RaceCodeToIndex(code);
        // The test receives the calendar index, while the caller gets back the race code.
        if (GetRaceFieldSize(race) >= field && (!test || test(race))) return code;
    }
    return kRaceCodeNone;
}

std::vector<uint32_t> ReadyRunners(uint32_t n, uint32_t players, uint32_t age)
{
    std::vector<uint32_t> horses;
    // Picking finishes before any owner changes, so giving horses away below cannot affect the
    // choice.
    for (uint16_t h : PickHorses(0, 2899, n, [&](uint32_t h) {
             return GetRaceHorseAge(h) == age && GetRaceHorseOwner(h) < kPlayerOwner && !IsForeignBredDomesticHorse(h);
         }))
        horses.push_back(h);
    for (uint32_t i = 0; i < horses.size(); ++i) {
        MakeRaceReady(horses[i]);
        if (i < players) GivePlayerHorse(horses[i]);
    }
    return horses;
}

int EnterAndSetUpRace(uint16_t code, const std::vector<uint32_t>& horses, int watched)
{
    SetCurrentPeriod(GetRaceCodePeriod(code));
    SetCurrentWeek(GetRaceCodeWeek(code));
    // Phase 2 is used only for a central race on a nonzero day; all others run in phase 1.
    SetWeekPhase(IsRaceCodeCentral(code) && GetRaceCodeDay(code) ? 2 : 1);
    for (uint32_t h : horses) {
        PlanRace(h, code);
        AddRaceEntryHorse(GetRaceEntrySlot(code, 1), h, GetRaceHorseJockey(h));
    }
    CountAilingHorses();
    // The day's coverage as the race day selects it: the meeting the day follows.
    g_RaceDayState.Reset(1);
    SelectRaceCoverage();
    return SetupWeekRace(GetRaceCodeKind(code), GetRaceCodeNumber(code), watched);
}

uint16_t CodeOfRace(uint32_t race)
{
    const uint16_t code = GetRaceCode(race);
    // The round trip through the index rejects a code that leads to a different race.
    return RaceCodeToIndex(code) == race ? code : kRaceCodeNone;
}

uint32_t GivePlayerHorse(uint32_t horse)
{
    SetRaceHorseOwner(horse, kPlayerOwner);
    return AcquireManagedHorseSlot(horse);
}

void MakeUnbeatenWinner(uint32_t horse)
{
    MakeRaceReady(horse);
    SetRaceHorseClass(horse, 6);
    SetRaceHorseClassEarnings(horse, 5000);
    // Only this copy takes the horse's age; the result rows below are written under the unchanged
    // code.
    uint16_t won = 0x5A60;
    SetRaceCodeAge(won, GetRaceHorseAge(horse));
    SetRaceHorseLastRace(horse, won);
    SetResultHorse(0x5A60, 0, 0, horse);
    SetResultPrevRace(0x5A60, 0, 0, kRaceCodeNone);
}
