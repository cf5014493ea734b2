// Software surfaces: tints, shades, row moves, 16-bit and 8-bit indexed blits with their
// colour substitutions, 1-bit bitmaps, and the copies between the screen and an own surface.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "framework/glyphs.h"
#include "framework/software_surface.h"
#include "support/framework_fixture.h"

namespace {

// A caller's buffer of 16-bit pixels, top row first, with a guard band around it.
struct Buffer16 {
    static constexpr int kGuard = 32;
    int w, h;
    std::vector<uint16_t> store;
    Surface s;

    Buffer16(int width, int height, uint16_t fill = 0, int layout = SurfaceTopDown16)
        : w(width), h(height), store(size_t(width) * size_t(height) + 2 * kGuard, 0xBEEF) {
        std::fill(store.begin() + kGuard, store.end() - kGuard, fill);
        // Bottom-up layouts are addressed from their top row, which is the last in memory.
        uint16_t* first = store.data() + kGuard;
        s.Init(w, h, layout, layout == SurfaceTopDown16 ? first : first + size_t(w) * size_t(h - 1));
    }
    uint16_t& at(int x, int y) { return *reinterpret_cast<uint16_t*>(s.PixelAddress(x, y)); }
    bool GuardsIntact() const {
        for (int i = 0; i < kGuard; ++i)
            if (store[size_t(i)] != 0xBEEF || store[store.size() - 1 - size_t(i)] != 0xBEEF) return false;
        return true;
    }
};

struct Buffer8 {
    static constexpr int kGuard = 16;
    int w, h;
    std::vector<uint8_t> store;
    Surface s;

    Buffer8(int width, int height) : w(width), h(height), store(size_t(width) * size_t(height) + 2 * kGuard, 0xA5) {
        std::fill(store.begin() + kGuard, store.end() - kGuard, 0);
        s.Init(w, h, SurfaceIndexed8, store.data() + kGuard);
    }
    uint8_t at(int x, int y) const { return store[kGuard + size_t(y) * size_t(w) + size_t(x)]; }
    bool GuardsIntact() const {
        for (int i = 0; i < kGuard; ++i)
            if (store[size_t(i)] != 0xA5 || store[store.size() - 1 - size_t(i)] != 0xA5) return false;
        return true;
    }
};

}  // namespace

TEST(SoftwareSurface, Tints) {
    struct Case {
        uint16_t pixel, tint;
        int level;
        uint16_t expected;
    } cases[] = {
        {0x7FFF, 0x0000, 8, 0x3DEF},   // white halfway to black
        {0x0000, 31, 8, 0x3C00},       // tint 31 is red
        {0x0000, 31 << 5, 8, 0x000F},  // bits 5-9 are blue
        {0x0000, 31 << 10, 8, 0x01E0}, // bits 10-14 are green
        {0x7FFF, 0x0842, 12, 0x2529},  // towards grey 2: (31 x 4 + 2 x 12) / 16 = 9
        {0x7FFF, 0x0000, 4, 0x5EF7},
        {0x1234, 0x7FFF, 0, 0x1234},   // level 0 changes nothing
        {0x1234, 0x7FFF, -3, 0x1234},  // nor does a fade counted below 0
        {0x1234, 0x0842, 16, 0x0842},  // 16 and above fill with the tint word
        {0x1234, 0x4321, 40, 0x4321},
    };
    for (const Case& c : cases) {
        Buffer16 b(4, 3, c.pixel, SurfaceWindow16);
        b.s.TintRect(1, 1, 2, 1, c.tint, c.level);
        EXPECT_EQ(b.at(1, 1), c.expected) << std::hex << c.pixel << " " << c.tint << " " << std::dec << c.level;
        EXPECT_EQ(b.at(2, 1), c.expected);
        EXPECT_EQ(b.at(0, 1), c.pixel);
        EXPECT_EQ(b.at(1, 0), c.pixel);
        EXPECT_EQ(b.at(3, 2), c.pixel);
    }
    // The clip holds, and an 8-bit surface is not tinted.
    Buffer16 b(4, 4, 0x7FFF);
    b.s.clip = Rect(1, 1, 2, 2);
    b.s.TintRect(-5, -5, 20, 20, 0, 8);
    EXPECT_EQ(b.at(0, 0), 0x7FFF);
    EXPECT_EQ(b.at(1, 1), 0x3DEF);
    EXPECT_EQ(b.at(2, 2), 0x3DEF);
    EXPECT_EQ(b.at(3, 3), 0x7FFF);
    Buffer8 i(4, 4);
    i.s.FillRect(0, 0, 4, 4, 7);
    i.s.TintRect(0, 0, 4, 4, 0, 8);
    EXPECT_EQ(i.at(1, 1), 7);
}

