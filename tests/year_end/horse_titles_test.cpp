// The titles of the hall of fame on fixture careers laid into a small results archive: the
// walk's counters, marks and streaks, the career entries, the walking tests, the rules and the
// exclusions of the titles the hall already bears.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "database/hall_of_fame.h"
#include "database/race_calendar.h"
#include "database/result_archive_fixture.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "year_end/horse_titles.h"

namespace {

// RaceIds of the fixture: the title tables' own races and some plain G1s at chosen distances.
enum : uint32_t {
    kSprintG1 = 200, kMiddleG1 = 201, kDirtMileG1 = 202, kLongG1Abroad = 203, kShortG3 = 204, kClassicG2 = 205,
    kDirtMile = 206, kComebackG1 = 207, kDirtSprint = 208, kDirtLong = 209, kJuneGrandPrix = 210, kMayG1 = 211,
};

class HorseTitles : public ResultArchiveTest {
protected:
    static constexpr uint32_t kHorse = 10;

    void AddRaces() override
    {
        // Jan, Jul, Apr, Oct, Mar, Aug, Dec.
        code[kSprintG1] = Add(kSprintG1, kRaceKindKanto, 1, 10, 2, 0);
        code[kMiddleG1] = Add(kMiddleG1, kRaceKindKansai, 27, 10, 13, 0);
        code[kDirtMileG1] = Add(kDirtMileG1, kRaceKindAmerican, 14, 10, 7, 1);
        calendar.races.Set(kDirtMileG1, kRaceTrack, 10);
        code[kLongG1Abroad] = Add(kLongG1Abroad, kRaceKindEuropean, 40, 10, 18, 0);
        calendar.races.Set(kLongG1Abroad, kRaceTrack, 29);
        code[kShortG3] = Add(kShortG3, kRaceKindKanto, 9, 8, 4, 0);
        code[kClassicG2] = Add(kClassicG2, kRaceKindKansai, 31, 9, 17, 0);
        code[kDirtMile] = Add(kDirtMile, kRaceKindKanto, 49, 5, 7, 1);
        code[kComebackG1] = Add(kComebackG1, kRaceKindKanto, 15, 10, 7, 0);
        code[kDirtSprint] = Add(kDirtSprint, kRaceKindKansai, 48, 5, 2, 1);
        code[kDirtLong] = Add(kDirtLong, kRaceKindKansai, 47, 5, 13, 1);
        // The title tables' races.
        uint32_t week = 2;
        for (uint32_t id : {690u, 1009u, 751u, 1108u, 1059u}) code[id] = Add(id, kRaceKindKanto, week++, 10, 17, 0);
        for (uint32_t id : {153u, 253u, 267u, 284u}) {
            code[id] = Add(id, kRaceKindAmerican, week++, 10, 17, 0);
            calendar.races.Set(id, kRaceTrack, 12);
        }
        // The grand prix and spring races the walking tests read by their codes: 828 in week 51
        // (0xCE60), the June race 0x6668 in week 25 and 1123 beside it, 0x5660 in week 21 (0x3E60
        // is the comeback G1 of week 15).
        code[828] = Add(828, kRaceKindKanto, 51, 10, 13, 0);
        code[990] = Add(990, kRaceKindKanto, 44, 10, 11, 0);
        code[kJuneGrandPrix] = Add(kJuneGrandPrix, kRaceKindKansai, 25, 10, 11, 0);
        code[1123] = Add(1123, kRaceKindKansai, 26, 10, 11, 0);
        code[kMayG1] = Add(kMayG1, kRaceKindKanto, 21, 10, 7, 0);
    }
    uint16_t Add(uint32_t id, uint32_t kind, uint32_t week, uint32_t raceClass, uint32_t distance, uint32_t surface)
    {
        const uint16_t c = AddRace(id, kind, week, kind <= kRaceKindLocal ? 1 : 0, 9, raceClass);
        calendar.races.Set(id, kRaceDistanceIndex, distance);
        calendar.races.Set(id, kRaceSurface, surface);
        return c;
    }

    void SetUp() override
    {
        ResultArchiveTest::SetUp();
        AllocHallOfFame();
        ClearHallOfFame();
        MakeHorse(kHorse, 6);
        SetRaceHorseSex(kHorse, 0);
    }
    void TearDown() override
    {
        FreeHallOfFame();
        ResultArchiveTest::TearDown();
    }

    // The horse ran the race at the age: its place, popularity, going and jockey.
    uint16_t Start(uint32_t race, uint32_t age, uint32_t place, uint32_t popularity = 4, uint32_t going = 0,
                   uint32_t jockey = 7)
    {
        const uint16_t c = Ran(kHorse, code[race], age, place);
        const uint32_t k = GetRaceHorseAge(kHorse) - age;
        SetResultPopularity(c, place, k, popularity);
        SetResultGoing(c, k, going);
        SetResultJockey(c, place, k, jockey);
        return c;
    }
    // The record built for the horse in slot 0.
    const HorseTitleRecord& Build()
    {
        StoreHallOfFameHorse(0, kHorse);
        BuildHorseTitleRecord(record, kHorse, 0);
        return record;
    }
    // A used hall slot bearing the title.
    static void HallHorseWithTitle(uint32_t slot, uint32_t title)
    {
        SetHallOfFameSlotUsed(slot, 1);
        SetHallOfFameTitleIndex(slot, title);
    }

