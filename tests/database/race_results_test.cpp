// The results archive: the values of a record and their limits, brackets, year slots, times from
// the standard times, a race code that names no race, the file, and the history walks over a
// fixture chain with the age guard that keeps a renewed id from inheriting old places.
#include "database/race_results.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "database/race_calendar.h"
#include "database/race_entries.h"
#include "edge_cases.h"
#include "platform/platform.h"
#include "result_archive_fixture.h"
#include "support/framework_fixture.h"

namespace {

using ResultArchive = ResultArchiveTest;

// Writes results through the archive's setters and reads them back through its getters, addressed
// by a race code, a place counted from 0 and a number of years ago. The table-driven tests of
// single records clear the result before each case, while the year tests move the game-year
// counter, which decides the slot a year is kept in. The history tests lay races into the archive
// with Ran, which links each race to the horse's previous one, and the queries then go back from
// its last race. Counter, archive and horse records are shared state, so the order of the setup
// calls matters.
TEST_F(ResultArchive, RecordValuesAndTheirLimits)
{
    const uint16_t c = g1;
    // Several getters are packed into one number by decimal weights, so a single comparison checks
    // them together. Going 4, margin 25 and weather 5 give 0 + 19 * 10 + 0 = 190: going and
    // weather out of range fall back to 0, while the margin is held at 19. In the race word, 18
    // runners appear as 14 in the bits from 2 up.
    const EdgeCase cases[] = {
        {"finisher 18: horse 10000, jockey 400, popularity 17",
         [c] { return Sum({GetResultHorse(c, 18, 0), GetResultJockey(c, 18, 0) * 100000LL, GetResultPopularity(c, 18, 0) * 100000000LL}); },
         10000 + 400 * 100000LL + 17 * 100000000LL},
        {"finisher 18: no previous race, number 17, no time, bracket 1",
         [c] { return Sum({GetResultPrevRace(c, 18, 0), GetResultHorseNumber(c, 18, 0) * 100000LL, GetResultTimeOffset(c, 18, 0), GetResultBracket(c, 18, 0)}); },
         0xFFFF + 17 * 100000LL - 1 + 1},
        {"finisher 18 writes nothing", [c] { SetResultHorse(c, 18, 0, 7); SetResultJockey(c, 18, 0, 7); return GetResultHorse(c, 17, 0) + GetResultJockey(c, 0, 0); }, 10400},
        {"body weight 471 stores 370", [c] { SetResultBodyWeight(c, 0, 0, 471); return GetResultBodyWeight(c, 0, 0); }, 370},
        {"body weight 612 stores 370", [c] { SetResultBodyWeight(c, 0, 0, 612); return GetResultBodyWeight(c, 0, 0); }, 370},
        {"body weight 610 reads 610", [c] { SetResultBodyWeight(c, 0, 0, 610); return GetResultBodyWeight(c, 0, 0); }, 610},
        {"carried weight 80 stores 48, 79 reads 79",
         [c] { SetResultCarriedWeight(c, 1, 0, 80); const int64_t a = GetResultCarriedWeight(c, 1, 0); SetResultCarriedWeight(c, 2, 0, 79); return a * 100 + GetResultCarriedWeight(c, 2, 0); },
         4879},
        {"position group 4 stores 0", [c] { SetResultPositionGroup(c, 0, 0, 3); SetResultPositionGroup(c, 1, 0, 4); return GetResultPositionGroup(c, 0, 0) * 10 + GetResultPositionGroup(c, 1, 0); }, 30},
        {"number and popularity 20 store 17", [c] { SetResultHorseNumber(c, 0, 0, 20); SetResultPopularity(c, 0, 0, 20); return GetResultHorseNumber(c, 0, 0) + GetResultPopularity(c, 0, 0); }, 34},
        {"4 runners leave no result", [c] { SetResultRunnerCount(c, 0, 9); SetResultRunnerCount(c, 0, 4); return GetResultRunnerCount(c, 0) * 10 + IsResultEmpty(c, 0); }, 1},
        {"19 runners leave no result", [c] { SetResultRunnerCount(c, 0, 9); SetResultRunnerCount(c, 0, 19); return GetResultRunnerCount(c, 0) * 10 + IsResultEmpty(c, 0); }, 1},
        {"5 and 18 runners", [c] { SetResultRunnerCount(c, 0, 5); const int64_t a = GetResultRunnerCount(c, 0); SetResultRunnerCount(c, 0, 18); return a * 100 + GetResultRunnerCount(c, 0); }, 518},
        {"going 4, margin 25, weather 5", [c] { SetResultGoing(c, 0, 4); SetResultMargin(c, 0, 25); SetResultWeather(c, 0, 5); return Sum({GetResultGoing(c, 0), GetResultMargin(c, 0) * 10, GetResultWeather(c, 0) * 1000}); }, 190},
        {"going 3, margin 7, weather 4 kept", [c] { SetResultGoing(c, 0, 3); SetResultMargin(c, 0, 7); SetResultWeather(c, 0, 4); return Sum({GetResultGoing(c, 0), GetResultMargin(c, 0) * 10, GetResultWeather(c, 0) * 1000}); }, 4073},
        {"the race word keeps its fields apart", [c] { SetResultWeather(c, 0, 4); SetResultGoing(c, 0, 2); SetResultRunnerCount(c, 0, 18); SetResultMargin(c, 0, 19); return ReadField(GetResultRecord(c, 0), WordField(198, 2)); }, 2 | 14 << 2 | 19 << 6 | 4 << 11},
        {"a place of a horse not there is 18", [c] { SetResultHorse(c, 3, 0, 42); return FindResultPlace(c, 42, 0) * 100 + FindResultPlace(c, 43, 0); }, 318},
        {"no horse is never found", [c] { ClearResultRecord(c, 0); return FindResultPlace(c, 10000, 0); }, 18},
    };
    for (const EdgeCase& e : cases) {
        // The cases write to the same record, so each one starts from a cleared result; otherwise
        // a refused write could not be told from a value left by the case before.
        ClearResultRecord(g1, 0);
        EXPECT_EQ(e.run(), e.expected) << e.what;
    }
}

// Up to eight runners each have a bracket of their own. Beyond that the last brackets fill first:
// with 9 runners only bracket 7 holds two, with 16 each holds two, and with 18 brackets 6 and 7
// hold three.
TEST_F(ResultArchive, BracketsOfHorseNumbers)
{
    struct Case {
        uint32_t runners;
        std::vector<uint32_t> brackets;
    } cases[] = {
        {8, {0, 1, 2, 3, 4, 5, 6, 7}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 7}},
        {16, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}},
        {18, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        ClearResultRecord(g1, 0);
        // The bracket is worked out from the runner count as well as the number, so the count has
        // to be in the record before the brackets are read, and after the clear that would wipe
        // it.
        SetResultRunnerCount(g1, 0, c.runners);
        for (uint32_t b = 0; b < c.runners; ++b) {
            // Numbers count from 0 against runners counted from 1: the last number is runners - 1.
            SetResultHorseNumber(g1, b, 0, b);
            EXPECT_EQ(GetResultBracket(g1, b, 0), c.brackets[b]) << c.runners << " runners, number " << b;
        }
    }
    // A pair that names no runner of the field gives bracket 1, the same answer the limits test
    // expects for finisher 18.
    EXPECT_EQ(BracketOfHorseNumber(9, 10), 1u);
}

