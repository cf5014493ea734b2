// The weekly turn on the generated world: its steps in their order, the seed of the date, the
// preview between two seedings, the event of the year by WeekIndex, the dated class changes and
// the end-of-meeting rule, the first race behind a damaged chain, and the week's notices.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/random.h"
#include "events/event_manager.h"
#include "game/entry_world.h"
#include "game/game_world.h"
#include "game/race_preview.h"
#include "game/weather.h"
#include "game/auto_advance.h"
#include "game/weekly_turn.h"
#include "game/title_flow.h"
#include "support/dialogue_recorder.h"
#include "support/event_fixture.h"
#include "support/registration_player.h"

using namespace result_record;

namespace {

std::vector<uint8_t> WeatherBytes() { return std::vector<uint8_t>(GameStateBytes() + 52, GameStateBytes() + 79); }

// Detailed domestic race horses of an age (3, 4 or 5 and older).
std::vector<uint16_t> DomesticHorses(uint32_t ageBit)
{
    std::vector<uint16_t> list(10001);
    list.resize(QueryRaceHorses(kQueryDetailedHorses | 1u << 29 | 1u << 28 | ageBit, nullptr, list.data()));
    return list;
}

class WeeklyTurn : public GameWorldTest {};

// A new game again, as the title starts one.
void NewGame()
{
    ASSERT_EQ(StartNewGameAsFixedPlayer(), 1);
    ResetGameStart();
}

}  // namespace

TEST_F(WeeklyTurn, SeedOfTheDate)
{
    EXPECT_EQ(WeeklySeed(0, 0, 0), 4322u);
    EXPECT_EQ(WeeklySeed(7, 12, 3), 8u * 4 * 13 + 4321);
    // The turn seeds with the year counter modulo 10000: 10007 draws the weather as 7. (Its
    // later steps read the results archive by the whole counter, so they may draw otherwise.)
    std::vector<uint8_t> weather[2];
    const uint32_t years[2] = {7, 10007};
    for (int k = 0; k < 2; ++k) {
        // Each from the same new world: the turn changes it.
        NewGame();
        SetGameYearCounter(years[k]);
        SetWeekIndex(29);
        RunWeeklyTurn();
        weather[k] = WeatherBytes();
    }
    EXPECT_EQ(weather[0], weather[1]);
    RandomSeed(WeeklySeed(7, 7, 1));
    WeatherAndGoing();
    EXPECT_EQ(WeatherBytes(), weather[0]);
}

// Shown (its comment's script may draw), skipped with the option off or in auto-advance: the
// world's draws after the preview are the same.
TEST_F(WeeklyTurn, WhatThePreviewDrawsLeavesTheWorldsDrawsAlone)
{
    std::vector<uint8_t> weather[3];
    uint32_t state[3];
    for (int k = 0; k < 3; ++k) {
        NewGame();
        SetRacePreviewOn(k != 1);
        SetAutoAdvanceWeeks(k == 2 ? 2 : 0);
        SetWeekIndex(3);
        RunWeeklyTurn();
        weather[k] = WeatherBytes();
        state[k] = RandomGetSeed();
    }
    SetRacePreviewOn(1);
    SetAutoAdvanceWeeks(0);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(weather[0], weather[k]);
        EXPECT_EQ(state[0], state[k]);
    }
}

// The week's entries, declarations, invitations and travel are real steps: their own tests
// (tests/game/weekly_entries_test.cpp and beside it) show what they do in the turn.
TEST_F(WeeklyTurn, StepsInTheirOrder)
{
    // The week's events (group 1) tried last, the week flags cleared before them.
    FixtureEventGroup weekEvents(1, 1);
    weekEvents.conditionResult = {0};
    // The facility step comes first: an order's weeks have fallen by the time of the events
    // (the facility weeks left and week flag 3 as the events are tried).
    static std::vector<std::pair<uint32_t, int>> atEvents;
    weekEvents.onCondition = [](int32_t) { atEvents.emplace_back(GetFacilityWeeksLeft(), g_EventManager.IsWeekFlagSet(3)); };
    // The births (real) run between them: week 13 leaves no mare in foal.
    // The auto-advance panel stays over the week while the count falls to 1 and closes when it
    // falls to 0.
    const struct {
        uint32_t autoWeeks;
        bool panelAfter;
    } cases[] = {{0, false}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoWeeks);
        atEvents.clear();
        SetAutoAdvanceWeeks(c.autoWeeks);
        if (c.autoWeeks) OpenAutoAdvancePanel();
        SetWeekIndex(13);
        g_EventManager.SetWeekFlag(3);
        SetFacilityUnderConstruction(12);
        SetFacilityWeeksLeft(5);
        RunWeeklyTurn();
        EXPECT_EQ(atEvents, (std::vector<std::pair<uint32_t, int>>{{4, 0}}));
        for (uint32_t m = 0; m < kBroodmareCount; ++m) EXPECT_NE(GetBroodmarePregnancy(m), 1u) << m;
        EXPECT_EQ(g_AutoAdvancePanel.IsShown(), c.panelAfter);
        CloseAutoAdvancePanel();
        EXPECT_EQ(GetAutoAdvanceWeeks(), c.autoWeeks ? c.autoWeeks - 1 : 0);
    }
}

