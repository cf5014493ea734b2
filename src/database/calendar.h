// Calendar helpers. A date of the game is a four-week period 0..12 and a week 0..3 of a
// 52-week year (the week of the year, period x 4 + week), plus the year counter; screens and
// rules also speak of calendar months of 4 or 5 weeks, seasons, regions, countries and areas.
// This is the arithmetic between those forms, with the small code mappings, the distance
// categories, the shuffles of id arrays, the fixed big races and the turn-restart flag.
#pragma once

#include <cstdint>

// Weeks of the calendar months 0..11 (52 in all; months 2, 4, 7 and 9 have five).
inline constexpr uint8_t kWeeksPerMonth[12] = {4, 4, 5, 4, 5, 4, 4, 5, 4, 5, 4, 4};

// ---- The current date ---------------------------------------------------------------------

uint32_t GetGameYear();
uint32_t GetGameYearMod10000();
uint32_t GetCurrentWeekIndex();
uint32_t GetCurrentMonth();
uint32_t GetCurrentWeekOfMonth();
void GetCurrentMonthWeek(uint32_t* month, uint32_t* weekOfMonth);
uint32_t GetCurrentSeason();
// Week 4 of the five-week months, week 3 of the others.
int IsLastWeekOfMonth();
int IsBeforeCurrentDate(uint32_t period, uint32_t week);

// ---- Conversions ----------------------------------------------------------------------------

// 4 or 5; 0 for a month outside 0..11.
uint32_t GetWeeksInMonth(int32_t month);
// Both 0 when the week of the year is 52 or more.
void WeekToMonthWeek(uint32_t period, uint32_t week, uint32_t* month, uint32_t* weekOfMonth);
// 0 for a month above 11 or a week of month not inside it.
uint32_t MonthWeekToWeekIndex(int32_t month, int32_t weekOfMonth);
void WeekIndexToPeriodWeek(uint32_t n, uint32_t* period, uint32_t* week);
// The outputs stay as they were for an invalid month or week.
void MonthWeekToPeriodWeek(int32_t month, int32_t weekOfMonth, uint32_t* period, uint32_t* week);
// The date delta weeks on (or back); returns the years crossed (negative going back).
int32_t AddWeeks(uint32_t period, uint32_t week, int32_t delta, uint32_t* outPeriod, uint32_t* outWeek);
int32_t AddWeeksToCurrentDate(int32_t delta, uint32_t* outPeriod, uint32_t* outWeek);
// The month and week of month delta weeks on, within the year (wrapping either way for any
// delta); an invalid month or week counts as the first week of the year.
void AddWeeksToMonthWeek(int32_t month, int32_t weekOfMonth, int32_t delta, uint32_t* outMonth,
                         uint32_t* outWeekOfMonth);
void AddWeeksToCurrentMonthWeek(int32_t delta, uint32_t* outMonth, uint32_t* outWeekOfMonth);
int IsDateBefore(uint32_t periodA, uint32_t weekA, uint32_t periodB, uint32_t weekB);
// 0 spring (months 2..4), 1 summer (5..7), 2 autumn (8..10), 3 winter (11, 0, 1).
uint32_t SeasonOfMonth(uint32_t month);

// ---- Regions, countries, areas ----------------------------------------------------------------

// Areas: 0 Japan, 1 North America, 2 Europe, 3 Oceania, 4 Hong Kong, 5 Dubai.
uint32_t RegionToCountry(uint32_t region);
uint32_t CountryToArea(uint32_t country);
uint32_t RegionToArea(uint32_t region);
uint32_t TrackKindToArea(uint32_t kind);
uint32_t FarmLocationToBirthCountry(uint32_t location);

// The distance aptitude category 0..8 of a distance in metres for a spread of 0, 200, 400 or
// any other.
uint32_t DistanceCategory(uint32_t distance, uint32_t spread);

// `swaps` exchanges of two positions drawn with RandomBelow(min(n, 65535)), first then second.
void ShuffleArray32(uint32_t* array, uint32_t n, uint32_t swaps);
void ShuffleArray16(uint16_t* array, uint32_t n, uint32_t swaps);

// ---- Fixed big races, by their canonical race codes ------------------------------------------

int IsGradedWinnersCupRace(uint16_t code);
int IsPairedOlderRace(uint16_t code);
int IsOlderG1Race(uint16_t code);
int IsDirtG1Race(uint16_t code);
int IsClassicRace(uint16_t code);

// ---- The turn loop's restart flag (not saved) -------------------------------------------------

extern int g_HomeTurnRestart;
int GetHomeTurnRestart();
void SetHomeTurnRestart(int value);
