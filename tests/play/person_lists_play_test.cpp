// The person lists played headless after a few simulated weeks: the home screen's jockey list
// sorted by career wins, a jockey browsed and the list back on the same page; the home screen's
// trainer list, a trainer's window and its visit icon ending the home turn; the race entry's
// jockey choice with its colours; the jockeys' news with their stamps and each jockey's talk from
// the hook; an event's trainer choice returning the trainer chosen in its window; and the browse
// loop's person rules as one table. Frames go to test-output/persons/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "game/home_screen.h"
#include "platform/headless/headless.h"
#include "screens/info/info_window.h"
#include "screens/info/jockey_window.h"
#include "screens/info/person_window.h"
#include "screens/info/trainer_window.h"
#include "screens/lists/jockey_list.h"
#include "screens/lists/trainer_list_view.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "support/window_step_player.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/person_ids.h"
#include "ui/panel.h"
#include "year_end/year_change_persons.h"

namespace hl = plat::headless;

namespace {

Window* PersonPlayTop() { return TopWindowOnMain(); }

hl::Script PersonPlayClick(int x, int y, int button = 1) { return StepClick(x, y, button); }

// One step: once the window of the id stands idle on top with its own loop, the check, a frame
// (when named), then the input.
using PersonPlayStep = WindowStep;

struct PersonPlayer : WindowStepPlayer {
    explicit PersonPlayer(std::vector<PersonPlayStep> steps) : WindowStepPlayer(std::move(steps), "persons") {}
};

constexpr uint16_t kPersonListId = 240, kPersonJockeyWindowId = 239, kPersonTrainerWindowId = 245;
constexpr int kPersonListTop = 248;
int PersonRowY(int row) { return kPersonListTop + 64 + 12 + 24 * row; }
Point PersonHeaderAt(int x, int w) { return Point(x + w / 2, kPersonListTop + 38 + 12); }
const Point kPersonScrollDown{776, kPersonListTop + 36 + 268 - 8};
const Point kPersonChooseIcon{638 + 32, 528 + 36};
const Point kPersonVisitIcon{638 + 32, 528 + 36};
const Point kPersonNextArrow{468 + 238 + 21, 8 + 253 + 32};

// The shown window's header panel (the list's, or the person window's).
PersonHeaderPanel* PersonPlayHeader(uint16_t panelId)
{
    Window* w = PersonPlayTop();
    for (HotSpot* c = w ? w->firstChild : nullptr; c; c = c->link2)
        if ((c->id & 0x0FFF) == panelId) return dynamic_cast<PersonHeaderPanel*>(c);
    return nullptr;
}

FamilyListView* PersonPlayList()
{
    auto* w = dynamic_cast<FamilyListWindow*>(PersonPlayTop());
    return w ? w->list : nullptr;
}

// A few weeks of the world, so that the year's wins and the rankings have moved.
class PersonListsPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SimulationOptions options;
        options.weeks = 3;
        options.playerHorses = 3;
        ran_ = Simulate(options).ran;
    }
    void SetUp() override
    {
        ASSERT_TRUE(ran_);
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        g_JockeyListState = ListViewState{};
        g_TrainerListState = ListViewState{};
    }
    static void TearDownTestSuite() { ResetFramework(); }
    static bool ran_;
};
bool PersonListsPlay::ran_ = false;

}  // namespace