TEST_F(WeeklyTurn, EventOfTheYearByWeekIndex)
{
    // The special races' events, the births, the mating pass and the sales are real; their
    // effects are tested with them. Here each sale runs in its week: the consigned young horses
    // leave owner 58 at 30 (at home) and 50 (abroad), the owners' mares are consigned at 38 and
    // sold at 39, and the foreign yearlings are consigned at 48.
    auto consignedFoals = [] {
        uint32_t n = 0;
        for (uint32_t f = 0; f < kFoalCount; ++f)
            if (!IsFoalIdFree(f) && GetFoalOwner(f) == kSaleConsignmentOwner) ++n;
        return n;
    };
    auto consignedMares = [] {
        uint32_t n = 0;
        for (uint32_t m = 0; m < kBroodmareCount; ++m)
            if (!IsBroodmareSlotFree(m) && IsBroodmareOnSale(m)) ++n;
        return n;
    };
    // The generated world's foreign two-year-olds have their owners already; a year's crop abroad
    // waits for the consignment without one.
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && GetFoalFarm(f) >= 42 && GetFoalFarm(f) < kFarmCount) SetFoalOwner(f, kOwnerNone);
    // The first year's guidance speaks also in automatic advance: the responder answers it.
    DialogueRecorder responder(DialogueRecorder::Mode::Default);
    for (uint32_t w : {29u, 30u, 37u, 38u, 39u, 47u, 48u, 49u, 50u}) {
        SCOPED_TRACE(w);
        SetWeekIndex(w);
        // The special weeks' events would wait for the player.
        SetAutoAdvanceWeeks(2);
        RunWeeklyTurn();
        const uint32_t foals = consignedFoals(), mares = consignedMares();
        if (w == 30 || w == 50) {
            EXPECT_EQ(foals, 0u);
        } else if (w == 48) {
            EXPECT_GT(foals, 0u);
        } else if (w == 38) {
            EXPECT_GT(mares, 0u);
            EXPECT_LE(mares, 10u);
        } else if (w == 39) {
            EXPECT_EQ(mares, 0u);
        }
    }
}

TEST_F(WeeklyTurn, DatedClassChangesAtTheirBoundaries)
{
    constexpr uint32_t kAge3 = 1u << 19, kAge4 = 1u << 18, kAge5Up = 1u << 17;
    const struct {
        uint32_t week, ageBit, classBefore, earnings, classAfter;
    } cases[] = {
        {13, kAge4, 5, 0, 2},    {13, kAge4, 5, 1, 5},    {20, kAge4, 6, 900, 4},  {20, kAge4, 6, 901, 6},
        {20, kAge4, 5, 900, 5},  {24, kAge4, 6, 1600, 5}, {24, kAge4, 6, 1601, 6}, {35, kAge3, 6, 500, 3},
        {35, kAge3, 6, 501, 6},  {47, kAge4, 6, 0, 3},    {28, kAge5Up, 6, 1000, 3}, {28, kAge5Up, 6, 1001, 4},
        {28, kAge5Up, 3, 1800, 4}, {28, kAge5Up, 3, 3200, 5}, {28, kAge5Up, 3, 3201, 6}, {21, kAge4, 6, 900, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "week " << c.week << " earnings " << c.earnings);
        const std::vector<uint16_t> horses = DomesticHorses(c.ageBit);
        ASSERT_FALSE(horses.empty());
        const uint16_t h = horses[horses.size() / 2];
        ASSERT_EQ(SetRaceHorseClass(h, c.classBefore), 1);
        ASSERT_EQ(SetRaceHorseClassEarnings(h, c.earnings), 1);
        SetWeekIndex(c.week);
        ApplyDatedClassChanges();
        EXPECT_EQ(GetRaceHorseClass(h), c.classAfter);
    }
}

