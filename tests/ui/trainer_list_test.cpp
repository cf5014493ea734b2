// The trainer list in the selection screen over a fixture world's trainers: a first cancel, a
// single choice decided in the trainer window (no done button), several marks kept while the
// screen comes back after the window is closed, the done button, an empty list, the screen
// plain and translucent with its panels following the highlighted row, the opening order and
// the first clicks on the headers, the columns' texts and keys, and the chooser. Frames are
// written as test-output/ui/selection_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "screens/info/info_window.h"
#include "screens/info/person_window.h"
#include "screens/info/trainer_window.h"
#include "screens/lists/trainer_list_view.h"
#include "ui/buttons.h"
#include "ui/list_fixture.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"

namespace hl = plat::headless;

namespace {

int TrainerRowY(int v) { return kListShownY + kListHighlightTop + 12 + 24 * v; }
constexpr int kTrainerRowX = 200;
// The trainer window: the header's arrows, the choose icon left of the close icon.
constexpr int kTrainerNextX = 468 + 238 + 21, kTrainerPreviousX = 468 + 196 + 21, kTrainerArrowY = 8 + 253 + 32;
constexpr int kTrainerChooseX = 638 + 32, kTrainerCloseX = 714 + 32, kTrainerIconY = 528 + 36;
constexpr int kTrainerDoneX = 676, kTrainerCancelX = 740;
const int kTrainerButtonsY = kListShownY + 320;

// The header's centre of a column of the trainer list.
Point TrainerHeaderPoint(int32_t column)
{
    static const int kX[6] = {72, 231, 336, 468, 580, 690}, kW[6] = {72, 40, 40, 40, 66, 56};
    return Point(kX[column] + kW[column] / 2, kListShownY + 38 + 12);
}

class TrainerListTest : public ListWorldTest {
protected:
    void SetUp() override
    {
        ListWorldTest::SetUp();
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        g_TrainerListState = ListViewState{};
        // Two of the fixture's horses are the player's: the stable column counts them.
        AllocManagedHorses();
        ResetManagedHorses();
        SetManagedHorseId(0, 0);
        SetManagedHorseId(1, 1);
        // Twelve trainers of both tables, then the terminator.
        for (uint16_t t = 0; t < 12; ++t) ids_.push_back(uint16_t(t * 3 + (t % 3 == 2 ? 150 : 0)));
        ids_.push_back(kTrainerIdNone);
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        FreeManagedHorses();
        ListWorldTest::TearDown();
    }
    // A script that rests on visible row v and clicks it.
    static hl::Script& ClickTrainerRow(hl::Script& s, int v)
    {
        s.MoveTo(kTrainerRowX, TrainerRowY(v)).Wait(150);
        return Tap(s, kTrainerRowX, TrainerRowY(v)).Wait(3000);
    }
    std::vector<uint16_t> Readings() const
    {
        return std::vector<uint16_t>(ids_.begin(), ids_.end() - 1);
    }
    static bool ReadingBefore(uint16_t a, uint16_t b)
    {
        return std::strcmp(GetTrainerReadingKey(a), GetTrainerReadingKey(b)) < 0;
    }
    std::vector<uint16_t> ids_;
};

}  // namespace

TEST_F(TrainerListTest, FirstCancelSetsNoMark)
{
    MultiSelectOptions options;
    options.flags = kListShowCancel;
    options.maximumMarks = 3;
    hl::Script s;
    s.Wait(600).MoveTo(kTrainerRowX, TrainerRowY(2)).Wait(100);
    Tap(s, kTrainerRowX, TrainerRowY(2), 2);
    hl::Play(s);
    EXPECT_EQ(RunMultiSelect(ids_.data(), 0, options), -1);
    EXPECT_EQ(CountMarked(ids_.data()), 0);
    EXPECT_EQ(FirstMarkedId(ids_.data()), kTrainerIdNone);
    EXPECT_EQ(FirstMarkedPosition(ids_.data()), -1);
}

