/*
 * Runs the 16-bit pixel kernels on small buffers and compares the results with a slow per-pixel
 * model, fixed values or expected sets of points. Buffer supplies repeatable noise with guard
 * pixels around a block, and the usual pattern is to copy it, apply the rule to the copy, run the
 * kernel on the original and compare whole buffers, so a stray write fails as surely as a wrong
 * pixel. BlockCases pairs kernels with their rules for the tests that loop over them. The frame
 * and line tests draw on a blank canvas instead and look at which pixels became non-zero. Each
 * test builds its own buffers, so none depends on another having run.
 */
#include "framework/pixel_kernels.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

// The blend weights as documented: source weight, destination weight, divisor.
constexpr int kWeights[11][3] = {{1, 3, 4}, {1, 1, 2}, {3, 1, 4}, {9, 1, 10}, {8, 2, 10},
                                 {7, 3, 10}, {6, 4, 10}, {4, 6, 10}, {3, 7, 10}, {2, 8, 10},
                                 {1, 9, 10}};

// The model for the blends: each 5-bit channel is (s * a + d * b) / c, rounded down. A level
// outside 0 to 10 falls back to row 0. As a + b equals c in each row, a channel can't exceed 31
// and spill into its neighbour.
uint16_t RefBlend(uint16_t s, uint16_t d, int level)
{
    if (level < 0 || level > 10)
        level = 0;
    const int a = kWeights[level][0], b = kWeights[level][1], c = kWeights[level][2];
    // The three shifts used, 10, 5 and 0, reach bits 0 to 14, so bit 15 of either input is dropped
    // and the result has it clear.
    auto ch = [&](int shift) { return (((s >> shift) & 31) * a + ((d >> shift) & 31) * b) / c; };
    return uint16_t((ch(10) << 10) | (ch(5) << 5) | ch(0));
}

// A block inside a larger buffer, addressed top-down or bottom-up; everything outside the
// block must stay as it was.
struct Buffer {
    // The pitch counts pixels, not bytes. It must stay declared before pixels, because the
    // constructor sizes the vector from the pitch member and members are initialised in
    // declaration order.
    int width, height, pitch;
    bool bottomUp;
    std::vector<uint16_t> pixels;

    // Fills the guards and the padding with noise as well as the block. The same sizes and seed
    // give the same contents, which lets a test rebuild an identical buffer. The block starts at
    // column 1, so padding of 1 or more keeps each of its rows within one row of memory.
    Buffer(int w, int h, int pad, bool up, uint32_t seed)
        : width(w), height(h), pitch(w + pad), bottomUp(up), pixels(size_t(pitch) * (h + 2))
    {
        std::mt19937 rng(seed);
        for (uint16_t& p : pixels) {
            p = uint16_t(rng());
            // Roughly one pixel in five is forced to 0; random 16-bit values alone would almost
            // never exercise the transparent paths.
            if (rng() % 5 == 0)
                p = 0;  // plenty of transparent pixels
        }
    }
    // Rows 1..height hold the block; row 0 and the last row are guards.
    uint16_t* Top() { return pixels.data() + size_t(pitch) * (bottomUp ? height : 1) + 1; }
    // A bottom-up block starts at its last row in memory and steps backwards: with height 3, y =
    // 0, 1, 2 are memory rows 3, 2, 1. Tests can thus address pixel (x, y) as Top()[y * Stride() +
    // x] in either order.
    int Stride() const { return bottomUp ? -pitch : pitch; }
};

using BlockKernel = std::function<void(int, int, int, int, const uint16_t*, uint16_t*)>;
using PixelRule = std::function<uint16_t(uint16_t, uint16_t)>;

// One kernel with the rule it must follow. The name serves to identify the case in a failure
// message.
struct BlockCase {
    const char* name;
    // Takes width, height, destination stride, source stride, source, destination. The strides
    // come destination first but the pointers come source first, which is easy to swap by mistake.
    BlockKernel kernel;
    // Takes the source pixel and the present destination pixel, and returns the new destination
    // pixel.
    PixelRule rule;
};