// The home screen's jockeys (771): sorted by career wins, scrolled, a jockey browsed and closed,
// the list back on the same sort and scroll position; the cancel leaves.
TEST_F(PersonListsPlay, HomeJockeyListSortsBrowsesAndComesBack)
{
    uint16_t browsed = kJockeyListEnd;
    PersonPlayer player({
        {kPersonListId, "jockey_list", [] {
             EXPECT_EQ(g_JockeyListState.skin, 1);
         }, PersonPlayClick(PersonHeaderAt(515, 70).x, PersonHeaderAt(515, 70).y)},
        {kPersonListId, "jockey_list_by_career_wins", [] {
             FamilyListView* list = PersonPlayList();
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->view.sortColumn, 5);
             for (int32_t i = 1; i < list->view.rowCount; ++i)
                 EXPECT_GE(list->SortKey(5, i - 1), list->SortKey(5, i)) << i;
         }, PersonPlayClick(kPersonScrollDown.x, kPersonScrollDown.y)},
        {kPersonListId, "", [&] {
             FamilyListView* list = PersonPlayList();
             ASSERT_NE(list, nullptr);
             browsed = list->IdAt(list->view.topRow + 2);
         }, PersonPlayClick(200, PersonRowY(2))},
        {kPersonJockeyWindowId, "jockey_list_window", [&] {
             PersonHeaderPanel* header = PersonPlayHeader(240);
             ASSERT_NE(header, nullptr);
             EXPECT_EQ(header->entity, browsed);
         }, PersonPlayClick(400, 300, 2)},
        {kPersonListId, "jockey_list_back", [] {
             EXPECT_EQ(g_JockeyListState.sortColumn, 5);
             FamilyListView* list = PersonPlayList();
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->view.topRow, 1);
             EXPECT_EQ(list->view.sortColumn, 5);
         }, PersonPlayClick(400, 300, 2)},
    });
    g_HomeScreen.RunPersonListCommand(771);
    EXPECT_EQ(player.Done(), 5u);
}

// The home screen's trainers (770): the list, a friendly trainer's window, its visit icon: the
// trainer is kept and the home turn ends for the visit.
TEST_F(PersonListsPlay, HomeTrainerListVisitEndsTheHomeTurn)
{
    for (uint32_t t = 0; t < kTrainerCount; ++t) SetTrainerFriendship(t, 40);
    uint16_t shown = kTrainerNone;
    PersonPlayer player({
        {kPersonListId, "trainer_list", [] {
             FamilyListView* list = PersonPlayList();
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->view.sortColumn, 7) << "no header marked on opening";
         }, PersonPlayClick(200, PersonRowY(1))},
        {kPersonTrainerWindowId, "trainer_list_window", [&] {
             PersonHeaderPanel* header = PersonPlayHeader(246);
             ASSERT_NE(header, nullptr);
             shown = header->entity;
         }, PersonPlayClick(kPersonVisitIcon.x, kPersonVisitIcon.y)},
    });
    g_ModalResult = -1;
    g_HomeScreen.SelectedTrainer = kTrainerNone;
    g_HomeScreen.RunPersonListCommand(770);
    EXPECT_EQ(player.Done(), 2u);
    EXPECT_LT(shown, kTrainerNone);
    EXPECT_EQ(g_HomeScreen.SelectedTrainer, shown);
    EXPECT_EQ(g_ModalResult, 2) << "the home turn ends for the trainer's visit";
    g_ModalResult = -1;
}

namespace {

// The race entry's colours: a jockey booked elsewhere grey, the horse's jockey so far picked out.
uint8_t g_PersonPlayUnavailable[400];
uint32_t g_PersonPlayCurrent = 400;
uint16_t PersonPlayEntryColour(uint16_t mark, uint32_t jockey)
{
    return JockeyChoiceRowColour(mark, jockey, g_PersonPlayUnavailable, g_PersonPlayCurrent);
}

}  // namespace

