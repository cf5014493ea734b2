/*
 * Counts a horse's unbroken run of wins by walking its race history.
 */
#include "race_week/win_streak.h"

#include "database/race_history.h"

void GetWinStreak(uint32_t horse, uint32_t* count)
{
    *count = CountHorseHistory(horse, [](uint32_t, uint16_t, uint32_t place, uint32_t) { return place == 0 ? 1 : 2; }, -1);
}
