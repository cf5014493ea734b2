// The graded-race calendar's order: week index x 2^24 + day x 2^16 + meeting kind, ascending.
#pragma once

#include <cstdint>

uint32_t GetCalendarRaceKey(uint16_t code);