// The race entry's jockey choice: its colours on the rows, a jockey opened and chosen with the
// window's choose icon.
TEST_F(PersonListsPlay, RaceEntryJockeyChoiceWithItsColours)
{
    uint16_t jockeys[kJockeyListEnd + 1];
    const uint32_t n = ListJockeys(0x3C100000, jockeys);
    ASSERT_GT(n, 12u);
    std::fill(std::begin(g_PersonPlayUnavailable), std::end(g_PersonPlayUnavailable), uint8_t(0));
    uint16_t chosenInWindow = kJockeyListEnd;
    PersonPlayer player({
        {kPersonListId, "jockey_choice_colours", [&] {
             FamilyListView* list = PersonPlayList();
             ASSERT_NE(list, nullptr);
             // The opening order is the readings': the colours follow the jockeys.
             g_PersonPlayCurrent = list->IdAt(0);
             g_PersonPlayUnavailable[list->IdAt(1)] = 1;
             list->DrawAllRows();
             EXPECT_EQ(list->RowColour(0, 0), 0x6AE6);
             EXPECT_EQ(list->RowColour(0, 1), 0x5AD6);
             EXPECT_EQ(list->RowColour(0, 2), 0x0421);
             EXPECT_EQ(list->RowColour(1, 2), 0x4843);
         }, PersonPlayClick(200, PersonRowY(3))},
        {kPersonJockeyWindowId, "jockey_choice_window", [&] {
             PersonHeaderPanel* header = PersonPlayHeader(240);
             ASSERT_NE(header, nullptr);
             chosenInWindow = header->entity;
         }, PersonPlayClick(kPersonChooseIcon.x, kPersonChooseIcon.y)},
    });
    ListSetup setup;
    setup.flags = kListShowCancel;
    const uint16_t chosen =
        ChooseJockeyFromList(jockeys, kJockeyBrowseFlags, setup, kJockeyListGeneral, PersonPlayEntryColour, nullptr);
    EXPECT_EQ(player.Done(), 2u);
    EXPECT_EQ(chosen, chosenInWindow);
    EXPECT_LT(chosen, kJockeyListEnd);
    // Cancelled with a mark set before: 400.
    g_ListMarks[0] = 1;
    PersonPlayer cancel({{kPersonListId, "", {}, PersonPlayClick(400, 300, 2)}});
    EXPECT_EQ(ChooseJockeyFromList(jockeys, kJockeyBrowseFlags, setup, kJockeyListGeneral, nullptr, nullptr),
              kJockeyListEnd);
    // An empty list is cancelled.
    uint16_t none[1] = {kJockeyListEnd};
    PersonPlayer empty({{kPersonListId, "", {}, PersonPlayClick(400, 300, 2)}});
    EXPECT_EQ(RunJockeyList(none, setup, kJockeyListGeneral, nullptr), -1);
    EXPECT_EQ(empty.Done(), 1u);
}

namespace {

std::vector<uint32_t> g_PersonPlayHooked, g_PersonPlayNewsMessages;
int32_t PersonPlayNewsHook(uint32_t jockey)
{
    g_PersonPlayHooked.push_back(jockey);
    // A freelance jockey's talk is drawn at random: the one he will say is chosen here from the
    // same random state, which is then put back for the talk itself.
    const uint32_t state = RandomGetSeed();
    g_PersonPlayNewsMessages.push_back(ChooseJockeyNewsMessage(jockey));
    RandomSeed(state);
    ShowJockeyNews(jockey);
    return kInfoRunModal;
}

}  // namespace

