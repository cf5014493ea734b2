// The list view over a fixture world of 25 race horses, on a full-screen list screen: the slide
// in, sorting by a header and reversing it, the page tabs, marks and their maximum, the buttons
// and the right button, keeping the marks, every way of scrolling (the rows moved by one equal
// rows drawn afresh), the wheel, and the highlight kept on its visible row. Frames are written
// as test-output/ui/list_view_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "framework/application.h"
#include "database/race_horses.h"
#include "framework/audio_system.h"
#include "ui/buttons.h"
#include "ui/list_fixture.h"
#include "ui/list_texts.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace hl = plat::headless;

namespace {

constexpr int kListTop = kListShownY;
// Screen points of the list's parts once shown.
int ViewRowY(int v) { return kListTop + kListHighlightTop + 12 + 24 * v; }
constexpr int kViewRowX = 200;
constexpr int kViewBarX = 776;
const int kDownArrowY = kListTop + 36 + 268 - 8;
const int kUpArrowY = kListTop + 36 + 8;

class ListViewTest : public ListWorldTest {
protected:
    void SetUp() override {
        ListWorldTest::SetUp();
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
    }

    // The screen with the list of the first `rows` horses opened and slid in at once.
    void OpenList(int32_t rows, int32_t flags = kListShowCancel, int32_t maximumMarks = 3, int32_t pages = 3) {
        screen_ = std::make_unique<ListScreen>();
        HorseListView& list = screen_->list;
        list.ids.clear();
        for (int32_t i = 0; i < rows; ++i) list.ids.push_back(uint16_t(i));
        state_ = ListViewState{};
        state_.pageCount = pages;
        state_.rowCount = rows;
        state_.maximumMarks = maximumMarks;
        state_.flags = flags;
        state_.initialSortColumn = kColName;
        state_.marks = g_ListMarks;
        list.Open(state_);
        screen_->AddChild(&list);
        OpenAnimated(*screen_, 1);
    }
    // Opened again over the same ids after a Close, as a screen's loop does.
    void Reopen(int32_t flags) {
        HorseListView& list = screen_->list;
        list.Close();
        screen_->RemoveChild(&list);
        state_.flags = flags;
        list.Open(state_);
        screen_->AddChild(&list);
        ScreenUpdate update;
        list.Panel::state = kPanelShown;
        list.MoveBy(Point(0, kListTop - list.position.y));
        screen_->Redraw();
    }
    int32_t Run(const hl::Script& s) {
        hl::Play(s);
        return ModalLoop::Run(g_MainWindowHandle);
    }
    // A script that first rests the mouse on a visible row so that the highlight is there.
    static hl::Script RestOn(int v) {
        hl::Script s;
        s.MoveTo(kViewRowX, ViewRowY(v)).Wait(120);
        return s;
    }
    HorseListView& List() { return screen_->list; }
    void Scroll(int32_t result) {
        Event e;
        e.type = EventButton1;
        e.result = uint16_t(result);
        List().Notify(e);
    }
    std::vector<uint16_t> RowPixels() {
        const WindowDib& d = List().rowWindow->dib;
        std::vector<uint16_t> out;
        for (int32_t y = 0; y < d.height; ++y)
            for (int32_t x = 0; x < d.width; ++x) out.push_back(*d.At(x, y));
        return out;
    }

    std::unique_ptr<ListScreen> screen_;
    ListViewState state_;
};

}  // namespace

// The panel rises from y 600 to 248 in four steps of 88; the buttons stand by their flags.
TEST_F(ListViewTest, SlidesInInFourSteps) {
    screen_ = std::make_unique<ListScreen>();
    for (int i = 0; i < kFixtureHorses; ++i) List().ids.push_back(uint16_t(i));
    state_.pageCount = 3;
    state_.rowCount = kFixtureHorses;
    state_.flags = kListShowCancel | kListShowDone;
    state_.marks = g_ListMarks;
    List().Open(state_);
    screen_->AddChild(&List());
    EXPECT_EQ(List().position.y, 600);
    EXPECT_NE(List().scrollBar, nullptr);
    EXPECT_EQ(List().buttons[0]->owner, &List());
    EXPECT_EQ(List().buttons[1]->owner, nullptr);
    EXPECT_EQ(List().buttons[2]->owner, &List());
    screen_->Show();
    List().SlideIn(0);
    std::vector<int32_t> ys;
    for (int step = 0; step < 4; ++step) {
        Event tick;
        tick.type = EventTick;
        {
            ScreenUpdate update;
            List().OnTick(tick);
        }
        ys.push_back(List().position.y);
        if (step == 1) SaveFrame("list_view_sliding");
    }
    EXPECT_EQ(ys, (std::vector<int32_t>{512, 424, 336, 248}));
    EXPECT_EQ(List().Panel::state, kPanelShown);
    Pump(200);
    SaveFrame("list_view_open");
}

