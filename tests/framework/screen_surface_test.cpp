// The back buffer, nested updates, the compositor's modes and placing the window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/framework_fixture.h"

namespace hl = plat::headless;

namespace {
class ScreenSurfaceTest : public FrameworkTest {
protected:
    // Reads the back buffer as it stands and doesn't settle pending composition, which is what
    // lets the on-demand test see that nothing has been drawn yet.
    uint16_t Back(int x, int y) { return g_Screen.back.At(x, y)[0]; }
};
}  // namespace

// An argument of 0 opens an update and 1 closes one, returning how many remain open. Dirty areas
// are gathered until the outermost update closes, then presented once as a single rectangle.
TEST_F(ScreenSurfaceTest, UpdatesCollectOneDirtyRectangle) {
    EXPECT_EQ(g_Screen.BeginEndUpdate(1), 0);  // nothing open: nothing changes
    EXPECT_EQ(g_Screen.nesting, 0);
    int presents = hl::PresentCount();
    g_Screen.BeginEndUpdate(0);
    g_Screen.BeginEndUpdate(0);
    g_Screen.AddDirtyRect(10, 10, 5, 5);
    g_Screen.AddDirtyRect(100, 50, 10, 10);
    g_Screen.AddDirtyRect(300, 300, 0, 10);  // no width: nothing
    // Closes the inner update. One is still open, so the present count must not move yet.
    EXPECT_EQ(g_Screen.BeginEndUpdate(1), 1);
    EXPECT_EQ(hl::PresentCount(), presents);
    EXPECT_EQ(g_Screen.BeginEndUpdate(1), 0);
    EXPECT_EQ(hl::PresentCount(), presents + 1);
    hl::PresentRect r = hl::LastPresent();
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 10);
    // The joined rectangle runs from (10, 10) to (110, 60), hence 100 by 50. The empty rectangle
    // at (300, 300) would have stretched it if it had counted.
    EXPECT_EQ(r.width, 100);
    EXPECT_EQ(r.height, 50);
    EXPECT_TRUE(g_Screen.dirty.IsEmpty());
}

TEST_F(ScreenSurfaceTest, CompositionModes) {
    // Here below is the back buffer's pixel before the window is drawn, pixel is the window's own,
    // and shown is the result. In modes 5 and 6 a key of 0 blends the window as a whole, while
    // another key limits the blend to pixels of that colour.
    struct Case {
        int mode;
        uint16_t key;
        uint16_t below;
        uint16_t pixel;
        uint16_t shown;
    };
    const Case cases[] = {
        {0, 0, 0x1234, 0x7C00, 0x7C00},
        {0, 0, 0x1234, 0, 0},
        {1, 0, 0x1234, 0x7C00, 0x1234 ^ 0x7C00},
        {2, 0, 0x1234, 0x7C00, 0x1234 & 0x7C00},
        {3, 0, 0x1234, 0x7C00, 0x1234 | 0x7C00},
        {4, 0, 0x1234, 0, 0x1234},
        {4, 0, 0x1234, 0x8000, 0x8000},
        {5, 0, 0, 0x7FFF, 0x3DEF},
        {5, 0x7C1F, 0, 0x7C1F, 0x3C0F},  // the key colour is blended
        {5, 0x7C1F, 0, 0x03E0, 0x03E0},  // every other pixel copied
        {5, 0x7C1F, 0x1234, 0, 0},       // 0 is an ordinary pixel in mode 5
        {6, 0, 0x1234, 0, 0x1234},       // 0 leaves the back buffer
        {6, 0, 0, 0x7FFF, 0x3DEF},
        {6, 0x7C1F, 0x1234, 0, 0x1234},
        {6, 0x7C1F, 0, 0x7C1F, 0x3C0F},
        {6, 0x7C1F, 0x1234, 0x03E0, 0x03E0},
    };
    // A window over the full screen supplies the backdrop, refilled for each case.
    Window below;
    below.Create(g_MainWindowHandle, 1, 0, 0, 0, 800, 600, 0xFFFF);
    below.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " key " + std::to_string(c.key) + " pixel " +
                     std::to_string(c.pixel));
        below.FillRect(0, 0, 800, 600, 0, 0, c.below);
        RecordingWindow w;
        // The mode is passed in the style from bit 5 upwards, so mode 6 becomes 0xC0.
        w.Create(g_MainWindowHandle, 2, static_cast<uint16_t>(c.mode << 5), 10, 10, 4, 4, 0xFFFF);
        // The key, level and fill must be set before Show(), as the result is read straight after
        // it.
        w.keyColour = c.key;
        w.blendLevel = 1;
        w.fill = c.pixel;
        w.Show();
        EXPECT_EQ(Back(11, 11), c.shown);
        // The window covers 10 to 13 both ways, so 14 is the first pixel past its corner.
        EXPECT_EQ(Back(14, 14), c.below);  // outside the window
        w.Close();
    }
    below.Close();
}

