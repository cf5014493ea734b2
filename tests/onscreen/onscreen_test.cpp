// Opens the real window through SDL under a virtual X server without a window manager:
// presents the kernel test frame and reads the picture back from the renderer, in a window
// and in full screen; waits idle; shows message boxes and answers them as a player would.
#include <gtest/gtest.h>
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform.h"
#include "platform/png_writer.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_backend.h"
#include "support/test_frame.h"

namespace {
int64_t Proc(plat::WindowHandle, uint32_t, uint64_t, int64_t) { return 0; }

// The renderer widens 5-bit channels to 8 bits in its own way; their top 5 bits must match.
uint16_t Narrow(uint32_t argb) {
    return static_cast<uint16_t>(((argb >> 19) & 31) << 10 | ((argb >> 11) & 31) << 5 | ((argb >> 3) & 31));
}

// Within one step of 5 bits on each channel (a scaled picture is filtered).
bool Near(uint32_t argb, uint16_t colour) {
    const uint16_t n = Narrow(argb);
    for (int shift : {0, 5, 10}) {
        const int a = (n >> shift) & 31, b = (colour >> shift) & 31;
        if (a - b > 1 || b - a > 1) return false;
    }
    return true;
}

// ARGB pixels read back from a renderer, written to look at.
void WriteArgbPng(const std::string& name, const std::vector<uint32_t>& argb, int width, int height) {
    const std::string folder = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/onscreen";
    std::filesystem::create_directories(folder);
    std::vector<uint16_t> picture;
    for (uint32_t p : argb) picture.push_back(Narrow(p));
    plat::WritePng(folder + "/" + name, plat::PixelView{picture.data(), width, width, height});
}

void PumpFor(uint32_t ms) {
    const uint32_t start = plat::GetTickCount();
    plat::Message m;
    while (plat::GetTickCount() - start < ms)
        if (plat::PeekMessage(m)) plat::DispatchMessage(m);
}

// Pumps until `done` says so, or at most ms: on a loaded machine the time of a few pumps can
// run out between two messages that arrive together (the two bytes of one typed character).
template <typename F>
void PumpUntil(F done, uint32_t ms) {
    const uint32_t start = plat::GetTickCount();
    plat::Message m;
    while (!done() && plat::GetTickCount() - start < ms)
        if (plat::PeekMessage(m)) plat::DispatchMessage(m);
}

class OnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!plat::UseSdlBackend(&error)) GTEST_SKIP() << "no display can be had: " << error;
    }
    void TearDown() override {
        plat::sdl::WatchMessageBoxes(nullptr);
        plat::sdl::Shutdown();
    }
};

// What the process writes on its standard error while it runs `body`.
template <typename F>
std::string CaptureStandardError(F body) {
    const std::string path = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/onscreen_stderr_" + std::to_string(getpid());
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, 2);
    close(file);
    body();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PushKey(uint32_t window, SDL_Scancode key) {
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        SDL_PushEvent(&e);
    }
}

void PushClick(uint32_t window, int x, int y) {
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}
}  // namespace