// Opening sorts by the initial column ascending; the same header twice reverses and gives the
// order back; another header sorts ascending by it.
TEST_F(ListViewTest, HeadersSortAndReverse) {
    OpenList(kFixtureHorses);
    std::vector<std::string> names;
    for (uint16_t id : List().ids) names.push_back(HorseName(id));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return uint8_t(x) < uint8_t(y); });
    }));
    const std::vector<uint16_t> opened = List().ids;
    const Point name = HeaderPoint(List(), kColName);
    hl::Script s;
    s.MoveTo(name.x, name.y).Wait(100);
    Tap(s, name.x, name.y).Wait(200);
    EXPECT_EQ(Run(Tap(s, 740, kListTop + 320)), -1);
    EXPECT_EQ(List().view.descending, 1);
    std::vector<uint16_t> reversed = opened;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(List().ids, reversed);
    SaveFrame("list_view_sorted_reversed");
    hl::Script again;
    Tap(again, name.x, name.y).Wait(200);
    EXPECT_EQ(Run(Tap(again, 740, kListTop + 320)), -1);
    EXPECT_EQ(List().ids, opened);
    EXPECT_EQ(List().view.descending, 0);

    const Point age = HeaderPoint(List(), kColAge);
    hl::Script byAge;
    Tap(byAge, age.x, age.y).Wait(200);
    EXPECT_EQ(Run(Tap(byAge, 740, kListTop + 320)), -1);
    EXPECT_EQ(List().view.sortColumn, kColAge);
    EXPECT_EQ(List().view.descending, 0);
    for (size_t i = 1; i < List().ids.size(); ++i)
        EXPECT_LE(GetRaceHorseAge(List().ids[i - 1]), GetRaceHorseAge(List().ids[i]));
    SaveFrame("list_view_sorted_by_age");
}

// A tab click shows the page with sound 34 and keeps the highlight on its visible row; the
// shown page's tab does nothing.
TEST_F(ListViewTest, PageTabs) {
    OpenList(kFixtureHorses);
    hl::Script s = RestOn(3);
    Tap(s, 689 + 2 * 28 + 11, kListTop + 22).Wait(200);
    ClearSounds();
    EXPECT_EQ(Run(Tap(s, 740, kListTop + 320)), -1);
    EXPECT_EQ(List().view.page, 2);
    EXPECT_EQ(List().highlight.row, 3);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{34});
    SaveFrame("list_view_page3");
    hl::Script same;
    Tap(same, 689 + 2 * 28 + 11, kListTop + 22).Wait(200);
    ClearSounds();
    EXPECT_EQ(Run(Tap(same, 740, kListTop + 320)), -1);
    EXPECT_EQ(List().view.page, 2);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{});
}

// A click on an unmarked row marks it and ends the loop with its index; at the maximum a click
// does nothing; a click on a marked row unmarks it and the loop goes on.
TEST_F(ListViewTest, MarksUpToTheMaximum) {
    OpenList(kFixtureHorses, kListShowCancel, 1);
    hl::Script first = RestOn(2);
    Tap(first, kViewRowX, ViewRowY(2));
    EXPECT_EQ(Run(first), 2);
    EXPECT_EQ(g_ListMarks[2], 1);
    EXPECT_EQ(List().view.markedCount, 1);
    hl::Script more = RestOn(5);
    Tap(more, kViewRowX, ViewRowY(5)).Wait(200);
    more.MoveTo(kViewRowX, ViewRowY(2)).Wait(120);
    Tap(more, kViewRowX, ViewRowY(2)).Wait(200);
    EXPECT_EQ(Run(Tap(more, 740, kListTop + 320)), -1);
    EXPECT_EQ(g_ListMarks[5], 0);
    EXPECT_EQ(g_ListMarks[2], 0);
    EXPECT_EQ(List().view.markedCount, 0);

    // Three allowed: the marked rows are drawn in the marked colour when the list comes back.
    OpenList(kFixtureHorses, kListShowCancel, 3);
    for (int v : {1, 4, 6}) {
        hl::Script s = RestOn(v);
        EXPECT_EQ(Run(Tap(s, kViewRowX, ViewRowY(v))), v);
    }
    Reopen(kListShowCancel | kListKeepMarks);
    EXPECT_EQ(List().view.markedCount, 3);
    Pump(100);
    SaveFrame("list_view_marked");
}