// With one mark allowed there is no done button; a click opens the trainer window, where the
// next trainer is chosen with the choose icon: exactly that one is marked. The ids are left in
// the list's opening order: the trainers' readings.
TEST_F(TrainerListTest, SingleChoiceDecidedInTheTrainerWindow)
{
    MultiSelectOptions options;
    options.maximumMarks = 1;
    bool doneShown = false, sawScreen = false;
    int32_t windows = 0;
    Window* lastWindow = nullptr;
    hl::SetPumpHook([&] {
        if (SelectionScreen* screen = TopWindowAs<SelectionScreen>(); screen && screen->list) {
            sawScreen = true;
            doneShown = doneShown || screen->list->buttons[2]->owner != nullptr;
        }
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        Window* top = dc && dc->top ? dc->top->AsWindow() : nullptr;
        if (top && (top->id & 0x0FFF) == 245 && top != lastWindow) ++windows;
        lastWindow = top && (top->id & 0x0FFF) == 245 ? top : nullptr;
    });
    hl::Script s;
    s.Wait(800);
    ClickTrainerRow(s, 3);
    Tap(s, kTrainerNextX, kTrainerArrowY).Wait(1200);
    Tap(s, kTrainerChooseX, kTrainerIconY).Wait(1000);
    hl::Play(s);
    EXPECT_EQ(RunMultiSelect(ids_.data(), 0, options), 1);
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(sawScreen);
    EXPECT_FALSE(doneShown);
    EXPECT_EQ(windows, 1) << "one trainer window, paged in place";
    EXPECT_EQ(CountMarked(ids_.data()), 1);
    EXPECT_EQ(FirstMarkedPosition(ids_.data()), 4);
    EXPECT_EQ(FirstMarkedId(ids_.data()), ids_[4]);
    const std::vector<uint16_t> shown = Readings();
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), ReadingBefore));
    // RunSingleSelect gives the position itself.
    std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
    MultiSelectOptions single;
    single.flags = kSelectNoDone;
    single.maximumMarks = 1;
    hl::Script pick;
    pick.Wait(800);
    ClickTrainerRow(pick, 5);
    hl::Play(pick);
    EXPECT_EQ(RunSingleSelect(ids_.data(), single), 5);
}

// Several marks: the trainer window marks (one press, one mark) and is closed (10); the screen
// comes back with flag 0x08, the marks kept; the done button ends with their count.
TEST_F(TrainerListTest, MarksKeptUntilDone)
{
    MultiSelectOptions options;
    options.maximumMarks = 3;
    int screens = 0;
    bool keptFlag = false;
    SelectionScreen* last = nullptr;
    int32_t stampOnSecond = -1;
    auto watch = [&] {
        SelectionScreen* screen = TopWindowAs<SelectionScreen>();
        if (screen && screen != last) ++screens;
        last = screen;
        if (screen && screen->list) keptFlag = keptFlag || (screen->list->view.flags & kListKeepMarks);
    };
    hl::SetPumpHook(watch);
    hl::Script s;
    s.Wait(800);
    ClickTrainerRow(s, 1);
    Tap(s, kTrainerChooseX, kTrainerIconY).Wait(1000);  // marks trainer 1
    Tap(s, kTrainerNextX, kTrainerArrowY).Wait(1200);
    Tap(s, kTrainerChooseX, kTrainerIconY).Wait(1000);  // and trainer 2
    Tap(s, kTrainerCloseX, kTrainerIconY).Wait(200);
    hl::Play(s);
    // Once the list is back and still, the cursor rests on the second marked row, then the done
    // button is pressed: a press queued from the start would land on the trainer window's choose
    // icon, below the done button.
    int phase = 0;
    int settled = 0;
    uint32_t restedFrom = 0;
    hl::SetPumpHook([&] {
        watch();
        SelectionScreen* screen = TopWindowAs<SelectionScreen>();
        const bool still = screen && screen->list && screen->list->view.markedCount == 2 && hl::ScriptDone() &&
                           !Panel::IsAnyChildSliding(*screen) && g_Screen.nesting == 0;
        settled = still ? settled + 1 : 0;
        if (phase == 0 && settled > 5) {
            phase = 1;
            settled = 0;
            hl::Script rest;
            rest.MoveTo(kTrainerRowX, TrainerRowY(3)).Wait(100).MoveTo(kTrainerRowX, TrainerRowY(2)).Wait(300);
            hl::Play(rest);
            restedFrom = hl::Now();
        } else if (phase == 1 && settled > 5 && hl::Now() - restedFrom > 1000) {
            phase = 2;
            stampOnSecond = static_cast<PersonHeaderPanel*>(screen->panels[0])->stamp;
            SaveFrame("selection_marks_kept");
            hl::Script done;
            Tap(done, kTrainerDoneX, kTrainerButtonsY);
            hl::Play(done);
        }
    });
    EXPECT_EQ(RunMultiSelect(ids_.data(), 0, options), 2);
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(keptFlag);
    EXPECT_EQ(screens, 2);
    EXPECT_EQ(g_ListMarks[1], 1);
    EXPECT_EQ(g_ListMarks[2], 1);
    EXPECT_EQ(stampOnSecond, 1) << "the highlighted marked row's stamp";
    EXPECT_EQ(options.flags & (kSelectDone | kSelectKeep), kSelectDone | kSelectKeep);
}

