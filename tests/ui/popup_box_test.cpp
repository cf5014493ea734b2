// The message box: placement, sizes by style (escapes take no room), the yes/no box answered
// by every means and dragged by its plate, and the notices that wait under the prompt cursor.
#include "ui/popup_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/cursor_manager.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

TEST(PlaceBox, KeepsTheBoxOnTheDisplay) {
    struct Case {
        int32_t coordinate, size, limit, at;
    };
    const Case cases[] = {{-1, 100, 800, 350}, {760, 100, 800, 700}, {-20, 100, 800, 0}, {700, 100, 800, 700},
                          {0, 100, 800, 0},    {-1, 72, 600, 264},   {590, 72, 600, 528}};
    for (const Case& c : cases) EXPECT_EQ(PlaceBox(c.coordinate, c.size, c.limit), c.at) << c.coordinate;
}

namespace {

class PopupBoxTest : public WidgetTest {
protected:
    // The message box on top of the stack, if one is.
    static MessageBox* TopBox() { return TopWindowAs<MessageBox>(); }
};

// Longer than a double-click time: a press this long after the one before is a click of
// its own.
constexpr uint32_t kApart = 600;

}  // namespace

// Width from the widest line in bytes x 8 with an escape and its two bytes not counted; height
// from the lines: t = max(n x 20 - 4, 0) + 16.
TEST_F(PopupBoxTest, SizesByStyle) {
    struct Case {
        const char* text;
        int32_t style, w, h;
    };
    const Case cases[] = {
        {"abc", 0, 72, 48},  {"abc", 1, 64, 56},  {"abc", 2, 76, 72},  {"abc", 3, 72, 32},
        {"abc", 4, 64, 56},  {"abc", 5, 76, 72},
        {"\x1b" "C1Hello\nWorld!!", 0, 104, 68},  {"\x1b" "C1Hello\nWorld!!", 1, 104, 76},
        {"\x1b" "C1Hello\nWorld!!", 3, 104, 52},  {"\x1b" "N1\x1b" "N0" "Hi", 0, 64, 48},
        {"One line that is long\n", 4, 216, 56},   {nullptr, 0, 48, 32}, {nullptr, 1, 64, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "(none)") + " style " + std::to_string(c.style));
        MessageBox box;
        box.Open(10, 10, c.text, c.style, g_MainWindowHandle);
        EXPECT_EQ(box.w, c.w);
        EXPECT_EQ(box.h, c.h);
        EXPECT_EQ(box.buttons[1] != nullptr, c.style == 2 || c.style == 5);
        box.Close();
        EXPECT_EQ(box.buttons[1], nullptr);
    }
    const BoxTextSize m = MeasureBoxText("\x1b" "C1ab\nabcd\x1b" "C0");
    EXPECT_EQ(m.width, 32);
    EXPECT_EQ(m.lines, 2);
}

