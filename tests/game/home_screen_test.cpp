// The home screen on a new game of the generated world: the dispatcher as one table of ids and
// their actions, the right button, the refusals and the visits, the menus and their places, the
// load from the home screen, the facilities, the panels' availability by the first year's
// dates, the toggles and the drawers, the money text, the event button and the closing.
// A pump hook dismisses whatever modal window comes up over the home screen with a right click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/hall_of_fame.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/draw_trace.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "game/game_world.h"
#include "support/event_fixture.h"
#include "support/main_window.h"
#include "support/money_bar_trace.h"
#include "game/home_panels.h"
#include "game/home_screen.h"
#include "game/horse_schedule_panel.h"
#include "game/title_flow.h"
#include "management/facilities_screen.h"
#include "platform/audio.h"
#include "screens/info/command_icons.h"
#include "screens/info/person_window.h"
#include "screens/lists/breeding_lists.h"
#include "screens/lists/farm_list.h"
#include "screens/lists/jockey_list.h"
#include "screens/lists/race_horse_list.h"
#include "screens/lists/hall_of_fame_screen.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "year_end/year_change.h"
#include "year_end/young_horses.h"

namespace hl = plat::headless;

namespace {

void SetDate(uint32_t year, uint32_t month, uint32_t weekOfMonth)
{
    uint32_t period = 0, week = 0;
    MonthWeekToPeriodWeek(int32_t(month), int32_t(weekOfMonth), &period, &week);
    SetGameYearCounter(year);
    SetCurrentPeriod(period);
    SetCurrentWeek(week);
    SetWeekPhase(0);
}

class HomeScreenTest : public GameWorldTest {
protected:
    // What came up over the home screen, in order, by its kind.
    std::vector<std::string> dismissed;

    void SetUp() override
    {
        GameWorldTest::SetUp();
        HideBackdropWindow();
        // Whatever modal window comes up over the home screen is closed by a right click.
        hl::SetPumpHook([this] {
            DisplayContext* dc = Context();
            if (!dc || !dc->top || dc->top == &g_HomeScreen || dc->top == &g_BackdropWindow || !hl::ScriptDone()) return;
            dismissed.push_back(dynamic_cast<ListBox*>(dc->top) ? "list popup" : "window");
            hl::Play(hl::Script().Wait(30).Press(400, 300, 2).Wait(30).Release(400, 300, 2));
        });
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        CloseHomeScreenToBackdrop(0, 0);
        GameWorldTest::TearDown();
    }
    // The screen of the second year, where every button is there.
    void Show(int eventIndex = -1)
    {
        CloseHomeScreenToBackdrop(0, 0);
        // The first-visit help offers have been made: the buttons act at once.
        for (uint32_t k = 0; k < 128; ++k) SetHelpShown(k);
        ShowHomeScreen(1, eventIndex);
        dismissed.clear();
        g_ModalResult = -1;
    }
    static void Notify(int type, int32_t result)
    {
        Event e;
        e.type = type;
        e.result = result;
        e.time = plat::GetTickCount();
        g_HomeScreen.Notify(e);
    }
    static void Press(uint16_t id) { Notify(EventButton1, id); }
    static void PressWindow(uint16_t id) { Notify(EventButton1, int32_t(id | kWindowIdMarker)); }
    static void RightClick() { Notify(EventButton2, 0); }
    static std::vector<int32_t> PanelStates()
    {
        HomeScreen& h = g_HomeScreen;
        return {h.datePanel->state, h.commandPanel->state, h.horseLists->state, h.personLists->state,
                h.endWeek->state,   h.schedule->state,     h.systemPanel->state, h.ticker->Panel::state};
    }
    static std::vector<int32_t> AllShown() { return std::vector<int32_t>(8, kPanelShown); }
};

}  // namespace

