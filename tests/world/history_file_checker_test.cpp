// The world's racing past, FRLDATA4.FRL and FRLDATAU.FRL, loaded by the game's own readers with
// the calendar, the race horses and the persons, held to every rule of the history checks; the
// checks trusted because each fails on the world with its fault planted; and what the game reads
// of it: last year's big-race winners and the main wins of the world's G1 winners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/big_races.h"
#include "database/broodmares.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_results.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_file.h"
#include "database/world_tables.h"
#include "support/checker_faults.h"
#include "support/framework_fixture.h"
#include "support/world_persons.h"
#include "world/history_file_checks.h"
#include "world/world_figures.h"
#include "world_writer.h"

namespace {

// Loads the built world into the game's global tables before each test, then judges whatever those
// tables hold. The rule tests go through Faults(), which runs the history checks on the tables as
// they stand, so a test can alter a table in memory and ask again. The planted faults use small
// search helpers to pick a race, horse or stallion of the loaded world, change one aspect of it
// and name the check that has to report it. Since the tables are shared, a plant stays in force
// until the world is loaded again. The remaining tests query the same tables directly, and the
// last one needs no loaded world.
class HistoryFileChecker : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocFoalTable, AllocStallionTable,
                                AllocBroodmareTable, AllocPedigreeTable, AllocCareerTable, AllocSireLines, AllocTopGreyHorses,
                                AllocSireLineTree})
            alloc();
        LoadWorldPersons(8 << 20);
        // A failed load leaves SetUp here, before the race tables are allocated and the archive is
        // read; gtest then skips the test's body.
        ASSERT_EQ(LoadInitialHorses(), 1);
        AllocRaceTables();
        ReadResultFile();
        ReadJapanRecordFile();
    }
    // Nothing is cached: each call runs the checks again, so a change made just before it is seen.
    static std::vector<HistoryFault> Faults() { return CheckHistoryFiles(); }
};

TEST_F(HistoryFileChecker, TheBuiltWorldKeepsEveryRule)
{
    // Filled by the check as a by-product, indexed by years ago: 0 is the year about to start, 5
    // the oldest.
    std::vector<HistoryYear> years;
    const std::vector<HistoryFault> faults = CheckHistoryFiles(&years);
    // The world's figures, for the reader of the test's output.
    for (const std::string& line : DescribeWorldFigures(MeasureBreedingFigures(), MeasureRiderFigures())) std::printf("%s\n", line.c_str());
    // At most 30 faults are spelled out, so that one broken rule does not flood the output; the
    // next expectation still gives the full number.
    for (size_t i = 0; i < faults.size() && i < 30; ++i) ADD_FAILURE() << faults[i].Text();
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults";
    // Fatal on purpose, as the lines below index years[0] and count on five past years behind it.
    ASSERT_EQ(years.size(), 6u);
    for (uint32_t k = 0; k < years.size(); ++k)
        std::printf("%u years ago: %u races run, %u runners, %u ghosts\n", k, years[k].races, years[k].runners, years[k].ghosts);
    // The world begins before any race of its current year has been run, so that year's slot has
    // to be empty.
    EXPECT_EQ(years[0].races, 0u);
    for (uint32_t k = 1; k < years.size(); ++k) EXPECT_GT(years[k].races, 2000u) << k << " years ago";
}

// The first result of last year that the test takes, and its code.
uint16_t FindLastYearsRace(const std::function<bool(uint16_t)>& take)
{
    // Walks the year in order, so "first" means the earliest week, then the lowest kind, then the
    // lowest number. Week 50, for instance, is period 12 (50 / 4), week 2 (50 % 4).
    for (uint32_t week = 0; week < 52; ++week)
        for (uint32_t kind = 0; kind < 3; ++kind)
            for (uint32_t number = 0; number < 11; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, week / 4, week % 4, 0, number);
                // The order of the tests matters: take is only asked about codes that exist and
                // have a result last year, so the predicates can read runner counts and places
                // without checking for an empty record.
                if (code != 0xFFFF && !IsResultEmpty(code, 1) && take(code)) return code;
            }
    // The plants use the returned code as it is, so a new predicate has to match at least one race
    // of the loaded world.
    return 0xFFFF;
}

