// The home screen from the program's entry, in a new game played by clicks on the virtual
// clock: the screen slides in and its buttons come by the first year's dates (pictures under
// test-output/home/); weeks end by the question of the right button and by the end-of-week
// drawer; a horse list opens, a row is browsed and the list closes; a visit chosen in the owner
// list ends the home screen and runs with that owner; the records menu has five rows; the game
// is saved and loaded through the system menu and goes on without running its week again; in
// auto-advance no input is read and only the date panel stays; quitting ends the game.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "game/home_panels.h"
#include "game/auto_advance.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "screens/info/info_window.h"
#include "ui/list_box.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"
#include "play/home_play.h"
#include "support/framework_fixture.h"
#include "year_end/year_change.h"
#include "year_end/young_horses.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

// Where things are on the screen.
constexpr int kToggleX = 696 + 23 + 32;
constexpr int kHorseListsToggleY = 287 + 30 + 28, kPersonListsToggleY = 287 + 86 + 28;
constexpr int kListRowX = 200, kListRowY = 248 + 66 + 12;  // the first row of a list view
constexpr int kEndWeekButtonY = 448 + 88 + 16;

// A button of a pop-out list at its open place: horse list i, person list row.
Point HorseListButton(int i) { return Point(504 + (i < 5 ? 21 : 107) + 44, 304 + 13 + 39 * (i % 5) + 24); }
// A list's first row: the row highlight follows the cursor by the tick, so the press waits.
hl::Script RowClick()
{
    return hl::Script().Wait(150).MoveTo(kListRowX, kListRowY).Wait(200).Press(kListRowX, kListRowY).Wait(60)
        .Release(kListRowX, kListRowY);
}

Point PersonListButton(int row) { return Point(592 + 19 + 44, 305 + 12 + 39 * row + 24); }

}  // namespace