// The six slots are used as a ring that turns back one slot a year: the slot is (years ago - year)
// modulo 6, with years ago held at 5 first. Year 7, two years ago, gives -5 modulo 6 = 1; year 0,
// nine years ago, gives 5 and not 3.
TEST_F(ResultArchive, YearSlotsFollowTheGameYear)
{
    struct Case {
        uint32_t year, yearsAgo, slot;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 5, 5}, {0, 9, 5}, {1, 0, 5}, {1, 1, 0}, {1, 5, 4}, {6, 0, 0}, {7, 2, 1}};
    for (const Case& c : cases) {
        SetGameYearCounter(c.year);
        EXPECT_EQ(GetResultYearSlot(c.yearsAgo), c.slot) << "year " << c.year << ", " << c.yearsAgo << " years ago";
    }
    // Last year's results of year 1 are where year 0 kept this year's.
    SetGameYearCounter(0);
    SetResultHorse(g1, 0, 0, 77);
    SetGameYearCounter(1);
    EXPECT_EQ(GetResultHorse(g1, 0, 1), 77u);
    // One year ago in year 1 is slot 0, which starts at the beginning of the table, so the address
    // is the record index times the record size with no slot offset.
    EXPECT_EQ(GetResultRecord(g1, 1), g_Results.Data() + ResultIndex(g1) * kResultRecordSize);
}

