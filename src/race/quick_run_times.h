// The quick run's times: the base time of a run by its distance and where it is raced, and what
// the going, the youngest ages and a lower class add to it. The race engine draws its unwatched
// winners' times from them, and the world generator the times of its racing past, so that the
// records of that past are records the engine can break.
#pragma once

#include <cstdint>

// The base time in tenths of a second by distance index, surface (0 turf, 1 dirt) and whether
// the track lies abroad; 65535 beyond the table.
uint32_t QuickRunBaseTime(uint32_t distanceIndex, uint32_t surface, bool abroad);
// What the going (0..3) and a race of the youngest (or second youngest) age add to the base
// time.
uint32_t QuickRunAddition(uint32_t surface, uint32_t going, bool youngestAge, bool secondAge);
// The winner's time is the base time, the addition and RandomBelow(kQuickRunLuck), and below the
// open class RandomBelow(kQuickRunClassLuck) + kQuickRunClassLuck more.
inline constexpr uint32_t kQuickRunLuck = 10, kQuickRunClassLuck = 5;