TEST(SoftwareSurface, HalfTintAndShadeOnlyWhollyInside) {
    Buffer16 b(6, 6, 0x7FFF);
    b.s.HalfTintRect(0, 0, 2, 2, 0);
    EXPECT_EQ(b.at(1, 1), 0x3DEF);
    b.s.HalfTintRect(4, 4, 2, 2, 31);  // red from black... and white: (31 + 31) / 2, 15, 15
    EXPECT_EQ(b.at(5, 5), uint16_t(31 << 10 | 15 << 5 | 15));
    b.s.HalfTintRect(5, 0, 2, 1, 0);  // one column past the edge: nothing
    b.s.HalfTintRect(-1, 2, 2, 1, 0);
    EXPECT_EQ(b.at(5, 0), 0x7FFF);
    EXPECT_EQ(b.at(0, 2), 0x7FFF);

    // Six rows: only the first whole group of four is shaded; an odd width leaves its last
    // column in rows 1 and 3.
    Buffer16 s(5, 6, 0x7FFF);
    s.s.ShadeRect(0, 0, 5, 6);
    const char* expected[6] = {".#.##", "....#", ".#.##", "....#", "#####", "#####"};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(s.at(x, y), expected[y][x] == '#' ? 0x7FFF : 0) << x << "," << y;
    Buffer16 t(4, 4, 0x7FFF);
    t.s.ShadeRect(0, 1, 4, 4);  // one row past the bottom: nothing
    EXPECT_EQ(t.at(0, 1), 0x7FFF);
}

TEST(SoftwareSurface, MoveRowsKeepsOverlappingRows) {
    for (int layout : {SurfaceIndexed8, SurfaceTopDown16, SurfaceWindow16}) {
        SCOPED_TRACE(layout);
        const int w = 3, h = 20;
        std::vector<uint16_t> store(size_t(w) * h);
        Surface s;
        s.Init(w, h, layout, layout == SurfaceWindow16 ? store.data() + w * (h - 1) : store.data());
        auto get = [&](int x, int y) {
            return layout == SurfaceIndexed8 ? *s.PixelAddress(x, y) : *reinterpret_cast<uint16_t*>(s.PixelAddress(x, y));
        };
        auto reset = [&] {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) s.FillRect(x, y, 1, 1, uint16_t(y * 3 + x + 1));
        };
        struct Case {
            int from, count, to;
            bool moves;
        } cases[] = {
            {10, 5, 12, true}, {12, 5, 10, true}, {0, 20, 0, false},  {0, 1, 19, true}, {-1, 2, 4, false},
            {4, 2, -1, false}, {16, 5, 0, false}, {0, 5, 16, false}, {3, 0, 8, false},  {3, -2, 8, false},
        };
        for (const Case& c : cases) {
            reset();
            s.MoveRows(c.from, c.count, c.to);
            for (int y = 0; y < h; ++y) {
                int source = y;
                if (c.moves && y >= c.to && y < c.to + c.count) source = c.from + (y - c.to);
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(get(x, y), source * 3 + x + 1) << c.from << "," << c.count << "," << c.to << " row " << y;
            }
        }
    }
}