TEST_F(WeeklyTurn, EndOfAMeetingMakesItsRacedNewcomersMaidens)
{
    const std::vector<uint16_t> horses = DomesticHorses(1u << 19);
    ASSERT_GE(horses.size(), 3u);
    // Each horse ran once: its last race is its first (no earlier link).
    auto raceOnce = [](uint16_t h, uint16_t code) {
        ASSERT_TRUE(IsRaceCodeValid(code));
        uint8_t* r = GetResultRecordForWrite(code, 0);
        ASSERT_NE(r, nullptr);
        ClearResultRecordBytes(r);
        SetHorse(r, 0, h);
        SetPrevRace(r, 0, 0xFFFF);
        ASSERT_EQ(SetRaceHorseLastRace(h, code), 1);
        ASSERT_EQ(SetRaceHorseClass(h, 1), 1);
    };
    const uint16_t kanto = MakeRaceCode(1, 0, 0, kRaceKindKanto, 3, 3);
    const uint16_t abroad = MakeRaceCode(1, 1, 0, kRaceKindAmerican, 2, 3);
    const uint16_t kansai = MakeRaceCode(1, 2, 1, kRaceKindKansai, 4, 3);
    const struct {
        uint32_t week;
        uint16_t code;
        uint32_t classAfter;
    } cases[] = {
        // A central meeting's fourth weekend is a period's week 3: WeekIndex 31 ended one.
        {32, kanto, 2},
        {32, kansai, 2},
        // A meeting that ended at WeekIndex 19 lies in the closed window: nothing.
        {20, kanto, 1},
        // Not the fourth weekend.
        {31, kanto, 1},
        // A first race abroad never counts.
        {32, abroad, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "week " << c.week << " code " << c.code);
        const uint16_t h = horses[1];
        raceOnce(h, c.code);
        EXPECT_EQ(FindFirstRace(h), c.code);
        SetWeekIndex(c.week);
        ApplyDatedClassChanges();
        EXPECT_EQ(GetRaceHorseClass(h), c.classAfter);
    }
}

TEST_F(WeeklyTurn, FirstRaceFollowsTheLinksAndStopsOnADamagedChain)
{
    const uint16_t h = DomesticHorses(1u << 18).front();  // aged 4
    const uint16_t first = MakeRaceCode(10, 0, 0, kRaceKindKanto, 1, 3);
    const uint16_t second = MakeRaceCode(2, 0, 1, kRaceKindKansai, 2, 4);
    uint8_t* r = GetResultRecordForWrite(first, 1);
    ClearResultRecordBytes(r);
    SetHorse(r, 5, h);
    r = GetResultRecordForWrite(second, 0);
    ClearResultRecordBytes(r);
    SetHorse(r, 0, h);
    SetPrevRace(r, 0, first);
    SetRaceHorseLastRace(h, second);
    EXPECT_EQ(FindFirstRace(h), first);
    // A result that names itself as the previous race: the walk ends all the same.
    SetPrevRace(r, 0, second);
    EXPECT_EQ(FindFirstRace(h), second);
    SetRaceHorseLastRace(h, 0xFFFF);
    EXPECT_EQ(FindFirstRace(h), 0xFFFF);
}

TEST_F(WeeklyTurn, FastestThreeYearOldNoticeWithFameTiesAndAutoAdvance)
{
    const std::vector<uint16_t> horses = DomesticHorses(1u << 19);
    ASSERT_GE(horses.size(), 3u);
    // Every three-year-old of the world a little slower, then two horses at the top.
    std::vector<uint16_t> all(10001);
    all.resize(QueryRaceHorses(kQueryDetailedHorses | 1u << 19, nullptr, all.data()));
    for (uint16_t h : all) {
        SetRaceHorseSpeed(h, 50);
        if (GetRaceHorseOwner(h) == kPlayerOwner) SetRaceHorseOwner(h, 0);
    }
    const uint16_t low = horses.front(), high = horses.back();
    const struct {
        const char* what;
        uint32_t fame, autoWeeks;
        uint16_t players, other;
        uint32_t playerSpeed, otherSpeed;
        bool notice;
    } cases[] = {
        {"player alone on top", 1000, 0, low, high, 90, 80, true},
        {"player below", 1000, 0, low, high, 80, 90, false},
        {"tie, player first in the scan", 1000, 0, low, high, 90, 90, true},
        {"tie, player last in the scan", 1000, 0, high, low, 90, 90, true},
        {"fame 999", 999, 0, low, high, 90, 80, false},
        {"auto-advance", 1000, 3, low, high, 90, 80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetOwnerFame(kPlayerOwner, c.fame);
        SetAutoAdvanceWeeks(c.autoWeeks);
        SetRaceHorseOwner(c.players, kPlayerOwner);
        SetRaceHorseBreeder(c.players, kPlayerFarm);
        SetRaceHorseOwner(c.other, 0);
        SetRaceHorseSpeed(c.players, c.playerSpeed);
        SetRaceHorseSpeed(c.other, c.otherSpeed);
        SetWeekIndex(0);
        ClearWeeklyNoticeFlags();
        CheckWeeklyNotices();
        EXPECT_EQ(GetWeeklyNoticeFlag(3), c.notice ? 1 : 0);
        // Another date: the condition is not asked.
        SetWeekIndex(1);
        ClearWeeklyNoticeFlags();
        CheckWeeklyNotices();
        EXPECT_EQ(GetWeeklyNoticeFlag(3), 0);
        SetRaceHorseOwner(c.players, 0);
    }
}
