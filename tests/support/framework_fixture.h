// The framework started on the headless backend the way the program's entry starts it: the
// main window, its display context and the 800x600 back buffer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "platform/headless/headless.h"

// Without a program folder in the configuration, the framework gets an empty folder of this
// test's own (the program writes its glyph cache beside itself).
void StartHeadlessFramework(const plat::headless::Config& config = plat::headless::Config{});
// Puts every global of the framework back as the program finds it before its entry: the
// application, the screen, the fonts and glyph cache, the text state, the audio system, and the
// world's tables, arenas and game state.
void ResetFramework();
// ResetFramework's step for the game's own screens: a game left on its home screen (the screen
// and its panels go at once), the auto-advance's panel, the title's backdrop, and an award
// ceremony left on the screen (the last awards belong to the game that chose them). Kept apart
// so that a test program without the game (the loader's ThreadSanitizer copy) can do without.
void CloseGameScreens();
// An empty folder of this test process under the test output, made afresh.
std::string FreshTestFolder(const std::string& name);
// A program folder of this test process that holds links to every data file the build made in
// build/game: the program can read them all, and what it writes (its glyph cache) stays here,
// out of the way of the other tests. Removed when the next one is made and at exit.
std::string PrivateGameFolder();

// The code the program ended with (through its process exit) while f ran; -1 when f returned.
int ExitCodeOf(const std::function<void()>& f);

// Runs the whole program from its entry on a fresh headless machine whose program folder holds
// the game's data (PrivateGameFolder unless the configuration names one), with the script
// played from the start and the hook called at every pump. Returns the exit code the program
// ended with (-1 when the entry returned).
int RunProgramFromEntry(const plat::headless::Script& script, std::function<void()> hook = nullptr,
                        plat::headless::Config config = plat::headless::Config{});
// The same run through the entry of the program's process: the status the process ends with.
// `prepare` runs on the fresh machine just before the entry.
int RunProgramProcessFromEntry(const plat::headless::Script& script,
                               plat::headless::Config config = plat::headless::Config{},
                               std::function<void()> prepare = nullptr);

// The window on top of the main window's display context as a T, or null when it is none.
template <typename T>
T* TopWindow()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc ? dynamic_cast<T*>(dc->top) : nullptr;
}

// Whether the window's own pixels at (x, y) show the image from the image cache (only its drawn
// pixels when transparent; pixels outside the window are not compared).
bool WindowShowsImage(const Window& w, int32_t image, int32_t x, int32_t y, bool transparent);

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { StartHeadlessFramework(); }
    void TearDown() override { ResetFramework(); }
    DisplayContext& Context() { return *g_App.FindDisplayContext(g_MainWindowHandle); }
    // Runs the program's pump for a while of virtual time.
    void Pump(uint32_t ms);
};

// The framework started on the game's own data, in a folder of this test's own.
class GameFolderTest : public FrameworkTest {
protected:
    void SetUp() override;
};

// A window that records what reaches it.
class RecordingWindow : public Window {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    int draws = 0;
    uint16_t fill = 0;

    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
};