// Each id to its action, on the second year's screen: what came up over the screen, where the
// panels stand after it, and the loop's result.
TEST_F(HomeScreenTest, TheDispatcherByIdAndWindow)
{
    SetDate(1, 3, 0);
    struct Case {
        const char* what;
        void (*act)() = nullptr;
        std::vector<std::string> over;  // what came up over the screen
        void (*check)() = nullptr;
        int32_t result = -1;
    };
    const auto allShown = [] { EXPECT_EQ(PanelStates(), AllShown()); };
    const std::vector<Case> cases = {
        {"mating screen", [] { Press(161); }, {"window"}, allShown},
        {"horse lists open", [] { Press(256); }, {},
         [] { EXPECT_EQ(g_HomeScreen.horseLists->state, kPanelHiddenA); }},
        {"person lists open", [] { Press(257); }, {},
         [] { EXPECT_EQ(g_HomeScreen.personLists->state, kPanelHiddenA); }},
        {"race programme", [] { Press(258); }, {"window"}, allShown},
        {"stallions", [] { g_StallionListState = ListViewState{}; Press(512); }, {"window"},
         [] { EXPECT_EQ(g_StallionListState.pageCount, 2) << "the stallion list opened"; }},
        {"broodmares abroad", [] { g_BroodmareListState = ListViewState{}; Press(516); }, {"window"},
         [] { EXPECT_EQ(g_BroodmareListState.pageCount, 3) << "the broodmare list opened"; }},
        {"race horses at home", [] { g_RaceHorseListState = ListViewState{}; Press(520); }, {"window"},
         [] { EXPECT_EQ(g_RaceHorseListState.pageCount, 3) << "the race-horse list opened"; }},
        {"young horses", [] { g_FoalListState = ListViewState{}; Press(521); }, {"window"},
         [] { EXPECT_EQ(g_FoalListState.pageCount, 3) << "the young-horse list opened"; }},
        {"owners", [] { g_OwnerListState = ListViewState{}; Press(768); }, {"window"},
         [] { EXPECT_EQ(g_OwnerListState.skin, 1) << "the owner list opened"; }},
        {"farms", [] { g_FarmListState = ListViewState{}; Press(769); }, {"window"},
         [] { EXPECT_EQ(g_FarmListState.skin, 1) << "the farm list opened"; }},
        {"jockeys", [] { g_JockeyListState = ListViewState{}; Press(771); }, {"window"},
         [] { EXPECT_EQ(g_JockeyListState.skin, 1) << "the jockey list opened"; }},
        {"end of week", [] { Press(1024); }, {},
         [] { EXPECT_EQ(PanelStates(), std::vector<int32_t>(8, kPanelHiddenB)); }},
        {"back of the end-of-week drawer", [] { Press(1025); }, {}, allShown},
        {"system menu", [] { Press(1536); }, {"list popup"}, allShown},
        {"records menu", [] { Press(1537); }, {"list popup"}, allShown},
        {"facilities before the agreement", [] { Press(1538); }, {"window"}, allShown},
        {"auto-advance refused", [] { Press(1539); }, {"window"}, allShown},
        {"an empty schedule slot", [] { Press(1282 + 5); }, {}, allShown},
        {"an unknown id", [] { Press(999); }, {}, allShown},
        {"the home screen's own background", [] { PressWindow(224); }, {}, allShown},
        {"the ticker's area", [] { PressWindow(188); }, {}, allShown},
        {"the end-of-week drawer", [] { PressWindow(230); }, {},
         [] { EXPECT_EQ(g_HomeScreen.endWeek->state, kPanelHiddenA); }},
        {"the system drawer", [] { PressWindow(232); }, {},
         [] { EXPECT_EQ(g_HomeScreen.systemPanel->state, kPanelHiddenA); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show();
        c.act();
        // Slides started to run at the ticks end as the ticks would end them.
        Panel::RunSlides(g_HomeScreen, 0);
        EXPECT_EQ(dismissed.empty(), c.over.empty());
        if (!dismissed.empty() && !c.over.empty()) {
            EXPECT_EQ(dismissed.front(), c.over.front());
        }
        c.check();
        EXPECT_EQ(g_ModalResult, c.result);
    }
}

TEST_F(HomeScreenTest, ClicksDuringASlideAreIgnored)
{
    SetDate(1, 3, 0);
    Show();
    g_HomeScreen.systemPanel->SlideOutToA(1);
    ASSERT_EQ(g_HomeScreen.systemPanel->state, kPanelSliding);
    for (uint16_t id : {161, 258, 512, 768, 1536, 1537, 1538, 1539}) Press(id);
    PressWindow(230);
    EXPECT_TRUE(dismissed.empty());
    EXPECT_EQ(g_HomeScreen.endWeek->state, kPanelShown);
}

TEST_F(HomeScreenTest, AnEmptyScheduleSlotOnlyClosesTheDrawer)
{
    SetDate(1, 3, 0);
    Show();
    HomeScreen& h = g_HomeScreen;
    PressWindow(231);
    Panel::RunSlides(h, 0);
    ASSERT_EQ(h.schedule->state, kPanelHiddenA);
    Press(1282);
    Panel::RunSlides(h, 0);
    EXPECT_EQ(PanelStates(), AllShown());
    EXPECT_TRUE(dismissed.empty());
}

// The right button: open panels close first, the second click asks, yes ends the week with
// every panel hidden; under another window nothing is asked.
TEST_F(HomeScreenTest, TheRightButton)
{
    SetDate(1, 3, 0);
    Show();
    HomeScreen& h = g_HomeScreen;
    Press(256);
    ASSERT_EQ(h.horseLists->state, kPanelHiddenA);
    RightClick();
    EXPECT_EQ(h.horseLists->state, kPanelShown);
    EXPECT_TRUE(dismissed.empty());
    EXPECT_EQ(g_ModalResult, -1);
    // The question, answered no by the right click that dismisses it.
    RightClick();
    EXPECT_FALSE(dismissed.empty());
    EXPECT_EQ(g_ModalResult, -1);
    EXPECT_EQ(PanelStates(), AllShown());
    // Answered yes.
    hl::SetPumpHook([] {
        DisplayContext* dc = Context();
        if (dc && dc->top != &g_HomeScreen && hl::ScriptDone()) hl::Play(hl::Script().Wait(300).Key(plat::vk::Return));
    });
    RightClick();
    EXPECT_EQ(g_ModalResult, 0);
    EXPECT_EQ(PanelStates(), std::vector<int32_t>(8, kPanelHiddenB));
    // Under another window the home screen asks nothing.
    Show();
    hl::SetPumpHook(nullptr);
    Window cover;
    cover.Create(g_MainWindowHandle, 300, 0x8080, 100, 100, 50, 50, 0xFFFF);
    cover.Show();
    RightClick();
    EXPECT_EQ(Context()->top, &cover);
    EXPECT_EQ(g_ModalResult, -1);
    cover.Close();
}

// 517, 518 and 519 refuse with their message when their list would be empty, and open it
// otherwise; the other lists open even when empty.
TEST_F(HomeScreenTest, TheThreeRefusals)
{
    SetDate(1, 3, 0);
    static uint16_t list[10001];
    const bool horses = ListRaceHorsesOfOwner(0xB0000000, kPlayerOwner, list) > 0;
    const bool young = ListFoalsOfOwner(0x80000000, kPlayerOwner, list) > 0;
    const bool mares = ListBroodmaresAtFarm(0x80000000, kPlayerFarm, list) > 0;
    ASSERT_FALSE(horses);
    struct Case {
        uint16_t id;
        ListViewState* list;
        bool refused;
    };
    for (const Case& c : {Case{517, &g_RaceHorseListState, !horses}, Case{518, &g_FoalListState, !young},
                          Case{519, &g_BroodmareListState, !mares}, Case{514, &g_RaceHorseListState, false}}) {
        SCOPED_TRACE(c.id);
        Show();
        EXPECT_EQ(g_HomeScreen.CheckHorseListCommand(c.id), c.refused ? 0 : 1);
        EXPECT_EQ(dismissed.empty(), !c.refused);
        dismissed.clear();
        *c.list = ListViewState{};
        Press(c.id);
        EXPECT_EQ(c.list->pageCount == 3, !c.refused) << "the list opened";
    }
    // A race horse of the player's own opens 517.
    const uint32_t horse = ListRaceHorses(0xB0000000, list) ? list[0] : 10000;
    ASSERT_LT(horse, 2900u);
    SetRaceHorseOwner(horse, kPlayerOwner);
    Show();
    EXPECT_EQ(g_HomeScreen.CheckHorseListCommand(517), 1);
    EXPECT_TRUE(dismissed.empty());
}

// A visit is the loop's result only when the list chose a valid person; a list left without a
// visit sets nothing.
TEST_F(HomeScreenTest, AVisitOnlyForAValidSelectedId)
{
    SetDate(1, 3, 0);
    Show();
    uint16_t owners[239];
    const uint32_t count = ListOwners(0xB0000000, owners);
    ASSERT_GT(count, 2u);
    for (uint32_t i = 0; i < count; ++i) SetOwnerFriendship(owners[i], 20);
    // The owner list cancelled: no visit.
    int step = 0;
    uint32_t shown = kOwnerNone;
    uint16_t listWindow = 240, personWindow = 257, headerPanel = 258;
    auto click = [](int x, int y, int button) {
        hl::Play(hl::Script().Wait(100).MoveTo(x, y).Wait(100).Press(x, y, button).Wait(60).Release(x, y, button));
    };
    hl::SetPumpHook([&] {
        DisplayContext* dc = Context();
        if (!dc || !dc->top || !hl::ScriptDone() || Panel::IsAnyChildSliding(*dc->top)) return;
        // The list's window is 240, the owner's window 257.
        const uint16_t top = dc->top->id & 0x0FFF;
        // Only once the window's own loop waits for input (not while it opens).
        const std::string loops = ModalLoop::DescribeOpenLoops();
        const size_t at = loops.rfind("0x");
        if (at == std::string::npos || (std::strtoul(loops.c_str() + at + 2, nullptr, 16) & 0x0FFF) != top) return;
        if (step == 0 && top == 240) {
            // The list's cancel button.
            click(712 + 28, 248 + 308 + 12, 1);
            ++step;
        } else if (step == 2 && top == listWindow) {
            // The second row: the player's own stands first.
            click(200, 248 + 78 + 24, 1);
            ++step;
        } else if (step == 3 && top == personWindow) {
            for (HotSpot* c = dc->top->AsWindow()->firstChild; c; c = c->link2)
                if ((c->id & 0x0FFF) == headerPanel) shown = static_cast<PersonHeaderPanel*>(c)->entity;
            // The visit icon beside the close icon.
            click(638 + 32, 528 + 36, 1);
            ++step;
        }
    });
    g_HomeScreen.RunPersonListCommand(768);
    EXPECT_EQ(g_ModalResult, -1);
    EXPECT_EQ(g_HomeScreen.SelectedOwner, 238);
    step = 2;
    g_HomeScreen.RunPersonListCommand(768);
    EXPECT_EQ(step, 4);
    EXPECT_NE(shown, uint32_t(kPlayerOwner));
    EXPECT_EQ(g_HomeScreen.SelectedOwner, shown);
    EXPECT_EQ(g_ModalResult, 3);
    // The farms: the player's own stands first, the second row's farm is visited with 1.
    g_ModalResult = -1;
    step = 2;
    listWindow = 240, personWindow = 250, headerPanel = 251;
    g_HomeScreen.RunPersonListCommand(769);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(step, 4);
    EXPECT_NE(shown, uint32_t(kPlayerFarm));
    EXPECT_EQ(g_HomeScreen.SelectedFarm, shown);
    EXPECT_EQ(g_ModalResult, 1);
}

TEST_F(HomeScreenTest, LoadResultsFromTheHomeScreen)
{
    // Loaded: the turn starts again on the loaded game, without a quit.
    SetQuitRequested(1);
    AddToSixSlots(5);
    SetSixSlotName(5, 15000);
    EXPECT_EQ(ApplyHomeLoadResult(0), 1);
    EXPECT_EQ(GetHomeTurnRestart(), 1);
    EXPECT_EQ(IsQuitRequested(), 0);
    EXPECT_EQ(GetYearChangeNameWord(0), 0xFFFF);  // the game's resets ran
    // Cancelled: nothing.
    SetHomeTurnRestart(0);
    EXPECT_EQ(ApplyHomeLoadResult(1), 0);
    EXPECT_EQ(GetHomeTurnRestart(), 0);
    EXPECT_EQ(IsQuitRequested(), 0);
    // Failed after reading began: nothing was copied, so the game goes on.
    EXPECT_EQ(ApplyHomeLoadResult(2), 0);
    EXPECT_EQ(GetHomeTurnRestart(), 0);
    EXPECT_EQ(IsQuitRequested(), 0);
}

// Five rows until a goal is achieved, six after, at the place computed for six; the system
// menu's place for its five.
TEST_F(HomeScreenTest, TheMenusRowsAndPlaces)
{
    const auto xy = [](const Point& p) { return std::pair<int32_t, int32_t>(p.x, p.y); };
    EXPECT_EQ(xy(RecordsMenuPosition()), std::make_pair(536, 320));
    EXPECT_EQ(xy(SystemMenuPosition()), std::make_pair(552, 352));
    int32_t rows = -1;
    Point at;
    hl::SetPumpHook([&] {
        DisplayContext* dc = Context();
        ListBox* box = dc ? dynamic_cast<ListBox*>(dc->top) : nullptr;
        if (!box || !hl::ScriptDone()) return;
        rows = box->itemCount;
        at = box->position;
        hl::Play(hl::Script().Wait(50).Key(plat::vk::Escape));
    });
    Point places[2];
    for (int goal = 0; goal < 2; ++goal) {
        SCOPED_TRACE(goal);
        SetGameGoalAchieved(2, goal);
        RunRecordsMenu();
        EXPECT_EQ(rows, goal ? 6 : 5);
        places[goal] = at;
    }
    EXPECT_EQ(xy(places[0]), xy(places[1]));
    EXPECT_EQ(RunSystemMenu(), 0);
    EXPECT_EQ(rows, 5);
}

TEST_F(HomeScreenTest, TheHallOfFameRowSpeaksWhileItIsEmpty)
{
    int calls = 0;
    bool gallery = false;
    hl::SetPumpHook([&] {
        DisplayContext* dc = Context();
        if (!dc) return;
        for (HotSpot* w = dc->top; w; w = w->link2) gallery = gallery || dynamic_cast<HallOfFameGallery*>(w);
        if (!hl::ScriptDone()) return;
        if (ListBox* box = dynamic_cast<ListBox*>(dc->top)) {
            // The hall of fame's row the first time, then cancel.
            const int32_t row = calls++ == 0 ? 1 + box->cancelRow : 0;
            for (int32_t y = 0; y < box->h; ++y)
                if (box->RowAt(Point(box->w / 2, y)) == row) {
                    const Point p(box->position.x + box->w / 2, box->position.y + y + 4);
                    hl::Play(hl::Script().Wait(50).MoveTo(p.x, p.y).Wait(30).Press(p.x, p.y).Wait(30).Release(p.x, p.y));
                    return;
                }
        } else if (dc->top != &g_BackdropWindow) {
            hl::Play(hl::Script().Wait(50).Press(400, 300, 2).Wait(30).Release(400, 300, 2));
        }
    });
    for (uint32_t slot = 0; slot < 30; ++slot) ClearHallOfFameSlot(slot);
    ASSERT_EQ(CountHallOfFameSlots(), 0u);
    ResetGameState();
    RunRecordsMenu();
    // Its help offered first, and no screen.
    EXPECT_TRUE(IsHelpShown(9));
    EXPECT_FALSE(gallery);
}

TEST_F(HomeScreenTest, ConstructionKindsToFacilityNames)
{
    const uint32_t expected[14] = {0, 0, 0, 0, 1, 2, 5, 6, 7, 9, 3, 4, 8, 0};
    for (uint32_t kind = 0; kind < 14; ++kind) EXPECT_EQ(ConstructionKindToNameIndex(kind), expected[kind]) << kind;
    EXPECT_STREQ(GetFacilityMenuName(8), "牧草施設");
    EXPECT_STREQ(GetFacilityMenuName(10), "");
}

// n1 level-1 spots and n2 level-2 spots among the counted kinds; a counted spot at level 0
// makes it false.
TEST_F(HomeScreenTest, AreFarmSpotsComplete)
{
    const auto setSpots = [](uint32_t n1, uint32_t n2, uint32_t zero) {
        for (uint32_t k = 0; k < 11; ++k) {
            const uint32_t level = k < n1 ? 1 : k < n1 + n2 ? 2 : k < n1 + n2 + zero ? 0 : 99;
            // Kind 6 is counted, kind 2 skipped.
            SetFarmSpotFacility(kPlayerFarm, k, level == 99 ? 2 : 6);
            SetFarmSpotLevel(kPlayerFarm, k, level == 99 ? 0 : level);
        }
    };
    struct Case {
        uint32_t n1, n2, zero;
        bool goals;
        int expected;
    };
    const Case cases[] = {
        {5, 0, 0, false, 0}, {5, 0, 0, true, 0},  {6, 0, 0, false, 1}, {6, 0, 0, true, 0}, {6, 1, 0, true, 0},
        {7, 0, 0, false, 0}, {7, 0, 0, true, 0},  {6, 0, 1, false, 0}, {0, 7, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n1 << " " << c.n2 << " " << c.zero << " " << c.goals);
        setSpots(c.n1, c.n2, c.zero);
        for (uint32_t g = 0; g < 3; ++g) SetGameGoalAchieved(g, c.goals);
        EXPECT_EQ(AreFarmSpotsComplete(), c.expected);
    }
}

TEST_F(HomeScreenTest, FacilitiesSpeakTheirRefusalsAndWork)
{
    // Whatever comes up is closed by the right button; the facilities screen is noted.
    int screens = 0;
    hl::SetPumpHook([&] {
        DisplayContext* dc = Context();
        if (!dc || dc->top == &g_BackdropWindow || !hl::ScriptDone()) return;
        if (dynamic_cast<FacilitiesScreen*>(dc->top)) ++screens;
        hl::Play(hl::Script().Wait(50).Press(400, 300, 2).Wait(30).Release(400, 300, 2));
    });
    RunFacilitiesMenu();
    EXPECT_EQ(screens, 0);
    g_EventManager.SetEventDone(1, 13, 1);
    SetFacilityUnderConstruction(12);
    SetFacilityWeeksLeft(3);
    RunFacilitiesMenu();
    EXPECT_EQ(screens, 0);
    SetFacilityWeeksLeft(0);
    RunFacilitiesMenu();
    EXPECT_GT(screens, 0);
}

// The first year's dates, in the order the buttons come: each button available from its date.
TEST_F(HomeScreenTest, AvailabilityByTheFirstYearsDates)
{
    struct Date {
        uint32_t month, week;
    };
    // By date: toggles 256, 257, 258; horse lists 512..521; person lists 768..771; the
    // facilities and auto-advance; the schedule drawer.
    struct Case {
        Date date;
        std::vector<int> toggles, horses, persons, system;
        int schedule;
    };
    const std::vector<int> none10(10, 0), all10(10, 1);
    const std::vector<int> own = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0};
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0, 0}, none10, {0, 0, 0, 0}, {1, 1, 0, 0}, 0},
        {{0, 1}, {0, 1, 0}, none10, {0, 1, 0, 0}, {1, 1, 0, 0}, 0},
        {{0, 2}, {0, 1, 1}, none10, {0, 1, 1, 0}, {1, 1, 0, 0}, 0},
        {{0, 3}, {1, 1, 1}, own, {0, 1, 1, 1}, {1, 1, 0, 0}, 0},
        {{1, 0}, {1, 1, 1}, own, {0, 1, 1, 1}, {1, 1, 0, 0}, 1},
        {{1, 1}, {1, 1, 1}, all10, {1, 1, 1, 1}, {1, 1, 0, 0}, 1},
        {{1, 2}, {1, 1, 1}, all10, {1, 1, 1, 1}, {1, 1, 1, 0}, 1},
        {{5, 3}, {1, 1, 1}, all10, {1, 1, 1, 1}, {1, 1, 1, 0}, 1},
        {{6, 0}, {1, 1, 1}, all10, {1, 1, 1, 1}, {1, 1, 1, 1}, 1},
    };
    const auto flags = [](const int32_t* a, int n) { return std::vector<int>(a, a + n); };
    for (int year = 0; year < 2; ++year) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "year " << year << " month " << c.date.month << " week " << c.date.week);
            SetDate(year, c.date.month, c.date.week);
            Show();
            const HomeScreen& h = g_HomeScreen;
            const bool all = year > 0;
            EXPECT_EQ(flags(h.commandPanel->available, 3), all ? std::vector<int>(3, 1) : c.toggles);
            EXPECT_EQ(flags(h.horseLists->available, 10), all ? all10 : c.horses);
            EXPECT_EQ(flags(h.personLists->available, 4), all ? std::vector<int>(4, 1) : c.persons);
            EXPECT_EQ(flags(h.systemPanel->available, 4), all ? std::vector<int>(4, 1) : c.system);
            EXPECT_EQ(h.scheduleShown, all ? 1 : c.schedule);
        }
    }
}

