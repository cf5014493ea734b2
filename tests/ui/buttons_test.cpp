// Buttons driven by scripted input through the modal loop: picture buttons and their three
// looks, caption buttons, the repeat button's times, the latch, the yes/no pair of animated
// buttons with hover and press frames, toggle buttons as page tabs, and the refusals of mask
// buttons (transparent pixels, a running animation, a covering window).
#include "ui/buttons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/image_cache.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

constexpr uint16_t kBack = 0x2D6B;
const Rect kHole(296, 196, 8, 8);  // transparent pixels of the screen, under a button's corner
constexpr int32_t kDone = -2;       // the loop's result when the script's closing key came

// The owner of the buttons: a full screen with a hole in its background, recording what is
// notified. Escape ends the loop with kDone.
class ButtonScreen : public Window {
public:
    std::function<void(Event&)> onEvent;
    ButtonScreen() { Create(g_MainWindowHandle, 0x60, 0, 0, 0, 800, 600, 0xFFFF); }
    ~ButtonScreen() override {
        if (style & kStyleShown) Close();
    }
    void Draw() override {
        FillRect(0, 0, 800, 600, 0, 0, kBack);
        FillRect(kHole.x, kHole.y, kHole.w, kHole.h, 0, 0, 0);
        CaptureButtonBackgrounds(*this);
    }
    void OnNotify(Event& e) override {
        if (e.type == EventKey && e.result == plat::vk::Escape) g_ModalResult = kDone;
        if (onEvent) onEvent(e);
    }
    void OnTick(Event& e) override { TickButtons(*this, e); }
};

// A press event at a point of the screen, as the dispatch hands it to a child.
Event PressAt(int x, int y) {
    Event e;
    e.type = EventButton1;
    e.x = x;
    e.y = y;
    return e;
}

class ButtonsTest : public WidgetTest {
protected:
    // A press on the control while a window above overlaps it at `cover`; 1 when taken.
    static int PressWhileCovered(Window& screen, Control& control, const Rect& cover, int x, int y) {
        Window above;
        above.Create(g_MainWindowHandle, 0x61, 0, cover.x, cover.y, cover.w, cover.h, 0xFFFF);
        above.Show();
        Event e = PressAt(x, y);
        screen.SelectForDrawing();
        const int taken = control.OnButton1(e);
        above.Close();
        return taken;
    }
    // Plays the script and runs a loop on the screen until a press with one of the ids (the
    // result) or the closing Escape (kDone).
    int32_t RunScript(ButtonScreen& screen, hl::Script script, std::vector<int> ids) {
        screen.onEvent = [ids, prev = screen.onEvent](Event& e) {
            if (prev) prev(e);
            if (e.type == EventButton1)
                for (int id : ids)
                    if (e.result == id) g_ModalResult = id;
        };
        hl::Play(script.Wait(300).Key(plat::vk::Escape));
        const int32_t result = ModalLoop::Run(g_MainWindowHandle);
        while (!hl::ScriptDone()) g_App.PumpMessage();
        screen.onEvent = nullptr;
        return result;
    }
    // Pixels of one colour inside a rectangle of the window.
    static std::vector<Point> PixelsOf(const Window& w, const Rect& r, uint16_t colour) {
        std::vector<Point> at;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x)
                if (*w.dib.At(x, y) == colour) at.push_back(Point(x, y));
        return at;
    }
};

}  // namespace