// Builds the plain kernels' cases, then an opaque and a transparent blend for each level. The
// blend kernels take a level as an extra last argument, so lambdas bind it to give them the common
// signature.
std::vector<BlockCase> BlockCases()
{
    std::vector<BlockCase> cases = {
        {"copy", CopyPixels, [](uint16_t s, uint16_t) { return s; }},
        {"xor", XorPixels, [](uint16_t s, uint16_t d) { return uint16_t(d ^ s); }},
        {"and", AndPixels, [](uint16_t s, uint16_t d) { return uint16_t(d & s); }},
        {"or", OrPixels, [](uint16_t s, uint16_t d) { return uint16_t(d | s); }},
        {"transparent", CopyPixelsTransparent,
         [](uint16_t s, uint16_t d) { return s ? s : d; }},
    };
    // Indexed by level + 1, so level -1 takes entry 0 and level 11 takes entry 12. Widening the
    // range of levels means extending both name tables.
    static const char* const kBlendNames[] = {"blend-1", "blend0",  "blend1", "blend2",
                                              "blend3",  "blend4",  "blend5", "blend6",
                                              "blend7",  "blend8",  "blend9", "blend10",
                                              "blend11"};
    static const char* const kTransparentNames[] = {
        "tblend-1", "tblend0", "tblend1", "tblend2", "tblend3",  "tblend4", "tblend5",
        "tblend6",  "tblend7", "tblend8", "tblend9", "tblend10", "tblend11"};
    // Levels -1 and 11 lie just outside the table and check the fallback to row 0.
    for (int level = -1; level <= 11; ++level) {
        // The level is captured by value because the lambdas are called after this loop has ended.
        cases.push_back({kBlendNames[level + 1],
                         [level](int w, int h, int ds, int ss, const uint16_t* s, uint16_t* d) {
                             BlendPixels(w, h, ds, ss, s, d, level);
                         },
                         [level](uint16_t s, uint16_t d) { return RefBlend(s, d, level); }});
        cases.push_back({kTransparentNames[level + 1],
                         [level](int w, int h, int ds, int ss, const uint16_t* s, uint16_t* d) {
                             BlendPixelsTransparent(w, h, ds, ss, s, d, level);
                         },
                         [level](uint16_t s, uint16_t d) {
                             // A source of 0 leaves the destination exactly as it was, bit 15
                             // included, whereas a blend would clear that bit.
                             return s ? RefBlend(s, d, level) : d;
                         }});
    }
    return cases;
}

// Checks the weights through the function and the raw table against the documented rows. Levels
// -2, -1, 11 and 12 must come back as row 0.
TEST(PixelKernels, BlendWeightTable)
{
    for (int level = -2; level <= 12; ++level) {
        const int row = level < 0 || level > 10 ? 0 : level;
        // 99 appears in no row, so an output the function fails to write can't pass by accident.
        uint32_t a = 99, b = 99, c = 99;
        GetBlendWeights(level, &a, &b, &c);
        EXPECT_EQ(a, uint32_t(kWeights[row][0])) << level;
        EXPECT_EQ(b, uint32_t(kWeights[row][1])) << level;
        EXPECT_EQ(c, uint32_t(kWeights[row][2])) << level;
        // The table itself has no fallback, so it is indexed only with levels 0 to 10.
        if (level >= 0 && level <= 10) {
            EXPECT_EQ(BlendWeightTable[level][0], kWeights[level][0]);
            EXPECT_EQ(BlendWeightTable[level][1], kWeights[level][1]);
            EXPECT_EQ(BlendWeightTable[level][2], kWeights[level][2]);
        }
    }
}

// Every width around the kernels' chunk sizes, both buffer orders, separate strides.
TEST(PixelKernels, BlockKernelsFollowThePerPixelRules)
{
    const int widths[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 33};
    for (const BlockCase& k : BlockCases()) {
        for (int w : widths) {
            for (bool up : {false, true}) {
                const int h = 3;
                // The source runs in the opposite order to the destination and has different
                // padding. For width 8 with a bottom-up destination the strides are 11 and -13, so
                // a kernel that mixes them up is caught.
                Buffer src(w, h, 3, !up, 1000 + w);
                Buffer dst(w, h, 5, up, 2000 + w);
                // Copying works because Buffer stores no pointer: Top() is worked out from the
                // copy's own vector. Guards and padding are copied too and stay unmodified here,
                // so the comparison below also covers writes outside the block.
                Buffer expected = dst;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        uint16_t& e = expected.Top()[y * expected.Stride() + x];
                        e = k.rule(src.Top()[y * src.Stride() + x], e);
                    }
                k.kernel(w, h, dst.Stride(), src.Stride(), src.Top(), dst.Top());
                ASSERT_EQ(dst.pixels, expected.pixels) << k.name << " width " << w
                                                       << (up ? " bottom-up" : " top-down");
            }
        }
    }
}

