/*
 * Answers whether a date of the first game year has passed; the current week itself has not.
 */
#include "game/game_dates.h"

#include "database/calendar.h"
#include "database/game_state.h"

int IsDatePast(uint32_t month, uint32_t weekOfMonth)
{
    if (GetGameYearCounter() != 0) return 1;
    const uint32_t current = GetCurrentMonth();
    return current > month || (current == month && GetCurrentWeekOfMonth() > weekOfMonth) ? 1 : 0;
}
