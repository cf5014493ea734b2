// Hover hints and the row highlight: the measure of a hint (wrapped at 40 columns, line step
// 20), the box beside the cursor and its flips at the owner's right and bottom edges, no change
// while the left button is held, hiding; the highlight's row under a point, kept outside the
// rows, the saved pixels written back, and the changed flag taken once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/display_context.h"
#include "ui/hint_popup.h"
#include "ui/row_highlight.h"
#include "ui/screen_update.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

// 50 bytes of one line: wraps at 40 columns into two lines.
const char kLongHint[] = "ABCDEFGHIJ abcdefghij ABCDEFGHIJ abcdefghij ABCDEFG";

class HintTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        back_ = std::make_unique<Backdrop>();
        back_->Create(g_MainWindowHandle, 0x300, 0x0080, 0, 0, 800, 600, 0xFFFF);
        back_->Show();
        back_->Redraw();
    }
    void TearDown() override {
        popup_.Detach();
        back_.reset();
        WidgetTest::TearDown();
    }
    void Track(int x, int y) {
        ScreenUpdate update;
        popup_.Track(Point(x, y));
    }
    std::unique_ptr<Backdrop> back_;
    HintPopup popup_;
};

}  // namespace

// The box stands under the hover rectangle at the cursor's x, as wide as the text measured in at
// most 40 columns (8 pixels each, 16 more) and as high as its lines at step 20.
TEST_F(HintTest, ItemsAreMeasured) {
    HintItemSource shortItem{100, 100, 80, 40, "Short hint"};
    HintItemSource longItem{300, 200, 80, 40, kLongHint};
    popup_.AddItem(shortItem);
    popup_.AddItem(longItem);
    const HintItem* a = popup_.ItemAt(0);
    const HintItem* b = popup_.ItemAt(1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->box.x, 100);
    EXPECT_EQ(a->box.y, 140);
    EXPECT_EQ(a->box.w, 10 * 8 + 16);
    EXPECT_EQ(a->box.h, 4 + 20);
    EXPECT_EQ(b->box.w, 40 * 8 + 16);
    EXPECT_EQ(b->box.h, 4 + 2 * 20) << "a hint longer than 40 bytes wraps at 40";
    popup_.Attach(back_.get());
    EXPECT_EQ(popup_.window.w, kHintWindowWidth);
    EXPECT_EQ(popup_.window.h, b->box.h);
    EXPECT_EQ(popup_.window.position.x, 800);
    EXPECT_EQ(popup_.window.position.y, 600);
}

TEST_F(HintTest, MessageIdsAndTexts) {
    HintItem item;
    item.SetText("abc");
    EXPECT_STREQ(item.GetText(), "abc");
    item.SetMessageId(70000);  // names no message
    EXPECT_EQ(item.text, nullptr);
    EXPECT_EQ(item.messageId, 70000);
}

// Where the box goes: below the rectangle at the cursor; flipped left at the right edge and
// above the rectangle at the bottom edge; hidden off the rectangles.
TEST_F(HintTest, BoxFollowsTheCursorAndFlips) {
    popup_.AddItem({100, 100, 200, 40, "Middle of the screen"});
    popup_.AddItem({700, 200, 100, 40, kLongHint});
    popup_.AddItem({100, 560, 200, 40, "Near the bottom"});
    popup_.AddItem({700, 560, 100, 40, kLongHint});
    popup_.Attach(back_.get());
    struct Case {
        const char* name;
        Point p;
        int16_t index;
        Point at;
    };
    const int32_t longW = 40 * 8 + 16, longH = 44, shortH = 24;
    const Case cases[] = {
        {"middle", {150, 120}, 0, {150, 140}},
        {"right edge", {720, 210}, 1, {720 - longW, 240}},
        {"bottom edge", {120, 580}, 2, {120, 560 - shortH}},
        {"both edges", {760, 590}, 3, {760 - longW, 560 - longH}},
        {"off every rectangle", {400, 400}, -1, {800, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Track(c.p.x, c.p.y);
        EXPECT_EQ(popup_.current, c.index);
        EXPECT_EQ(popup_.window.position.x, c.at.x);
        EXPECT_EQ(popup_.window.position.y, c.at.y);
        if (c.index == 1) SaveFrame("hint_right_edge");
        if (c.index == 3) SaveFrame("hint_bottom_right");
    }
    // The box's own pixels: the hint background inside a frame in the text colour.
    Track(720, 210);
    EXPECT_EQ(*popup_.window.dib.At(0, 0), kHintTextColour);
    EXPECT_EQ(*popup_.window.dib.At(2, 2), kHintBackground);
}

// While the left button is down the hint neither shows nor hides.
TEST_F(HintTest, PressChangesNoHint) {
    popup_.AddItem({100, 100, 200, 40, "Hint"});
    popup_.Attach(back_.get());
    hl::Script s;
    s.MoveTo(150, 120).Press(150, 120);
    PlayAndPump(s, 100);
    ASSERT_TRUE(Context().IsButton1Down());
    Track(150, 120);
    EXPECT_EQ(popup_.current, -1) << "not shown during a press";
    hl::Script up;
    up.Release(150, 120);
    PlayAndPump(up, 100);
    Track(150, 120);
    EXPECT_EQ(popup_.current, 0);
    hl::Script again;
    again.Press(150, 120);
    PlayAndPump(again, 100);
    Track(500, 500);
    EXPECT_EQ(popup_.current, 0) << "not hidden during a press";
    hl::Script release;
    release.Release(500, 500);
    PlayAndPump(release, 100);
    popup_.enabled = 0;
    Track(500, 500);
    EXPECT_EQ(popup_.current, 0) << "a disabled popup changes nothing";
}

// ---- Row highlight -------------------------------------------------------------------------------

namespace {

class RowHighlightTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        window_ = std::make_unique<Backdrop>(0x1234);
        window_->Create(g_MainWindowHandle, 0x300, 0x0080, 0, 0, 400, 300, 0xFFFF);
        window_->Show();
        window_->Redraw();
        // A pattern under the rows, so that what is written back can be told apart.
        for (int32_t y = 0; y < 300; y += 2) window_->FillRect(0, y, 400, 1, 0, 0, 0x0421 + y);
        highlight_.Init(window_.get(), Point(300, 24), Rect(20, 40, 300, 5 * 24), 0);
    }
    void TearDown() override {
        highlight_.Release();
        window_.reset();
        WidgetTest::TearDown();
    }
    std::vector<uint16_t> Pixels() {
        std::vector<uint16_t> out;
        for (int32_t y = 0; y < 300; ++y)
            for (int32_t x = 0; x < 400; ++x) out.push_back(*window_->dib.At(x, y));
        return out;
    }
    std::unique_ptr<Backdrop> window_;
    RowHighlight highlight_;
};

}  // namespace