// Source pixels equal to the key are blended with the destination and the others are copied. With
// the transparent flag, source pixels of 0 are skipped as well.
TEST(PixelKernels, KeyBlendBlendsOnlyTheKeyColour)
{
    const uint16_t key = 0x7C1F;
    const int widths[] = {1, 7, 8, 9, 17, 33};
    for (bool transparent : {false, true}) {
        // Level -1 falls back to weights 1 and 3 over 4, level 1 halves both pixels, and level 7
        // weighs them 4 and 6 over 10.
        for (int level : {-1, 1, 7}) {
            for (int w : widths) {
                const int h = 3;
                Buffer src(w, h, 3, false, 3000 + w);
                Buffer dst(w, h, 5, true, 4000 + w);
                // Noise would rarely contain the key, so it is planted along diagonals. Even at
                // width 1 the pixel at y = 0 gets it.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if ((x + y) % 3 == 0)
                            src.Top()[y * src.Stride() + x] = key;
                Buffer expected = dst;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const uint16_t p = src.Top()[y * src.Stride() + x];
                        uint16_t& e = expected.Top()[y * expected.Stride() + x];
                        // Zero is tested first: it is skipped in transparent mode but copied as an
                        // ordinary pixel in opaque mode. A copied pixel keeps its bit 15, while a
                        // blended one loses it.
                        if (!(transparent && p == 0))
                            e = p == key ? RefBlend(p, e, level) : p;
                    }
                BlendKeyPixels(w, h, dst.Stride(), src.Stride(), src.Top(), dst.Top(), level, key,
                               transparent);
                ASSERT_EQ(dst.pixels, expected.pixels)
                    << (transparent ? "transparent" : "opaque") << " level " << level << " width "
                    << w;
            }
        }
    }
}

// Compares the dispatcher with direct calls to the kernels, so it checks the choice of kernel and
// the order of arguments rather than the pixel rules. Modes -1 and 7 must leave the destination
// alone.
TEST(PixelKernels, CombineByModeUsesThatModesKernel)
{
    // With no padding both strides equal the width, hence the literal 9s below. The block's last
    // pixel then lands in the first column of the lower guard row, which is still inside the
    // allocation.
    Buffer src(9, 2, 0, false, 11);
    for (int mode = -1; mode <= 7; ++mode) {
        // Rebuilt from the same seed for each mode, so no mode sees the result of the one before.
        Buffer dst(9, 2, 0, false, 12);
        Buffer expected = dst;
        switch (mode) {
        case 0: CopyPixels(9, 2, 9, 9, src.Top(), expected.Top()); break;
        case 1: XorPixels(9, 2, 9, 9, src.Top(), expected.Top()); break;
        case 2: AndPixels(9, 2, 9, 9, src.Top(), expected.Top()); break;
        case 3: OrPixels(9, 2, 9, 9, src.Top(), expected.Top()); break;
        case 4: CopyPixelsTransparent(9, 2, 9, 9, src.Top(), expected.Top()); break;
        // The level here must match the last argument of CombinePixels below. Level 3 weighs 9 to
        // 1, so a blend differs visibly from a plain copy.
        case 5: BlendPixels(9, 2, 9, 9, src.Top(), expected.Top(), 3); break;
        case 6: BlendPixelsTransparent(9, 2, 9, 9, src.Top(), expected.Top(), 3); break;
        default: break;  // nothing changes
        }
        CombinePixels(mode, 9, 2, 9, 9, src.Top(), dst.Top(), 3);
        EXPECT_EQ(dst.pixels, expected.pixels) << "mode " << mode;
    }
}

