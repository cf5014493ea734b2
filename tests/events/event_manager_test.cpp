// The event manager: its rules over counting fixture tables as one table of cases, the groups'
// first flags and the catalogue's slots, the week flags and visit subjects, the opening weeks'
// dated events, the rival players' lists, and the done flags through a save and a load.
#include <gtest/gtest.h>

#include "support/dialogue_recorder.h"

#include <functional>
#include <vector>

#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/save_slots.h"
#include "events/event_manager.h"
#include "game/title_flow.h"
#include "support/event_fixture.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "events/new_game.h"

namespace {

// Writes the raw bits rather than calling SetEventDone, which ignores spare slots. A case below
// sets bit 132 of a spare slot directly, and clearing slot by slot through the manager would leave
// it set for the cases that follow.
void ClearDoneFlags()
{
    for (uint32_t bit = 0; bit < kEventDoneFlagCount; ++bit) SetEventDoneFlag(bit, 0);
}

// The one global manager, so flags, subjects and lists set by a test stay in it. A test has to
// clear or set whatever it relies on.
EventManager& m = g_EventManager;

}  // namespace

// Each rule on group 1 holding three fixture events (slot 3 on is spare): what the operation
// gives, and how often each condition and body was called.
TEST(EventManager, TheRulesOverFixtureTables)
{
    // One row of the table. setUp is a plain function pointer, so its lambda cannot capture and
    // gets the fixture as its argument; null means the fixture's defaults, where conditions hold
    // and bodies return 1.
    struct Case {
        const char* rule;
        void (*setUp)(FixtureEventGroup&) = nullptr;
        // Several answers may be packed into one number by decimal digits: TryRunEvent * 10 +
        // IsEventDone gives 10 for an event that ran but is not done, and 11 for one that ran and
        // is done.
        std::function<int32_t()> act;
        int32_t result;
        // Expected number of calls for slots 0, 1 and 2 in turn.
        std::vector<uint32_t> conditions, bodies;
    };
    const Case cases[] = {
        {"the search starts at slot 0 whatever valid slot it is given", nullptr, [] { return m.FindEligibleEvent(1, 2); }, 0,
         {1, 0, 0}, {0, 0, 0}},
        {"a slot with a null condition is no start", nullptr, [] { return m.FindEligibleEvent(1, 3); }, -1, {0, 0, 0}, {0, 0, 0}},
        {"a group whose events are all done: -1, no condition called",
         [](FixtureEventGroup&) {
             for (int32_t k = 0; k < 3; ++k) m.SetEventDone(1, k, 1);
         },
         [] { return m.FindEligibleEvent(1, 0); }, -1, {0, 0, 0}, {0, 0, 0}},
        {"done events are skipped, the first condition that holds is found",
         [](FixtureEventGroup& f) {
             // Slot 0 is done, so its condition is not even called; slot 1 is asked and refuses;
             // slot 2 is asked and holds. That gives the result 2 and the condition calls {0, 1,
             // 1}.
             m.SetEventDone(1, 0, 1);
             f.conditionResult[1] = 0;
         },
         [] { return m.FindEligibleEvent(1, 0); }, 2, {0, 1, 1}, {0, 0, 0}},
        {"a body that returns 0 still counts as run, and its event stays eligible",
         [](FixtureEventGroup& f) { f.bodyResult[0] = 0; },
         [] { return m.TryRunEvent(1, 0) * 10 + m.IsEventDone(1, 0); }, 10, {1, 0, 0}, {1, 0, 0}},
        {"a body that returns 1 makes its event done", nullptr,
         [] { return m.TryRunEvent(1, 1) * 10 + m.IsEventDone(1, 1); }, 11, {0, 1, 0}, {0, 1, 0}},
        {"a done event is not tried", [](FixtureEventGroup&) { m.SetEventDone(1, 0, 1); }, [] { return m.TryRunEvent(1, 0); }, 0,
         {0, 0, 0}, {0, 0, 0}},
        {"a condition of 0 runs no body", [](FixtureEventGroup& f) { f.conditionResult[0] = 0; },
         [] { return m.TryRunEvent(1, 0); }, 0, {1, 0, 0}, {0, 0, 0}},
        {"a test gives the condition's own result", [](FixtureEventGroup& f) { f.conditionResult[2] = 7; },
         [] { return m.TestEvent(1, 2); }, 7, {0, 0, 1}, {0, 0, 0}},
        {"every eligible event runs in slot order; again next time while its body gives 0",
         [](FixtureEventGroup& f) { f.bodyResult[0] = 0; },
         [] {
             // The first run makes slots 1 and 2 done, as their bodies return 1. Slot 0 returns 0,
             // so the second run finds it alone: calls {2, 1, 1}.
             m.RunEventsFrom(1, 0);
             return m.RunEventsFrom(1, 0);
         },
         0, {2, 1, 1}, {2, 1, 1}},
        {"a condition sees what the bodies before it did",
         [](FixtureEventGroup& f) {
             // The body of slot 0 turns slot 1's condition off in the middle of the run. Slot 1 is
             // still asked, once, but its body stays out, while slot 2 runs. Had the conditions
             // been gathered before the first body, slot 1 would have run too.
             f.onBody = [&f](int32_t slot) {
                 if (slot == 0) f.conditionResult[1] = 0;
             };
         },
         [] { return m.RunEventsFrom(1, 0); }, 0, {1, 1, 1}, {1, 0, 1}},
        {"a run from slot 1 leaves slot 0", nullptr, [] { return m.RunEventsFrom(1, 1); }, 0, {0, 1, 1}, {0, 1, 1}},
        {"only the first eligible event runs", [](FixtureEventGroup& f) { f.conditionResult[0] = 0; },
         [] { return m.RunFirstEligibleEvent(1, 0) * 10 + m.IsEventDone(1, 1); }, 11, {1, 1, 0}, {0, 1, 0}},
        {"no eligible event: nothing runs", [](FixtureEventGroup& f) { f.conditionResult = {0, 0, 0}; },
         [] { return m.RunFirstEligibleEvent(1, 0); }, 0, {1, 1, 1}, {0, 0, 0}},
        {"a body run directly tests neither its condition nor its flag",
         [](FixtureEventGroup& f) {
             // Both things that would stop TryRunEvent are in place, a condition of 0 and a set
             // flag, yet the body is expected to be called once and the condition not at all.
             f.conditionResult[0] = 0;
             m.SetEventDone(1, 0, 1);
         },
         [] {
             m.RunEventBody(1, 0);
             return m.IsEventDone(1, 0);
         },
         1, {0, 0, 0}, {1, 0, 0}},
        {"a done event cleared is eligible again",
         [](FixtureEventGroup&) {
             m.SetEventDone(1, 0, 1);
             m.SetEventDone(1, 0, 0);
         },
         [] { return m.FindEligibleEvent(1, 0); }, 0, {1, 0, 0}, {0, 0, 0}},
        {"groups 0 and 6 hold no events", nullptr,
         [] { return m.RunEventsFrom(0, 0) + m.RunEventsFrom(6, 0) + m.IsValidEvent(0, 0) + m.IsValidEvent(6, 7) + m.FindEligibleEvent(0, 0); },
         -1, {0, 0, 0}, {0, 0, 0}},
        {"group 10's slots are valid flags, never run", nullptr,
         [] { return m.IsValidEvent(10, 31) * 100 + m.IsValidEvent(10, 32) * 10 + m.TryRunEvent(10, 0) + m.RunEventsFrom(10, 0); }, 100,
         {0, 0, 0}, {0, 0, 0}},
        {"group 10's flag 3 is bit 394",
         [](FixtureEventGroup&) { m.SetEventDone(10, 3, 1); }, [] { return IsEventDoneFlag(394) * 10 + m.IsEventDone(10, 3); }, 11,
         {0, 0, 0}, {0, 0, 0}},
        {"no slot beyond the count: bit 172 is group 2's",
         [](FixtureEventGroup&) { SetEventDoneFlag(172, 1); }, [] { return m.IsEventDone(1, 160) * 10 + m.IsEventDone(2, 0); }, 1,
         {0, 0, 0}, {0, 0, 0}},
        {"a spare slot is never done",
         [](FixtureEventGroup&) {
             // Group 1's flags start at bit 12, so this is the raw bit of slot 120. The bit is
             // really set, and IsEventDone must still give 0 because the slot holds no event.
             SetEventDoneFlag(12 + 120, 1);
             // The other direction: setting a spare slot through the manager must leave its bit,
             // 12 + 4 = 16, untouched.
             m.SetEventDone(1, 4, 1);
         },
         [] { return m.IsEventDone(1, 120) + m.IsEventDone(1, 4) + IsEventDoneFlag(12 + 4); }, 0, {0, 0, 0}, {0, 0, 0}},
        {"an invalid group or slot is no error", nullptr,
         [] {
             // Groups run from 0 to 10, so 11 is the first one past the end. This call and the
             // next return nothing to compare; the call counts of zero are their check.
             m.SetEventDone(11, 0, 1);
             m.RunEventBody(-1, 0);
             // The first three terms give 0 and the search gives -1, its answer for nothing found,
             // hence the sum of -1.
             return m.IsValidEvent(11, 0) + m.TestEvent(1, -1) + m.TryRunEvent(1, 200) + m.FindEligibleEvent(-1, 0);
         },
         -1, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        ClearDoneFlags();
        // Built anew for each case so that the call counts start at zero. It must not outlast the
        // loop, since TheCatalogueOfSlots expects group 1 to hold its 114 real events.
        FixtureEventGroup f(1, 3);
        if (c.setUp) c.setUp(f);
        // The operation runs here, so the call counts can be compared only after this line.
        EXPECT_EQ(c.act(), c.result);
        EXPECT_EQ(f.conditionCalls, c.conditions);
        EXPECT_EQ(f.bodyCalls, c.bodies);
    }
    ClearDoneFlags();
}

TEST(EventManager, FirstFlagsWeekFlagsAndVisitSubjects)
{
    m.Init();
    const std::vector<uint16_t> first(std::begin(m.FirstFlagIndex), std::end(m.FirstFlagIndex));
    // A slot's flag is its group's first flag plus the slot: group 10's flag 3 is 391 + 3 = 394.
    // The gap to the next entry is the room a group has, 172 - 12 = 160 slots for group 1. Saved
    // flags are stored by these bits, so moving an entry changes what a saved flag means.
    EXPECT_EQ(first, (std::vector<uint16_t>{0, 12, 172, 267, 291, 299, 347, 355, 367, 379, 391}));

    m.ClearWeekFlags();
    m.SetWeekFlag(10);
    // Flag 10 is kept, but 11 is out of range: setting it does nothing and asking for it gives 0.
    m.SetWeekFlag(11);
    EXPECT_EQ(m.IsWeekFlagSet(10), 1);
    EXPECT_EQ(m.IsWeekFlagSet(11), 0);
    m.ClearWeekFlags();
    EXPECT_EQ(m.IsWeekFlagSet(10), 0);

    // One subject at a time.
    m.SetVisitedFarm(12);
    // Naming an owner puts the farm back to 98, the value for no farm; 238 and 222 are the same
    // for owner and trainer.
    m.SetVisitedOwner(30);
    EXPECT_EQ(m.VisitedFarm, 98);
    EXPECT_EQ(m.VisitedOwner, 30);
    m.SetVisitedTrainer(7);
    EXPECT_EQ(m.VisitedOwner, 238);
    EXPECT_EQ(m.VisitedTrainer, 7);
    m.ResetSubjects();
    EXPECT_EQ(m.VisitedTrainer, 222);

    m.RankIds[5] = 9;
    // Far beyond the RankCount of 7 set below, so clearing just the counted entries would not
    // pass.
    m.RankValues[2400] = 3;
    m.RankCount = 7;
    m.ClearWork();
    EXPECT_EQ(m.RankIds[5] + m.RankValues[2400] + m.RankCount, 0u);
}

// Every slot the events fill is valid, the next one of each group ends it, and none of those
// whose modules are not built is ever eligible.
TEST(EventManager, TheCatalogueOfSlots)
{
    // Group 10 is left out, as its slots are flags without events. For groups 0 and 6 the count of
    // 0 makes slot 0 itself the one that must be invalid.
    const struct {
        int32_t group, events;
    } groups[] = {{0, 0}, {1, 114}, {2, 66}, {3, 10}, {4, 1}, {5, 24}, {6, 0}, {7, 9}, {8, 8}, {9, 2}};
    ClearDoneFlags();
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        for (int32_t k = 0; k < g.events; ++k) EXPECT_EQ(m.IsValidEvent(g.group, k), 1) << k;
        EXPECT_EQ(m.IsValidEvent(g.group, g.events), 0);
    }
}

