/*
 * Reports the zero-based first month and week of the year as 1.
 */
#include "database/calendar.h"
#include "newspaper/newspaper.h"

int IsFirstWeekOfYear() { return GetCurrentMonth() == 0 && GetCurrentWeekOfMonth() == 0 ? 1 : 0; }