// A width or height of zero or less must be a no-op. Each size has one bad dimension and one valid
// one, so a kernel has to check both.
TEST(PixelKernels, EmptyOrNegativeCountsChangeNothing)
{
    const std::pair<int, int> sizes[] = {{0, 4}, {4, 0}, {-1, 4}, {4, -3}};
    for (const BlockCase& k : BlockCases()) {
        for (auto [w, h] : sizes) {
            Buffer src(4, 4, 2, false, 1);
            Buffer dst(4, 4, 2, false, 2);
            const std::vector<uint16_t> before = dst.pixels;
            k.kernel(w, h, dst.Stride(), src.Stride(), src.Top(), dst.Top());
            EXPECT_EQ(dst.pixels, before) << k.name << " " << w << "x" << h;
        }
    }
    // The fill, move and frame calls share this one buffer and are checked together at the end, so
    // a failure doesn't tell which call wrote.
    Buffer dst(4, 4, 2, false, 2);
    const std::vector<uint16_t> before = dst.pixels;
    for (auto [w, h] : sizes) {
        const Rect r(0, 0, w, h);
        for (int mode = 0; mode <= 7; ++mode)
            FillPixels(r, dst.Top(), dst.Stride(), 0x1234, mode);
        BlendFillPixels(w, h, dst.Stride(), 0x1234, dst.Top(), 1);
        const uint16_t pattern[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        PatternFillPixels(r, dst.Top(), dst.Stride(), 0, pattern);
        // The target differs from the source corner, so a move that wrongly went ahead would
        // disturb the noise.
        MovePixels(Rect(0, 0, w, h), Point(1, 1), dst.Stride(), dst.Top());
        FramePixels(r, r, dst.Top(), dst.Stride(), 0, 0x7FFF, 0xFFFF);
    }
    EXPECT_EQ(dst.pixels, before);
}

// Uses written-out results instead of RefBlend, so a mistake shared by the model and the kernels
// would still show.
TEST(PixelKernels, BlendAndTransparencyValues)
{
    struct Case {
        uint16_t s, d;
        int level;
        uint16_t expected;
    };
    const Case cases[] = {
        {0x7FFF, 0x0000, 1, 0x3DEF},   // 31 / 2 = 15 per channel
        {0x7FFF, 0x0000, 11, 0x1CE7},  // as level 0: 31 / 4 = 7
        {0x7FFF, 0x0000, 0, 0x1CE7},
        {0x7FFF, 0x7FFF, 3, 0x7FFF},   // a + b = c never overflows a channel
        {0xFFFF, 0x8000, 1, 0x3DEF},   // bit 15 carries no colour and is cleared
        {0x001F, 0x7C00, 10, 0x6C03},  // red 31 * 9 / 10 = 27, blue 31 / 10 = 3
    };
    for (const Case& c : cases) {
        // The kernel writes through its destination pointer, so it works on a copy and the case
        // stays intact for the message.
        uint16_t d = c.d;
        BlendPixels(1, 1, 1, 1, &c.s, &d, c.level);
        EXPECT_EQ(d, c.expected) << std::hex << c.s << " over " << c.d << " level " << c.level;
    }

    // 0x8000 has no colour bits but isn't 0, so it is copied: transparency is decided by the whole
    // 16-bit value.
    const uint16_t src[3] = {0x8000, 0, 0x0001};
    uint16_t dst[3] = {0x1111, 0x2222, 0x3333};
    CopyPixelsTransparent(3, 1, 3, 3, src, dst);
    EXPECT_EQ(dst[0], 0x8000);
    EXPECT_EQ(dst[1], 0x2222);
    EXPECT_EQ(dst[2], 0x0001);
}

// Covers each fill mode on a block of one repeated pixel. In the darken mode 1 is the floor: with
// amount 2, a channel of 3 becomes 1 and one of 4 becomes 2, so a darkened pixel never turns into
// the transparent value 0.
TEST(PixelKernels, FillModes)
{
    struct Case {
        int mode;
        uint16_t pixel;
        uint32_t colour;
        uint16_t expected;
    };
    const Case cases[] = {
        {0, 0x1234, 0x7C1F, 0x7C1F},
        {0, 0x1234, 0xABC7C1F, 0x7C1F},  // only the low 16 bits count
        {4, 0x1234, 0x7C1F, 0x7C1F},
        {4, 0x1234, 0, 0},               // a transparent fill of 0 clears
        {1, 0x1234, 0x00FF, 0x12CB},
        {2, 0x1234, 0x00FF, 0x0034},
        {3, 0x1234, 0x00FF, 0x12FF},
        {5, 0x1234, 0x7FFF, 0x1234},
        {6, 0x1234, 0x7FFF, 0x1234},
        {8, 0x1234, 0x7FFF, 0x1234},
        // Darken: each channel v becomes v - n when v > n + 1, else 1.
        {7, (3 << 10) | (4 << 5) | 0, 2, (1 << 10) | (2 << 5) | 1},
        {7, (31 << 10) | (10 << 5) | 5, 4, (27 << 10) | (6 << 5) | 1},
        {7, 0x7FFF, 0, 0x7FFF},
        {7, 0x7FFF, 29, (2 << 10) | (2 << 5) | 2},
        {7, 0x7FFF, 30, 0x0421},
        {7, 0x7FFF, 0x7C00, 0x0421},  // the whole colour is the amount
        {7, 0x8000, 1, 0x0421},
    };
    const int widths[] = {1, 5, 8, 13, 20};
    for (const Case& c : cases) {
        for (int w : widths) {
            Buffer dst(w, 2, 3, true, 7);
            // Copied before the block is written, so both buffers have the same guards and padding
            // and differ just inside the block.
            Buffer expected = dst;
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < w; ++x) {
                    dst.Top()[y * dst.Stride() + x] = c.pixel;
                    expected.Top()[y * expected.Stride() + x] = c.expected;
                }
            // The pointer already addresses the block, so only the rectangle's size may count. A
            // kernel that also applied the position (100, 100) would write far outside this small
            // buffer.
            FillPixels(Rect(100, 100, w, 2), dst.Top(), dst.Stride(), c.colour, c.mode);
            ASSERT_EQ(dst.pixels, expected.pixels)
                << "mode " << c.mode << " pixel " << std::hex << c.pixel << " colour " << c.colour
                << std::dec << " width " << w;
        }
    }
}