TEST(SoftwareSurface, EightBitFillsAndCopiesCoverExactlyTheirWidth) {
    for (int w : {1, 2, 3, 5, 6, 7}) {
        SCOPED_TRACE(w);
        Buffer8 b(9, 4);
        b.s.FillRect(1, 1, w, 2, 0x1C7);  // the low byte is stored
        std::vector<uint8_t> source(size_t(w) * 2);
        for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(10 + i);
        b.s.BlitIndexed(1, 0, w, 1, w, source.data());
        b.s.BlitIndexedTransparent(1, 3, w, 1, w, source.data() + w);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x) {
                bool inside = x >= 1 && x < 1 + w && x < 9;
                uint8_t want = 0;
                if (inside && (y == 1 || y == 2)) want = 0xC7;
                if (inside && y == 0) want = uint8_t(10 + (x - 1));
                if (inside && y == 3) want = uint8_t(10 + w + (x - 1));
                EXPECT_EQ(b.at(x, y), want) << x << "," << y;
            }
        EXPECT_TRUE(b.GuardsIntact());
    }
    // Clipped at the surface's edges, never past them.
    Buffer8 b(5, 5);
    b.s.FillRect(-3, -3, 100, 100, 9);
    EXPECT_EQ(b.at(0, 0), 9);
    EXPECT_EQ(b.at(4, 4), 9);
    EXPECT_TRUE(b.GuardsIntact());
}

TEST(SoftwareSurface, SixteenBitBlits) {
    // A 3 x 3 source with the three key colours in its middle row.
    const uint16_t source[9] = {1, 2, 3, 0x0000, 0x03E0, 0x7C1F, 7, 8, 9};
    Buffer16 keyed(3, 3, 0x5555);
    keyed.s.Blit16Keyed(0, 0, 3, 3, 3, source);
    const uint16_t wantKeyed[9] = {1, 2, 3, 0x5555, 0x5555, 0x5555, 7, 8, 9};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(keyed.at(i % 3, i / 3), wantKeyed[i]);

    // Flipped: the source's rows run upwards from its top row; clipping at the top-left moves
    // the source along.
    Buffer16 flipped(3, 3, 0x5555, SurfaceScreen16);
    flipped.s.Blit16Flipped(-1, -1, 3, 3, 3, source + 6);
    EXPECT_EQ(flipped.at(0, 0), 0x03E0);
    EXPECT_EQ(flipped.at(1, 0), 0x7C1F);
    EXPECT_EQ(flipped.at(0, 1), 2);
    EXPECT_EQ(flipped.at(1, 1), 3);
    EXPECT_EQ(flipped.at(2, 2), 0x5555);

    Buffer16 plain(3, 3, 0x5555);
    plain.s.Blit16(1, 1, 3, 3, 3, source);
    EXPECT_EQ(plain.at(1, 1), 1);
    EXPECT_EQ(plain.at(1, 2), 0);
    EXPECT_EQ(plain.at(2, 2), 0x03E0);
    EXPECT_EQ(plain.at(0, 0), 0x5555);
    EXPECT_TRUE(plain.GuardsIntact());

    Buffer16 transparent(3, 3, 0x5555);
    transparent.s.Blit16FlippedTransparent(0, 0, 3, 3, 3, source + 6);
    EXPECT_EQ(transparent.at(0, 1), 0x5555);  // source 0 leaves the target
    EXPECT_EQ(transparent.at(1, 1), 0x03E0);
    EXPECT_EQ(transparent.at(0, 2), 1);
}

TEST(SoftwareSurface, IndexedBlitsThroughTheColourTable) {
    ColourWord table[256];
    for (int i = 0; i < 256; ++i) table[i] = uint16_t(0x4000 | i);
    const uint8_t source[4] = {0, 1, 109, 255};
    Buffer16 b(4, 2, 0x1111, SurfaceWindow16);
    b.s.SetColourTable(table);
    b.s.BlitIndexed(0, 0, 4, 1, 4, source);
    b.s.BlitIndexedTransparent(0, 1, 4, 1, 4, source);
    EXPECT_EQ(b.at(0, 0), 0x4000);
    EXPECT_EQ(b.at(3, 0), 0x40FF);
    EXPECT_EQ(b.at(0, 1), 0x1111);
    EXPECT_EQ(b.at(2, 1), 0x4000 | 109);

    EXPECT_EQ(DefaultColourTable[0], 0);
    EXPECT_EQ(DefaultColourTable[1], 0x2529);
    EXPECT_EQ(DefaultColourTable[10], 0x5AD6);
    for (int i = 181; i < 256; ++i) EXPECT_EQ(DefaultColourTable[i], 0x03E0);
}