    uint16_t code[2400] = {};
    HorseTitleRecord record;
};

TEST_F(HorseTitles, TheWalkCountsEveryStartByItsRace)
{
    // Oldest first: ages 4, 4, 5, 5, 6, 6, 6.
    Start(kSprintG1, 4, 0, 0);              // January, index 2, central track 4, favourite
    Start(kMiddleG1, 4, 0, 3, 2);           // July, index 13, off going, track 0
    Start(kDirtMileG1, 5, 0, 5);            // April, dirt mile abroad, track 10
    Start(kLongG1Abroad, 5, 0, 1, 1);       // October, index 18, track 29
    Start(kShortG3, 6, 1, 0);               // March, index 4, graded favourite beaten
    Start(kClassicG2, 6, 2, 2, 3);          // August, index 17
    Start(kDirtMile, 6, 5, 8);              // December, dirt mile, ungraded
    const HorseTitleRecord& r = Build();
    const struct {
        const char* name;
        uint32_t HorseTitleRecord::*field;
        uint32_t expected;
    } kCounters[] = {
        {"races", &HorseTitleRecord::races, 7},
        {"wins", &HorseTitleRecord::wins, 4},
        {"seconds", &HorseTitleRecord::seconds, 1},
        {"thirds", &HorseTitleRecord::thirds, 1},
        {"unplaced", &HorseTitleRecord::unplaced, 1},
        {"racesAt4", &HorseTitleRecord::racesAt4, 2},
        {"racesAt5", &HorseTitleRecord::racesAt5, 2},
        {"racesAt3", &HorseTitleRecord::racesAt3, 0},
        {"g1Wins", &HorseTitleRecord::g1Wins, 4},
        {"g1WinsAt4", &HorseTitleRecord::g1WinsAt4, 2},
        {"g1WinsFrom4", &HorseTitleRecord::g1WinsFrom4, 4},
        {"turfRaces", &HorseTitleRecord::turfRaces, 5},
        {"turfG1Wins", &HorseTitleRecord::turfG1Wins, 3},
        {"dirtRaces", &HorseTitleRecord::dirtRaces, 2},
        {"dirtG1Wins", &HorseTitleRecord::dirtG1Wins, 1},
        {"gradedRaces", &HorseTitleRecord::gradedRaces, 6},
        {"g1Races", &HorseTitleRecord::g1Races, 4},
        {"gradedFavouriteRaces", &HorseTitleRecord::gradedFavouriteRaces, 2},
        {"gradedFavouriteWins", &HorseTitleRecord::gradedFavouriteWins, 1},
        {"centralG1Wins", &HorseTitleRecord::centralG1Wins, 2},
        {"centralG1WinsTrack4", &HorseTitleRecord::centralG1WinsTrack4, 1},
        {"centralG1WinsTrack0", &HorseTitleRecord::centralG1WinsTrack0, 1},
        {"overseasWins", &HorseTitleRecord::overseasWins, 2},
        {"overseasG1WinsA", &HorseTitleRecord::overseasG1WinsA, 1},
        {"overseasG1WinsB", &HorseTitleRecord::overseasG1WinsB, 1},
        {"shortTurfRaces", &HorseTitleRecord::shortTurfRaces, 2},
        {"shortTurfWins", &HorseTitleRecord::shortTurfWins, 1},
        {"mileRaces", &HorseTitleRecord::mileRaces, 2},
        {"mileWins", &HorseTitleRecord::mileWins, 1},
        {"mileGradedRaces", &HorseTitleRecord::mileGradedRaces, 1},
        {"longTurfG1Wins", &HorseTitleRecord::longTurfG1Wins, 1},
        {"classicTurfG1Wins", &HorseTitleRecord::classicTurfG1Wins, 1},
        {"middleTurfG1Wins", &HorseTitleRecord::middleTurfG1Wins, 1},
        {"mileTurfG1Wins", &HorseTitleRecord::mileTurfG1Wins, 0},
        {"sprintG1Wins", &HorseTitleRecord::sprintG1Wins, 1},
        {"shortG1Wins", &HorseTitleRecord::shortG1Wins, 3},
        {"springRaces", &HorseTitleRecord::springRaces, 2},
        {"springWins", &HorseTitleRecord::springWins, 1},
        {"autumnRaces", &HorseTitleRecord::autumnRaces, 3},
        {"autumnWins", &HorseTitleRecord::autumnWins, 1},
        {"firstHalfRaces", &HorseTitleRecord::firstHalfRaces, 4},
        {"firstHalfWins", &HorseTitleRecord::firstHalfWins, 3},
        {"secondHalfRaces", &HorseTitleRecord::secondHalfRaces, 5},
        {"secondHalfWins", &HorseTitleRecord::secondHalfWins, 3},
        {"goodRaces", &HorseTitleRecord::goodRaces, 4},
        {"goodWins", &HorseTitleRecord::goodWins, 2},
        {"goodGradedWins", &HorseTitleRecord::goodGradedWins, 2},
        {"offRaces", &HorseTitleRecord::offRaces, 3},
        {"offWins", &HorseTitleRecord::offWins, 2},
        {"offGradedWins", &HorseTitleRecord::offGradedWins, 2},
        {"winStreak", &HorseTitleRecord::winStreak, 3},
        {"gradedWinStreak", &HorseTitleRecord::gradedWinStreak, 3},
        {"olderWinStreak", &HorseTitleRecord::olderWinStreak, 1},
        {"favouredG1Win", &HorseTitleRecord::favouredG1Win, 1},
        {"oneJockey", &HorseTitleRecord::oneJockey, 1},
    };
    for (const auto& c : kCounters) EXPECT_EQ(r.*c.field, c.expected) << c.name;
    EXPECT_EQ(TitleWinRate(r), 571u);
    EXPECT_EQ(TitlePlacingRate(r), 714u);
    // The place counts and the career, oldest first.
    EXPECT_EQ(GetHallOfFameWins(0), 4u);
    EXPECT_EQ(GetHallOfFameOthers(0), 1u);
    const uint16_t oldestFirst[] = {code[kSprintG1], code[kMiddleG1], code[kDirtMileG1], code[kLongG1Abroad],
                                    code[kShortG3], code[kClassicG2], code[kDirtMile]};
    for (uint32_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(IsCareerEntryUsed(0, i)) << i;
        EXPECT_EQ(ClearRaceCodeAge(GetCareerRaceCode(0, i)), ClearRaceCodeAge(oldestFirst[i])) << i;
    }
    EXPECT_FALSE(IsCareerEntryUsed(0, 7));
    EXPECT_EQ(GetCareerPlace(0, 6), 6u);  // shown 1-based
}

TEST_F(HorseTitles, StreaksJockeysAndComebacks)
{
    // Five straight G1 wins at 6 count four pairs.
    for (uint32_t race : {uint32_t(kSprintG1), 690u, 1009u, uint32_t(kMiddleG1), uint32_t(kLongG1Abroad)})
        Start(race, 6, 0, 4, 0, race == 690 ? 8 : 7);
    const HorseTitleRecord& r = Build();
    EXPECT_EQ(r.winStreak, 4u);
    EXPECT_EQ(r.gradedWinStreak, 4u);
    EXPECT_EQ(r.olderWinStreak, 4u);
    EXPECT_EQ(r.oneJockey, 0u);
    EXPECT_EQ(r.lastJockey, 7u);
}

TEST_F(HorseTitles, AComebackG1NeedsFortyWeeks)
{
    // July of one year (week 27) to week 14 of the next is 39 weeks, to week 15 40.
    for (const auto& [later, weeks] : {std::pair{uint32_t(kDirtMileG1), 39}, std::pair{uint32_t(kComebackG1), 40}}) {
        SetRaceHorseLastRace(kHorse, 0xFFFF);
        const uint16_t first = Start(kMiddleG1, 5, 3);
        const uint16_t second = Start(later, 6, 0);
        ASSERT_EQ(RaceCodeWeekSpan(first, second), weeks);
        EXPECT_EQ(Build().comebackG1, weeks == 40 ? 1u : 0u) << weeks;
    }
}

TEST_F(HorseTitles, CrownBitInEitherOrder)
{
    for (bool crownFirst : {true, false}) {
        SetRaceHorseLastRace(kHorse, 0xFFFF);
        ClearHallOfFame();
        Start(crownFirst ? 690 : 1009, 5, 0);
        Start(crownFirst ? 1009 : 690, 6, 0);
        Build();
        EXPECT_TRUE(IsHallOfFameCrown(0)) << crownFirst;
        EXPECT_TRUE(HasTitleMark(record, 690) && HasTitleMark(record, 1009));
    }
    SetRaceHorseLastRace(kHorse, 0xFFFF);
    Start(690, 6, 0);
    Build();
    EXPECT_FALSE(IsHallOfFameCrown(0));
}

TEST_F(HorseTitles, PairMarksReadOtherYearsWinners)
{
    // 1108 with the winner of 0x9E60 a year earlier; the same year does not count.
    for (uint32_t yearsEarlier : {1u, 0u}) {
        SetRaceHorseLastRace(kHorse, 0xFFFF);
        for (uint32_t k = 0; k < kResultYears; ++k) ClearResultRecord(0x9E60, k);
        Start(1108, 6, 0);
        SetResultRunnerCount(0x9E60, yearsEarlier, 10);
        SetResultHorse(0x9E60, 0, yearsEarlier, kHorse);
        EXPECT_EQ((Build().centralMarks >> 27) & 1, yearsEarlier) << yearsEarlier;
    }
}

TEST_F(HorseTitles, MarksAtTheirBounds)
{
    // 153 won at popularity ranks 10 and 11; margins of 12 and 13 tenths in 253; 751 in 1453 and
    // 1454 tenths.
    for (uint32_t rank : {10u, 11u}) {
        SetRaceHorseLastRace(kHorse, 0xFFFF);
        Start(153, 6, 0, rank);
        EXPECT_EQ(Build().outsider153, rank == 11 ? 1u : 0u) << rank;
        EXPECT_EQ(record.winsOf153, 1u);
    }
    for (int32_t margin : {12, 13}) {
        SetRaceHorseLastRace(kHorse, 0xFFFF);
        const uint16_t c = Start(253, 6, 0);
        SetResultHorse(c, 1, 0, 11);
        SetResultTimeOffset(c, 0, 0, 20);
        SetResultTimeOffset(c, 1, 0, 20 + margin);
        ASSERT_GE(GetResultTime(c, 0, 0), 0);
        EXPECT_EQ(Build().bigMargin, margin == 13 ? 1u : 0u) << margin;
    }
    SetRaceHorseLastRace(kHorse, 0xFFFF);
    const uint16_t c = Start(751, 6, 0);
    SetResultTimeOffset(c, 0, 0, 0);
    const int32_t standard = GetResultTime(c, 0, 0);
    ASSERT_TRUE(standard >= 1453 - 253 && standard <= 1453) << standard;
    for (int32_t time : {1453, 1454}) {
        SetResultTimeOffset(c, 0, 0, time - standard);
        EXPECT_EQ(Build().fast751, time == 1453 ? 1u : 0u) << time;
    }
}

TEST_F(HorseTitles, T1NeedsWinsBeforeTheLatest253)
{
    for (bool firstStart : {true, false}) {
        SetRaceHorseLastRace(kHorse, 0xFFFF);
        if (!firstStart) Start(kSprintG1, 5, 0);
        Start(253, 5, 0);
        Start(267, 6, 0);
        Start(284, 6, 0);
        EXPECT_EQ(TitleTestT1(Build()), !firstStart) << firstStart;
    }
    // A lost start before the 253 win fails it too.
    SetRaceHorseLastRace(kHorse, 0xFFFF);
    Start(kSprintG1, 4, 3);
    Start(kMiddleG1, 4, 0);
    Start(253, 5, 0);
    Start(267, 6, 0);
    Start(284, 6, 0);
    EXPECT_FALSE(TitleTestT1(Build()));
}

TEST_F(HorseTitles, UnbeatenTitlesAreHeldOnceEach)
{
    // Two unbeaten starts and nothing else that an earlier rule wants.
    SetRaceHorseCoatColour(kHorse, 0);
    Start(kDirtMile, 5, 0);
    Start(kDirtMile, 6, 0);
    const struct {
        std::vector<uint32_t> held;
        uint32_t expected;
    } kCases[] = {{{}, 91}, {{91}, 92}, {{91, 92}, 93}, {{91, 92, 93}, kHorseTitleNone}};
    for (const auto& c : kCases) {
        ClearHallOfFame();
        uint32_t slot = 1;
        for (uint32_t t : c.held) HallHorseWithTitle(slot++, t);
        StoreHallOfFameHorse(0, kHorse);
        EXPECT_EQ(ChooseHorseTitle(kHorse, 0, kHorseTitleNone, 0), c.expected) << c.held.size();
    }
    SetHallOfFameTitleIndex(0, kHorseTitleNone);
    EXPECT_STREQ(GetHallOfFameTitle(0), "失われし者");
}

TEST_F(HorseTitles, TheReplacedHorsesTitleIsExcludedUnlessTheHallWasEmpty)
{
    Start(kDirtMile, 6, 0);
    ClearHallOfFame();
    StoreHallOfFameHorse(0, kHorse);
    // Slot 0's title is only excluded through the argument: the walk never reads slot 0.
    EXPECT_EQ(ChooseHorseTitle(kHorse, 0, 91, 0), 92u);
    EXPECT_EQ(ChooseHorseTitle(kHorse, 0, 91, 1), 91u);
    // Titles of slots 1..29 in use count, unused slots do not.
    SetHallOfFameTitleIndex(5, 91);
    EXPECT_EQ(ChooseHorseTitle(kHorse, 0, kHorseTitleNone, 1), 91u);
    SetHallOfFameSlotUsed(5, 1);
    EXPECT_EQ(ChooseHorseTitle(kHorse, 0, kHorseTitleNone, 1), 92u);
}

TEST_F(HorseTitles, LaterRulesAndTheirOrder)
{
    // Six G1 wins at 2400 m on turf: classic 5+ (124); a white colt gets 31 before it; the
    // unbeaten rules 91..93 come first unless a loss breaks the run.
    for (uint32_t age : {5u, 6u})
        for (uint32_t race : {690u, 1009u, 751u}) Start(race, age, 0);
    Start(kDirtMile, 6, 4);
    EXPECT_EQ(ChooseHorseTitle(kHorse, 0, kHorseTitleNone, 1), 124u);
    SetRaceHorseCoatColour(kHorse, 9);
    EXPECT_EQ(ChooseHorseTitle(kHorse, 0, kHorseTitleNone, 1), 30u);
    SetRaceHorseSex(kHorse, 1);
    EXPECT_EQ(ChooseHorseTitle(kHorse, 0, kHorseTitleNone, 1), 28u);
}

// The rules that read the sire, the dam or the other horses of the hall: each case lays one hall
// horse beside the inductee and names the rules that must hold and those that must not.
TEST_F(HorseTitles, RulesThatReadTheSireTheDamAndTheHall)
{
    Start(690, 5, 0);
    Start(1009, 5, 0);
    SetRaceHorseSire(kHorse, 3);
    SetRaceHorseDam(kHorse, 5);
    Build();
    std::strcpy(record.sireName, "サイアー");
    std::strcpy(record.damName, "ダム");
    record.faceMarking = 18;
    record.coat = 1;
    const HorseTitleRecord base = record;
    struct Other {
        uint32_t slot = 1;
        const char* name = "サイアー";
        const char* dam = "";
        uint32_t title = kHorseTitleNone, sex = 0, crown = 0, used = 1;
    };
    const struct {
        const char* what;
        Other other;
        uint32_t sex, sire, dam;  // the inductee's
        std::vector<uint32_t> hold, fail;
        uint32_t races = 10;  // all won
    } kCases[] = {
        {"sire in the hall as 1", {.title = 1}, 0, 3, 5, {2}, {7, 10}},
        {"sire in the hall as 6", {.title = 6}, 0, 3, 5, {7}, {2, 10}},
        {"sire in the hall as 9, eight starts", {.title = 9}, 0, 3, 5, {10}, {2, 7}, 8},
        {"sire in the hall as 9, nine starts", {.title = 9}, 0, 3, 5, {}, {10}, 9},
        {"sire in the hall as 6, eight starts", {.title = 6}, 0, 3, 5, {}, {10}, 8},
        {"sire in the hall as 95, a colt", {.title = 95}, 0, 3, 5, {96}, {97}},
        {"sire in the hall as 95, a filly", {.title = 95}, 1, 3, 5, {97}, {96}},
        {"sire in the hall with another title", {.title = 94}, 0, 3, 5, {}, {96, 97}},
        {"sire's slot not in use", {.title = 95, .used = 0}, 0, 3, 5, {}, {96, 97}},
        {"another horse as 95", {.name = "ベツノウマ", .title = 95}, 0, 3, 5, {}, {96, 97}},
        {"no sire", {.title = 95}, 0, 450, 5, {}, {96, 97}},
        {"sire with the double crown", {.crown = 1}, 0, 3, 5, {50}, {}},
        {"sire without it", {}, 0, 3, 5, {}, {50}},
        {"another horse with the crown", {.name = "ベツノウマ", .crown = 1}, 0, 3, 5, {}, {50}},
        {"no sire, crowned in the hall", {.crown = 1}, 0, 450, 5, {}, {50}},
        {"a full sister in the hall, a filly", {.name = "アネ", .dam = "ダム", .sex = 1}, 1, 3, 5, {45}, {46}},
        {"a full brother in the hall, a colt", {.name = "アニ", .dam = "ダム", .sex = 0}, 0, 3, 5, {46}, {45}},
        {"a brother in the hall, a filly", {.name = "アニ", .dam = "ダム", .sex = 0}, 1, 3, 5, {}, {45, 46}},
        {"another dam's daughter", {.name = "アネ", .dam = "ベツノハハ", .sex = 1}, 1, 3, 5, {}, {45, 46}},
        {"no dam", {.name = "アネ", .dam = "ダム", .sex = 1}, 1, 3, 2310, {}, {45, 46}},
        {"a sister in slot 0 is the horse's own", {.slot = 0, .name = "アネ", .dam = "ダム", .sex = 1}, 1, 3, 5, {}, {45}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ClearHallOfFame();
        const Other& o = c.other;
        SetHallOfFameHorseName(o.slot, o.name);
        SetHallOfFameDamName(o.slot, o.dam);
        SetHallOfFameField(o.slot, HallOfFameField::Sex, o.sex);
        SetHallOfFameTitleIndex(o.slot, o.title);
        SetHallOfFameCrown(o.slot, o.crown);
        SetHallOfFameSlotUsed(o.slot, o.used);
        SetRaceHorseSire(kHorse, c.sire);
        SetRaceHorseDam(kHorse, c.dam);
        record = base;
        record.sex = c.sex;
        // The marks and counters these rules read beside the hall, set to pass.
        record.centralMarks = record.overseasMarks = ~0u;
        record.races = record.wins = c.races;
        record.seconds = 0;
        for (uint32_t n : c.hold) EXPECT_TRUE(HorseTitleRuleHolds(record, n)) << n;
        for (uint32_t n : c.fail) EXPECT_FALSE(HorseTitleRuleHolds(record, n)) << n;
    }
}

// The walking tests over careers given oldest first; the marks and counters the tests read before
// they walk are set to pass, so each case is decided by the walk alone.
TEST_F(HorseTitles, WalkingTestsT3AndT4)
{
    struct Run {
        uint32_t race, age, place;
    };
    auto career = [&](const std::vector<Run>& runs) -> HorseTitleRecord& {
        // A fresh archive: a race code holds one age, so each career runs a race once.
        for (uint16_t c : code)
            if (c)
                for (uint32_t k = 0; k < kResultYears; ++k) ClearResultRecord(c, k);
        SetRaceHorseLastRace(kHorse, 0xFFFF);
        for (const Run& run : runs) Start(run.race, run.age, run.place);
        Build();
        record.centralMarks = record.overseasMarks = ~0u;
        record.wins = record.races;
        record.birthCountry = 1;
        record.overseasG1WinsA = 1;
        return record;
    };
    // T3: the first three starts on dirt, every later one on turf.
    const struct {
        const char* what;
        std::vector<Run> runs;
        bool holds;
    } kT3[] = {
        {"three on dirt, then turf", {{kDirtMile, 3, 0}, {kDirtMileG1, 3, 0}, {kDirtSprint, 4, 0}, {kSprintG1, 4, 0}, {kMiddleG1, 5, 0}}, true},
        {"only the three on dirt", {{kDirtMile, 3, 0}, {kDirtMileG1, 3, 0}, {kDirtSprint, 4, 0}}, true},
        {"turf among the first three", {{kDirtMile, 3, 0}, {kSprintG1, 3, 0}, {kDirtSprint, 4, 0}, {kMiddleG1, 5, 0}}, false},
        {"dirt after the first three", {{kDirtMile, 3, 0}, {kDirtMileG1, 3, 0}, {kDirtSprint, 4, 0}, {kMiddleG1, 4, 0}, {kDirtLong, 5, 0}}, false},
        {"two on dirt, then turf", {{kDirtMile, 3, 0}, {kDirtMileG1, 3, 0}, {kSprintG1, 4, 0}, {kMiddleG1, 5, 0}}, false},
    };
    for (const auto& c : kT3) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TitleTestT3(career(c.runs)), c.holds);
    }
    HorseTitleRecord& born = career(kT3[0].runs);
    born.birthCountry = 0;
    EXPECT_FALSE(TitleTestT3(born));
    // T4: the 751 win with at most two starts before it.
    const struct {
        const char* what;
        std::vector<Run> runs;
        bool holds;
    } kT4[] = {
        {"751 first", {{751, 3, 0}, {kSprintG1, 4, 1}}, true},
        {"two before", {{kSprintG1, 3, 0}, {kMiddleG1, 3, 5}, {751, 4, 0}}, true},
        {"three before", {{kSprintG1, 3, 0}, {kMiddleG1, 3, 5}, {kShortG3, 3, 0}, {751, 4, 0}}, false},
        {"751 lost", {{751, 3, 1}, {kSprintG1, 4, 0}}, false},
    };
    for (const auto& c : kT4) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TitleTestT4(career(c.runs)), c.holds);
    }
}

