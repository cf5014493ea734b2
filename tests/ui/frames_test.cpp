// Frames and the small helpers beside them: the two tables, tiled backgrounds from a grid
// cell, where the border pieces of the three designs stand at sizes around their limits, the
// blended frames, and one frame of every kind drawn with the game's art.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "archive_writer.h"
#include "framework/cursor_manager.h"
#include "framework/image_cache.h"
#include "platform/headless/headless.h"
#include "ui/frames.h"
#include "ui/panel.h"
#include "ui/widget_fixture.h"

namespace fs = std::filesystem;
namespace hl = plat::headless;

TEST(FrameTables, LastDayOfMonth) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 30},  {1, 28}, {2, 30},  {3, 29},  {4, 30},  {5, 29},   {6, 30},
                                                 {7, 30},  {8, 29}, {9, 30},  {10, 29}, {11, 30}, {12, 28},  {-1, 28}};
    for (auto [month, last] : cases) EXPECT_EQ(LastDayOfMonth(month), last) << month;
}

TEST(FrameTables, PlaceColour) {
    const std::pair<int32_t, uint16_t> cases[] = {{0, 0x4843}, {1, 0x0CF1}, {2, 0x1961}, {3, 0x0421}, {17, 0x0421}, {-1, 0x0421}};
    for (auto [place, colour] : cases) EXPECT_EQ(PlaceColour(place), colour) << place;
}

namespace {

// Image archives of plain test pictures: every border piece and tile a solid picture whose
// pixels are its own id, and image 220 a 4 x 4 tile whose pixels tell their place.
class FramePlacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = FreshTestFolder("frame_places");
        std::vector<archive::Image> first(733, archive::Image{1, 1, {1}});
        auto solid = [&](int id, uint32_t w, uint32_t h) { first[size_t(id)] = {w, h, std::vector<uint16_t>(w * h, uint16_t(id))}; };
        for (int id : {209, 210, 211, 212, 50, 51, 52, 53}) solid(id, 12, 12);
        for (int id : {213, 214, 54, 55}) solid(id, 8, 8);
        for (int id : {221, 222, 223, 224}) solid(id, 24, 20);
        for (int id : {225, 226}) solid(id, 24, 8);
        for (int id : {227, 228}) solid(id, 8, 20);
        for (int id : {61, 229}) solid(id, 16, 16);
        archive::Image tile{4, 4, {}};
        for (uint16_t y = 0; y < 4; ++y)
            for (uint16_t x = 0; x < 4; ++x) tile.pixels.push_back(uint16_t(0x100 * (x + 1) + y + 1));
        first[220] = tile;
        archive::WriteWholeFile((dir_ / MainImageCache::kArchiveNames[0]).string(), archive::BuildImageArchive(first));
        for (int a = 1; a < MainImageCache::kArchiveCount; ++a)
            archive::WriteWholeFile((dir_ / MainImageCache::kArchiveNames[a]).string(),
                                    archive::BuildImageArchive({archive::Image{1, 1, {1}}}));
        hl::Config config;
        config.programDirectory = dir_.string();
        StartHeadlessFramework(config);
        ASSERT_EQ(memory_.bAlloc(1 << 20), 1);
        ASSERT_EQ(g_ImageCache.SetBuffer(memory_.Data(), memory_.Size()), 1);
    }
    void TearDown() override {
        g_ImageCache.Clear();
        ResetFramework();
        fs::remove_all(dir_);
    }
    // A window of the frame's size (not shown) to draw on.
    static void Make(Window& w, int32_t width, int32_t height) {
        w.Create(g_MainWindowHandle, 1, 0, 0, 0, width, height, 0xFFFF);
    }
    static uint16_t At(const Window& w, int32_t x, int32_t y) { return *w.dib.At(x, y); }
    // The runs of pixel values along a row or a column: {value, length} in order.
    static std::vector<std::pair<int, int>> RunsAlong(const Window& w, bool row, int32_t at) {
        std::vector<std::pair<int, int>> runs;
        const int32_t n = row ? w.w : w.h;
        for (int32_t i = 0; i < n; ++i) {
            const int v = At(w, row ? i : at, row ? at : i);
            if (!runs.empty() && runs.back().first == v)
                ++runs.back().second;
            else
                runs.push_back({v, 1});
        }
        return runs;
    }
    fs::path dir_;
    MemoryBlock memory_;
};

using RunList = std::vector<std::pair<int, int>>;

}  // namespace