// A world read for year 0 and played from another year keeps each year's results the same
// number of years ago.
TEST_F(ResultArchive, TheYearSetWithTheArchiveTurnedKeepsEachYearsResults)
{
    SetGameYearCounter(0);
    // Each year gets its own horse id, 100 + k, so a result that ends up under the wrong year
    // shows which year it came from.
    for (uint32_t k = 0; k < kResultYears; ++k) SetResultHorse(g1, 0, k, 100 + k);
    // The steps cover the same year set twice, moves forward, year 6 where the ring comes round to
    // slot 0, and a move back to year 1. Each starts from the arrangement the previous one left.
    for (uint32_t year : {2u, 2u, 5u, 6u, 1u}) {
        SetGameYearKeepingResults(year);
        EXPECT_EQ(GetGameYearCounter(), year);
        for (uint32_t k = 0; k < kResultYears; ++k) EXPECT_EQ(GetResultHorse(g1, 0, k), 100 + k) << year << " " << k;
    }
    // Only the counter moves with a plain set: the same slots now read as other years.
    SetGameYearCounter(2);
    // With the archive arranged for year 1, this year's 100 lies in slot 5. Year 2 looks for one
    // year ago in slot (1 - 2) modulo 6 = 5 as well, so it reads 100 where 101 was kept.
    EXPECT_NE(GetResultHorse(g1, 0, 1), 101u);
}

// The record keeps an offset from 0 to 254 above the standard time of the race's course, and the
// time is the sum of both. An offset of 300 is held at 254, giving 884 + 254 = 1138; one of -5 is
// held at 0, giving 884.
TEST_F(ResultArchive, TimesAreStandardTimesPlusOffsets)
{
    struct Case {
        const char* what;
        uint16_t code;
        int32_t offset;  // set; 255 leaves the cleared record
        int32_t time;
    } cases[] = {
        {"turf 1600 in Japan", g1, 20, 884 + 20},
        {"dirt 1800 in Japan", g3, 0, 1044},
        {"turf 1600 in Europe", overseas, 1, 945},
        {"254 is the slowest", g1, 254, 884 + 254},
        {"above 254 stores 254", g1, 300, 884 + 254},
        {"faster than the standard stores 0", g1, -5, 884},
        {"no time", g1, 255, -1},
        {"no standard time for 1100 turf", open, 3, -1},
    };
    for (const Case& c : cases) {
        ClearResultRecord(c.code, 0);
        // 255 is only this table's mark for not calling the setter. Passing it on would store 254,
        // the slowest time, instead of leaving the record without one.
        if (c.offset != 255) SetResultTimeOffset(c.code, 0, 0, c.offset);
        EXPECT_EQ(GetResultTime(c.code, 0, 0), c.time) << c.what;
        // The missing-time query has to agree with the -1, both for a cleared record and for a
        // race whose course has no standard time although its offset is set.
        EXPECT_EQ(IsResultTimeMissing(c.code, 0, 0), c.time == -1) << c.what;
    }
    uint8_t split[3];
    EXPECT_EQ(GetStandardTime(0, 0, 13, split), 1120u);
    // The split is minutes, seconds and tenths: 1120 tenths are 60 + 52 seconds and 0 tenths.
    EXPECT_EQ(split[0] * 10000 + split[1] * 100 + split[2], 1 * 10000 + 52 * 100 + 0);
    EXPECT_EQ(GetStandardTime(3, 0, 13), 535u);
    EXPECT_EQ(GetStandardTime(1, 1, 1), 618u);
    // The lookup by course answers 0xFFFF where there is no standard time, while the lookup by
    // race code answers -1, so callers must test for the value of the function they use.
    EXPECT_EQ(GetStandardTime(2, 1, 0), 0xFFFFu);
    EXPECT_EQ(GetRaceCodeStandardTime(0xFFFF), -1);
}