// T2, T5 and T6 over careers given oldest first, with other horses' wins where the test reads
// them; the marks and attributes the tests read before they walk are set to pass.
TEST_F(HorseTitles, WalkingTestsT2T5AndT6)
{
    ASSERT_EQ(code[828], 0xCE60);
    ASSERT_EQ(code[kJuneGrandPrix], 0x6668);
    ASSERT_EQ(code[kComebackG1], 0x3E60);
    ASSERT_EQ(code[kMayG1], 0x5660);
    constexpr uint32_t kRival = 11, kThird = 12;
    MakeHorse(kRival, 6);
    MakeHorse(kThird, 6);
    struct Run {
        uint32_t race, age, place = 0;
    };
    struct Win {
        uint32_t horse, race, age;
    };
    auto career = [&](const std::vector<Run>& runs, const std::vector<Win>& others = {}) -> HorseTitleRecord& {
        for (uint16_t c : code)
            if (c)
                for (uint32_t k = 0; k < kResultYears; ++k) ClearResultRecord(c, k);
        for (uint32_t h : {kHorse, kRival, kThird}) SetRaceHorseLastRace(h, 0xFFFF);
        for (const Run& run : runs) Start(run.race, run.age, run.place);
        for (const Win& w : others) Ran(w.horse, code[w.race], w.age, 0);
        Build();
        record.centralMarks = record.overseasMarks = ~0u;
        // T2's attributes at their bounds.
        record.temperament = 0, record.distanceCode = 6, record.guts = 3, record.flexibility = 1;
        record.speed = 75, record.gradedWinStreak = 5;
        // T6's but its flexibility of 3.
        record.winsOf690 = 2, record.coat = 1;
        return record;
    };

    // T2: five pairs of graded wins in one year, 828 and 990 among the older starts of the pairs.
    const std::vector<Run> kSixInAYear = {{828, 6}, {990, 6}, {kSprintG1, 6}, {690, 6}, {1009, 6}, {751, 6}};
    const struct {
        const char* what;
        std::vector<Run> runs;
        bool holds;
    } kT2[] = {
        {"six graded wins in a year", kSixInAYear, true},
        {"a loss after the run", {{828, 6}, {990, 6}, {kSprintG1, 6}, {690, 6}, {1009, 6}, {751, 6}, {kShortG3, 6, 1}}, true},
        {"five graded wins", {{828, 6}, {990, 6}, {690, 6}, {1009, 6}, {751, 6}}, false},
        {"828 only as the latest win", {{990, 6}, {kSprintG1, 6}, {690, 6}, {1009, 6}, {751, 6}, {828, 6}}, false},
        {"990 only as the latest win", {{828, 6}, {kSprintG1, 6}, {690, 6}, {1009, 6}, {751, 6}, {990, 6}}, false},
        {"the run crosses a year", {{828, 5}, {990, 5}, {kSprintG1, 5}, {690, 6}, {1009, 6}, {751, 6}}, false},
        {"an ungraded win in the run", {{828, 6}, {990, 6}, {kSprintG1, 6}, {kDirtMile, 6}, {690, 6}, {1009, 6}, {751, 6}}, false},
        {"990 only in a later broken run",
         {{828, 6}, {kSprintG1, 6}, {690, 6}, {1009, 6}, {751, 6}, {1108, 6}, {kDirtMile, 6}, {990, 6}, {1059, 6}}, false},
        {"an ungraded win opens the run", {{kDirtMile, 6}, {828, 6}, {990, 6}, {kSprintG1, 6}, {690, 6}, {1009, 6}}, false},
        {"the latest of six lost", {{828, 6}, {990, 6}, {kSprintG1, 6}, {690, 6}, {1009, 6}, {751, 6, 1}}, false},
        {"a second place in the run", {{828, 6}, {990, 6}, {kSprintG1, 6}, {690, 6, 1}, {1009, 6}, {751, 6}, {1108, 6}}, false},
    };
    for (const auto& c : kT2) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TitleTestT2(career(c.runs)), c.holds);
    }
    const struct {
        const char* what;
        uint32_t HorseTitleRecord::*field;
        uint32_t value;
    } kT2Attributes[] = {
        {"temperament 1", &HorseTitleRecord::temperament, 1}, {"distance code 7", &HorseTitleRecord::distanceCode, 7},
        {"guts 2", &HorseTitleRecord::guts, 2},               {"flexibility 2", &HorseTitleRecord::flexibility, 2},
        {"speed 74", &HorseTitleRecord::speed, 74},           {"graded win streak 4", &HorseTitleRecord::gradedWinStreak, 4},
    };
    for (const auto& a : kT2Attributes) {
        SCOPED_TRACE(a.what);
        HorseTitleRecord& r = career(kSixInAYear);
        r.*a.field = a.value;
        EXPECT_FALSE(TitleTestT2(r));
    }
    HorseTitleRecord& flexible = career(kSixInAYear);
    flexible.flexibility = 0;
    EXPECT_TRUE(TitleTestT2(flexible));

    // T5: the latest win of 828 or 1123 and the grand prix wins of the years before it.
    const struct {
        const char* what;
        std::vector<Run> runs;
        uint32_t count;
    } kT5[] = {
        {"828 after two years of both", {{kJuneGrandPrix, 4}, {828, 4}, {kJuneGrandPrix, 5}, {828, 5}, {828, 6}}, 4},
        {"the run stops at the first miss", {{828, 4}, {kJuneGrandPrix, 5, 1}, {828, 5}, {828, 6}}, 1},
        {"a lost 828 does not decide", {{kJuneGrandPrix, 4}, {828, 4}, {kJuneGrandPrix, 5}, {828, 5}, {828, 6, 1}}, 2},
        {"1123 with the June race that year", {{kJuneGrandPrix, 5}, {828, 5}, {kJuneGrandPrix, 6}, {1123, 6}}, 3},
        {"1123 without the June race that year", {{kJuneGrandPrix, 5}, {828, 5}, {kJuneGrandPrix, 6, 2}, {1123, 6}}, 0},
        {"828 after 1123 decides", {{kJuneGrandPrix, 5}, {1123, 5}, {828, 5}}, 0},
        {"neither won", {{1123, 6, 2}, {828, 6, 1}}, 0},
    };
    for (const auto& c : kT5) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TitleCountT5(career(c.runs)), c.count);
    }

    // T6: at the latest 1009 win another horse won both 0x3E60 and 0x5660 that year.
    const struct {
        const char* what;
        std::vector<Run> runs;
        std::vector<Win> others;
        bool holds;
    } kT6[] = {
        {"a rival won both that year", {{1009, 5}}, {{kRival, kComebackG1, 5}, {kRival, kMayG1, 5}}, true},
        {"a later lost 1009 is passed over", {{1009, 5}, {1009, 6, 1}}, {{kRival, kComebackG1, 5}, {kRival, kMayG1, 5}}, true},
        {"the latest 1009 win decides", {{1009, 5}, {1009, 6}}, {{kRival, kComebackG1, 5}, {kRival, kMayG1, 5}}, false},
        {"in different years", {{1009, 5}}, {{kRival, kComebackG1, 5}, {kRival, kMayG1, 4}}, false},
        {"two different winners", {{1009, 5}}, {{kRival, kComebackG1, 5}, {kThird, kMayG1, 5}}, false},
        {"the horse won both itself", {{kComebackG1, 5}, {kMayG1, 5}, {1009, 5}}, {}, false},
        {"neither race run", {{1009, 5}}, {}, false},
    };
    for (const auto& c : kT6) {
        SCOPED_TRACE(c.what);
        HorseTitleRecord& r = career(c.runs, c.others);
        r.flexibility = 3;
        EXPECT_EQ(TitleTestT6(r), c.holds);
    }
    const struct {
        const char* what;
        uint32_t HorseTitleRecord::*field;
        uint32_t value;
    } kT6Attributes[] = {
        {"690 won once", &HorseTitleRecord::winsOf690, 1}, {"690 won three times", &HorseTitleRecord::winsOf690, 3},
        {"coat 0", &HorseTitleRecord::coat, 0},             {"flexibility 2", &HorseTitleRecord::flexibility, 2},
    };
    for (const auto& a : kT6Attributes) {
        SCOPED_TRACE(a.what);
        HorseTitleRecord& r = career(kT6[0].runs, kT6[0].others);
        r.flexibility = 3;
        r.*a.field = a.value;
        EXPECT_FALSE(TitleTestT6(r));
    }
    HorseTitleRecord& grey = career(kT6[0].runs, kT6[0].others);
    grey.flexibility = 3;
    EXPECT_TRUE(TitleTestT6(grey));
}