// A yes/no box opened with the cursor at (400, 300) stands at (368, 276) with its yes button
// under the cursor, and is answered by the buttons, Enter, Escape or the right button; a click
// outside it does nothing.
TEST_F(PopupBoxTest, ConfirmBoxAnswers) {
    Backdrop back;
    struct Case {
        const char* name;
        void (*input)(hl::Script&) = nullptr;
        int answer;
    };
    const Case cases[] = {
        {"yes", [](hl::Script& s) { Tap(s, 400, 300); }, 1},
        {"no", [](hl::Script& s) { Tap(s, 400, 330); }, 0},
        {"Enter", [](hl::Script& s) { s.Key(plat::vk::Return); }, 1},
        {"Escape", [](hl::Script& s) { s.Key(plat::vk::Escape); }, 0},
        {"right button", [](hl::Script& s) { Tap(s, 420, 280, 2); }, 0},
        {"outside, then Enter", [](hl::Script& s) { Tap(s, 100, 100).Wait(300).Key(plat::vk::Return); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSounds();
        Point at(-1, -1);
        hl::SetPumpHook([&] {
            if (MessageBox* box = TopBox()) at = box->position;
        });
        hl::Script s;
        s.MoveTo(400, 300).Wait(kApart);
        c.input(s);
        hl::Play(s);
        EXPECT_EQ(ConfirmBox(nullptr, 2, g_MainWindowHandle), c.answer);
        hl::SetPumpHook(nullptr);
        EXPECT_EQ(at.x, 368);
        EXPECT_EQ(at.y, 276);
        EXPECT_EQ(PlayedSounds(), std::vector<int>{c.answer ? 25 : 26});
        EXPECT_EQ(TopBox(), nullptr);
        Pump(200);
    }
}

TEST_F(PopupBoxTest, ConfirmBoxIsDraggedByItsPlate) {
    Backdrop back;
    Point before, after;
    bool seen = false, saved = false;
    hl::SetPumpHook([&] {
        MessageBox* box = TopBox();
        if (!box) return;
        if (!seen) before = box->position;
        seen = true;
        after = box->position;
        if (!saved && hl::Now() > 1700 + kApart) {
            saved = true;
            SaveFrame("confirm_box_dragged");
        }
    });
    // Grab the plate's top strip, carry the box 150 right and 100 down, then answer.
    hl::Play(hl::Script().MoveTo(400, 300).Wait(kApart).MoveTo(390, 281).Wait(20).Press(390, 281).Wait(60).MoveTo(450, 330)
                 .Wait(60).MoveTo(540, 381).Wait(60).Release(540, 381).Wait(600).Key(plat::vk::Escape));
    EXPECT_EQ(ConfirmBox(nullptr, 5, g_MainWindowHandle), 0);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(before.x, 368);
    EXPECT_EQ(before.y, 276);
    EXPECT_EQ(after.x, 518);
    EXPECT_EQ(after.y, 376);
}

// A question with a text: the box is placed by the text's size; the yes button plays its
// press frames before the answer.
TEST_F(PopupBoxTest, ConfirmBoxPicture) {
    Backdrop back;
    bool pressing = false;
    hl::SetPumpHook([&] {
        MessageBox* box = TopBox();
        if (!box || pressing || !box->buttons[1] || box->buttons[1]->frameIndex != 3) return;
        pressing = true;
        SaveFrame("confirm_box_pressing_yes");
    });
    hl::Script s;
    hl::Play(Tap(s.MoveTo(300, 200).Wait(kApart), 300, 200));
    EXPECT_EQ(ConfirmBox(nullptr, 2, g_MainWindowHandle), 1);
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(pressing);
}

namespace {

// A screen that asks its question once a click on it has been let go, as the home screen's 終
// does: its loop ends at the press, waits for the release, and the question follows at once.
struct AskOnAClick {
    // A click at (400, 300) opens the question, then one at (x, y) after each of `gaps` (each a
    // press and its release together, as xdotool clicks); Escape (no) once they are all in,
    // should none answer. The answer of the question.
    static int Run(const std::vector<uint32_t>& gaps, int x, int y) {
        Backdrop back;
        hl::Script s;
        s.MoveTo(400, 300).Wait(kApart).Press(400, 300).Release(400, 300);
        for (uint32_t gap : gaps) s.Wait(gap).MoveTo(x, y).Press(x, y).Release(x, y);
        s.Wait(kApart).Key(plat::vk::Escape);
        hl::Play(s);
        g_ModalResult = -1;
        struct Screen : Window {
            int OnButton1(Event&) override { return 1; }
            void OnNotify(Event& e) override {
                if (e.type == EventButton1) g_ModalResult = 1;
            }
        } screen;
        screen.Create(g_MainWindowHandle, 0x7F, 0, 0, 0, 800, 600, 0xFFFF);
        screen.Show();
        ModalLoop::Run(g_MainWindowHandle);
        screen.Close();
        return ConfirmBox(nullptr, 2, g_MainWindowHandle);
    }
};

}  // namespace

// The box stands under the pointer with yes under it, so the second press of a double click whose
// first press opened it would land on yes: it answers nothing, nor does any later press of that
// run of quick clicks, whatever the time between the presses within the double-click time
// (xdotool's click --repeat 2 --delay 200, 330, 420). Each case ends with Escape (no).
TEST_F(PopupBoxTest, TheSecondPressOfADoubleClickDoesNotAnswerTheBoxItsFirstOpened) {
    struct Case {
        const char* name;
        std::vector<uint32_t> gaps;  // between the presses after the first
    };
    const Case cases[] = {
        {"200 ms apart", {200}}, {"330 ms apart", {330}}, {"420 ms apart", {420}}, {"a triple click", {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AskOnAClick::Run(c.gaps, 400, 300), 0);
        EXPECT_EQ(TopBox(), nullptr);
        Pump(kApart);
    }
}

// Any other press on yes answers at the first click, however soon after the box stood: a click
// made after the double-click time, one made far from the first, the yes of a box that no click
// opened, clicked at once.
TEST_F(PopupBoxTest, AnyOtherClickOnYesAnswersAtOnce) {
    EXPECT_EQ(AskOnAClick::Run({kApart}, 400, 300), 1) << "after the double-click time";
    Pump(kApart);
    // The box stands at (368, 276) under the first press; its yes reaches (437, 317), further than
    // a double click's presses lie apart.
    EXPECT_EQ(AskOnAClick::Run({200}, 434, 300), 1) << "34 pixels on";
    Pump(kApart);
    Backdrop back;
    for (const uint32_t after : {0u, 1u, 20u}) {
        SCOPED_TRACE(after);
        PlayAndPump(hl::Script().MoveTo(400, 300), kApart);
        bool played = false;
        hl::SetPumpHook([&] {
            MessageBox* box = TopBox();
            if (!box || played) return;
            played = true;
            hl::Play(hl::Script().Wait(after).Press(400, 300).Release(400, 300).Wait(kApart).Key(plat::vk::Escape));
        });
        EXPECT_EQ(ConfirmBox(nullptr, 2, g_MainWindowHandle), 1);
        hl::SetPumpHook(nullptr);
    }
}

// A button already down when the box opens must be let go before it answers, even when the
// box's first look at the input comes late (the program held up between drawing the box and its
// loop): the press was made before the question stood. Each case ends with Escape (no).
TEST_F(PopupBoxTest, AButtonDownAtTheOpeningIsLetGoFirst) {
    Backdrop back;
    for (const int button : {1, 2}) {
        SCOPED_TRACE(button);
        PlayAndPump(hl::Script().MoveTo(400, 300).Wait(kApart).Press(400, 300, button));
        bool stalled = false;
        hl::SetPumpHook([&] {
            MessageBox* box = TopBox();
            if (!box || stalled) return;
            stalled = true;
            hl::Advance(300);
        });
        hl::Play(hl::Script().Wait(300).Release(400, 300, button).Wait(kApart).Key(plat::vk::Escape));
        EXPECT_EQ(ConfirmBox(nullptr, 2, g_MainWindowHandle), 0) << "the held press answered";
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(stalled);
        Pump(kApart);
    }
}

// With the pointer off the window (the question of a close from the window's frame) there is no
// mouse to stand by: the box stands centred on the display, not in its corner over the date.
TEST_F(PopupBoxTest, WithThePointerOffTheWindowTheBoxStandsCentred) {
    Backdrop back;
    PlayAndPump(hl::Script().MoveTo(400, 300).Wait(20).Leave());
    Point at(-1, -1);
    hl::SetPumpHook([&] {
        if (MessageBox* box = TopBox()) at = box->position;
    });
    hl::Play(hl::Script().Wait(100).Key(plat::vk::Escape));
    EXPECT_EQ(ConfirmBox(nullptr, 2, g_MainWindowHandle), 0);
    EXPECT_EQ(at.x, (800 - 76) / 2);
    EXPECT_EQ(at.y, (600 - 72) / 2);
    // Below a question at the foot of the display it still stands centred, clear of it.
    at = Point(-1, -1);
    hl::Play(hl::Script().Wait(100).Key(plat::vk::Escape));
    EXPECT_EQ(ConfirmBox(nullptr, 2, g_MainWindowHandle, {Rect(256, 464, 528, 60)}), 0);
    EXPECT_EQ(at.x, (800 - 76) / 2);
    EXPECT_EQ(at.y, (600 - 72) / 2);
    // A notice the same: 30 bytes make it 288 x 56.
    at = Point(-1, -1);
    hl::Play(hl::Script().Wait(300).Key(plat::vk::Return));
    ShowNoticeBox("貼り付け可能な文字がありません", 1, g_MainWindowHandle);
    EXPECT_EQ(at.x, (800 - 288) / 2);
    EXPECT_EQ(at.y, (600 - 56) / 2);
    hl::SetPumpHook(nullptr);
}

// A box that would cover what is to stay readable stands under the question when there is room,
// else moves up or down the least it can; with no room on the display it stays where the mouse
// put it.
TEST(PlaceClearOf, MovesTheLeastToStandClear) {
    const Rect question(256, 464, 528, 60);  // two lines of a dialogue window
    const Rect panel(256, 276, 304, 56);
    struct Case {
        const char* name;
        Rect box;
        std::vector<Rect> keepClear;
        int32_t y;
    };
    const Case cases[] = {
        {"clear already", Rect(368, 100, 76, 72), {question, panel}, 100},
        {"over a full page", Rect(368, 470, 76, 72), {Rect(256, 464, 528, 120)}, 464 - 72 - 4},
        {"over two lines", Rect(368, 470, 76, 72), {question}, 464 + 60 + 4},
        {"over the panel: under the question", Rect(368, 266, 76, 72), {question, panel}, 464 + 60 + 4},
        {"over the panel, a full page below", Rect(368, 266, 76, 72), {Rect(256, 464, 528, 120), panel}, 276 - 72 - 4},
        {"no room at all", Rect(368, 10, 76, 72), {Rect(0, 0, 800, 600)}, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceClearOf(c.box, c.keepClear, 600), c.y) << c.name;
}

// Notices of styles 1 and 4 wait under the animated prompt cursor until a click.
TEST_F(PopupBoxTest, NoticesWaitUnderThePromptCursor) {
    Backdrop back;
    for (int32_t style : {1, 4}) {
        SCOPED_TRACE(style);
        const int32_t depth = g_Cursor.Depth();
        int32_t cursor = -1;
        Point at(-1, -1);
        hl::SetPumpHook([&] {
            MessageBox* box = TopBox();
            if (!box) return;
            at = box->position;
            if (g_Cursor.Depth() == depth + 1 && g_Cursor.current.count == 1) cursor = g_Cursor.current.indexes[0];
        });
        hl::Script s;
        hl::Play(Tap(s.MoveTo(300, 300).Wait(505), 600, 500));
        const uint32_t start = hl::Now();
        ShowNoticeBox("貼り付け可能な文字がありません", style, g_MainWindowHandle);
        hl::SetPumpHook(nullptr);
        EXPECT_GE(hl::Now() - start, 500u);
        EXPECT_EQ(cursor, 3);
        EXPECT_EQ(g_Cursor.Depth(), depth);
        EXPECT_EQ(TopBox(), nullptr);
        // 30 bytes: the box is 288 wide, its text under the cursor.
        EXPECT_EQ(at.x, 300 - ((240 + 16 - 56) / 2 + 28));
        EXPECT_EQ(at.y, 300 - 44);
        Pump(100);
    }
    MessageBox box;
    box.Open(100, 100, "クリップボードにコピーしました", 1, g_MainWindowHandle);
    MessageBox second;
    second.Open(100, 200, "貼り付け可能な文字がありません\n二行目の文", 4, g_MainWindowHandle);
    MessageBox plain;
    plain.Open(100, 320, "枠の種類二", 0, g_MainWindowHandle);
    MessageBox thin;
    thin.Open(400, 320, "枠の種類一", 3, g_MainWindowHandle);
    SaveFrame("notice_boxes");
}
