// The application object: frame waits, the key-code convention, the window procedure's
// handling of keys, wheels and close requests, and the orderly exit.
#include <gtest/gtest.h>

#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {

// Both helpers empty the ring they read, so a second call in the same test sees what arrived since
// the first, and an empty result means that nothing was left waiting.
class ApplicationTest : public FrameworkTest {
protected:
    std::vector<uint16_t> Keys() {
        std::vector<uint16_t> out;
        uint16_t k;
        while (Context().PopKey(k)) out.push_back(k);
        return out;
    }
    std::vector<uint16_t> Chars() {
        std::vector<uint16_t> out;
        uint16_t c;
        while (Context().PopChar(c)) out.push_back(c);
        return out;
    }
};

// Close handlers are plain function pointers and carry no state of their own, so they report
// through these globals. The -1 is neither of the two values the tests expect, which tells "not
// called yet" from a call with 0.
int g_closes = 0, g_endsAtOnce = -1;
void CountClose(int32_t endsAtOnce) {
    ++g_closes;
    g_endsAtOnce = endsAtOnce;
}
// A handler during whose run another close request arrives.
void CountCloseAndCloseAgain(int32_t) {
    // Counting comes before the nested request, so a handler that was entered again would leave
    // g_closes above 1.
    ++g_closes;
    plat::SendMessage(g_MainWindowHandle, plat::msg::Close, 0, 0);
}

}  // namespace

TEST_F(ApplicationTest, WaitFramesCountsWholeFrames) {
    struct Case {
        int frames;
        uint32_t ms;
    };
    // The wait is the frame count times 1000/60 ms, cut to whole milliseconds once at the end: 1
    // frame gives 16, but 3 give 50 and not 3 * 16 = 48. A negative count waits for nothing.
    for (Case c : {Case{0, 0}, Case{1, 16}, Case{3, 50}, Case{6, 100}, Case{-3, 0}}) {
        uint32_t start = plat::GetTickCount();
        uint32_t end = g_App.WaitFrames(c.frames);
        EXPECT_EQ(end - start, c.ms) << c.frames;
        // The return value is the clock at the end of the wait, so a caller can carry on from it
        // without reading the clock again.
        EXPECT_EQ(plat::GetTickCount(), end);
    }
}