namespace {

// Finds the date by trying all 13 periods of 4 weeks, because the month is derived from period and
// week and cannot be set directly. On a match the calendar is left standing there. With no match
// it stays at the year's last week and the failure recorded does not stop the test.
void SetMonthWeek(uint32_t month, uint32_t week)
{
    for (uint32_t w = 0; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        if (GetCurrentMonth() == month && GetCurrentWeekOfMonth() == week) return;
    }
    ADD_FAILURE() << "no week " << week << " in month " << month;
}

}  // namespace

// The opening weeks' events whose flags other features read stand at their dates; the farm
// manager's introduction puts the manager of the farm's district in charge of farm 41.
TEST_F(NewGame, TheOpeningWeeksAtTheirDates)
{
    // Months and weeks of the month count from 0.
    const struct {
        int32_t slot;
        uint32_t month, week;
    } dates[] = {{7, 0, 0}, {8, 0, 1}, {9, 0, 2}, {10, 0, 3}, {11, 1, 0}, {12, 1, 1}, {13, 1, 2}, {14, 6, 0}};
    for (const auto& d : dates) {
        SCOPED_TRACE(d.slot);
        // Walks the whole year, so an event must hold in its own week and also fail in the 51
        // others.
        for (uint32_t w = 0; w < 52; ++w) {
            SetCurrentPeriod(w / 4);
            SetCurrentWeek(w % 4);
            const bool date = GetCurrentMonth() == d.month && GetCurrentWeekOfMonth() == d.week;
            EXPECT_EQ(m.TestEvent(1, d.slot) != 0, date) << w;
        }
    }
    // Farm 41 stands in district 3: manager 2 comes, his standing raised by 50. The player says
    // yes to him.
    DialogueRecorder yes(DialogueRecorder::Mode::Default);
    // Managers 0, 1 and 4 each serve two districts, which is why the loop has to reset everything
    // the event changes.
    const struct {
        uint32_t location, manager;
    } managers[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {4, 1}, {5, 4}, {6, 4}};
    for (const auto& c : managers) {
        SCOPED_TRACE(c.location);
        SetFarmLocation(kPlayerFarm, c.location);
        // Without this, location 6 could pass on the manager 4 left in charge by location 5.
        SetFarmManager(kPlayerFarm, kFarmManagerNone);
        // Back to 10 before each visit, so that the expected standing is 10 + 50 = 60 for a
        // manager's second visit too.
        SetFarmManagerStanding(c.manager, 10);
        // The round before made the event done, and RunEventsFrom skips done events.
        m.SetEventDone(1, 8, 0);
        SetMonthWeek(0, 1);
        m.RunEventsFrom(1, 0);
        EXPECT_EQ(m.IsEventDone(1, 8), 1);
        EXPECT_EQ(GetFarmManager(kPlayerFarm), c.manager);
        EXPECT_EQ(GetFarmManagerStanding(c.manager), 60u);
    }
}