// A horse of today that ran last year, with its last race.
uint32_t RacedLastYear()
{
    // The choice rests on age and on the count of finishes; no result is read. A horse aged five
    // today was four last year, which the plants rely on when they look for races it could have
    // entered.
    for (uint32_t id = 0; id < 2900; ++id)
        if (!IsRaceHorseSlotFree(id) && GetRaceHorseAge(id) == 5 && GetRaceHorseFinishCounts(id) > 2) return id;
    // One past the highest horse id that the tests visit, standing for no horse found.
    return 10000;
}

// The first stallion with a notable offspring, and the first active one whose whole racing
// career the archive holds.
uint32_t StallionWithOffspring()
{
    // A notable offspring slot is in use when it holds a real race id, so anything from kRaceCount
    // up is passed over.
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionNotableOffspringRace(s, 0) < kRaceCount) return s;
    return kStallionNone;
}
// The archive holds five past years. A stallion aged 8 today was 3 five years ago, the youngest
// racing age, so with an age of at most 8 its first season still lies inside the archive and its
// starts can be counted from the results alone.
uint32_t StallionWhollyInTheArchive()
{
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) == 0 && GetStallionAge(s) <= 8 && GetStallionStudYears(s) <= 2) return s;
    return kStallionNone;
}

// One row of the fault table. The plant is a plain function pointer, so its lambda cannot capture
// anything and has to find its target in the global tables each time it runs.
struct PlantedHistoryFault {
    // Used as the trace label, so a failing expectation tells which row it came from.
    const char* what;
    // The name of the check that must report the fault. Several rows may share one name when they
    // break the same rule in different ways.
    const char* check;
    void (*plant)() = nullptr;
};

