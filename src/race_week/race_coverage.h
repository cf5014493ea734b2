// Which races of the day get the race-week newspaper, and the player's runners of a race slot.
#pragma once

#include <cstdint>

// Both coverage options (3 during automatic advance) decide over the day's central races of five
// runners or more: the player's races by one, the others by the other (0 all, 1 GI, 2 graded,
// 3 none). The meeting of the player's earliest race is the one shown; without any race covered
// the home meeting with track 10 and no coverage. Stored into g_RaceDayState.
void SelectRaceCoverage();
// The player's horses among the entries of the race slot (kind, day, number).
uint32_t CountPlayerRunners(uint32_t kind, uint32_t day, uint32_t number);
// Whether the current race's field holds a runner of the player.
int HasPlayerRunner();
