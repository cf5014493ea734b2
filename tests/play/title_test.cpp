// The title from the program's entry: the menu's picture, hover and press on its buttons with
// the draws they cost, quitting with one shutdown; a new game whose weeks end by clicks and that
// ends on a quit; a cancelled registration and a cancelled load back at the menu; a game loaded
// at the title whose week does not run again; and a second game without the opening movie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/owners.h"
#include "database/save_slots.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "framework/movie_player.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "play/home_play.h"
#include "support/registration_player.h"
#include "ui/list_box.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"
#include "support/event_fixture.h"
#include "support/framework_fixture.h"
#include "support/pump_steps.h"
#include "year_end/year_change.h"
#include "year_end/young_horses.h"

namespace hl = plat::headless;

namespace {

TitleMenuScreen* ShownTitleMenu()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc ? dynamic_cast<TitleMenuScreen*>(dc->top) : nullptr;
}

// The home screen's own loop waits for the player (the weekly turn shows it without one).
bool HomeScreenWaits()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc && dc->top == &g_HomeScreen && g_ModalDepth > 0;
}

template <typename T>
bool TopIs()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc && dynamic_cast<T*>(dc->top);
}

ListBox* TopListBox()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc ? dynamic_cast<ListBox*>(dc->top) : nullptr;
}

Point ButtonCentre(uint32_t k)
{
    return Point(kTitleButtonTable[k].x + kTitleButtonWidth / 2, kTitleButtonTable[k].y + kTitleButtonHeight / 2);
}

hl::Script TitleClick(const Point& p)
{
    return hl::Script().Wait(200).MoveTo(p.x, p.y).Wait(20).Press(p.x, p.y).Wait(40).Release(p.x, p.y);
}

using Steps = PumpSteps;

}  // namespace

TEST(Title, MenuHoverPressAndQuitWithOneShutdown)
{
    Steps s;
    int presentsWhileHovering = -1;
    bool pressedSeen = false;
    uint32_t pressedAt = 0, closedAt = 0;
    s.Add([] { return ShownTitleMenu() != nullptr; }, [] {
        hl::WriteFrontBufferPng(FURLONGA_TEST_OUTPUT_DIR "/title_menu.png");
        hl::Play(hl::Script().MoveTo(ButtonCentre(0).x, ButtonCentre(0).y));
    });
    s.Add([] { return ShownTitleMenu()->buttons[0]->state == kTitleButtonHover; },
          [] { hl::Play(hl::Script().Wait(100).MoveTo(ButtonCentre(0).x, ButtonCentre(0).y)); });
    s.Add([] { return true; }, [&] {
        hl::WriteFrontBufferPng(FURLONGA_TEST_OUTPUT_DIR "/title_menu_hover.png");
        presentsWhileHovering = hl::PresentCount();
        // Moving inside the button changes nothing: no redraw.
        const Point c = ButtonCentre(0);
        hl::Play(hl::Script().Wait(200).MoveTo(c.x + 30, c.y + 10).Wait(300).MoveTo(c.x + 31, c.y + 10));
    });
    s.Add([] { return true; }, [&] {
        presentsWhileHovering = hl::PresentCount() - presentsWhileHovering;
        EXPECT_EQ(ShownTitleMenu()->buttons[0]->state, kTitleButtonHover);
        hl::Play(hl::Script().MoveTo(20, 20));
    });
    s.Add([] { return ShownTitleMenu()->buttons[0]->state == kTitleButtonNormal; },
          [] { hl::Play(TitleClick(ButtonCentre(3))); });
    RegistrationPlayer registration;
    const int code = RunProgramFromEntry(hl::Script(), [&] {
        if (registration.Look()) return;
        TitleMenuScreen* menu = ShownTitleMenu();
        if (menu && menu->buttons[3] && menu->buttons[3]->state == kTitleButtonPressed && !pressedSeen) {
            pressedSeen = true;
            pressedAt = hl::Now();
        }
        if (pressedSeen && !menu && !closedAt) closedAt = hl::Now();
        s.Pump();
    });
    EXPECT_TRUE(s.Done());
    EXPECT_EQ(code, 1);  // the shutdown's end
    EXPECT_EQ(presentsWhileHovering, 0);
    EXPECT_TRUE(pressedSeen);
    // The pressed picture stays five frames before the menu closes.
    EXPECT_GE(closedAt - pressedAt, 80u);
    EXPECT_EQ(g_ShuttingDown, 1);  // the shutdown ran
    EXPECT_FALSE(registration.seen);  // no new game
    ResetFramework();
}

