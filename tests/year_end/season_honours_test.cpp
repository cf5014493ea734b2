// The season's records, the lead pony and the hall of fame's induction with its statue, on a
// small calendar with the person tables: only rises are recorded, holder names are cut on a
// character boundary, the lead pony is a retired grey graded winner of the domestic range, and
// an induction keeps the hall's slots contiguous and pays what the money affords.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "database/chronology.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/owners.h"
#include "database/result_archive_fixture.h"
#include "database/top_grey_horses.h"
#include "support/live_checks.h"
#include "year_end/horse_titles.h"
#include "year_end/season_honours.h"
#include "year_end/year_change_steps.h"

namespace {

class SeasonHonours : public ResultArchiveTest {
protected:
    void SetUp() override
    {
        ResultArchiveTest::SetUp();
        AllocHallOfFame();
        ClearHallOfFame();
        AllocTopGreyHorses();
        SetAutoAdvanceWeeks(4);  // no dialogue
    }
    void TearDown() override
    {
        FreeTopGreyHorses();
        FreeHallOfFame();
        ResultArchiveTest::TearDown();
    }
    // A retired horse with g1 G1 wins and `top` firsts and seconds in ten starts.
    static void RetiredHorse(uint32_t h, uint32_t g1, uint32_t top)
    {
        MakeHorse(h, 6);
        SetRaceHorseRetireState(h, 1);
        SetRaceHorseG1Wins(h, g1);
        SetRaceHorseTurfFinishes(h, 0, top);
        SetRaceHorseTurfFinishes(h, 3, 10 - top);
    }
    static std::vector<uint8_t> Slot(uint32_t s)
    {
        std::vector<uint8_t> bytes(kHallOfFameRecordSize);
        CopyHallOfFameSlotOut(bytes.data(), s);
        return bytes;
    }
    // Slots 0..n-1 used, each by a horse of its own.
    static void FillHall(uint32_t n)
    {
        for (uint32_t s = 0; s < n; ++s) {
            MakeHorse(100 + s, 6);
            StoreHallOfFameHorse(s, 100 + s);
            SetHallOfFameTitleIndex(s, 100 + s % 30);
        }
    }
};

TEST_F(SeasonHonours, HolderNamesAreCutOnACharacterBoundary)
{
    const struct {
        const char* name;
        const char* stored;
    } kCases[] = {
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},                  // 17 bytes
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},                   // 16 stay
        {"Aあいうえおかきく", "Aあいうえおかき"},                  // a double-byte at 16..17
        {"あいうえおかきくけ", "あいうえおかきく"},
        {"", ""},
    };
    for (const auto& c : kCases) {
        char out[17];
        CutRecordHolderName(out, c.name);
        EXPECT_STREQ(out, c.stored) << c.name;
    }
}

TEST_F(SeasonHonours, RecordsOnlyRise)
{
    constexpr uint32_t kOwner = 5, kFarm = 3, kWinner = 20;
    SetOwnerRegion(kOwner, 0);
    SetOwnerPrizeMoney(kOwner, 5000);
    SetFarmName(kFarm, "テスト牧場");
    SetFarmLocation(kFarm, 0);
    SetFarmPrizeMoney(kFarm, 800);
    MakeHorse(kWinner, 4);
    SetRaceHorseOwner(kWinner, kOwner);
    SetRaceHorseBreeder(kWinner, kFarm);
    Ran(kWinner, g1, 4, 0);
    Ran(kWinner, g3, 4, 0);
    // Wins: a record of 2 is not broken by 2; graded 1 is by 2; the G1 record of 0 by 1.
    SetOwnerAnnualRecordValue(kAnnualPrizeMoney, 6000);
    SetOwnerAnnualRecordValue(kAnnualWins, 2);
    SetOwnerAnnualRecordHolder(kAnnualWins, "前の記録");
    SetOwnerAnnualRecordValue(kAnnualGradedWins, 1);
    UpdateSeasonRecords();
    EXPECT_EQ(GetOwnerAnnualRecordValue(kAnnualPrizeMoney), 6000u);
    EXPECT_EQ(GetOwnerAnnualRecordValue(kAnnualWins), 2u);
    EXPECT_STREQ(GetOwnerAnnualRecordHolder(kAnnualWins), "前の記録");
    EXPECT_EQ(GetOwnerAnnualRecordValue(kAnnualGradedWins), 2u);
    EXPECT_EQ(GetOwnerAnnualRecordValue(kAnnualG1Wins), 1u);
    char holder[17];
    CutRecordHolderName(holder, GetOwnerDisplayName(kOwner));
    EXPECT_STREQ(GetOwnerAnnualRecordHolder(kAnnualG1Wins), holder);
    // The breeder's records, with its name and suffix kind.
    EXPECT_EQ(GetBreederAnnualRecordValue(kAnnualPrizeMoney), 800u);
    EXPECT_EQ(GetBreederAnnualRecordValue(kAnnualWins), 2u);
    EXPECT_EQ(GetBreederAnnualRecordValue(kAnnualG1Wins), 1u);
    EXPECT_STREQ(GetBreederAnnualRecordHolder(kAnnualWins), "テスト牧場");
    // A farm abroad never holds one.
    SetFarmLocation(kFarm, 7);
    SetFarmPrizeMoney(kFarm, 900);
    UpdateSeasonRecords();
    EXPECT_EQ(GetBreederAnnualRecordValue(kAnnualPrizeMoney), 800u);
}

