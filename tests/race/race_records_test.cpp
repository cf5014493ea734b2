// The play records and the player's honours after a settled race: a better figure with a name
// that fits, a name too long never stored, an equal figure never replacing, the longest layoff
// only after a previous race; the place payouts of 7 and 8 runners and the quinella from 9; the
// groups of graded races won whole, an overseas group completed in the scan that a central one
// stops; the triple crown only with both earlier legs; the first win's milestone once.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "database/big_races.h"
#include "database/chronology.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/japan_records.h"
#include "database/race_results.h"
#include "events/event_manager.h"
#include "race/race_odds.h"
#include "race/race_records.h"
#include "settlement_fixture.h"

namespace {

class PlayRecords : public SettlementTest {
protected:
    enum : uint32_t { kOverseasG2 = 308, kCrownFinal = 1009 };  // 308: America's race 0
    void AddRaces() override
    {
        SettlementTest::AddRaces();
        calendar.races.Set(kOverseasG2, kRaceClass, 9);
        // The triple crown: its legs in weeks 15 and 21 (Kanto's main races of Sunday) and its
        // last leg in week 42 (Kansai's).
        AddRace(654, kRaceKindKanto, 15, 1, 9, 10);
        AddRace(751, kRaceKindKanto, 21, 1, 9, 10);
        AddRace(kCrownFinal, kRaceKindKansai, 42, 1, 9, 10);
    }
    void SetUp() override
    {
        SettlementTest::SetUp();
        ClearAllRaceRights();
    }

    // The horse named by two words of the user-name pool.
    static void Name(uint32_t horse, const char* a, const char* b)
    {
        SetRaceHorseNamePart(horse, 0, AddUserName(a));
        SetRaceHorseNamePart(horse, 1, AddUserName(b));
    }
    // n horses from the id, each named with a short name of its own.
    std::vector<uint32_t> NamedHorses(uint32_t first, uint32_t n)
    {
        static const char* const kWords[] = {"アイ", "カキ", "サシ", "タチ", "ナニ", "ハヒ", "マミ", "ヤユ", "ラリ", "ワヲ"};
        std::vector<uint32_t> horses = Horses(first, n, first);
        for (uint32_t i = 0; i < n; ++i) Name(horses[i], kWords[i % 10], kWords[(i / 10 + first) % 10]);
        return horses;
    }
    static void PlayerWins(uint32_t horse)
    {
        SetRaceHorseOwner(horse, kPlayerOwner);
        AcquireManagedHorseSlot(horse);
    }
};

}  // namespace

TEST_F(PlayRecords, ABetterFigureWithANameThatFitsAndNothingElse)
{
    const std::vector<uint32_t> first = NamedHorses(1, 8);
    SettleRaceResults(Run(Code(kRaceKindKanto, 0), first));
    const std::string holder = GetRaceHorseName(first[0], 0);
    EXPECT_EQ(GetHorseRecordValue(kMostStarts), 1u);
    EXPECT_EQ(GetHorseRecordHolder(kMostStarts), holder);  // the others' 1 does not replace it
    EXPECT_EQ(GetHorseRecordValue(kMostWins), 1u);
    const uint32_t weight = RunnerField::Card(RunnerOf(first[0])).BodyWeight;
    EXPECT_EQ(GetHorseRecordValue(kHeaviestBodyWeight), weight);
    EXPECT_EQ(GetHorseRecordValue(kLightestBodyWeight), weight);
    EXPECT_EQ(GetHorseRecordValue(kHeaviestCarriedWeight), RunnerField::data.CarriedWeights[RunnerOf(first[0])]);
    // The winner had no previous race: no layoff is measured.
    EXPECT_EQ(GetHorseRecordValue(kLongestInterval), 0u);
    EXPECT_STREQ(GetHorseRecordHolder(kLongestInterval), "");

    // The second of that race, now with a 20-byte name, wins again: 2 starts are the best but
    // its name does not fit the record.
    const uint32_t longNamed = first[1];
    Name(longNamed, "アイウエオ", "カキクケコ");
    ASSERT_EQ(std::strlen(GetRaceHorseName(longNamed, 0)), 20u);
    ClearRaceEntries();
    std::vector<uint32_t> second = NamedHorses(20, 6);
    second.insert(second.begin(), longNamed);
    SettleRaceResults(Run(Code(kRaceKindKanto, 1), second));
    EXPECT_EQ(GetHorseRecordValue(kMostStarts), 1u);
    EXPECT_EQ(GetHorseRecordHolder(kMostStarts), holder);
    EXPECT_EQ(GetHorseRecordValue(kMostWins), 1u);

    // A winner six weeks after its previous race sets the longest layoff.
    ClearRaceEntries();
    std::vector<uint32_t> third = NamedHorses(40, 6);
    uint16_t before = Code(kRaceKindKanto, 0);
    SetRaceCodeWeek(before, 2);
    SetRaceCodePeriod(before, 3);  // week 14 of the year
    SetRaceCodeAge(before, GetRaceHorseAge(third[0]));
    SetResultHorse(before, 0, 0, third[0]);
    SetRaceHorseLastRace(third[0], before);
    SettleRaceResults(Run(Code(kRaceKindKanto, 2), third));
    EXPECT_EQ(GetHorseRecordValue(kLongestInterval), 6u);
    EXPECT_EQ(GetHorseRecordHolder(kLongestInterval), std::string(GetRaceHorseName(third[0], 0)));
}

