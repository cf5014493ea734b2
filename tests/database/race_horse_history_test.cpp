// Race-horse history summaries: the main wins (the biggest, a complete series in place of its
// legs), the this-year flag, the record on heavy going, this year's earnings and the form before a
// race; and the rule that chooses and orders the main wins.
#include "database/race_horse_history.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/race_calendar.h"
#include "result_archive_fixture.h"

namespace {

class HistorySummaries : public ResultArchiveTest {
protected:
    void AddRaces() override
    {
        // The classic triple crown (weeks 15, 21, 42) and its series record.
        crown[0] = AddRace(654, kRaceKindKanto, 15, 1, 9, 10);
        crown[1] = AddRace(751, kRaceKindKanto, 21, 1, 9, 10);
        crown[2] = AddRace(1009, kRaceKindKansai, 42, 1, 9, 10);
        calendar.races.Set(1307, kRaceRecordCode, 0xAA68);
        calendar.races.Set(1307, kRaceClass, 10);
        calendar.SetRaceName(1307, "S", "S");
        // An autumn G1 of 13,200 and an early G3 of 1,900 (the fixture's others pay 500).
        autumnG1 = AddRace(kAutumnG1, kRaceKindKanto, 43, 1, 9, 10);
        calendar.races.Set(kAutumnG1, kRacePrizeIndex, 58);
        richG3 = AddRace(kRichG3, kRaceKindKanto, 5, 0, 9, 8);
        calendar.races.Set(kRichG3, kRacePrizeIndex, 16);
    }
    static constexpr uint16_t kAutumnG1 = 110, kRichG3 = 111;
    uint16_t autumnG1 = 0, richG3 = 0;
    std::vector<uint16_t> MainWins(uint32_t horse, uint32_t n, uint32_t* result, int thisYear = 0, uint32_t* starts = nullptr)
    {
        std::vector<uint16_t> out(n, 0x1234);
        *result = BuildRaceHorseMainWins(horse, n, out.data(), starts, nullptr, nullptr, thisYear);
        return out;
    }
    uint16_t crown[3] = {};
};

TEST_F(HistorySummaries, ACompleteSeriesTakesThePlaceOfItsLegs)
{
    const uint32_t champion = 200, nearly = 201, plain = 202;
    for (uint32_t h : {champion, plain}) MakeHorse(h, 4);
    MakeHorse(nearly, 5);  // its classics lie a year back, in records of their own
    SetRaceHorseBestClassOlder(champion, 3);
    SetRaceHorseBestClassOlder(nearly, 3);
    for (uint32_t i = 0; i < 3; ++i) Ran(champion, crown[i], 4, 0);
    Ran(champion, g3, 4, 0);  // week 12: after the series, a smaller win
    Ran(nearly, crown[0], 4, 0);
    Ran(nearly, crown[1], 4, 0);
    Ran(plain, maiden, 4, 0);
    Ran(plain, open, 4, 0);
    Ran(plain, g1, 4, 3);

    uint32_t wins = 0, starts = 0, prize = 0, g1[3] = {9, 9, 9};
    EXPECT_EQ(MainWins(champion, 4, &wins), (std::vector<uint16_t>{1307, kG3Dirt1800, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(wins, 4u);
    std::vector<uint16_t> out(3);
    BuildRaceHorseMainWins(champion, 3, out.data(), &starts, &prize, g1, 0);
    EXPECT_EQ(starts, 4u);
    EXPECT_EQ(g1[0] * 100 + g1[1] * 10 + g1[2], 300u);
    EXPECT_EQ(prize, 4 * 500u);
    EXPECT_EQ(MainWins(nearly, 3, &wins), (std::vector<uint16_t>{751, 654, 0xFFFF}));
    // Without graded wins the list is empty, and the wins still count.
    EXPECT_EQ(MainWins(plain, 2, &wins), (std::vector<uint16_t>{0xFFFF, 0xFFFF}));
    EXPECT_EQ(wins, 2u);
    // A horse that is no G1 winner by its record has no series.
    SetRaceHorseBestClassOlder(champion, 1);
    EXPECT_EQ(MainWins(champion, 5, &wins), (std::vector<uint16_t>{1009, 751, 654, kG3Dirt1800, 0xFFFF}));
}

// A record that keeps a few of a horse's wins keeps the biggest, by grade and then prize, and
// lists them by grade, newest first within it: a sire's G1 won last, late in the calendar, once
// fell out of his four behind his earliest wins of the calendar. A race won twice is one main
// win, dated by its newest win.
TEST_F(HistorySummaries, TheBiggestWinsAreKeptAndTheG1WonLastComesFirst)
{
    const uint32_t horse = 205, plain = 207;
    MakeHorse(horse, 5);
    Ran(horse, g3, 3, 0);        // week 12, at 3
    Ran(horse, g2, 3, 0);        // week 16, at 3
    Ran(horse, richG3, 4, 0);    // week 5, at 4: the G3 of the larger prize
    Ran(horse, g3, 4, 0);        // week 12, at 4: the same G3 again
    Ran(horse, open, 4, 0);
    Ran(horse, autumnG1, 5, 0);  // week 43, at 5: the G1, won last
    uint32_t wins = 0, starts = 0;
    EXPECT_EQ(MainWins(horse, 4, &wins, 0, &starts), (std::vector<uint16_t>{kAutumnG1, kG2, kG3Dirt1800, kRichG3}));
    EXPECT_EQ(wins, 6u);
    EXPECT_EQ(starts, 6u);
    EXPECT_EQ(MainWins(horse, 3, &wins), (std::vector<uint16_t>{kAutumnG1, kG2, kRichG3})) << "the G3 of the larger prize kept";
    EXPECT_EQ(MainWins(horse, 1, &wins), (std::vector<uint16_t>{kAutumnG1}));
    EXPECT_EQ(GetRaceHorseMainWin(horse), kAutumnG1);
    // This year's only; the newest graded win of this year.
    EXPECT_EQ(MainWins(horse, 2, &wins, 1, &starts), (std::vector<uint16_t>{kAutumnG1, 0xFFFF}));
    EXPECT_EQ(starts, 1u);
    EXPECT_EQ(GetRaceHorseLatestGradedWinThisYear(horse), kAutumnG1);
    MakeHorse(plain, 4);
    Ran(plain, maiden, 4, 0);
    EXPECT_EQ(GetRaceHorseMainWin(plain), 0xFFFFu);
    EXPECT_EQ(GetRaceHorseLatestGradedWinThisYear(plain), 0xFFFFu);
}

// The newest graded win of this year: the latest in the calendar, not the biggest.
TEST_F(HistorySummaries, TheLatestGradedWinOfTheYear)
{
    const uint32_t horse = 208;
    MakeHorse(horse, 4);
    Ran(horse, g1, 4, 0);  // week 10
    Ran(horse, g3, 4, 0);  // week 12
    EXPECT_EQ(GetRaceHorseLatestGradedWinThisYear(horse), kG3Dirt1800);
    EXPECT_EQ(GetRaceHorseMainWin(horse), kG1Turf1600);
}

// The rule over wins given newest first: a race's code carries the age it was run at (age - 3 in
// its low bits) and its week (period x 4 + week in its high bits).
constexpr uint16_t WinCode(uint32_t age, uint32_t week) { return uint16_t((week / 4) << 12 | (week % 4) << 10 | (age - 3)); }

TEST(MainWinRule, ChoosesTheBiggestAndListsThemByGradeNewestFirst)
{
    struct Case {
        const char* what;
        std::vector<GradedWinFacts> newestFirst;
        bool series;
        uint32_t n;
        std::vector<uint16_t> expected;
    };
    const Case cases[] = {
        {"a newer G1 before a richer older one; one kept: the richer",
         {{990, WinCode(5, 43), 10, 13200}, {1059, WinCode(4, 47), 10, 25000}}, true, 2, {990, 1059}},
        {"of the two, one kept", {{990, WinCode(5, 43), 10, 13200}, {1059, WinCode(4, 47), 10, 25000}}, true, 1, {1059}},
        {"the crown above a richer G1 won after it",
         {{1059, WinCode(4, 47), 10, 25000}, {1009, WinCode(4, 42), 10, 11200}, {751, WinCode(4, 21), 10, 14000}, {654, WinCode(4, 15), 10, 9700}},
         true, 4, {1307, 1059}},
        {"no series without a G1 winner",
         {{1009, WinCode(4, 42), 10, 11200}, {751, WinCode(4, 21), 10, 14000}, {654, WinCode(4, 15), 10, 9700}}, false, 4, {1009, 751, 654}},
        {"a European leg at 5 is no leg",
         {{52, WinCode(5, 39), 10, 8000}, {117, WinCode(5, 29), 10, 8000}, {93, WinCode(5, 22), 10, 8000}}, true, 4, {52, 117, 93}},
        {"the European crown at 4", {{52, WinCode(4, 39), 10, 8000}, {117, WinCode(4, 29), 10, 8000}, {93, WinCode(4, 22), 10, 8000}}, true, 4, {1310}},
        {"a race won twice: once, at its newest win",
         {{101, WinCode(5, 12), 8, 500}, {106, WinCode(4, 16), 9, 500}, {101, WinCode(4, 12), 8, 500}, {102, WinCode(4, 20), 8, 500}}, false, 4,
         {106, 101, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint16_t> out(c.n, 0x1234);
        out.resize(ChooseMainWins(c.newestFirst.data(), uint32_t(c.newestFirst.size()), c.series, out.data(), c.n));
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(HistorySummaries, TheThisYearFlagCountsOnlyThisYearsRaces)
{
    const uint32_t horse = 210;
    MakeHorse(horse, 5);
    Ran(horse, maiden, 3, 1);
    Ran(horse, g3, 4, 0);
    Ran(horse, open, 5, 0);
    Ran(horse, g1, 5, 2);
    uint32_t wins = 0, starts = 0;
    MainWins(horse, 2, &wins, 1, &starts);
    EXPECT_EQ(starts, 2u);
    EXPECT_EQ(wins, 1u);
    MainWins(horse, 2, &wins, 0, &starts);
    EXPECT_EQ(starts, 4u);
    EXPECT_EQ(wins, 2u);
    // This year's earnings: the open race's first prize and the G1's third; on dirt none.
    EXPECT_EQ(GetRaceHorseYearEarnings(horse), 500u + 125u);
    EXPECT_EQ(GetRaceHorseYearDirtEarnings(horse), 0u);
}

TEST_F(HistorySummaries, HeavyGoingRecord)
{
    const uint32_t horse = 220;
    MakeHorse(horse, 4);
    struct Run {
        uint16_t code;
        uint32_t age, place, going;
    } runs[] = {{maiden, 3, 0, 2}, {g3, 4, 5, 3}, {open, 4, 1, 1}, {g1, 4, 2, 2}};
    for (const Run& r : runs) {
        const uint16_t code = Ran(horse, r.code, r.age, r.place);
        SetResultGoing(code, 4 - r.age, r.going);
    }
    uint32_t out[4] = {7, 7, 7, 7};
    EXPECT_EQ(GetRaceHorseHeavyGoingRecord(horse, out), 3u);
    EXPECT_EQ(std::vector<uint32_t>(out, out + 4), (std::vector<uint32_t>{1, 0, 1, 1})) << "6th on heavy going is an other";
    EXPECT_EQ(GetRaceHorseHeavyGoingRecord(horse), 3u);
}

TEST_F(HistorySummaries, FormBeforeARace)
{
    const uint32_t horse = 230;
    MakeHorse(horse, 5);
    SetCurrentPeriod(5);  // week 20
    Ran(horse, g1, 4, 1);  // week 10 a year ago: 62 weeks before this week
    Ran(horse, g3, 5, 0);  // week 12 this year
    const uint16_t lastGraded = g3;
    SetRaceHorseLastGradedWin(horse, lastGraded);
    uint16_t next = maiden;  // week 20: not before now, so this year's
    // The G3's win credit (400) counts; the G1's second lies 62 weeks back.
    EXPECT_EQ(GetRaceHorseRecentGradedCredit(horse, next), 400u);
    EXPECT_TRUE(IsLastGradedWinWithinYear(horse, next));
    uint16_t farOff = g3;  // week 12: before now, so next year's, 52 weeks after the win
    EXPECT_TRUE(IsLastGradedWinWithinYear(horse, farOff));
    ClearRaceHorseLastGradedWin(horse);
    EXPECT_FALSE(IsLastGradedWinWithinYear(horse, next));
    // A G1 second at age 4, 62 weeks before R, is too old; within the year it counts.
    EXPECT_FALSE(HasRecentOlderG1Place(horse, next));
    uint16_t early = open;  // week 14, before now: next year's, 54 weeks after the G3
    EXPECT_FALSE(HasRecentOlderG1Place(horse, early));
    const uint32_t recent = 231;
    MakeHorse(recent, 4);
    Ran(recent, g1, 4, 2);
    EXPECT_TRUE(HasRecentOlderG1Place(recent, next));
    EXPECT_FALSE(HasOlderG1Win(recent));
    const uint32_t winner = 232;
    MakeHorse(winner, 5);
    Ran(winner, g1, 4, 0);
    Ran(winner, maiden, 5, 3);
    EXPECT_TRUE(HasOlderG1Win(winner));
    const uint32_t young = 233;
    MakeHorse(young, 4);
    Ran(young, g1, 3, 0);
    EXPECT_FALSE(HasOlderG1Win(young)) << "a G1 won at 3";
}

}  // namespace