TEST_F(SeasonHonours, TheLeadPonyIsARetiredGreyGradedWinnerOfTheDomesticRange)
{
    // Horse 20 won the G1; horse 2900 won the G2 and earned more, but is foreign.
    for (auto [h, race, earnings] : {std::tuple{20u, &g1, 1000u}, std::tuple{2900u, &g2, 5000u}}) {
        MakeHorse(h, 6);
        SetRaceHorseRetireState(h, 1);
        SetRaceHorseCoatColour(h, 7);
        SetRaceHorseBestClassOlder(h, 3);
        SetRaceHorseTotalEarnings(h, earnings);
        Ran(h, *race, 5, 0);
    }
    // A richer dark horse and a grey still racing do not count.
    for (auto [h, coat, state] : {std::tuple{21u, 5u, 1u}, std::tuple{22u, 6u, 0u}}) {
        MakeHorse(h, 6);
        SetRaceHorseRetireState(h, state);
        SetRaceHorseCoatColour(h, coat);
        SetRaceHorseBestClassOlder(h, 3);
        SetRaceHorseTotalEarnings(h, 9000);
        Ran(h, g2, 5, 1);
    }
    ChooseLeadPony();
    const uint32_t record = GetRaceHorseRegion(20) == 0 ? 0 : 1;
    EXPECT_EQ(GetTopGreyHorseWin(record, 0), uint32_t(kG1Turf1600));
    EXPECT_EQ(GetTopGreyHorseWin(record, 1), 0xFFFFu);
    EXPECT_EQ(GetTopGreyHorseRegion(record), record);
}

TEST_F(SeasonHonours, WhoIsWorthyOfTheHall)
{
    const struct {
        uint32_t g1, top, retired;
        bool worthy;
    } kCases[] = {{3, 8, 1, true}, {3, 7, 1, false}, {4, 0, 1, true}, {2, 10, 1, false}, {5, 10, 0, false}};
    for (const auto& c : kCases) {
        RetiredHorse(30, c.g1, c.top);
        SetRaceHorseRetireState(30, c.retired);
        EXPECT_EQ(IsHallOfFameWorthy(30), c.worthy) << c.g1 << " " << c.top << " " << c.retired;
    }
}

TEST_F(SeasonHonours, StatueGradesFeesAndMoney)
{
    const struct {
        uint32_t g1, title, grade;
    } kDeserved[] = {{8, 130, 0}, {7, 130, 1}, {6, 130, 1}, {5, 130, 2}, {4, 130, 3}, {3, 130, 4}, {3, 91, 0}};
    for (const auto& c : kDeserved) {
        SetHallOfFameField(4, HallOfFameField::G1Wins, c.g1);
        SetHallOfFameTitleIndex(4, c.title);
        EXPECT_EQ(GetDeservedStatueGrade(4), c.grade) << c.g1 << " " << c.title;
    }
    const struct {
        uint32_t money, deserved, grade;
    } kAffordable[] = {{200000, 0, 0}, {199999, 0, 1}, {100000, 0, 1}, {99999, 0, 2}, {70000, 1, 2},
                       {69999, 1, 3},  {50000, 2, 3},  {49999, 2, 4},  {0, 0, 4},     {9999999, 3, 3}};
    for (const auto& c : kAffordable) {
        SetMoney(c.money);
        EXPECT_EQ(GetAffordableStatueGrade(c.deserved), c.grade) << c.money << " " << c.deserved;
    }
    const uint32_t kFees[] = {30000, 20000, 10000, 5000, 0};
    for (uint32_t g = 0; g < kStatueGrades; ++g) EXPECT_EQ(GetStatueFee(g), kFees[g]);
    EXPECT_STREQ(GetMedalName(3), "青銅");
}

