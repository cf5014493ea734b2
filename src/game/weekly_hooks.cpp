#include "game/weekly_hooks.h"

#include "breeding/delegated_mating.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "race/next_race.h"
#include "race/runner_field.h"

namespace {

constexpr uint32_t kMatingWeekMay = 21, kMatingWeekJune = 25;
// The detailed persons of Kanto and Kansai.
constexpr uint32_t kDetailedIds = 1u << 31;
constexpr uint32_t kKantoKansai = 1u << 29 | 1u << 28;

}  // namespace

// Each race's week empties the list that collected its rights or entrants (rows 0..6 the trial
// rights of the big races, 7..10 the fan votes' and the invitations' entrants).
const uint16_t g_RaceDateCodes[kRaceDateRows] = {0x3A68, 0x5260, 0xA668, 0x3E60, 0x5660, 0xAA68,
                                                 0x4A60, 0x6668, 0xBE60, 0xCE60, 0xBE40};
void (*const g_RaceDateHandlers[kRaceDateRows])() = {
    ClearTrialRightsB, ClearTrialRightsB, ClearTrialRightsB,    ClearTrialRightsA,    ClearTrialRightsA,     ClearTrialRightsA,
    ClearTrialRightsC, ClearSelectedEntrants, ClearSelectedEntrants, ClearSelectedEntrants, ClearSelectedEntrantsB,
};

void RunWeeklyHooks()
{
    PromptDelegatedMating();
    RunRaceDateHandlers();
    CancelUnderfilledRaces();
    ClearOwnerMilestoneFlags();
    ClearJockeyMilestoneFlags();
    ClearWeeklyNoticeFlags();
}

void PromptDelegatedMating()
{
    const uint32_t week = GetCurrentWeekIndex();
    if (week == kMatingWeekMay) DelegatePlayerMatings(kDelegationMay);
    if (week == kMatingWeekJune) DelegatePlayerMatings(kDelegationJune);
}

void RunRaceDateHandlers()
{
    for (uint32_t row = 0; row < kRaceDateRows; ++row)
        if (IsRaceCodeThisWeek(g_RaceDateCodes[row])) g_RaceDateHandlers[row]();
}

void CancelUnderfilledRaces()
{
    uint16_t cancelled[kRaceEntrySlots];
    uint32_t m = 0;
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) {
        const uint16_t code = GetEntrySlotRaceCode(slot);
        if (!IsRaceCodeValid(code) || RaceCodeToIndex(code) >= kRaceCount) continue;
        // A copy: each new plan takes its horse out of the slot.
        uint16_t horses[kRaceEntryPlaces];
        const uint32_t n = GetRaceEntryList(slot, horses, nullptr);
        if (n >= kMinRunnersToRun) continue;
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t horse = horses[i];
            if (IsPlayerHorse(horse))
                AdvanceManagedHorsePlan(ManagedHorseSlot(horse), 0);
            else
                ChooseNextRace(horse, 0);
        }
        cancelled[m++] = code;
        ClearRaceEntrySlot(slot);
        ClearResultRecord(code, 0);
    }
    // The runners' new plans took them off the counts; a horse that still names a cancelled race
    // without being entered (its plan falls on this week a year on) stays counted, so the counts
    // are rebuilt from the horses rather than set to 0.
    RecountRaceDeclaredCounts(cancelled, m);
}

void ClearOwnerMilestoneFlags()
{
    uint16_t owners[kOwnerNone + 1];
    const uint32_t n = QueryOwners(kDetailedIds | kKantoKansai, nullptr, owners);
    for (uint32_t i = 0; i < n; ++i) SetOwnerWinMilestone(owners[i], 0);
}

void ClearJockeyMilestoneFlags()
{
    uint16_t jockeys[kJockeyNone + 1];
    const uint32_t n = QueryJockeys(kDetailedIds | kKantoKansai, nullptr, jockeys);
    for (uint32_t i = 0; i < n; ++i) SetJockeyWinMilestone(jockeys[i], 0);
}