TEST_F(ButtonsTest, PictureButtonLooksAndClicks) {
    ButtonScreen screen;
    PictureButton a(1, Rect(20, 20, 64, 56), 3883, 3884, 0xFFFF, 3889);
    PictureButton b(2, Rect(100, 20, 64, 56), 3885, 3886, 0xFFFF);  // disabled picture: the normal one
    screen.AddChild(&a);
    screen.AddChild(&b);
    screen.Show();
    EXPECT_TRUE(ShowsImage(screen, 3883, 20, 20, false));
    a.enabled = 0;
    a.Redraw();
    EXPECT_TRUE(ShowsImage(screen, 3889, 20, 20, false));
    a.enabled = 1;
    a.Redraw();
    b.enabled = 0;
    b.Redraw();
    EXPECT_TRUE(ShowsImage(screen, 3885, 100, 20, false));

    struct Case {
        const char* name;
        std::function<void(hl::Script&)> input;
        int32_t result;
    };
    const Case cases[] = {
        {"released inside", [](hl::Script& s) { Tap(s, 40, 40); }, 1},
        // A touchpad's tap: the release is already waiting when the press is handled.
        {"a quick tap", [](hl::Script& s) { s.MoveTo(40, 40).Wait(20).Press(40, 40).Release(40, 40); }, 1},
        {"released outside", [](hl::Script& s) { s.MoveTo(40, 40).Wait(20).Press(40, 40).Wait(60).MoveTo(300, 300).Wait(60).Release(300, 300); }, kDone},
        {"moved out and back", [](hl::Script& s) { s.MoveTo(40, 40).Wait(20).Press(40, 40).Wait(60).MoveTo(300, 300).Wait(60).MoveTo(50, 50).Wait(60).Release(50, 50); }, 1},
        {"a disabled button", [](hl::Script& s) { Tap(s, 120, 40); }, kDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool pressedLook = false;
        hl::SetPumpHook([&] { pressedLook = pressedLook || (a.flags & kControlPressed); });
        hl::Script s;
        c.input(s.Wait(50));
        EXPECT_EQ(RunScript(screen, s, {1, 2}), c.result);
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(pressedLook || c.result == kDone);
        EXPECT_TRUE(ShowsImage(screen, 3883, 20, 20, false));  // the normal look again
    }

    // A window above that overlaps the button: the press is refused.
    EXPECT_EQ(PressWhileCovered(screen, a, Rect(60, 0, 100, 100), 30, 40), 0);
    screen.RemoveChild(&a);
    screen.RemoveChild(&b);
}

// The caption moves one pixel right and down when pressed, takes the pressed colour of the
// high half, is printed shaded while disabled and not at all when it is wider than the button.
TEST_F(ButtonsTest, CaptionButtonLooks) {
    ButtonScreen screen;
    const uint16_t red = 0x7C00, blue = 0x001F;
    CaptionButton c(3, Rect(200, 20, 120, 32), "Caption", 0x56B5, red | uint32_t(blue) << 16, 0xFFFF);
    CaptionButton narrow(4, Rect(200, 70, 40, 32), "TooWideCaption", 0x56B5, red, 0xFFFF);
    screen.AddChild(&c);
    screen.AddChild(&narrow);
    screen.Show();
    const Rect area(200, 20, 120, 32);
    const std::vector<Point> normal = PixelsOf(screen, area, red);
    ASSERT_FALSE(normal.empty());
    c.DrawState(1);
    std::vector<Point> pressed = PixelsOf(screen, area, blue);
    ASSERT_EQ(pressed.size(), normal.size());
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_EQ(pressed[i].x, normal[i].x + 1);
        EXPECT_EQ(pressed[i].y, normal[i].y + 1);
    }
    EXPECT_EQ(*screen.dib.At(201, 21), 0x1979);  // the pressed bevel: dark inner edge
    c.enabled = 0;
    c.DrawState(0);
    const size_t shaded = PixelsOf(screen, area, red).size();
    EXPECT_GT(shaded, 0u);
    EXPECT_LT(shaded, normal.size());
    EXPECT_TRUE(PixelsOf(screen, Rect(200, 70, 40, 32), red).empty());
    c.enabled = 1;
    c.SetCaption("OK");
    EXPECT_LT(PixelsOf(screen, area, red).size(), normal.size());
    screen.RemoveChild(&c);
    screen.RemoveChild(&narrow);
}

