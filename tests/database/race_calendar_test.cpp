// The race calendar: fixture calendars written by the generator's writer and read through
// AllocRaceTables; the prize and credit rules; the lookups of races, slots, meetings and
// tracks; the damaged files and the blocks that cannot be had, each ending the program.
#include "database/race_calendar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "database/game_state.h"
#include "database/race_codes.h"
#include "framework/memory_block.h"
#include "support/framework_fixture.h"
#include "support/race_calendar_fixture.h"

namespace hl = plat::headless;

namespace {

// Places count from 0, the winner. Prize index 0 pays 500, 200, 125, 75 and 50, which is 100, 40,
// 25, 15 and 10 per cent, and a sixth place gets nothing. Index 62 is the last with a prize; 63
// and 64 give 0 even to the winner.
TEST(RacePrizes, EachPlaceTakesItsShareOfTheFirstPrize)
{
    struct Case {
        uint32_t index, place, prize;
    } cases[] = {
        {0, 0, 500},   {0, 1, 200},   {0, 2, 125}, {0, 3, 75}, {0, 4, 50}, {0, 5, 0},
        {7, 2, 248},   // (990 x 25 + 50) / 100
        {62, 0, 30000}, {63, 0, 0}, {63, 1, 0}, {64, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PrizeForPlace(c.index, c.place), c.prize) << c.index << " " << c.place;
}

// The rows sit on both sides of each step. A winner's prize of 1199 gives 400 and 1200 gives 600;
// 1215 also gives 600, its half of 607 cut to a ten. A second place in a graded race is credited
// 150 for 155, stays at 160 from 160 to 479, then takes half from 480, so 495 gives 240.
TEST(RacePrizes, TheEarningsCreditAtItsEdges)
{
    struct Case {
        uint32_t prize, place;
        int graded;
        uint32_t credit;
    } cases[] = {
        {0, 0, 1, 0},       {500, 0, 0, 400},    {1199, 0, 1, 400},  {1200, 0, 0, 600},   {1215, 0, 0, 600},
        {150, 1, 1, 150},   {155, 1, 1, 150},    {160, 1, 1, 160},   {161, 1, 1, 160},    {479, 1, 1, 160},
        {480, 1, 1, 240},   {495, 1, 1, 240},
        // A second place of an open race, and the places beyond, give nothing.
        {480, 1, 0, 0},     {4000, 1, 0, 0},     {1250, 2, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EarningsCreditOfPrize(c.prize, c.place, c.graded), c.credit) << c.prize << " " << c.place;
}

// The calendar that the lookup tests share. AddRace takes the id, kind, week of the year, day,
// number and class, and returns the race's code. Weeks run from 0 to 51 as period x 4 + week, so
// 51 is period 12, week 3, and 44 is period 11, week 0.
class RaceCalendarLoaded : public RaceCalendarTest {
protected:
    uint16_t arima = 0, regional = 0, american = 0, european = 0;

    // The base set-up runs before the first AddRace, and Load after the last change: what is set
    // on the calendar later would not reach the tables under test.
    void SetUp() override
    {
        RaceCalendarTest::SetUp();
        arima = AddRace(1123, kRaceKindKanto, 51, 1, 9, 10);
        calendar.SetRaceName(1123, "有馬記念", "有馬");
        calendar.races.Set(1123, kRacePrizeIndex, 55);  // 10,000
        calendar.races.Set(1123, kRaceBaseWeight, 9);
        // The race's own track does not place its meeting: week 51 gets no kind 0 venue below, so
        // the lookup by code answers 67 while the record says 5.
        calendar.races.Set(1123, kRaceTrack, 5);
        AddRace(40, kRaceKindKanto, 51, 0, 9, 7);         // an open race
        AddRace(41, kRaceKindKanto, 51, 0, 8, 8);         // a GIII
        // Kind 2 counts as running in a week when day 0, number 0 is filled. Week 30 has that race
        // and week 31 has a Sunday race alone, so one counts and the other does not.
        AddRace(42, kRaceKindLocal, 30, 0, 0, 1);
        AddRace(43, kRaceKindLocal, 31, 1, 0, 1);         // a Sunday race only
        regional = AddRace(20, kRaceKindRegional, 51, 0, 0, 9);
        calendar.races.Set(20, kRaceTrack, 53);
        american = AddRace(30, kRaceKindAmerican, 44, 0, 3, 10);
        calendar.races.Set(30, kRaceTrack, 12);
        european = AddRace(31, kRaceKindEuropean, 44, 0, 0, 8);
        calendar.races.Set(31, kRaceTrack, 45);
        // Two meetings of track 5 in the same weeks of the month before week 48, one of track 4.
        for (uint32_t w : {0u, 8u, 48u}) calendar.SetVenue(kRaceKindKanto, w, 5);
        calendar.SetVenue(kRaceKindKansai, 4, 5);
        calendar.SetVenue(kRaceKindKanto, 4, 4);
        calendar.SetVenue(kRaceKindKanto, 12, 4);
        calendar.tracks.Set(5, kTrackCourseFlag4, 1);
        calendar.tracks.Set(5, kTrackCourseFlag2, 1);
        // Straights are stored in tens: 31 reads as 310, and 30 below as 300.
        calendar.tracks.Set(5, kTrackStraight, 31);
        // FieldAt with a last argument of 1 reaches the fields of surface 1; kTrackCourseFlag2 and
        // kTrackStraight as used above belong to surface 0.
        calendar.tracks.Set(5, FieldAt(kTrackCourseOrientation, 2, 1), 1);
        calendar.tracks.Set(5, FieldAt(kTrackCourseFlag3, 2, 1), 1);
        calendar.tracks.Set(5, FieldAt(kTrackStraight, 2, 1), 30);
        Load();
    }
};

TEST_F(RaceCalendarLoaded, RaceRecordsReadTheirFields)
{
    EXPECT_STREQ(GetRaceName(1123), "有馬記念");
    EXPECT_STREQ(GetRaceShortName(1123), "有馬");
    EXPECT_EQ(GetRaceCode(1123), arima);
    EXPECT_EQ(FindRaceIdByCode(arima), 1123);
    EXPECT_EQ(FindRaceIdByCode(0xFFFF), 0xFFFF);  // not the first unused record
    EXPECT_EQ(GetRaceClass(1123), 10u);
    EXPECT_EQ(GetRaceGrade(1123), 8u);
    EXPECT_STREQ(GetRaceGradeText(1123), "ＧⅠ");
    EXPECT_TRUE(IsRaceG1(1123) && IsRaceGraded(1123) && IsRaceOpenClass(1123) && IsRaceSpecialClass(1123));
    EXPECT_EQ(GetRaceHorseClassLevel(1123), 6u);
    EXPECT_EQ(GetRaceNameColour(1123), 0x4843);
    EXPECT_EQ(GetRaceNameColour(41), 0x1961);
    EXPECT_EQ(GetRaceNameColour(40), 0x0421);
    EXPECT_EQ(GetRaceDistance(1123), 1600u);
    EXPECT_EQ(GetRaceBaseWeight(1123), 57u);
    EXPECT_EQ(GetRaceTrack(1123), 5u);
    EXPECT_EQ(GetRacePrize(1123, 0), 10000u);
    EXPECT_EQ(GetRaceEarningsCredit(1123, 0), 5000u);
    EXPECT_EQ(GetRaceEarningsCredit(1123, 1), 2000u);
    EXPECT_EQ(GetRaceEarningsCredit(40, 1), 0u);  // an open race's second place
    EXPECT_EQ(GetRaceEarningsCredit(40, 0), 400u);
    EXPECT_TRUE(IsRaceCentral(1123));
    EXPECT_TRUE(IsRaceOverseas(30) && IsRaceOverseasTrackGroupA(30) && !IsRaceOverseasTrackGroupB(30));
    EXPECT_TRUE(IsRaceOverseasTrackGroupB(31));
    EXPECT_TRUE(IsRaceRegional(20));
    EXPECT_EQ(GetRaceWeightRuleKind(1123), 0u);
    EXPECT_STREQ(GetRaceWeightRuleText(1123), "定量");
    EXPECT_STREQ(GetRaceSurfaceText(1123), "芝");

    // Ids of 2385 and above read the unused record.
    for (uint32_t id : {2385u, 0xFFFFu, 0x12345u}) {
        EXPECT_FALSE(IsRaceRecordUsed(id));
        EXPECT_EQ(GetRaceCode(id), 0xFFFF);
        EXPECT_STREQ(GetRaceName(id), "");
        EXPECT_EQ(GetRaceClass(id), 0u);
        EXPECT_EQ(GetRaceHorseClassLevel(id), 0u);
        EXPECT_EQ(GetRaceNameColour(id), 0x0421);
        EXPECT_EQ(GetRaceTrack(id), 67u);
    }
    EXPECT_STREQ(GetRaceName(7), "");  // an unused record of the file
}

// Slot 1710 is the last one and merely unused, while 1711 is past the end; both must give the
// empty text rather than null.
TEST_F(RaceCalendarLoaded, NameSlotsBeyondTheTableAreEmpty)
{
    EXPECT_STREQ(GetRaceNameBySlot(1711), "");
    EXPECT_STREQ(GetRaceShortNameBySlot(1711), "");
    EXPECT_STREQ(GetRaceNameBySlot(0xFFFF), "");
    EXPECT_STREQ(GetRaceNameBySlot(1710), "");  // a slot no race uses: the empty text
    EXPECT_EQ(GetDistanceByIndex(27), 4000u);
    EXPECT_EQ(GetDistanceByIndex(28), 0u);
}

// Each grade and region has a fixed block of positions, so the first American GI is found at 21
// however few races stand before it. The list has 678 places, 0 to 677, and 678 is the answer for
// a race that is not in it.
TEST_F(RaceCalendarLoaded, TheGradedListFindsGradedRacesInTheirGrade)
{
    EXPECT_EQ(GetGradedRacePosition(1123), 0u);
    EXPECT_EQ(GetGradedRaceId(0), 1123);
    EXPECT_EQ(GetGradedRacePosition(30), 21u);    // the first American GI
    EXPECT_EQ(GetGradedRacePosition(20), 392u);   // the first regional GII
    EXPECT_EQ(GetGradedRacePosition(41), 400u);
    EXPECT_EQ(GetGradedRacePosition(40), 678u);   // open
    EXPECT_EQ(GetGradedRacePosition(2385), 678u);
    EXPECT_EQ(GetGradedRaceId(678), 0xFFFF);
    EXPECT_EQ(GetGradedRaceId(1), 2384);          // the fixture's filler
}

// A code leads to its race through the slot of the year it names, so the age bits do not matter,
// and an empty slot, a rest marker or the none code gives 0xFFFF.
TEST_F(RaceCalendarLoaded, SlotsGiveTheirRacesCodesAndTracks)
{
    EXPECT_EQ(RaceCodeToIndex(arima), 1123);
    EXPECT_EQ(RaceCodeToIndex(uint16_t(arima | 4)), 1123);  // a seven-year-old's code
    EXPECT_EQ(RaceCodeToIndex(regional), 20);
    EXPECT_EQ(RaceCodeToIndex(american), 30);
    EXPECT_EQ(RaceCodeToIndex(european), 31);
    EXPECT_EQ(RaceCodeToIndex(0xFFFF), 0xFFFF);
    EXPECT_EQ(RaceCodeToIndex(0xD004), 0xFFFF);
    EXPECT_EQ(RaceCodeToIndex(MakeRaceCode(12, 3, 1, 0, 8, 3)), 0xFFFF);  // an empty slot
    uint16_t id = 0;
    uint32_t month = 0, week = 0;
    GetRaceCodeIndexMonthWeek(american, &id, &month, &week);  // week 44: the first of November
    // Id, month and week are packed into one number so that one check covers all three: 30 x 10000
    // + 10 x 10 + 0. The month counts from 0, so November is 10, though the period of week 44 is
    // 11.
    EXPECT_EQ(id * 10000 + month * 10 + week, 300100u);
    GetRaceCodeIndexPeriodWeek(arima, &id, &month, &week);
    EXPECT_EQ(id * 10000 + month * 10 + week, 11230123u);

    // Kind 5 ignores day and number; kind 3 has no number 15.
    EXPECT_EQ(GetOpenRaceId(5, 12, 3, 1, 7), 20);
    EXPECT_EQ(GetOpenRaceId(3, 11, 0, 0, 15), 0xFFFF);
    EXPECT_EQ(GetOpenRaceId(0, 13, 0, 0, 0), 0xFFFF);
    EXPECT_EQ(MakeOpenRaceCode(0, 12, 3, 1, 9), arima);
    EXPECT_EQ(MakeOpenRaceCode(0, 12, 3, 1, 8), 0xFFFF);
    EXPECT_EQ(GetOpenWeekRecord(52), GetOpenWeekRecord(0));

    // Kinds 0 to 2 take the track from the week's venue, even where the slot has no race, while
    // kinds 3 to 5 take it from the race in the slot. A day of 2, an overseas number of 15, kind 6
    // or period 13 is out of range and gives 67.
    struct Case {
        uint32_t kind, period, week, day, number, track;
    } cases[] = {
        {0, 12, 0, 0, 0, 5},   {1, 1, 0, 1, 10, 5}, {0, 1, 0, 0, 0, 4},
        {2, 7, 2, 0, 0, 67},   // a week without a local meeting
        {3, 11, 0, 0, 3, 12},  {4, 11, 0, 0, 0, 45}, {5, 12, 3, 1, 1, 53},
        // Empty overseas and regional slots read the unused record's track.
        {3, 11, 0, 0, 4, 67},  {5, 0, 0, 0, 0, 67},
        {0, 0, 0, 2, 0, 67},   {3, 0, 0, 0, 15, 67}, {6, 0, 0, 0, 0, 67}, {0, 13, 0, 0, 0, 67},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMeetingTrack(c.kind, c.period, c.week, c.day, c.number), c.track)
            << c.kind << " " << c.period << " " << c.week << " " << c.day << " " << c.number;
    EXPECT_FALSE(IsTrackIdValid(GetMeetingTrack(3, 11, 0, 0, 4)));
    EXPECT_EQ(GetRaceCodeTrack(american), 12u);
    EXPECT_EQ(GetRaceCodeTrack(arima), 67u);  // week 51 has no kind 0 venue in the fixture
    // 3 kinds x 52 weeks make 156 venues, 0 to 155, so 156 falls back to venue 0.
    EXPECT_EQ(GetVenueTrack(156), GetVenueTrack(0));
}

TEST_F(RaceCalendarLoaded, KindsRaceInAWeekByTheirSlots)
{
    // Kinds 0 and 1 answer 1 for week 12, where this fixture has no race at all; kinds 2 to 5 need
    // their slot filled. Kind 6, period 13 and week 4 are past their ranges and give 0.
    struct Case {
        uint32_t kind, period, week;
        int races;
    } cases[] = {
        {0, 3, 0, 1},  {1, 3, 0, 1},                 // the two main meetings always
        {2, 7, 2, 1},  {2, 7, 3, 0}, {2, 3, 0, 0},   // Saturday's first race decides
        {3, 11, 0, 1}, {3, 11, 1, 0}, {4, 11, 0, 1}, {5, 12, 3, 1}, {5, 12, 2, 0},
        {6, 0, 0, 0},  {0, 13, 0, 0}, {0, 0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasRacesOfKind(c.kind, c.period, c.week), c.races) << c.kind << " " << c.period << " " << c.week;
}

// The ordinal counts the earlier periods in which the same track held a meeting, under kind 0 or
// kind 1. For kind 0 in period 2 these are track 5's weeks 0 and 4, so 2. An overseas kind or a
// date out of range gives 0, the same answer as a first meeting.
TEST_F(RaceCalendarLoaded, MeetingsAreCountedAndPlacedInTheYear)
{
    // Track 5 holds kind 0 in weeks 0, 8 and 48 and kind 1 in week 4; track 4 kind 0 in 4, 12.
    struct Case {
        uint32_t kind, period, week, ordinal;
    } cases[] = {
        {0, 0, 0, 0}, {0, 2, 0, 2},   // period 0's kind 0 and period 1's kind 1 went before
        {0, 12, 0, 3},                // periods 0, 1 (kind 1) and 2
        {0, 1, 0, 0}, {0, 3, 0, 1},   // track 4: period 1
        {3, 1, 0, 0}, {0, 13, 0, 0}, {0, 0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMeetingOrdinal(c.kind, c.period, c.week), c.ordinal) << c.kind << " " << c.period;

    EXPECT_EQ(GetLocalMeetingBlock(12, 3), 14u);
    EXPECT_EQ(GetLocalMeetingBlock(2, 0), 2u);
    EXPECT_EQ(GetLocalMeetingBlock(13, 0), 0u);
    // Kinds 0 and 1 give the week back unchanged. Kind 2 is shifted in period 2: its week 0 is
    // still weekend 3 of one meeting, and week 1 opens the next at 0.
    struct Week {
        uint32_t kind, period, week, weekend;
    } weeks[] = {
        {2, 12, 3, 3}, {2, 0, 0, 0}, {2, 0, 3, 3}, {2, 2, 0, 3}, {2, 2, 1, 0}, {2, 2, 2, 1}, {0, 12, 3, 3},
        {1, 5, 2, 2},
    };
    for (const Week& w : weeks) EXPECT_EQ(GetMeetingWeek(w.kind, w.period, w.week), w.weekend) << w.period << " " << w.week;

    // Seeded with 99, which no valid answer can be, so that a refused call can be seen to leave
    // both outputs untouched.
    uint32_t period = 99, week = 99;
    EXPECT_EQ(GetTrackMeetingStart(0, 2, 1, &period, &week), 1);
    EXPECT_EQ(period * 10 + week, 41u);  // week 17
    EXPECT_EQ(GetTrackMeetingStart(9, 2, 3, &period, &week), 1);
    EXPECT_EQ(period * 10 + week, 112u);  // week 46
    for (auto [track, meeting] : {std::pair{2u, 2u}, {7u, 4u}, {0u, 5u}, {10u, 0u}}) {
        period = week = 99;
        EXPECT_EQ(GetTrackMeetingStart(track, meeting, 0, &period, &week), 0) << track << " " << meeting;
        EXPECT_EQ(period * 100 + week, 9999u);
    }
}

// Ids 0 to 9 are central, 10 to 50 overseas and 51 to 66 regional. Ids from 67 up still get
// country 0 and area 2, although the record lookup falls back to track 0, whose area is 4.
TEST_F(RaceCalendarLoaded, TracksGiveCountryAndWeatherAreaByKindAndId)
{
    struct Case {
        uint32_t id, country, area;
    } cases[] = {
        {0, 0, 4},   {8, 0, 4},   {4, 0, 2},   {5, 0, 2},   {1, 0, 5},   {2, 0, 0},  {3, 0, 3},  {6, 0, 1},
        {7, 0, 0},   {9, 0, 1},   {10, 1, 6},  {28, 1, 6},  {29, 10, 7}, {30, 3, 7}, {31, 3, 7}, {32, 4, 7},
        {42, 4, 7},  {43, 7, 7},  {47, 7, 7},  {48, 6, 7},  {49, 8, 7},  {50, 11, 8}, {51, 0, 0}, {52, 0, 2},
        {54, 0, 3},  {55, 0, 4},  {57, 0, 5},  {58, 0, 5},  {60, 0, 3},  {62, 0, 1}, {64, 0, 0}, {65, 0, 4},
        {66, 0, 1},  {67, 0, 2},  {200, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTrackCountry(c.id), c.country) << c.id;
        EXPECT_EQ(GetTrackWeatherArea(c.id), c.area) << c.id;
    }
    EXPECT_TRUE(IsCentralTrack(9) && !IsCentralTrack(10));
    EXPECT_TRUE(IsOverseasTrack(10) && IsOverseasTrack(50) && !IsOverseasTrack(51));
    EXPECT_TRUE(IsRegionalTrack(51) && IsRegionalTrack(66) && !IsRegionalTrack(67));
    EXPECT_STREQ(GetTrackName(5), "T5");
    EXPECT_STREQ(GetTrackName(67), "");
    EXPECT_EQ(GetTrackKind(67), 0u);
    EXPECT_EQ(GetTrackRecord(67), GetTrackRecord(0));
}

// Track 5 carries the values from SetUp, track 4 was left as it was, and 67 is no track. The
// untouched track reads orientation 0 but the unknown one reads 1, so the two cannot stand in for
// each other.
TEST_F(RaceCalendarLoaded, CourseWordsAndTheWeeksWeather)
{
    struct Case {
        uint32_t id, surface, orientation, flag1, flag2, flag3, straight;
    } cases[] = {
        {5, 0, 0, 0, 1, 0, 310}, {5, 1, 1, 0, 0, 1, 300}, {5, 2, 1, 0, 0, 0, 0},
        {67, 0, 1, 0, 0, 0, 0},  {4, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.surface);
        EXPECT_EQ(GetTrackOrientation(c.id, c.surface), c.orientation);
        EXPECT_EQ(IsTrackOrientation(c.id, c.surface), c.orientation == 1);
        EXPECT_EQ(GetTrackCourseFlag1(c.id, c.surface), c.flag1);
        EXPECT_EQ(IsTrackCourseFlag2(c.id, c.surface), c.flag2 == 1);
        EXPECT_EQ(GetTrackCourseFlag3(c.id, c.surface), c.flag3);
        EXPECT_EQ(GetTrackStraightLength(c.id, c.surface), c.straight);
    }
    EXPECT_TRUE(IsTrackCourseFlag4(5));
    EXPECT_EQ(GetTrackCourseFlag4(67), 0u);

    // Area 2 (track 5) and area 6 (track 10); abroad the going is day 1's.
    ASSERT_EQ(SetAreaWeather(2, 0, 3), 1);
    ASSERT_EQ(SetAreaTurfGoing(2, 0, 2), 1);
    ASSERT_EQ(SetAreaDirtGoing(2, 2, 3), 1);
    ASSERT_EQ(SetAreaTurfGoing(6, 1, 1), 1);
    EXPECT_EQ(GetTrackWeather(5, 0), 3u);
    EXPECT_EQ(GetTrackGoing(5, 0, 0), 2u);
    EXPECT_EQ(GetTrackGoing(5, 2, 1), 3u);
    EXPECT_EQ(GetTrackGoing(10, 0, 0), 1u);
    EXPECT_EQ(GetTrackGoing(10, 2, 0), 1u);
    // Area 2 was given weather 3 and track 67 maps to area 2, so the 0 here shows that the id is
    // refused before its area counts.
    EXPECT_EQ(GetTrackWeather(67, 0), 0u);
    EXPECT_EQ(GetTrackGoing(67, 0, 0), 0u);
}

// ---- Damaged files and missing memory ---------------------------------------------------------------

class RaceCalendarFile : public RaceCalendarTest {
protected:
    hl::Config FolderConfig()
    {
        hl::Config config;
        config.programDirectory = folder;
        return config;
    }
};

// Each case alters one thing in a sound file, with rows on both sides of a limit: RaceId 2384 and
// name offset 51,428 load, 2385 and 51,429 do not. The name texts take 51,429 bytes and the last
// must be 0, so that a name starting at any accepted offset ends inside the block.
TEST_F(RaceCalendarFile, ADamagedFileEndsTheProgramWithTheOpenErrorAndFreesTheTables)
{
    AddRace(10, kRaceKindKanto, 3, 1, 9, 10);
    // Race 11 is used, so its distance index is checked; record 12 stays unused and may hold 31.
    AddRace(11, kRaceKindAmerican, 3, 0, 0, 8);
    const std::vector<uint8_t> good = CalendarFile();
    auto at = [](RaceCalendarPiece piece, uint32_t offset) { return RaceCalendarPieceOffset(piece) + offset; };
    auto poke16 = [](std::vector<uint8_t>& f, uint32_t offset, uint16_t v) { std::memcpy(&f[offset], &v, 2); };
    struct Case {
        const char* what;
        // Null stands for a missing file, so the loop tests it before calling.
        std::function<void(std::vector<uint8_t>&)> damage;
        bool loads;
    } cases[] = {
        {"whole", [](std::vector<uint8_t>&) {}, true},
        {"missing", nullptr, false},
        {"101,008 bytes", [](std::vector<uint8_t>& f) { f.pop_back(); }, false},
        {"101,010 bytes", [](std::vector<uint8_t>& f) { f.push_back(0); }, false},
        {"empty", [](std::vector<uint8_t>& f) { f.clear(); }, false},
        {"an opening entry of 2385",
         [&](std::vector<uint8_t>& f) { poke16(f, at(kPieceOpenings, 51 * kOpenRecordSize + 97 * 2), 2385); }, false},
        {"an opening entry of 2384", [&](std::vector<uint8_t>& f) { poke16(f, at(kPieceOpenings, 0), 2384); }, true},
        {"a long name offset of 51,429",
         [&](std::vector<uint8_t>& f) { poke16(f, at(kPieceNameSlots, 1710 * 4), 51429); }, false},
        {"a short name offset of 51,429", [&](std::vector<uint8_t>& f) { poke16(f, at(kPieceNameSlots, 2), 51429); },
         false},
        {"a name offset of 51,428", [&](std::vector<uint8_t>& f) { poke16(f, at(kPieceNameSlots, 2), 51428); }, true},
        {"a last text byte not 0", [&](std::vector<uint8_t>& f) { f[at(kPieceNameTexts, 51428)] = 'x'; }, false},
        {"a distance index of 28",
         [&](std::vector<uint8_t>& f) {
             // Reads, changes and writes back the word at byte 4 of race 11. The mask confines the
             // change to the distance index, so no other field is damaged. 28 is one past the last
             // distance.
             uint32_t word;
             std::memcpy(&word, &f[at(kPieceRaces, 11 * kRaceRecordSize + 4)], 4);
             SetBits(&word, 28, kRaceDistanceIndex.mask);
             std::memcpy(&f[at(kPieceRaces, 11 * kRaceRecordSize + 4)], &word, 4);
         },
         false},
        {"an unused record's distance index of 31", [&](std::vector<uint8_t>& f) { f[at(kPieceRaces, 12 * 12 + 5)] = 0x3E; },
         true},
        {"a graded RaceId of 2385", [&](std::vector<uint8_t>& f) { poke16(f, at(kPieceGradedIds, 677 * 2), 2385); },
         false},
        {"a track name without its end",
         [&](std::vector<uint8_t>& f) { std::memset(&f[at(kPieceTracks, 66 * kTrackRecordSize)], 'A', 24); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh start for each case empties the list of boxes; the exact counts below rely on
        // it.
        StartHeadlessFramework(FolderConfig());
        std::vector<uint8_t> file = good;
        if (c.damage) {
            c.damage(file);
            PutCalendarFile(file);
        } else {
            RemoveCalendarFile();
        }
        // ExitCodeOf gives -1 when the call returns, and otherwise the code the program ended
        // with.
        const int code = ExitCodeOf([] { AllocRaceTables(); });
        if (c.loads) {
            EXPECT_EQ(code, -1);
            EXPECT_TRUE(hl::Boxes().empty());
            EXPECT_EQ(GetRaceCode(10), MakeRaceCode(0, 3, 1, 0, 9, 3));
            EXPECT_EQ(GetRacePlanCode(0), GetRaceCode(10));
            continue;
        }
        // The program ends with 0 even on a bad file, so the box is what tells the failure apart.
        EXPECT_EQ(code, 0);
        ASSERT_EQ(hl::Boxes().size(), 1u);
        EXPECT_EQ(hl::Boxes()[0].text, plat::Cp932ToUtf8("ファイルをオープンできません。ゲームを終了します。"));
        EXPECT_EQ(hl::Boxes()[0].caption, "Furlonga");
        EXPECT_EQ(g_RaceData.Data(), nullptr);
        EXPECT_EQ(g_ResultMem.Data(), nullptr);
        EXPECT_EQ(g_RacePlanMem.Data(), nullptr);
    }
}

TEST_F(RaceCalendarFile, ARaceBlockThatCannotBeHadIsNamedThenTheProgramEnds)
{
    struct Case {
        uint32_t allocation;
        const char* text;
    } cases[] = {
        {1, "g_RaceNameOffsMem.bAlloc error!"},
        {7, "g_ResultMem.bAlloc error!"},
        {10, "g_RacePlanMem.bAlloc error!"},
    };
    PutCalendarFile(CalendarFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StartHeadlessFramework(FolderConfig());
        // Armed after the framework has started and directly before the call, so that allocation 1
        // is the first race block.
        MemoryBlock::FailAllocation(c.allocation);
        const int code = ExitCodeOf([] { AllocRaceTables(); });
        // 0 turns the failure off; left armed, it could hit an allocation of a later case or test.
        MemoryBlock::FailAllocation(0);
        EXPECT_EQ(code, 0);
        ASSERT_EQ(hl::Boxes().size(), 2u);
        EXPECT_EQ(hl::Boxes()[0].text, c.text);
        EXPECT_EQ(hl::Boxes()[0].caption, plat::Cp932ToUtf8("Furlonga 実行エラー"));
        EXPECT_EQ(hl::Boxes()[1].text, plat::Cp932ToUtf8("必要なメモリを確保できません。ゲームを終了します。"));
        // For allocations 7 and 10 this block had been obtained already, so the null shows that
        // the failure path releases the earlier ones.
        EXPECT_EQ(g_RaceNameOffsMem.Data(), nullptr);
        EXPECT_EQ(g_RaceRightMem.Data(), nullptr);
    }
}

}  // namespace
