#include "game/preview_world.h"

#include "database/abilities.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "game/entry_world.h"

void ClearWeekEntrants()
{
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (IsRaceCodeRegular(next) && IsRaceCodeThisWeek(next)) ClearRaceHorseNextRace(h);
    }
}

void MakePlain(uint32_t horse, uint32_t speed)
{
    MakeRaceReady(horse);
    SetRaceHorseAgeField(horse, 1);
    SetRaceHorseSex(horse, 0);
    SetRaceHorseClass(horse, 6);
    SetRaceHorseClassEarnings(horse, 0);
    SetRaceHorseLastRace(horse, kRaceCodeNone);
    ClearRaceHorseLastGradedWin(horse);
    SetRaceHorseReputation(horse, 0);
    SetRaceHorseDevelopment(horse, 40);
    SetRaceHorseEnteredStable(horse, 1);
    for (uint32_t k = 0; k < 4; ++k) {
        SetRaceHorseTurfFinishes(horse, k, 0);
        SetRaceHorseDirtFinishes(horse, k, 0);
    }
    SetRaceHorseG1Wins(horse, 0);
    SetRaceHorseBestClass3(horse, 0);
    SetRaceHorseBestClassOlder(horse, 0);
    SetRaceHorseBestClassAbroad(horse, 0);
    const uint32_t ability = GetRaceHorseAbilityId(horse);
    SetAbilityDistanceCode(ability, 5);
    SetAbilitySpreadCode(ability, 1);
    SetAbilitySurfaceAptitude(ability, 1);
    SetRaceHorseSpeed(horse, speed);
}

std::vector<uint16_t> PlainHorses(uint32_t n, uint32_t speed, uint32_t first)
{
    std::vector<uint16_t> horses = PickHorses(first, 2899, n);
    for (uint16_t h : horses) MakePlain(h, speed);
    return horses;
}

void Enter(uint32_t horse, uint16_t code) { PlanRace(horse, code); }

void GiveHistory(uint32_t horse, const std::vector<PastRace>& races)
{
    const uint32_t age = GetRaceHorseAge(horse);
    const std::vector<PastRace>& list = races;
    auto withAge = [age](const PastRace& r) {
        uint16_t c = r.code;
        SetRaceCodeAge(c, age - r.yearsAgo);
        return c;
    };
    SetRaceHorseLastRace(horse, list.empty() ? kRaceCodeNone : withAge(list[0]));
    for (size_t i = 0; i < list.size(); ++i) {
        const PastRace& r = list[i];
        SetResultHorse(r.code, r.place, r.yearsAgo, horse);
        SetResultPrevRace(r.code, r.place, r.yearsAgo, i + 1 < list.size() ? withAge(list[i + 1]) : kRaceCodeNone);
        if (GetResultRunnerCount(r.code, r.yearsAgo) == 0) SetResultRunnerCount(r.code, r.yearsAgo, 12);
        const uint32_t place = r.place < 3 ? r.place : 3;
        SetRaceHorseTurfFinishes(horse, place, GetRaceHorseTurfFinishes(horse, place) + 1);
    }
}

void SetWinner(uint16_t code, uint32_t yearsAgo, uint32_t horse)
{
    SetResultHorse(code, 0, yearsAgo, horse);
    if (GetResultRunnerCount(code, yearsAgo) == 0) SetResultRunnerCount(code, yearsAgo, 12);
}

uint16_t FindRace(bool (*test)(uint16_t race))
{
    for (uint32_t id = 0; id < kRaceCount; ++id)
        if (IsRaceRecordUsed(id) && test(uint16_t(id))) return GetRaceCode(id);
    return kRaceCodeNone;
}