// The jockeys' news (mode 2): the status column, the stamps of the year's change in the list and
// in the window whatever the marks, each jockey's talk from the hook before the player looks on.
TEST_F(PersonListsPlay, JockeyNewsWithStampsAndTalks)
{
    uint16_t news[4] = {3, 7, 11, kJockeyListEnd};
    const uint32_t changes[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) SetJockeyYearChange(news[i], changes[i]);
    SetAnnualEventContext(kJockeyNewsContext);
    g_PersonPlayHooked.clear();
    g_PersonPlayNewsMessages.clear();
    std::vector<int32_t> windowStamps;
    PersonPlayer player({
        {kPersonListId, "jockey_news_list", [] {
             FamilyListView* list = PersonPlayList();
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->ColumnAt(0, 2), 10) << "the status after the age";
             PersonHeaderPanel* header = PersonPlayHeader(240);
             ASSERT_NE(header, nullptr);
             EXPECT_EQ(header->stamp, int32_t(GetJockeyYearChange(header->entity)));
         }, PersonPlayClick(200, PersonRowY(0))},
        {kPersonJockeyWindowId, "jockey_news_window", [&] {
             PersonHeaderPanel* header = PersonPlayHeader(240);
             ASSERT_NE(header, nullptr);
             windowStamps.push_back(header->stamp);
             EXPECT_EQ(header->stamp, int32_t(GetJockeyYearChange(header->entity)));
         }, PersonPlayClick(kPersonNextArrow.x, kPersonNextArrow.y)},
        {kPersonJockeyWindowId, "jockey_news_next", [&] {
             PersonHeaderPanel* header = PersonPlayHeader(240);
             ASSERT_NE(header, nullptr);
             windowStamps.push_back(header->stamp);
         }, PersonPlayClick(400, 300, 2)},
        {kPersonListId, "", {}, PersonPlayClick(400, 300, 2)},
    });
    ListSetup setup;
    EXPECT_EQ(BrowseJockeyListSingle(news, kJockeyBrowseFlags, setup, kJockeyListNews, nullptr, PersonPlayNewsHook), -1);
    SetAnnualEventContext(0);
    EXPECT_EQ(player.Done(), 4u);
    ASSERT_EQ(g_PersonPlayHooked.size(), 2u);
    EXPECT_NE(g_PersonPlayHooked[0], g_PersonPlayHooked[1]);
    EXPECT_EQ(windowStamps.size(), 2u);
    // Each talk said by its jockey.
    size_t said = 0;
    for (const TranscriptLine& line : player.responder.transcript)
        for (size_t k = 0; k < g_PersonPlayHooked.size(); ++k)
            if (line.message == g_PersonPlayNewsMessages[k] && line.speaker == int32_t(JockeyToPersonId(g_PersonPlayHooked[k]))) ++said;
    EXPECT_GE(said, 2u);
}

// An event's trainer choice (browse flags 0x10): the list, a trainer's window, its choose icon:
// the trainer shown is returned; a cancel returns 222.
TEST_F(PersonListsPlay, EventTrainerChoiceReturnsTheTrainerOfTheWindow)
{
    uint16_t trainers[kTrainerNone + 1];
    const uint32_t n = ListTrainers(0xB0000000, trainers);
    ASSERT_GT(n, 3u);
    uint16_t shown = kTrainerNone;
    PersonPlayer player({
        {kPersonListId, "trainer_choice_list", [] {
             SelectionScreen* screen = dynamic_cast<SelectionScreen*>(PersonPlayTop());
             ASSERT_NE(screen, nullptr);
             EXPECT_EQ(screen->list->buttons[2]->owner, nullptr) << "no done button in a single choice";
         }, PersonPlayClick(200, PersonRowY(2))},
        {kPersonTrainerWindowId, "", {}, PersonPlayClick(kPersonNextArrow.x, kPersonNextArrow.y)},
        {kPersonTrainerWindowId, "trainer_choice_window", [&] {
             PersonHeaderPanel* header = PersonPlayHeader(246);
             ASSERT_NE(header, nullptr);
             shown = header->entity;
         }, PersonPlayClick(kPersonChooseIcon.x, kPersonChooseIcon.y)},
    });
    MultiSelectOptions options;
    EXPECT_EQ(ChooseTrainerFromList(trainers, kBrowseChoose, options, nullptr), shown);
    EXPECT_EQ(player.Done(), 3u);
    EXPECT_LT(shown, kTrainerNone);
    PersonPlayer cancel({{kPersonListId, "", {}, PersonPlayClick(400, 300, 2)}});
    g_ListMarks[1] = 1;
    options.flags = kListShowCancel | kSelectKeep;
    EXPECT_EQ(ChooseTrainerFromList(trainers, kBrowseChoose, options, nullptr), kTrainerNone);
}