TEST_F(ResultArchive, ACodeNamingNoRaceReadsAClearedRecordAndWritesNothing)
{
    // Record 5043 is week 51's regional result.
    const uint16_t regional = AddRace(105, kRaceKindRegional, 51, 0, 0, 7);
    ASSERT_EQ(ResultIndex(regional), 5043u);
    SetResultHorse(regional, 0, 0, 55);
    const uint16_t invalid = 0xE000;  // period 14
    // A code that names no race gets the index kResultRecords, which readers and writers have to
    // catch before using it as an offset into the table.
    ASSERT_EQ(ResultIndex(invalid), kResultRecords);
    SetResultHorse(invalid, 0, 0, 66);
    SetResultRunnerCount(invalid, 0, 10);
    ClearResultRecord(invalid, 0);
    // Horse 55 is the witness: the two writes and the clear under the invalid code must leave a
    // real record alone. Reads under that code then give the cleared values, such as horse 10000.
    EXPECT_EQ(GetResultHorse(regional, 0, 0), 55u);
    EXPECT_EQ(GetResultHorse(invalid, 0, 0), 10000u);
    EXPECT_EQ(GetResultRunnerCount(invalid, 0), 0u);
    // Reading always has a cleared record to fall back on, but writing gets null, so a caller of
    // the write access must check the pointer.
    EXPECT_EQ(GetResultRecordForWrite(invalid, 0), nullptr);
}

TEST_F(ResultArchive, TheFileIsReadWholeAndAMissingOrShortOneEndsTheProgram)
{
    const auto path = std::filesystem::path(folder) / kResultFileName;
    std::vector<uint8_t> bytes(kResultFileSize, 0);
    // The marked byte lies in the second slot, so it only arrives if reading goes on past the
    // first one.
    bytes[kResultSlotSize + 7] = 0x5A;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ReadResultFile();
    EXPECT_EQ(g_Results.Data()[kResultSlotSize + 7], 0x5A);
    EXPECT_EQ(g_Results.Data()[0], 0);

    std::filesystem::resize_file(path, kResultFileSize - 1);
    // The program ends with exit code 0 even on this failure, so the code alone does not tell it
    // from a normal end.
    EXPECT_EQ(ExitCodeOf([] { ReadResultFile(); }), 0);
    g_Results.Alloc();  // the end freed every table
    std::filesystem::remove(path);
    EXPECT_EQ(ExitCodeOf([] { ReadResultFile(); }), 0);
}

// ---- History walks -----------------------------------------------------------------------------------

class HorseHistory : public ResultArchiveTest {
protected:
    void SetUp() override
    {
        // The base has to run first, since it fills in the race codes and clears the game state
        // that the lines below build on.
        ResultArchiveTest::SetUp();
        // A five-year-old: second in the maiden at 3, winner of the G3 at 4 and of the G1 at 5
        // and the open race at 5 (the last), third in Europe at 4.
        MakeHorse(kHorse, 5);
        // The G1 query relies on this class as well as on the chain: with 3 it finds the G1 won
        // this year, with 1 it does not.
        SetRaceHorseBestClassOlder(kHorse, 3);
        // Ran takes the horse's last race as the link of the new one, so the races must be laid
        // oldest first; a braced list is evaluated from left to right, which guarantees that. The
        // years ago follow from the ages: the maiden at 3 for a horse of 5 goes two years back.
        codes = {Ran(kHorse, maiden, 3, 1), Ran(kHorse, g3, 4, 0), Ran(kHorse, overseas, 4, 2), Ran(kHorse, g1, 5, 0),
                 Ran(kHorse, open, 5, 0)};
    }
    static constexpr uint32_t kHorse = 120;
    std::vector<uint16_t> codes;  // oldest first
};