TEST(SoftwareSurface, ColourSchemes) {
    EXPECT_EQ(MapColourChoice(1), 7);
    EXPECT_EQ(MapColourChoice(12), 1);
    EXPECT_EQ(MapColourChoice(13), 0);
    EXPECT_EQ(MapColourChoice(-1), 0);
    EXPECT_EQ(GetColourScheme(4), 1);
    EXPECT_EQ(GetColourScheme(13), 3);
    EXPECT_EQ(GetColourScheme(14), 0);

    // Indexes 0..20 and 100..130 through a scheme; what each becomes.
    std::vector<uint8_t> source;
    for (int v = 0; v <= 20; ++v) source.push_back(uint8_t(v));
    for (int v = 100; v <= 130; ++v) source.push_back(uint8_t(v));
    const int n = int(source.size());
    auto run = [&](int slot, int choice) {
        Buffer8 b(n, 1);
        b.s.FillRect(0, 0, n, 1, 0xEE);
        b.s.BlitIndexedScheme(0, 0, n, 1, source.data(), slot, choice);
        std::vector<uint8_t> out;
        for (int i = 0; i < n; ++i) out.push_back(b.at(i, 0));
        return out;
    };
    struct Case {
        int slot, choice;
        int from, to;  // indexes from..to of the source are moved so that `from` becomes target
        int target;
    } cases[] = {
        {4, 1, 109, 116, 189},   // column 7 of scheme row 1
        {7, 0, 101, 108, 133},   // row 1, column 0
        {8, 13, 2, 9, 112},      // slots 8..13 take the choice as the column: row 2, column 13
        {8, 14, 2, 9, 16},       // a choice past the table: column 0, not a read past it
        {8, 200, 2, 9, 16},
        {8, -7, 2, 9, 16},
        {0, 99, 123, 128, 1},    // row 3, an unknown choice maps to column 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " choice " << c.choice);
        std::vector<uint8_t> out = run(c.slot, c.choice);
        for (int i = 0; i < n; ++i) {
            int v = source[size_t(i)];
            int want = v;
            if (v == 0) want = 0xEE;  // index 0 is skipped
            else if (v >= c.from && v <= c.to) want = c.target + (v - c.from);
            EXPECT_EQ(out[size_t(i)], want) << "index " << v;
        }
    }
    EXPECT_EQ(run(14, 0), std::vector<uint8_t>(size_t(n), 0xEE));  // no slot 14

    // A shifted range that reaches past 255 stays inside the colour table.
    Buffer16 b(2, 1, 0, SurfaceTopDown16);
    const uint8_t high[2] = {250, 251};
    b.s.BlitIndexedShifted(0, 0, 2, 1, 2, high, 250, 255, 4);
    EXPECT_EQ(b.at(0, 0), DefaultColourTable[255]);
    EXPECT_EQ(b.at(1, 0), DefaultColourTable[0]);
}

TEST(SoftwareSurface, PairsAndRangesOfThreeChoices) {
    ColourWord table[256];
    for (int i = 0; i < 256; ++i) table[i] = uint16_t(i);
    const uint8_t source[] = {0, 162, 163, 164, 165, 166, 167, 168, 101, 108, 109, 116, 117, 124, 125};
    const int n = int(sizeof source);
    struct Case {
        bool pairs;
        int c1, c2, c3;
        uint16_t want[sizeof source];
    } cases[] = {
        // choice 1 -> column 7 -> 194; choice 2 -> column 2 -> 194; choice 3 = column 3 -> 196
        {true, 1, 2, 3, {0x7777, 196, 197, 194, 195, 194, 195, 168, 101, 108, 109, 116, 117, 124, 125}},
        // an unknown choice 3 is column 0 (192)
        {true, 0, 0, 40, {0x7777, 192, 193, 192, 193, 192, 193, 168, 101, 108, 109, 116, 117, 124, 125}},
        // row 1: choice 1 -> column 7 -> 189, choice 2 -> column 2 -> 149, choice 3 = column 3 -> 157
        {false, 1, 2, 3, {0x7777, 162, 163, 164, 165, 166, 167, 168, 157, 164, 189, 196, 149, 156, 125}},
        {false, 13, 13, 14, {0x7777, 162, 163, 164, 165, 166, 167, 168, 133, 140, 133, 140, 133, 140, 125}},
    };
    for (const Case& c : cases) {
        Buffer16 b(n, 1, 0x7777);
        b.s.SetColourTable(table);
        if (c.pairs)
            b.s.BlitIndexedPairs(0, 0, n, 1, source, c.c1, c.c2, c.c3);
        else
            b.s.BlitIndexedRanges(0, 0, n, 1, source, c.c1, c.c2, c.c3);
        for (int i = 0; i < n; ++i) EXPECT_EQ(b.at(i, 0), c.want[i]) << (c.pairs ? "pairs " : "ranges ") << i;
    }
    // Both need 16-bit pixels.
    Buffer8 i(n, 1);
    i.s.BlitIndexedPairs(0, 0, n, 1, source, 1, 2, 3);
    EXPECT_EQ(i.at(1, 0), 0);
}

