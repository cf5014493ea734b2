/*
 * Sends a horse to the domestic or foreign choice and stores the race code that comes back, even
 * when it is kRaceCodeNone. Each choice first loads the horse into the shared g_RaceChoice, which
 * the rotation, the room score and the searches then read, so loading must come first and two
 * choices cannot overlap. After a run, a follow-up big race is tried before the ordinary choice.
 */
#include "race/next_race.h"

#include "database/layer_hooks.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "race/big_race_rotations.h"
#include "race/race_choice.h"
#include "race/race_choice_strategies.h"

namespace {

constexpr uint32_t kForeignDetailedFirst = 2900, kForeignDetailedLast = 4499;

}  // namespace

uint16_t ChooseDomesticNextRace(uint32_t horse, uint32_t soon)
{
    const uint32_t category = LoadChoiceHorse(horse, soon);
    if (category > kChoiceClassicFilly) return RunChoiceSteps(GetCategoryStrategy(category));
    // A horse is out of form at trend 0 with condition 74 or less, or at trend 2 with condition
    // below 60. It goes straight to the fallback without drawing the rotation's chances.
    if (!soon && !IsChoiceHorseOutOfForm()) {
        const uint16_t race = AskBigRaceRotation();
        // The rotation's race is left the candidate: it must still have room.
        if (race != kRaceCodeNone && ScoreChoiceRoom() != 0) return race;
    }
    return RunChoiceSteps(GetBigRaceFallback(category));
}

uint16_t ChooseForeignNextRace(uint32_t horse)
{
    LoadForeignChoiceHorse(horse);
    // Only the detailed foreign horses are searched for: no search finds a race for the others.
    if (horse < kForeignDetailedFirst || horse > kForeignDetailedLast) return kRaceCodeNone;
    return RunChoiceSteps(GetOverseasStrategy(g_RaceChoice.group));
}

namespace {
uint64_t g_ChoiceCount = 0;
}

uint64_t GetNextRaceChoiceCount() { return g_ChoiceCount; }

void ChooseNextRace(uint32_t horse, uint32_t soon)
{
    if (horse >= kRaceHorseNone) return;
    ++g_ChoiceCount;
    // A short-table horse outside class 1 gets its planned race cleared instead of a search.
    if (IsShortHorseId(horse) && GetRaceHorseClass(horse) != 1) {
        SetRaceHorseNextRace(horse, kRaceCodeNone, 0);
        return;
    }
    uint16_t race = IsDomesticHorseId(horse) ? ChooseDomesticNextRace(horse, soon) : ChooseForeignNextRace(horse);
    // A race of next year is past an eight-year-old's last season.
    if (IsRaceCodeValid(race) && IsRaceCodeBeforeNow(race) && GetRaceHorseAge(horse) == 8) race = kRaceCodeNone;
    SetRaceHorseNextRace(horse, race, 0);
}

void ChooseRaceAfterRun(uint32_t race, uint32_t horse, uint32_t place)
{
    if (horse >= kRaceHorseNone) return;
    if (IsShortHorseId(horse)) {
        ChooseNextRace(horse, 0);
        return;
    }
    const bool player = IsPlayerHorse(horse);
    // A player's horse that still has a valid next race only advances its plan; nothing is chosen
    // and the jockey update below is skipped.
    if (player && IsRaceCodeValid(uint16_t(GetRaceHorseNextRace(horse)))) {
        AdvanceManagedHorsePlan(ManagedHorseSlot(horse), 0);
        return;
    }
    uint16_t next = kRaceCodeNone;
    if (race < kRaceCount && IsRaceOpenClass(race)) {
        // A player's horse gets no follow-up from an overseas G1 and falls through to the ordinary
        // choice.
        if (IsRaceCentral(race)) next = ChooseForeignNextBigRace(race, horse, place);
        else if (IsRaceOverseas(race) && IsRaceG1(race) && !player) next = ChooseOverseasNextBigRace(race, place);
    }
    if (next == kRaceCodeNone) ChooseNextRace(horse, 0);
    else SetRaceHorseNextRace(horse, next, 0);
    if (player) UpdateManagedHorseJockey(ManagedHorseSlot(horse));
}