TEST_F(SeasonHonours, AnInducteeTakesTheNextSlotAndSlotZeroStays)
{
    FillHall(2);
    const std::vector<uint8_t> slot0 = Slot(0);
    RetiredHorse(40, 8, 10);
    SetMoney(60000);
    const uint32_t entries = CountChronologyEntries();
    ASSERT_EQ(InductHallOfFameHorse(40), 1);
    EXPECT_EQ(CountHallOfFameSlots(), 3u);
    EXPECT_EQ(Slot(0), slot0);
    EXPECT_TRUE(IsHallOfFameSlotUsed(2));
    EXPECT_EQ(GetHallOfFameG1Wins(2), 8u);
    // Eight G1 wins deserve gold; 60000 affords bronze.
    EXPECT_EQ(GetHallOfFameMedal(2), 3u);
    EXPECT_EQ(GetMoney(), 55000u);
    // Logged during automatic advance only with a title.
    EXPECT_EQ(CountChronologyEntries(), entries + (HasHallOfFameTitle(2) ? 1u : 0u));
}

TEST_F(SeasonHonours, TheFirstInducteeKeepsSlotZero)
{
    RetiredHorse(40, 4, 10);
    SetMoney(0);
    ASSERT_EQ(InductHallOfFameHorse(40), 1);
    EXPECT_EQ(CountHallOfFameSlots(), 1u);
    EXPECT_EQ(GetHallOfFameG1Wins(0), 4u);
    EXPECT_EQ(GetHallOfFameMedal(0), 4u);
    RetiredHorse(41, 6, 10);
    ASSERT_EQ(InductHallOfFameHorse(41), 1);
    EXPECT_EQ(GetHallOfFameG1Wins(0), 4u);
    EXPECT_EQ(GetHallOfFameG1Wins(1), 6u);
}

TEST_F(SeasonHonours, AFullHallDuringAutomaticAdvanceInductsNobody)
{
    FillHall(kHallOfFameCount);
    std::vector<std::vector<uint8_t>> before;
    for (uint32_t s = 0; s < kHallOfFameCount; ++s) before.push_back(Slot(s));
    RetiredHorse(40, 8, 10);
    SetMoney(300000);
    const uint32_t entries = CountChronologyEntries();
    // The live check of the simulated years sees the hall before and after.
    ForgetCheckpoints();
    ASSERT_TRUE(RunWorldCheck("full hall in automatic advance").empty());
    EXPECT_EQ(InductHallOfFameHorse(40), 0);
    for (const LiveFault& f : RunWorldCheck("full hall in automatic advance")) ADD_FAILURE() << f.Text();
    ForgetCheckpoints();  // this hall is no world of the later tests
    for (uint32_t s = 0; s < kHallOfFameCount; ++s) EXPECT_EQ(Slot(s), before[s]) << s;
    EXPECT_EQ(GetMoney(), 300000u);
    EXPECT_EQ(CountChronologyEntries(), entries);
}

TEST_F(SeasonHonours, TheChosenSlotGetsTheNewHorse)
{
    // The replacement itself, as the player's choice leaves it: slot 0 restored first.
    FillHall(kHallOfFameCount);
    const std::vector<uint8_t> slot0 = Slot(0);
    SetAutoAdvanceWeeks(0);
    ClearHallOfFameSlot(0);
    SetAutoAdvanceWeeks(4);
    EXPECT_EQ(ChooseHallOfFameSlotToReplace(slot0.data()), kHallOfFameNone);
    EXPECT_EQ(Slot(0), slot0);
}

}  // namespace
