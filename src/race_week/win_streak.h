// The horse's current run of wins, as every line that names one counts it.
#pragma once

#include <cstdint>

// The consecutive wins from the horse's last race backwards, stored in *count.
void GetWinStreak(uint32_t horse, uint32_t* count);
