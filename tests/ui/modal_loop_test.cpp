// The modal screen runner: how handlers end a loop, the saved states of nested loops up to
// ten and the eleventh that is not saved, the wait for released input after a loop, keys
// typed before a loop, and the watchdog that names the loops a test would wait in forever.
#include "ui/modal_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

class ModalLoopTest : public FrameworkTest {
protected:
    void SetUp() override {
        hl::Config config;
        config.watchdogMs = 5000;
        StartHeadlessFramework(config);
        ModalLoop::InitStatics();
    }
    void TearDown() override {
        ModalLoop::InitStatics();
        FrameworkTest::TearDown();
    }
};

// A shown window whose handler sees every event that reaches it and every tick.
class LoopScreen : public Window {
public:
    std::function<void(Event&)> onEvent;
    std::function<void(Event&)> onTick;

    LoopScreen() {
        Create(g_MainWindowHandle, 0x30, 0, 100, 100, 200, 150, 0xFFFF);
        Show();
    }
    ~LoopScreen() override {
        if (style & kStyleShown) Close();
    }
    void OnNotify(Event& e) override {
        if (onEvent && e.type >= EventButton1 && e.type <= EventKey) onEvent(e);
    }
    void OnTick(Event& e) override {
        if (onTick) onTick(e);
    }
};

}  // namespace

TEST_F(ModalLoopTest, SavedStatesStopAtTenAndAtZero) {
    g_ModalResult = 7;
    g_ModalCancel = 1;
    ModalLoop::PopState();  // at depth 0: nothing
    EXPECT_EQ(g_ModalDepth, 0);
    EXPECT_EQ(g_ModalResult, 7);
    EXPECT_EQ(g_ModalCancel, 1);
    for (int i = 0; i < 10; ++i) {
        g_ModalResult = 100 + i;
        g_ModalCancel = i % 2;
        ModalLoop::PushState();
    }
    EXPECT_EQ(g_ModalDepth, 10);
    g_ModalResult = 110;
    ModalLoop::PushState();  // the eleventh is not kept
    EXPECT_EQ(g_ModalDepth, 10);
    for (int i = 9; i >= 0; --i) {
        ModalLoop::PopState();
        EXPECT_EQ(g_ModalResult, 100 + i);
        EXPECT_EQ(g_ModalCancel, i % 2);
    }
    EXPECT_EQ(g_ModalDepth, 0);
}

// What a key handler stores decides how the loop ends; the loop ends only on a result that is
// not -1 or on the cancel flag.
TEST_F(ModalLoopTest, HandlersEndTheLoop) {
    struct Case {
        const char* name;
        std::function<void(int key)> handler;  // called for each key: A, then B
        int32_t result;
        int keysSeen;
    };
    const Case cases[] = {
        {"a result of 0 ends it", [](int) { g_ModalResult = 0; }, 0, 1},
        {"-1 does not", [](int key) { g_ModalResult = key == 'A' ? -1 : 5; }, 5, 2},
        {"the cancel flag gives -1", [](int) { g_ModalCancel = 1; }, -1, 1},
        {"cancel after a result keeps the result", [](int) { g_ModalResult = 9, g_ModalCancel = 1; }, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopScreen screen;
        int seen = 0;
        screen.onEvent = [&](Event& e) {
            if (e.type != EventKey) return;
            ++seen;
            c.handler(e.result);
        };
        hl::Play(hl::Script().Wait(100).Key('A').Wait(100).Key('B'));
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), c.result);
        EXPECT_EQ(seen, c.keysSeen);
        EXPECT_EQ(g_ModalDepth, 0);
        Pump(300);
    }
}

// A handler that stores its result and then runs a nested loop: the outer loop still ends with
// that result after the nested one returns its own.
TEST_F(ModalLoopTest, NestedLoopKeepsTheOuterResult) {
    LoopScreen screen;
    int32_t inner = -100;
    screen.onEvent = [&](Event& e) {
        if (e.type != EventKey) return;
        if (g_ModalDepth == 1) {
            g_ModalResult = 42;
            inner = ModalLoop::Run(g_MainWindowHandle);
        } else {
            g_ModalResult = 7;
        }
    };
    hl::Play(hl::Script().Wait(100).Key('A').Wait(200).Key('B'));
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 42);
    EXPECT_EQ(inner, 7);
    EXPECT_EQ(g_ModalDepth, 0);
    EXPECT_EQ(g_ModalResult, -1);
}