// The hatch over a button that is not available yet is laid over the button's own picture: its
// middle, where the caption stands, shows only the hatch, and the lock keeps to a corner.
TEST_F(HomeScreenTest, TheHatchOfAnUnavailableButtonLeavesItsCaptionReadable)
{
    for (const int32_t id : {3379, 3821}) {  // the command toggles', the list buttons'
        SCOPED_TRACE(id);
        int32_t w = 0, h = 0;
        ASSERT_TRUE(g_ImageCache.GetImageSize(id, &w, &h));
        std::vector<uint16_t> pixels(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(id, pixels.data());
        const uint16_t hatch = pixels[size_t(2 * w + 2)];
        ASSERT_NE(hatch, 0);
        int32_t other = 0;
        for (int32_t y = h / 4; y < 3 * h / 4; ++y)
            for (int32_t x = w / 4; x < 3 * w / 4; ++x) {
                const uint16_t c = pixels[size_t(y * w + x)];
                other += c != 0 && c != hatch;
            }
        EXPECT_EQ(other, 0) << "pixels over the caption other than the hatch";
    }
}

TEST_F(HomeScreenTest, TogglesAreExclusive)
{
    SetDate(1, 3, 0);
    Show();
    CommandPanel& p = *g_HomeScreen.commandPanel;
    const auto on = [&] { return std::vector<int>{p.toggles[0]->IsOn() ? 1 : 0, p.toggles[1]->IsOn() ? 1 : 0, p.toggles[2]->IsOn() ? 1 : 0}; };
    const auto click = [&](uint16_t id) {
        Event e;
        e.type = EventButton1;
        e.result = id;
        p.Notify(e);
    };
    click(256);
    EXPECT_EQ(on(), (std::vector<int>{1, 0, 0}));
    click(258);
    EXPECT_EQ(on(), (std::vector<int>{0, 0, 1}));
    click(258);
    EXPECT_EQ(on(), (std::vector<int>{0, 0, 0}));
    click(257);
    click(int32_t(p.id));
    EXPECT_EQ(on(), (std::vector<int>{0, 0, 0}));
    p.SetToggle(kAllToggles, 1);
    EXPECT_EQ(on(), (std::vector<int>{1, 1, 1}));
    p.SwitchTogglesOff();
    EXPECT_EQ(on(), (std::vector<int>{0, 0, 0}));
}

// A drawer's tab lights and opens; a second click on the open drawer's tab closes it without
// the animation.
TEST_F(HomeScreenTest, DrawerStatesAndASecondClickOnAnOpenTab)
{
    SetDate(1, 3, 0);
    Show();
    HomeScreen& h = g_HomeScreen;
    SystemPanel& drawer = *h.systemPanel;
    EXPECT_EQ(drawer.openState, kDrawerNormal);
    hl::Play(hl::Script().MoveTo(drawer.position.x + 70, drawer.position.y + 30));
    while (!hl::ScriptDone()) g_App.PumpMessage();
    Event tick;
    tick.type = EventTick;
    drawer.OnTick(tick);
    EXPECT_EQ(drawer.openState, kDrawerLit);
    hl::Play(hl::Script().MoveTo(300, 200));
    while (!hl::ScriptDone()) g_App.PumpMessage();
    drawer.OnTick(tick);
    EXPECT_EQ(drawer.openState, kDrawerNormal);
    Event e;
    e.type = EventButton1;
    e.result = drawer.id;
    const uint32_t before = hl::Now();
    drawer.Notify(e);
    EXPECT_GE(hl::Now() - before, 140u);  // three frames with their waits
    EXPECT_EQ(drawer.openState, kDrawerOpened);
    PressWindow(kSystemPanelId);
    Panel::RunSlides(h, 0);
    EXPECT_EQ(drawer.state, kPanelHiddenA);
    // The second click: no animation, the drawer closes.
    const uint32_t second = hl::Now();
    drawer.Notify(e);
    EXPECT_LT(hl::Now() - second, 20u);
    PressWindow(kSystemPanelId);
    Panel::RunSlides(h, 0);
    EXPECT_EQ(drawer.state, kPanelShown);
    EXPECT_NE(drawer.openState, kDrawerOpened);
}

// The end-of-week drawer's yes and no answer a question that stands on the screen: the one the
// right click asks, beside the open drawer and clear of every panel, for as long as the drawer
// stays open; its back button and a right click take it away with the drawer.
TEST_F(HomeScreenTest, TheEndOfWeekDrawerAsksItsQuestion)
{
    SetDate(1, 3, 0);
    Show();
    HomeScreen& h = g_HomeScreen;
    EndWeekPanel& drawer = *h.endWeek;
    const auto open = [&] {
        PressWindow(kEndWeekPanelId);
        Panel::RunSlides(h, 0);
        ASSERT_EQ(drawer.state, kPanelHiddenA);
    };
    EXPECT_FALSE(drawer.IsQuestionShown());
    open();
    ASSERT_TRUE(drawer.IsQuestionShown());
    EXPECT_EQ(drawer.question.owner, &h);
    EXPECT_STREQ(drawer.question.text, GetMessageText(msg::kHomeEndWeekAsk));
    const Rect q = drawer.question.ScreenRect();
    Rect inside;
    IntersectRects(inside, q, Rect(0, 0, 800, 600));
    EXPECT_TRUE(inside.x == q.x && inside.y == q.y && inside.w == q.w && inside.h == q.h) << "the question runs off the screen";
    for (HotSpot* c = h.firstChild; c; c = c->link2) {
        Panel* p = Panel::AsPanel(c);
        if (!p) continue;
        Rect overlap;
        IntersectRects(overlap, q, p->ScreenRect());
        EXPECT_TRUE(overlap.IsEmpty()) << "the question covers panel " << (p->id & 0x0FFF);
    }
    hl::WriteFrontBufferPng(FURLONGA_TEST_OUTPUT_DIR "/home_end_week_question.png");
    Event back;
    back.type = EventButton1;
    back.result = kEndWeekBackButton;
    drawer.Notify(back);
    Panel::RunSlides(h, 0);
    EXPECT_EQ(drawer.state, kPanelShown);
    EXPECT_FALSE(drawer.IsQuestionShown());
    open();
    EXPECT_TRUE(drawer.IsQuestionShown());
    RightClick();
    EXPECT_EQ(drawer.state, kPanelShown);
    EXPECT_FALSE(drawer.IsQuestionShown());
    EXPECT_EQ(g_ModalResult, -1);
}

namespace {

// When the end-of-week drawer's yes was taken: the first play of its sound from `from` on, or 0.
uint32_t EndWeekYesTakenAt(uint32_t from)
{
    constexpr int kYesSound = 25;
    std::vector<std::string> fileOf;  // by wave handle
    for (const hl::SoundEvent& e : hl::SoundEvents()) {
        if (e.kind == hl::SoundEvent::Kind::WaveOpen) {
            if (fileOf.size() <= e.wave) fileOf.resize(e.wave + 1);
            fileOf[e.wave] = e.file;
        } else if (e.kind == hl::SoundEvent::Kind::WavePlay && e.time >= from && e.wave < fileOf.size() &&
                   fileOf[e.wave] == GetWaveFileName(kYesSound)) {
            return e.time;
        }
    }
    return 0;
}

}  // namespace

// A double click on the end-of-week drawer's tab (presses and releases together, as xdotool's
// click --repeat 2 --delay 200, 330 or 420 makes it) opens the drawer with its yes under the
// pointer: the second press ends no week. A click on yes after the double-click time
// ends it at the first click.
TEST_F(HomeScreenTest, TheSecondPressOfADoubleClickOnTheEndOfWeekTabEndsNoWeek)
{
    SetDate(1, 3, 0);
    const Point tab(745, 555);
    for (const uint32_t gap : {200u, 330u, 420u}) {
        SCOPED_TRACE(gap);
        Show();
        hl::Script s;
        s.MoveTo(tab.x, tab.y).Wait(600).Press(tab.x, tab.y).Release(tab.x, tab.y);
        s.Wait(gap).Press(tab.x, tab.y).Release(tab.x, tab.y).Wait(1000);
        const uint32_t start = hl::Now(), yes = start + 600 + gap + 1000;
        hl::Play(s.Press(tab.x, tab.y).Release(tab.x, tab.y));
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
        // The yes plays its sound after its press frames.
        const uint32_t taken = EndWeekYesTakenAt(start);
        EXPECT_GE(taken, yes) << "the second press answered";
        EXPECT_LT(taken, yes + 500) << "the click on yes was lost";
        while (!hl::ScriptDone()) g_App.PumpMessage();
    }
}

// A double click on 人物一覧 (presses and releases together, as xdotool's click --repeat 2
// --delay 200, 330 or 420 makes them) opens the person lists' drawer at its first press; the
// second lands on the toggle now switched on and closes nothing. A click there after the
// double-click time closes the drawer at the first click.
TEST_F(HomeScreenTest, ADoubleClickOnTheListToggleLeavesItsDrawerOpen)
{
    SetDate(1, 3, 0);
    HomeScreen& h = g_HomeScreen;
    const Point toggle(696 + 23 + 32, 287 + 86 + 28);
    for (const uint32_t gap : {200u, 330u, 420u}) {
        SCOPED_TRACE(gap);
        Show();
        hl::Script s;
        s.MoveTo(toggle.x, toggle.y).Wait(600).Press(toggle.x, toggle.y).Release(toggle.x, toggle.y);
        hl::Play(s.Wait(gap).Press(toggle.x, toggle.y).Release(toggle.x, toggle.y).Wait(1000));
        std::vector<int32_t> states;  // of the drawer after the double click, then after the click
        uint32_t lookAt = hl::Now() + 600 + gap + 1000;
        hl::SetPumpHook([&] {
            if (states.size() == 2 || hl::Now() < lookAt || !hl::ScriptDone() || Panel::IsAnyChildSliding(h)) return;
            states.push_back(h.personLists->state);
            lookAt = hl::Now() + 1000;
            if (states.size() == 1)
                hl::Play(hl::Script().Press(toggle.x, toggle.y).Release(toggle.x, toggle.y).Wait(1000));
            else
                g_ModalResult = 9;
        });
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 9);
        hl::SetPumpHook(nullptr);
        EXPECT_EQ(states, (std::vector<int32_t>{kPanelHiddenA, kPanelShown}));
    }
}

