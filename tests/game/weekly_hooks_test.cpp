// The weekly hooks on the generated world: the delegated mating of weeks 21 and 25, the race-right
// lists emptied by the rows of their races' weeks (two rows in week 47), the underfilled races
// cancelled (5 runners run, 4 and none cancelled, a slot whose race is not held left alone, a
// horse planning the race a year on still counted), and the weekly flags of the Kanto and Kansai
// owners and jockeys cleared, no other.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/list_queries.h"
#include "database/stallions.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "game/entry_world.h"
#include "game/weekly_hooks.h"

namespace {

class WeeklyHooks : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        ClearRaceEntries();
    }
};

// Lists 0..4 by their entries: 0..8, 9..17, 18..20, 21..38, 39..56.
constexpr uint32_t kListFirst[5] = {0, 9, 18, 21, 39};

// Every list holds a horse of its own.
void FillRightLists()
{
    AddTrialRightA(1);
    AddTrialRightB(2);
    AddTrialRightC(3);
    AddSelectedEntrant(4);
    AddSelectedEntrantB(5);
}
std::vector<bool> ListsHeld()
{
    std::vector<bool> held;
    for (uint32_t first : kListFirst) held.push_back(GetRaceRightEntry(first) != kRaceRightEmpty);
    return held;
}

}  // namespace

TEST_F(WeeklyHooks, EachRowEmptiesItsListInItsRacesWeekWhateverItsDay)
{
    // WeekIndex, the lists left holding their horse.
    const struct {
        uint32_t week;
        std::vector<bool> held;
    } cases[] = {
        {14, {true, false, true, true, true}},  {20, {true, false, true, true, true}},  {41, {true, false, true, true, true}},
        {15, {false, true, true, true, true}},  {21, {false, true, true, true, true}},  {42, {false, true, true, true, true}},
        {18, {true, true, false, true, true}},  {25, {true, true, true, false, true}},  {51, {true, true, true, false, true}},
        {47, {true, true, true, false, false}}, {30, {true, true, true, true, true}},   {0, {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.week);
        ClearAllRaceRights();
        FillRightLists();
        SetWeekIndex(c.week);
        RunRaceDateHandlers();
        EXPECT_EQ(ListsHeld(), c.held);
    }
    // The rows: a code of each week, the Sunday and Saturday races of week 47 both.
    EXPECT_EQ(g_RaceDateCodes[8], 0xBE60);
    EXPECT_EQ(g_RaceDateCodes[10], 0xBE40);
}

TEST_F(WeeklyHooks, FiveRunnersRunFourAndNoneAreCancelledAndASlotNotHeldIsLeftAlone)
{
    SetWeekIndex(20);
    const std::vector<uint16_t> races = WeekRaces(GetCurrentPeriod(), GetCurrentWeek(), {kRaceKindKanto});
    ASSERT_GE(races.size(), 3u);
    const uint16_t five = races[0], four = races[1], none = races[2];
    const std::vector<uint16_t> horses = PickHorses(0, 2899, 9, [](uint32_t h) { return GetRaceHorseAge(h) >= 4; });
    ASSERT_EQ(horses.size(), 9u);
    // The player's horse among the four, with a race planned after this one.
    const uint32_t slot = GivePlayerHorse(horses[5]);
    for (uint32_t i = 0; i < 9; ++i) {
        MakeRaceReady(horses[i]);
        const uint16_t race = i < 5 ? five : four;
        PlanRace(horses[i], race);
        AddRaceEntryHorse(GetRaceEntrySlot(race, 1), horses[i], kJockeyNone);
    }
    const uint16_t later = MakeOpenRaceCode(kRaceKindKanto, 8, 0, 1, 9);
    ASSERT_NE(later, kRaceCodeNone);
    SetManagedHorsePlannedRace(slot, 1, later);
    // The race without runners still counts two planned horses and holds last year's result.
    SetRaceDeclaredCount(none, 2);
    SetResultRunnerCount(none, 0, 12);
    SetResultRunnerCount(four, 0, 12);
    // A slot whose race is not held this week keeps what it holds.
    uint32_t idle = kRaceEntrySlotNone;
    for (uint32_t s = 0; s < kRaceEntrySlots && idle == kRaceEntrySlotNone; ++s)
        if (RaceCodeToIndex(GetEntrySlotRaceCode(s)) == kRaceIdNone && IsRaceCodeValid(GetEntrySlotRaceCode(s))) idle = s;
    ASSERT_NE(idle, kRaceEntrySlotNone);
    uint8_t* idleRecord = g_RaceEntries.Data() + idle * kRaceEntryRecordSize;
    std::vector<uint8_t> idleBefore(idleRecord, idleRecord + kRaceEntryRecordSize);
    idleBefore[0] = 7;  // horse 7 at its first place
    idleBefore[1] = 0;
    std::memcpy(idleRecord, idleBefore.data(), kRaceEntryRecordSize);

    CancelUnderfilledRaces();
    EXPECT_EQ(GetRaceEntryList(GetRaceEntrySlot(five, 1), nullptr, nullptr), 5u);
    EXPECT_EQ(GetRaceDeclaredCount(five), 5u);
    for (uint16_t cancelled : {four, none}) {
        EXPECT_EQ(GetRaceEntryList(GetRaceEntrySlot(cancelled, 1), nullptr, nullptr), 0u);
        EXPECT_EQ(GetRaceDeclaredCount(cancelled), 0u);
        EXPECT_TRUE(IsResultEmpty(cancelled, 0));
    }
    for (uint32_t i = 5; i < 9; ++i) EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(horses[i])), four)) << i;
    // The player's horse moved on to its planned race.
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(horses[5])), later));
    EXPECT_TRUE(std::equal(idleBefore.begin(), idleBefore.end(), idleRecord));
}