// Eleven loops nested, each storing its result before it opens the next: the eleventh is not
// saved, so its pop restores what the tenth saved, and every outer loop receives the result of
// the loop one further out; the outermost finds the initial -1 and runs on.
TEST_F(ModalLoopTest, TheEleventhNestedLoopIsNotSaved) {
    LoopScreen screen;
    int running = 0;  // loops running now
    bool unwound = false;
    std::vector<int32_t> returned;  // innermost first
    screen.onTick = [&](Event&) {
        if (unwound) {
            g_ModalCancel = 1;
            return;
        }
        if (running == 11) {
            g_ModalResult = 111;
            return;
        }
        g_ModalResult = 100 + running;
        ++running;
        const int32_t r = ModalLoop::Run(g_MainWindowHandle);
        --running;
        returned.push_back(r);
        if (running == 1) unwound = true;
    };
    ++running;
    const int32_t outermost = ModalLoop::Run(g_MainWindowHandle);
    const std::vector<int32_t> expected = {111, 109, 108, 107, 106, 105, 104, 103, 102, 101};
    EXPECT_EQ(returned, expected);
    EXPECT_EQ(outermost, -1);
    EXPECT_EQ(g_ModalDepth, 0);
}

// A loop ended by a press returns when the button is up again, unless the handler cleared the
// drain flag.
TEST_F(ModalLoopTest, InputIsReleasedBeforeTheLoopReturns) {
    for (bool drain : {true, false}) {
        SCOPED_TRACE(drain ? "drained" : "not drained");
        LoopScreen screen;
        screen.onEvent = [&](Event& e) {
            if (e.type != EventButton1) return;
            g_ModalResult = 1;
            if (!drain) g_ModalDrainInput = 0;
        };
        const uint32_t start = hl::Now();
        hl::Play(hl::Script().MoveTo(150, 150).Wait(100).Press(150, 150).Wait(400).Release(150, 150));
        EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 1);
        const uint32_t took = hl::Now() - start;
        if (drain)
            EXPECT_GE(took, 500u);
        else
            EXPECT_LT(took, 200u);
        Pump(600);
    }
}

TEST_F(ModalLoopTest, KeysTypedBeforeTheLoopAreDropped) {
    LoopScreen screen;
    std::vector<int> keys;
    screen.onEvent = [&](Event& e) {
        if (e.type != EventKey) return;
        keys.push_back(e.result);
        g_ModalResult = 0;
    };
    hl::Inject(hl::Script().Key('B').Key('C'));
    Pump(20);  // the keys wait in the key ring
    hl::Play(hl::Script().Wait(100).Key('D'));
    EXPECT_EQ(ModalLoop::Run(g_MainWindowHandle), 0);
    EXPECT_EQ(keys, std::vector<int>{'D'});
}

TEST_F(ModalLoopTest, TheWatchdogNamesTheOpenLoops) {
    LoopScreen screen;
    std::string message;
    screen.onEvent = [&](Event& e) {
        if (e.type != EventKey) return;
        try {
            ModalLoop::Run(g_MainWindowHandle);  // nothing will ever end it
        } catch (const hl::WatchdogExpired& x) {
            message = x.what();
        }
        g_ModalResult = 0;
    };
    hl::Play(hl::Script().Wait(100).Key('A'));
    EXPECT_EQ(ModalLoop::DescribeOpenLoops(), "");
    ModalLoop::Run(g_MainWindowHandle);
    EXPECT_NE(message.find("2 open modal loops"), std::string::npos) << message;
    EXPECT_NE(message.find("LoopScreen 0xF030"), std::string::npos) << message;
    EXPECT_EQ(ModalLoop::DescribeOpenLoops(), "");
}
