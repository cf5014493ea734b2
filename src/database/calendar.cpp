/*
 * Converts between the game's ways of naming a date: period and week, week of the year, and month
 * with week of month. The current-date functions read period and week from the game state and pass
 * them through the same conversions that take explicit dates, and nothing here moves the date
 * forward. Week arithmetic works on a number from 0 to 51 and wraps within a 52-week year. The
 * rest are small lookup functions for areas, distances and race codes, a random shuffle, and one
 * global flag for the turn loop.
 */
#include "database/calendar.h"

#include <initializer_list>

#include "database/game_state.h"
#include "database/race_codes.h"
#include "framework/random.h"
#include "framework/utility.h"

int g_HomeTurnRestart = 0;

namespace {

// The week of the year of a month and week of month; -1 when either is invalid.
int32_t WeekIndexOfMonthWeek(int32_t month, int32_t weekOfMonth)
{
    // The month is checked before it is used as an index, so the order of these tests matters.
    if (month < 0 || month > 11 || weekOfMonth < 0 || weekOfMonth >= kWeeksPerMonth[month]) return -1;
    int32_t n = weekOfMonth;
    // Adds the lengths of the months before it. Month 3, week 1 gives 4 + 4 + 5 + 1 = 14.
    for (int32_t m = 0; m < month; ++m) n += kWeeksPerMonth[m];
    return n;
}

bool IsOneOf(uint16_t code, std::initializer_list<uint16_t> codes)
{
    // Only the code being tested has its age part cleared. Codes in the lists must already be in
    // that cleared form, or they would never match.
    const uint16_t canonical = ClearRaceCodeAge(code);
    for (uint16_t c : codes)
        if (c == canonical) return true;
    return false;
}

// Exchanges random pairs in place. The same position can be drawn twice, which leaves the array as
// it was but still uses up two random numbers.
template <typename T>
void Shuffle(T* array, uint32_t n, uint32_t swaps)
{
    // An empty array has no position to draw.
    if (!array || n == 0) return;
    // The cap keeps the cast from wrapping: 65,536 would turn into 0. In longer arrays the
    // positions from 65,535 onwards are never drawn.
    const uint16_t range = uint16_t(MinUInt(n, 65535));
    for (uint32_t s = 0; s < swaps; ++s) {
        const uint16_t a = RandomBelow(range);
        const uint16_t b = RandomBelow(range);
        const T t = array[a];
        array[a] = array[b];
        array[b] = t;
    }
}

}  // namespace

// ---- The current date ---------------------------------------------------------------------

uint32_t GetGameYear() { return GetGameYearCounter(); }

uint32_t GetGameYearMod10000() { return GetGameYearCounter() % 10000; }

uint32_t GetCurrentWeekIndex() { return GetCurrentPeriod() * 4 + GetCurrentWeek(); }

uint32_t GetCurrentMonth()
{
    // Safe to leave unset, since WeekToMonthWeek writes both outputs even when the date is out of
    // range.
    uint32_t month, week;
    GetCurrentMonthWeek(&month, &week);
    return month;
}

uint32_t GetCurrentWeekOfMonth()
{
    uint32_t month, week;
    GetCurrentMonthWeek(&month, &week);
    return week;
}

void GetCurrentMonthWeek(uint32_t* month, uint32_t* weekOfMonth)
{
    WeekToMonthWeek(GetCurrentPeriod(), GetCurrentWeek(), month, weekOfMonth);
}

uint32_t GetCurrentSeason() { return SeasonOfMonth(GetCurrentMonth()); }

int IsLastWeekOfMonth()
{
    uint32_t month, week;
    GetCurrentMonthWeek(&month, &week);
    // Weeks count from 0, hence the + 1: month 2 has five weeks, so its week 4 is the last.
    return week + 1 == kWeeksPerMonth[month] ? 1 : 0;
}

int IsBeforeCurrentDate(uint32_t period, uint32_t week)
{
    // Strictly before: the current week itself gives 0.
    return IsDateBefore(period, week, GetCurrentPeriod(), GetCurrentWeek());
}

// ---- Conversions ----------------------------------------------------------------------------

uint32_t GetWeeksInMonth(int32_t month) { return month >= 0 && month < 12 ? kWeeksPerMonth[month] : 0; }