TEST_F(HomeScreenTest, TheMoneyText)
{
    struct Case {
        uint32_t money;
        std::vector<std::string> pieces;
    };
    const auto format = [](const char* f, uint32_t v) {
        char text[32];
        FormatToBuffer(text, f, v);
        return std::string(text);
    };
    const std::vector<Case> cases = {
        {10000, {format("%4w億", 1), "円"}},
        {0, {"円"}},
        {9999999, {format("%4w億", 999), format("%4w万", 9999), "円"}},
        {1234, {format("%4w万", 1234), "円"}},
    };
    for (const Case& c : cases) {
        MoneyPiece pieces[3];
        const int32_t n = FormatMoneyPieces(c.money, pieces);
        std::vector<std::string> got;
        for (int32_t i = 0; i < n; ++i) got.push_back(pieces[i].text);
        EXPECT_EQ(got, c.pieces) << c.money;
        EXPECT_EQ(pieces[n - 1].x, 174);
    }
}

// Money moved by any path while the home screen stands (an event's purchase, a screen over it)
// is on the bar by the next tick; nothing is drawn again while the money stays.
TEST_F(HomeScreenTest, TheMoneyBarFollowsTheMoneyAtTheNextTick)
{
    Show();
    // The ticks a modal loop over the home screen dispatches.
    const auto tick = [] {
        hl::Advance(60);
        Event e;
        for (int k = 0; k < 8 && e.type != EventTick; ++k) Context()->PollEvent(e);
        ASSERT_EQ(e.type, EventTick);
    };
    SetDrawTrace(true);
    DrawTrace().clear();
    tick();
    EXPECT_TRUE(LastMoneyBarDrawn(DrawTrace()).empty());
    SetMoney(GetMoney() > 5000 ? GetMoney() - 4321 : GetMoney() + 4321);
    tick();
    const std::vector<DrawTraceEntry> drawn = DrawTrace();
    SetDrawTrace(false);
    EXPECT_EQ(LastMoneyBarDrawn(drawn), MoneyBarTexts(GetMoney()));
}

