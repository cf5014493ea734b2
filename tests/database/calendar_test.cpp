// Calendar helpers: the conversions between weeks, months, periods, seasons, regions and areas as
// one table of worked cases; the current date read from the game state; the shuffles.
#include "database/calendar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "edge_cases.h"
#include "framework/random.h"
#include "person_tables.h"

namespace {

// A (period, week) or (month, week of month) pair packed as high * 100 + low, with the years
// crossed when there are any: years * 10000 + that.
uint32_t MonthWeek(uint32_t period, uint32_t week)
{
    // Both outputs start at 99, a number no month, period or week reaches, so a conversion that
    // writes nothing shows up as 9999 and can't pass for a real date such as 0.
    uint32_t m = 99, w = 99;
    WeekToMonthWeek(period, week, &m, &w);
    return m * 100 + w;
}

// Adds delta weeks to a date and packs the years crossed with the new date. The years are negative
// when the sum falls before week 0, while the period and week stay in their normal ranges: (0, 0)
// less 53 weeks gives -2 years and period 12, week 3, so -20000 + 1203 = -18797.
int32_t Added(uint32_t period, uint32_t week, int32_t delta)
{
    uint32_t p = 99, w = 99;
    const int32_t years = AddWeeks(period, week, delta, &p, &w);
    // The cast keeps the sum signed; without it the unsigned period and week would pull a negative
    // year count into unsigned arithmetic.
    return years * 10000 + int32_t(p * 100 + w);
}

// Month counterpart of Added, with no year count, so a wrap past either end of the 52 weeks shows
// only in the date. From (0, 0), -500 weeks is 20 modulo 52, and week 20 is month 4, week 3: 403.
// Month and week are signed so that a row can pass the invalid month -1, which counts from week 0.
uint32_t AddedMonthWeek(int32_t month, int32_t week, int32_t delta)
{
    uint32_t m = 99, w = 99;
    AddWeeksToMonthWeek(month, week, delta, &m, &w);
    return m * 100 + w;
}

// Returns 9999 when the month has no such week, because the conversion then leaves both outputs at
// their 99. MonthWeekToWeekIndex answers the same input with 0, which is also the index of a real
// week.
uint32_t PeriodWeekOfMonthWeek(int32_t month, int32_t week)
{
    uint32_t p = 99, w = 99;
    MonthWeekToPeriodWeek(month, week, &p, &w);
    return p * 100 + w;
}

// An index past the year wraps: 53 is week 1 again, which is period 0, week 1, packed as 1.
uint32_t PeriodWeekOfIndex(uint32_t n)
{
    uint32_t p = 99, w = 99;
    WeekIndexToPeriodWeek(n, &p, &w);
    return p * 100 + w;
}

struct Case {
    // Printed when the row fails; the rows share one EXPECT_EQ, so its source line alone would not
    // tell them apart.
    const char* what;
    // The call under test, held back until the loop runs it.
    EdgeRun result;
    // Signed, because dates that AddWeeks moves into an earlier year pack to negative numbers.
    int64_t expected;
};

// A period is four weeks, so the week index is period * 4 + week, from 0 to 51. Months follow
// periods until month 2, which has five weeks (8 to 12): week 12 is period 3, week 0 but month 2,
// week 4. The area rows chain in the same way: region 6 is country 10, and country 10 is area 4.
TEST(Calendar, Conversions)
{
    // Many rows come in pairs on either side of a limit, such as distances 1400 and 1401, or the
    // last valid input and the first invalid one. A changed limit should therefore fail at least
    // one row of its pair.
    const Case cases[] = {
        {"WeekToMonthWeek(2, 0), week 8", [] { return MonthWeek(2, 0); }, 200},
        {"WeekToMonthWeek(1, 3), week 7", [] { return MonthWeek(1, 3); }, 103},
        {"WeekToMonthWeek(12, 3), week 51", [] { return MonthWeek(12, 3); }, 1103},
        {"WeekToMonthWeek(13, 0)", [] { return MonthWeek(13, 0); }, 0},
        {"WeekToMonthWeek(3, 0), month 2's fifth week", [] { return MonthWeek(3, 0); }, 204},
        {"MonthWeekToWeekIndex(2, 4)", [] { return MonthWeekToWeekIndex(2, 4); }, 12},
        {"MonthWeekToWeekIndex(3, 4): month 3 has four weeks", [] { return MonthWeekToWeekIndex(3, 4); }, 0},
        {"MonthWeekToWeekIndex(11, 3)", [] { return MonthWeekToWeekIndex(11, 3); }, 51},
        {"MonthWeekToWeekIndex(12, 0)", [] { return MonthWeekToWeekIndex(12, 0); }, 0},
        {"MonthWeekToWeekIndex(-1, 0)", [] { return MonthWeekToWeekIndex(-1, 0); }, 0},
        {"MonthWeekToPeriodWeek(2, 4)", [] { return PeriodWeekOfMonthWeek(2, 4); }, 300},
        {"MonthWeekToPeriodWeek(3, 4) leaves the outputs", [] { return PeriodWeekOfMonthWeek(3, 4); }, 9999},
        {"WeekIndexToPeriodWeek(53)", [] { return PeriodWeekOfIndex(53); }, 1},
        {"WeekIndexToPeriodWeek(51)", [] { return PeriodWeekOfIndex(51); }, 1203},
        {"GetWeeksInMonth(2)", [] { return GetWeeksInMonth(2); }, 5},
        {"GetWeeksInMonth(3)", [] { return GetWeeksInMonth(3); }, 4},
        {"GetWeeksInMonth(12)", [] { return GetWeeksInMonth(12); }, 0},
        {"GetWeeksInMonth(-1)", [] { return GetWeeksInMonth(-1); }, 0},
        {"AddWeeks(0, 0, -1)", [] { return Added(0, 0, -1); }, -10000 + 1203},
        {"AddWeeks(12, 3, 1)", [] { return Added(12, 3, 1); }, 10000},
        {"AddWeeks(12, 3, 104): the same date two years on", [] { return Added(12, 3, 104); }, 21203},
        {"AddWeeks(0, 0, -53)", [] { return Added(0, 0, -53); }, -20000 + 1203},
        {"AddWeeks(0, 0, -52)", [] { return Added(0, 0, -52); }, -10000},
        {"AddWeeks(5, 2, 0)", [] { return Added(5, 2, 0); }, 502},
        {"AddWeeksToMonthWeek(11, 3, 1) wraps", [] { return AddedMonthWeek(11, 3, 1); }, 0},
        {"AddWeeksToMonthWeek(0, 0, -1)", [] { return AddedMonthWeek(0, 0, -1); }, 1103},
        {"AddWeeksToMonthWeek(2, 1, -52)", [] { return AddedMonthWeek(2, 1, -52); }, 201},
        {"AddWeeksToMonthWeek(2, 1, -53), below the old floor", [] { return AddedMonthWeek(2, 1, -53); }, 200},
        {"AddWeeksToMonthWeek(0, 0, -500)", [] { return AddedMonthWeek(0, 0, -500); }, 403},
        {"AddWeeksToMonthWeek(-1, 0, 5), an invalid month", [] { return AddedMonthWeek(-1, 0, 5); }, 101},
        {"IsDateBefore(3, 1, 3, 2)", [] { return IsDateBefore(3, 1, 3, 2); }, 1},
        {"IsDateBefore(3, 2, 3, 2)", [] { return IsDateBefore(3, 2, 3, 2); }, 0},
        {"IsDateBefore(2, 3, 3, 0)", [] { return IsDateBefore(2, 3, 3, 0); }, 1},
        {"SeasonOfMonth(11)", [] { return SeasonOfMonth(11); }, 3},
        {"SeasonOfMonth(2)", [] { return SeasonOfMonth(2); }, 0},
        {"SeasonOfMonth(7)", [] { return SeasonOfMonth(7); }, 1},
        {"SeasonOfMonth(10)", [] { return SeasonOfMonth(10); }, 2},
        {"SeasonOfMonth(1)", [] { return SeasonOfMonth(1); }, 3},
        {"RegionToCountry(2)", [] { return RegionToCountry(2); }, 1},
        {"RegionToCountry(3)", [] { return RegionToCountry(3); }, 4},
        {"RegionToCountry(4)", [] { return RegionToCountry(4); }, 3},
        {"RegionToCountry(5)", [] { return RegionToCountry(5); }, 7},
        {"RegionToCountry(6)", [] { return RegionToCountry(6); }, 10},
        {"RegionToCountry(7)", [] { return RegionToCountry(7); }, 8},
        {"RegionToCountry(15)", [] { return RegionToCountry(15); }, 0},
        {"RegionToCountry(22)", [] { return RegionToCountry(22); }, 0},
        {"CountryToArea(2)", [] { return CountryToArea(2); }, 1},
        {"CountryToArea(7)", [] { return CountryToArea(7); }, 2},
        {"CountryToArea(9)", [] { return CountryToArea(9); }, 3},
        {"CountryToArea(10)", [] { return CountryToArea(10); }, 4},
        {"CountryToArea(11)", [] { return CountryToArea(11); }, 5},
        {"CountryToArea(12)", [] { return CountryToArea(12); }, 0},
        {"RegionToArea(6)", [] { return RegionToArea(6); }, 4},
        {"RegionToArea(7)", [] { return RegionToArea(7); }, 3},
        {"RegionToArea(5)", [] { return RegionToArea(5); }, 2},
        {"RegionToArea(21)", [] { return RegionToArea(21); }, 0},
        {"TrackKindToArea(3)", [] { return TrackKindToArea(3); }, 1},
        {"TrackKindToArea(7)", [] { return TrackKindToArea(7); }, 5},
        {"TrackKindToArea(8)", [] { return TrackKindToArea(8); }, 0},
        {"TrackKindToArea(9)", [] { return TrackKindToArea(9); }, 0},
        {"FarmLocationToBirthCountry(6)", [] { return FarmLocationToBirthCountry(6); }, 0},
        {"FarmLocationToBirthCountry(7)", [] { return FarmLocationToBirthCountry(7); }, 1},
        {"FarmLocationToBirthCountry(12)", [] { return FarmLocationToBirthCountry(12); }, 6},
        {"DistanceCategory(1400, 0)", [] { return DistanceCategory(1400, 0); }, 0},
        {"DistanceCategory(1401, 0)", [] { return DistanceCategory(1401, 0); }, 1},
        {"DistanceCategory(2601, 0)", [] { return DistanceCategory(2601, 0); }, 4},
        {"DistanceCategory(1200, 200)", [] { return DistanceCategory(1200, 200); }, 0},
        {"DistanceCategory(2400, 200)", [] { return DistanceCategory(2400, 200); }, 3},
        {"DistanceCategory(2401, 200)", [] { return DistanceCategory(2401, 200); }, 4},
        {"DistanceCategory(2200, 400)", [] { return DistanceCategory(2200, 400); }, 6},
        {"DistanceCategory(2201, 400)", [] { return DistanceCategory(2201, 400); }, 7},
        {"DistanceCategory(2000, 500)", [] { return DistanceCategory(2000, 500); }, 8},
        {"DistanceCategory(1600, 600)", [] { return DistanceCategory(1600, 600); }, 5},
        {"DistanceCategory(2401, 600)", [] { return DistanceCategory(2401, 600); }, 7},
        {"IsGradedWinnersCupRace(0xBE63), any age", [] { return IsGradedWinnersCupRace(0xBE63); }, 1},
        {"IsPairedOlderRace(0xAE61)", [] { return IsPairedOlderRace(0xAE61); }, 1},
        {"IsPairedOlderRace(0xAE68)", [] { return IsPairedOlderRace(0xAE68); }, 0},
        {"IsOlderG1Race(0xB66F)", [] { return IsOlderG1Race(0xB66F); }, 1},
        {"IsOlderG1Race(0x3E60)", [] { return IsOlderG1Race(0x3E60); }, 0},
        {"IsDirtG1Race(0xBE41)", [] { return IsDirtG1Race(0xBE41); }, 1},
        {"IsClassicRace(0x5661)", [] { return IsClassicRace(0x5661); }, 1},
        {"IsClassicRace(0xFFFF)", [] { return IsClassicRace(0xFFFF); }, 0},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const Case& c : cases) EXPECT_EQ(c.result(), c.expected) << c.what;
}

// The date as the game state holds it: period, week and year counter.
void SetDate(uint32_t period, uint32_t week, uint32_t year = 0)
{
    // The reset comes before the setters so that it cannot undo the date they store.
    ResetGameState();
    SetCurrentPeriod(period);
    SetCurrentWeek(week);
    SetGameYearCounter(year);
}

TEST(Calendar, TheCurrentDateComesFromTheGameState)
{
    // Must be built before the first SetDate and live to the end of the test, since each SetDate
    // resets the game state again.
    const PersonTables tables;  // what the game state's reset resets
    // Period and month differ in this week, so a getter that mixed them up would fail. The year
    // has five digits to make the modulo visible.
    SetDate(3, 0, 12345);  // week 12: month 2, week 4
    EXPECT_EQ(GetCurrentWeekIndex(), 12u);
    EXPECT_EQ(GetCurrentMonth(), 2u);
    EXPECT_EQ(GetCurrentWeekOfMonth(), 4u);
    EXPECT_EQ(GetCurrentSeason(), 0u);
    EXPECT_EQ(IsLastWeekOfMonth(), 1);
    EXPECT_EQ(GetGameYear(), 12345u);
    EXPECT_EQ(GetGameYearMod10000(), 2345u);
    EXPECT_EQ(IsBeforeCurrentDate(2, 3), 1);
    // The comparison is strict: the current date is not before itself.
    EXPECT_EQ(IsBeforeCurrentDate(3, 0), 0);
    uint32_t p = 0, w = 0, m = 0, mw = 0;
    // 12 + 41 = 53, one week past the 52 of a year: one year is crossed and the date is period 0,
    // week 1.
    EXPECT_EQ(AddWeeksToCurrentDate(41, &p, &w), 1);
    EXPECT_EQ(p * 100 + w, 1u);
    AddWeeksToCurrentMonthWeek(-12, &m, &mw);
    EXPECT_EQ(m * 100 + mw, 0u);

    // The last week of a period but not of its month, as month 2 goes on to week 12.
    SetDate(2, 3);  // week 11: month 2, week 3
    EXPECT_EQ(IsLastWeekOfMonth(), 0);
    SetDate(0, 3);  // week 3: the last of month 0
    EXPECT_EQ(IsLastWeekOfMonth(), 1);
}

TEST(Calendar, TheRestartFlag)
{
    SetHomeTurnRestart(1);
    EXPECT_EQ(GetHomeTurnRestart(), 1);
    // Reads the global directly, to show that the setter and getter work on this variable and not
    // on a copy.
    EXPECT_EQ(g_HomeTurnRestart, 1);
    SetHomeTurnRestart(0);
    EXPECT_EQ(GetHomeTurnRestart(), 0);
}

TEST(Calendar, ShufflesDrawTwoPositionsPerSwap)
{
    // With n of 1 the only position is 0: nothing changes and nothing is drawn.
    uint16_t one[1] = {42};
    // A known seed makes a draw visible: if the seed still reads 99 after the ten requested swaps,
    // the generator was not used.
    RandomSeed(99);
    ShuffleArray16(one, 1, 10);
    EXPECT_EQ(one[0], 42);
    EXPECT_EQ(RandomGetSeed(), 99u);
    ShuffleArray16(one, 0, 10);  // an empty array has no position to draw
    EXPECT_EQ(one[0], 42);

    // Each swap exchanges the positions of the first and the second draw.
    std::vector<uint32_t> values = {10, 11, 12, 13, 14, 15};
    // A copy that the test shuffles by hand, as the reference for ShuffleArray32.
    std::vector<uint32_t> expected = values;
    RandomSeed(1234);
    // Three swaps over six positions take six draws, two for each swap. The two positions may be
    // equal, and that swap then changes nothing but still uses its draws.
    for (int s = 0; s < 3; ++s) {
        const uint16_t a = RandomBelow(6), b = RandomBelow(6);
        std::swap(expected[a], expected[b]);
    }
    // The loop above has moved the generator on, so it is seeded again to give the shuffle the
    // same six draws. A shuffle that drew more or fewer numbers per swap would pair them
    // differently.
    RandomSeed(1234);
    ShuffleArray32(values.data(), 6, 3);
    EXPECT_EQ(values, expected);
}

}  // namespace
