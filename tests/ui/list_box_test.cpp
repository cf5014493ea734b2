// The list box and the list popup: rows under points (scrolled, with and without the cancel
// row), sizes, item texts, and a popup of 30 items with 10 rows driven by scripted input: the
// scroll bar, the wheel, the cancel row, hover marks, the flash with sound 34, Escape, the
// right button, clicks outside, and loops nested from a screen through a popup to a box.
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

// "Item 00" .. "Item 29": 7 bytes each.
const char* const* ThirtyItems() {
    static char texts[30][24];
    static const char* items[30];
    for (int i = 0; i < 30; ++i) {
        std::snprintf(texts[i], sizeof texts[i], "Item %02d", i);
        items[i] = texts[i];
    }
    return items;
}

const char* ItemByCallback(int32_t index) { return index == 1 ? "Second" : index == 2 ? nullptr : "Other"; }

// The popup of these tests: at (100, 80), 30 items, 10 rows and the cancel row. Its list is
// 96 wide, the box 136 x 288; the cancel row's centre is at (152, 104) on the screen, row v
// below it at y 128 + 24 v; the scroll bar's arrows at (216, 124) and (216, 348).
constexpr int kRowX = 152;
int RowY(int v) { return 128 + 24 * v; }
constexpr int kBarX = 216, kUpY = 124, kDownY = 348;

class ListBoxTest : public WidgetTest {
protected:
    // The popup with the script played; the result, and whether the loop waited for the end of
    // the script's last press.
    int32_t Popup(hl::Script script, int32_t cancelRow = 1, int32_t outsideCancels = 0, int32_t skin = 0) {
        hl::Play(script);
        return RunListPopup(100, 80, 30, ThirtyItems(), nullptr, cancelRow, skin, g_MainWindowHandle, 0, 10,
                            outsideCancels);
    }
    static ListBox* TopList() { return TopWindowAs<ListBox>(); }
};

}  // namespace