// T7 over shares computed from stallions: in each region nine stallions, one per line 10 (the
// root), 11 (its branch) and 12 (another root) and region, with fee levels that sum to 100, so a
// line's share is its level.
TEST_F(HorseTitles, WalkingTestT7ReadsTheRootsShares)
{
    const uint8_t name[] = {1, 2, 3, 0};
    for (uint32_t line : {10u, 11u, 12u}) {
        SetSireLineCodedName(line, name);
        SetSireLineRoot(line, line == 11 ? 10 : line);
    }
    constexpr uint32_t kFarms[3] = {0, 42, 45};
    auto stallion = [](uint32_t region, uint32_t line) { return 3 * region + line - 10; };
    for (uint32_t region = 0; region < 3; ++region)
        for (uint32_t line : {10u, 11u, 12u}) {
            const uint32_t s = stallion(region, line);
            SetStallionAbilityIndex(s, 10 + s);
            SetStallionFarm(s, kFarms[region]);
            SetStallionPedigree(s, s);
            WriteField(GetPedigreeRecord(s), kPedigreeNamePart, 1);
            SetPedigreeLine(s, line);
        }
    // A hall horse has retired: it does not count among the racing horses of the shares.
    SetRaceHorseRetireState(kHorse, 1);
    struct Levels {
        uint32_t root, branch, other;
    };
    const struct {
        const char* what;
        Levels japan, america, europe;
        uint32_t sireLine;
        bool holds;
    } kCases[] = {
        {"ten in every region", {5, 5, 90}, {10, 0, 90}, {0, 10, 90}, 10, true},
        {"a sire of the branch", {5, 5, 90}, {10, 0, 90}, {0, 10, 90}, 11, true},
        {"a sire of another root", {5, 5, 90}, {10, 0, 90}, {0, 10, 90}, 12, false},
        {"nine in Japan", {5, 4, 91}, {10, 0, 90}, {0, 10, 90}, 10, false},
        {"nine in America", {5, 5, 90}, {9, 0, 91}, {0, 10, 90}, 10, false},
        {"nine in Europe", {5, 5, 90}, {10, 0, 90}, {4, 5, 91}, 10, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const Levels* levels[3] = {&c.japan, &c.america, &c.europe};
        for (uint32_t region = 0; region < 3; ++region) {
            SetStallionFeeLevel(stallion(region, 10), levels[region]->root);
            SetStallionFeeLevel(stallion(region, 11), levels[region]->branch);
            SetStallionFeeLevel(stallion(region, 12), levels[region]->other);
        }
        RecomputeSireLineStats();
        ASSERT_EQ(GetSireLineShare(1, 12), c.america.other);
        SetRaceHorseSire(kHorse, stallion(0, c.sireLine));
        EXPECT_EQ(TitleTestT7(Build()), c.holds);
    }
    ClearSireLineStats();
}

TEST_F(HorseTitles, RuleEightyFiveLeavesTheLineCounters)
{
    // Whatever the test finds, the lines' yearly values stay for the year change's own reset.
    const uint8_t name[] = {1, 2, 3, 0};
    SetSireLineCodedName(10, name);
    SetSireLineRoot(10, 10);
    ASSERT_TRUE(SetSireLineValue(10, 0, 1234));
    Build();
    HorseTitleRuleHolds(record, 85);
    EXPECT_EQ(GetSireLineValue(10, 0), 1234u);
}

}  // namespace
