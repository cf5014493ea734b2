// The world's short step after the player's turn, before the week's races: the delegated mating
// question of two weeks, the race-right lists emptied in their races' weeks, underfilled races
// cancelled and the flags that live for one week cleared.
#pragma once

#include <cstdint>

void RunWeeklyHooks();

// The steps, in their order.
void PromptDelegatedMating();
void RunRaceDateHandlers();
void CancelUnderfilledRaces();
void ClearOwnerMilestoneFlags();
void ClearJockeyMilestoneFlags();

// The race-date table: each row's race and the race-right list its week empties.
inline constexpr uint32_t kRaceDateRows = 11;
extern const uint16_t g_RaceDateCodes[kRaceDateRows];
extern void (*const g_RaceDateHandlers[kRaceDateRows])();
