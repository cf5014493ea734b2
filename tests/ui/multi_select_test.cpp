// The selection screen over trainers: a first cancel, a single choice decided in the trainer
// window (no done button), several marks with the screen coming back keeping them after the
// trainer window is left, the done button, an empty list, the translucent screen, the panels
// following the highlighted row, and the first-marked helpers. Frames are written as
// test-output/ui/selection_*.png.
#include "ui/multi_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/trainers.h"
#include "framework/application.h"
#include "screens/info/trainer_browse.h"
#include "screens/info/trainer_panels.h"
#include "screens/lists/trainer_list_view.h"
#include "ui/buttons.h"
#include "ui/list_fixture.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

int RowY(int v) { return kListShownY + kListHighlightTop + 12 + 24 * v; }
constexpr int kRowX = 200;
// The trainer window's buttons.
constexpr int kPreviousX = 216, kNextX = 304, kDecideX = 392, kBackX = 480, kButtonY = 264;
constexpr int kDoneX = 676, kCancelX = 740;
const int kButtonsY = kListShownY + 320;

class SelectionTest : public ListWorldTest {
protected:
    void SetUp() override {
        ListWorldTest::SetUp();
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        // Twelve trainers, then the terminator.
        for (uint16_t t = 0; t < 12; ++t) ids_.push_back(uint16_t(t * 3));
        ids_.push_back(kTrainerIdNone);
    }
    void TearDown() override {
        hl::SetPumpHook(nullptr);
        ListWorldTest::TearDown();
    }
    // A script that rests on visible row v and clicks it.
    static hl::Script& ClickRow(hl::Script& s, int v) {
        s.MoveTo(kRowX, RowY(v)).Wait(150);
        return Tap(s, kRowX, RowY(v)).Wait(900);
    }
    std::vector<uint16_t> ids_;
};

}  // namespace

TEST_F(SelectionTest, FirstCancelSetsNoMark) {
    MultiSelectOptions options;
    options.flags = kListShowCancel;
    options.maximumMarks = 3;
    hl::Script s;
    s.Wait(600).MoveTo(kRowX, RowY(2)).Wait(100);
    Tap(s, kRowX, RowY(2), 2);
    hl::Play(s);
    EXPECT_EQ(RunMultiSelect(ids_.data(), 0, options, 0), -1);
    EXPECT_EQ(CountMarked(ids_.data()), 0);
    EXPECT_EQ(FirstMarkedId(ids_.data()), kTrainerIdNone);
    EXPECT_EQ(FirstMarkedPosition(ids_.data()), -1);
}

// With one mark allowed there is no done button; a click opens the trainer window, where the
// next trainer is decided: exactly that one is marked.
TEST_F(SelectionTest, SingleChoiceDecidedInTheTrainerWindow) {
    MultiSelectOptions options;
    options.maximumMarks = 1;
    bool doneShown = false, sawScreen = false;
    hl::SetPumpHook([&] {
        if (SelectionScreen* screen = TopWindowAs<SelectionScreen>(); screen && screen->list) {
            sawScreen = true;
            doneShown = doneShown || screen->list->buttons[2]->owner != nullptr;
        }
    });
    hl::Script s;
    s.Wait(600);
    ClickRow(s, 3);
    Tap(s, kNextX, kButtonY).Wait(300);
    Tap(s, kDecideX, kButtonY).Wait(300);
    hl::Play(s);
    EXPECT_EQ(RunMultiSelect(ids_.data(), 0, options, 0), 1);
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(sawScreen);
    EXPECT_FALSE(doneShown);
    EXPECT_EQ(CountMarked(ids_.data()), 1);
    EXPECT_EQ(FirstMarkedPosition(ids_.data()), 4);
    EXPECT_EQ(FirstMarkedId(ids_.data()), ids_[4]);
    // The ids are left in the list's order: by the trainers' names.
    for (size_t i = 1; i + 1 < ids_.size(); ++i)
        EXPECT_LE(std::string(GetTrainerFullName(ids_[i - 1])), std::string(GetTrainerFullName(ids_[i])));
    // RunSingleSelect gives the position itself.
    std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
    MultiSelectOptions single;
    single.maximumMarks = 1;
    hl::Script pick;
    pick.Wait(600);
    ClickRow(pick, 5);
    hl::Play(pick);
    EXPECT_EQ(RunSingleSelect(ids_.data(), single, 0), 5);
}