TEST(PixelKernels, BlendFillFollowsThePerPixelRule)
{
    for (int level = -1; level <= 11; ++level) {
        for (int w : {1, 7, 8, 19}) {
            // Odd levels, -1 among them, run bottom-up and even levels top-down, so both orders
            // are covered without another loop.
            Buffer dst(w, 3, 4, level & 1, 50 + w);
            Buffer expected = dst;
            // Bit 15 is set in this colour, and the blend must drop it.
            const uint32_t colour = 0x9ABC;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) {
                    uint16_t& e = expected.Top()[y * expected.Stride() + x];
                    e = RefBlend(uint16_t(colour), e, level);
                }
            BlendFillPixels(w, 3, dst.Stride(), colour, dst.Top(), level);
            ASSERT_EQ(dst.pixels, expected.pixels) << "level " << level << " width " << w;
        }
    }
}

// The pattern is two rows of eight pixels, repeated from the block's own corner whatever the
// rectangle's position is.
TEST(PixelKernels, PatternFillStartsAtTheBlock)
{
    uint16_t pattern[16];
    // Multiples of 3 hold 0, which gives mode 4 something to leave out. The other entries are all
    // different, so a shifted pattern shows up.
    for (int i = 0; i < 16; ++i)
        pattern[i] = uint16_t(i % 3 == 0 ? 0 : 0x100 + i);
    for (int mode = 0; mode <= 5; ++mode) {
        for (int w : {3, 8, 11, 21}) {
            Buffer dst(w, 5, 2, mode & 1, 90 + w);
            Buffer expected = dst;
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < w; ++x) {
                    // For example, block pixel (10, 3) takes entry 1 * 8 + 2 = 10, which is 0x10A.
                    const uint16_t p = pattern[(y & 1) * 8 + (x & 7)];
                    uint16_t& e = expected.Top()[y * expected.Stride() + x];
                    switch (mode) {
                    case 0: e = p; break;
                    case 1: e ^= p; break;
                    case 2: e &= p; break;
                    case 3: e |= p; break;
                    case 4: e = p ? p : e; break;
                    default: break;
                    }
                }
            // The position (13, 7) is deliberately out of step with the pattern: taking the phase
            // from it would start at column 5 of row 1 instead of column 0 of row 0.
            PatternFillPixels(Rect(13, 7, w, 5), dst.Top(), dst.Stride(), mode, pattern);
            ASSERT_EQ(dst.pixels, expected.pixels) << "mode " << mode << " width " << w;
        }
    }
}

TEST(PixelKernels, PlotAndExpand)
{
    struct Case {
        int mode;
        uint32_t value;
        uint16_t expected;
    };
    // Values are cut to 16 bits before the mode is applied, so 0x10000 counts as 0: mode 0 stores
    // 0 and mode 4 leaves the pixel alone. Modes 5 and 7 change nothing.
    const Case cases[] = {{0, 0x00F0, 0x00F0},  {1, 0x00F0, 0x0F00},  {2, 0x00FF, 0x00F0},
                          {3, 0x000F, 0x0FFF},  {4, 0x10000, 0x0FF0}, {4, 0x0001, 0x0001},
                          {0, 0x10000, 0x0000}, {5, 0x1234, 0x0FF0},  {7, 0x1234, 0x0FF0}};
    for (const Case& c : cases) {
        uint16_t p = 0x0FF0;
        PlotPixel(&p, c.mode, c.value);
        EXPECT_EQ(p, c.expected) << "mode " << c.mode;
    }

    uint16_t out[16];
    // The highest bit of the pattern gives the first pixel. Set bits take the first colour and
    // clear bits the second.
    ExpandLinePattern(0x8001, 0x11, 0x22, out);
    EXPECT_EQ(out[0], 0x11);
    EXPECT_EQ(out[1], 0x22);
    EXPECT_EQ(out[14], 0x22);
    EXPECT_EQ(out[15], 0x11);
}

