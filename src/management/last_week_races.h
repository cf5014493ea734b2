// Last week's G1 races, which the story lines and the farm visits look back at.
#pragma once

#include <cstdint>

// Room for every G1 race a week can hold: the tenth races of both days of the three domestic
// meetings, the American and European races 1..15 and the regional race.
inline constexpr uint32_t kLastWeekG1Room = 3 * 2 + 15 * 2 + 1;
// The codes (age 3) of last week's G1 races, in that order (the week before the first of the
// year is the last of the year before); their number.
uint32_t ListLastWeekG1Races(uint16_t* codes);