// Several marks: the trainer window marks and is left (7); the screen comes back with flag 0x08,
// the marks kept; the done button ends with their count.
TEST_F(SelectionTest, MarksKeptUntilDone) {
    MultiSelectOptions options;
    options.maximumMarks = 3;
    int screens = 0;
    bool keptFlag = false;
    SelectionScreen* last = nullptr;
    hl::SetPumpHook([&] {
        SelectionScreen* screen = TopWindowAs<SelectionScreen>();
        if (screen && screen != last) ++screens;
        last = screen;
        if (screen && screen->list) keptFlag = keptFlag || (screen->list->view.flags & kListKeepMarks);
    });
    hl::Script s;
    s.Wait(600);
    ClickRow(s, 1);
    Tap(s, kDecideX, kButtonY).Wait(200);  // marks trainer 1
    Tap(s, kNextX, kButtonY).Wait(200);
    Tap(s, kDecideX, kButtonY).Wait(200);  // and trainer 2
    Tap(s, kBackX, kButtonY).Wait(1200);
    s.MoveTo(kRowX, RowY(6)).Wait(300);
    hl::Play(s);
    bool saved = false;
    int settled = 0;
    hl::SetPumpHook([&] {
        SelectionScreen* screen = TopWindowAs<SelectionScreen>();
        if (screen && screen != last) ++screens;
        last = screen;
        if (screen && screen->list) keptFlag = keptFlag || (screen->list->view.flags & kListKeepMarks);
        if (!saved && screen && screen->list && screen->list->view.markedCount == 2 &&
            !Panel::IsAnyChildSliding(*screen) && g_Screen.nesting == 0 && ++settled > 5) {
            saved = true;
            SaveFrame("selection_marks_kept");
        }
    });
    hl::Script done;
    done.Wait(3600);
    Tap(done, kDoneX, kButtonsY);
    hl::Play(done);
    EXPECT_EQ(RunMultiSelect(ids_.data(), 0, options, 0), 2);
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(keptFlag);
    EXPECT_EQ(g_ListMarks[1], 1);
    EXPECT_EQ(g_ListMarks[2], 1);
    EXPECT_EQ(options.flags & (kSelectDone | kSelectKeep), kSelectDone | kSelectKeep);
}

TEST_F(SelectionTest, EmptyListAndHelpers) {
    std::vector<uint16_t> none = {kTrainerIdNone, 5, 6};
    MultiSelectOptions options;
    options.flags = kListShowCancel;
    int32_t rows = -1;
    hl::SetPumpHook([&] {
        if (SelectionScreen* screen = TopWindowAs<SelectionScreen>(); screen && screen->list)
            rows = screen->list->view.rowCount;
    });
    hl::Script s;
    s.Wait(600);
    Tap(s, kCancelX, kButtonsY);
    hl::Play(s);
    EXPECT_EQ(RunMultiSelect(none.data(), 0, options, 0), -1);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(CountListIds(none.data()), 0);
    EXPECT_EQ(FirstMarkedId(none.data()), kTrainerIdNone);
    std::vector<uint16_t> high = {3, 250, 4};
    EXPECT_EQ(CountListIds(high.data()), 1) << "the first value of 222 or more ends the list";
}

// The screen plain and translucent (the key colour blended over what lies below), its panels
// following the highlighted row.
TEST_F(SelectionTest, ScreenPanelsFollowTheHighlight) {
    Backdrop back(0x7E00);
    for (int32_t translucent : {0, 1}) {
        SCOPED_TRACE(translucent);
        MultiSelectOptions options;
        options.flags = kListShowCancel;
        options.maximumMarks = 3;
        options.secondBrowseValue = translucent;
        SelectionScreen screen;
        screen.Open(ids_.data(), options, 12, 0);
        EXPECT_EQ(screen.style & ~(kStyleShown | kStyleActive), translucent ? 0x80A8 : 0x8088);
        hl::Script s;
        s.MoveTo(kRowX, RowY(4)).Wait(200);
        Tap(s, kRowX, RowY(4), 2);  // the right button ends the loop, the screen stays
        hl::Play(s);
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), -1);
        ASSERT_NE(screen.list, nullptr);
        EXPECT_EQ(screen.list->highlight.row, 4);
        EXPECT_EQ(screen.panelA->trainer, ids_[4]);
        EXPECT_EQ(screen.panelB->trainer, ids_[4]);
        EXPECT_EQ(screen.panelC->trainer, ids_[4]);
        SaveFrame(translucent ? "selection_translucent" : "selection_plain");
        const uint16_t corner = ScreenPixel(790, 10);
        if (translucent)
            EXPECT_NE(corner, 0x0842) << "blended over the backdrop";
        else
            EXPECT_EQ(corner, 0x0842);
        screen.Close();
        EXPECT_EQ(screen.list, nullptr);
        EXPECT_EQ(screen.panelA, nullptr);
        Pump(200);
    }
}

// The browse loop alone: previous and next wrap; a position past the count gives 10 at once.
TEST_F(SelectionTest, BrowseLoopResults) {
    int32_t position = 12, marked = 0;
    EXPECT_EQ(TrainerBrowseLoop(12, position, ids_.data(), 0, 0, 0, 3, marked), kBrowseClose);
    struct Case {
        const char* name;
        int x;
        int32_t start, position;
    };
    const Case cases[] = {{"previous wraps", kPreviousX, 0, 11}, {"next wraps", kNextX, 11, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hl::Script s;
        s.Wait(300);
        Tap(s, c.x, kButtonY).Wait(300);
        Tap(s, kBackX, kButtonY);
        hl::Play(s);
        position = c.start;
        EXPECT_EQ(TrainerBrowseLoop(12, position, ids_.data(), 0, 0, 0, 3, marked), kBrowseBack);
        EXPECT_EQ(position, c.position);
    }
    // The right button closes with 10.
    hl::Script s;
    s.Wait(300);
    Tap(s, 600, 400, 2);
    hl::Play(s);
    position = 2;
    EXPECT_EQ(TrainerBrowseLoop(12, position, ids_.data(), 0, 0, 0, 3, marked), kBrowseClose);
}