// The columns of each mode and the short table's cells and keys.
TEST_F(PersonListsPlay, JockeyColumnsByModeAndShortTable)
{
    struct ModeCase {
        int32_t mode;
        std::vector<int32_t> columns;
    };
    const ModeCase modes[] = {{kJockeyListGeneral, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                              {kJockeyListRider, {0, 1, 3, 9, 4, 5, 6, 7, 8}},
                              {kJockeyListNews, {0, 1, 10, 3, 4, 5, 6, 7, 8}}};
    uint16_t ids[4] = {250, 5, 320, kJockeyListEnd};
    for (const ModeCase& m : modes) {
        SCOPED_TRACE(m.mode);
        JockeyListView view;
        ListSetup setup;
        setup.flags = kListShowCancel;
        view.Init(setup, ids, 3, m.mode, nullptr);
        std::vector<int32_t> shown;
        for (int32_t i = 0; i < view.ColumnCount(0); ++i) shown.push_back(view.ColumnAt(0, i));
        EXPECT_EQ(shown, m.columns);
        view.Close();
    }
    JockeyListView view;
    ListSetup setup;
    setup.flags = kListShowCancel;
    view.Init(setup, ids, 3, kJockeyListNews, nullptr);
    const int32_t at = int32_t(std::find(ids, ids + 3, 250) - ids);
    int32_t fit = 0;
    char zero[16];
    FormatToBuffer(zero, sizeof zero, "%3w", 0);
    EXPECT_STREQ(view.CellText(1, at, fit), "－－");
    EXPECT_STREQ(view.CellText(2, at, fit), zero);
    EXPECT_STREQ(view.CellText(5, at, fit), "-----");
    EXPECT_STREQ(view.CellText(10, at, fit), "");
    for (int32_t column : {1, 2, 5, 10}) EXPECT_EQ(view.SortKey(column, at), 0u) << column;
    view.Close();
}

// After scrolling, the header's stamp is the mark of the highlighted row's own position.
TEST_F(PersonListsPlay, JockeyStampAfterScrollingFollowsTheRowsOwnMark)
{
    uint16_t jockeys[kJockeyListEnd + 1];
    ASSERT_GT(ListJockeys(0x3C100000, jockeys), 16u);
    ListSetup setup;
    setup.flags = kListShowCancel;
    setup.maximumMarks = 3;
    PersonPlayer first({{kPersonListId, "", {}, PersonPlayClick(200, PersonRowY(9))}});
    EXPECT_EQ(RunJockeyList(jockeys, setup, kJockeyListGeneral, nullptr), 9);
    int32_t onMarked = -1, onOther = -1;
    hl::Script scroll;
    for (int i = 0; i < 3; ++i) scroll.MoveTo(kPersonScrollDown.x, kPersonScrollDown.y).Wait(150).Press(kPersonScrollDown.x, kPersonScrollDown.y).Wait(60).Release(kPersonScrollDown.x, kPersonScrollDown.y).Wait(200);
    scroll.MoveTo(200, PersonRowY(6)).Wait(300);
    PersonPlayer second({
        {kPersonListId, "", {}, scroll},
        {kPersonListId, "jockey_list_stamp_scrolled", [&] {
             onMarked = PersonPlayHeader(240)->stamp;
             EXPECT_EQ(PersonPlayList()->view.topRow, 3);
         }, [] { hl::Script s; s.MoveTo(200, PersonRowY(5)).Wait(300); return s; }()},
        {kPersonListId, "", [&] { onOther = PersonPlayHeader(240)->stamp; }, PersonPlayClick(400, 300, 2)},
    });
    setup.flags |= kListKeepMarks;
    EXPECT_EQ(RunJockeyList(jockeys, setup, kJockeyListGeneral, nullptr), -1);
    EXPECT_EQ(second.Done(), 3u);
    EXPECT_EQ(onMarked, 3);
    EXPECT_EQ(onOther, 4);
}

namespace {

std::vector<int32_t> g_PersonLoopHookResults;
std::vector<uint32_t> g_PersonLoopHooked;
int32_t PersonLoopHook(uint32_t id)
{
    g_PersonLoopHooked.push_back(id);
    if (g_PersonLoopHookResults.empty()) return kInfoClose;
    const int32_t r = g_PersonLoopHookResults.front();
    g_PersonLoopHookResults.erase(g_PersonLoopHookResults.begin());
    return r;
}

}  // namespace

// The browse loop's person rules as one table: the kind, the input (a hook's results for the
// jockeys, presses for the trainers), the mark limit; what it returns, where it stands, the
// marks and the entries shown.
TEST_F(PersonListsPlay, BrowseLoopPersonRules)
{
    for (uint32_t t = 0; t < kTrainerCount; ++t) SetTrainerFriendship(t, 40);
    struct LoopCase {
        const char* what;
        bool jockey;
        std::vector<uint16_t> ids;  // with the kind's end
        int32_t count, start, limit;
        std::vector<int32_t> hookResults;  // jockeys
        std::vector<hl::Script> presses;   // trainers: one per idle window
        int32_t result, position, marks;
        std::vector<uint32_t> hooked;
    };
    // With the visit icon's slot the choose icon stands one place further left.
    const hl::Script choose = PersonPlayClick(kPersonChooseIcon.x - 76, kPersonChooseIcon.y);
    const hl::Script next = PersonPlayClick(kPersonNextArrow.x, kPersonNextArrow.y);
    const hl::Script visit = PersonPlayClick(kPersonVisitIcon.x, kPersonVisitIcon.y);
    const hl::Script close = PersonPlayClick(400, 300, 2);
    const std::vector<LoopCase> cases = {
        {"jockeys: 7 from the hook redisplays, 1 moves on, 10 leaves", true, {3, 8, 400}, 2, 0, 0,
         {7, 1, 10}, {}, kInfoClose, 1, 0, {3, 3, 8}},
        {"jockeys: 0 wraps to the last", true, {3, 8, 12, 400}, 3, 0, 0, {0, 10}, {}, kInfoClose, 2, 0, {3, 12}},
        {"jockeys: 2 toggles with a limit of 2, the count following", true, {3, 8, 400}, 2, 0, 2,
         {2, 1, 2, 2, 10}, {}, kInfoClose, 1, 1, {3, 3, 8, 8, 8}},
        {"jockeys: 2 chooses with a limit of 1", true, {3, 8, 400}, 2, 1, 1, {2}, {}, kInfoChoose, 1, 0, {8}},
        {"jockeys: a start at the count shows nothing", true, {3, 400}, 1, 1, 0, {}, {}, kInfoClose, 1, 0, {}},
        {"jockeys: an invalid id ends with the last result", true, {3, 400, 400}, 2, 0, 0, {1}, {}, kInfoNext, 1, 0, {3}},
        {"jockeys: one entry, 0 and 1 show it again", true, {3, 400}, 1, 0, 0, {0, 1, 10}, {}, kInfoClose, 0, 0, {3, 3, 3}},
        {"trainers: the visit leaves with 7", false, {3, 8, 222}, 2, 0, 0, {}, {next, visit}, 7, 1, 0, {}},
        {"trainers: 2 marks up to the limit, the close leaves", false, {3, 8, 222}, 2, 0, 2, {},
         {choose, next, choose, close}, kInfoClose, 1, 2, {}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        g_PersonLoopHookResults = c.hookResults;
        g_PersonLoopHooked.clear();
        std::vector<PersonPlayStep> steps;
        for (const hl::Script& s : c.presses) steps.push_back({kPersonTrainerWindowId, "", {}, s});
        PersonPlayer player(steps);
        int32_t position = c.start, marks = 0;
        const int32_t flags = kPersonCloseIcon | kPersonPrevious | kPersonNext | (c.jockey ? kPersonJockeyChoose : kPersonVisitSlot | kPersonChoose);
        const int32_t result =
            c.jockey ? BrowseJockeyWindows(c.count, position, c.ids.data(), flags, 0, PersonLoopHook, c.limit, &marks)
                     : BrowseTrainerWindows(c.count, position, c.ids.data(), flags, 0, c.limit, &marks);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(marks, c.marks);
        int32_t marked = 0;
        for (int32_t i = 0; i < c.count; ++i) marked += g_ListMarks[i];
        EXPECT_EQ(marked, c.marks);
        if (c.jockey) {
            EXPECT_EQ(g_PersonLoopHooked, c.hooked);
        }
        EXPECT_EQ(player.Done(), c.presses.size());
        Window* top = PersonPlayTop();
        const uint16_t topId = top ? uint16_t(top->id & 0x0FFF) : 0;
        EXPECT_TRUE(topId != kPersonJockeyWindowId && topId != kPersonTrainerWindowId) << "the window closed";
    }
}