TEST_F(PlayRecords, PlacePayoutsOfSevenAndEightRunnersAndTheQuinellaFromNine)
{
    for (uint32_t n : {7u, 8u, 9u}) {
        SCOPED_TRACE(n);
        ResetGameState();
        At(kToday);
        ClearRaceEntries();
        const std::vector<uint32_t> horses = NamedHorses(1 + 20 * n, n);
        SettlementContext& c = Run(Code(kRaceKindKanto, 0), horses);
        uint32_t best = 0, bestPlace = 0;
        for (uint32_t k = 0; k < 3; ++k)
            if (g_RaceOdds.GetPlacePayoutOdds(k) > best) best = g_RaceOdds.GetPlacePayoutOdds(k), bestPlace = k;
        EXPECT_EQ(g_RaceOdds.GetPlacePayoutOdds(2) != 0, n >= 8);
        SettleRaceResults(c);
        EXPECT_EQ(GetPayoutRecordValue(kWinPayout), g_RaceOdds.GetWinOdds(c.RunnerAt(0)) * 10);
        EXPECT_EQ(GetPayoutRecordValue(kPlacePayout), best * 10);
        EXPECT_EQ(GetPayoutRecordPlace(kPlacePayout, 0), bestPlace);
        EXPECT_EQ(GetPayoutRecordHorse(kPlacePayout, 0), std::string(GetRaceHorseName(horses[bestPlace], 0)));
        EXPECT_EQ(GetPayoutRecordRace(kPlacePayout), 300u);
        const uint32_t quinella = g_RaceOdds.GetQuinellaOdds(c.RunnerAt(0), c.RunnerAt(1)) * 10;
        EXPECT_EQ(GetPayoutRecordValue(kQuinellaPayout), n >= 9 ? quinella : 0u);
        EXPECT_EQ(GetPayoutRecordValue(kWidePayout) != 0, n >= 9);
    }
}

TEST_F(PlayRecords, AnOverseasGroupCompletedInTheScanThatAnOpenCentralGroupStops)
{
    const uint32_t position = GetGradedRacePosition(kOverseasG2);
    ASSERT_GE(position, 220u);
    ASSERT_LT(position, 392u);
    for (bool centralDone : {false, true}) {
        SCOPED_TRACE(centralDone ? "central groups won" : "central GI still open");
        ResetGameState();
        At(kToday);
        ClearRaceEntries();
        // Every overseas GII but this race and every overseas GIII won before.
        for (uint32_t k = 220; k < 392; ++k) SetPlanRaceWon(k, k != position);
        for (uint32_t k = 465; k < 653; ++k) SetPlanRaceWon(k, 1);
        for (int32_t flag : {kCentralG1Flag, kCentralG2Flag, kCentralG3Flag}) g_EventManager.SetEventDone(kRaceFlagGroup, flag, centralDone);
        const std::vector<uint32_t> horses = NamedHorses(1 + 20 * centralDone, 6);
        PlayerWins(horses[0]);
        SettleRaceResults(Run(Code(kRaceKindAmerican, 0), horses));
        EXPECT_TRUE(HasPlayerWonRace(kOverseasG2));
        EXPECT_TRUE(g_EventManager.IsEventDone(kRaceFlagGroup, kOverseasG2Flag));  // its own group at once
        EXPECT_EQ(g_EventManager.IsEventDone(kRaceFlagGroup, kOverseasG3Flag), centralDone ? 1 : 0);
        EXPECT_FALSE(g_EventManager.IsEventDone(kRaceFlagGroup, kOverseasG1Flag));
        EXPECT_FALSE(HasAllGradedRacesWon());
        EXPECT_FALSE(HasAllDomesticG1Won());
        // The first win and the first overseas graded win, each once.
        EXPECT_TRUE(IsChronologyMilestoneDone(4));
        EXPECT_TRUE(IsChronologyMilestoneDone(6));
    }
}

TEST_F(PlayRecords, TheTripleCrownOnlyWithBothEarlierLegsWon)
{
    for (uint32_t legsWon : {1u, 2u}) {
        SCOPED_TRACE(legsWon);
        ResetGameState();
        At(kToday);
        ClearRaceEntries();
        const std::vector<uint32_t> horses = NamedHorses(1 + 20 * legsWon, 6);
        const uint32_t h = horses[0];
        SetAbilitySpeed(h % 1000, 90);
        SetRaceHorseAgeField(h, 1);  // four: its classic season
        // A chronology without entries or milestones, and a record of earnings out of reach.
        LoadChronologyImage(std::vector<uint8_t>(kChronologySize).data());
        SetEarningsRecord(999999);
        PlayerWins(h);
        // The legs run this year, won by the horse as far as the case says.
        const uint16_t legs[2] = {0x3E60, 0x5660};
        for (uint32_t k = 0; k < 2; ++k) {
            SetResultRunnerCount(legs[k], 0, 10);
            SetResultHorse(legs[k], 0, 0, k < legsWon ? h : 999);
        }
        const uint16_t final = MakeOpenRaceCode(kRaceKindKansai, 10, 2, 1, 9);
        ASSERT_EQ(RaceCodeToIndex(final), kCrownFinal);
        const uint32_t entries = CountChronologyEntries();
        SettleRaceResults(Run(final, horses));
        EXPECT_EQ(GetHonourCount(0), legsWon == 2 ? 1u : 0u);
        EXPECT_TRUE(HasPlayerWonRace(kCrownFinal));
        // The crown's entry, the first G1 win and the first win.
        EXPECT_EQ(CountChronologyEntries(), entries + (legsWon == 2 ? 3u : 2u));
        EXPECT_TRUE(IsChronologyMilestoneDone(5));
    }
}
