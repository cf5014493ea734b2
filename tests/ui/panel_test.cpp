// Panels: the slide arithmetic, the state tests of the slide operations, the order key of a
// panel raised for its slide, presses on transparent pixels, and a screen of three panels
// opened and closed with and without window animations (written as PNG frames).
#include "ui/panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "ui/buttons.h"
#include "ui/frames.h"
#include "ui/modal_loop.h"
#include "ui/widget_fixture.h"

namespace hl = plat::headless;

namespace {

// A panel that draws a frame of its kind and counts the ends of its slides.
class FramePanel : public Panel {
public:
    int32_t kind = 0;
    std::vector<int32_t> done;
    void Draw() override { DrawWindowFrame(this, 0, 0, w, h, kind); }
    void OnSlideDone(int32_t newState) override { done.push_back(newState); }
};

// A full-screen window holding panels.
class PanelScreen : public Window {
public:
    PanelScreen() { Create(g_MainWindowHandle, 0x40, 0, 0, 0, 800, 600, 0xFFFF); }
    ~PanelScreen() override {
        if (style & kStyleShown) Close();
    }
    void Draw() override {
        for (int32_t y = 0; y < 600; y += 40) FillRect(0, y, 800, 40, 0, 0, uint16_t((y / 40) % 2 ? 0x2D6B : 0x2529));
    }
    void OnTick(Event& e) override { TickButtons(*this, e); }
};

class PanelTest : public WidgetTest {
protected:
    // A panel of the screen, created where its state puts it.
    std::unique_ptr<FramePanel> AddPanel(PanelScreen& screen, int32_t kind, Point hiddenA, Point shown, Point hiddenB,
                                         int32_t step, int32_t state, int32_t keepOnTop = 0) {
        auto p = std::make_unique<FramePanel>();
        p->kind = kind;
        PanelMotion m;
        m.hiddenA = hiddenA;
        m.shown = shown;
        m.hiddenB = hiddenB;
        m.stepA = m.stepB = step;
        m.keepOnTop = keepOnTop;
        const Point at = state == kPanelHiddenA ? hiddenA : state == kPanelShown ? shown : hiddenB;
        p->state = state;
        p->Create(uint16_t(0x50 + kind), 0x0080, at.x, at.y, 200, 160, m, 0xFFFF);
        screen.AddChild(p.get());
        return p;
    }
    static void Tick(Panel& p) {
        Event e;
        e.type = EventTick;
        p.OnTick(e);
    }
    // The ids of the screen's children in list order.
    static std::vector<uint16_t> Order(Window& w) {
        std::vector<uint16_t> ids;
        for (HotSpot* c = w.firstChild; c; c = c->link2) ids.push_back(c->id);
        return ids;
    }
};

}  // namespace