// A free rival slot keeps an empty list; a used one lists its domestic racing horses in id order.
TEST_F(NewGame, TheRivalPlayersLists)
{
    // Rival lists are indexed by owner slot less 40: slot 41 is list 1 and slot 42 is list 2. Slot
    // 41 stays free for the contrast.
    ASSERT_TRUE(IsOwnerSlotFree(41));
    ASSERT_TRUE(IsOwnerSlotFree(42));
    SetOwnerFamilyName(42, "鈴木");
    std::vector<uint16_t> horses;
    // Searches downwards but inserts at the front, so the four ids end up ascending, the order the
    // finished list is compared in.
    for (uint32_t h = 2899; h > 0 && horses.size() < 4; --h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h)) horses.insert(horses.begin(), uint16_t(h));
    ASSERT_EQ(horses.size(), 4u);
    for (uint16_t h : horses) SetRaceHorseOwner(h, 42);
    SetRaceHorseRetireState(horses[1], 1);  // retired: not listed
    // A stale count, so that the 0 expected below proves the rebuild resets a free slot's list
    // instead of skipping it.
    m.RivalHorseCounts[1] = 5;
    m.BuildCandidateLists();
    EXPECT_EQ(m.RivalHorseCounts[1], 0u);
    EXPECT_EQ(m.RivalHorseLists[1][0], kRivalListEmpty);
    EXPECT_EQ(m.RivalHorseLists[1][255], kRivalListEmpty);
    ASSERT_EQ(m.RivalHorseCounts[2], 3u);
    // Compares one entry more than the count of 3, to check that the marker for empty follows the
    // last horse.
    EXPECT_EQ((std::vector<uint16_t>(m.RivalHorseLists[2], m.RivalHorseLists[2] + 4)),
              (std::vector<uint16_t>{horses[0], horses[2], horses[3], kRivalListEmpty}));
}