TEST_F(TrainerListTest, EmptyListAndHelpers)
{
    std::vector<uint16_t> none = {kTrainerIdNone, 5, 6};
    MultiSelectOptions options;
    options.flags = kListShowCancel;
    int32_t rows = -1;
    hl::SetPumpHook([&] {
        if (SelectionScreen* screen = TopWindowAs<SelectionScreen>(); screen && screen->list)
            rows = screen->list->view.rowCount;
    });
    hl::Script s;
    s.Wait(800);
    Tap(s, kTrainerCancelX, kTrainerButtonsY);
    hl::Play(s);
    EXPECT_EQ(RunMultiSelect(none.data(), 0, options), -1);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(CountListIds(none.data()), 0);
    EXPECT_EQ(FirstMarkedId(none.data()), kTrainerIdNone);
    std::vector<uint16_t> high = {3, 250, 4};
    EXPECT_EQ(CountListIds(high.data()), 1) << "the first value of 222 or more ends the list";
}

// The screen plain and translucent (the key colour blended over what lies below), its panels
// following the highlighted row with the row's mark as the header's stamp.
TEST_F(TrainerListTest, ScreenPanelsFollowTheHighlight)
{
    Backdrop back(0x7E00);
    for (int32_t translucent : {0, 1}) {
        SCOPED_TRACE(translucent);
        MultiSelectOptions options;
        options.flags = kListShowCancel;
        options.maximumMarks = 3;
        options.secondBrowseValue = translucent;
        SelectionScreen screen;
        screen.Open(ids_.data(), options, 12, nullptr);
        g_ListMarks[4] = 1;
        EXPECT_EQ(screen.style & ~(kStyleShown | kStyleActive), translucent ? 0x80A8 : 0x8088);
        hl::Script s;
        s.Wait(600).MoveTo(kTrainerRowX, TrainerRowY(4)).Wait(300);
        Tap(s, kTrainerRowX, TrainerRowY(4), 2);  // the right button ends the loop, the screen stays
        hl::Play(s);
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), -1);
        ASSERT_NE(screen.list, nullptr);
        EXPECT_EQ(screen.list->highlight.row, 4);
        // Three panels; the owner and farm lists use a fourth place.
        for (Panel* p : screen.panels)
            if (p) {
                EXPECT_EQ(static_cast<InfoPanel*>(p)->entity, ids_[4]);
            }
        EXPECT_EQ(screen.panels[3], nullptr);
        EXPECT_EQ(static_cast<PersonHeaderPanel*>(screen.panels[0])->stamp, 1);
        SaveFrame(translucent ? "selection_translucent" : "selection_plain");
        // Plain, the screen's own backdrop colour stands around the panels (nothing of the screen
        // below shows through); translucent, the screen below is dimmed.
        const uint16_t corner = ScreenPixel(790, 10);
        if (translucent) {
            EXPECT_NE(corner, 0x7E00) << "blended over the backdrop";
            EXPECT_NE(corner, 0x0842) << "blended over the backdrop";
        } else {
            EXPECT_EQ(corner, 0x0842);
        }
        screen.Close();
        EXPECT_EQ(screen.list, nullptr);
        EXPECT_EQ(screen.panels[0], nullptr);
        g_ListMarks[4] = 0;
        Pump(200);
    }
}