// The event button is on the week's first showing only; its event runs from it and it goes.
TEST_F(HomeScreenTest, TheEventButton)
{
    FixtureEventGroup characterEvents(2, 5);
    SetDate(1, 3, 0);
    Show(-1);
    EXPECT_EQ(g_HomeScreen.commandPanel->eventButton, nullptr);
    Show(4);
    ASSERT_NE(g_HomeScreen.commandPanel->eventButton, nullptr);
    Press(259);
    EXPECT_EQ(characterEvents.bodiesRun, std::vector<int32_t>{4});
    EXPECT_EQ(g_HomeScreen.commandPanel->eventButton, nullptr);
    EXPECT_EQ(g_HomeScreen.commandPanel->eventIndex, -1);
}

TEST_F(HomeScreenTest, ClosingAScreenThatIsNotShownDoesNothing)
{
    CloseHomeScreenToBackdrop(0, 0);
    HideBackdropWindow();
    ASSERT_FALSE(g_HomeScreen.IsOnScreen());
    CloseHomeScreenToBackdrop(1, 0);
    EXPECT_FALSE(g_BackdropWindow.style & kStyleShown);  // no picture was copied
    EXPECT_EQ(g_HomeScreen.datePanel, nullptr);
    // A shown one goes with its panels, and its picture stays on the backdrop.
    Show();
    CloseHomeScreenToBackdrop(1, 0);
    EXPECT_FALSE(g_HomeScreen.IsOnScreen());
    EXPECT_EQ(g_HomeScreen.datePanel, nullptr);
    EXPECT_EQ(g_HomeScreen.ticker, nullptr);
    ASSERT_TRUE(g_BackdropWindow.style & kStyleShown);
    EXPECT_NE(*g_BackdropWindow.dib.At(100, 300), 0);
}

