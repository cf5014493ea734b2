// Dates of the running game that the screens ask about.
#pragma once

#include <cstdint>

// 1 when the game year is not the first, or the current month (0..11) is later than the month,
// or it is that month and a later week of the month (0-based).
int IsDatePast(uint32_t month, uint32_t weekOfMonth);