TEST_F(RowHighlightTest, RowsUnderPoints) {
    EXPECT_EQ(highlight_.rowHeight, 24) << "a height of 0 is 24";
    struct Case {
        const char* name;
        Point p;
        int32_t row;
        Rect r;
    };
    const Case cases[] = {
        {"outside, none highlighted: the first row", {5, 5}, 0, {20, 40, 300, 24}},
        {"row 2", {100, 40 + 2 * 24 + 3}, 2, {20, 88, 300, 24}},
        {"outside again: the last row kept", {350, 290}, 2, {20, 88, 300, 24}},
        {"the last row", {319, 40 + 5 * 24 - 1}, 4, {20, 136, 300, 24}},
        {"just below the rows", {100, 40 + 5 * 24}, 4, {20, 136, 300, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        highlight_.Track(c.p);
        EXPECT_EQ(highlight_.row, c.row);
        EXPECT_EQ(highlight_.rowRect.x, c.r.x);
        EXPECT_EQ(highlight_.rowRect.y, c.r.y);
        EXPECT_EQ(highlight_.rowRect.w, c.r.w);
        EXPECT_EQ(highlight_.rowRect.h, c.r.h);
    }
}

// The double frame in 0x6800 over saved pixels: moving on and restoring write them back.
TEST_F(RowHighlightTest, FramesAndRestores) {
    const std::vector<uint16_t> before = Pixels();
    highlight_.Track(Point(100, 70));
    ASSERT_EQ(highlight_.row, 1);
    EXPECT_EQ(*window_->dib.At(20, 64), kRowHighlightColour);
    EXPECT_EQ(*window_->dib.At(21, 65), kRowHighlightColour);
    EXPECT_EQ(*window_->dib.At(319, 87), kRowHighlightColour);
    EXPECT_EQ(*window_->dib.At(22, 66), before[66 * 400 + 22]);
    highlight_.Track(Point(100, 150));
    EXPECT_EQ(highlight_.row, 4);
    EXPECT_EQ(*window_->dib.At(20, 64), before[64 * 400 + 20]);
    highlight_.Restore();
    EXPECT_EQ(highlight_.row, -1);
    EXPECT_TRUE(Pixels() == before);
    // SetRow draws at the last rectangle again; -1 draws nothing.
    highlight_.SetRow(4);
    EXPECT_EQ(*window_->dib.At(20, 136), kRowHighlightColour);
    highlight_.Restore();
    highlight_.SetRow(-1);
    EXPECT_TRUE(Pixels() == before);
    // A new area forgets the row without writing anything.
    highlight_.Track(Point(100, 70));
    highlight_.SetArea(Rect(20, 40, 300, 48));
    EXPECT_EQ(highlight_.row, -1);
    EXPECT_EQ(*window_->dib.At(20, 64), kRowHighlightColour);
}

TEST_F(RowHighlightTest, ChangedIsTakenOnce) {
    EXPECT_EQ(highlight_.TakeChanged(), 0);
    highlight_.Track(Point(100, 70));
    EXPECT_EQ(highlight_.TakeChanged(), 1);
    EXPECT_EQ(highlight_.TakeChanged(), 0);
    highlight_.Track(Point(101, 71));
    EXPECT_EQ(highlight_.TakeChanged(), 0) << "the same row";
    highlight_.SetRow(1);
    EXPECT_EQ(highlight_.TakeChanged(), 1);
    highlight_.Release();
    highlight_.Track(Point(100, 120));
    EXPECT_EQ(highlight_.TakeChanged(), 0) << "inactive after its release";
    EXPECT_EQ(highlight_.saved.Data(), nullptr);
}