// The window would reach (820, 630), so just its upper left 20 by 10 pixels are on the 800 by 600
// screen. The presented rectangle must be cut to the screen as well.
TEST_F(ScreenSurfaceTest, WindowPartlyOffScreenComposesItsVisiblePart) {
    RecordingWindow w;
    w.Create(g_MainWindowHandle, 1, 0, 780, 590, 40, 40, 0xFFFF);
    w.fill = 0x7C00;
    w.Show();
    EXPECT_EQ(Back(799, 599), 0x7C00);
    EXPECT_EQ(Back(779, 599), 0);
    hl::PresentRect r = hl::LastPresent();
    EXPECT_LE(r.x + r.width, 800);
    EXPECT_LE(r.y + r.height, 600);
    w.Close();
}

// The windows overlap from 50 to 99 both ways, so the pixel at (75, 75) tells which one is in
// front.
TEST_F(ScreenSurfaceTest, HiddenPartsAreSkippedAndOrderFollowsTheSurfaceList) {
    RecordingWindow a, b;
    a.Create(g_MainWindowHandle, 1, 0, 0, 0, 100, 100, 0xFFFF);
    b.Create(g_MainWindowHandle, 2, 0, 50, 50, 100, 100, 0xFFFF);
    a.fill = 0x7C00;
    b.fill = 0x03E0;
    a.Show();
    b.Show();
    EXPECT_EQ(Back(75, 75), 0x03E0);
    // Raised on the stack, a still lies under b on the screen: the surface list decides.
    a.BringToFront();
    g_Screen.Flush(Rect(0, 0, 800, 600));
    EXPECT_EQ(Back(75, 75), 0x03E0);
    // Re-filed and raised, it comes in front.
    a.RemakeDib();
    a.BringToFront();
    g_Screen.Flush(Rect(0, 0, 800, 600));
    EXPECT_EQ(Back(75, 75), 0x7C00);
    // Window a ends at 100, so it covers the area from 60 to 70 completely but not the one from 90
    // to 110. An empty area counts as covered.
    EXPECT_TRUE(g_Screen.IsCoveredAbove(&b.dib, Rect(60, 60, 10, 10)));
    EXPECT_FALSE(g_Screen.IsCoveredAbove(&b.dib, Rect(90, 90, 20, 20)));
    EXPECT_TRUE(g_Screen.IsCoveredAbove(&b.dib, Rect(0, 0, 0, 0)));
    a.Close();
    b.Close();
}