TEST_F(ApplicationTest, KeyCodesInTheKeyRing) {
    using namespace plat;
    struct Case {
        const char* name;
        hl::Script script;
        std::vector<uint16_t> keys;
        std::vector<uint16_t> chars;
    };
    // A key code is the virtual key in the low byte with modifier bits above it: 0x0100 for Shift
    // and 0x0200 for Ctrl, so Ctrl+S is 0x0200 + 0x53 = 0x0253. A modifier pressed alone enters no
    // code. Characters go to a ring of their own: Ctrl+S arrives there as control character 0x13,
    // and typed kana as its two Shift-JIS bytes, lead byte first.
    std::vector<Case> cases = {
        {"Ctrl+S", hl::Script().Chord(vk::Control, 'S'), {0x0253}, {0x13}},
        {"Shift alone", hl::Script().Key(vk::Shift), {}, {}},
        {"Shift+A", hl::Script().KeyDown(vk::Shift).Wait(30).Key('A').Wait(30).KeyUp(vk::Shift), {0x0141}, {}},
        {"Enter and Backspace", hl::Script().Key(vk::Return).Wait(30).Key(vk::Back), {0x000D, 0x0008}, {0x0D, 0x08}},
        {"Ctrl+V is the paste command, not a key", hl::Script().Chord(vk::Control, 'V'), {}, {}},
        {"typed text", hl::Script().Type(reinterpret_cast<const char*>(u8"ば")), {}, {0x82, 0xCE}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework is not restarted between these cases, so leftovers of the case before have
        // to be dropped first.
        Context().ClearInput();
        hl::Play(c.script);
        Pump(300);
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(Chars(), c.chars);
    }
}

// Alt+Enter toggles on Enter's press, whichever key is let go first, once however long it is
// held, and never reaches the game as a key; Enter alone stays a key.
TEST_F(ApplicationTest, AltEnterTogglesFullScreenAndIsNoKey) {
    using namespace plat;
    struct Case {
        const char* name;
        hl::Script script;
        bool fullScreen;
        std::vector<uint16_t> keys;
        std::vector<uint16_t> chars;
    };
    // In the case where Alt comes after Enter, Enter was already down without Alt, so it counts as
    // a plain key (0x000D) and nothing toggles. The X pressed under Alt then carries the Alt bit
    // 0x0400: 0x0400 + 0x58 = 0x0458.
    std::vector<Case> cases = {
        {"Enter let go first", hl::Script().Chord(vk::Menu, vk::Return), true, {}, {}},
        {"Alt let go first",
         hl::Script().KeyDown(vk::Menu).Wait(30).KeyDown(vk::Return).Wait(30).KeyUp(vk::Menu).Wait(30).KeyUp(vk::Return),
         true, {}, {}},
        {"held with repeats",
         hl::Script().KeyDown(vk::Menu).Wait(30).HoldKey(vk::Return, 800).Wait(30).KeyUp(vk::Menu), true, {}, {}},
        {"right Alt", hl::Script().Chord(vk::RMenu, vk::Return), true, {}, {}},
        {"Alt pressed after Enter", hl::Script().KeyDown(vk::Return).Wait(30).Chord(vk::Menu, 'X').Wait(30).KeyUp(vk::Return),
         false, {0x000D, 0x0458}, {0x0D}},
        {"Enter alone", hl::Script().Key(vk::Return), false, {0x000D}, {0x0D}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Alt+Enter flips the current mode, so a case that began in the full screen left by the
        // one before would end windowed. Each case therefore starts from a fresh framework.
        ResetFramework();
        StartHeadlessFramework();
        hl::Play(c.script);
        // 1200 is more than the longest script needs: 30 + 800 + 30 for the held Enter.
        Pump(1200);
        // The backend's window and the context's own flag are checked separately, because they can
        // differ, as they do while the program is minimized.
        EXPECT_EQ(hl::Window().fullScreen, c.fullScreen);
        EXPECT_EQ(Context().fullScreen, c.fullScreen ? 1 : 0);
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(Chars(), c.chars);
    }
    // And back.
    hl::Play(hl::Script().Chord(vk::Menu, vk::Return).Wait(100).Chord(vk::Menu, vk::Return));
    Pump(400);
    EXPECT_FALSE(hl::Window().fullScreen);
    EXPECT_EQ(Context().fullScreen, 0);
}

TEST_F(ApplicationTest, FullScreenAtStartUnlessShiftIsHeld) {
    ShowMainWindow();
    EXPECT_TRUE(hl::Window().shown);
    EXPECT_TRUE(hl::Window().fullScreen);

    // The window is already shown and full screen here, so the Shift case needs a new start.
    ResetFramework();
    StartHeadlessFramework();
    // The script has no KeyUp, so Shift is still down when ShowMainWindow chooses the mode.
    hl::Inject(hl::Script().KeyDown(plat::vk::Shift));
    ShowMainWindow();
    EXPECT_TRUE(hl::Window().shown);
    EXPECT_FALSE(hl::Window().fullScreen);
}

TEST_F(ApplicationTest, FullScreenFollowsActivation) {
    ShowMainWindow();
    Pump(10);
    hl::Play(hl::Script().Focus(false));
    Pump(20);
    EXPECT_EQ(Context().inputActive, 0);
    EXPECT_TRUE(hl::Window().minimized);
    EXPECT_FALSE(hl::Window().fullScreen);  // the desktop comes back
    EXPECT_EQ(Context().fullScreen, 1);     // but the game stays a full-screen one
    // Restoring returns to the mode remembered in the context's flag, not to the windowed state
    // the minimized window was left in.
    hl::Play(hl::Script().Restore());
    Pump(20);
    EXPECT_EQ(Context().inputActive, 1);
    EXPECT_FALSE(hl::Window().minimized);
    EXPECT_TRUE(hl::Window().fullScreen);
    EXPECT_EQ(hl::Window().clientWidth, 800);  // the picture keeps its size
    EXPECT_EQ(hl::Window().clientHeight, 600);
}

TEST_F(ApplicationTest, OldWheelDriverNotchBecomesAWheelMessage) {
    // The message number is obtained at run time; with 0 here the send below would not exercise
    // the wheel path.
    ASSERT_NE(g_App.wheelMessage, 0u);
    // The notch travels as an unsigned 16-bit value: -120 becomes 0xFF88, and widening to 64 bits
    // adds zeros, not sign bits. The receiver has to read the low word as signed to get -120 back.
    plat::SendMessage(g_MainWindowHandle, g_App.wheelMessage, static_cast<uint64_t>(static_cast<uint16_t>(-120)), 0);
    EXPECT_EQ(Context().mouse.wheelPending, 1);
    EXPECT_EQ(Context().mouse.wheelDelta, -120);
}

TEST_F(ApplicationTest, CloseRequests) {
    // The counter is shared by the handlers of this file, so each part of the test sets it before
    // relying on it.
    g_closes = 0;
    g_App.closeHandler = CountClose;
    plat::SendMessage(g_MainWindowHandle, plat::msg::Close, 0, 0);
    EXPECT_EQ(g_closes, 1);
    EXPECT_EQ(g_endsAtOnce, 0);  // the window's close button
    EXPECT_EQ(g_App.closeHandler, CountClose);  // set again after the handler ran
    plat::SendMessage(g_MainWindowHandle, plat::msg::Close, plat::kCloseEndsAtOnce, 0);
    EXPECT_EQ(g_closes, 2);
    EXPECT_EQ(g_endsAtOnce, 1);  // a termination signal
    g_closes = 1;

    // With no handler set, the request is swallowed and the counter stays at the 1 just stored.
    g_App.closeHandler = nullptr;
    plat::SendMessage(g_MainWindowHandle, plat::msg::Close, 0, 0);
    EXPECT_EQ(g_closes, 1);

    // A request that arrives while the handler runs does not enter it again.
    g_closes = 0;
    g_App.closeHandler = CountCloseAndCloseAgain;
    plat::SendMessage(g_MainWindowHandle, plat::msg::Close, 0, 0);
    EXPECT_EQ(g_closes, 1);
    EXPECT_EQ(g_App.closeHandler, CountCloseAndCloseAgain);

    // While the shutdown runs, a close request does nothing.
    g_App.closeHandler = OnCloseRequest;
    // OnCloseRequest is the handler in place, so exiting staying 0 shows that the shutdown flag
    // held the request back.
    g_ShuttingDown = 1;
    plat::SendMessage(g_MainWindowHandle, plat::msg::Close, 0, 0);
    EXPECT_EQ(g_App.exiting, 0);
}

TEST_F(ApplicationTest, ExitRunsOnce) {
    int exits = 0;
    try {
        // Under the headless backend the end of the process is an exception carrying the exit
        // code, so the test can go on and look at what was torn down.
        g_App.Exit(1);
    } catch (const plat::ProcessExit& e) {
        ++exits;
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(g_App.exiting, 1);
    EXPECT_EQ(g_App.firstContext, nullptr);
    EXPECT_FALSE(plat::IsWindow(g_MainWindowHandle));
    // This call stands outside the try block: a second ProcessExit would fail the test.
    g_App.Exit(0);  // already under way: returns at once
    EXPECT_EQ(g_App.contextCount, 0);
    // Input for a window without a display context is ignored.
    Application::HandleInputMessage(&g_App, g_MainWindowHandle, plat::msg::Char, 'a', 0);
}

TEST_F(ApplicationTest, DisplayContextsByWindow) {
    EXPECT_EQ(g_App.contextCount, 1);
    EXPECT_NE(g_App.FindDisplayContext(g_MainWindowHandle), nullptr);
    EXPECT_EQ(g_App.FindDisplayContext(nullptr), nullptr);
    // A null window matches no context, so nothing is removed and the count stays at 1 for the
    // next call.
    EXPECT_EQ(g_App.RemoveDisplayContext(nullptr), 0);
    EXPECT_EQ(g_App.RemoveDisplayContext(g_MainWindowHandle), 1);
    EXPECT_EQ(g_App.contextCount, 0);
    EXPECT_EQ(g_App.RemoveDisplayContext(g_MainWindowHandle), 0);
}

TEST(ApplicationStart, RefusesShallowOrSmallDisplays) {
    struct Case {
        const char* name;
        int width, height, bits;
        const char* text;  // UTF-8, as the box shows it
    };
    // Each case fails one check and passes the other: 15 bits comes with a large enough screen,
    // while the small screens have enough colours. 800x599 misses the height limit by a single
    // line.
    const Case cases[] = {
        {"15 bits", 1024, 768, 15, reinterpret_cast<const char*>(u8"High Color以上のディスプレイドライバを使用してください。")},
        {"640x480", 640, 480, 32,
         reinterpret_cast<const char*>(u8"Furlongaを起動するには\n800×600以上の表示能力が必要です。")},
        {"800x599", 800, 599, 16,
         reinterpret_cast<const char*>(u8"Furlongaを起動するには\n800×600以上の表示能力が必要です。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFramework();
        hl::Config config;
        config.displayWidth = c.width;
        config.displayHeight = c.height;
        config.displayBits = c.bits;
        hl::Install(config);
        static const int instance = 0;
        EXPECT_EQ(WinMainEntry(&instance, nullptr, "", 0), 0);
        // This has to stop the test when it fails, because the lines below index the first box.
        ASSERT_EQ(hl::Boxes().size(), 1u);
        EXPECT_EQ(hl::Boxes()[0].text, c.text);
        EXPECT_EQ(hl::Boxes()[0].caption, reinterpret_cast<const char*>(u8"Furlonga 実行エラー"));
        EXPECT_EQ(hl::Boxes()[0].style, 0x2030u);
        // The refusal comes before the main window is made.
        EXPECT_FALSE(hl::Window().exists);
    }
    ResetFramework();
}

TEST(ApplicationStart, SecondStartEndsAtOnce) {
    ResetFramework();
    hl::Install();
    // The lock is held as if by another running copy. The second start then ends with status 0,
    // without a box or a window.
    hl::HoldInstanceLockElsewhere("Furlonga");
    static const int instance = 0;
    EXPECT_EQ(WinMainEntry(&instance, nullptr, "", 0), 0);
    EXPECT_TRUE(hl::Boxes().empty());
    EXPECT_FALSE(hl::Window().exists);
    ResetFramework();
}

TEST(ApplicationStart, NoDisplayAtAllIsTheDepthRefusal) {
    ResetFramework();
    hl::Config config;
    config.hasDisplay = false;
    hl::Install(config);
    // The 99 shows that the depth is written even when the check fails: it has to become 0.
    int32_t bits = 99;
    EXPECT_EQ(CheckColourDepth(16, &bits), 0);
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(CheckScreenSize(800, 600), 0);
    config.hasDisplay = true;
    config.displayBits = 16;
    hl::Install(config);
    // The result has three values: 0 for a refusal, 1 for exactly the depth asked for, 2 for a
    // deeper display such as 24 bits against 16.
    EXPECT_EQ(CheckColourDepth(16, &bits), 1);
    config.displayBits = 24;
    hl::Install(config);
    EXPECT_EQ(CheckColourDepth(16, &bits), 2);
    EXPECT_EQ(bits, 24);
}

TEST(ApplicationStart, ErrorBoxTextIsBoundedOnACharacterBoundary) {
    ResetFramework();
    hl::Install();
    // 200 bytes are well over the 127 that a box text keeps.
    std::string longText(200, 'x');
    ShowErrorBox("%s", longText.c_str());
    // 127 bytes of 'x' fit; a run of two-byte characters is cut before a half character.
    std::string kana;
    for (int i = 0; i < 100; ++i) kana += "あ";
    ShowErrorBox("xy%s", kana.c_str());
    ASSERT_EQ(hl::Boxes().size(), 2u);
    EXPECT_EQ(hl::Boxes()[0].text.size(), 127u);
    EXPECT_EQ(hl::Boxes()[1].text.find('?'), std::string::npos);
    // The limit applies to the two-byte form: 127 - 2 leaves 125 bytes, so 62 kana take 124 and
    // the odd byte is dropped. The box text is UTF-8, where each of these kana takes three bytes,
    // hence 2 + 186 = 188.
    EXPECT_EQ(hl::Boxes()[1].text.size(), 2u + 62u * 3u);  // "xy" and 62 whole characters
}

TEST(ApplicationStart, AnErrorBoxMakesAForcedEndAFailure) {
    // A program cut short by the signals' grace period after its error box still failed.
    ResetFramework();
    hl::Install();
    // Starting from the status of an ordinary close makes the change by ShowErrorBox visible.
    plat::SetForcedEndStatus(kStatusClosed);
    ShowErrorBox("%s", "x");
    EXPECT_EQ(plat::ForcedEndStatus(), kStatusStartFailed);
    // The status lives in the platform layer and outlasts this test, so it is put back.
    plat::SetForcedEndStatus(kStatusClosed);
}