TEST_F(WeeklyHooks, ACancelledRaceStillCountsAHorseThatPlansItAYearOn)
{
    // Made in week 30, the plan of a race of week 20 falls a year on (its age one above the
    // horse's); the calendar then stands in week 20 with the horse not aged, as after the year
    // change, so the horse is not among the runners of this year's race.
    const std::vector<uint16_t> races = WeekRaces(5, 0, {kRaceKindKanto});
    ASSERT_FALSE(races.empty());
    const uint16_t race = races[0];
    const std::vector<uint16_t> horses = PickHorses(0, 2899, 3, [](uint32_t h) { return GetRaceHorseAge(h) >= 4 && GetRaceHorseAge(h) <= 7; });
    ASSERT_EQ(horses.size(), 3u);
    const uint32_t yearOn = horses[0];
    SetWeekIndex(30);
    MakeRaceReady(yearOn);
    PlanRace(yearOn, race);
    ASSERT_EQ(GetRaceCodeAge(uint16_t(GetRaceHorseNextRace(yearOn))), GetRaceHorseAge(yearOn) + 1);
    SetWeekIndex(20);
    for (uint32_t i = 1; i < 3; ++i) {
        MakeRaceReady(horses[i]);
        PlanRace(horses[i], race);
        AddRaceEntryHorse(GetRaceEntrySlot(race, 1), horses[i], kJockeyNone);
    }
    // The horses whose next race is this one, of any year.
    const auto holders = [race] {
        uint32_t n = 0;
        for (uint32_t h = 0; h < kRaceHorseNone; ++h)
            n += !IsRaceHorseRetired(h) && IsSameRace(uint16_t(GetRaceHorseNextRace(h)), race);
        return n;
    };
    ASSERT_EQ(GetRaceDeclaredCount(race), holders());

    CancelUnderfilledRaces();
    EXPECT_EQ(GetRaceEntryList(GetRaceEntrySlot(race, 1), nullptr, nullptr), 0u);
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(yearOn)), race));
    EXPECT_GE(holders(), 1u);
    EXPECT_EQ(GetRaceDeclaredCount(race), holders());
}

TEST_F(WeeklyHooks, TheWeeksFlagsOfKantoAndKansaiOwnersAndJockeysClearedNoOthers)
{
    // Owners: Kanto or Kansai among 0..57, one of another region, an owner-file slot; jockeys of
    // 0..239, one of another region, one of the short table.
    const uint32_t foreignOwner = 30, fileOwner = 50, foreignJockey = 100, shortJockey = 250;
    SetOwnerRegion(foreignOwner, 4);
    SetJockeyRegion(foreignJockey, 3);
    std::vector<uint32_t> cleared;
    for (uint32_t o = 0; o < 58; ++o) {
        SetOwnerWinMilestone(o, 1);
        if (GetOwnerRegion(o) <= 1 && o != fileOwner && !IsOwnerSlotFree(o)) cleared.push_back(o);
    }
    for (uint32_t j = 0; j < 240; ++j) SetJockeyWinMilestone(j, 1);
    SetJockeyWinMilestone(shortJockey, 1);
    for (uint32_t k = 0; k < 6; ++k) SetWeeklyNoticeFlag(k, 1);
    SetWeekIndex(30);
    RunWeeklyHooks();
    for (uint32_t o : cleared) EXPECT_EQ(HasOwnerWinMilestone(o), 0u) << o;
    EXPECT_EQ(HasOwnerWinMilestone(foreignOwner), 1u);
    EXPECT_EQ(HasOwnerWinMilestone(fileOwner), 1u);
    EXPECT_EQ(HasJockeyWinMilestone(0), 0u);
    EXPECT_EQ(HasJockeyWinMilestone(foreignJockey), 1u);
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(GetWeeklyNoticeFlag(k), 0) << k;
}

// During automatic advance the open mares of the player's farm wait in May and are booked by the
// secretary in June.
TEST_F(WeeklyHooks, TheDelegatedMatingOfMayAndJune)
{
    uint16_t mares[kBroodmareCount + 1];
    const uint32_t n = ListBroodmares(1u << 31, mares);
    uint32_t mare = kBroodmareCount;
    for (uint32_t i = 0; i < n && mare == kBroodmareCount; ++i)
        if (GetBroodmareAge(mares[i]) <= 16) mare = mares[i];
    ASSERT_LT(mare, kBroodmareCount);
    SetBroodmareFarm(mare, kPlayerFarm);
    SetBroodmarePregnancy(mare, 0);
    SetBroodmareMate(mare, kStallionCount);
    SetMoney(1'000'000);
    SetAutoAdvanceWeeks(10);
    for (const auto& [week, state] : {std::pair{21u, 0u}, {25u, 3u}}) {
        SetWeekIndex(week);
        RunWeeklyHooks();
        EXPECT_EQ(GetBroodmarePregnancy(mare), state) << week;
    }
    EXPECT_LT(GetBroodmareMate(mare), kStallionCount);
    SetAutoAdvanceWeeks(0);
}