void WeekToMonthWeek(uint32_t period, uint32_t week, uint32_t* month, uint32_t* weekOfMonth)
{
    // Widened to 64 bits so that a huge period can't wrap round to a small week number and pass as
    // a valid date.
    const uint64_t n = uint64_t(period) * 4 + week;
    uint32_t m = 0, w = 0;
    uint32_t start = 0;
    for (uint32_t i = 0; i < 12 && n < 52; ++i) {
        // Looks for the month whose span contains the week. Period 3, week 2 is week 14; months 0
        // to 2 cover weeks 0 to 12, month 3 starts at 13, so the result is month 3, week 1.
        if (n < start + kWeeksPerMonth[i]) {
            m = i;
            w = uint32_t(n) - start;
            break;
        }
        start += kWeeksPerMonth[i];
    }
    if (month) *month = m;
    if (weekOfMonth) *weekOfMonth = w;
}

uint32_t MonthWeekToWeekIndex(int32_t month, int32_t weekOfMonth)
{
    const int32_t n = WeekIndexOfMonthWeek(month, weekOfMonth);
    // An invalid month or week gives 0, the same as the first week of the year. Callers that need
    // to tell them apart must check beforehand.
    return n < 0 ? 0 : uint32_t(n);
}

void WeekIndexToPeriodWeek(uint32_t n, uint32_t* period, uint32_t* week)
{
    if (period) *period = (n % 52) / 4;
    // Needs no reduction by 52 first, because 52 is a multiple of 4: week 55 gives period 0, week
    // 3.
    if (week) *week = n & 3;
}

void MonthWeekToPeriodWeek(int32_t month, int32_t weekOfMonth, uint32_t* period, uint32_t* week)
{
    const int32_t n = WeekIndexOfMonthWeek(month, weekOfMonth);
    if (n >= 0) WeekIndexToPeriodWeek(uint32_t(n), period, week);
}

int32_t AddWeeks(uint32_t period, uint32_t week, int32_t delta, uint32_t* outPeriod, uint32_t* outWeek)
{
    const int64_t a = int64_t(period) * 4 + week + delta;
    int64_t c, years;
    if (a < 0) {
        // The C++ remainder of a negative number is not positive, so dates before week 0 are
        // counted back from week 51. One week before the start, a = -1, gives c = 51 and -1 years;
        // a = -52 gives c = 0, still -1 year; a = -53 gives c = 51 and -2 years.
        c = 51 - (51 - a) % 52;
        years = -((51 - a) / 52);
    } else {
        c = a;
        years = a / 52;
    }
    const int64_t d = c % 52;
    if (outPeriod) *outPeriod = uint32_t(d / 4);
    if (outWeek) *outWeek = uint32_t(d % 4);
    return int32_t(years);
}

int32_t AddWeeksToCurrentDate(int32_t delta, uint32_t* outPeriod, uint32_t* outWeek)
{
    return AddWeeks(GetCurrentPeriod(), GetCurrentWeek(), delta, outPeriod, outWeek);
}

void AddWeeksToMonthWeek(int32_t month, int32_t weekOfMonth, int32_t delta, uint32_t* outMonth,
                         uint32_t* outWeekOfMonth)
{
    // Taken modulo 52 on both sides: a delta below -52 still lands inside the year.
    const int64_t n = int64_t(MonthWeekToWeekIndex(month, weekOfMonth)) + delta;
    // The first remainder lies between -51 and 51, and adding 52 makes it positive. From the first
    // week of the year, a delta of -60 gives -8, then 44, which is month 10, week 0.
    const uint32_t w = uint32_t((n % 52 + 52) % 52);
    WeekToMonthWeek(w / 4, w % 4, outMonth, outWeekOfMonth);
}

void AddWeeksToCurrentMonthWeek(int32_t delta, uint32_t* outMonth, uint32_t* outWeekOfMonth)
{
    uint32_t month, week;
    GetCurrentMonthWeek(&month, &week);
    AddWeeksToMonthWeek(int32_t(month), int32_t(week), delta, outMonth, outWeekOfMonth);
}

int IsDateBefore(uint32_t periodA, uint32_t weekA, uint32_t periodB, uint32_t weekB)
{
    // Compares the period first and the week only on a tie. No year is involved, so dates on
    // either side of a year's end compare by position alone.
    return periodA < periodB || (periodA == periodB && weekA < weekB) ? 1 : 0;
}

