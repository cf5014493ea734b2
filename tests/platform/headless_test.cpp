// The headless backend and the message model: virtual clock, scripted input, key
// translation, boxes, the front buffer, the watchdog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <zlib.h>

#include "platform/headless_fixture.h"

namespace hl = plat::headless;
using plat::Message;

TEST_F(Headless, ClockMovesOnlyWhenIdleOrWaiting) {
    uint32_t t0 = hl::Now();
    EXPECT_EQ(plat::GetTickCount(), t0);
    EXPECT_EQ(plat::GetTickCount(), t0);  // reading the clock does not move it
    Message m;
    EXPECT_FALSE(plat::PeekMessage(m));
    EXPECT_EQ(hl::Now(), t0 + 1);  // one idle pump, one quantum
    plat::Sleep(250);
    EXPECT_EQ(hl::Now(), t0 + 251);

    // A waiting message keeps the clock where it is.
    plat::PostMessage(window_, plat::msg::User, 0, 0);
    EXPECT_TRUE(plat::PeekMessage(m));
    EXPECT_EQ(hl::Now(), t0 + 251);
}

TEST_F(Headless, ScriptedInputArrivesAtItsVirtualTime) {
    hl::Config c;
    c.quantumMs = 10;
    Reinstall(c);
    uint32_t t0 = hl::Now();
    hl::Play(hl::Script().Wait(25).MoveTo(3, 4));
    Message m;
    EXPECT_FALSE(plat::PeekMessage(m));  // t0 + 10
    EXPECT_FALSE(plat::PeekMessage(m));  // t0 + 20
    ASSERT_TRUE(plat::PeekMessage(m));   // lands exactly on t0 + 25, not t0 + 30
    EXPECT_EQ(m.message, plat::msg::MouseMove);
    EXPECT_EQ(m.time, t0 + 25);
    EXPECT_EQ(hl::Now(), t0 + 25);
}

TEST_F(Headless, TickCountWrapsAndEventsStayInOrder) {
    hl::Config c;
    c.startTime = 0xFFFFFFF0u;
    Reinstall(c);
    hl::Play(hl::Script().Wait(10).MoveTo(1, 1).Wait(20).MoveTo(2, 2));
    PumpAll(40);
    ASSERT_EQ(g_dispatched.size(), 2u);
    EXPECT_EQ(plat::PointX(g_dispatched[0].lParam), 1);
    EXPECT_EQ(plat::PointX(g_dispatched[1].lParam), 2);
    EXPECT_LT(hl::Now(), 0x100u);  // wrapped past zero
}