TEST(Home, ANewGamePlayedOnTheHomeScreen)
{
    std::filesystem::create_directories(kOut);
    HomePlayer player;
    std::deque<hl::Script>& onList = player.onList;
    std::deque<hl::Script>& onInfo = player.onInfo;

    // The weeks, each acted on when its home screen waits.
    const auto date = [] { return uint64_t(GetGameYearCounter()) << 16 | GetCurrentMonth() << 8 | GetCurrentWeekOfMonth(); };
    uint64_t lastDate = ~0ull;
    const auto newWeek = [&] { return date() != lastDate; };
    const auto endByQuestion = [&] { player.EndWeekByQuestion(); };
    const auto endByDrawer = [&] {
        hl::Play(Click(kEndWeekTabX, kTabY).Wait(900).MoveTo(kEndWeekTabX, kEndWeekButtonY).Wait(40)
                     .Press(kEndWeekTabX, kEndWeekButtonY).Wait(60).Release(kEndWeekTabX, kEndWeekButtonY));
    };
    uint32_t weeklyTurns = 0, ownerVisit = 0;
    bool autoAdvanceSeen = false;
    std::vector<int32_t> datePanelWhileAuto;
    uint32_t autoAdvanceAt = 0;
    bool autoAdvanceSaved = false;
    auto& actions = player.actions;
    // Each action's moment is judged once the home screen waits; a new week's date is taken then.
    const auto then = [&](std::function<bool()> when, std::function<void()> act) {
        actions.push_back({when, [&, act] {
            lastDate = date();
            act();
        }});
    };

    // Month 0, week 0: the screen slid in; the week ends by the question.
    then(newWeek, [&] {
        EXPECT_EQ(g_HomeScreen.datePanel->state, kPanelShown);
        EXPECT_EQ(g_HomeScreen.ticker->Panel::state, kPanelShown);
        EXPECT_EQ(g_HomeScreen.commandPanel->available[1], 0);
        hl::WriteFrontBufferPng(kOut + "m1_w1.png");
        endByQuestion();
    });
    // Week 1: the person lists' toggle is there; the drawer opened the first time offers its
    // help (answered yes), then its button ends the week.
    then(newWeek, [&] {
        EXPECT_EQ(g_HomeScreen.commandPanel->available[1], 1);
        hl::WriteFrontBufferPng(kOut + "m1_w2.png");
        EXPECT_FALSE(IsHelpShown(1));
        hl::Play(Click(kEndWeekTabX, kTabY));
    });
    then([] { return IsHelpShown(1) != 0; }, [&] {
        hl::Play(hl::Script().Wait(300).MoveTo(kEndWeekTabX, kEndWeekButtonY).Wait(40)
                     .Press(kEndWeekTabX, kEndWeekButtonY).Wait(60).Release(kEndWeekTabX, kEndWeekButtonY));
    });
    then(newWeek, [&] { endByQuestion(); });
    // Week 3: the player's horse lists are there; the domestic race horses are listed, the first
    // is browsed and closed.
    then(newWeek, [&] {
        EXPECT_EQ(g_HomeScreen.horseLists->available[8], 1);
        EXPECT_EQ(g_HomeScreen.horseLists->available[0], 0);
        hl::WriteFrontBufferPng(kOut + "m1_w4.png");
        // The row's horse in its window, closed by the right button; the list again, closed too.
        onList.push_back(RowClick());
        onList.push_back(Click(400, 300, 2));
        onInfo.push_back(Click(400, 300, 2));
        player.raceHorseWindows.clear();
        const Point b = HorseListButton(8);
        hl::Play(Click(kToggleX, kHorseListsToggleY).Wait(700).MoveTo(b.x - 20, b.y).Wait(300).MoveTo(b.x, b.y).Wait(300)
                     .Press(b.x, b.y).Wait(60).Release(b.x, b.y));
    });
    // Back from the browse: the week ends by the question.
    then([&] { return onList.empty() && onInfo.empty() && !player.raceHorseWindows.empty() && HomeWaits(); },
         [&] { endByQuestion(); });
    then(newWeek, [&] { endByDrawer(); });
    // Month 1, week 1: every list; the owner list's visit.
    then(newWeek, [&] {
        // The list, and the list again once the horse's window closed: both its scripts played.
        EXPECT_TRUE(onList.empty());
        EXPECT_EQ(player.raceHorseWindows.size(), 1u);
        EXPECT_EQ(g_HomeScreen.personLists->available[0], 1);
        hl::WriteFrontBufferPng(kOut + "m2_w2.png");
        // The owners met; the list's second row (the player's own stands first) and its window's
        // visit icon.
        uint16_t owners[239];
        for (uint32_t i = 0, n = ListOwners(0xB0000000, owners); i < n; ++i)
            if (owners[i] != kPlayerOwner && owners[i] != kPlayerClubOwner) SetOwnerFriendship(owners[i], 20);
        onList.push_back(hl::Script().Wait(150).MoveTo(kListRowX, kListRowY + 24).Wait(200).Press(kListRowX, kListRowY + 24)
                             .Wait(60).Release(kListRowX, kListRowY + 24));
        onInfo.push_back(Click(kCloseIconX - kIconStep + 32, 528 + 36));
        const Point b = PersonListButton(0);
        g_EventManager.ResetSubjects();
        hl::Play(Click(kToggleX, kPersonListsToggleY).Wait(700).MoveTo(b.x, b.y).Wait(300).Press(b.x, b.y).Wait(60)
                     .Release(b.x, b.y));
    });
    // Back from the visit in the same week: the records menu with five rows.
    then([&] { return g_EventManager.VisitedOwner < kOwnerNone && g_EventManager.OwnerVisitEventRan; }, [&] {
        ownerVisit = g_EventManager.VisitedOwner + 1u;
        player.popupItems = -1;
        player.escapePopups = true;
        hl::Play(Click(kSystemTabX, kTabY).Wait(900).MoveTo(kRecordsButtonX, kSystemButtonsY).Wait(300)
                     .Press(kRecordsButtonX, kSystemButtonsY).Wait(60).Release(kRecordsButtonX, kSystemButtonsY));
    });
    // The records menu seen: a save and a load through the system menu.
    then([&] { return player.popupItems == 5; }, [&] {
        player.popupItems = -1;
        player.escapePopups = false;
        weeklyTurns = 0;
        // An order whose weeks count the facility steps (one per weekly turn).
        SetFacilityUnderConstruction(12);
        SetFacilityWeeksLeft(15);
        player.popupRows = {2, 1, 3, 1};  // save, slot 2, load, slot 2
        AddToSixSlots(5);  // the load's resets clear it
        SetSixSlotName(5, 15000);
        hl::Play(Click(kSystemTabX, kTabY).Wait(900).MoveTo(kSystemButtonX, kSystemButtonsY).Wait(300)
                     .Press(kSystemButtonX, kSystemButtonsY).Wait(60).Release(kSystemButtonX, kSystemButtonsY));
    });
    // The loaded game in the same week, its world turn not run again: two weeks of auto-advance.
    then([&] { return GetYearChangeNameWord(0) == 0xFFFF; }, [&] {
        EXPECT_EQ(GetFacilityWeeksLeft(), 15u - weeklyTurns);
        SetAutoAdvanceWeeks(2);
        endByQuestion();
    });
    // After the auto-advance: quit from the system menu.
    then([&] { return newWeek() && !IsAutoAdvanceActive() && autoAdvanceSeen; }, [&] {
        EXPECT_TRUE(autoAdvanceSeen);
        hl::WriteFrontBufferPng(kOut + "after_auto_advance.png");
        player.Quit();
    });

    const int code = RunProgramFromEntry(hl::Script(), [&] {
        if (!hl::ScriptDone()) return;
        const uint32_t now = hl::Now();
        if (player.AnswerTitle(now)) return;
        // Auto-advance: no input; its panel covers the home screen with the date panel shown.
        if (IsAutoAdvanceActive() && g_ModalDepth == 0 && g_AutoAdvancePanel.IsShown() && g_AutoAdvancePanel.datePanel &&
            !autoAdvanceSeen && g_AutoAdvancePanel.datePanel->state == kPanelShown &&
            !Panel::IsAnyChildSliding(g_AutoAdvancePanel)) {
            autoAdvanceSeen = true;
            autoAdvanceAt = now;
            datePanelWhileAuto = {g_AutoAdvancePanel.datePanel->position.x, g_AutoAdvancePanel.datePanel->position.y};
        }
        // The frame once the panel has been put on the screen.
        if (autoAdvanceSeen && !autoAdvanceSaved && g_AutoAdvancePanel.IsShown() && now - autoAdvanceAt >= 300) {
            autoAdvanceSaved = true;
            hl::WriteFrontBufferPng(kOut + "auto_advance.png");
        }
        if (now - player.lastClick < 300 || player.AnswerDialogs(now)) return;
        player.Act(now);
    });
    EXPECT_EQ(player.next, actions.size());
    EXPECT_TRUE(autoAdvanceSeen);
    // The auto-advance panel's date panel where it is shown.
    EXPECT_EQ(datePanelWhileAuto, (std::vector<int32_t>{16, 16}));
    EXPECT_TRUE(player.titleSeen);
    EXPECT_EQ(code, 1);
    ResetFramework();
}