// A press right after the mouse jumps takes the row under the press, not the row the highlight
// still marks from where the mouse rested, and the highlight moves there.
TEST_F(ListViewTest, PressAfterAJumpTakesTheRowUnderIt) {
    struct Case {
        int rested, pressed;
    };
    for (const Case& c : {Case{2, 6}, Case{7, 0}, Case{9, 8}}) {
        SCOPED_TRACE(testing::Message() << c.rested << " -> " << c.pressed);
        OpenList(kFixtureHorses, kListShowCancel, 1);
        hl::Script s = RestOn(c.rested);
        s.Press(kViewRowX, ViewRowY(c.pressed)).Wait(80).Release(kViewRowX, ViewRowY(c.pressed));
        EXPECT_EQ(Run(s), c.pressed);
        EXPECT_EQ(g_ListMarks[c.pressed], 1);
        EXPECT_EQ(g_ListMarks[c.rested], 0);
        EXPECT_EQ(List().highlight.row, c.pressed);
        screen_.reset();
        Pump(200);
    }
}

// The right button ends the loop with -1 only while a cancel button is shown.
TEST_F(ListViewTest, RightButton) {
    struct Case {
        int32_t flags;
        int32_t result;
    };
    for (const Case& c : {Case{kListShowCancel, -1}, Case{kListShowCancel2, -1}, Case{kListShowDone, kListDoneResult}}) {
        SCOPED_TRACE(c.flags);
        OpenList(kFixtureHorses, c.flags);
        hl::Script s = RestOn(0);
        Tap(s, kViewRowX, ViewRowY(0), 2).Wait(200);
        if (c.result == kListDoneResult) Tap(s, 676, kListTop + 320);
        EXPECT_EQ(Run(s), c.result);
        EXPECT_EQ(g_ListMarks[0], 0);
        screen_.reset();
        Pump(200);
    }
}

// Flag 0x08 keeps the marks and counts them, except that a single choice starts unmarked;
// without it every mark is cleared and the list is sorted again.
TEST_F(ListViewTest, KeptMarks) {
    struct Case {
        int32_t maximumMarks, flags;
        int32_t counted;
        int32_t sorts;
    };
    const Case cases[] = {
        {1, kListKeepMarks, 0, 0},
        {3, kListKeepMarks, 2, 0},
        {3, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximumMarks * 100 + c.flags);
        HorseListView list;
        for (int i = 0; i < kFixtureHorses; ++i) list.ids.push_back(uint16_t(i));
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        g_ListMarks[3] = g_ListMarks[7] = 1;
        ListViewState s;
        s.rowCount = kFixtureHorses;
        s.maximumMarks = c.maximumMarks;
        s.flags = c.flags;
        s.marks = g_ListMarks;
        list.Open(s);
        EXPECT_EQ(list.view.markedCount, c.counted);
        EXPECT_EQ(list.sorts, c.sorts);
        int32_t marked = 0;
        for (int i = 0; i < kFixtureHorses; ++i) marked += g_ListMarks[i];
        EXPECT_EQ(marked, c.counted);
        list.Close();
        EXPECT_EQ(s.markedCount, c.counted);
    }
}

// The page notifications: 25 rows from top 0 go to 10, 15, 15 and back; a page of 10 rows has
// no scroll bar.
TEST_F(ListViewTest, PagingNotifications) {
    OpenList(kFixtureHorses);
    std::vector<int32_t> tops;
    for (int32_t r : {kScrollPageDown, kScrollPageDown, kScrollPageDown, kScrollPageUp, kScrollPageUp, kScrollPageUp}) {
        Scroll(r);
        tops.push_back(List().view.topRow);
        EXPECT_EQ(List().scrollBar->position, List().view.topRow);
    }
    EXPECT_EQ(tops, (std::vector<int32_t>{10, 15, 15, 5, 0, 0}));
    OpenList(10);
    EXPECT_EQ(List().scrollBar, nullptr);
}