TEST_F(HorseHistory, TheWalkFollowsTheChainNewestFirst)
{
    std::vector<uint16_t> seen;
    std::vector<uint32_t> places, years;
    // The callback's 1 counts a race and its 0 passes over it; the last argument limits how many
    // of the newest races are visited, and -1 sets no limit.
    const uint32_t wins = CountHorseHistory(kHorse, [&](uint32_t h, uint16_t code, uint32_t place, uint32_t k) {
        EXPECT_EQ(h, kHorse);
        seen.push_back(code);
        places.push_back(place);
        years.push_back(k);
        return place == 0 ? 1 : 0;
    }, -1);
    EXPECT_EQ(seen, std::vector<uint16_t>(codes.rbegin(), codes.rend()));
    EXPECT_EQ(places, (std::vector<uint32_t>{0, 0, 2, 0, 1}));
    EXPECT_EQ(years, (std::vector<uint32_t>{0, 0, 1, 1, 2}));
    EXPECT_EQ(wins, 3u);
    EXPECT_EQ(CountHorseHistory(kHorse, [](uint32_t, uint16_t, uint32_t, uint32_t) { return 1; }, 2), 2u);
    // A callback result of 2 ends the walk without counting that race: the newest places are 0, 0
    // and 2, so two are counted and the G3 behind them is not reached.
    EXPECT_EQ(CountHorseHistory(kHorse, [](uint32_t, uint16_t, uint32_t p, uint32_t) { return p == 2 ? 2 : 1; }, -1), 2u);
}

TEST_F(HorseHistory, QueriesOfTheHistory)
{
    const uint32_t empty = 130;
    MakeHorse(empty, 4);
    auto secondPlace = [](uint32_t, uint16_t, uint32_t p, uint32_t) { return p == 1 ? 1 : 0; };
    auto never = [](uint32_t, uint16_t, uint32_t, uint32_t) { return 0; };
    // The cases run in order on the same horse and are not reset between them. The one that lowers
    // the best class must stay behind the G1 query expecting 11. In the 321, the graded starts are
    // the G3, Europe and the G1, the G1 starts are the last two, and one was overseas.
    const EdgeCase cases[] = {
        {"a second place is found", [&] { return FindInHorseHistory(kHorse, secondPlace, -1); }, 1},
        {"not within the newest four", [&] { return FindInHorseHistory(kHorse, secondPlace, 4); }, 0},
        {"an empty history finds nothing", [&] { return FindInHorseHistory(empty, never, -1); }, 0},
        {"or everything", [&] { return FindInHorseHistoryOrEmpty(empty, never, -1) * 10 + FindInHorseHistoryOrEmpty(kHorse, never, -1); }, 10},
        {"the G3 won at 4, as that word", [&] { return HasWonRaceInHistory(kHorse, codes[1], -1); }, 1},
        {"not the same race at another age", [&] { uint16_t c = codes[1]; SetRaceCodeAge(c, 5); return HasWonRaceInHistory(kHorse, c, -1); }, 0},
        {"unbeaten this year", [&] { return IsUnbeatenThisYear(kHorse); }, 1},
        {"graded wins and graded dirt wins", [&] { return CountHorseGradedWins(kHorse) * 10 + CountHorseGradedDirtWins(kHorse); }, 21},
        {"graded, G1 and overseas starts", [&] { return Sum({CountHorseGradedStarts(kHorse) * 100, CountHorseG1Starts(kHorse) * 10, CountHorseOverseasStarts(kHorse)}); }, 321},
        {"a G1 won this year", [&] { return HasWonG1ThisYear(kHorse) * 10 + HasWonGradedThisYear(kHorse); }, 11},
        {"not a G1 winner by its record", [&] { SetRaceHorseBestClassOlder(kHorse, 1); return HasWonG1ThisYear(kHorse) * 10 + HasWonGradedThisYear(kHorse); }, 1},
        {"winner of the G1 this year, of the G3 a year ago", [&] { return IsRaceWinner(kHorse, g1, 0) * 10 + IsRaceWinner(kHorse, g3, 1); }, 11},
        {"second of the maiden two years ago is in the top two", [&] { return IsRaceWinner(kHorse, maiden, 2) * 10 + IsRaceTopTwo(kHorse, maiden, 2); }, 1},
        {"a horse without starts is unbeaten", [&] { return IsRaceHorseUnbeaten(empty) * 10 + GetRaceHorseStartCount(empty); }, 10},
        {"the finish counters make starts and wins",
         [&] { SetRaceHorseTurfFinishes(kHorse, 0, 2); SetRaceHorseDirtFinishes(kHorse, 0, 1); SetRaceHorseTurfFinishes(kHorse, 3, 4);
               // Starts are 2 + 1 + 4 = 7 and wins the counters of index 0, 2 + 1 = 3, so the sum
               // is 700 + 30 + 0. The five races in the chain do not enter into it.
               return Sum({GetRaceHorseStartCount(kHorse) * 100, GetRaceHorseWinCount(kHorse) * 10, IsRaceHorseUnbeaten(kHorse)}); },
         730},
    };
    for (const EdgeCase& e : cases) EXPECT_EQ(e.run(), e.expected) << e.what;
}