uint32_t SeasonOfMonth(uint32_t month)
{
    static constexpr uint8_t kSeasons[12] = {3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    // A month above 11 gives 0, which is also the value for spring.
    return month < 12 ? kSeasons[month] : 0;
}

// ---- Regions, countries, areas ----------------------------------------------------------------

uint32_t RegionToCountry(uint32_t region)
{
    switch (region) {
    case 2: return 1;  // 米国
    case 3: return 4;  // 英国
    case 4: return 3;  // 愛国
    case 5: return 7;  // 仏国
    case 6: return 10; // 香港
    case 7: return 8;  // オセアニア
    default: return 0;
    }
}

uint32_t CountryToArea(uint32_t country)
{
    static constexpr uint8_t kAreas[12] = {0, 1, 1, 2, 2, 2, 2, 2, 3, 3, 4, 5};
    return country < 12 ? kAreas[country] : 0;
}

uint32_t RegionToArea(uint32_t region)
{
    // Gives the same result as RegionToCountry followed by CountryToArea for every region; region
    // 6, for instance, goes through country 10 to area 4. A change to one of the three tables has
    // to be carried into the others.
    static constexpr uint8_t kAreas[8] = {0, 0, 1, 2, 2, 2, 4, 3};
    return region < 8 ? kAreas[region] : 0;
}

uint32_t TrackKindToArea(uint32_t kind)
{
    static constexpr uint8_t kAreas[9] = {0, 0, 0, 1, 2, 3, 4, 5, 0};
    return kind < 9 ? kAreas[kind] : 0;
}

// The comparison also protects the unsigned subtraction: location 7 gives 1, while 6 and below
// give 0 instead of wrapping.
uint32_t FarmLocationToBirthCountry(uint32_t location) { return location > 6 ? location - 6 : 0; }

uint32_t DistanceCategory(uint32_t distance, uint32_t spread)
{
    struct Step {
        uint32_t upTo;
        uint32_t category;
    };
    // Limits are inclusive, and each table ends with the largest 32-bit value, which guarantees
    // that the search below stops. A distance of 1800 falls into category 1 for spread 0, 2 for
    // spread 200, 6 for spread 400 and 8 for other spreads.
    static constexpr Step kSpread0[] = {{1400, 0}, {1800, 1}, {2200, 2}, {2600, 3}, {0xFFFFFFFFu, 4}};
    static constexpr Step kSpread200[] = {{1200, 0}, {1600, 1}, {2000, 2}, {2400, 3}, {0xFFFFFFFFu, 4}};
    static constexpr Step kSpread400[] = {{1600, 5}, {2200, 6}, {0xFFFFFFFFu, 7}};
    static constexpr Step kOther[] = {{1600, 5}, {2400, 8}, {0xFFFFFFFFu, 7}};
    const Step* s = spread == 0 ? kSpread0 : spread == 200 ? kSpread200 : spread == 400 ? kSpread400 : kOther;
    while (distance > s->upTo) ++s;
    return s->category;
}

void ShuffleArray32(uint32_t* array, uint32_t n, uint32_t swaps) { Shuffle(array, n, swaps); }

void ShuffleArray16(uint16_t* array, uint32_t n, uint32_t swaps) { Shuffle(array, n, swaps); }

// ---- Fixed big races ----------------------------------------------------------------------------

int IsGradedWinnersCupRace(uint16_t code) { return IsOneOf(code, {0xBE60}); }

int IsPairedOlderRace(uint16_t code) { return IsOneOf(code, {0x4668, 0xAE60}); }

int IsOlderG1Race(uint16_t code)
{
    // Contains both codes of IsPairedOlderRace, so a race can satisfy the two tests together.
    return IsOneOf(code, {0x3270, 0x4668, 0x5A60, 0x9E60, 0xAE60, 0xB668, 0xBA68});
}

int IsDirtG1Race(uint16_t code) { return IsOneOf(code, {0x1E60, 0xBE40}); }

int IsClassicRace(uint16_t code) { return IsOneOf(code, {0x3A68, 0x3E60, 0x5260, 0x5660, 0xAA68}); }

// ---- The restart flag ---------------------------------------------------------------------------

int GetHomeTurnRestart() { return g_HomeTurnRestart; }

void SetHomeTurnRestart(int value) { g_HomeTurnRestart = value; }
