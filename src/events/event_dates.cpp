/*
 * Checks dates, converts them to week indexes and compares them with the current week. The
 * PlayerDate overloads reject zeros, then subtract 1 from both fields and hand over to the
 * CalendarDate ones, so 4/2 becomes month 3, week 1.
 */
#include "events/event_dates.h"

#include "database/calendar.h"
#include "database/game_state.h"

namespace {
constexpr uint32_t kMonths = 12, kWeeksInYear = 52;
}  // namespace

bool IsRealDate(CalendarDate d) { return d.month < kMonths && d.week < GetWeeksInMonth(d.month); }
// A zero must be refused before the conversion, where 0 - 1 would wrap to 255 in a uint8_t.
bool IsRealDate(PlayerDate d) { return d.month >= 1 && d.week >= 1 && IsRealDate(ToCalendarDate(d)); }

uint32_t WeekIndexOf(CalendarDate d) { return IsRealDate(d) ? MonthWeekToWeekIndex(d.month, d.week) : kWeeksInYear; }
uint32_t WeekIndexOf(PlayerDate d) { return IsRealDate(d) ? WeekIndexOf(ToCalendarDate(d)) : kWeeksInYear; }

bool IsToday(CalendarDate d) { return GetCurrentMonth() == d.month && GetCurrentWeekOfMonth() == d.week; }
bool IsToday(PlayerDate d) { return d.month >= 1 && d.week >= 1 && IsToday(ToCalendarDate(d)); }

bool IsFirstGameYear() { return GetGameYearCounter() == 0; }