// Each plant expects a freshly loaded world and edits memory only, never the files. Where a plant
// searches a table, "return void(...)" makes the edit and ends the search at the first match.
const PlantedHistoryFault kPlantedHistoryFaults[] = {
    {"a result in this year's slot", "slot 0 cleared", [] { SetResultRunnerCount(FindLastYearsRace([](uint16_t) { return true; }), 0, 8); }},
    {"a result where no race runs", "results where races run",
     [] { g_Results.Data()[GetResultYearSlot(2) * kResultSlotSize + 4 * 66 * kResultRecordSize + 200 * 40 + 199] = 4; }},
    {"more runners than the field", "runners",
     [] {
         // A result has 18 places, so the field may be 16 at most: 16 + 2 = 18 runners still fit
         // the record, and the field size is the limit that is broken.
         const uint16_t c = FindLastYearsRace([](uint16_t code) { return GetRaceFieldSize(RaceCodeToIndex(code)) <= 16; });
         SetResultRunnerCount(c, 1, GetRaceFieldSize(RaceCodeToIndex(c)) + 2);
     }},
    {"a runner beyond the field", "cleared places",
     [] { const uint16_t c = FindLastYearsRace([](uint16_t code) { return GetResultRunnerCount(code, 1) < 18; }); SetResultHorse(c, 17, 1, 4600); }},
    {"a horse twice in one race", "finishers", [] { const uint16_t c = FindLastYearsRace([](uint16_t) { return true; }); SetResultHorse(c, 1, 1, GetResultHorse(c, 0, 1)); }},
    {"a local horse in a central race", "finishers", [] { SetResultHorse(FindLastYearsRace([](uint16_t) { return true; }), 0, 1, 9500); }},
    {"a jockey abroad at home", "jockeys", [] { SetResultJockey(FindLastYearsRace([](uint16_t) { return true; }), 0, 1, 310); }},
    {"a slower winner", "times", [] { SetResultTimeOffset(FindLastYearsRace([](uint16_t) { return true; }), 0, 1, 254); }},
    {"a margin not of the gap", "margin",
     [] { const uint16_t c = FindLastYearsRace([](uint16_t) { return true; }); SetResultMargin(c, 1, (GetResultMargin(c, 1) + 1) % 20); }},
    {"a horse in two races of a week", "one race a week",
     [] {
         const uint16_t a = FindLastYearsRace([](uint16_t) { return true; });
         // A different race of the same period and week, so that the same horse in both is a clash
         // within one week.
         const uint16_t b = FindLastYearsRace([a](uint16_t code) { return code != a && GetRaceCodePeriod(code) == GetRaceCodePeriod(a) && GetRaceCodeWeek(code) == GetRaceCodeWeek(a); });
         // The last counted runner gives way to the winner of the other race; the runner count
         // stays as it was.
         SetResultHorse(b, GetResultRunnerCount(b, 1) - 1, 1, GetResultHorse(a, 0, 1));
     }},
    {"a three-year-old in an older horses' race", "ages",
     [] {
         // Today's four-year-olds were three last year, too young for the races picked here.
         const uint16_t c = FindLastYearsRace([](uint16_t code) { return GetRaceAgeCondition(RaceCodeToIndex(code)) >= 2; });
         for (uint32_t id = 0; id < 2900; ++id)
             if (!IsRaceHorseSlotFree(id) && GetRaceHorseAge(id) == 4 && FindResultPlace(c, id, 1) == 18) {
                 // FindResultPlace gives 18 for a horse that is not in the race, so the horse is
                 // not entered twice and the fault stays one of age.
                 SetResultHorse(c, GetResultRunnerCount(c, 1) - 1, 1, id);
                 return;
             }
     }},
    {"a career figure not of the walk", "careers", [] { const uint32_t h = RacedLastYear(); SetRaceHorseTurfFinishes(h, 3, GetRaceHorseTurfFinishes(h, 3) + 1); }},
    {"a walk that leaves the horse", "walks",
     [] { const uint32_t h = RacedLastYear(); const uint16_t last = uint16_t(GetRaceHorseLastRace(h)); SetResultHorse(last, FindResultPlace(last, h, GetRaceHorseAge(h) - GetRaceCodeAge(last)), GetRaceHorseAge(h) - GetRaceCodeAge(last), 4501); }},
    {"a result off the chain", "chains",
     [] {
         const uint32_t h = RacedLastYear();
         // Looks for a race the horse did not run. Age condition 0 is left out because those races
         // are for three-year-olds and this horse was four last year.
         const uint16_t c = FindLastYearsRace([h](uint16_t code) { return FindResultPlace(code, h, 1) == 18 && GetRaceAgeCondition(RaceCodeToIndex(code)) >= 1; });
         // Only the result changes. The horse's own last race is left alone, so following its
         // races back never reaches this one.
         SetResultHorse(c, GetResultRunnerCount(c, 1) - 1, 1, h);
     }},
    {"a jockey's count of last year", "jockeys' last year",
     [] {
         for (uint32_t j = 0; j < kJockeyCount; ++j)
             if (GetJockeyRankHistory(j, 0) != kJockeyRankNone) return void(g_JockeyTable.Set(j, kJockeyLastYearFinish, g_JockeyTable.Get(j, kJockeyLastYearFinish) + 1));
     }},
    {"a sire's progeny wins not its offspring's", "progeny wins",
     [] { const uint32_t s = StallionWithOffspring(); SetStallionProgenyGradedWins(s, GetStallionProgenyGradedWins(s) + 1); }},
    {"a sire's ranking earnings not last year's", "sire earnings",
     [] { const uint32_t s = StallionWithOffspring(); SetStallionRankingEarnings(s, GetStallionRankingEarnings(s) + 1); }},
    {"a notable offspring of a race it did not win", "notable offspring",
     [] { const uint32_t s = StallionWithOffspring(); SetStallionNotableOffspringRace(s, 0, GetStallionNotableOffspringRace(s, 0) + 1); }},
    {"a mare's best progeny class", "best progeny class",
     [] {
         for (uint32_t m = 0; m < kBroodmareCount; ++m)
             if (!IsBroodmareSlotFree(m)) return void(SetBroodmareBestProgenyClass(m, (GetBroodmareBestProgenyClass(m) + 1) % 4));
     }},
    {"a stallion's starts not of its career", "stud careers",
     [] { const uint32_t s = StallionWhollyInTheArchive(); SetStallionStarts(s, GetStallionStarts(s) + 1); }},
    {"a stallion's main wins not in the game's order", "stud careers",
     [] {
         for (uint32_t s = 0; s < kStallionCount; ++s)
             if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) == 0 && GetStallionStudYears(s) <= 2 && GetStallionBigWin(s, 1) < kRaceCount) {
                 // Swapping two existing wins keeps the same set of wins, so only their order is
                 // wrong.
                 const uint32_t first = GetStallionBigWin(s, 0);
                 SetStallionBigWin(s, 0, GetStallionBigWin(s, 1));
                 return void(SetStallionBigWin(s, 1, first));
             }
     }},
    {"a big race's winner that went nowhere", "big-race winners",
     [] {
         for (uint32_t position = 0; position < kDomesticBigRaces; ++position) {
             const uint16_t code = GetRaceCode(GetBigRaceId(position));
             if (code == 0xFFFF || IsResultEmpty(code, 1)) continue;
             // A free slot has no horse today, and place 18 shows that its id is not already in
             // the race.
             for (uint32_t id = 0; id < 2900; ++id)
                 if (IsRaceHorseSlotFree(id) && FindResultPlace(code, id, 1) == 18) return SetResultHorse(code, 0, 1, id);
         }
     }},
    {"a jockey's G1 wins below the archive's", "jockeys' careers",
     [] {
         for (uint32_t j = 0; j < kJockeyCount; ++j) SetJockeyG1Wins(j, 0);
     }},
    {"an owner's wins below its horses'", "owners' careers", [] { for (uint32_t o = 0; o < 40; ++o) SetOwnerG1Wins(o, 0); }},
    {"an owner's money of last year", "owners' last year", [] { SetOwnerLastYearPrizeMoney(3, GetOwnerLastYearPrizeMoney(3) + 1); }},
    {"a trainer's count of last year", "trainers' last year", [] { SetTrainerLastYearFinishCount(150, 3, GetTrainerLastYearFinishCount(150, 3) + 1); }},
    {"a Japan record that is no course record", "Japan records", [] { WriteField(g_JapanRecordData.Data() + 7 * kRecordSize, kRecordTimeOffset, 0); }},
    {"a record where no race runs", "record entries", [] { WriteField(g_JapanRecordData.Data() + 275 * kRecordSize, kRecordTimeOffset, 3); }},
    {"a course record slower than the archive's fastest winner", "records",
     [] {
         for (uint32_t e = kRecordSlots; e < kRecordEntries; ++e)
             if (GetJapanRecordTime(e) != 0xFFFF) return void(WriteField(g_JapanRecordData.Data() + e * kRecordSize, kRecordTimeOffset, 250));
     }},
    {"course records faster than the engine runs", "records",
     [] {
         for (uint32_t e = kRecordSlots; e < kRecordEntries; ++e)
             if (GetJapanRecordTime(e) != 0xFFFF) WriteField(g_JapanRecordData.Data() + e * kRecordSize, kRecordTimeOffset, 0);
     }},
    {"a winner slower than the quick run runs", "winners' times",
     [] {
         const uint16_t c = FindLastYearsRace([](uint16_t) { return true; });
         // Every runner gets the same 40, so the gaps between them, and with them the margins,
         // stay consistent and only the level of the times is off. Counting down with i-- > 0 ends
         // cleanly at 0 for an unsigned index.
         for (uint32_t i = GetResultRunnerCount(c, 1); i-- > 0;) SetResultTimeOffset(c, i, 1, GetResultTimeOffset(c, i, 1) + 40);
     }},
    {"a short horse's best class abroad", "careers",
     [] {
         for (uint32_t id = 4500; id < 10000; ++id)
             if (GetRaceHorseBestClassAbroad(id) == 0) return void(SetRaceHorseBestClassAbroad(id, 1));
     }},
    {"a rank not of the year's finishes", "jockey ranks",
     [] {
         for (uint32_t j = 0; j < kJockeyCount; ++j)
             if (GetJockeyRankHistory(j, 2) != kJockeyRankNone) return void(SetJockeyRankHistory(j, 2, GetJockeyRankHistory(j, 2) + 1));
     }},
    {"a career of many more wins than the archive's pace", "jockeys' careers", [] { SetJockeyCareerWins(0, GetJockeyCareerWins(0) + 33 * 25); }},
    {"a main jockey that rode neither of the last two races", "main jockey",
     [] {
         for (uint32_t id = 0; id < 2900; ++id) {
             if (IsRaceHorseSlotFree(id) || GetRaceHorseBestGradedClass(id) != 0 || GetRaceHorseFinishCounts(id) == 0) continue;
             // Jockey 0 or 1, whichever rode neither of its last two races.
             for (uint32_t j : {0u, 1u})
                 if (!FindInHorseHistory(id, [j](uint32_t, uint16_t c, uint32_t place, uint32_t y) { return GetResultJockey(c, place, y) == j ? 1 : 0; }, 2))
                     return void(SetRaceHorseJockey(id, j));
         }
     }},
    {"the riders' abilities not grown by their seasons", "jockeys' seasons",
     [] {
         for (uint32_t j = 0; j < kJockeyCount; ++j)
             if (!IsJockeyRetired(j))
                 for (uint32_t k = 0; k < kJockeyAbilities; ++k) SetJockeyAbility(j, k, 40 + j * 37 % 120);
     }},
    {"every race's riders shifted a place", "riders",
     [] {
         // Starts at 1 to leave the current year's empty slot alone.
         for (uint32_t k = 1; k < kResultYears; ++k)
             for (uint32_t r = 0; r < kResultRecords; ++r) {
                 // Goes through the raw records of each year's slot instead of race codes, so no
                 // result is missed.
                 uint8_t* rec = g_Results.Data() + GetResultYearSlot(k) * kResultSlotSize + r * kResultRecordSize;
                 const uint32_t n = result_record::Runners(rec);
                 // Needed before n - 1 is used below, which would wrap round for an empty record.
                 if (n == 0) continue;
                 // Kept aside because the shift overwrites place 0. Riders A, B, C become B, C, A:
                 // the same riders in the same race, each on another horse.
                 const uint32_t first = result_record::Jockey(rec, 0);
                 for (uint32_t i = 0; i + 1 < n; ++i) result_record::SetJockey(rec, i, result_record::Jockey(rec, i + 1));
                 result_record::SetJockey(rec, n - 1, first);
             }
     }},
};

