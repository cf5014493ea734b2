// The window stack, event dispatch, ticks, the input rings and the input waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/random.h"
#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

class DisplayContextTest : public FrameworkTest {
protected:
    std::vector<std::string> log;

    std::unique_ptr<RecordingWindow> Make(const std::string& name, int x, int y, int w, int h, uint16_t style = 0) {
        auto win = std::make_unique<RecordingWindow>();
        win->name = name;
        win->Create(g_MainWindowHandle, static_cast<uint16_t>(0x100 + name[0]), style, x, y, w, h, 0xFFFF);
        win->log = &log;
        return win;
    }

    // Only the activation and deactivation lines of the log.
    std::vector<std::string> Activations() const {
        std::vector<std::string> out;
        for (auto& s : log)
            if (s.find("activate") != std::string::npos) out.push_back(s);
        return out;
    }

    std::vector<Window*> Stack() {
        std::vector<Window*> out;
        for (Window* w = Context().top; w; w = static_cast<Window*>(w->link2)) out.push_back(w);
        return out;
    }

    int Poll() {
        Event e;
        return Context().PollEvent(e);
    }

    int PollMouse() {
        DrainMessages();  // the input reaches the context first
        Event e;
        return Context().DispatchMouse(e);
    }
};

}  // namespace

TEST_F(DisplayContextTest, ActivationOrderOfPushRemoveAndRaise) {
    auto a = Make("A", 0, 0, 100, 100);
    auto b = Make("B", 50, 50, 100, 100);
    a->Show();
    b->Show();
    EXPECT_EQ(Activations(), (std::vector<std::string>{"A activate", "A deactivate", "B activate"}));
    EXPECT_TRUE(b->style & kStyleActive);
    EXPECT_FALSE(a->style & kStyleActive);

    log.clear();
    a->BringToFront();
    EXPECT_EQ(Activations(), (std::vector<std::string>{"B deactivate", "A activate"}));
    EXPECT_EQ(Stack(), (std::vector<Window*>{a.get(), b.get()}));

    log.clear();
    a->Close();  // the top: deactivated first, then the one below activated
    EXPECT_EQ(Activations(), (std::vector<std::string>{"A deactivate", "B activate"}));
    EXPECT_EQ(Stack(), (std::vector<Window*>{b.get()}));
    b->Close();
    EXPECT_EQ(Context().top, nullptr);
}

TEST_F(DisplayContextTest, StayOnTopRunKeepsItsPlace) {
    auto base = Make("A", 0, 0, 800, 600);
    auto top = Make("T", 0, 0, 200, 50, kStyleStayOnTop);
    base->Show();
    top->Show();
    log.clear();
    auto normal = Make("N", 100, 100, 100, 100);
    normal->fill = 0x7C00;
    normal->Show();
    // Under the stay-on-top window, no activation events, and drawn.
    EXPECT_TRUE(Activations().empty());
    EXPECT_EQ(Stack(), (std::vector<Window*>{top.get(), normal.get(), base.get()}));
    EXPECT_TRUE(top->style & kStyleActive);
    EXPECT_FALSE(normal->style & kStyleActive);
    EXPECT_EQ(normal->draws, 1);
    EXPECT_EQ(g_Screen.back.At(150, 150)[0], 0x7C00);

    // Raising a normal window keeps it under the run, again without events.
    log.clear();
    base->BringToFront();
    EXPECT_TRUE(Activations().empty());
    EXPECT_EQ(Stack(), (std::vector<Window*>{top.get(), base.get(), normal.get()}));
}

