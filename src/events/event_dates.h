// The dates of the event conditions, in the two ways the events write them: as the player reads
// them ("4/2": April, second week, both counted from 1) and as the calendar counts them (month
// 0..11, week of the month 0..4). Conditions name a date in one of the two forms and never
// convert by hand.
#pragma once

#include <cstdint>

// Month 1..12 and week of the month 1..5, as the player reads a date.
struct PlayerDate {
    uint8_t month;
    uint8_t week;
};

// Month 0..11 and week of the month 0..4, as the calendar counts.
struct CalendarDate {
    uint8_t month;
    uint8_t week;
};

constexpr CalendarDate ToCalendarDate(PlayerDate d) { return {uint8_t(d.month - 1), uint8_t(d.week - 1)}; }

// Whether the date names a week of the calendar (March and October have a fifth week, April none).
bool IsRealDate(CalendarDate d);
bool IsRealDate(PlayerDate d);
// The week index 0..51 of the year; 52 for a date that names no week.
uint32_t WeekIndexOf(CalendarDate d);
uint32_t WeekIndexOf(PlayerDate d);
// Whether the current week is the date.
bool IsToday(CalendarDate d);
bool IsToday(PlayerDate d);
// The first year of a game (year counter 0).
bool IsFirstGameYear();