// With the cancel row it is row 0 and item i is row i + 1 counted from the top row; the scroll
// bar's column is no row.
TEST_F(ListBoxTest, RowsUnderPoints) {
    struct Case {
        const char* name;
        int32_t cancelRow, count, topRow;
        Point p;
        int32_t row;
    };
    const Case cases[] = {
        {"the cancel row", 1, 30, 5, {20, 20}, 0},
        {"the first visible row of a scrolled list", 1, 30, 5, {20, 40}, 6},
        {"the last visible row", 1, 30, 5, {20, 36 + 239}, 15},
        {"below the rows", 1, 30, 5, {20, 36 + 240}, -1},
        {"the scroll bar's column", 1, 30, 5, {92, 40}, -1},
        {"just left of it", 1, 30, 5, {91, 40}, 6},
        {"the border", 1, 30, 5, {8, 40}, -1},
        {"outside the box", 1, 30, 5, {-3, 40}, -1},
        {"no cancel row, scrolled", 0, 30, 5, {20, 12}, 5},
        {"no cancel row, no scroll bar", 0, 4, 0, {106, 12 + 24 * 3 + 5}, 3},
        {"no cancel row, past the list", 0, 4, 0, {108, 20}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox box;
        box.Open(100, 80, c.count, ThirtyItems(), nullptr, c.cancelRow, 0, g_MainWindowHandle, 0, 10, 0);
        box.topRow = c.topRow;
        EXPECT_EQ(box.RowAt(c.p), c.row);
        box.Close();
    }
}

// The width is the list's width + 40 with a scroll bar and + 24 without: 16 more; the height
// holds the rows and the cancel row.
TEST_F(ListBoxTest, Sizes) {
    struct Case {
        int32_t count, maxRows, cancelRow;
        int32_t listWidth, w, h;
        bool bar;
    };
    const Case cases[] = {
        {30, 10, 1, 96, 136, 288, true}, {30, 30, 1, 96, 120, 768, false},
        {30, 10, 0, 96, 136, 264, true}, {2, 10, 1, 96, 120, 96, false},
        {0, 10, 1, 64, 88, 48, false},   {0, 10, 0, 40, 64, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " in " + std::to_string(c.maxRows));
        ListBox box;
        box.Open(100, 10, c.count, ThirtyItems(), nullptr, c.cancelRow, 0, g_MainWindowHandle, 0, c.maxRows, 0);
        EXPECT_EQ(box.listWidth, c.listWidth);
        EXPECT_EQ(box.w, c.w);
        EXPECT_EQ(box.h, c.h);
        EXPECT_EQ(box.scrollBar != nullptr, c.bar);
        if (box.scrollBar) {
            EXPECT_EQ(box.scrollBar->x, c.w - 28);
            EXPECT_EQ(box.scrollBar->maximum, c.count);
            EXPECT_EQ(box.scrollBar->pageSize, c.maxRows);
        }
        box.Close();
        EXPECT_EQ(box.scrollBar, nullptr);
        EXPECT_EQ(box.items, nullptr);
    }
    // Placed on the display: a box that would leave it is moved back.
    ListBox box;
    box.Open(760, 500, 30, ThirtyItems(), nullptr, 1, 0, g_MainWindowHandle, 0, 10, 0);
    EXPECT_EQ(box.position.x, 800 - 136);
    EXPECT_EQ(box.position.y, 600 - 288);
}

TEST_F(ListBoxTest, ItemTexts) {
    ListBox copied;
    copied.Open(10, 10, 30, ThirtyItems(), nullptr, 0, 0, g_MainWindowHandle, 0, 10, 0);
    EXPECT_STREQ(copied.ItemText(0), "Item 00");
    EXPECT_STREQ(copied.ItemText(29), "Item 29");
    EXPECT_STREQ(copied.ItemText(30), "");
    EXPECT_STREQ(copied.ItemText(-1), "");
    copied.Close();
    ListBox called;
    called.Open(10, 10, 3, nullptr, ItemByCallback, 0, 0, g_MainWindowHandle, 0, 10, 0);
    EXPECT_STREQ(called.ItemText(1), "Second");
    EXPECT_STREQ(called.ItemText(2), "");
    EXPECT_STREQ(called.ItemText(3), "");
    EXPECT_EQ(called.listWidth, 6 * 8 + 40);
    called.Close();
}

// A click on a row chooses that item after the flash and sound 34; the cancel row, the right
// button and Escape cancel; a click outside cancels only when asked to, without waiting for
// the release.
TEST_F(ListBoxTest, ChoosingAndCancelling) {
    Backdrop back;
    struct Case {
        const char* name;
        void (*input)(hl::Script&) = nullptr;
        int32_t outsideCancels;
        int32_t result;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {"the first item is the second row", [](hl::Script& s) { Tap(s, kRowX, RowY(0)); }, 0, 0, {34}},
        {"the third item", [](hl::Script& s) { Tap(s, kRowX, RowY(2)); }, 0, 2, {34}},
        {"the cancel row", [](hl::Script& s) { Tap(s, kRowX, 104); }, 0, -1, {34}},
        {"the right button", [](hl::Script& s) { Tap(s, kRowX, RowY(4), 2); }, 0, -1, {}},
        {"Escape", [](hl::Script& s) { s.Key(plat::vk::Escape); }, 0, -1, {}},
        {"outside, not asked to cancel", [](hl::Script& s) { Tap(s, 500, 500).Wait(200).Key(plat::vk::Escape); }, 0, -1, {}},
        {"the frame drags, then a row", [](hl::Script& s) { Tap(s, 105, 200).Wait(100); Tap(s, kRowX, RowY(1)); }, 0, 1, {34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSounds();
        hl::Script s;
        s.MoveTo(300, 400).Wait(100);
        c.input(s);
        EXPECT_EQ(Popup(s, 1, c.outsideCancels), c.result);
        EXPECT_EQ(PlayedSounds(), c.sounds);
        EXPECT_EQ(TopList(), nullptr);
        Pump(400);
    }
    // Outside with the flag: at once, the button still down.
    hl::Script s;
    s.MoveTo(500, 500).Wait(100).Press(500, 500).Wait(400).Release(500, 500);
    const uint32_t start = hl::Now();
    EXPECT_EQ(Popup(s, 1, 1), -1);
    EXPECT_LT(hl::Now() - start, 150u);
    EXPECT_TRUE(Context().IsButton1Down());
    Pump(500);
}

// Scrolling: the wheel moves 3 rows a notch (the system's lines), never past the last page;
// the scroll bar moves the rows; the choice is the item on the clicked row of the scrolled list.
TEST_F(ListBoxTest, ScrolledChoices) {
    Backdrop back;
    struct Case {
        const char* name;
        int32_t lines;  // wheel lines of the system
        void (*input)(hl::Script&) = nullptr;
        int32_t result;
    };
    const Case cases[] = {
        {"one notch down: the first visible row is item 3", 3, [](hl::Script& s) { s.Wheel(-120).Wait(100); Tap(s, kRowX, RowY(0)); }, 3},
        {"top row 5: the first visible row gives 5", 5, [](hl::Script& s) { s.Wheel(-120).Wait(100); Tap(s, kRowX, RowY(0)); }, 5},
        {"down and up again", 3, [](hl::Script& s) { s.Wheel(-240).Wait(100).Wheel(120).Wait(100); Tap(s, kRowX, RowY(1)); }, 4},
        {"not past the last page", 3, [](hl::Script& s) { s.Wheel(-1200).Wait(100); Tap(s, kRowX, RowY(9)); }, 29},
        {"all the rows when the system says -1", -1, [](hl::Script& s) { s.Wheel(-120).Wait(100); Tap(s, kRowX, RowY(0)); }, 10},
        {"no scrolling with 0 lines", 0, [](hl::Script& s) { s.Wheel(-120).Wait(100); Tap(s, kRowX, RowY(0)); }, 0},
        {"the cancel row still cancels when scrolled", 3, [](hl::Script& s) { s.Wheel(-120).Wait(100); Tap(s, kRowX, 104); }, -1},
        {"the down arrow twice", 3, [](hl::Script& s) { Tap(s, kBarX, kDownY).Wait(100); Tap(s, kBarX, kDownY).Wait(100); Tap(s, kRowX, RowY(0)); }, 2},
        {"the track pages", 3, [](hl::Script& s) { Tap(s, kBarX, 320).Wait(100); Tap(s, kRowX, RowY(1)); }, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_App.scrollLines = c.lines;
        hl::Script s;
        s.MoveTo(kRowX, RowY(5)).Wait(100);
        c.input(s);
        EXPECT_EQ(Popup(s), c.result);
        Pump(400);
    }
    g_App.scrollLines = 3;
}

// A press chooses only the row under its own point: not the row the last tick marked, and
// never when it lands on the scroll bar.
TEST_F(ListBoxTest, PressesChooseOnlyTheirOwnRow) {
    Backdrop back;
    ClearSounds();
    hl::Script quick;
    // Resting on row 2, then a press on row 6 before the next tick marks it.
    quick.MoveTo(kRowX, RowY(2)).Wait(300).MoveTo(kRowX, RowY(6)).Press(kRowX, RowY(6)).Wait(80).Release(kRowX, RowY(6));
    EXPECT_EQ(Popup(quick), 6);
    Pump(400);
    hl::Script bar;
    // Resting on a row, then presses on the arrow, the track and a drag of the thumb.
    bar.MoveTo(kRowX, RowY(3)).Wait(300);
    Tap(bar, kBarX, kDownY).Wait(200);
    Tap(bar, kBarX, 300).Wait(200);
    bar.MoveTo(kBarX, 200).Wait(20).Press(kBarX, 200).Wait(60).MoveTo(kBarX, 240).Wait(60).Release(kBarX, 240).Wait(200)
        .Key(plat::vk::Escape);
    ClearSounds();
    EXPECT_EQ(Popup(bar), -1);
    EXPECT_TRUE(PlayedSounds().empty());
}

// Hover marks follow the mouse on the ticks; the chosen row flashes for 250 ms with sound 34.
TEST_F(ListBoxTest, HoverMarksAndTheFlash) {
    Backdrop back;
    for (int32_t skin : {0, 1}) {
        SCOPED_TRACE(skin);
        const int32_t markOn = skin == 1 ? 60 : 219, flash = skin == 1 ? 452 : 741;
        bool marked = false, flashed = false;
        uint32_t flashAt = 0;
        hl::SetPumpHook([&] {
            ListBox* box = TopList();
            if (!box) return;
            if (!marked && box->hoverRow == 4) {
                // Row 4 is item 3, on the fourth visible place below the cancel row.
                marked = ShowsImage(*box, markOn, 12, 4 * 24 + 12, true);
                if (marked) SaveFrame("list_popup_skin" + std::to_string(skin));
            }
            if (!flashed && g_AudioSystem.GetChannelSound(0) == 34 && g_AudioSystem.IsSoundPlaying(0)) {
                flashed = skin == 1 ? ShowsImage(*box, flash, 12, 4 * 24 + 12, true)
                                    : ShowsImage(*box, flash, 0, 4 * 24 + 8, true);
                flashAt = hl::Now();
                SaveFrame("list_popup_flash_skin" + std::to_string(skin));
            }
        });
        hl::Script s;
        s.MoveTo(kRowX, RowY(0)).Wait(200).MoveTo(kRowX, RowY(3)).Wait(200);
        Tap(s, kRowX, RowY(3));
        uint32_t start = hl::Now();
        EXPECT_EQ(Popup(s, 1, 0, skin), 3);
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(marked);
        EXPECT_TRUE(flashed);
        EXPECT_GE(hl::Now() - flashAt, 250u);
        EXPECT_GE(hl::Now() - start, 650u);
        Pump(300);
    }
}

namespace {

// A list whose row press asks for a confirmation before the choice.
class ConfirmingList : public ListBox {
public:
    std::vector<std::string>* log = nullptr;
    void OnNotify(Event& e) override {
        if (e.type == EventButton1 && e.result == id && RowAt(Point(e.x, e.y)) > 0) {
            // As a screen does before it asks: the press that chose is over first.
            WaitButtonsReleased(g_MainWindowHandle);
            const int answer = ConfirmBox(nullptr, 2, g_MainWindowHandle);
            log->push_back("confirm " + std::to_string(answer));
            if (!answer) return;
        }
        ListBox::OnNotify(e);
    }
};

// A screen that opens the list from its key handler.
class BoxListScreen : public Window {
public:
    std::vector<std::string> log;
    BoxListScreen() {
        Create(g_MainWindowHandle, 0x71, 0, 0, 0, 800, 600, 0xFFFF);
        Show();
    }
    ~BoxListScreen() override {
        if (style & kStyleShown) Close();
    }
    void Draw() override { FillRect(0, 0, 800, 600, 0, 0, 0x294A); }
    void OnNotify(Event& e) override {
        if (e.type != EventKey || e.result != 'L') return;
        ConfirmingList list;
        list.log = &log;
        list.Open(100, 80, 30, ThirtyItems(), nullptr, 1, 0, g_MainWindowHandle, 0, 10, 0);
        const int32_t chosen = ModalLoop::Run(g_MainWindowHandle);
        list.Close();
        log.push_back("list " + std::to_string(chosen));
        g_ModalResult = 100 + chosen;
    }
};

}  // namespace

// Three loops nested: the screen's, the popup's opened from the screen's handler, and the
// confirmation opened from the popup's. Each returns in its turn.
TEST_F(ListBoxTest, LoopsNestFromAScreenThroughAPopupToABox) {
    BoxListScreen screen;
    std::vector<int32_t> depths;
    hl::SetPumpHook([&] {
        if (depths.empty() || depths.back() != g_ModalDepth) depths.push_back(g_ModalDepth);
    });
    hl::Script s;
    s.MoveTo(400, 500).Wait(100).Key('L').Wait(200);
    // The box stands under the click that opened it, and the rows come back under the click that
    // closed it: the next click comes after a double-click time, or it would be that click's
    // second press.
    const uint32_t read = 600;
    Tap(s, kRowX, RowY(4)).Wait(read);          // a row: the box opens under the cursor
    Tap(s, kRowX, RowY(4) + 30).Wait(read);     // its no button: the popup stays
    Tap(s, kRowX, RowY(6)).Wait(read);          // another row
    s.Key(plat::vk::Return);                    // yes
    hl::Play(s);
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 106);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"confirm 0", "confirm 1", "list 6"}));
    EXPECT_EQ(depths, (std::vector<int32_t>{1, 2, 3, 2, 3, 2, 1}));
    EXPECT_EQ(g_ModalDepth, 0);
}