TEST_F(DisplayContextTest, MouseDispatchTopDownAndModalStop) {
    auto a = Make("A", 0, 0, 400, 400);
    auto b = Make("B", 100, 100, 100, 100);
    a->Show();
    b->Show();
    log.clear();
    hl::Inject(hl::Script().Press(50, 50));
    EXPECT_EQ(PollMouse(), 1);  // B does not contain the point; A takes it
    EXPECT_EQ(log.back(), "A button1 " + std::to_string(a->id));

    log.clear();
    b->style |= kStyleModal;
    EXPECT_EQ(PollMouse(), 0);  // held: offered again, but the modal B stops it
    EXPECT_TRUE(log.empty());

    hl::Inject(hl::Script().Release(50, 50).MoveTo(150, 150).Press(150, 150));
    EXPECT_EQ(PollMouse(), 1);
    EXPECT_EQ(log.back(), "B button1 " + std::to_string(b->id));
}

TEST_F(DisplayContextTest, HeldButtonRepeatsAndWheelIsOfferedOnce) {
    auto a = Make("A", 0, 0, 800, 600);
    a->Show();
    log.clear();
    hl::Inject(hl::Script().Press(10, 10));
    EXPECT_EQ(PollMouse(), 1);
    EXPECT_EQ(PollMouse(), 1);
    EXPECT_EQ(PollMouse(), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A button1 " + std::to_string(a->id)), 3);
    hl::Inject(hl::Script().Release(10, 10));

    struct Case {
        int delta;
        int steps;
    };
    for (Case c : {Case{120, 1}, Case{-240, -2}, Case{60, 0}}) {
        SCOPED_TRACE(c.delta);
        int16_t seen = 99;
        struct WheelWindow : Window {
            int16_t* seen;
            int OnWheel(Event& e) override {
                *seen = e.wheelSteps;
                return Window::OnWheel(e);
            }
        } wheel;
        wheel.seen = &seen;
        wheel.Create(g_MainWindowHandle, 7, 0, 0, 0, 800, 600, 0xFFFF);
        wheel.Show();
        hl::Inject(hl::Script().Wheel(c.delta));
        EXPECT_EQ(PollMouse(), 1);
        EXPECT_EQ(seen, c.steps);
        seen = 99;
        PollMouse();
        EXPECT_EQ(seen, 99);  // the notch is gone
        wheel.Close();
    }
}

// A click whose press and release are both pumped before the next poll (a quick click, a
// busy program) is seen once as a press, then the button is up; a press still held stays down.
TEST_F(DisplayContextTest, AClickPumpedWholeBeforeThePollIsNotLost) {
    auto a = Make("A", 0, 0, 800, 600);
    a->Show();
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        log.clear();
        hl::Inject(hl::Script().Press(10, 10, button).Release(10, 10, button));
        EXPECT_EQ(PollMouse(), 1);
        EXPECT_EQ(log, std::vector<std::string>{"A button" + std::to_string(button) + " " + std::to_string(a->id)});
        EXPECT_EQ(PollMouse(), 0) << "released after it was seen";
        EXPECT_EQ(AnyButtonDown(g_MainWindowHandle), 0);
    }
    hl::Inject(hl::Script().Press(10, 10));
    EXPECT_EQ(PollMouse(), 1);
    EXPECT_EQ(PollMouse(), 1) << "held";
    hl::Inject(hl::Script().Release(10, 10));
    EXPECT_EQ(PollMouse(), 0);
    // A latched click is forgotten with the buttons when the cursor leaves.
    hl::Inject(hl::Script().Press(10, 10).Release(10, 10).Leave());
    EXPECT_EQ(PollMouse(), 0);
}

