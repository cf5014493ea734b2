// Drawing on a canvas: clipping, modes, reported changes, and canvases without a window.
#include <gtest/gtest.h>

#include "support/framework_fixture.h"

namespace {

class CanvasTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        win.Create(g_MainWindowHandle, 1, 0, 0, 0, 32, 16, 0xFFFF);
    }
    void TearDown() override {
        win.Close();
        FrameworkTest::TearDown();
    }
    uint16_t Px(int x, int y) { return win.dib.At(x, y)[0]; }
    int CountColour(uint16_t c) {
        int n = 0;
        for (int y = 0; y < win.h; ++y)
            for (int x = 0; x < win.w; ++x) n += Px(x, y) == c;
        return n;
    }

    Window win;
};

}  // namespace

TEST_F(CanvasTest, EmptyRequestsDrawAndReportNothing) {
    win.UpdateNesting(1);
    win.FillRect(2, 2, 0, 5, 0, 0, 0x7FFF);
    win.FillRect(2, 2, 5, 0, 0, 0, 0x7FFF);
    win.FillRect(40, 40, 5, 5, 0, 0, 0x7FFF);  // outside the clip
    EXPECT_TRUE(win.dirty.IsEmpty());
    EXPECT_EQ(CountColour(0x7FFF), 0);
    win.UpdateNesting(0);
}

TEST_F(CanvasTest, FrameHalfOutsideTheClipDrawsOnlyItsVisiblePart) {
    win.SetClipRect(Rect(0, 0, 10, 16));
    win.FillRect(5, 2, 10, 6, 1, 0, 0x7FFF);
    // Top and bottom edges from x 5 to 9, the left edge; the right edge (x 14) is clipped.
    EXPECT_EQ(Px(5, 2), 0x7FFF);
    EXPECT_EQ(Px(9, 2), 0x7FFF);
    EXPECT_EQ(Px(5, 7), 0x7FFF);
    EXPECT_EQ(Px(9, 7), 0x7FFF);
    EXPECT_EQ(Px(5, 4), 0x7FFF);
    EXPECT_EQ(Px(9, 4), 0);
    EXPECT_EQ(Px(10, 2), 0);
    EXPECT_EQ(CountColour(0x7FFF), 5 + 5 + 4);
}

TEST_F(CanvasTest, BitmapOfWidthNineReadsTwoBytesARow) {
    // Row 0: all nine set, and noise in the seven low bits of the second byte.
    const uint8_t bits[] = {0xFF, 0xFF, 0x00, 0x80};
    win.SetTextColour(4, 0x03E0, 0x7C00);
    win.DrawBitmap1(0, 0, 9, 2, 4, bits);
    for (int x = 0; x < 9; ++x) EXPECT_EQ(Px(x, 0), 0x03E0) << x;
    EXPECT_EQ(Px(9, 0), 0);
    EXPECT_EQ(Px(8, 1), 0x03E0);
    EXPECT_EQ(Px(0, 1), 0);  // mode 4: background not drawn

    // Clipped, mode 4 gives the same pixels, also for text colour 0 over something drawn.
    win.Clear();
    win.FillRect(0, 0, 32, 16, 0, 0, 0x1111);
    win.SetTextColour(4, 0, 0x7C00);
    win.SetClipRect(Rect(0, 0, 4, 16));
    win.DrawBitmap1(0, 0, 9, 2, 4, bits);
    EXPECT_EQ(Px(3, 0), 0);
    EXPECT_EQ(Px(4, 0), 0x1111);
    EXPECT_EQ(Px(0, 1), 0x1111);

    // Mode 0 draws the background too.
    win.SetClipRect(Rect(0, 0, 32, 16));
    win.SetTextColour(0, 0x03E0, 0x7C00);
    win.DrawBitmap1(10, 0, 9, 2, 0, bits);
    EXPECT_EQ(Px(10, 1), 0x7C00);
    EXPECT_EQ(Px(18, 1), 0x03E0);
}

TEST_F(CanvasTest, ImageModesAndTransparency) {
    const uint16_t image[4] = {0x7C00, 0, 0x001F, 0x8000};
    win.FillRect(0, 0, 32, 16, 0, 0, 0x03E0);
    win.DrawImage16(0, 0, 2, 2, 4, image, 1);
    EXPECT_EQ(Px(0, 0), 0x7C00);
    EXPECT_EQ(Px(1, 0), 0x03E0);  // 0 leaves the surface
    EXPECT_EQ(Px(0, 1), 0x001F);
    EXPECT_EQ(Px(1, 1), 0x8000);  // only 0 is transparent
    win.DrawImage16(4, 0, 2, 2, 5, image, 1);
    EXPECT_EQ(Px(4, 0), 0x3DE0);  // (31+0)/2 red, (0+31)/2 green
    // An image partly outside the clip: only its visible part, from the right source pixels.
    win.DrawImage16(31, 15, 2, 2, 0, image, 1);
    EXPECT_EQ(Px(31, 15), 0x7C00);
}