TEST(SoftwareSurface, OneBitBitmaps) {
    const uint8_t bits[2] = {0xA0, 0x40};  // rows 1 0 1 / 0 1 0
    struct Case {
        int mode;
        const char* row0;
        const char* row1;
    } cases[] = {
        {0, "FBF", "BFB"}, {1, "F.F", ".F."}, {4, "F.F", ".F."}, {5, "F.F", ".F."}, {2, "...", "..."}, {3, "...", "..."},
    };
    for (const Case& c : cases) {
        Buffer16 b(4, 3, 0x1111);
        b.s.foreground = 0x7C00;
        b.s.background = 0x001F;
        b.s.textMode = c.mode;
        b.s.DrawBitmap1(1, 1, 3, 2, bits);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                char k = (y ? c.row1 : c.row0)[x];
                uint16_t want = k == 'F' ? 0x7C00 : k == 'B' ? 0x001F : 0x1111;
                EXPECT_EQ(b.at(1 + x, 1 + y), want) << "mode " << c.mode << " " << x << "," << y;
            }
    }
    Buffer16 b(4, 3, 0x1111);
    b.s.foreground = 0x7C00;
    b.s.DrawBitmap1(2, 1, 3, 2, bits);  // one column past the edge: nothing at all
    EXPECT_EQ(b.at(2, 1), 0x1111);
}

TEST(SoftwareSurface, NoPixelsDoesNothing) {
    Surface s;
    EXPECT_EQ(s.layout, SurfaceNoPixels);
    const uint16_t px[4] = {1, 2, 3, 4};
    s.FillRect(0, 0, 10, 10, 1);
    s.Blit16(0, 0, 2, 2, 2, px);
    s.MoveRows(0, 1, 1);
    s.TintRect(0, 0, 1, 1, 0, 8);
    s.Init(0, 5, SurfaceTopDown16, nullptr);
    EXPECT_EQ(s.layout, SurfaceNoPixels);
}

TEST(ClipToScreenTest, CutsToTheScreen) {
    struct Case {
        int x, y, w, h;
        int result, cx, cy, cw, ch;
    } cases[] = {
        {10, 20, 30, 40, 1, 10, 20, 30, 40},      {-10, -5, 30, 40, 1, 0, 0, 20, 35},
        {790, 590, 30, 40, 1, 790, 590, 10, 10}, {-30, 0, 30, 10, 0, 0, 0, 0, 0},
        {800, 0, 5, 5, 0, 0, 0, 0, 0},
        // Far corners and sizes at the ends of the range: nothing wraps round into the screen.
        {-1647, 0, -INT_MAX, 10, 0, 0, 0, 0, 0},  {0, -10, 10, INT_MIN + 5, 0, 0, 0, 0, 0},
        {INT_MIN, 0, INT_MAX, 10, 0, 0, 0, 0, 0}, {-5, -5, INT_MAX, INT_MAX, 1, 0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_EQ(ClipToScreen(x, y, w, h), c.result);
        if (c.result) {
            EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.cx, c.cy, c.cw, c.ch}));
        }
    }
}

class SoftwareSurfaceScreen : public FrameworkTest {};