// A click that no reading saw belongs to the screen it was made on: it waits for that screen to
// read it however long the screen was busy (a slide before its loop, which clears its input as
// it starts), and is forgotten once a window was shown, closed or raised since; a button still
// held stays down.
TEST_F(DisplayContextTest, AnUnreadClickBelongsToTheScreenItWasMadeOn) {
    auto a = Make("A", 0, 0, 800, 600);
    a->Show();
    std::unique_ptr<RecordingWindow> b;
    const auto showB = [&] {
        b = Make("B", 0, 0, 400, 300);
        b->Show();
    };
    enum Between { kNothing, kBusy, kShown, kClosed, kRaised };
    struct Case {
        const char* what;
        Between between;  // after the click, before the reading
        bool cleared;     // a modal loop starts and clears its input
        int taken;
    };
    const Case cases[] = {
        {"read at once", kNothing, false, 1},
        {"read after a busy second", kBusy, false, 1},
        {"its screen's loop starts after a busy moment", kBusy, true, 1},
        {"a window shown since", kShown, false, 0},
        {"a window shown since, whose loop starts", kShown, true, 0},
        {"a window closed since", kClosed, true, 0},
        {"a window raised since", kRaised, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.between == kClosed || c.between == kRaised) showB();
        hl::Inject(hl::Script().MoveTo(600, 500).Press(600, 500).Release(600, 500));
        DrainMessages();
        if (c.between == kBusy) hl::Advance(1000);
        if (c.between == kShown) showB();
        if (c.between == kClosed) b->Close();
        if (c.between == kRaised) Context().BringToFront(a.get());
        if (c.cleared) Context().ClearInput();
        EXPECT_EQ(PollMouse(), c.taken);
        EXPECT_EQ(PollMouse(), 0) << "once";
        if (b && (b->style & kStyleShown)) b->Close();
    }
    // A held button stays down whatever came since.
    hl::Inject(hl::Script().Press(600, 500));
    DrainMessages();
    showB();
    Context().ClearInput();
    EXPECT_EQ(PollMouse(), 1);
    hl::Inject(hl::Script().Release(600, 500));
    EXPECT_EQ(PollMouse(), 0);
    b->Close();
}