TEST_F(HistoryFileChecker, EachPlantedFaultIsReported)
{
    for (const PlantedHistoryFault& p : kPlantedHistoryFaults) {
        SCOPED_TRACE(p.what);
        // Reloads the world for every row, so that no plant is judged on top of an earlier one.
        // The first TearDown undoes gtest's own SetUp, and gtest's final TearDown undoes the last
        // SetUp here.
        TearDown();
        SetUp();
        p.plant();
        // Non-fatal, so one row that goes unreported does not hide the rows after it.
        EXPECT_TRUE(ReportsCheck(Faults(), p.check));
    }
}

TEST_F(HistoryFileChecker, ASeriesRecordInTheGradedListAndALongRightWindowAreReported)
{
    // The checks of the calendar's own rules, against a calendar that breaks them.
    g_GradedRaceIds[5] = 1308;
    EXPECT_TRUE(ReportsCheck(Faults(), "series records"));
    // The record is handed out read-only, hence the cast. The world is not reloaded in between, so
    // the altered graded list is still in force.
    WriteField(const_cast<uint8_t*>(GetRaceRecord(725)), kRaceRecordCode, MakeRaceCode(5, 0, 0, 0, 0, 3));
    bool found = false;
    // Matches the race as well as the check, so a fault reported for another race does not count.
    for (const HistoryFault& f : Faults()) found = found || (f.check == "race rights" && f.who == "race 725");
    EXPECT_TRUE(found);
}