// The same windows shown, slid and blended, composited at once and on demand: on demand nothing
// is composited or shown until a reader asks, and then the frame and the back buffer are those of
// composing at once; a read of the back buffer in between (a blit from the screen) settles first.
TEST_F(ScreenSurfaceTest, CompositionOnDemandWaitsForAReaderAndGivesTheSameFrame) {
    struct Result {
        uint64_t frame = 0;
        std::vector<uint16_t> back, copied;
    };
    // Plays one script in either composition mode. The two reference arguments report the state
    // halfway through, before anything has asked to read the screen.
    auto play = [this](bool onDemand, bool& pending, uint16_t& backWhilePending) {
        // Both runs must start from the same cleared screen, or the comparison between them would
        // mean nothing.
        g_Screen.Clear();
        g_Screen.SetCompositionOnDemand(onDemand);
        hl::SetFrontBufferReadHook(onDemand ? std::function<void()>([] { g_Screen.Settle(); }) : nullptr);
        RecordingWindow ground, blended, sliding, copy;
        ground.Create(g_MainWindowHandle, 1, 0, 0, 0, 800, 600, 0xFFFF);
        ground.fill = 0x1234;
        blended.Create(g_MainWindowHandle, 2, static_cast<uint16_t>(5 << 5), 100, 100, 200, 100, 0xFFFF);
        blended.fill = 0x7FFF;
        blended.blendLevel = 1;
        sliding.Create(g_MainWindowHandle, 3, 0, 0, 150, 50, 50, 0xFFFF);
        sliding.fill = 0x03E0;
        copy.Create(g_MainWindowHandle, 4, 0, 0, 0, 64, 64, 0xFFFF);
        ground.Show();
        blended.Show();
        sliding.Show();
        // Twelve steps of 25 take the window from x = 0 to x = 300, right across the blended
        // window and just past its edge, so areas under a blend have to be composed again.
        for (int step = 0; step < 12; ++step) sliding.MoveBy(Point(25, 0));
        pending = !g_Screen.pendingShow.IsEmpty() && !g_Screen.pendingComposite.IsEmpty();
        // This point is inside the blended window and above the sliding one's path, so composing
        // at once must have left colour here.
        backWhilePending = Back(150, 120);
        // The screen read into a window: what it holds then.
        BlitWindowRect(nullptr, Rect(140, 110, 64, 64), &copy, Rect(0, 0, 64, 64), 0);
        // Moving and closing after the blit leaves fresh work to be settled, so the final frame
        // tests more than the state the blit saw.
        sliding.MoveBy(Point(0, 200));
        blended.Close();
        Result r;
        // The frame is read before the back buffer because Back() settles nothing itself and
        // relies on composition being finished.
        r.frame = hl::FrameHash();
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) r.back.push_back(Back(x, y));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) r.copied.push_back(copy.dib.At(x, y)[0]);
        copy.Close();
        sliding.Close();
        ground.Close();
        // The hook and the mode are global, so both are reset before the next run or test.
        hl::SetFrontBufferReadHook(nullptr);
        g_Screen.SetCompositionOnDemand(false);
        return r;
    };
    // The pending flags start at the opposite of what is expected, so a run that failed to set
    // them would be noticed.
    bool pendingAtOnce = true, pendingOnDemand = false;
    uint16_t backAtOnce = 0, backOnDemand = 0;
    const Result atOnce = play(false, pendingAtOnce, backAtOnce);
    const Result onDemand = play(true, pendingOnDemand, backOnDemand);
    EXPECT_FALSE(pendingAtOnce);  // composited and shown as it went
    EXPECT_TRUE(pendingOnDemand);
    EXPECT_EQ(backOnDemand, 0);  // nothing composited yet: the cleared screen
    EXPECT_NE(backAtOnce, 0);
    EXPECT_EQ(onDemand.copied, atOnce.copied);
    EXPECT_EQ(onDemand.back, atOnce.back);
    EXPECT_EQ(onDemand.frame, atOnce.frame);
    EXPECT_FALSE(g_Screen.onDemand);
}

TEST_F(ScreenSurfaceTest, FitWindowKeepsTheWindowOnTheWorkArea) {
    hl::Window();
    // At y = 300 a 600-pixel window would end at 900, below the work area's bottom at 740, so it
    // moves up to 140. Across, 100 + 800 fits within 1024 and x stays.
    plat::MoveWindow(g_MainWindowHandle, 100, 300);
    g_Screen.FitWindow(800, 600, 0);
    EXPECT_EQ(hl::Window().y, 740 - 600);  // its bottom meets the work area's bottom
    EXPECT_EQ(hl::Window().x, 100);
    // With a last argument of 1 the window is centred instead, which gives (112, 70).
    g_Screen.FitWindow(800, 600, 1);
    EXPECT_EQ(hl::Window().x, (1024 - 800) / 2);
    EXPECT_EQ(hl::Window().y, (740 - 600) / 2);
    EXPECT_EQ(hl::Window().clientWidth, 800);
    EXPECT_EQ(hl::Window().clientHeight, 600);
}