// The opening order is the readings' with no header marked; the first click on the name header
// sorts ascending again (another column), a second reverses; the first click on the stable column
// puts the trainer with most of the player's horses first.
TEST_F(TrainerListTest, OpeningOrderAndFirstClicks)
{
    std::reverse(ids_.begin(), ids_.end() - 1);
    // Two of the player's horses with the last trainer of the list.
    const uint16_t busy = ids_[11];
    uint16_t horses[kManagedHorseCount + 1];
    const uint32_t owned = ListManagedHorses(0x30000000, horses);
    for (uint32_t i = 0; i < owned && i < 2; ++i) SetRaceHorseTrainer(horses[i], busy);
    const uint32_t busyCount = CountPlayerHorsesWithTrainer(busy);
    EXPECT_GT(busyCount, 0u);
    MultiSelectOptions options;
    options.flags = kListShowCancel;
    SelectionScreen screen;
    screen.Open(ids_.data(), options, 12, nullptr);
    Pump(600);
    ASSERT_NE(screen.list, nullptr);
    EXPECT_EQ(screen.list->view.sortColumn, 7) << "the opening column is none of the headers";
    EXPECT_TRUE(std::is_sorted(ids_.begin(), ids_.end() - 1, ReadingBefore));
    const std::vector<uint16_t> opened = Readings();
    struct Click {
        int32_t column;
        int32_t descending;
    };
    // Each header clicked inside the screen's loop, which the right button then leaves.
    auto clickHeader = [&](int32_t column) {
        const Point at = TrainerHeaderPoint(column);
        hl::Script s;
        s.MoveTo(at.x, at.y).Wait(100);
        Tap(s, at.x, at.y).Wait(300);
        Tap(s, 400, 500, 2);
        hl::Play(s);
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), -1);
    };
    for (const Click c : {Click{0, 0}, Click{0, 1}}) {
        clickHeader(c.column);
        EXPECT_EQ(screen.list->view.sortColumn, c.column);
        EXPECT_EQ(screen.list->view.descending, c.descending);
    }
    std::vector<uint16_t> reversed(opened.rbegin(), opened.rend());
    EXPECT_EQ(Readings(), reversed);
    if (busyCount > 0) {
        clickHeader(5);
        EXPECT_EQ(ids_[0], busy);
        SaveFrame("selection_by_stable");
    }
    screen.Close();
}