TEST_F(CanvasTest, SetPixelModes) {
    struct Case {
        int mode;
        uint16_t colour;
        uint16_t result;
    };
    const Case cases[] = {
        {0, 0x7C00, 0x7C00},          {0, 0, 0},
        {1, 0x7FFF, 0x1234 ^ 0x7FFF}, {2, 0x7C00, 0x1234 & 0x7C00},
        {3, 0x7C00, 0x1234 | 0x7C00}, {4, 0x7C00, 0x7C00},
        {4, 0, 0},  // mode 4 copies too, also the colour 0
        {5, 0x7FFF, 0x1234},          {6, 0x7FFF, 0x1234},
        {7, 0x7FFF, 0x1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " colour " + std::to_string(c.colour));
        win.FillRect(0, 0, 32, 16, 0, 0, 0x1234);
        win.SetFillColour(c.mode, 0, 0);
        win.SetPixel(3, 3, c.colour);
        EXPECT_EQ(Px(3, 3), c.result);
        EXPECT_EQ(Px(4, 3), 0x1234);
        EXPECT_EQ(win.fillColour, c.colour);  // the pixel's colour becomes the fill colour
    }
    win.SetFillColour(0, 0, 0);
    win.SetPixel(-1, 0, 0x7FFF);
    win.SetPixel(32, 0, 0x7FFF);
    EXPECT_EQ(CountColour(0x7FFF), 0);
}

TEST_F(CanvasTest, LinesStayInsideTheClip) {
    win.SetClipRect(Rect(2, 2, 10, 10));
    win.DrawLine(-50, -40, 60, 30, 0xFFFF, 0, 0x7FFF);
    win.DrawLine(0, 5, 31, 5, 0xFFFF, 0, 0x7FFF);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            if (x < 2 || x > 11 || y < 2 || y > 11) {
                EXPECT_EQ(Px(x, y), 0) << x << "," << y;
            }
    EXPECT_EQ(Px(2, 5), 0x7FFF);
    EXPECT_EQ(Px(11, 5), 0x7FFF);
}

TEST_F(CanvasTest, CopyRectMovesWithinTheSurface) {
    for (int i = 0; i < 8; ++i) win.FillRect(i, 0, 1, 4, 0, 0, static_cast<int32_t>(i + 1));
    win.CopyRect(0, 0, 8, 4, 3, 2);  // overlapping
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Px(3 + i, 2), i + 1);
    win.CopyRect(0, 0, 8, 4, 30, 0);  // would reach outside: refused
    EXPECT_EQ(Px(31, 0), 0);
}

TEST_F(CanvasTest, StretchAndReadBack) {
    const uint16_t image[4] = {1, 2, 3, 4};
    win.StretchImage(0, 0, 4, 4, 0, image, 2, 2);
    uint16_t out[16] = {};
    win.ReadPixels(0, 0, 4, 4, out);
    const uint16_t expected[16] = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], expected[i]) << i;
    // The blending modes are not among a stretch's modes: nothing is drawn.
    win.StretchImage(8, 0, 4, 4, 5, image, 2, 2);
    win.StretchImage(8, 0, 4, 4, 6, image, 2, 2);
    EXPECT_EQ(Px(8, 0), 0);
    // Reading a rectangle that leaves the surface fills only its visible part.
    uint16_t part[4] = {9, 9, 9, 9};
    win.ReadPixels(-1, 0, 2, 2, part);
    EXPECT_EQ(part[0], 9);
    EXPECT_EQ(part[1], 1);
}

TEST_F(CanvasTest, WindowWithoutSurfaceDrawsNothing) {
    Window bare;
    bare.Create(g_MainWindowHandle, 2, kStyleNoSurface, 0, 0, 10, 10, 0xFFFF);
    bare.FillRect(0, 0, 10, 10, 0, 0, 0x7FFF);
    EXPECT_TRUE(bare.dirty.IsEmpty());
}

TEST_F(CanvasTest, StandAloneCanvasDrawsIntoTheBackBuffer) {
    Canvas c;
    c.Attach(g_MainWindowHandle, nullptr);
    EXPECT_EQ(c.w, 800);
    EXPECT_EQ(c.h, 600);
    int presents = plat::headless::PresentCount();
    c.FillRect(790, 590, 20, 20, 0, 0, 0x7C1F);
    EXPECT_EQ(g_Screen.back.At(799, 599)[0], 0x7C1F);
    EXPECT_EQ(plat::headless::PresentCount(), presents + 1);  // shown at once, no update open
    EXPECT_EQ(plat::headless::LastPresent().width, 10);

    Point o;
    c.SetArea(Rect(100, 50, 10, 10));
    c.GetScreenOrigin(o);
    EXPECT_EQ(o.x, 100);
    EXPECT_EQ(o.y, 50);
}

TEST_F(CanvasTest, ControlDrawsOnItsOwnersSurface) {
    Control control;
    control.SetArea(Rect(4, 2, 8, 8));
    win.AddChild(&control);
    control.FillRect(0, 0, 100, 100, 0, 0, 0x7FFF);  // cut to its area
    EXPECT_EQ(Px(4, 2), 0x7FFF);
    EXPECT_EQ(Px(11, 9), 0x7FFF);
    EXPECT_EQ(Px(12, 9), 0);
    EXPECT_EQ(CountColour(0x7FFF), 64);
    win.RemoveChild(&control);
}
