// Race codes: the packed 16-bit identifier of a race (period, week, number, day, kind, age).
#pragma once

#include <cstdint>

// The code with its age field (bits 0-2) cleared: the canonical code of the race.
uint16_t ClearRaceCodeAge(uint16_t code);