// Kinds 0 and 1: 12 x 12 corners, 8 x 8 edges 4 pixels in from the edge, edges once the side
// exceeds 24. Kind 2: 24 x 20 corners, top and bottom edges once the width exceeds 48, side
// edges once the height exceeds 40. Read along a row inside the top band and a column inside
// the left band, and the bottom and right bands.
TEST_F(FramePlacesTest, BorderPiecesAroundTheirLimits) {
    struct Case {
        int kind;
        int32_t w, h;
        RunList top, left, bottom, right;
    };
    const Case cases[] = {
        {0, 23, 23, {{209, 11}, {211, 12}}, {{209, 11}, {210, 12}}, {{210, 11}, {212, 12}}, {{211, 11}, {212, 12}}},
        {0, 24, 24, {{209, 12}, {211, 12}}, {{209, 12}, {210, 12}}, {{210, 12}, {212, 12}}, {{211, 12}, {212, 12}}},
        {0, 25, 25, {{209, 12}, {213, 1}, {211, 12}}, {{209, 12}, {214, 1}, {210, 12}}, {{210, 12}, {213, 1}, {212, 12}},
         {{211, 12}, {214, 1}, {212, 12}}},
        {0, 40, 33, {{209, 12}, {213, 16}, {211, 12}}, {{209, 12}, {214, 9}, {210, 12}}, {{210, 12}, {213, 16}, {212, 12}},
         {{211, 12}, {214, 9}, {212, 12}}},
        {1, 48, 41, {{50, 12}, {54, 24}, {52, 12}}, {{50, 12}, {55, 17}, {51, 12}}, {{51, 12}, {54, 24}, {53, 12}},
         {{52, 12}, {55, 17}, {53, 12}}},
        {2, 47, 39, {{221, 23}, {223, 24}}, {{221, 19}, {222, 20}}, {{222, 23}, {224, 24}}, {{223, 19}, {224, 20}}},
        {2, 48, 40, {{221, 24}, {223, 24}}, {{221, 20}, {222, 20}}, {{222, 24}, {224, 24}}, {{223, 20}, {224, 20}}},
        {2, 49, 41, {{221, 24}, {227, 1}, {223, 24}}, {{221, 20}, {225, 1}, {222, 20}}, {{222, 24}, {228, 1}, {224, 24}},
         {{223, 20}, {226, 1}, {224, 20}}},
        {2, 64, 64, {{221, 24}, {227, 16}, {223, 24}}, {{221, 20}, {225, 24}, {222, 20}}, {{222, 24}, {228, 16}, {224, 24}},
         {{223, 20}, {226, 24}, {224, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        Window w;
        Make(w, c.w, c.h);
        DrawFrameBorder(&w, 0, 0, c.w, c.h, c.kind);
        const int32_t band = c.kind == 2 ? 2 : 6;  // a row and a column inside the bands
        EXPECT_EQ(RunsAlong(w, true, band), c.top);
        EXPECT_EQ(RunsAlong(w, false, band), c.left);
        EXPECT_EQ(RunsAlong(w, true, c.h - 1 - band), c.bottom);
        EXPECT_EQ(RunsAlong(w, false, c.w - 1 - band), c.right);
        if (c.kind != 2 && c.w > 24) {
            // The thin edges leave the outer four pixels between the corners alone.
            EXPECT_EQ(At(w, 12, 3), 0);
            EXPECT_EQ(At(w, 3, 12), 0);
        }
    }
}

TEST_F(FramePlacesTest, TileImageStartsAtTheGridCellOfItsPoint) {
    auto tilePixel = [](int32_t x, int32_t y) { return uint16_t(0x100 * (((x % 4) + 4) % 4 + 1) + ((y % 4) + 4) % 4 + 1); };
    struct Case {
        int32_t x, y, w, h;
    };
    for (const Case c : {Case{6, 6, 5, 5}, Case{1, 2, 9, 3}, Case{-3, -2, 7, 6}, Case{8, 8, 4, 4}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Window w;
        Make(w, 16, 16);
        TileImage(&w, c.x, c.y, c.w, c.h, 220, 0);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                ASSERT_EQ(At(w, x, y), inside ? tilePixel(x, y) : 0) << x << "," << y;
            }
    }
    // Nothing for an empty rectangle or an image that is not there.
    Window w;
    Make(w, 16, 16);
    TileImage(&w, 0, 0, 0, 8, 220, 0);
    TileImage(&w, 0, 0, 8, 8, 5000, 0);
    EXPECT_EQ(At(w, 0, 0), 0);
}

TEST_F(FramePlacesTest, WindowFramesTileInsideTheBorder) {
    Window w;
    Make(w, 60, 50);
    DrawWindowFrame(&w, 0, 0, 60, 50, 1);
    EXPECT_EQ(At(w, 12, 12), 61);  // the background from (12, 12)
    EXPECT_EQ(At(w, 47, 37), 61);
    EXPECT_EQ(At(w, 6, 30), 55);   // the border over it
    EXPECT_EQ(At(w, 2, 30), 0);    // and nothing in the outer margin
    EXPECT_EQ(At(w, 30, 2), 0);
}

// Kinds 3-5 blend the rectangle with the frame colour 0x0846 at 25, 50 and 75 percent.
TEST_F(FramePlacesTest, BlendedFrames) {
    const std::pair<int, uint16_t> cases[] = {{3, 0x5EF8}, {4, 0x4212}, {5, 0x252C}};
    for (auto [kind, expected] : cases) {
        SCOPED_TRACE(kind);
        Window w;
        Make(w, 20, 20);
        w.FillRect(0, 0, 20, 20, 0, 0, 0x7FFF);
        DrawWindowFrame(&w, 2, 2, 10, 10, kind);
        EXPECT_EQ(At(w, 2, 2), expected);
        EXPECT_EQ(At(w, 11, 11), expected);
        EXPECT_EQ(At(w, 12, 12), 0x7FFF);
        EXPECT_EQ(At(w, 1, 5), 0x7FFF);
    }
    Window w;
    Make(w, 20, 20);
    DrawWindowFrame(&w, 0, 0, 20, 20, 6);  // no such kind
    EXPECT_EQ(At(w, 5, 5), 0);
}

namespace {
class FramesTest : public WidgetTest {};
}  // namespace

// Frames of every kind with the game's art, for a person to look at: kinds 0-2 in framed
// windows (composition mode 4: their margins and corners are transparent), kinds 3-5 blended
// over the backdrop itself.
TEST_F(FramesTest, EveryKind) {
    Backdrop back(0x3A10);
    back.FillRect(0, 300, 800, 300, 0, 0, 0x6F7B);
    back.FillRect(0, 450, 800, 150, 0, 0, 0x1084);
    struct Placed {
        int32_t dx, dy, w, h;
    };
    const Placed sizes[] = {{0, 0, 240, 200}, {40, 214, 64, 56}, {120, 214, 100, 40}, {120, 258, 24, 24}, {160, 258, 49, 41}};
    std::vector<std::unique_ptr<FramedWindow>> windows;
    for (int kind = 0; kind < 6; ++kind)
        for (const Placed& p : sizes) {
            const int32_t x = 20 + (kind % 3) * 260 + p.dx, y = 10 + (kind / 3) * 300 + p.dy;
            if (kind >= 3) {
                DrawWindowFrame(&back, x, y, p.w, p.h, kind);
                continue;
            }
            windows.push_back(std::make_unique<FramedWindow>());
            windows.back()->Open(x, y, p.w, p.h, 1, kind, uint16_t(windows.size()), g_MainWindowHandle);
        }
    SaveFrame("frames");
    // Inside a kind-0 frame its background; in its transparent margin the backdrop.
    EXPECT_NE(ScreenPixel(140, 110), 0x3A10);
    EXPECT_EQ(ScreenPixel(21, 11), 0x3A10);
    EXPECT_EQ(ScreenPixel(140, 12), 0x3A10);
    for (auto& w : windows) w->Close();
}

TEST_F(FramesTest, WaitClickWithPromptCursorShowsThePromptUntilAClick) {
    const int32_t depth = g_Cursor.Depth();
    int32_t cursorDuringWait = -1;
    hl::SetPumpHook([&] {
        if (g_Cursor.Depth() == depth + 1 && g_Cursor.current.count == 1) cursorDuringWait = g_Cursor.current.indexes[0];
    });
    hl::Script script;
    hl::Play(Tap(script.Wait(410), 100, 100));
    const uint32_t start = hl::Now();
    WaitClickWithPromptCursor(g_MainWindowHandle);
    hl::SetPumpHook(nullptr);
    EXPECT_GE(hl::Now() - start, 400u);
    EXPECT_EQ(cursorDuringWait, 3);
    EXPECT_EQ(g_Cursor.Depth(), depth);
}