TEST_F(PanelTest, SlideArithmetic) {
    struct Case {
        const char* name;
        Point from, to;
        int32_t step;
        Point afterStart;       // where the remainder put it
        uint32_t ticks;         // ticks the slide takes
        int32_t stateAfterStart;
    };
    const Case cases[] = {
        {"250 with step 100: 50 at once, then two ticks", {0, 100}, {250, 100}, 100, {50, 100}, 2, kPanelSliding},
        {"leftwards", {300, 100}, {50, 100}, 100, {250, 100}, 2, kPanelSliding},
        {"different x and y: only vertically", {0, 0}, {80, 250}, 100, {0, 50}, 2, kPanelSliding},
        {"upwards by whole steps", {0, 300}, {0, 100}, 100, {0, 300}, 2, kPanelSliding},
        {"40 with step 100: at once", {0, 100}, {40, 100}, 100, {40, 100}, 0, kPanelShown},
        {"no distance", {30, 100}, {30, 100}, 100, {30, 100}, 0, kPanelShown},
        {"step 0 moves at once", {0, 100}, {250, 100}, 0, {250, 100}, 0, kPanelShown},
        {"a negative step moves at once", {0, 0}, {0, -200}, -5, {0, -200}, 0, kPanelShown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScreen screen;
        screen.Show();
        auto p = AddPanel(screen, 0, c.from, c.to, c.from, 100, kPanelHiddenB);
        p->position = c.from;
        p->StartSlide(c.from, c.to, c.step, kPanelShown, 0);
        EXPECT_EQ(p->position.x, c.afterStart.x);
        EXPECT_EQ(p->position.y, c.afterStart.y);
        EXPECT_EQ(p->state, c.stateAfterStart);
        EXPECT_EQ(p->remainingTicks, c.ticks);
        for (uint32_t t = 0; t < c.ticks; ++t) {
            EXPECT_EQ(p->state, kPanelSliding);
            Tick(*p);
        }
        EXPECT_EQ(p->state, kPanelShown);
        EXPECT_EQ(p->position.y, c.to.y);
        if (c.from.y == c.to.y) {
            EXPECT_EQ(p->position.x, c.to.x);
        }
        EXPECT_EQ(p->done.size(), c.ticks ? 1u : 0u);
        Tick(*p);  // nothing more moves
        EXPECT_EQ(p->position.y, c.to.y);
    }
}

TEST_F(PanelTest, SlidesActOnlyInTheirSourceStates) {
    PanelScreen screen;
    screen.Show();
    auto p = AddPanel(screen, 0, {-300, 0}, {0, 0}, {0, 700}, 100, kPanelHiddenA);
    p->SlideOutToB(1);
    p->SlideOutToA(1);
    EXPECT_EQ(p->state, kPanelHiddenA);
    EXPECT_EQ(p->position.x, -300);
    p->SlideIn(0);
    EXPECT_EQ(p->state, kPanelSliding);
    p->SlideIn(0);  // a second start while sliding is refused
    p->SlideOutToB(0);
    Tick(*p);
    Tick(*p);
    Tick(*p);
    EXPECT_EQ(p->state, kPanelShown);
    EXPECT_EQ(p->position.x, 0);
    p->SlideOutToB(0);
    for (int i = 0; i < 7; ++i) Tick(*p);
    EXPECT_EQ(p->state, kPanelHiddenB);
    EXPECT_EQ(p->position.y, 700);
    EXPECT_EQ(p->done, (std::vector<int32_t>{kPanelShown, kPanelHiddenB}));
}

// A keep-on-top panel is raised to the end of its siblings while it slides; it stays raised
// after a slide out to A and takes its old place after a slide in or out to B, also when the
// slide had no distance to go.
TEST_F(PanelTest, RaisedPanelsGiveTheirOrderKeyBack) {
    PanelScreen screen;
    screen.Show();
    auto top = AddPanel(screen, 0, {-200, 0}, {0, 0}, {0, 600}, 100, kPanelShown, 1);
    auto other = AddPanel(screen, 1, {-200, 200}, {0, 200}, {0, 600}, 100, kPanelShown);
    HotSpot marker;  // an element with a key above the windows' 0
    marker.HotSpotWithBounds(0x77, 0, 0, 1, 1, 0x10);
    screen.AddChild(&marker);
    const std::vector<uint16_t> start = {top->id, other->id, 0x77};
    const std::vector<uint16_t> raised = {other->id, 0x77, top->id};
    const std::vector<uint16_t> back = {other->id, top->id, 0x77};
    ASSERT_EQ(Order(screen), start);

    top->SlideOutToA(1);
    EXPECT_EQ(Order(screen), raised);
    while (top->state == kPanelSliding) Tick(*top);
    EXPECT_EQ(top->state, kPanelHiddenA);
    EXPECT_EQ(Order(screen), raised);  // out to A: still raised

    top->SlideIn(1);
    EXPECT_EQ(Order(screen), raised);
    while (top->state == kPanelSliding) Tick(*top);
    EXPECT_EQ(Order(screen), back);

    top->SlideOutToB(1);
    EXPECT_EQ(Order(screen), (std::vector<uint16_t>{other->id, 0x77, top->id}));
    while (top->state == kPanelSliding) Tick(*top);
    EXPECT_EQ(Order(screen), back);

    // A slide without distance ends at once and gives the key back as well.
    top->StartSlide(top->position, top->position, 100, kPanelShown, 1);
    EXPECT_EQ(top->state, kPanelShown);
    EXPECT_EQ(Order(screen), back);
    // Without the flag nothing is raised.
    top->SlideOutToB(0);
    EXPECT_EQ(Order(screen), back);
    screen.RemoveChild(&marker);
}

// A press on a transparent pixel of a panel goes on to the window below it; one on a drawn
// pixel is taken.
TEST_F(PanelTest, PressesOnTransparentPixelsGoThrough) {
    PanelScreen screen;
    screen.Show();
    auto p = AddPanel(screen, 0, {0, 0}, {100, 100}, {0, 0}, 100, kPanelShown);
    screen.Redraw();
    struct Case {
        int x, y;
        int result;
    };
    // The frame's outer margin (4 pixels) is transparent; its background is drawn.
    for (const Case c : {Case{102, 150, screen.id}, Case{150, 150, p->id}, Case{110, 150, p->id}, Case{50, 50, screen.id}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Event e;
        e.type = EventButton1;
        e.x = c.x;
        e.y = c.y;
        ASSERT_EQ(screen.OnButton1(e), 1);
        EXPECT_EQ(e.result, c.result);
    }
}

// Three panels slide in from A and from B one step every 50 ms, then sound 31; closing slides
// them out to B the same way. With animations off the screen appears in one update, silent.
TEST_F(PanelTest, AScreenOpensAndClosesWithItsPanels) {
    Backdrop back(0x0000);
    PanelScreen screen;
    auto left = AddPanel(screen, 0, {-240, 60}, {40, 60}, {40, 640}, 70, kPanelHiddenA);
    auto middle = AddPanel(screen, 1, {300, -200}, {300, 220}, {300, 620}, 60, kPanelHiddenB);
    auto right = AddPanel(screen, 2, {820, 380}, {560, 380}, {560, 620}, 50, kPanelHiddenA);
    std::vector<uint32_t> stepTimes;
    int frames = 0;
    Point lastLeft = left->position;
    hl::SetPumpHook([&] {
        if (left->position.x == lastLeft.x && left->position.y == lastLeft.y) return;
        lastLeft = left->position;
        stepTimes.push_back(hl::Now());
        if (++frames % 2 == 0) SaveFrame("panels_opening_" + std::to_string(frames));
    });
    OpenAnimated(screen, 0);
    hl::SetPumpHook(nullptr);
    SaveFrame("panels_open");
    for (auto* p : {left.get(), middle.get(), right.get()}) {
        EXPECT_EQ(p->state, kPanelShown);
        EXPECT_EQ(p->position.x, p->shownPosition.x);
        EXPECT_EQ(p->position.y, p->shownPosition.y);
    }
    // The left panel: 280 pixels, 70 a tick, four ticks 50 ms apart.
    ASSERT_EQ(stepTimes.size(), 4u);
    for (size_t i = 1; i < stepTimes.size(); ++i) EXPECT_EQ(stepTimes[i] - stepTimes[i - 1], 50u);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{31});

    CloseAnimated(screen, 0);
    for (auto* p : {left.get(), middle.get(), right.get()}) {
        EXPECT_EQ(p->state, kPanelHiddenB);
        EXPECT_EQ(p->position.y, p->hiddenB.y);
    }
    EXPECT_FALSE(screen.style & kStyleShown);
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{31, 31}));

    // Once more without animations.
    ClearSounds();
    SetWindowAnimationOn(0);
    screen.Create(g_MainWindowHandle, 0x40, 0, 0, 0, 800, 600, 0xFFFF);
    left->state = kPanelHiddenB;
    const uint32_t before = hl::Now();
    const int presents = hl::PresentCount();
    OpenAnimated(screen, 0);
    EXPECT_EQ(hl::PresentCount(), presents + 1);
    EXPECT_LT(hl::Now() - before, 10u);
    for (auto* p : {left.get(), middle.get(), right.get()}) EXPECT_EQ(p->state, kPanelShown);
    EXPECT_TRUE(PlayedSounds().empty());
    SaveFrame("panels_open_at_once");
    CloseAnimated(screen, 0);
    EXPECT_FALSE(screen.style & kStyleShown);
    EXPECT_TRUE(PlayedSounds().empty());
}