// Held down, a repeat button with a 100 ms interval reports at the press, after 500 ms and then
// every 100 ms; the owner counts the reports. After the release the event is type 0, 0xE00F.
TEST_F(ButtonsTest, RepeatButtonTimes) {
    ButtonScreen screen;
    RepeatButton r(5, Rect(20, 100, 64, 56), 3883, 3884, 0xFFFF, 100);
    screen.AddChild(&r);
    screen.Show();
    std::vector<uint32_t> times;
    std::vector<uint16_t> counts;
    screen.onEvent = [&](Event& e) {
        if (e.type == EventButton1 && e.result == 5) {
            times.push_back(hl::Now());
            counts.push_back(r.repeatCount);
            EXPECT_TRUE(r.flags & kControlPressed);
        }
        if (e.type == 0 && e.result == 0xE00F) g_ModalResult = 0;
    };
    hl::Play(hl::Script().MoveTo(40, 120).Wait(30).Press(40, 120).Wait(870).Release(40, 120));
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
    ASSERT_EQ(times.size(), 5u);
    const uint32_t gaps[] = {500, 100, 100, 100};
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], gaps[i - 1]);
        EXPECT_LE(times[i] - times[i - 1], gaps[i - 1] + 5);
    }
    EXPECT_EQ(counts, (std::vector<uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.repeatCount, 0);
    EXPECT_FALSE(r.flags & kControlPressed);
    // A quick tap, its release waiting behind the press, reports once.
    times.clear();
    hl::Play(hl::Script().MoveTo(40, 120).Wait(30).Press(40, 120).Release(40, 120));
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
    EXPECT_EQ(times.size(), 1u);
    EXPECT_FALSE(r.flags & kControlPressed);
    screen.RemoveChild(&r);
}

TEST_F(ButtonsTest, LatchButtonKeepsItsPressedLook) {
    ButtonScreen screen;
    LatchButton l(6, Rect(20, 200, 64, 56), 3883, 3884, 0xFFFF);
    screen.AddChild(&l);
    screen.Show();
    hl::Script s;
    EXPECT_EQ(RunScript(screen, Tap(s.Wait(50), 40, 220), {6}), 6);
    EXPECT_TRUE(l.flags & kControlPressed);
    EXPECT_TRUE(ShowsImage(screen, 3884, 20, 200, false));
    hl::Script again;
    EXPECT_EQ(RunScript(screen, Tap(again.Wait(50), 40, 220), {6}), kDone);  // pressed: refused
    l.flags &= uint8_t(~kControlPressed);
    // A quick tap, its release waiting behind the press, latches it as well.
    hl::Script tap;
    EXPECT_EQ(RunScript(screen, tap.Wait(50).MoveTo(40, 220).Wait(20).Press(40, 220).Release(40, 220), {6}), 6);
    EXPECT_TRUE(l.flags & kControlPressed);
    l.flags &= uint8_t(~kControlPressed);
    hl::Script released;
    EXPECT_EQ(RunScript(screen, released.Wait(50).MoveTo(40, 220).Wait(20).Press(40, 220).Wait(50).MoveTo(200, 400).Wait(50).Release(200, 400), {6}),
              kDone);
    EXPECT_FALSE(l.flags & kControlPressed);  // released outside: the look is off again
    screen.RemoveChild(&l);
}

namespace {
const int32_t kYesFrames[] = {3768, 3696, 3697, 3698, 3699, 3700, -1};
const int32_t kNoFrames[] = {3769, 3701, 3702, 3703, 3704, 3705, -1};
const int32_t kFlashOnly[] = {-2, 741, -1};
const int32_t kTabOff[] = {3883, 3885, 3884, -1};  // from the off look to the on look
const int32_t kTabOn[] = {3884, 3886, 3883, -1};   // from the on look to the off look
}  // namespace