// A panel built off the screen is drawn once it first slides in, whether the screen came with
// its slide-in or first as a backdrop: its picture is the one drawing it there and then gives,
// and not left blank.
TEST_F(HomeScreenTest, PanelsBuiltOffTheScreenAreDrawnWhenTheySlideIn)
{
    SetDate(1, 3, 0);
    const auto panels = [] {
        HomeScreen& h = g_HomeScreen;
        return std::vector<Panel*>{h.commandPanel, h.horseLists, h.personLists, h.endWeek, h.systemPanel};
    };
    const auto pictures = [&] {
        std::vector<std::vector<uint16_t>> out;
        for (Panel* p : panels()) out.emplace_back(p->dib.pixels, p->dib.pixels + size_t(p->dib.width) * size_t(p->dib.height));
        return out;
    };
    for (int slideIn : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "slide-in " << slideIn);
        CloseHomeScreenToBackdrop(0, 0);
        for (uint32_t k = 0; k < 128; ++k) SetHelpShown(k);
        ShowHomeScreen(slideIn, -1);
        if (!slideIn) Panel::ShowAllChildPanels(g_HomeScreen, 1, 0);
        ASSERT_EQ(PanelStates(), AllShown());
        const std::vector<std::vector<uint16_t>> slid = pictures();
        for (const std::vector<uint16_t>& picture : slid)
            EXPECT_NE(std::count(picture.begin(), picture.end(), uint16_t(0)), std::ptrdiff_t(picture.size()));
        for (Panel* p : panels()) {
            std::fill_n(p->dib.pixels, size_t(p->dib.width) * size_t(p->dib.height), uint16_t(0));
            p->Redraw();
        }
        EXPECT_EQ(pictures(), slid);
    }
}

// The breeding icon calls for attention in the mating months, May and June.
TEST_F(HomeScreenTest, TheMatingIconsAttention)
{
    for (uint32_t month : {3u, 4u, 5u, 6u}) {
        SetDate(1, month, 0);
        Show();
        EXPECT_EQ(g_HomeScreen.matingIcon->attention, month == 4 || month == 5 ? 1 : 0) << month;
    }
}