// The done flags go with the saved game; a game loaded keeps none of the week flags and visit
// subjects of the game before it, and lists the rival players' horses anew.
TEST_F(NewGame, FlagsThroughASaveAndALoad)
{
    // The three flags lie far apart, at bits 12 + 13 = 25, 299 + 23 = 322 and 391 + 31 = 422, the
    // last being group 10's final slot.
    m.SetEventDone(1, 13, 1);
    m.SetEventDone(5, 23, 1);
    m.SetEventDone(10, 31, 1);
    ASSERT_EQ(SaveGame(1), 1);
    // With the live flags wiped, those found set after the load can come only from the saved game.
    ClearDoneFlags();
    // Set after the save, so the load must take it away again: loading replaces the flags and does
    // not merge them.
    m.SetEventDone(1, 14, 1);
    m.SetWeekFlag(4);
    m.OwnerTalkWeekFlag = 1;
    m.SetVisitedFarm(7);
    m.RivalHorseCounts[0] = 9;
    ASSERT_EQ(LoadGame(1), 1);
    // Has to follow LoadGame, since the rival lists are built from the loaded owners and horses.
    // The done flags just loaded must survive it.
    ResetGameStart();
    EXPECT_EQ(m.IsEventDone(1, 13), 1);
    EXPECT_EQ(m.IsEventDone(5, 23), 1);
    EXPECT_EQ(m.IsEventDone(10, 31), 1);
    EXPECT_EQ(m.IsEventDone(1, 14), 0);
    for (uint32_t k = 0; k < kEventWeekFlags; ++k) EXPECT_EQ(m.IsWeekFlagSet(k), 0) << k;
    EXPECT_EQ(m.OwnerTalkWeekFlag, 0u);
    EXPECT_EQ(m.VisitedFarm, 98);
    // The planted 9 must give way to a fresh count: 0 if owner slot 40 is free in the loaded game,
    // otherwise the number of horses the query finds for that owner.
    EXPECT_EQ(m.RivalHorseCounts[0], IsOwnerSlotUsed(40) ? ListRaceHorsesOfOwner(1u << 31 | 1u << 29 | 1u << 28, 40, nullptr) : 0u);
}