// Moving by one copies nine rows and draws one: the row window equals the rows drawn afresh at
// the new top, with the highlight on the same visible row.
TEST_F(ListViewTest, OneRowScrollsEqualAFullRedraw) {
    OpenList(kFixtureHorses);
    Pump(100);
    Run(RestOn(4).Key(plat::vk::Escape).Click(740, kListTop + 320));
    ASSERT_EQ(List().highlight.row, 4);
    for (int32_t r : {kScrollDown, kScrollDown, kScrollUp, kScrollDown}) {
        SCOPED_TRACE(r);
        const int32_t before = List().view.topRow;
        Scroll(r);
        EXPECT_EQ(List().view.topRow, before + (r == kScrollDown ? 1 : -1));
        EXPECT_EQ(List().highlight.row, 4);
        const std::vector<uint16_t> scrolled = RowPixels();
        {
            ScreenUpdate update;
            List().highlight.Restore();
            List().DrawAllRows();
            List().highlight.SetRow(4);
        }
        EXPECT_TRUE(RowPixels() == scrolled);
    }
    // Not past either end.
    List().view.topRow = 0;
    Scroll(kScrollUp);
    EXPECT_EQ(List().view.topRow, 0);
    List().view.topRow = 15;
    Scroll(kScrollDown);
    EXPECT_EQ(List().view.topRow, 15);
}

// Scrolling by the arrow, the track, the thumb and the wheel, as a player does it.
TEST_F(ListViewTest, ScrolledByThePlayer) {
    OpenList(kFixtureHorses);
    struct Case {
        const char* name;
        void (*input)(hl::Script&) = nullptr;
        int32_t top;
    };
    const Case cases[] = {
        {"arrow", [](hl::Script& s) { Tap(s, kViewBarX, kDownArrowY).Wait(200); }, 1},
        {"arrow up", [](hl::Script& s) { Tap(s, kViewBarX, kUpArrowY).Wait(200); }, 0},
        {"page", [](hl::Script& s) { Tap(s, kViewBarX, kDownArrowY - 24).Wait(300); }, 10},
        {"wheel", [](hl::Script& s) { s.MoveTo(kViewRowX, ViewRowY(6)).Wait(100).Wheel(120).Wait(200); }, 7},
        {"thumb", [](hl::Script& s) {
             s.MoveTo(kViewBarX, kUpArrowY + 140).Wait(100).Press(kViewBarX, kUpArrowY + 140).Wait(100);
             s.MoveTo(kViewBarX, kUpArrowY + 20).Wait(100).Release(kViewBarX, kUpArrowY + 20).Wait(200);
         }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hl::Script s = RestOn(6);
        c.input(s);
        EXPECT_EQ(Run(Tap(s, 740, kListTop + 320)), -1);
        if (c.top >= 0) {
            EXPECT_EQ(List().view.topRow, c.top);
        }
        EXPECT_EQ(List().scrollBar->position, List().view.topRow);
        EXPECT_EQ(List().highlight.row, 6);
        SaveFrame(std::string("list_view_scrolled_") + c.name);
    }
    EXPECT_LT(List().view.topRow, 7) << "the thumb dragged up";
}

// The wheel: the application's lines a notch, 10 when the setting is outside 1..9, nothing at 0;
// lists of 9 and 10 rows do not move.
TEST_F(ListViewTest, Wheel) {
    struct Case {
        int32_t rows, lines, delta;
        int32_t top;
    };
    const Case cases[] = {
        {25, 3, -120, 3}, {25, 3, -360, 9}, {25, 3, -1200, 15}, {25, 9, -120, 9}, {25, 12, -120, 10},
        {25, -1, -120, 10}, {25, 0, -120, 0}, {9, 3, -120, 0}, {10, 3, -120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.lines) + " lines");
        OpenList(c.rows);
        g_App.scrollLines = c.lines;
        hl::Script s = RestOn(0);
        s.Wheel(c.delta).Wait(200);
        EXPECT_EQ(Run(Tap(s, 740, kListTop + 320)), -1);
        EXPECT_EQ(List().view.topRow, c.top);
        if (c.top > 0) {
            hl::Script up;
            up.Wheel(120 * 20).Wait(200);
            EXPECT_EQ(Run(Tap(up, 740, kListTop + 320)), -1);
            EXPECT_EQ(List().view.topRow, 0);
        }
        screen_.reset();
        Pump(100);
    }
}

// Close writes the run's state back for the next run.
TEST_F(ListViewTest, CloseWritesTheStateBack) {
    OpenList(kFixtureHorses);
    Scroll(kScrollPageDown);
    List().view.page = 1;
    List().Close();
    EXPECT_EQ(state_.topRow, 10);
    EXPECT_EQ(state_.page, 1);
    EXPECT_EQ(state_.sortColumn, kColName);
    EXPECT_EQ(List().rowWindow, nullptr);
    EXPECT_EQ(List().scrollBar, nullptr);
    List().Close();
    EXPECT_EQ(state_.topRow, 10);
}