// The yes/no pair: the hover picture while the mouse is on a drawn pixel of the button, and a
// click that plays the five press frames, one every 50 ms, before it is reported.
TEST_F(ButtonsTest, AnimatedYesNoPair) {
    ButtonScreen screen;
    AnimatedButton yes(0x100, Rect(300, 200, 64, 28), Rect(0, 0, 64, 28), 0xFFFF, 0, kYesFrames, 3810);
    AnimatedButton no(0x200, Rect(300, 232, 64, 28), Rect(0, 0, 64, 28), 0xFFFF, 0, kNoFrames, 3811);
    screen.AddChild(&yes);
    screen.AddChild(&no);
    screen.Show();
    EXPECT_TRUE(ShowsImage(screen, 3768, 300, 200, true));
    EXPECT_TRUE(ShowsImage(screen, 3769, 300, 232, true));

    // Hover on the no button, then away.
    bool hovered = false;
    hl::SetPumpHook([&] {
        if (no.hoverState && !hovered) {
            hovered = true;
            EXPECT_TRUE(ShowsImage(screen, 3811, 300, 232, true));
            SaveFrame("buttons_yes_no_hover");
        }
    });
    hl::Script s;
    EXPECT_EQ(RunScript(screen, s.Wait(50).MoveTo(330, 245).Wait(200).MoveTo(600, 500).Wait(200), {0x100, 0x200}), kDone);
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(hovered);
    EXPECT_EQ(no.hoverState, 0);
    EXPECT_TRUE(ShowsImage(screen, 3769, 300, 232, true));

    // A click on yes: frames 1..5 at 50 ms, then the report with 3700 left drawn.
    std::vector<int32_t> frames;
    std::vector<uint32_t> times;
    hl::SetPumpHook([&] {
        if (frames.empty() ? yes.frameIndex > 0 : yes.frameIndex != frames.back()) {
            frames.push_back(yes.frameIndex);
            times.push_back(hl::Now());
        }
    });
    hl::Script click;
    EXPECT_EQ(RunScript(screen, Tap(click.Wait(50), 330, 214), {0x100, 0x200}), 0x100);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5, -1}));
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 50u);
        EXPECT_LE(times[i] - times[i - 1], 55u);
    }
    EXPECT_TRUE(ShowsImage(screen, 3700, 300, 200, true));
    EXPECT_TRUE(PlayedSounds().empty());  // no click sound
    SaveFrame("buttons_yes_pressed");

    // Refused: a transparent pixel of the screen under the button's rounded corner, and a press
    // while the button is covered.
    screen.SelectForDrawing();
    Event corner = PressAt(300, 200);
    EXPECT_EQ(*screen.dib.At(300, 200), 0);
    EXPECT_EQ(yes.OnButton1(corner), 0);
    EXPECT_EQ(PressWhileCovered(screen, no, Rect(340, 220, 100, 100), 310, 240), 0);
    screen.RemoveChild(&yes);
    screen.RemoveChild(&no);
}

// A list without an idle picture shows the saved background alone, and its last frame when
// pressed.
TEST_F(ButtonsTest, ListWithoutIdlePicture) {
    ButtonScreen screen;
    AnimatedButton flash(7, Rect(500, 300, 44, 32), Rect(0, 0, 44, 32), 0xFFFF, 0, kFlashOnly, -1);
    screen.AddChild(&flash);
    screen.Show();
    for (int32_t y = 300; y < 332; ++y)
        for (int32_t x = 500; x < 544; ++x) ASSERT_EQ(*screen.dib.At(x, y), kBack);
    flash.DrawState(1);
    EXPECT_TRUE(ShowsImage(screen, 741, 500, 300, true));
    EXPECT_NE(*screen.dib.At(502, 316), kBack);
    flash.DrawState(0);
    EXPECT_EQ(*screen.dib.At(502, 316), kBack);
    screen.RemoveChild(&flash);
}