// Writes the line kernels' output for a pattern into a row, by mode.
std::vector<uint16_t> DashedRun(int mode, bool vertical)
{
    // Longer than the 16-bit pattern, so the last four pixels show whether it starts again.
    const int n = 20;
    // Big enough for a vertical line at stride 3, drawn in the middle column; a horizontal line
    // uses just the first 20 entries. The 0x0555 background reveals which pixels were left alone.
    std::vector<uint16_t> buffer(size_t(n) * 3, 0x0555);
    if (vertical)
        DrawVLinePixels(Rect(0, 0, 1, n), buffer.data() + 1, 3, mode, 0x7C00, 0, 0xF0F0);
    else
        DrawHLinePixels(Rect(0, 0, n, 1), buffer.data(), mode, 0x7C00, 0, 0xF0F0);
    std::vector<uint16_t> run;
    for (int i = 0; i < n; ++i)
        run.push_back(vertical ? buffer[size_t(i) * 3 + 1] : buffer[size_t(i)]);
    return run;
}

TEST(PixelKernels, StraightLinesFollowThePattern)
{
    for (bool vertical : {false, true}) {
        const std::vector<uint16_t> copy = DashedRun(0, vertical);
        const std::vector<uint16_t> keep = DashedRun(4, vertical);
        const std::vector<uint16_t> xored = DashedRun(1, vertical);
        const std::vector<uint16_t> nothing = DashedRun(5, vertical);
        for (int i = 0; i < 20; ++i) {
            // The pattern 0xF0F0 is four pixels on, four off. Pixels 16 to 19 are on again because
            // the pattern has wrapped to its start.
            const bool on = (i & 4) == 0;
            EXPECT_EQ(copy[size_t(i)], on ? 0x7C00 : 0) << i;
            // The background colour is 0, which mode 0 writes, mode 4 skips as transparent, and
            // mode 1 applies with no effect.
            EXPECT_EQ(keep[size_t(i)], on ? 0x7C00 : 0x0555) << i;
            EXPECT_EQ(xored[size_t(i)], on ? 0x7C00 ^ 0x0555 : 0x0555) << i;
            EXPECT_EQ(nothing[size_t(i)], 0x0555) << i;
        }
    }
}

// A blank square whose stride equals its width. At() doesn't check its coordinates, so they must
// lie within 0 to 15.
struct KernelCanvas {
    static constexpr int kSize = 16;
    std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kSize) * kSize, 0);
    uint16_t* At(int x, int y) { return pixels.data() + y * kSize + x; }
    // Returns the (x, y) of each non-zero pixel. A pixel drawn in colour 0 can't be told from an
    // untouched one, so line tests that need to see background pixels give them another colour.
    std::set<std::pair<int, int>> Lit()
    {
        std::set<std::pair<int, int>> lit;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (*At(x, y))
                    lit.insert({x, y});
        return lit;
    }
};

TEST(PixelKernels, FrameDrawsTheEdgesThatSurviveClipping)
{
    struct Case {
        Rect full, clipped;
        int lit;
    };
    // Covers x from 2 to 7 and y from 2 to 5. The full outline is 6 * 2 + 4 * 2 - 4 = 16 pixels,
    // the 4 being corners that two edges share.
    const Rect full(2, 2, 6, 4);
    const Case cases[] = {
        {full, full, 6 * 2 + 4 * 2 - 4},
        {full, Rect(4, 2, 4, 4), 4 * 2 + 4 - 2},  // left edge clipped away
        {full, Rect(2, 3, 6, 2), 2 * 2},          // top and bottom clipped away
        {full, Rect(3, 3, 4, 2), 0},              // only the inside
    };
    for (const Case& c : cases) {
        KernelCanvas canvas;
        // The pointer addresses the first pixel of the clipped rectangle, not of the full one. The
        // kernel needs both rectangles to tell a real edge from one made by clipping.
        FramePixels(c.full, c.clipped, canvas.At(c.clipped.x, c.clipped.y), KernelCanvas::kSize, 0,
                    0x7FFF, 0xFFFF);
        const auto lit = canvas.Lit();
        EXPECT_EQ(int(lit.size()), c.lit);
        for (auto [x, y] : lit) {
            const bool edge = x == c.full.x || y == c.full.y || x == c.full.x + c.full.w - 1 ||
                              y == c.full.y + c.full.h - 1;
            EXPECT_TRUE(edge) << x << "," << y;
            EXPECT_TRUE(PointInRect(Point(x, y), c.clipped)) << x << "," << y;
        }
    }

    // Each edge restarts the pattern at its first pixel, in the order top, left, bottom,
    // right; with only the first pattern pixel set, the later edges' background wins.
    KernelCanvas canvas;
    // The left edge ends at (2, 5) with background, then the bottom edge starts there and lights
    // it. Likewise the top edge ends at (7, 2) and the right edge relights it. Another drawing
    // order would give another set.
    FramePixels(full, full, canvas.At(2, 2), KernelCanvas::kSize, 0, 0x7FFF, 0x8000);
    const std::set<std::pair<int, int>> firsts = {{2, 2}, {2, 5}, {7, 2}};
    EXPECT_EQ(canvas.Lit(), firsts);
}