namespace {

// A screen whose button ends its loop with 1, another button with 2, and Escape with 0.
class SlidingButtonScreen : public PanelScreen {
public:
    static constexpr uint16_t kButton = 0x61, kOther = 0x62;
    PictureButton button{kButton, Rect(600, 520, 56, 24), 1068, 1072, 0xFFFF};
    PictureButton other{kOther, Rect(100, 520, 56, 24), 1068, 1072, 0xFFFF};
    SlidingButtonScreen() {
        AddChild(&button);
        AddChild(&other);
    }
    ~SlidingButtonScreen() override {
        if (style & kStyleShown) Close();
        RemoveChild(&button);
        RemoveChild(&other);
    }
    void OnNotify(Event& e) override {
        if (e.type == EventButton1 && e.result == kButton) g_ModalResult = 1;
        if (e.type == EventButton1 && e.result == kOther) g_ModalResult = 2;
        if (e.type == EventKey && e.result == plat::vk::Escape) g_ModalResult = 0;
    }
};

}  // namespace

// A click that a screen's own slide-in keeps from being read (a quick one: press and release in
// one tick, as SDL hands one over) is the screen's: its loop takes it once the panels stand, however
// long they took, as the home screen's buttons are clicked while its panels still come in.
TEST_F(PanelTest, AClickMadeWhileTheScreenSlidesInIsTakenByItsLoop) {
    Backdrop back(0x0000);
    SlidingButtonScreen screen;
    auto slow = AddPanel(screen, 0, {-240, 60}, {40, 60}, {40, 640}, 40, kPanelHiddenA);  // seven ticks
    bool clicked = false;
    hl::SetPumpHook([&] {
        if (clicked || slow->position.x == slow->hiddenA.x) return;
        clicked = true;
        hl::Play(hl::Script().MoveTo(620, 530).Press(620, 530).Release(620, 530).Wait(1500).Key(plat::vk::Escape));
    });
    const uint32_t before = hl::Now();
    OpenAnimated(screen, 0);
    EXPECT_GE(hl::Now() - before, 300u) << "a slide of some length";
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 1) << "the click was lost";
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(clicked);
    screen.Close();
    screen.RemoveChild(slow.get());
}

