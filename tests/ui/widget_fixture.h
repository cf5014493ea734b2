// The framework started on the headless backend with the game's images and sounds (linked
// from build/game into a folder of the test's own, where the glyph cache is written), the
// image cache open and the modal loop's globals as the program finds them. Widgets drawn in
// these tests are written as PNG frames under test-output/ui/ for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/framework_fixture.h"

class WidgetTest : public FrameworkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The front buffer as test-output/ui/<name>.png.
    static void SaveFrame(const std::string& name);
    // The sound effects played since the test began (or since ClearSounds), in order.
    static std::vector<int> PlayedSounds();
    static void ClearSounds();
    // Whether the window's own pixels at (x, y) show the image (only its drawn pixels when
    // transparent).
    static bool ShowsImage(const Window& w, int32_t image, int32_t x, int32_t y, bool transparent);
    // The window on top of the window stack as a T; null when it is none.
    template <typename T>
    static T* TopWindowAs() {
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        return dc && dc->top ? dynamic_cast<T*>(dc->top) : nullptr;
    }
    // The back buffer's pixel at a screen point.
    static uint16_t ScreenPixel(int x, int y);
    // A click as a player makes it: the pointer comes first, the press alone, the release 80 ms
    // later. (A move and a press arriving together can be lost by the input waits, which empty
    // the button state after pumping one more message.)
    static plat::headless::Script& Tap(plat::headless::Script& s, int x, int y, int button = 1);
    // Runs the script on the virtual clock from now, pumping until it has been delivered and
    // `ms` more have passed.
    void PlayAndPump(const plat::headless::Script& script, uint32_t ms = 0);

    std::filesystem::path dir_;
};

// Answers the next yes/no box as a quick player does: once the box stands, a quick click (press
// and release in one tick, as SDL hands one over) on its yes `afterShown` ms after it was first
// seen standing, and Escape 1.5 s later, which answers no should the click be lost. Look is called
// at every pump.
class QuickYes {
public:
    explicit QuickYes(uint32_t afterShown) : after_(afterShown) {}
    void Look();
    bool met = false;

private:
    uint32_t after_;
};

// A plain full-screen window to lay popups over, painted in one colour.
class Backdrop : public Window {
public:
    explicit Backdrop(uint16_t colour = 0x2D6B);
    ~Backdrop() override;
    void Draw() override;
    uint16_t colour;
};