// A line must cover the same pixels whichever end is given first, and its pattern must start at
// the end with the smaller y.
TEST(PixelKernels, SlantedLinesAreSymmetricAndStartAtTheLowerEnd)
{
    struct Case {
        // Here a is the end with the smaller y, or the same point as b, because the check on the
        // first pattern pixel relies on it.
        Point a, b;
        std::set<std::pair<int, int>> pixels;
    };
    const Case cases[] = {
        {{1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {{0, 0}, {7, 3}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}},
        {{3, 0}, {0, 7}, {{3, 0}, {3, 1}, {2, 2}, {2, 3}, {1, 4}, {1, 5}, {0, 6}, {0, 7}}},
        {{6, 6}, {6, 6}, {{6, 6}}},
    };
    const Rect clip(0, 0, KernelCanvas::kSize, KernelCanvas::kSize);
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            const Point from = reversed ? c.b : c.a;
            const Point to = reversed ? c.a : c.b;
            KernelCanvas canvas;
            // The background is 0x0001 rather than 0, so Lit() reports the whole line although
            // just its first pixel is foreground.
            DrawSlantedLinePixels(from.x, from.y, to.x, to.y, canvas.pixels.data(),
                                  KernelCanvas::kSize, 0, 0x7FFF, 0x0001, 0x8000, clip);
            EXPECT_EQ(canvas.Lit(), c.pixels) << from.x << "," << from.y;
            // Only the first pattern pixel is foreground: it is always the same end.
            EXPECT_EQ(*canvas.At(c.a.x, c.a.y), 0x7FFF) << from.x << "," << from.y;
        }
    }
}

TEST(PixelKernels, DrawLineDispatchesByDirection)
{
    const Rect clip(0, 0, KernelCanvas::kSize, KernelCanvas::kSize);
    {
        KernelCanvas canvas;  // vertical: the clipped bounds, from their top
        // The line runs down to y = 20, below the canvas, so the length has to come from the
        // bounds: rows 2 to 15, 14 pixels. Unlike the frame kernel, this call takes a pointer to
        // the canvas origin.
        DrawLinePixels(4, 20, 4, 2, Rect(4, 2, 1, 14), canvas.pixels.data(), KernelCanvas::kSize, 0,
                       0x7FFF, 0, 0xFFFF, clip);
        EXPECT_EQ(canvas.Lit().size(), 14u);
        EXPECT_EQ(*canvas.At(4, 2), 0x7FFF);
        EXPECT_EQ(*canvas.At(4, 15), 0x7FFF);
    }
    {
        KernelCanvas canvas;  // horizontal
        // Both end points are drawn: x from 3 to 8 is 6 pixels.
        DrawLinePixels(3, 9, 8, 9, Rect(3, 9, 6, 1), canvas.pixels.data(), KernelCanvas::kSize, 0,
                       0x7FFF, 0, 0xFFFF, clip);
        EXPECT_EQ(canvas.Lit().size(), 6u);
        EXPECT_EQ(*canvas.At(8, 9), 0x7FFF);
    }
    {
        KernelCanvas canvas;  // slanted
        DrawLinePixels(1, 1, 5, 5, Rect(1, 1, 5, 5), canvas.pixels.data(), KernelCanvas::kSize, 0,
                       0x7FFF, 0, 0xFFFF, clip);
        EXPECT_EQ(canvas.Lit().size(), 5u);
    }
}