// A quick click that waits for a busy screen is read where it was made, not where the pointer
// has gone since: it acts on the button it was made on, or, with the pointer off the window,
// on nothing (Escape then ends the loop with 0).
TEST_F(PanelTest, AClickReadLateActsWhereItWasMade) {
    Backdrop back(0x0000);
    struct Case {
        const char* name;
        void (*since)(hl::Script&);
        int32_t result;
    };
    const Case cases[] = {
        {"the pointer on another button", [](hl::Script& s) { s.MoveTo(120, 530); }, 1},
        {"the pointer on no button", [](hl::Script& s) { s.MoveTo(300, 300); }, 1},
        {"the pointer off the window", [](hl::Script& s) { s.Leave(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlidingButtonScreen screen;
        auto slow = AddPanel(screen, 0, {-240, 60}, {40, 60}, {40, 640}, 40, kPanelHiddenA);
        bool clicked = false;
        hl::SetPumpHook([&] {
            if (clicked || slow->position.x == slow->hiddenA.x) return;
            clicked = true;
            hl::Script s;
            s.MoveTo(620, 530).Press(620, 530).Release(620, 530).Wait(20);
            c.since(s);
            hl::Play(s.Wait(1500).Key(plat::vk::Escape));
        });
        OpenAnimated(screen, 0);
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), c.result);
        hl::SetPumpHook(nullptr);
        EXPECT_TRUE(clicked);
        screen.Close();
        screen.RemoveChild(slow.get());
        Pump(600);
    }
}

namespace {

// Every press a button or a window takes, by the id that took it.
using PressLog = std::vector<uint16_t>;

// A screen with a button at (600, 520); the first press taken on it or on a window over it does
// what a case asks. Escape ends its loop.
class FirstPressScreen : public PanelScreen {
public:
    static constexpr uint16_t kFirst = 0x63, kBrought = 0x64, kFar = 0x66;
    PictureButton first{kFirst, Rect(600, 520, 64, 56), 1068, 1072, 0xFFFF};
    PictureButton brought{kBrought, Rect(600, 520, 64, 56), 1068, 1072, 0xFFFF};
    PictureButton far{kFar, Rect(100, 100, 64, 56), 1068, 1072, 0xFFFF};
    std::function<void()> onFirst;
    PressLog& taken;
    explicit FirstPressScreen(PressLog& log) : taken(log) { AddChild(&first); }
    ~FirstPressScreen() override {
        if (style & kStyleShown) Close();
        for (HotSpot* b : {&first, &brought, &far}) RemoveChild(b);
    }
    void Take(const Event& e) {
        taken.push_back(uint16_t(e.result & 0x0FFF));
        if (taken.size() == 1 && onFirst) onFirst();
    }
    void OnNotify(Event& e) override {
        if (e.type == EventKey && e.result == plat::vk::Escape) g_ModalResult = 0;
        if (e.type == EventButton1) Take(e);
    }
};

// A window of its own over the screen that hands what it takes to the screen.
class OverWindow : public Window {
public:
    FirstPressScreen& screen;
    OverWindow(FirstPressScreen& s, uint16_t newId, const Rect& r) : screen(s) {
        Create(g_MainWindowHandle, newId, 0, r.x, r.y, r.w, r.h, 0xFFFF);
    }
    ~OverWindow() override {
        if (style & kStyleShown) Close();
    }
    void Draw() override { FillRect(0, 0, w, h, 0, 0, 0x7C00); }
    void OnNotify(Event& e) override { screen.OnNotify(e); }
};

// A panel painted all over, so that it takes a press anywhere on it.
class FilledPanel : public Panel {
public:
    void Draw() override { FillRect(0, 0, w, h, 0, 0, 0x03E0); }
};

const int32_t kToggleOff[] = {3359, 3291, 3352, -1};
const int32_t kToggleOn[] = {3352, 3296, 3359, -1};

}  // namespace

// The second press of a double click whose first press changed what stands under the pointer
// (put a button up there, slid a panel in, showed a window, closed the one over it, switched a
// toggle) is taken by nothing, at any time between the presses within the double-click time;
// the next click after that time is taken at once by what stands there. A first press that
// changed nothing under the pointer leaves the second its own click.
TEST_F(PanelTest, TheSecondPressOfADoubleClickTakesNothingItsFirstChangedUnderThePointer) {
    Backdrop back(0x0000);
    constexpr uint16_t kFirst = FirstPressScreen::kFirst, kBrought = FirstPressScreen::kBrought;
    constexpr uint16_t kOver = 0x70, kSlid = 0x51, kToggle = 0x65, kScreen = 0x40;
    std::unique_ptr<OverWindow> over;
    std::unique_ptr<FilledPanel> slid;
    ToggleButton toggle(kToggle, Rect(600, 520, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 0, kToggleOff, kToggleOn, -1, -1);
    struct Case {
        const char* name;
        std::function<void(FirstPressScreen&)> setUp, onFirst;
        PressLog taken;  // by the double click, then by a click after the double-click time
    };
    const Case cases[] = {
        {"a button put up in its place", {},
         [](FirstPressScreen& s) {
             s.RemoveChild(&s.first);
             s.AddChild(&s.brought);
             s.Redraw();
         },
         {kFirst, kBrought}},
        {"a panel slid in under it", {},
         [&](FirstPressScreen& s) {
             slid = std::make_unique<FilledPanel>();
             PanelMotion m;
             m.hiddenA = m.hiddenB = {520, 640};
             m.shown = {520, 440};
             m.stepA = m.stepB = 40;
             slid->state = kPanelHiddenA;
             slid->Create(kSlid, 0x0080, 520, 640, 200, 160, m, 0xFFFF);
             slid->SetOrderKey(0xFFFF);  // over the button
             s.AddChild(slid.get());
             slid->Redraw();
             slid->SlideIn(0);
             Panel::RunSlides(s, 1);
         },
         {kFirst, kSlid}},
        {"a window shown over it", {},
         [&](FirstPressScreen& s) {
             over = std::make_unique<OverWindow>(s, kOver, Rect(560, 480, 160, 120));
             over->Show();
         },
         {kFirst, kOver}},
        {"the window over it closed",
         [&](FirstPressScreen& s) {
             over = std::make_unique<OverWindow>(s, kOver, Rect(560, 480, 160, 120));
             over->Show();
         },
         [&](FirstPressScreen&) { over->Close(); },
         {kOver, kFirst}},
        {"a toggle switched",
         [&](FirstPressScreen& s) {
             s.RemoveChild(&s.first);
             toggle.SetOn(0);
             s.AddChild(&toggle);
         },
         [&](FirstPressScreen&) { toggle.SetOn(!toggle.IsOn()); },
         // On, a toggle takes no press: the window under it does, as the home screen's command
         // panel does to switch its toggles off.
         {kToggle, kScreen}},
        {"a button put up elsewhere", {},
         [](FirstPressScreen& s) {
             s.AddChild(&s.far);
             s.Redraw();
         },
         {kFirst, kFirst, kFirst}},
    };
    for (const Case& c : cases) {
        for (const uint32_t gap : {200u, 330u, 420u}) {
            SCOPED_TRACE(std::string(c.name) + ", presses " + std::to_string(gap) + " ms apart");
            PressLog taken;
            {
                FirstPressScreen screen(taken);
                screen.Show();
                if (c.setUp) c.setUp(screen);
                screen.onFirst = [&] { c.onFirst(screen); };
                hl::Script s;
                s.MoveTo(620, 540).Wait(600).Press(620, 540).Release(620, 540);
                s.Wait(gap).Press(620, 540).Release(620, 540);
                s.Wait(600).Press(620, 540).Release(620, 540);
                hl::Play(s.Wait(600).Key(plat::vk::Escape));
                EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
                over.reset();
                screen.RemoveChild(&toggle);
                if (slid) screen.RemoveChild(slid.get());
                slid.reset();
            }
            EXPECT_EQ(taken, c.taken);
            Pump(600);
        }
    }
}

namespace {

// A child window that counts its ticks.
class TickCounter : public Window {
public:
    int ticks = 0;
    void OnTick(Event&) override { ++ticks; }
};

class Hover : public AnimatedButton {
public:
    using AnimatedButton::AnimatedButton;
    int hovers = 0;
    int TrackHover() override {
        ++hovers;
        return AnimatedButton::TrackHover();
    }
};

const int32_t kFrames[] = {3768, 3696, -1};

}  // namespace

// The tick work on children: a child window gets the tick, an animated button steps and
// follows the mouse, other elements are skipped; a screen's own tick gives its child windows
// the tick once more. The show and hide operations tell whether they started a slide.
TEST_F(PanelTest, TicksAndSlidesOfTheChildren) {
    PanelScreen screen;
    screen.Show();
    TickCounter child;
    child.Create(g_MainWindowHandle, 0x45, 0, 10, 10, 20, 20, 0xFFFF);
    screen.AddChild(&child);
    Hover button(0x46, Rect(100, 100, 64, 28), Rect(0, 0, 64, 28), 0xFFFF, 0, kFrames, 3810);
    button.flags &= uint8_t(~kControlHoverButton);
    PictureButton plain(0x47, Rect(200, 100, 64, 56), 3883, 3884, 0xFFFF);
    screen.AddChild(&button);
    screen.AddChild(&plain);
    Event tick;
    tick.type = EventTick;
    TickButtons(screen, tick);
    EXPECT_EQ(child.ticks, 1);
    EXPECT_EQ(button.hovers, 0);  // without its animation bit the button is skipped
    button.flags |= kControlHoverButton;
    button.frameIndex = 0;
    TickButtons(screen, tick);
    EXPECT_EQ(button.hovers, 1);
    EXPECT_EQ(button.frameIndex, 1);
    TickChildPanels(screen, tick);
    EXPECT_EQ(child.ticks, 4);
    // Only buttons with an animation bit save their background.
    CaptureButtonBackgrounds(screen);
    EXPECT_NE(button.background.Data(), nullptr);

    auto p = AddPanel(screen, 0, {-300, 0}, {0, 0}, {0, 700}, 100, kPanelShown);
    EXPECT_EQ(Panel::ShowAllChildPanels(screen, 0, 0), 0);  // all shown already
    EXPECT_EQ(Panel::HideAllChildPanels(screen, 0, 0), 1);
    EXPECT_EQ(Panel::IsAnyChildSliding(screen), 1);
    Panel::RunSlides(screen, 0);
    EXPECT_EQ(p->state, kPanelHiddenB);
    EXPECT_EQ(Panel::HideAllChildPanels(screen, 1, 0), 0);
    EXPECT_EQ(Panel::ShowAllChildPanels(screen, 1, 0), 1);
    EXPECT_EQ(p->state, kPanelShown);
    EXPECT_EQ(Panel::AsPanel(&child), nullptr);
    EXPECT_EQ(Panel::AsPanel(&plain), nullptr);
    EXPECT_EQ(Panel::AsPanel(p.get()), p.get());
    screen.RemoveChild(&button);
    screen.RemoveChild(&plain);
    screen.RemoveChild(&child);
}