// Two page tabs: switched on, a tab plays its off list (ending on its on picture) on the
// ticks; a tab that is on, or whose animation runs, refuses a click; the click sound plays.
TEST_F(ButtonsTest, ToggleButtonsAsPageTabs) {
    ButtonScreen screen;
    ToggleButton first(8, Rect(20, 400, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 1, kTabOff, kTabOn, 3887, 3888);
    ToggleButton second(9, Rect(90, 400, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 1, kTabOff, kTabOn, 3887, 3888);
    screen.AddChild(&first);
    screen.AddChild(&second);
    first.SetOn(1);
    screen.Show();
    EXPECT_EQ(first.AnimationList(), kTabOff);
    auto tick = [&] {
        Event e;
        e.type = EventTick;
        screen.OnTick(e);
    };
    Event e = PressAt(40, 420);
    screen.SelectForDrawing();
    EXPECT_EQ(first.OnButton1(e), 0);  // its animation is running
    tick();
    EXPECT_TRUE(ShowsImage(screen, 3885, 20, 400, true));
    tick();
    EXPECT_TRUE(ShowsImage(screen, 3884, 20, 400, true));
    tick();
    EXPECT_EQ(first.frameIndex, -1);
    EXPECT_TRUE(first.IsOn());
    EXPECT_EQ(first.OnButton1(e), 0);  // on: refused
    EXPECT_TRUE(ShowsImage(screen, 3883, 90, 400, true));

    // A click on the second tab: the owner switches the tabs over.
    screen.onEvent = [&](Event& ev) {
        if (ev.type == EventButton1 && ev.result == 9) {
            first.SetOn(0);
            second.SetOn(1);
        }
    };
    hl::Script s;
    RunScript(screen, Tap(s.Wait(50), 120, 430), {});
    EXPECT_FALSE(first.IsOn());
    EXPECT_TRUE(second.IsOn());
    EXPECT_EQ(PlayedSounds(), std::vector<int>{30});
    EXPECT_TRUE(ShowsImage(screen, 3883, 20, 400, true));
    EXPECT_TRUE(ShowsImage(screen, 3884, 90, 400, true));
    SaveFrame("buttons_tabs");
    screen.RemoveChild(&first);
    screen.RemoveChild(&second);
}

// Every kind of button on one screen, for a person to look at.
TEST_F(ButtonsTest, AllButtonsPicture) {
    ButtonScreen screen;
    PictureButton normal(1, Rect(20, 20, 64, 56), 3883, 3884, 0xFFFF, 3889);
    PictureButton pressed(2, Rect(100, 20, 64, 56), 3883, 3884, 0xFFFF, 3889);
    PictureButton disabled(3, Rect(180, 20, 64, 56), 3883, 3884, 0xFFFF, 3889);
    CaptionButton caption(4, Rect(20, 100, 120, 32), "Caption", 0x56B5, 0x0421, 0xFFFF);
    CaptionButton captionPressed(5, Rect(160, 100, 120, 32), "Caption", 0x56B5, 0x0421 | 0x7C00u << 16, 0xFFFF);
    CaptionButton captionDisabled(6, Rect(300, 100, 120, 32), "Caption", 0x56B5, 0x0421, 0xFFFF);
    AnimatedButton yes(0x100, Rect(20, 160, 64, 28), Rect(0, 0, 64, 28), 0xFFFF, 0, kYesFrames, 3810);
    AnimatedButton no(0x200, Rect(20, 192, 64, 28), Rect(0, 0, 64, 28), 0xFFFF, 0, kNoFrames, 3811);
    ToggleButton tabOn(8, Rect(120, 160, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 0, kTabOff, kTabOn, -1, -1);
    ToggleButton tabOff(9, Rect(190, 160, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 0, kTabOff, kTabOn, -1, -1);
    disabled.enabled = 0;
    captionDisabled.enabled = 0;
    pressed.flags |= kControlPressed;
    captionPressed.flags |= kControlPressed;
    tabOn.flags |= kControlPressed;
    for (HotSpot* b : std::initializer_list<HotSpot*>{&normal, &pressed, &disabled, &caption, &captionPressed,
                                                      &captionDisabled, &yes, &no, &tabOn, &tabOff})
        screen.AddChild(b);
    screen.Show();
    for (int32_t f = 1; f <= 5; ++f) g_ImageCache.DrawImage(3695 + f, 280 + 70 * (f - 1), 160, 4, &screen, 0);
    for (int32_t f = 1; f <= 5; ++f) g_ImageCache.DrawImage(3862 + f, 280 + 70 * (f - 1), 200, 4, &screen, 0);
    g_ImageCache.DrawImage(3810, 280, 240, 4, &screen, 0);
    g_ImageCache.DrawImage(3811, 350, 240, 4, &screen, 0);
    g_ImageCache.DrawImage(3891, 420, 240, 4, &screen, 0);
    g_ImageCache.DrawImage(3893, 490, 240, 4, &screen, 0);
    g_ImageCache.DrawImage(3877, 560, 240, 4, &screen, 0);
    g_ImageCache.DrawImage(3878, 630, 240, 4, &screen, 0);
    SaveFrame("buttons");
    EXPECT_TRUE(ShowsImage(screen, 3884, 100, 20, false));
    EXPECT_TRUE(ShowsImage(screen, 3889, 180, 20, false));
    EXPECT_TRUE(ShowsImage(screen, 3884, 120, 160, true));
    for (HotSpot* b : std::initializer_list<HotSpot*>{&normal, &pressed, &disabled, &caption, &captionPressed,
                                                      &captionDisabled, &yes, &no, &tabOn, &tabOff})
        screen.RemoveChild(b);
}