// A sort by a header keeps the highlight, and the panels above, on the trainer the player
// pointed at, wherever the new order puts him (the rows scroll the least that shows him); before
// the player has pointed at any row, the highlight stays on the first row of the new order.
TEST_F(TrainerListTest, SortingKeepsTheHighlightOnTheTrainerPointedAt)
{
    MultiSelectOptions options;
    options.flags = kListShowCancel;
    PlayAndPump(hl::Script().MoveTo(TrainerHeaderPoint(0).x, TrainerHeaderPoint(0).y));
    SelectionScreen screen;
    screen.Open(ids_.data(), options, 12, nullptr);
    Pump(600);
    ASSERT_NE(screen.list, nullptr);
    const FamilyListView& list = *screen.list;
    // The player's horses with the last trainer by reading: the stable column puts him first.
    const uint16_t busy = ids_[11];
    uint16_t horses[kManagedHorseCount + 1];
    const uint32_t owned = ListManagedHorses(0x30000000, horses);
    for (uint32_t i = 0; i < owned && i < 2; ++i) SetRaceHorseTrainer(horses[i], busy);
    ASSERT_GT(CountPlayerHorsesWithTrainer(busy), 0u);
    const auto highlighted = [&] { return list.IdAt(list.view.topRow + list.highlight.row); };
    struct Step {
        const char* what;
        int pointAt;     // the visible row pointed at before the header, -1 none
        int32_t column;  // the header clicked
        int32_t top;     // the rows' top after the sort
    };
    const Step steps[] = {
        {"by the name, not pointed at", -1, 0, 0},
        {"by the stable: one row down", 4, 5, 0},
        {"by the name: the first row goes last, scrolled to", 0, 0, 2},
        {"by the name reversed: the last row goes first, scrolled back", 9, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        hl::Script s;
        if (step.pointAt >= 0) s.MoveTo(kTrainerRowX, TrainerRowY(step.pointAt)).Wait(200);
        const uint16_t pointed = step.pointAt >= 0 ? ids_[list.view.topRow + step.pointAt] : kTrainerIdNone;
        const Point at = TrainerHeaderPoint(step.column);
        s.MoveTo(at.x, at.y).Wait(100);
        Tap(s, at.x, at.y).Wait(300);
        Tap(s, 400, 500, 2);
        hl::Play(s);
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), -1);
        EXPECT_EQ(list.view.sortColumn, step.column);
        if (step.column == 5) {
            EXPECT_EQ(ids_[0], busy);
        }
        EXPECT_EQ(list.view.topRow, step.top);
        if (step.pointAt >= 0) {
            EXPECT_EQ(highlighted(), pointed);
        } else {
            EXPECT_EQ(list.highlight.row, 0);
        }
        for (Panel* p : screen.panels) {
            if (p) {
                EXPECT_EQ(static_cast<InfoPanel*>(p)->entity, highlighted());
            }
        }
    }
    SaveFrame("selection_sorted_on_the_pointed_trainer");
    screen.Close();
}

// The cells by table: the short table's trainers show friendship 0 and no policy and key 0 in
// both; the stable column counts the player's horses.
TEST_F(TrainerListTest, CellsAndKeysByTable)
{
    SetTrainerFriendship(3, 55);
    TrainerListView view;
    ListSetup setup;
    setup.flags = kListShowCancel;
    std::vector<uint16_t> ids = {3, 150, kTrainerIdNone};
    view.Init(setup, ids.data(), 2, nullptr);
    const int32_t at3 = ids[0] == 3 ? 0 : 1, at150 = 1 - at3;
    int32_t fit = 0;
    char zero[16];
    FormatToBuffer(zero, sizeof zero, "%3w", 0);
    EXPECT_STREQ(view.CellText(1, at150, fit), zero);
    EXPECT_EQ(fit, 6);
    EXPECT_STREQ(view.CellText(3, at150, fit), "");
    EXPECT_EQ(view.SortKey(1, at150), 0u);
    EXPECT_EQ(view.SortKey(3, at150), 0u);
    EXPECT_EQ(view.SortKey(1, at3), 55u);
    EXPECT_EQ(view.SortKey(3, at3), GetTrainerPolicy(3));
    EXPECT_STRNE(view.CellText(3, at3, fit), "");
    EXPECT_EQ(view.SortKey(5, at3), CountPlayerHorsesWithTrainer(3));
    EXPECT_STREQ(view.CellText(0, 5, fit), "") << "a position past the rows";
    view.Close();
}
