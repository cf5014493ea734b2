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
#include "database/stand_ins.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "game/home_panels.h"
#include "game/auto_advance.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "ui/list_box.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

const std::string kOut = FURLONGA_TEST_OUTPUT_DIR "/home/";

DisplayContext* Context() { return g_App.FindDisplayContext(g_MainWindowHandle); }
Window* Top() { return Context() ? Context()->top : nullptr; }
template <typename T>
T* TopAs()
{
    return dynamic_cast<T*>(Top());
}
uint16_t TopId() { return Top() ? uint16_t(Top()->id & 0x0FFF) : 0; }

hl::Script Click(int x, int y, int button = 1)
{
    return hl::Script().Wait(150).MoveTo(x, y).Wait(40).Press(x, y, button).Wait(60).Release(x, y, button);
}

uint32_t CountCalls(const char* name)
{
    uint32_t n = 0;
    for (const StandInCall& c : StandInCalls()) n += c.name == name;
    return n;
}

// The home screen's own loop waits for the player.
bool HomeWaits() { return Top() == &g_HomeScreen && g_ModalDepth > 0 && !Panel::IsAnyChildSliding(g_HomeScreen); }

// Where things are on the screen.
constexpr int kToggleX = 696 + 23 + 32;
constexpr int kHorseListsToggleY = 287 + 30 + 28, kPersonListsToggleY = 287 + 86 + 28;
constexpr int kListRowX = 200, kListRowY = 248 + 66 + 12;  // the first row of a list view
constexpr int kCloseX = 392, kVisitX = 480, kInfoButtonY = 336;
constexpr int kSystemTabX = 524 + 38 + 32, kEndWeekTabX = 700 + 14 + 32, kTabY = 528 + 36;
constexpr int kSystemButtonX = 524 + 13 + 28, kRecordsButtonX = 524 + 69 + 28, kSystemButtonsY = 392 + 93 + 28;
constexpr int kEndWeekButtonY = 448 + 88 + 16;

// A button of a pop-out list at its open place: horse list i, person list row.
Point HorseListButton(int i) { return Point(504 + (i < 5 ? 21 : 107) + 44, 304 + 13 + 39 * (i % 5) + 24); }
Point PersonListButton(int row) { return Point(592 + 19 + 44, 305 + 12 + 39 * row + 24); }

}  // namespace