// While minimised, drawing presents nothing and a requested size is just remembered. Restoring
// applies that size and brings the hold count back to 0.
TEST_F(ScreenSurfaceTest, MinimisedWindowHoldsOutput) {
    int presents = hl::PresentCount();
    Context().OnSize(plat::kSizeMinimized);
    g_Screen.AddDirtyRect(0, 0, 10, 10);
    g_Screen.FitWindow(640, 480, 1);
    EXPECT_EQ(hl::PresentCount(), presents);
    EXPECT_EQ(hl::Window().clientWidth, 800);  // only recorded
    Context().OnSize(plat::kSizeRestored);
    EXPECT_EQ(g_Screen.hold, 0);
    EXPECT_EQ(hl::Window().clientWidth, 640);
}

// The third case repeats the first after a size was asked for, so a leftover request from the
// second would show.
TEST_F(ScreenSurfaceTest, RestoredWindowKeepsItsSizeUnlessAnotherWasAskedFor) {
    struct Case {
        const char* name;
        int askedWidth, askedHeight;  // 0: nothing asked while minimised
        int width, height;
    };
    const Case cases[] = {
        {"nothing asked", 0, 0, 800, 600},
        {"a size asked", 640, 480, 640, 480},
        {"minimised again, nothing asked", 0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a restored window of 800 by 600, whatever the case before left.
        g_Screen.FitWindow(800, 600, 1);
        Context().OnSize(plat::kSizeMinimized);
        if (c.askedWidth) g_Screen.FitWindow(c.askedWidth, c.askedHeight, 1);
        Context().OnSize(plat::kSizeRestored);
        EXPECT_EQ(hl::Window().clientWidth, c.width);
        EXPECT_EQ(hl::Window().clientHeight, c.height);
    }
    // What is drawn after the restore reaches the window.
    g_Screen.AddDirtyRect(0, 0, 10, 10);
    EXPECT_EQ(hl::LastPresent().width, 10);
}

TEST_F(ScreenSurfaceTest, BlitsCopyOrStretchInsideTheirAreas) {
    Window src, dst;
    src.Create(g_MainWindowHandle, 1, 0, 0, 0, 4, 4, 0xFFFF);
    dst.Create(g_MainWindowHandle, 2, 0, 0, 0, 8, 8, 0xFFFF);
    // Pixel (x, y) holds y * 4 + x + 1, so the values 1 to 16 are all different and none is 0, the
    // value that later means untouched.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.FillRect(x, y, 1, 1, 0, 0, y * 4 + x + 1);
    BlitWindowRect(&src, Rect(0, 0, 2, 2), &dst, Rect(1, 1, 2, 2), 0);
    EXPECT_EQ(dst.dib.At(1, 1)[0], 1);
    EXPECT_EQ(dst.dib.At(2, 2)[0], 6);
    // Areas of unequal size are stretched: each source pixel fills a 2 by 2 square, so (4, 4) and
    // (5, 5) both hold 1 and (6, 6) holds the source's (1, 1), which is 6.
    BlitWindowRect(&src, Rect(0, 0, 2, 2), &dst, Rect(4, 4, 4, 4), 0);
    EXPECT_EQ(dst.dib.At(4, 4)[0], 1);
    EXPECT_EQ(dst.dib.At(5, 5)[0], 1);
    EXPECT_EQ(dst.dib.At(6, 6)[0], 6);
    // Outside the source or the destination area: nothing.
    dst.Clear();
    // One pixel of each area would still fit, but a blit that sticks out of either window is
    // dropped whole rather than cut down.
    BlitWindowRect(&src, Rect(3, 3, 2, 2), &dst, Rect(0, 0, 2, 2), 0);
    BlitWindowRect(&src, Rect(0, 0, 2, 2), &dst, Rect(7, 7, 2, 2), 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.dib.At(x, y)[0], 0);
}