TEST_F(SoftwareSurfaceScreen, ScreenViewsAndOwnSurfaces) {
    // The screen view draws into the back buffer at screen coordinates.
    Surface screen;
    screen.InitOnScreen(100, 100, 50, 50);
    EXPECT_EQ(screen.layout, SurfaceScreen16);
    screen.FillRect(90, 90, 20, 20, 0x7C00);
    EXPECT_EQ(*g_Screen.back.At(100, 100), 0x7C00);
    EXPECT_EQ(*g_Screen.back.At(109, 109), 0x7C00);
    EXPECT_NE(*g_Screen.back.At(99, 100), 0x7C00);  // outside its clip

    // Grab part of the screen, put it back elsewhere: once at its size, once doubled.
    Surface own;
    own.GrabScreen(95, 95, 10, 10);
    EXPECT_EQ(own.layout, SurfaceOwnDib16);
    EXPECT_EQ(own.width, 10);
    EXPECT_EQ(*reinterpret_cast<uint16_t*>(own.PixelAddress(5, 5)), 0x7C00);
    EXPECT_NE(*reinterpret_cast<uint16_t*>(own.PixelAddress(4, 4)), 0x7C00);
    own.PutToScreen(300, 300, 10, 10, 0);
    EXPECT_EQ(*g_Screen.back.At(305, 305), 0x7C00);
    EXPECT_NE(*g_Screen.back.At(304, 304), 0x7C00);
    own.PutToScreen(400, 400, 20, 20, 0);
    EXPECT_EQ(*g_Screen.back.At(410, 410), 0x7C00);
    EXPECT_EQ(*g_Screen.back.At(419, 419), 0x7C00);
    EXPECT_NE(*g_Screen.back.At(409, 409), 0x7C00);
    // Mode 4 keeps the target under the own pixels' zeros.
    screen.InitOnScreen(0, 0, 800, 600);
    screen.FillRect(500, 500, 20, 20, 0x001F);
    own.ClearRect(0, 0, 3, 10);
    own.PutToScreen(500, 500, 10, 10, 4);
    EXPECT_EQ(*g_Screen.back.At(501, 505), 0x001F);
    EXPECT_EQ(*g_Screen.back.At(506, 506), 0x7C00);
    // Refused: negative positions, other modes, empty sizes.
    own.PutToScreen(-5, 0, 10, 10, 0);
    own.PutScaled(0, 0, 10, 10, 2, &screen);
    own.PutScaled(0, 0, 0, 10, 0, &screen);
    EXPECT_NE(*g_Screen.back.At(5, 5), 0x7C00);

    // A second grab keeps the first surface; releasing gives it up.
    own.GrabScreen(0, 0, 5, 5);
    EXPECT_EQ(own.width, 10);
    own.ReleaseOwnDib();
    EXPECT_EQ(own.layout, SurfaceNoPixels);
    own.CreateOwnDib(4, 3, 1);
    EXPECT_EQ(*reinterpret_cast<uint16_t*>(own.PixelAddress(3, 2)), 0);
}

TEST_F(SoftwareSurfaceScreen, ScalingTakesTheOwnSurfaceAtItsOwnSizeAfterTheViewChanged) {
    // An own 4 x 4 surface, then the same object pointed at a larger caller's buffer: a put at
    // another size scales the own pixels, reading nothing past them.
    Surface own;
    own.CreateOwnDib(4, 4, 0);
    own.FillRect(0, 0, 4, 4, 0x7C00);
    std::vector<uint16_t> other(100 * 100, 0x001F);
    own.Init(100, 100, SurfaceTopDown16, other.data());
    Surface screen;
    screen.InitOnScreen(0, 0, 800, 600);
    screen.FillRect(0, 0, 800, 600, 0x0421);
    Buffer16 target(20, 20, 0x0421);
    struct Case {
        int mode;
        Surface* target;
        int x;
    } cases[] = {{0, &screen, 100}, {4, &screen, 200}, {0, &target.s, 1}, {4, &target.s, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.x);
        own.PutScaled(c.x, 2, 8, 8, c.mode, c.target);
        auto at = [&](int x, int y) {
            return c.target == &screen ? *g_Screen.back.At(x, y) : target.at(x, y);
        };
        for (int y = 1; y <= 10; ++y)
            for (int x = c.x - 1; x <= c.x + 8; ++x) {
                bool inside = x >= c.x && x < c.x + 8 && y >= 2 && y < 10;
                ASSERT_EQ(at(x, y), inside ? 0x7C00 : 0x0421) << x << "," << y;
            }
    }
    EXPECT_TRUE(target.GuardsIntact());
}

// ---- Text ------------------------------------------------------------------------------------