TEST(Home, ANewGamePlayedOnTheHomeScreen)
{
    std::filesystem::create_directories(kOut);
    // What the hook answers: rows of list popups (items, in order), and the clicks of a list
    // view's screen (243) and an information window (242).
    std::deque<int32_t> popupRows;
    bool escapePopups = false;
    int32_t popupItems = -1;
    std::deque<hl::Script> onList, onInfo;
    bool answerYes = false;
    uint32_t lastClick = 0;

    // The weeks, each acted on when its home screen waits.
    int week = 0;  // weeks whose home screen was seen
    const auto date = [] { return uint64_t(GetGameYearCounter()) << 16 | GetCurrentMonth() << 8 | GetCurrentWeekOfMonth(); };
    struct Action {
        std::function<bool()> when;
        std::function<void()> then;
    };
    std::vector<Action> actions;
    uint64_t lastDate = ~0ull;
    const auto newWeek = [&] { return date() != lastDate; };
    const auto endByQuestion = [&] {
        answerYes = true;
        hl::Play(Click(400, 300, 2));
    };
    const auto endByDrawer = [&] {
        hl::Play(Click(kEndWeekTabX, kTabY).Wait(900).MoveTo(kEndWeekTabX, kEndWeekButtonY).Wait(40)
                     .Press(kEndWeekTabX, kEndWeekButtonY).Wait(60).Release(kEndWeekTabX, kEndWeekButtonY));
    };
    uint32_t weeklyTurns = 0, ownerVisit = 0;
    bool autoAdvanceSeen = false, quitDone = false;
    std::vector<int32_t> datePanelWhileAuto;

    // Month 0, week 0: the screen slid in; the week ends by the question.
    actions.push_back({newWeek, [&] {
        EXPECT_EQ(g_HomeScreen.datePanel->state, kPanelShown);
        EXPECT_EQ(g_HomeScreen.ticker->Panel::state, kPanelShown);
        EXPECT_EQ(g_HomeScreen.commandPanel->available[1], 0);
        hl::WriteFrontBufferPng(kOut + "m1_w1.png");
        endByQuestion();
    }});
    // Week 1: the person lists' toggle is there; the drawer ends the week.
    actions.push_back({newWeek, [&] {
        EXPECT_EQ(g_HomeScreen.commandPanel->available[1], 1);
        hl::WriteFrontBufferPng(kOut + "m1_w2.png");
        endByDrawer();
    }});
    actions.push_back({newWeek, [&] { endByQuestion(); }});
    // Week 3: the player's horse lists are there; the domestic race horses are listed, the first
    // is browsed and closed.
    actions.push_back({newWeek, [&] {
        EXPECT_EQ(g_HomeScreen.horseLists->available[8], 1);
        EXPECT_EQ(g_HomeScreen.horseLists->available[0], 0);
        hl::WriteFrontBufferPng(kOut + "m1_w4.png");
        onList.push_back(Click(kListRowX, kListRowY));
        onInfo.push_back(Click(kCloseX, kInfoButtonY));
        const Point b = HorseListButton(8);
        StandInCalls().clear();
        hl::Play(Click(kToggleX, kHorseListsToggleY).Wait(700).MoveTo(b.x - 20, b.y).Wait(300).MoveTo(b.x, b.y).Wait(300)
                     .Press(b.x, b.y).Wait(60).Release(b.x, b.y));
    }});
    // Back from the browse: the week ends by the question.
    actions.push_back({[&] { return onList.empty() && onInfo.empty() && CountCalls("BrowseRaceHorseWindows") > 0; },
                       [&] { endByQuestion(); }});
    actions.push_back({newWeek, [&] { endByDrawer(); }});
    // Month 1, week 1: every list; the owner list's visit.
    actions.push_back({newWeek, [&] {
        EXPECT_EQ(CountCalls("RunRaceHorseList"), 1u);
        EXPECT_EQ(CountCalls("BrowseRaceHorseWindows"), 1u);
        EXPECT_EQ(g_HomeScreen.personLists->available[0], 1);
        hl::WriteFrontBufferPng(kOut + "m2_w2.png");
        onList.push_back(Click(kListRowX, kListRowY));
        onInfo.push_back(Click(kVisitX, kInfoButtonY));
        const Point b = PersonListButton(0);
        StandInCalls().clear();
        hl::Play(Click(kToggleX, kPersonListsToggleY).Wait(700).MoveTo(b.x, b.y).Wait(300).Press(b.x, b.y).Wait(60)
                     .Release(b.x, b.y));
    }});
    // Back from the visit in the same week: the records menu with five rows.
    actions.push_back({[&] { return CountCalls("RunOwnerVisit") > 0; }, [&] {
        ownerVisit = 0;
        for (const StandInCall& c : StandInCalls())
            if (c.name == "RunOwnerVisit") ownerVisit = uint32_t(c.argument) + 1;
        EXPECT_GT(ownerVisit, 0u);
        popupItems = -1;
        escapePopups = true;
        hl::Play(Click(kSystemTabX, kTabY).Wait(900).MoveTo(kRecordsButtonX, kSystemButtonsY).Wait(300)
                     .Press(kRecordsButtonX, kSystemButtonsY).Wait(60).Release(kRecordsButtonX, kSystemButtonsY));
    }});
    // The records menu seen: a save and a load through the system menu.
    actions.push_back({[&] { return popupItems == 5; }, [&] {
        popupItems = -1;
        escapePopups = false;
        StandInCalls().clear();
        weeklyTurns = 0;
        popupRows = {2, 1, 3, 1};  // save, slot 2, load, slot 2
        hl::Play(Click(kSystemTabX, kTabY).Wait(900).MoveTo(kSystemButtonX, kSystemButtonsY).Wait(300)
                     .Press(kSystemButtonX, kSystemButtonsY).Wait(60).Release(kSystemButtonX, kSystemButtonsY));
    }});
    // The loaded game in the same week, its world turn not run again: two weeks of auto-advance.
    actions.push_back({[&] { return CountCalls("EventManager::BuildCandidateLists") > 0; }, [&] {
        EXPECT_EQ(CountCalls("UpdateFacilitiesWeekly"), weeklyTurns);
        SetAutoAdvanceWeeks(2);
        endByQuestion();
    }});
    // After the auto-advance: quit from the system menu.
    actions.push_back({[&] { return newWeek() && !IsAutoAdvanceActive() && autoAdvanceSeen; }, [&] {
        EXPECT_TRUE(autoAdvanceSeen);
        hl::WriteFrontBufferPng(kOut + "after_auto_advance.png");
        popupRows = {4};
        answerYes = true;
        hl::Play(Click(kSystemTabX, kTabY).Wait(900).MoveTo(kSystemButtonX, kSystemButtonsY).Wait(300)
                     .Press(kSystemButtonX, kSystemButtonsY).Wait(60).Release(kSystemButtonX, kSystemButtonsY));
        quitDone = true;
    }});

    bool titleSeen = false, started = false, popupAnswered = false;
    const int code = RunProgramFromEntry(hl::Script(), [&] {
        if (!hl::ScriptDone()) return;
        const uint32_t now = hl::Now();
        if (TitleMenuScreen* menu = TopAs<TitleMenuScreen>()) {
            if (now - lastClick < 400) return;
            lastClick = now;
            const int k = quitDone ? 3 : 0;
            if (started && !quitDone) return;
            started = true;
            titleSeen = quitDone;
            hl::Play(Click(kTitleButtonTable[k].x + 84, kTitleButtonTable[k].y + 26));
            (void)menu;
            return;
        }
        // Auto-advance: no input; its panel covers the home screen with the date panel shown.
        if (IsAutoAdvanceActive() && g_ModalDepth == 0 && g_AutoAdvancePanel.IsShown() && g_AutoAdvancePanel.datePanel &&
            !autoAdvanceSeen && g_AutoAdvancePanel.datePanel->state == kPanelShown &&
            !Panel::IsAnyChildSliding(g_AutoAdvancePanel)) {
            autoAdvanceSeen = true;
            datePanelWhileAuto = {g_AutoAdvancePanel.datePanel->position.x, g_AutoAdvancePanel.datePanel->position.y};
            hl::WriteFrontBufferPng(kOut + "auto_advance.png");
        }
        if (now - lastClick < 300) return;
        if (TopAs<MessageBox>()) {
            lastClick = now;
            // Yes to every question asked in a save, a load or a quit; the week's question too.
            hl::Play(hl::Script().Wait(100).Key(plat::vk::Return));
            answerYes = false;
            return;
        }
        // A popup answered is left to close before the next one is answered.
        if (!TopAs<ListBox>()) popupAnswered = false;
        if (ListBox* box = TopAs<ListBox>()) {
            if (popupAnswered) return;
            popupAnswered = true;
            lastClick = now;
            popupItems = box->itemCount;
            if (escapePopups || popupRows.empty()) {
                hl::Play(hl::Script().Wait(100).Key(plat::vk::Escape));
                return;
            }
            const int32_t row = popupRows.front() + box->cancelRow;
            popupRows.pop_front();
            for (int32_t y = 0; y < box->h; ++y)
                if (box->RowAt(Point(box->w / 2, y)) == row) {
                    hl::Play(Click(box->position.x + box->w / 2, box->position.y + y + 4));
                    return;
                }
            ADD_FAILURE() << "no row " << row;
            return;
        }
        if (TopId() == 243 && !onList.empty()) {
            lastClick = now;
            hl::Play(onList.front());
            onList.pop_front();
            return;
        }
        if (TopId() == 242 && !onInfo.empty()) {
            lastClick = now;
            hl::Play(onInfo.front());
            onInfo.pop_front();
            return;
        }
        // The message window waits for a click, and so does the board of a race watched on a race
        // day (under the prompt cursor).
        const bool prompt = g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
        if ((g_MessageWindow.IsShown() || prompt) && now - lastClick > 700) {
            lastClick = now;
            hl::Play(Click(400, 300));
            return;
        }
        if (!HomeWaits()) return;
        // The next action once its moment has come.
        if (week >= int(actions.size()) || !actions[size_t(week)].when()) return;
        lastClick = now;
        lastDate = date();
        actions[size_t(week++)].then();
    });
    EXPECT_EQ(week, int(actions.size()));
    EXPECT_TRUE(autoAdvanceSeen);
    // The auto-advance panel's date panel where it is shown.
    EXPECT_EQ(datePanelWhileAuto, (std::vector<int32_t>{16, 16}));
    EXPECT_TRUE(titleSeen);
    EXPECT_EQ(code, 1);
    ResetFramework();
}