TEST_F(HistoryFileChecker, LastYearsBigRaceWinnersAreTodaysHorsesOrGone)
{
    uint32_t today = 0;
    for (uint32_t position = 0; position < kDomesticBigRaces; ++position) {
        const uint16_t race = GetBigRaceId(position);
        const uint16_t code = GetRaceCode(race);
        // Big races outside the calendar, or without a result last year, have no winner to look
        // up.
        if (code == 0xFFFF || IsResultEmpty(code, 1)) continue;
        const uint32_t winner = GetResultHorse(code, 0, 1);
        // Fatal, because the id is used to index the horse tables next.
        ASSERT_LT(winner, 10000u);
        // A horse under four today was under three last year and cannot have run, so its slot has
        // since passed to a younger horse.
        if (IsRaceHorseSlotFree(winner) || GetRaceHorseAge(winner) < 4) continue;  // gone since
        ++today;
        uint16_t won = code;
        // A horse's history is searched by the race code with its age at the time, while the
        // result archive takes the code as the calendar has it. A winner aged five today is looked
        // up as a four-year-old.
        SetRaceCodeAge(won, GetRaceHorseAge(winner) - 1);
        EXPECT_TRUE(HasWonRaceInHistory(winner, won, -1)) << "race " << race << ", horse " << winner;
        EXPECT_TRUE(IsRaceWinner(winner, code, 1));
    }
    // The loop may skip every race, so this makes sure that some winner was really compared.
    EXPECT_GT(today, 0u);
}