TEST_F(HorseHistory, ALostRaceThisYearEndsTheUnbeatenYear)
{
    const uint32_t horse = 121;
    MakeHorse(horse, 5);
    Ran(horse, g3, 4, 4);
    // This G1 result already holds kHorse in place 0, so Ran adds to it without clearing; another
    // horse needs a place of its own or it would overwrite the winner.
    Ran(horse, g1, 5, 1);
    EXPECT_FALSE(IsUnbeatenThisYear(horse));
    const uint32_t lastYearOnly = 122;
    MakeHorse(lastYearOnly, 5);
    Ran(lastYearOnly, g3, 4, 5);
    // The loss at 4 lies a year back, and a year without any start counts as unbeaten.
    EXPECT_TRUE(IsUnbeatenThisYear(lastYearOnly));
}

TEST_F(HorseHistory, ARenewedIdInheritsNoPlaces)
{
    // Id 9000 won the G1 a year ago as another horse; the id is now a three-year-old.
    const uint32_t renewed = 9000;
    MakeHorse(renewed, 3);
    // Written straight into the archive, because Ran would also link the race into the history of
    // the horse that has the id now.
    SetResultHorse(g1, 0, 1, renewed);
    EXPECT_EQ(FindResultPlace(g1, renewed, 1), 0u);
    // The plain search above finds the id, but a three-year-old would have been 2 a year ago, too
    // young for its races. At 4 it would have been 3, so the same record counts below.
    EXPECT_FALSE(IsHorseInRaceTop(renewed, g1, 5, 1));
    EXPECT_FALSE(IsRaceWinner(renewed, g1, 1));
    MakeHorse(renewed, 4);
    EXPECT_TRUE(IsRaceWinner(renewed, g1, 1));
}

TEST_F(HorseHistory, ADamagedChainEndsTheWalk)
{
    // The G1's previous race of the horse points back at the G1 itself: a loop.
    const uint32_t looping = 123;
    MakeHorse(looping, 5);
    const uint16_t code = Ran(looping, g1, 5, 4);
    SetResultPrevRace(code, 4, 0, code);
    uint32_t visited = 0;
    WalkHorseHistory(looping, -1, [](uint32_t, uint16_t, uint32_t, uint32_t) { return 0; }, &visited);
    // A loop has no end of its own, so the limit on visited races is what stops the walk.
    EXPECT_EQ(visited, kMaxHistoryRaces);
    // A code of an age above the horse's own ends it at once.
    const uint32_t young = 124;
    MakeHorse(young, 3);
    uint16_t older = g1;
    SetRaceCodeAge(older, 6);
    SetRaceHorseLastRace(young, older);
    WalkHorseHistory(young, -1, [](uint32_t, uint16_t, uint32_t, uint32_t) { return 0; }, &visited);
    // The visited count still held the loop's total, so 0 also shows that the walk sets it when it
    // ends before the first race. Age 6 for a horse of 3 would lie three years in the future.
    EXPECT_EQ(visited, 0u);
}

}  // namespace
