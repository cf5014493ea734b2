// One week of the simulated world, run at the start of the player's turn: the date's seed,
// the preview between two seedings, weather and going, the dated class changes, horse care,
// invitations, the event of the year, the week's entries, travel, the scripted events of the
// week and its notices. Deterministic for a given world and date but for the player's answers.
#pragma once

#include <cstdint>

void RunWeeklyTurn();
// The seed of the week: (year mod 10000 + 1) x (week + 1) x (period + 1) + 4321.
uint32_t WeeklySeed(uint32_t yearMod10000, uint32_t period, uint32_t week);
// The period and week the running turn keeps from its start.
uint32_t GetTurnPeriod();
uint32_t GetTurnWeek();

// The race-class changes of fixed weeks, and the end-of-meeting rule for raced newcomers.
void ApplyDatedClassChanges();
// The race code of the horse's earliest race, followed back from its last race along the
// results' previous-race links while the codes stay valid; 0xFFFF for a horse without races. A
// damaged chain is cut after six years of weekly races.
uint16_t FindFirstRace(uint32_t horse);
// Sets the notice flags of the week whose conditions hold; nothing during auto-advance.
void CheckWeeklyNotices();