TEST_F(DisplayContextTest, ClickOutsideEveryWindowIsNotTaken) {
    auto a = Make("A", 0, 0, 100, 100);
    a->Show();
    log.clear();
    hl::Inject(hl::Script().Press(500, 500));
    EXPECT_EQ(PollMouse(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(DisplayContextTest, TicksAreSpacedWithoutCatchingUp) {
    auto a = Make("A", 0, 0, 100, 100);
    a->Show();
    DisplayContext& dc = Context();
    Event e;
    uint32_t t0 = plat::GetTickCount();
    dc.nextTickTime = t0;
    EXPECT_EQ(dc.DispatchTick(e), 1);
    hl::Advance(30);
    EXPECT_EQ(dc.DispatchTick(e), 0);
    hl::Advance(20);
    EXPECT_EQ(dc.DispatchTick(e), 1);  // 50 ms after the last one
    hl::Advance(500);
    uint32_t before = plat::GetTickCount();
    EXPECT_EQ(dc.DispatchTick(e), 1);
    EXPECT_EQ(dc.nextTickTime, before + 50);  // counted from the tick delivered
    EXPECT_EQ(dc.DispatchTick(e), 0);         // a long gap gives one tick, not ten
}

TEST_F(DisplayContextTest, TickComparisonSurvivesTheWrap) {
    ResetFramework();
    hl::Config c;
    c.startTime = 0xFFFFFFE0u;
    StartHeadlessFramework(c);
    DisplayContext& dc = Context();
    Event e;
    dc.nextTickTime = plat::GetTickCount();
    EXPECT_EQ(dc.DispatchTick(e), 1);  // due time now lies past the wrap
    hl::Advance(40);
    EXPECT_EQ(dc.DispatchTick(e), 0);
    hl::Advance(10);
    EXPECT_EQ(dc.DispatchTick(e), 1);
    EXPECT_LT(plat::GetTickCount(), 0x100u);
}

TEST_F(DisplayContextTest, FirstPollDeliversATickWhateverTheClockReads) {
    for (uint32_t start : {1000u, 0x7FFFFFF0u, 0x80000010u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(start);
        ResetFramework();
        hl::Config c;
        c.startTime = start;
        StartHeadlessFramework(c);
        Event e;
        EXPECT_EQ(Context().DispatchTick(e), 1);
        EXPECT_EQ(Context().DispatchTick(e), 0);
    }
}

TEST_F(DisplayContextTest, TicksStopBelowAndSkipNoTickWindows) {
    auto a = Make("A", 0, 0, 100, 100);
    auto b = Make("B", 0, 0, 100, 100, kStyleTicksStopBelow);
    auto c = Make("C", 0, 0, 100, 100, kStyleNoTicks);
    a->Show();
    b->Show();
    c->Show();
    log.clear();
    Event e;
    Context().nextTickTime = plat::GetTickCount();
    EXPECT_EQ(Context().DispatchTick(e), 1);
    std::vector<std::string> ticks;
    for (auto& s : log)
        if (s.find(" tick ") != std::string::npos) ticks.push_back(s.substr(0, 1));
    EXPECT_EQ(ticks, (std::vector<std::string>{"B"}));  // C takes none, A lies below B
}

TEST_F(DisplayContextTest, KeysGoTopDownAndAreConsumed) {
    struct KeyChild : HotSpot {
        int OnKey(Event& e) override { return e.result == 'X'; }
    } child;
    auto a = Make("A", 0, 0, 100, 100);
    auto b = Make("B", 0, 0, 100, 100);
    a->Show();
    b->Show();
    b->AddChild(&child);
    log.clear();
    Context().PushKey('Q');
    EXPECT_EQ(Poll(), 1);  // the top window takes every key
    EXPECT_EQ(log.back(), "B key 81");
    EXPECT_EQ(Context().keys.count, 0);
    b->RemoveChild(&child);
}

TEST_F(DisplayContextTest, KeysAreOfferedToTheChildrenFromTheLastToTheFirst) {
    struct KeyChild : HotSpot {
        std::vector<std::string>* offers = nullptr;
        std::string name;
        int takes = 0;
        int OnKey(Event& e) override {
            offers->push_back(name);
            return e.result == takes;
        }
    };
    std::vector<std::string> offers;
    KeyChild first, last;
    first.offers = last.offers = &offers;
    first.name = "first";
    last.name = "last";
    first.takes = 'F';
    last.takes = 'L';
    auto a = Make("A", 0, 0, 100, 100);
    a->Show();
    a->AddChild(&first);
    a->AddChild(&last);
    struct Case {
        uint16_t key;
        std::vector<std::string> offers;
    };
    const Case cases[] = {
        {'L', {"last"}},           // the last child takes it; the first never sees it
        {'F', {"last", "first"}},  // offered to the last, then taken by the first
        {'Q', {"last", "first"}},  // nobody takes it: the window still does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.key)));
        offers.clear();
        log.clear();
        Context().PushKey(c.key);
        EXPECT_EQ(Poll(), 1);
        EXPECT_EQ(offers, c.offers);
        EXPECT_EQ(log.back(), "A key " + std::to_string(c.key));  // the window is notified either way
    }
    a->RemoveChild(&first);
    a->RemoveChild(&last);
}

TEST_F(DisplayContextTest, KeyRingHoldsSixteen) {
    DisplayContext& dc = Context();
    for (uint16_t k = 1; k <= 17; ++k) dc.PushKey(k);
    uint16_t code;
    for (uint16_t k = 1; k <= 16; ++k) {
        ASSERT_EQ(dc.PopKey(code), 1);
        EXPECT_EQ(code, k);
    }
    EXPECT_EQ(dc.PopKey(code), 0);
    EXPECT_EQ(code, 0);
}

TEST_F(DisplayContextTest, MouseOutsideTheClientAreaForgetsButtons) {
    hl::Inject(hl::Script().Press(10, 10));
    EXPECT_EQ(AnyButtonDown(g_MainWindowHandle), 1);
    hl::Inject(hl::Script().Leave());
    EXPECT_EQ(AnyButtonDown(g_MainWindowHandle), 0);
    Point p;
    Context().GetMousePoint(p);
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.y, -1);

    // Inactive: nothing is reported.
    hl::Inject(hl::Script().Press(20, 20));
    Context().inputActive = 0;
    EXPECT_EQ(AnyButtonDown(g_MainWindowHandle), 0);
    Context().inputActive = 1;
    EXPECT_EQ(AnyButtonDown(g_MainWindowHandle), 1);
}

TEST_F(DisplayContextTest, InputWaits) {
    // A click ends a wait for input; the wait reports it and clears what was pressed.
    hl::Play(hl::Script().Wait(120).Click(5, 5));
    uint32_t t0 = plat::GetTickCount();
    EXPECT_EQ(WaitInputFrames(5, g_MainWindowHandle), 1);
    EXPECT_GE(plat::GetTickCount() - t0, 120u);
    EXPECT_LT(plat::GetTickCount() - t0, 500u);
    EXPECT_EQ(Context().mouse.button1Down, 0);

    // Nothing comes: the wait ends after its frames (6 frames a tenth).
    t0 = plat::GetTickCount();
    EXPECT_EQ(WaitInputFrames(2, g_MainWindowHandle), 0);
    EXPECT_GE(plat::GetTickCount() - t0, 12u * 50 / 3);

    // A key ends an endless wait.
    hl::Play(hl::Script().Wait(3000).Key(plat::vk::Return));
    t0 = plat::GetTickCount();
    WaitAnyInput(g_MainWindowHandle);
    EXPECT_GE(plat::GetTickCount() - t0, 3000u);
}

TEST_F(DisplayContextTest, EveryClickTimingEndsAnEndlessWait) {
    // Whenever in the wait's pumping the press lands (in the frame wait, the button check or
    // the key check), it ends the wait and is not left behind.
    for (uint32_t delay = 1; delay <= 240; delay += 1) {
        hl::Play(hl::Script().Wait(delay).Click(5, 5).Wait(5000).Key(plat::vk::Return));
        uint32_t t0 = plat::GetTickCount();
        WaitAnyInput(g_MainWindowHandle);
        EXPECT_LT(plat::GetTickCount() - t0, delay + 1000) << "press after " << delay << " ms";
        hl::Play(hl::Script());
        WaitNoInput(g_MainWindowHandle);
        Context().ClearInput();
    }
}

TEST_F(DisplayContextTest, IdleRandomDrawsOncePerPoll) {
    RandomSeed(1);
    IdleRandomFlag(1);
    Poll();
    EXPECT_EQ(RandomGetSeed(), 0x6C07B99Eu);
    IdleRandomFlag(0);
    Poll();
    EXPECT_EQ(RandomGetSeed(), 0x6C07B99Eu);
    IdleRandomFlag(1);
}

TEST_F(DisplayContextTest, TrimRectByWindowsAbove) {
    auto a = Make("A", 0, 0, 400, 400);
    auto b = Make("B", 0, 0, 400, 100);  // covers the top band of A
    a->Show();
    b->Show();
    Box box = Box::FromRect(Rect(0, 0, 400, 400));
    EXPECT_EQ(Context().TrimRectByWindowsAbove(a.get(), box), 0);
    EXPECT_EQ(box.top, 100);  // the top band is cut off
    EXPECT_EQ(box.bottom, 399);

    Box inside = Box::FromRect(Rect(10, 10, 20, 20));
    EXPECT_EQ(Context().TrimRectByWindowsAbove(a.get(), inside), 1);  // within the opaque B
    Box zero;
    EXPECT_EQ(Context().TrimRectByWindowsAbove(a.get(), zero), 1);
}

TEST_F(DisplayContextTest, MouseQueriesPumpWhileTheProgramIsInactive) {
    hl::Inject(hl::Script().Focus(false));
    DrainMessages();
    ASSERT_EQ(Context().inputActive, 0);
    // The player comes back and clicks: a wait for the click must see the activation first.
    hl::Play(hl::Script().Wait(100).Focus(true).Wait(10).Press(5, 5));
    int passes = 0;
    while (!AnyButtonDown(g_MainWindowHandle) && ++passes < 100000) {}
    EXPECT_LT(passes, 100000);
    EXPECT_EQ(Context().inputActive, 1);
}
