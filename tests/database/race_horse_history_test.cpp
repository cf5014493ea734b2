// Race-horse history summaries: the main wins with a complete series in place of its legs, the
// this-year flag, the record on heavy going, this year's earnings and the form before a race.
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
    }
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
    Ran(champion, g3, 4, 0);  // week 12: listed before the series
    Ran(nearly, crown[0], 4, 0);
    Ran(nearly, crown[1], 4, 0);
    Ran(plain, maiden, 4, 0);
    Ran(plain, open, 4, 0);
    Ran(plain, g1, 4, 3);

    uint32_t wins = 0, starts = 0, prize = 0, g1[3] = {9, 9, 9};
    EXPECT_EQ(MainWins(champion, 4, &wins), (std::vector<uint16_t>{kG3Dirt1800, 1307, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(wins, 4u);
    std::vector<uint16_t> out(3);
    BuildRaceHorseMainWins(champion, 3, out.data(), &starts, &prize, g1, 0);
    EXPECT_EQ(starts, 4u);
    EXPECT_EQ(g1[0] * 100 + g1[1] * 10 + g1[2], 300u);
    EXPECT_EQ(prize, 4 * 500u);
    EXPECT_EQ(MainWins(nearly, 3, &wins), (std::vector<uint16_t>{654, 751, 0xFFFF}));
    // Without graded wins the list is empty, and the wins still count.
    EXPECT_EQ(MainWins(plain, 2, &wins), (std::vector<uint16_t>{0xFFFF, 0xFFFF}));
    EXPECT_EQ(wins, 2u);
    // A horse that is no G1 winner by its record has no series.
    SetRaceHorseBestClassOlder(champion, 1);
    EXPECT_EQ(MainWins(champion, 5, &wins), (std::vector<uint16_t>{kG3Dirt1800, 654, 751, 1009, 0xFFFF}));
}

// The cards, votes and articles name a horse's main wins newest first: not the lowest race code
// (its earliest win in the calendar), nor the largest (a win of an earlier year later in the
// calendar); a race won twice once; a complete series when its last leg was won.
TEST_F(HistorySummaries, TheMainWinsNewestFirst)
{
    const uint32_t horse = 205, champion = 206, plain = 207;
    MakeHorse(horse, 5);
    Ran(horse, g3, 4, 0);  // week 12 last year
    Ran(horse, g1, 4, 0);  // week 10 last year
    Ran(horse, g2, 4, 0);  // week 16 last year
    Ran(horse, g3, 5, 0);  // week 12 this year
    uint32_t starts = 0, prize = 0;
    std::vector<uint16_t> out(4, 0x1234);
    EXPECT_EQ(BuildRaceHorseNewestMainWins(horse, 4, out.data(), &starts, &prize, 0), 4u);
    EXPECT_EQ(out, (std::vector<uint16_t>{kG3Dirt1800, kG2, kG1Turf1600, 0xFFFF}));
    EXPECT_EQ(starts, 4u);
    EXPECT_EQ(GetRaceHorseMainWin(horse), kG3Dirt1800);
    uint32_t wins = 0;
    EXPECT_EQ(MainWins(horse, 1, &wins)[0], kG1Turf1600) << "the stud records' list keeps its order";
    // This year's only.
    EXPECT_EQ(BuildRaceHorseNewestMainWins(horse, 2, out.data(), &starts, nullptr, 1), 1u);
    EXPECT_EQ(std::vector<uint16_t>(out.begin(), out.begin() + 2), (std::vector<uint16_t>{kG3Dirt1800, 0xFFFF}));
    EXPECT_EQ(starts, 1u);
    // The classic crown of last year, then a G3 of this year earlier in the calendar.
    MakeHorse(champion, 5);
    SetRaceHorseBestClassOlder(champion, 3);
    for (uint32_t i = 0; i < 3; ++i) Ran(champion, crown[i], 4, 0);
    Ran(champion, g3, 5, 0);
    BuildRaceHorseNewestMainWins(champion, 3, out.data(), nullptr, nullptr, 0);
    EXPECT_EQ(std::vector<uint16_t>(out.begin(), out.begin() + 3), (std::vector<uint16_t>{kG3Dirt1800, 1307, 0xFFFF}));
    MakeHorse(plain, 4);
    Ran(plain, maiden, 4, 0);
    EXPECT_EQ(GetRaceHorseMainWin(plain), 0xFFFFu);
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
