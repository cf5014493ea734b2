// Last week's feature races, which the story lines, the farm visits and the events look back at.
#pragma once

#include <cstdint>
#include <initializer_list>

// Walks last week's races in order (the week before the first of the year is the last of the year
// before), as codes of age 3 (age field 0): the tenth races of both days of each domestic meeting (only those
// whose code is valid), races 1..15 of each overseas meeting, and the regional race.
// Keeps those that name a race and that `keep` accepts, up to room; their number.
uint32_t ListLastWeekRaces(uint16_t* codes, uint32_t room, std::initializer_list<uint32_t> domesticKinds,
                           std::initializer_list<uint32_t> overseasKinds, bool (*keep)(uint16_t code));

// Room for every G1 race a week can hold: the tenth races of both days of the three domestic
// meetings, the American and European races 1..15 and the regional race.
inline constexpr uint32_t kLastWeekG1Room = 3 * 2 + 15 * 2 + 1;
// The codes (age 3, age field 0) of last week's G1 races, in that order (the week before the first of the
// year is the last of the year before); their number.
uint32_t ListLastWeekG1Races(uint16_t* codes);