namespace {

int CountColour(Buffer16& b, uint16_t colour) {
    int n = 0;
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) n += b.at(x, y) == colour;
    return n;
}

}  // namespace

class SoftwareSurfaceText : public FrameworkTest {};

TEST_F(SoftwareSurfaceText, ThePenMovesByHalfAndFullCells) {
    ASSERT_EQ(GetGlyphWidth(), 16);
    ASSERT_EQ(GetGlyphHeight(), 16);
    struct Case {
        const char* text;
        int areaW, areaH;
        int penX, penY;
    } cases[] = {
        {"A", 200, 100, 8, 0},
        {"\x82\xA0", 200, 100, 16, 0},         // a full-width character: its two bytes make one cell
        {"\n", 200, 100, 8, 20},               // a line feed starts the next line half a cell in
        {"A\nB", 200, 100, 16, 20},
        {"ABC", 20, 100, 8, 20},               // C would pass the area's width: a new line
        {"\n\n", 200, 30, 8, 20},              // the second line would reach the area's height
        {"\x82\xA0\x82\xA0", 24, 100, 16, 20},
    };
    for (const Case& c : cases) {
        Buffer16 b(200, 100);
        b.s.textArea = Rect(0, 0, c.areaW, c.areaH);
        b.s.PrintAt(0, 0, c.text);
        EXPECT_EQ(b.s.textPen.x, c.penX) << c.text;
        EXPECT_EQ(b.s.textPen.y, c.penY) << c.text;
        EXPECT_EQ(b.s.pendingLead, 0);
    }
    // A lead byte waits for its trail byte.
    Buffer16 b(200, 100);
    b.s.PutChar(0x82);
    EXPECT_EQ(b.s.pendingLead, 0x82);
    EXPECT_EQ(b.s.textPen.x, 0);
}

TEST_F(SoftwareSurfaceText, CharactersLandInTheirCellsOfTheTextArea) {
    Buffer16 b(200, 100);
    b.s.textArea = Rect(40, 30, 100, 60);
    b.s.foreground = 0x7C00;
    b.s.textMode = 4;
    b.s.PrintAt(8, 0, "H");
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            if (b.at(x, y) != 0x7C00) continue;
            (x >= 48 && x < 56 && y >= 30 && y < 46 ? inside : outside)++;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(SoftwareSurfaceText, OutlinedAndShadowedText) {
    struct Case {
        bool outlined;
        int x, y;
        bool draws;
    } cases[] = {
        {true, 0, 10, false},   // outlined text needs a column to its left
        {false, 0, 10, true},
        {true, 1, 10, true},
        {true, 1, 0, true},
        {true, 1, -1, false},
        {true, 60, 10, true},   // 60 + 4 x 8 = 92 < 100
        {true, 68, 10, false},  // 68 + 32 = 100: not inside
        {false, 10, 23, true},  // 23 + 16 = 39 < 40
        {false, 10, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.outlined ? "outlined" : "shadowed") << " at " << c.x << "," << c.y);
        Buffer16 b(100, 40, 0x1111);
        if (c.outlined)
            b.s.PrintOutlined(c.x, c.y, "HIJK", 0x7FFF, 0x001F);
        else
            b.s.PrintShadowed(c.x, c.y, "HIJK", 0x7FFF, 0x001F);
        int text = CountColour(b, 0x7FFF), edge = CountColour(b, 0x001F);
        EXPECT_EQ(text > 0, c.draws);
        EXPECT_EQ(edge > 0, c.draws);
        if (!c.draws) continue;
        // Every text pixel has the edge colour next to it: around it when outlined, below and
        // to the right when shadowed.
        for (int y = 1; y + 1 < b.h; ++y)
            for (int x = 1; x + 1 < b.w; ++x) {
                if (b.at(x, y) != 0x7FFF) continue;
                bool below = b.at(x + 1, y + 1) == 0x001F || b.at(x + 1, y + 1) == 0x7FFF;
                EXPECT_TRUE(below) << x << "," << y;
                // (At y = 0 the neighbours above would leave the surface: that pass draws nothing.)
                if (c.outlined && c.y >= 1) {
                    bool above = b.at(x - 1, y - 1) == 0x001F || b.at(x - 1, y - 1) == 0x7FFF;
                    EXPECT_TRUE(above) << x << "," << y;
                }
            }
    }
}