TEST_F(HistoryFileChecker, TheWorldsG1WinnersListTheirGradedWins)
{
    uint32_t winners = 0, series = 0;
    for (uint32_t id = 0; id < 10000; ++id) {
        if (IsRaceHorseSlotFree(id) || !IsRaceHorseG1Winner(id)) continue;
        ++winners;
        uint16_t out[8];
        BuildRaceHorseMainWins(id, 8, out, nullptr, nullptr, nullptr, 0);
        EXPECT_LT(out[0], kRaceCount) << "horse " << id;
        bool crown = true;
        // The low three bits of a code hold the age less three, so setting them to 1 asks for each
        // leg as won at four. Once one leg is missing, the others are not looked up.
        for (uint16_t leg : {654, 751, 1009}) crown = crown && HasWonRaceInHistory(id, uint16_t((GetRaceCode(leg) & ~7) | 1), -1);
        if (crown) {
            ++series;
            // A winner of all three legs must have the series record 1307 somewhere among its
            // eight listed wins.
            EXPECT_NE(std::find(out, out + 8, uint16_t(1307)), out + 8) << "horse " << id;
        }
    }
    // Keeps the test from passing on a world with hardly any G1 winners. The number of triple
    // crowns is only printed, as a world need not have one.
    EXPECT_GT(winners, 10u);
    std::printf("%u G1 winners today, %u with the triple crown\n", winners, series);
}

}  // namespace

namespace {

// The generator validates the calendar's runs against standard-times.tsv; the game stores times
// against its own table: the two must be one.
TEST(StandardTimes, TheSourceRowsAreTheGamesTable)
{
    const world::SourceTable rows(std::filesystem::path(FURLONGA_WORLD_DATA) / "races" / "standard-times.tsv", {"area", "surface", "metres", "tenths"});
    uint32_t entries = 0;
    for (const world::SourceLine& row : rows.Rows()) {
        const uint32_t area = std::stoul(rows.Get(row, "area")), surface = std::stoul(rows.Get(row, "surface"));
        const uint32_t metres = std::stoul(rows.Get(row, "metres"));
        // The game's table goes by position in the list of distances, not by metres. A distance
        // missing from the list gives the list's length, one past the last valid index.
        const uint32_t index = uint32_t(std::find(std::begin(kRaceDistances), std::end(kRaceDistances), metres) - std::begin(kRaceDistances));
        EXPECT_EQ(GetStandardTime(area, surface, index), std::stoul(rows.Get(row, "tenths"))) << world::Where(row);
        ++entries;
    }
    // The loop above only proves that each source row agrees with the game. Counting the used
    // entries of the game's table catches the other direction: an entry without a row makes the
    // two totals differ.
    uint32_t inTable = 0;
    for (const auto& area : kStandardTimes)
        for (const auto& surface : area)
            for (uint16_t t : surface) inTable += t != kStandardTimeNone;
    EXPECT_EQ(entries, inTable);
}

}  // namespace