TEST_F(OnScreen, WindowShowsThePresentedFrame) {
    plat::WindowHandle w = plat::CreateMainWindow("Furlonga", Proc);
    ASSERT_NE(w, nullptr);
    plat::SetClientSize(w, 800, 600);
    plat::ShowWindow(w, plat::kShowNormal);
    int cw = 0, ch = 0;
    plat::GetClientSize(w, cw, ch);
    EXPECT_EQ(cw, 800);
    EXPECT_EQ(ch, 600);
    EXPECT_EQ(plat::sdl::WindowTitle(), "Furlonga");

    TestFrame frame;
    plat::Present(w, frame.View(), 0, 0, 800, 600);
    PumpFor(200);

    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::sdl::ReadBackPixels(shown, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (Narrow(shown[static_cast<size_t>(y) * 800 + x]) != (frame.At(x, y) & 0x7FFF) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << shown[y * 800 + x]
                              << " for " << frame.At(x, y);
    EXPECT_EQ(wrong, 0);
    plat::DestroyWindow(w);
}

std::string g_typed;  // Shift-JIS
int64_t TypingProc(plat::WindowHandle, uint32_t message, uint64_t wParam, int64_t) {
    if (message == plat::msg::Char) g_typed.push_back(static_cast<char>(wParam));
    return 0;
}

void PushText(uint32_t type, const char* utf8, int start = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    } else {
        SDL_strlcpy(e.edit.text, utf8, sizeof e.edit.text);
        e.edit.start = start;
    }
    SDL_PushEvent(&e);
}

// SDL's text input runs only while the input method is open; committed text and the pre-edit
// come from its text events, and the caret and the pre-edit are drawn over the picture, the
// caret blinking.
TEST_F(OnScreen, TextInputCaretAndPreEdit) {
    plat::WindowHandle w = plat::CreateMainWindow("Furlonga", TypingProc);
    ASSERT_NE(w, nullptr);
    plat::SetClientSize(w, 800, 600);
    plat::ShowWindow(w, plat::kShowNormal);
    EXPECT_FALSE(SDL_IsTextInputActive());
    const uint16_t colour = 0x1234;
    std::vector<uint16_t> picture(800 * 600, colour);
    plat::Present(w, plat::PixelView{picture.data(), 800, 800, 600}, 0, 0, 800, 600);
    plat::CreateCaret(w, 8, 16);
    plat::SetCaretPos(100, 100);
    plat::ShowCaret(w);
    PumpFor(100);
    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::sdl::ReadBackPixels(shown, width, height));
    EXPECT_EQ(Narrow(shown[100 * 800 + 100]), colour ^ 0x7FFF);
    EXPECT_EQ(Narrow(shown[100 * 800 + 108]), colour);
    PumpFor(530);
    ASSERT_TRUE(plat::sdl::ReadBackPixels(shown, width, height));
    EXPECT_EQ(Narrow(shown[100 * 800 + 100]), colour) << "the hidden half of the blink";

    g_typed.clear();
    plat::SetInputMethodOpen(w, true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    plat::SetCompositionPoint(w, 100, 100);
    PushText(SDL_TEXTINPUT, "ka");
    PushText(SDL_TEXTEDITING, "\xe3\x82\x84\xe3\x81\xbe", 2);  // やま
    PumpFor(100);
    PumpUntil([] { return g_typed.size() >= 2; }, 3000);
    PumpFor(50);
    EXPECT_EQ(plat::Cp932ToUtf8(g_typed), "\xe3\x81\x8b");  // か
    ASSERT_TRUE(plat::sdl::ReadBackPixels(shown, width, height));
    WriteArgbPng("pre_edit.png", shown, width, height);
    EXPECT_EQ(Narrow(shown[117 * 800 + 100]), 0) << "the underline";
    EXPECT_EQ(Narrow(shown[116 * 800 + 100]), 0x7FFF) << "the pre-edit's paper";
    plat::SetInputMethodOpen(w, false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    plat::SetCaretPos(100, 100);
    PumpFor(100);
    ASSERT_TRUE(plat::sdl::ReadBackPixels(shown, width, height));
    EXPECT_EQ(Narrow(shown[117 * 800 + 100]), colour) << "the pre-edit has gone";
    EXPECT_EQ(Narrow(shown[101 * 800 + 100]), colour ^ 0x7FFF) << "the caret again where the pre-edit was";
    EXPECT_EQ(Narrow(shown[101 * 800 + 108]), colour);
    plat::DestroyWindow(w);
}

// A wait for a tick that says so sleeps until it instead of spinning, and ends on time; input
// would wake it.
TEST_F(OnScreen, AnIdleWaitSleepsUntilItsTick) {
    plat::WindowHandle w = plat::CreateMainWindow("Furlonga", Proc);
    ASSERT_NE(w, nullptr);
    plat::ShowWindow(w, plat::kShowNormal);
    PumpFor(100);
    const uint32_t start = plat::GetTickCount(), end = start + 200;
    int pumps = 0;
    plat::Message m;
    while (static_cast<int32_t>(plat::GetTickCount() - end) < 0) {
        plat::WakeAt(end);
        if (plat::PeekMessage(m)) plat::DispatchMessage(m);
        ++pumps;
    }
    // Generous: a loaded machine wakes a sleeper late; a wait that slept to its timeout would
    // be far later still.
    EXPECT_LT(plat::GetTickCount() - end, 100u);
    EXPECT_LT(pumps, 50) << "the wait spun";
    plat::DestroyWindow(w);
}

// No window manager honours a full-screen request here: the window itself covers the display,
// and the picture is scaled and letter-boxed into it, never cut.
TEST_F(OnScreen, FullScreenWithoutAWindowManagerScalesThePicture) {
    plat::DisplayInfo display;
    ASSERT_TRUE(plat::GetDisplayInfo(display));
    plat::WindowHandle w = plat::CreateMainWindow("Furlonga", Proc);
    ASSERT_NE(w, nullptr);
    plat::SetClientSize(w, 800, 600);
    plat::ShowWindow(w, plat::kShowNormal);
    TestFrame frame;
    plat::Present(w, frame.View(), 0, 0, 800, 600);
    ASSERT_TRUE(plat::SetFullScreen(w, true));
    EXPECT_TRUE(plat::IsFullScreen(w));
    PumpFor(300);

    int serverWidth = 0, serverHeight = 0;
    ASSERT_TRUE(plat::sdl::ServerWindowSize(serverWidth, serverHeight));
    EXPECT_EQ(serverWidth, display.width);
    EXPECT_EQ(serverHeight, display.height);
    std::vector<uint32_t> out;
    int width = 0, height = 0;
    ASSERT_TRUE(plat::sdl::ReadBackOutput(out, width, height));
    ASSERT_EQ(width, serverWidth);
    ASSERT_EQ(height, serverHeight);
    WriteArgbPng("full_screen.png", out, width, height);
    // The picture's place: as large as fits at 4:3, centred.
    const double scale = std::min(width / 800.0, height / 600.0);
    const int left = static_cast<int>((width - 800 * scale) / 2), top = static_cast<int>((height - 600 * scale) / 2);
    auto at = [&](double x, double y) {
        return out[static_cast<size_t>(top + y * scale) * width + static_cast<size_t>(left + x * scale)];
    };
    // Points inside plain bands of the frame, at its four corners and its middle.
    for (auto [x, y] : {std::pair{3, 3}, std::pair{796, 3}, std::pair{3, 596}, std::pair{790, 596}, std::pair{790, 300}})
        EXPECT_TRUE(Near(at(x, y), frame.At(x, y))) << x << "," << y << " shows " << std::hex << at(x, y);
    if (left > 1) {
        EXPECT_EQ(out[static_cast<size_t>(height / 2) * width] & 0xFFFFFF, 0u);  // the bars are black
        EXPECT_EQ(out[static_cast<size_t>(height / 2) * width + width - 1] & 0xFFFFFF, 0u);
    }
    // A small change presented alone reaches the screen, and nothing around it moves.
    std::vector<uint16_t> patch(40 * 20, 0x7C00);
    plat::Present(w, plat::PixelView{patch.data(), 40, 40, 20}, 0, 0, 40, 20);
    PumpFor(100);
    ASSERT_TRUE(plat::sdl::ReadBackOutput(out, width, height));
    EXPECT_TRUE(Near(at(20, 10), 0x7C00)) << std::hex << at(20, 10);
    EXPECT_TRUE(Near(at(20, 25), frame.At(20, 25))) << std::hex << at(20, 25);
    EXPECT_TRUE(Near(at(790, 300), frame.At(790, 300))) << std::hex << at(790, 300);
    // A click on the window lands on the point of the picture under it.
    plat::Message m;
    while (plat::PeekMessage(m)) {}
    PushClick(0, left + static_cast<int>(400 * scale), top + static_cast<int>(300 * scale));
    bool clicked = false;
    const uint32_t start = plat::GetTickCount();
    while (!clicked && plat::GetTickCount() - start < 500)
        clicked = plat::PeekMessage(m) && m.message == plat::msg::LButtonDown;
    ASSERT_TRUE(clicked);
    EXPECT_NEAR(static_cast<int>(m.lParam & 0xFFFF), 400, 1);
    EXPECT_NEAR(static_cast<int>(m.lParam >> 16 & 0xFFFF), 300, 1);

    // Back in the window: the picture as it was, pixel for pixel.
    ASSERT_TRUE(plat::SetFullScreen(w, false));
    plat::SetClientSize(w, 800, 600);
    PumpFor(300);
    EXPECT_FALSE(plat::IsFullScreen(w));
    ASSERT_TRUE(plat::sdl::ServerWindowSize(serverWidth, serverHeight));
    EXPECT_EQ(serverWidth, 800);
    EXPECT_EQ(serverHeight, 600);
    ASSERT_TRUE(plat::sdl::ReadBackPixels(out, width, height));
    EXPECT_EQ(Narrow(out[300 * 800 + 400]), frame.At(400, 300) & 0x7FFF);
    plat::DestroyWindow(w);
}

// The box is drawn by the program with the Japanese fonts, readable where SDL's own box showed
// garbage; it says the same on standard error and answers to Enter, Escape, Tab and the mouse.
TEST_F(OnScreen, MessageBoxesAreReadableAndAnswer) {
    const std::string text = "Furlongaを起動するには\n800×600以上の表示能力が必要です。";
    const std::string caption = "Furlonga 実行エラー";
    struct Case {
        const char* name;
        uint32_t style;
        const char* input;  // "enter", "escape", "tab enter", "click 1"
        int answer;
    } cases[] = {
        {"OK by Enter", plat::kBoxOk | plat::kBoxIconWarning | plat::kBoxTaskModal, "enter", plat::kAnswerOk},
        {"OK by Escape", plat::kBoxOk | plat::kBoxIconWarning, "escape", plat::kAnswerOk},
        {"OK/Cancel by Escape", plat::kBoxOkCancel | plat::kBoxIconWarning, "escape", plat::kAnswerCancel},
        {"OK/Cancel by Tab and Enter", plat::kBoxOkCancel, "tab enter", plat::kAnswerCancel},
        {"Yes/No by a click on No", plat::kBoxYesNo, "click 1", plat::kAnswerNo},
        {"Yes/No by a click on Yes", plat::kBoxYesNo, "click 0", plat::kAnswerYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::sdl::BoxLayout layout = plat::sdl::LayoutMessageBox(text, caption, c.style);
        int seen = 0;
        plat::sdl::WatchMessageBoxes([&](const plat::sdl::MessageBoxView& view) {
            ++seen;
            // What is on the screen is the box as the program paints it, text in the Japanese face.
            ASSERT_FALSE(view.argb.empty());
            EXPECT_EQ(view.argb, plat::sdl::PaintMessageBox(layout, 0, -1));
            if (&c == &cases[0]) WriteArgbPng("message_box.png", view.argb, view.width, view.height);
            const std::string input = c.input;
            if (input.rfind("click ", 0) == 0) {
                const auto& b = view.buttons.at(static_cast<size_t>(input[6] - '0'));
                PushClick(view.windowId, b.x + b.width / 2, b.y + b.height / 2);
            } else {
                if (input.rfind("tab", 0) == 0) PushKey(view.windowId, SDL_SCANCODE_TAB);
                PushKey(view.windowId, input.find("enter") != std::string::npos ? SDL_SCANCODE_RETURN
                                                                                  : SDL_SCANCODE_ESCAPE);
            }
        });
        int answer = 0;
        const std::string said = CaptureStandardError([&] {
            answer = plat::ShowMessageBox(nullptr, plat::Utf8ToCp932(text), plat::Utf8ToCp932(caption), c.style);
        });
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(said, "Furlonga 実行エラー: Furlongaを起動するには 800×600以上の表示能力が必要です。\n");
    }
    // A box without a caption is the game's.
    plat::sdl::WatchMessageBoxes([](const plat::sdl::MessageBoxView& view) { PushKey(view.windowId, SDL_SCANCODE_RETURN); });
    const std::string said =
        CaptureStandardError([] { plat::ShowMessageBox(nullptr, plat::Utf8ToCp932("動画ファイルが開けません"), "", 0); });
    EXPECT_EQ(said, "Furlonga: 動画ファイルが開けません\n");
}