// Each showing of the menu counted, and the home screen's week with it: a step waits for a new
// one. (The home screen is also built as the weekly turn's backdrop without a pump between.)
struct Showings {
    uint32_t menu = 0, usedMenu = 0;
    uint64_t usedWeek = ~0ull;
    bool wasMenu = false;
    uint64_t Week() const
    {
        return uint64_t(menu) << 32 | GetGameYearCounter() << 8 | GetCurrentPeriod() << 2 | GetCurrentWeek();
    }
    void Update()
    {
        const bool m = ShownTitleMenu() != nullptr;
        menu += m && !wasMenu;
        wasMenu = m;
    }
    void Use()
    {
        usedMenu = menu;
        if (::HomeScreenWaits()) usedWeek = Week();
    }
};

TEST(Title, GamesWeeksCancelsLoadAndASecondGame)
{
    // The home turn's offer of a character event: never looked for in a week restored from a save.
    FixtureEventGroup characterEvents(2, 1);
    characterEvents.conditionResult = {0};
    // The weekly scripted events (the opening weeks' talks among them) are their own tests'.
    FixtureEventGroup weeklyEvents(1, 1);
    weeklyEvents.conditionResult = {0};
    Steps s;
    Showings sh;
    uint32_t weeksEnded = 0;
    // The films opened over the whole run, and how many when the first game ended.
    uint32_t filmsOpened = 0, filmsAtGameEnd = 0;
    constexpr uint32_t kMarkedOwner = 0;
    auto menu = [&] { return ShownTitleMenu() && sh.menu > sh.usedMenu; };
    auto HomeScreenWaits = [&] { return ::HomeScreenWaits() && sh.Week() != sh.usedWeek; };
    auto newGame = [&] {
        hl::Play(TitleClick(ButtonCentre(0)));
    };
    // The week ends by the home screen's question after a right click, answered yes.
    bool answerYes = false;
    auto endWeek = [&] {
        ++weeksEnded;
        answerYes = true;
        hl::Play(hl::Script().Wait(200).MoveTo(400, 300).Wait(20).Press(400, 300, 2).Wait(40).Release(400, 300, 2));
    };
    // A registration abandoned at its card: back at the menu.
    RegistrationPlayer registration;
    registration.abandon = true;
    s.Add(menu, [&] { newGame(); });
    s.Add(menu, [&] {
        EXPECT_TRUE(registration.seen);
        EXPECT_FALSE(HasOwnerFarm(kPlayerOwner));
        EXPECT_EQ(GetFacilityUnderConstruction(), 0u);
        registration.abandon = false;
        newGame();
    });
    // Two weeks ended by clicks; the third is saved in its player's turn and then quit.
    s.Add(HomeScreenWaits, [&] {
        hl::WriteFrontBufferPng(FURLONGA_TEST_OUTPUT_DIR "/title_new_game_home.png");
        endWeek();
    });
    s.Add(HomeScreenWaits, endWeek);
    s.Add(HomeScreenWaits, [&] {
        EXPECT_EQ(GetCurrentWeek(), 2u);
        EXPECT_EQ(SaveGame(0), 1);
        SetQuitRequested(1);
        endWeek();
    });
    // A load cancelled at the slot list: back at the menu.
    s.Add(menu, [&] {
        hl::Play(TitleClick(ButtonCentre(1)).Wait(1500).Key(plat::vk::Escape));
    });
    // The saved game loaded: its week's world turn does not run again.
    s.Add(menu, [&] {
        characterEvents.conditionCalls = {0};
        hl::Play(TitleClick(ButtonCentre(1)));
    });
    s.Add([] { return TopListBox() != nullptr; }, [] {
        ListBox* list = TopListBox();
        const int32_t row = list->cancelRow ? 1 : 0;
        for (int32_t y = 0; y < list->h; ++y)
            if (list->RowAt(Point(list->w / 2, y)) == row) {
                hl::Play(TitleClick(Point(list->position.x + list->w / 2, list->position.y + y + 4)));
                return;
            }
        ADD_FAILURE() << "no row for the first slot";
    });
    s.Add([] { return TopIs<MessageBox>(); }, [] { hl::Play(hl::Script().Wait(100).Key(plat::vk::Return)); });
    s.Add(HomeScreenWaits, [&] {
        EXPECT_EQ(GetCurrentWeek(), 2u);
        // The founding's order as saved: one week left, no facility step since the load.
        EXPECT_EQ(GetFacilityUnderConstruction(), 1u);
        EXPECT_EQ(GetFacilityWeeksLeft(), 1u);
        EXPECT_EQ(characterEvents.conditionCalls[0], 0u);
        // An order of the pasture counts the facility steps from here.
        SetFacilityUnderConstruction(12);
        SetFacilityWeeksLeft(5);
        endWeek();
    });
    s.Add(HomeScreenWaits, [&] {
        EXPECT_EQ(GetCurrentWeek(), 3u);
        EXPECT_EQ(GetFacilityWeeksLeft(), 4u);
        // A mark in the persons read at the start: a title that read them again would lose it.
        SetOwnerFamilyName(kMarkedOwner, "目印");
        filmsAtGameEnd = filmsOpened;
        SetQuitRequested(1);
        endWeek();
    });
    // A second game: no movie, no second reading of the persons before the menu.
    s.Add(menu, [&] {
        EXPECT_STREQ(GetOwnerFamilyName(kMarkedOwner), "目印") << "the person file was read again";
        EXPECT_EQ(filmsOpened, filmsAtGameEnd) << "a film played between the game and the menu";
        AddToSixSlots(5);  // the new game's resets clear it
        SetSixSlotName(5, 15000);
        newGame();
    });
    s.Add(HomeScreenWaits, [&] {
        EXPECT_EQ(GetYearChangeNameWord(0), 0xFFFF);
        EXPECT_EQ(filmsOpened, filmsAtGameEnd) << "the second game played the opening film";
        EXPECT_NE(std::string(GetOwnerFamilyName(kMarkedOwner)), "目印") << "a new game reads the persons of the world";
        SetQuitRequested(1);
        endWeek();
    });
    s.Add(menu, [&] { hl::Play(TitleClick(ButtonCentre(3))); });
    uint32_t lastMessageClick = 0;
    bool wasOpen = false;
    const int code = RunProgramFromEntry(hl::Script(), [&] {
        sh.Update();
        filmsOpened += g_MoviePlayer.open && !wasOpen;
        wasOpen = g_MoviePlayer.open;
        if (registration.Look()) return;
        if (answerYes && TopIs<MessageBox>() && hl::ScriptDone()) {
            answerYes = false;
            hl::Play(hl::Script().Wait(100).Key(plat::vk::Return));
            return;
        }
        // The race days ask whether to watch a race: the weeks pass unwatched.
        if (!answerYes && GetWeekPhase() != 0 && TopIs<MessageBox>() && hl::ScriptDone()) {
            hl::Play(hl::Script().Wait(100).Key(plat::vk::Escape));
            return;
        }
        // The load's closing message waits for a click, and so does the board of a race watched
        // on a race day (under the prompt cursor).
        const bool prompt = g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
        if ((g_MessageWindow.IsShown() || prompt) && !TopIs<MessageBox>() && hl::ScriptDone() &&
            hl::Now() - lastMessageClick > 700) {
            lastMessageClick = hl::Now();
            hl::Play(TitleClick(Point(400, 300)));
        }
        const size_t before = s.next;
        s.Pump();
        if (s.next != before) sh.Use();
    });
    EXPECT_TRUE(s.Done()) << "stopped before step " << s.next;
    EXPECT_EQ(code, 1);
    EXPECT_EQ(g_ShuttingDown, 1);  // the shutdown ran
    EXPECT_EQ(weeksEnded, 6u);
    EXPECT_EQ(filmsOpened, 1u) << "the opening film, once";
    ResetFramework();
}