// A slanted line reaching past the clip plots exactly the pixels of the unclipped line that
// fall inside it, with the same pattern phase, and nothing else.
TEST(PixelKernels, SlantedLinesKeepToTheClip)
{
    // The reference canvas is the small one moved by 24 both ways, so the coordinate -20 becomes 4
    // and pixel (0, 0) becomes (24, 24).
    constexpr int kBig = 64, kOffset = 24;
    const int lines[][4] = {{-20, -5, 30, 12}, {14, -9, -3, 25}, {-7, 3, 40, 5}, {5, 5, 5, 9}};
    const Rect clips[] = {Rect(0, 0, 16, 16), Rect(3, 4, 6, 5), Rect(12, 0, 4, 16)};
    for (const auto& l : lines) {
        std::vector<uint16_t> reference(size_t(kBig) * kBig, 0);
        // Both colours are non-zero, so a 0 in the reference means that the line doesn't pass
        // there, and the pattern phase shows in which colour is found.
        DrawSlantedLinePixels(l[0] + kOffset, l[1] + kOffset, l[2] + kOffset, l[3] + kOffset,
                              reference.data(), kBig, 0, 0x7C00, 0x001F, 0xF00F,
                              Rect(0, 0, kBig, kBig));
        for (const Rect& clip : clips) {
            // Bottom-up 16 x 16 buffer with a guard row above and below.
            std::vector<uint16_t> memory(size_t(18) * 16, 0x0555);
            // Row 0 is memory row 16 and row 15 is memory row 1. Rows -1 and 16 fall on the guards
            // at memory rows 17 and 0, which the loop below reads too.
            uint16_t* top = memory.data() + 16 * 16;
            DrawSlantedLinePixels(l[0], l[1], l[2], l[3], top, -16, 0, 0x7C00, 0x001F, 0xF00F,
                                  clip);
            for (int row = -1; row <= 16; ++row)
                for (int x = 0; x < 16; ++x) {
                    const uint16_t got = top[-16 * row + x];
                    uint16_t want = 0x0555;
                    // The clip is tested before the reference is read: outside it the fill value
                    // must survive even where the unclipped line passes.
                    if (PointInRect(Point(x, row), clip)) {
                        const uint16_t r =
                            reference[size_t(row + kOffset) * kBig + size_t(x + kOffset)];
                        if (r)
                            want = r;
                    }
                    ASSERT_EQ(got, want) << "line " << l[0] << "," << l[1] << " to " << l[2]
                                         << "," << l[3] << " at " << x << "," << row;
                }
        }
    }
}

// Moves a block within one buffer, so source and target may overlap. Moving down by 3 from rows 2
// to 11 reaches rows 5 to 14; copying the top row first would overwrite row 5 before it had been
// read.
TEST(PixelKernels, MovePixelsWithinOneBuffer)
{
    constexpr int kW = 24, kH = 24;
    struct Case {
        Rect src;
        Point dst;
    };
    const Case cases[] = {
        {{2, 2, 8, 10}, {2, 5}},   // down by 3
        {{2, 5, 8, 10}, {2, 2}},   // up by 3
        {{2, 2, 8, 10}, {5, 2}},   // right along the rows
        {{6, 2, 8, 10}, {3, 2}},   // left along the rows
        {{2, 2, 8, 10}, {4, 6}},   // down and right
        {{9, 9, 8, 10}, {7, 4}},   // up and left
        {{2, 2, 8, 10}, {14, 12}}, // no overlap
        {{2, 2, 8, 10}, {2, 2}},   // nowhere
    };
    for (const Case& c : cases) {
        for (bool up : {false, true}) {
            Buffer buffer(kW, kH, 2, up, 321);
            auto at = [&](int x, int y) -> uint16_t& {
                return buffer.Top()[y * buffer.Stride() + x];
            };
            // The block is saved before anything is written, so the expected result is that of a
            // move through a separate copy, whatever the overlap.
            std::vector<uint16_t> block;
            for (int y = 0; y < c.src.h; ++y)
                for (int x = 0; x < c.src.w; ++x)
                    block.push_back(at(c.src.x + x, c.src.y + y));
            Buffer expected = buffer;
            auto expectAt = [&](int x, int y) -> uint16_t& {
                return expected.Top()[y * expected.Stride() + x];
            };
            for (int y = 0; y < c.src.h; ++y)
                for (int x = 0; x < c.src.w; ++x)
                    expectAt(c.dst.x + x, c.dst.y + y) = block[size_t(y) * c.src.w + x];

            // The pointer addresses the source corner and there is none for the target, which
            // follows from the difference of the two positions: (2, 2) to (4, 6) is four strides
            // and two pixels on.
            MovePixels(c.src, c.dst, buffer.Stride(), &at(c.src.x, c.src.y));
            ASSERT_EQ(buffer.pixels, expected.pixels)
                << c.src.x << "," << c.src.y << " to " << c.dst.x << "," << c.dst.y
                << (up ? " bottom-up" : "");
        }
    }
}

}  // namespace