TEST_F(Headless, KeyTranslation) {
    struct Case {
        const char* name;
        hl::Script script;
        std::vector<uint32_t> messages;
        std::vector<uint64_t> params;
    };
    using namespace plat;
    std::vector<Case> cases = {
        {"Enter gives a carriage-return character", hl::Script().Key(vk::Return),
         {msg::KeyDown, msg::Char, msg::KeyUp}, {vk::Return, 0x0D, vk::Return}},
        {"Backspace gives its character", hl::Script().Key(vk::Back),
         {msg::KeyDown, msg::Char, msg::KeyUp}, {vk::Back, 0x08, vk::Back}},
        {"Tab and Esc give theirs", hl::Script().Key(vk::Tab).Wait(30).Key(vk::Escape),
         {msg::KeyDown, msg::Char, msg::KeyUp, msg::KeyDown, msg::Char, msg::KeyUp},
         {vk::Tab, 0x09, vk::Tab, vk::Escape, 0x1B, vk::Escape}},
        {"a letter alone makes no character by translation", hl::Script().Key('A'),
         {msg::KeyDown, msg::KeyUp}, {'A', 'A'}},
        {"Ctrl+S gives the control character", hl::Script().Chord(vk::Control, 'S'),
         {msg::KeyDown, msg::KeyDown, msg::Char, msg::KeyUp, msg::KeyUp},
         {vk::Control, 'S', 0x13, 'S', vk::Control}},
        {"Shift alone is only the key itself", hl::Script().Key(vk::Shift),
         {msg::KeyDown, msg::KeyUp}, {vk::Shift, vk::Shift}},
        {"Alt+Enter is a system key", hl::Script().Chord(vk::Menu, vk::Return),
         {msg::SysKeyDown, msg::SysKeyDown, msg::SysKeyUp, msg::SysKeyUp},
         {vk::Menu, vk::Return, vk::Return, vk::Menu}},
        {"Ctrl+V is the paste command and no key", hl::Script().Chord(vk::Control, 'V'),
         {msg::KeyDown, msg::Command, msg::KeyUp, msg::KeyUp},
         {vk::Control, (1ull << 16) | kCommandPaste, 'V', vk::Control}},
        {"typed text is one character per Shift-JIS byte", hl::Script().Type("aあ"),
         {msg::Char, msg::Char, msg::Char}, {'a', 0x82, 0xA0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_dispatched.clear();
        hl::Play(c.script);
        PumpAll(300);
        EXPECT_EQ(Kinds(), c.messages);
        std::vector<uint64_t> params;
        for (auto& m : g_dispatched) params.push_back(m.wParam);
        EXPECT_EQ(params, c.params);
    }
}

TEST_F(Headless, AsyncKeyStateFollowsTheKeysAtDispatch) {
    std::vector<int16_t> ctrlAtS;
    hl::Play(hl::Script().Chord(plat::vk::Control, 'S'));
    uint32_t start = plat::GetTickCount();
    Message m;
    while (plat::GetTickCount() - start < 200) {
        if (!plat::PeekMessage(m)) continue;
        if (m.message == plat::msg::KeyDown && m.wParam == 'S')
            ctrlAtS.push_back(plat::GetAsyncKeyState(plat::vk::Control));
    }
    ASSERT_EQ(ctrlAtS.size(), 1u);
    EXPECT_LT(ctrlAtS[0], 0);
    EXPECT_EQ(plat::GetAsyncKeyState(plat::vk::Control), 0);
    EXPECT_EQ(plat::GetAsyncKeyState('S'), 0);
}

TEST_F(Headless, HeldKeyRepeats) {
    hl::Play(hl::Script().HoldKey(plat::vk::Down, 600));
    PumpAll(700);
    std::vector<Message> downs;
    for (auto& m : g_dispatched)
        if (m.message == plat::msg::KeyDown) downs.push_back(m);
    ASSERT_EQ(downs.size(), 5u);  // 0, 500, 533, 566, 599
    EXPECT_EQ(downs[0].lParam & (1 << 30), 0);
    EXPECT_NE(downs[1].lParam & (1 << 30), 0);  // already down before
    EXPECT_EQ(g_dispatched.back().message, plat::msg::KeyUp);
}

TEST_F(Headless, MouseMessagesAndCursor) {
    int x = 0, y = 0;
    plat::GetCursorClientPos(window_, x, y);
    EXPECT_EQ(x, -1);  // never seen inside the window
    hl::Play(hl::Script().Click(100, 200).Wait(10).Click(5, 6, 2).Wait(10).Wheel(-240));
    PumpAll(200);
    std::vector<uint32_t> expected = {plat::msg::MouseMove,   plat::msg::LButtonDown, plat::msg::LButtonUp,
                                      plat::msg::MouseMove,   plat::msg::RButtonDown, plat::msg::RButtonUp,
                                      plat::msg::MouseWheel};
    EXPECT_EQ(Kinds(), expected);
    EXPECT_EQ(plat::PointX(g_dispatched[1].lParam), 100);
    EXPECT_EQ(plat::PointY(g_dispatched[1].lParam), 200);
    EXPECT_EQ(g_dispatched[1].wParam & plat::kMouseFlagLeft, plat::kMouseFlagLeft);
    EXPECT_EQ(static_cast<int16_t>(g_dispatched[6].wParam >> 16), -240);
    plat::GetCursorClientPos(window_, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(plat::GetAsyncKeyState(plat::vk::LButton), 0);

    hl::Play(hl::Script().Press(10, 10).Wait(5).Leave());
    PumpAll(20);
    EXPECT_LT(plat::GetAsyncKeyState(plat::vk::LButton), 0);
    plat::GetCursorClientPos(window_, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

// A press's count in a double click, as SDL counts it: the next press of the same button
// less than 500 ms after the last and within 32 pixels of it counts one more; a slower or a
// farther press starts again at 1, and each button counts its own. Only the presses of one
// script run on.
TEST_F(Headless, PressesCountAsSdlCountsADoubleClick) {
    hl::Script s;
    struct Press {
        uint32_t gap;  // after the last press
        int x, button, clicks;
    };
    const Press presses[] = {
        {0, 100, 1, 1},    {200, 100, 1, 2}, {330, 110, 1, 3}, {420, 100, 1, 4}, {600, 100, 1, 1},
        {100, 140, 1, 1},  {100, 140, 2, 1}, {100, 140, 1, 2}, {499, 140, 1, 3}, {500, 140, 1, 1},
    };
    for (const Press& p : presses) s.Wait(p.gap).Press(p.x, 50, p.button).Release(p.x, 50, p.button);
    hl::Play(s);
    PumpAll(4000);
    std::vector<int> counted;
    for (const Message& m : g_dispatched)
        if (m.message == plat::msg::LButtonDown || m.message == plat::msg::RButtonDown)
            counted.push_back(plat::MouseClicks(m.wParam));
    std::vector<int> expected;
    for (const Press& p : presses) expected.push_back(p.clicks);
    EXPECT_EQ(counted, expected);

    // A script played is the player's answer to what he sees: its first press starts a run of
    // its own, however soon after another script's, while its own presses count on.
    g_dispatched.clear();
    hl::Play(hl::Script().Press(100, 50).Release(100, 50));
    PumpAll(200);
    hl::Play(hl::Script().Press(100, 50).Release(100, 50).Wait(200).Press(100, 50).Release(100, 50));
    PumpAll(1000);
    counted.clear();
    for (const Message& m : g_dispatched)
        if (m.message == plat::msg::LButtonDown) counted.push_back(plat::MouseClicks(m.wParam));
    EXPECT_EQ(counted, (std::vector<int>{1, 1, 2}));
}

TEST_F(Headless, WindowActivationMinimiseAndClose) {
    EXPECT_FALSE(hl::Window().shown);
    plat::ShowWindow(window_, plat::kShowNormal);
    EXPECT_TRUE(hl::Window().shown);
    hl::Play(hl::Script().Wait(10).Minimize().Wait(10).Restore().Wait(10).CloseRequest());
    PumpAll(100);
    std::vector<uint32_t> expected = {plat::msg::ActivateApp, plat::msg::SetFocus,    plat::msg::Size,
                                      plat::msg::KillFocus,   plat::msg::ActivateApp, plat::msg::Size,
                                      plat::msg::ActivateApp, plat::msg::SetFocus,    plat::msg::Close};
    EXPECT_EQ(Kinds(), expected);
    EXPECT_EQ(g_dispatched[0].wParam, 1u);
    EXPECT_EQ(g_dispatched[2].wParam, static_cast<uint64_t>(plat::kSizeMinimized));
    EXPECT_EQ(g_dispatched[4].wParam, 0u);
    EXPECT_EQ(g_dispatched[5].wParam, static_cast<uint64_t>(plat::kSizeRestored));
    EXPECT_FALSE(hl::Window().minimized);

    g_dispatched.clear();
    plat::DestroyWindow(window_);
    EXPECT_EQ(Kinds(), std::vector<uint32_t>{plat::msg::Destroy});
    EXPECT_FALSE(plat::IsWindow(window_));
    EXPECT_FALSE(hl::Window().exists);
}

// A script played while another is partly delivered merges into it by time; at the same time the
// one played first goes first, and an injected script comes before everything still to come.
TEST_F(Headless, ScriptsPlayedWhilePendingMergeByTime) {
    hl::Play(hl::Script().Wait(10).MoveTo(1, 0).Wait(20).MoveTo(3, 0).Wait(20).MoveTo(5, 0));
    PumpAll(15);  // the first move is delivered
    ASSERT_EQ(g_dispatched.size(), 1u);
    hl::Play(hl::Script().Wait(5).MoveTo(2, 0).Wait(10).MoveTo(4, 0).Wait(20).MoveTo(6, 0));
    hl::Inject(hl::Script().MoveTo(7, 0));
    EXPECT_FALSE(hl::ScriptDone());
    PumpAll(100);
    EXPECT_TRUE(hl::ScriptDone());
    std::vector<int> xs;
    for (const Message& m : g_dispatched) xs.push_back(plat::PointX(m.lParam));
    EXPECT_EQ(xs, (std::vector<int>{1, 7, 2, 3, 4, 5, 6}));
}

TEST_F(Headless, WatchdogEndsAnEndlessWait) {
    hl::Config c;
    c.watchdogMs = 5000;
    Reinstall(c);
    hl::SetWatchdogDescriber([] { return std::string("waiting in the title menu"); });
    hl::Play(hl::Script().Wait(100).Click(1, 1));
    uint32_t start = hl::Now();
    try {
        Message m;
        for (;;) plat::PeekMessage(m);  // a wait that the script never ends
    } catch (const hl::WatchdogExpired& e) {
        EXPECT_NE(std::string(e.what()).find("waiting in the title menu"), std::string::npos);
        uint32_t waited = hl::Now() - start;
        EXPECT_GT(waited, 5000u);
        EXPECT_LT(waited, 5300u);  // counted from the last input, not from the start
        return;
    }
}

TEST_F(Headless, PumpHookSeesEveryPumpAndCanAnswer) {
    int pumps = 0;
    hl::SetPumpHook([&] {
        if (++pumps == 3) hl::Inject(hl::Script().Key(plat::vk::Space));
    });
    PumpAll(20);
    EXPECT_GE(pumps, 20);
    EXPECT_EQ(Kinds(), (std::vector<uint32_t>{plat::msg::KeyDown, plat::msg::KeyUp}));
    hl::SetPumpHook(nullptr);
}

// A hook that said it has nothing to do is passed by at a pump after a caller's data work alone,
// and only there: after a pump that took a message, with another peek between, without a mark, or
// when the hook did not say so, it is asked again. The clock moves as at any pump.
TEST_F(Headless, AQuietHookIsPassedByAfterDataWorkAlone) {
    enum Between { kNothing, kMessageTaken, kAnotherPeek, kNoMark };
    struct Case {
        const char* what;
        bool quiet;
        Between between;
        int looks;  // at the marked pump
    };
    const Case cases[] = {
        {"quiet, data work alone", true, kNothing, 0},
        {"not quiet", false, kNothing, 1},
        {"the pump before took a message", true, kMessageTaken, 1},
        {"another peek between", true, kAnotherPeek, 1},
        {"no mark", true, kNoMark, 1},
    };
    for (const Case& c : cases) {
        int looks = 0;
        hl::SetPumpHook([&] {
            ++looks;
            if (c.quiet) hl::HookQuiet();
        });
        Message m;
        plat::PeekMessage(m);  // the hook looks (and says it is quiet)
        if (c.between == kMessageTaken) {
            plat::PostMessage(window_, plat::msg::User, 0, 0);
            plat::PeekMessage(m);
        }
        uint64_t mark = c.between == kNoMark ? ~uint64_t(0) : plat::PumpMark();
        if (c.between == kAnotherPeek) plat::PeekMessage(m);
        looks = 0;
        const uint32_t before = hl::Now();
        plat::MarkDataOnlySince(mark);
        EXPECT_FALSE(plat::PeekMessage(m)) << c.what;
        EXPECT_EQ(looks, c.looks) << c.what;
        EXPECT_EQ(hl::Now(), before + 1) << c.what;

        // A run of such pumps moves the clock a quantum each, and the mark holds for one pump only.
        mark = plat::PumpMark();
        for (int k = 0; k < 10; ++k) {
            plat::MarkDataOnlySince(mark);
            plat::PeekMessage(m);
            mark = plat::PumpMark();
        }
        EXPECT_EQ(hl::Now(), before + 11) << c.what;
        looks = 0;
        plat::PeekMessage(m);
        EXPECT_EQ(looks, 1) << c.what;
        hl::SetPumpHook(nullptr);
    }
}

TEST_F(Headless, MessageBoxesAreRecordedAndAnswered) {
    EXPECT_EQ(plat::ShowMessageBox(window_, "High Color", "Furlonga \x8e\xc0\x8d\x73\x83\x47\x83\x89\x81\x5b",
                                   plat::kBoxOk | plat::kBoxIconWarning | plat::kBoxTaskModal),
              plat::kAnswerOk);
    hl::QueueBoxAnswer(plat::kAnswerCancel);
    EXPECT_EQ(plat::ShowMessageBox(window_, "?", "Furlonga", plat::kBoxOkCancel), plat::kAnswerCancel);
    EXPECT_EQ(plat::ShowMessageBox(window_, "?", "Furlonga", plat::kBoxYesNo), plat::kAnswerYes);
    ASSERT_EQ(hl::Boxes().size(), 3u);
    EXPECT_EQ(hl::Boxes()[0].caption, "Furlonga 実行エラー");
    EXPECT_EQ(hl::Boxes()[0].style, 0x2030u);
    EXPECT_EQ(hl::Boxes()[1].answer, plat::kAnswerCancel);
}

TEST_F(Headless, PresentCopiesOnlyTheRectangleOfABottomUpPicture) {
    plat::SetClientSize(window_, 8, 4);
    std::vector<uint16_t> back(8 * 4);
    for (int i = 0; i < 32; ++i) back[i] = static_cast<uint16_t>(i + 1);
    plat::PixelView v{back.data() + 3 * 8, -8, 8, 4};  // bottom-up: memory row 3 is the top
    plat::Present(window_, v, 2, 1, 3, 2);
    plat::PixelView f = hl::FrontBuffer();
    ASSERT_EQ(f.width, 8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(f.top[y * f.stride + x], inside ? back[(3 - y) * 8 + x] : 0) << x << "," << y;
        }
    // A rectangle reaching past the picture is cut to it.
    plat::Present(window_, v, 6, 3, 100, 100);
    EXPECT_EQ(f.top[3 * 8 + 7], back[7]);
    EXPECT_EQ(hl::PresentCount(), 2);
}

// A small picture written after a large one holds its own rows alone: every chunk's length and
// check sum are right, and the image data inflates to exactly its rows.
TEST_F(Headless, FrontBufferWritesAPng) {
    const std::string dir = FURLONGA_TEST_OUTPUT_DIR;
    plat::SetClientSize(window_, 64, 48);
    std::vector<uint16_t> large(64 * 48);
    for (size_t k = 0; k < large.size(); ++k) large[k] = static_cast<uint16_t>(k * 2654435761u >> 17);
    plat::Present(window_, plat::PixelView{large.data(), 64, 64, 48}, 0, 0, 64, 48);
    ASSERT_TRUE(hl::WriteFrontBufferPng(dir + "/large.png"));

    plat::SetClientSize(window_, 4, 2);
    std::vector<uint16_t> px = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0, 0x3DEF, 0x7C1F, 0x8000};
    plat::Present(window_, plat::PixelView{px.data(), 4, 4, 2}, 0, 0, 4, 2);
    std::string path = dir + "/tiny.png";
    ASSERT_TRUE(hl::WriteFrontBufferPng(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8),
              (std::vector<unsigned char>{0x89, 'P', 'N', 'G', 13, 10, 26, 10}));
    EXPECT_EQ(bytes[19], 4);  // width
    EXPECT_EQ(bytes[23], 2);  // height

    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    std::vector<std::string> types;
    std::vector<unsigned char> data;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = u32(at);
        ASSERT_LE(at + 12 + length, bytes.size());
        const std::string type(bytes.begin() + long(at) + 4, bytes.begin() + long(at) + 8);
        types.push_back(type);
        EXPECT_EQ(u32(at + 8 + length), uint32_t(crc32(0L, &bytes[at + 4], uInt(4 + length)))) << type;
        if (type == "IDAT") data.insert(data.end(), bytes.begin() + long(at) + 8, bytes.begin() + long(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Each row: no filter, then red, green and blue widened from five bits to eight.
    const std::vector<unsigned char> rows = {0, 255, 0,   0,   0,   255, 0,   0,   0,   255, 255, 255, 255,
                                             0, 0,   0,   0,   123, 123, 123, 255, 0,   255, 0,   0,   0};
    std::vector<unsigned char> inflated(rows.size() + 16);
    uLongf size = uLongf(inflated.size());
    ASSERT_EQ(uncompress(inflated.data(), &size, data.data(), uLong(data.size())), Z_OK);
    inflated.resize(size);
    EXPECT_EQ(inflated, rows);
}

TEST_F(Headless, ClipboardIsShiftJisToTheGame) {
    EXPECT_TRUE(plat::SetClipboardTextSjis("\x83\x65\x83\x58\x83\x67"));
    EXPECT_EQ(hl::Clipboard(), "テスト");
    std::string text;
    hl::SetClipboard("馬😀");
    EXPECT_TRUE(plat::GetClipboardTextSjis(text));
    EXPECT_EQ(text, "\x94\x6e");  // what has no Shift-JIS form is left out
    hl::SetClipboard("");
    EXPECT_TRUE(plat::GetClipboardTextSjis(text));
    EXPECT_EQ(text, "");
    hl::ClearClipboard();
    EXPECT_FALSE(plat::GetClipboardTextSjis(text));
}

TEST_F(Headless, ExitThrowsToTheHarness) {
    try {
        plat::ExitProcess(3);
        FAIL() << "ExitProcess returned";
    } catch (const plat::ProcessExit& e) {
        EXPECT_EQ(e.code, 3);
    }
}

TEST_F(Headless, SingleInstanceLock) {
    hl::HoldInstanceLockElsewhere("Furlonga");
    EXPECT_TRUE(plat::IsOtherInstanceRunning("Furlonga"));
    hl::Install(hl::Config{});  // releases what the pretend copy held
    EXPECT_FALSE(plat::IsOtherInstanceRunning("Furlonga"));
    EXPECT_FALSE(plat::IsOtherInstanceRunning("Furlonga"));  // held by us, not by another
}

TEST_F(Headless, NamedMessagesKeepTheirIds) {
    uint32_t a = plat::RegisterWindowMessage("MSWHEEL_ROLLMSG");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(plat::RegisterWindowMessage("MSWHEEL_ROLLMSG"), a);
    EXPECT_NE(plat::RegisterWindowMessage("MSH_SCROLL_LINES_MSG"), a);
}

TEST(Encoding, Cp932RoundTripAndDamage) {
    struct Case {
        std::string sjis;
        std::string utf8;
    };
    std::vector<Case> cases = {
        {"Furlonga", "Furlonga"},
        {"\x82\xa0\x83\x41\x88\x9f", "あア亜"},
        {"\x81\x5c\x81\x60", "―～"},  // the code page's own mappings, not JIS X 0208's
        {"\x87\x40\x87\x54", "①Ⅰ"},
        {"\xb1", "ｱ"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(plat::Cp932ToUtf8(c.sjis), c.utf8);
        EXPECT_EQ(plat::Utf8ToCp932(c.utf8), c.sjis);
    }
    // A lead byte without its trail, and bytes that are no character, become '?'.
    EXPECT_EQ(plat::Cp932ToUtf8("A\x82"), "A?");
    EXPECT_EQ(plat::Cp932ToUtf8("\xa0" "B"), "?B");
    EXPECT_EQ(plat::Utf8ToCp932("\xff" "C"), "?C");
    EXPECT_EQ(plat::Utf8ToCp932("😀"), "????");
    // Typed and pasted text loses such characters whole, and nothing else.
    EXPECT_EQ(plat::Utf8ToCp932Dropping("ア😀イ\xff" "C\xe3\x81" "D"), "\x83\x41\x83\x43" "CD");
    EXPECT_EQ(plat::Utf8ToCp932Dropping("\xc0\xaf" "①～"), "\x87\x40\x81\x60");  // an overlong "/" is none
}

TEST(Paths, GameNamesResolveBesideTheProgram) {
    std::string dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/paths";
    std::string old = plat::ProgramDirectory();
    std::system(("rm -rf " + dir + " && mkdir -p " + dir + "/Wave/main").c_str());
    std::ofstream(dir + "/Wave/main/101_01_2.wav") << "x";
    std::ofstream(dir + "/FRLDATA7.FRL") << "x";
    plat::SetProgramDirectory(dir);
    EXPECT_EQ(plat::ResolvePath("FRLDATA7.FRL"), dir + "/FRLDATA7.FRL");
    EXPECT_EQ(plat::ResolvePath("WAVE\\MAIN\\101_01_2.WAV"), dir + "/Wave/main/101_01_2.wav");
    // A new file keeps its own name inside the folder that was found.
    EXPECT_EQ(plat::ResolvePath("wave\\MAIN\\NEW.WAV"), dir + "/Wave/main/NEW.WAV");
    // A Shift-JIS name whose second byte is a backslash stays one name.
    EXPECT_EQ(plat::ResolvePath("\x83\x5c.OW"), dir + "/ソ.OW");
    plat::SetProgramDirectory(old);
}

// The player's files and the glyph cache resolve in the user's folders, which the environment
// names (a relative value does not count), and are made on first use; everything else stays
// beside the program.
TEST(Paths, ThePlayersFilesAndTheCacheResolveInTheUsersFolders) {
    const std::string dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/user_paths";
    std::system(("rm -rf " + dir + " && mkdir -p " + dir + "/program").c_str());
    const std::string oldProgram = plat::ProgramDirectory();
    plat::SetProgramDirectory(dir + "/program");
    struct Env {
        const char* home;
        const char* data;
        const char* cache;
        std::string dataFolder, cacheFolder;
    };
    const Env cases[] = {
        {"/h", nullptr, nullptr, "/h/.local/share/furlonga", "/h/.cache/furlonga"},
        {"/h", "/d", "/c", "/d/furlonga", "/c/furlonga"},
        {"/h", "relative/d", "", "/h/.local/share/furlonga", "/h/.cache/furlonga"},
    };
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    plat::SetUserFolderBase("");
    for (const Env& e : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (e.data ? e.data : "(unset)"));
        set("HOME", e.home);
        set("XDG_DATA_HOME", e.data);
        set("XDG_CACHE_HOME", e.cache);
        EXPECT_EQ(plat::UserFolderPath(plat::UserFolder::Data), e.dataFolder);
        EXPECT_EQ(plat::UserFolderPath(plat::UserFolder::Cache), e.cacheFolder);
    }
    // Folders that do not exist yet are made, with their parents, when a name resolves in them.
    set("XDG_DATA_HOME", (dir + "/share").c_str());
    set("XDG_CACHE_HOME", (dir + "/cache").c_str());
    EXPECT_EQ(plat::ResolvePath("SAVEDATA\\SVDATA1A.FRL"), dir + "/share/furlonga/SAVEDATA/SVDATA1A.FRL");
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/share/furlonga"));
    EXPECT_EQ(plat::ResolvePath("savedata"), dir + "/share/furlonga/savedata");
    EXPECT_EQ(plat::ResolvePath("FRLDATAH.FRL"), dir + "/cache/furlonga/FRLDATAH.FRL");
    EXPECT_EQ(plat::ResolvePath("FRLDATAH.FRL.tmp12"), dir + "/cache/furlonga/FRLDATAH.FRL.tmp12");
    EXPECT_EQ(plat::ResolvePath("FRLDATAHX.FRL"), dir + "/program/FRLDATAHX.FRL");
    EXPECT_EQ(plat::ResolvePath("SAVEDATA2\\A.FRL"), dir + "/program/SAVEDATA2/A.FRL");
    EXPECT_EQ(plat::ResolvePath("FRLDATA7.FRL"), dir + "/program/FRLDATA7.FRL");
    // A test's own base holds both.
    plat::SetUserFolderBase(dir + "/base");
    EXPECT_EQ(plat::ResolvePath("SAVEDATA\\SVDATA4I.FRL"), dir + "/base/data/SAVEDATA/SVDATA4I.FRL");
    EXPECT_EQ(plat::ResolvePath("FRLDATAH.FRL"), dir + "/base/cache/FRLDATAH.FRL");
    set("HOME", oldHome.empty() ? nullptr : oldHome.c_str());
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    plat::SetProgramDirectory(oldProgram);
}

// The player's other files resolve in the player's folder, as the saves do: the folders of the
// owner files, the face pictures, the versus files and the replays, and the trial progress
// file; with XDG_DATA_HOME set and unset. The data files stay the program's.
TEST(Paths, ThePlayersOtherFilesResolveInThePlayersFolder) {
    const std::string dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/player_paths";
    std::system(("rm -rf " + dir + " && mkdir -p " + dir + "/program " + dir + "/home").c_str());
    const std::string oldProgram = plat::ProgramDirectory();
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    plat::SetProgramDirectory(dir + "/program");
    plat::SetUserFolderBase("");
    setenv("HOME", (dir + "/home").c_str(), 1);
    const char* names[][2] = {
        {"Owner\\\x8B\xA3\x94\x6E_1\x94\x4E.OW", "Owner/\xE7\xAB\xB6\xE9\xA6\xAC_1\xE5\xB9\xB4.OW"},
        {"Facecg\\face.bmp", "Facecg/face.bmp"},
        {"VS\\A.VS", "VS/A.VS"},
        {"VTR\\A.VTR", "VTR/A.VTR"},
        {"FRLTRDAT.FRL", "FRLTRDAT.FRL"},
        {"FRLTRDAT.BAK", "FRLTRDAT.BAK"},
    };
    for (const char* data : {(const char*)nullptr, "/xdg"}) {
        SCOPED_TRACE(data ? data : "XDG_DATA_HOME unset");
        if (data) setenv("XDG_DATA_HOME", (dir + data).c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        const std::string folder = data ? dir + data + "/furlonga" : dir + "/home/.local/share/furlonga";
        EXPECT_EQ(plat::PlayerFolder(), folder);
        for (const auto& n : names) EXPECT_EQ(plat::ResolvePath(n[0]), folder + "/" + n[1]) << n[1];
        // The subfolders are made by whoever needs them; the folder itself when a name resolves.
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_FALSE(std::filesystem::exists(folder + "/Facecg"));
        std::string error;
        EXPECT_TRUE(plat::MakeFolders(folder + "/Facecg", &error)) << error;
        EXPECT_EQ(plat::ResolvePath("facecg\\FACE.BMP"), folder + "/Facecg/FACE.BMP");
    }
    EXPECT_EQ(plat::ResolvePath("FRLDATA5.FRL"), dir + "/program/FRLDATA5.FRL");
    EXPECT_EQ(plat::ResolvePath("VSX\\A.VS"), dir + "/program/VSX/A.VS");
    // A folder where a file lies cannot be made: said, and the file is kept.
    std::system(("touch " + dir + "/home/file").c_str());
    std::string error;
    EXPECT_FALSE(plat::MakeFolders(dir + "/home/file/sub", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(plat::MakeFolders(dir + "/home/file", &error));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/home/file"));
    if (oldHome.empty()) unsetenv("HOME");
    else setenv("HOME", oldHome.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    plat::SetProgramDirectory(oldProgram);
}
