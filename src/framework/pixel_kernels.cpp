/*
 * Combines, blends, fills and moves blocks of 16-bit pixels and draws lines and frames in them.
 * Block operations mostly run through two row walkers, Combine for a source and a destination and
 * Modify for a destination alone, which apply one generic operation to eight pixels at a time and
 * then singly to the rest of the row. A blend level is first turned into constant weights by
 * WithLevel. Lines and frames expand their 16-bit pattern into 16 colours, then plot it along a
 * run. Strides count pixels, not bytes. Apart from slanted lines, which test each pixel against a
 * clip, callers must pass sizes already cut to the buffer.
 */
#include "framework/pixel_kernels.h"

#include <cstddef>
#include <cstring>
#include <utility>

// Declared in the header as extern const; defined constexpr so that the blend loops below can
// be specialised per level with constant weights.
constexpr uint8_t BlendWeightTable[11][3] = {
    {1, 3, 4},  {1, 1, 2}, {3, 1, 4}, {9, 1, 10}, {8, 2, 10}, {7, 3, 10},
    {6, 4, 10}, {4, 6, 10}, {3, 7, 10}, {2, 8, 10}, {1, 9, 10},
};

namespace {

// Eight pixels at a time. The build targets the baseline instruction set at -O2, where the
// compiler does not vectorise loops of unknown length by itself; the same per-pixel
// expressions are therefore written once, generically, and used on this vector type for the
// bulk of each row and on single pixels for its tail.
typedef uint16_t Pix8 __attribute__((vector_size(16)));
// Must stay equal to the 16 bytes of Pix8 divided by the 2 bytes of a pixel, since the row loops
// advance by it after each vector store.
constexpr int kLanes = 8;

// Goes through memcpy because a row may start at any pixel, so the address is only sure to be
// 2-byte aligned, while dereferencing a Pix8 pointer would require 16.
inline Pix8 LoadPix8(const uint16_t* p)
{
    Pix8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(uint16_t* p, Pix8 v)
{
    std::memcpy(p, &v, sizeof v);
}

inline Pix8 Splat(uint16_t v)
{
    // Adding a scalar to a zero vector spreads it over all eight lanes.
    return Pix8{} + v;
}

inline uint16_t* Row(uint16_t* p, int y, int stride)
{
    // The row number is widened before the multiplication so that a large y times the stride
    // cannot overflow int.
    return p + ptrdiff_t(y) * stride;
}

inline const uint16_t* Row(const uint16_t* p, int y, int stride)
{
    return p + ptrdiff_t(y) * stride;
}

// d = op(s, d) over a block.
template <class Op>
inline void Combine(int width, int height, int dstStride, int srcStride, const uint16_t* src,
                    uint16_t* dst, Op op)
{
    // The operation is called with two Pix8 or two uint16_t values, so it must compile for both
    // and return the type it was given.
    if (width <= 0 || height <= 0)
        return;
    for (int y = 0; y < height; ++y) {
        const uint16_t* s = Row(src, y, srcStride);
        uint16_t* d = Row(dst, y, dstStride);
        int i = 0;
        // A width of 19 takes vector steps at 0 and 8, then pixels 16 to 18 one by one; nothing
        // past the width is read or written.
        for (; i + kLanes <= width; i += kLanes)
            Store(d + i, op(LoadPix8(s + i), LoadPix8(d + i)));
        for (; i < width; ++i)
            d[i] = op(s[i], d[i]);
    }
}

// d = op(d, vector, scalar) over a block; the operation gets both forms of its constants.
template <class Op>
inline void Modify(int width, int height, int stride, uint16_t* dst, Op op)
{
    // Here too the operation sees either a Pix8 or a single pixel, and picks the matching form of
    // its constants by the type of its argument.
    if (width <= 0 || height <= 0)
        return;
    for (int y = 0; y < height; ++y) {
        uint16_t* d = Row(dst, y, stride);
        int i = 0;
        for (; i + kLanes <= width; i += kLanes)
            Store(d + i, op(LoadPix8(d + i)));
        for (; i < width; ++i)
            d[i] = op(d[i]);
    }
}

// Per channel (s * a + d * b) / c. Every intermediate stays below 2^16 (31 * 10).
template <unsigned A, unsigned B, unsigned C, class T>
inline T Mix(T s, T d)
{
    // Channels lie in bits 10-14, 5-9 and 0-4; bit 15 of both inputs is dropped. The division
    // truncates: with weights 3, 1, 4 a source channel of 20 over 8 gives 68 / 4 = 17. In each
    // table row a + b equals c, so a result never exceeds 31 and cannot spill into the next
    // channel.
    const T r = T((((s >> 10) & 31) * A + ((d >> 10) & 31) * B) / C);
    const T g = T((((s >> 5) & 31) * A + ((d >> 5) & 31) * B) / C);
    const T b = T(((s & 31) * A + (d & 31) * B) / C);
    return T((r << 10) | (g << 5) | b);
}

// One table row as constants: a weighs the source, b the destination, c divides. The source's
// share does not follow the level steadily: levels 0 to 2 give 1/4, 1/2 and 3/4, then levels 3 to
// 10 fall from 9/10 to 1/10, leaving out one half.
template <int L>
struct Weights {
    static constexpr unsigned a = BlendWeightTable[L][0];
    static constexpr unsigned b = BlendWeightTable[L][1];
    static constexpr unsigned c = BlendWeightTable[L][2];
};

// Calls f with the Weights of the level, so each level's loop has constant weights.
template <class F>
inline void WithLevel(int level, F f)
{
    switch (level) {
    case 1: f(Weights<1>{}); break;
    case 2: f(Weights<2>{}); break;
    case 3: f(Weights<3>{}); break;
    case 4: f(Weights<4>{}); break;
    case 5: f(Weights<5>{}); break;
    case 6: f(Weights<6>{}); break;
    case 7: f(Weights<7>{}); break;
    case 8: f(Weights<8>{}); break;
    case 9: f(Weights<9>{}); break;
    case 10: f(Weights<10>{}); break;
    // Level 0 and any level outside the table use row 0, the same fallback as GetBlendWeights; the
    // two must agree.
    default: f(Weights<0>{}); break;
    }
}

// Lowers each channel by n but never below 1; n1 must be n + 1. With n = 5 a channel of 7 becomes
// 2, while 6, 3 and even 0 become 1. The result is therefore never 0, the value the transparent
// modes skip. In vector form a lane where r - n wraps is discarded by the selection.
template <class T>
inline T DarkenPixel(T v, T n, T n1, T one)
{
    const T r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    const T r2 = r > n1 ? T(r - n) : one;
    const T g2 = g > n1 ? T(g - n) : one;
    const T b2 = b > n1 ? T(b - n) : one;
    return T((r2 << 10) | (g2 << 5) | b2);
}

// count pixels step apart, pixel i combined with pat[i & 15].
void PatternRun(uint16_t* p, int count, ptrdiff_t step, int mode, const uint16_t pat[16])
{
    // The pattern starts at the first pixel of the run, so a run shortened at its start by
    // clipping begins with pat[0] again. A step of 1 goes along a row, a step of the stride down a
    // column.
    if (count <= 0)
        return;
    switch (mode) {
    case DrawModeCopy:
        for (int i = 0; i < count; ++i)
            p[i * step] = pat[i & 15];
        break;
    case DrawModeXor:
        for (int i = 0; i < count; ++i)
            p[i * step] ^= pat[i & 15];
        break;
    case DrawModeAnd:
        for (int i = 0; i < count; ++i)
            p[i * step] &= pat[i & 15];
        break;
    case DrawModeOr:
        for (int i = 0; i < count; ++i)
            p[i * step] |= pat[i & 15];
        break;
    // A zero entry leaves its pixel alone, so a background of 0 makes the gaps of a dashed line
    // see-through.
    case DrawModeTransparent:
        for (int i = 0; i < count; ++i)
            if (pat[i & 15])
                p[i * step] = pat[i & 15];
        break;
    // The blend and darken modes have no pattern form and draw nothing.
    default: break;
    }
}

}  // namespace

void GetBlendWeights(int level, uint32_t* a, uint32_t* b, uint32_t* c)
{
    if (level < 0 || level > 10)
        level = 0;
    *a = BlendWeightTable[level][0];
    *b = BlendWeightTable[level][1];
    *c = BlendWeightTable[level][2];
}

void CopyPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
                uint16_t* dst)
{
    if (width <= 0 || height <= 0)
        return;
    // A row that does not overlap its source is copied with memcpy: the same bytes, and the
    // AddressSanitizer's memmove copies byte by byte (a tenth of a watched race's time in the
    // sanitized tests). Rows of one picture scrolled onto themselves still take memmove.
    const size_t bytes = size_t(width) * 2;
    // Rows always go top to bottom, and memmove settles overlap only within a row. A block moved
    // down over itself needs the row order chosen by MovePixels.
    for (int y = 0; y < height; ++y) {
        uint16_t* to = Row(dst, y, dstStride);
        const uint16_t* from = Row(src, y, srcStride);
        // The addresses are compared as integers because ordering pointers into different arrays
        // is not defined by the language. Ranges that merely touch count as separate.
        const uintptr_t a = reinterpret_cast<uintptr_t>(to), b = reinterpret_cast<uintptr_t>(from);
        if (a + bytes <= b || b + bytes <= a) std::memcpy(to, from, bytes);
        else std::memmove(to, from, bytes);
    }
}

// The cast to decltype(d) matters in the single-pixel call, where the operands are promoted to int
// and the result must return to 16 bits; for vectors it changes nothing. The operations below use
// it for the same reason.
void XorPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
               uint16_t* dst)
{
    Combine(width, height, dstStride, srcStride, src, dst,
            [](auto s, auto d) { return decltype(d)(d ^ s); });
}

void AndPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
               uint16_t* dst)
{
    Combine(width, height, dstStride, srcStride, src, dst,
            [](auto s, auto d) { return decltype(d)(d & s); });
}

void OrPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
              uint16_t* dst)
{
    Combine(width, height, dstStride, srcStride, src, dst,
            [](auto s, auto d) { return decltype(d)(d | s); });
}

void CopyPixelsTransparent(int width, int height, int dstStride, int srcStride,
                           const uint16_t* src, uint16_t* dst)
{
    // The selection is made lane by lane. The whole 16-bit value is tested, so a pixel with only
    // bit 15 set is not transparent.
    Combine(width, height, dstStride, srcStride, src, dst,
            [](auto s, auto d) { return decltype(d)(s != 0 ? s : d); });
}

void BlendPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
                 uint16_t* dst, int level)
{
    // The argument w carries nothing but its type, from which Mix takes the weights as template
    // constants.
    WithLevel(level, [&](auto w) {
        using W = decltype(w);
        Combine(width, height, dstStride, srcStride, src, dst,
                [](auto s, auto d) { return Mix<W::a, W::b, W::c>(s, d); });
    });
}

void BlendPixelsTransparent(int width, int height, int dstStride, int srcStride,
                            const uint16_t* src, uint16_t* dst, int level)
{
    WithLevel(level, [&](auto w) {
        using W = decltype(w);
        Combine(width, height, dstStride, srcStride, src, dst, [](auto s, auto d) {
            // Testing for 0 before mixing keeps the destination exact; mixing a 0 in would darken
            // it, to about half at level 1.
            return decltype(d)(s != 0 ? Mix<W::a, W::b, W::c>(s, d) : d);
        });
    });
}

void BlendKeyPixels(int width, int height, int dstStride, int srcStride, const uint16_t* src,
                    uint16_t* dst, int level, uint16_t key, bool transparent)
{
    WithLevel(level, [&](auto w) {
        using W = decltype(w);
        // Only source pixels equal to the key are mixed with the destination; all others replace
        // it unmixed.
        auto keyed = [key](auto s, auto d) {
            return decltype(d)(s == key ? Mix<W::a, W::b, W::c>(s, d) : s);
        };
        // Zero is tested before the key, so with transparent set a key of 0 never blends.
        if (transparent)
            Combine(width, height, dstStride, srcStride, src, dst,
                    [keyed](auto s, auto d) { return decltype(d)(s != 0 ? keyed(s, d) : d); });
        else
            Combine(width, height, dstStride, srcStride, src, dst, keyed);
    });
}

// The level matters only to the two blend modes.
void CombinePixels(int mode, int width, int height, int dstStride, int srcStride,
                   const uint16_t* src, uint16_t* dst, int level)
{
    switch (mode) {
    case DrawModeCopy: CopyPixels(width, height, dstStride, srcStride, src, dst); break;
    case DrawModeXor: XorPixels(width, height, dstStride, srcStride, src, dst); break;
    case DrawModeAnd: AndPixels(width, height, dstStride, srcStride, src, dst); break;
    case DrawModeOr: OrPixels(width, height, dstStride, srcStride, src, dst); break;
    case DrawModeTransparent:
        CopyPixelsTransparent(width, height, dstStride, srcStride, src, dst);
        break;
    case DrawModeBlend: BlendPixels(width, height, dstStride, srcStride, src, dst, level); break;
    case DrawModeTransparentBlend:
        BlendPixelsTransparent(width, height, dstStride, srcStride, src, dst, level);
        break;
    // Darken has no source picture and so changes nothing here; it is handled by FillPixels.
    default: break;
    }
}

// Only the width and height of r are used: dst must already point at the rectangle's first pixel.
void FillPixels(const Rect& r, uint16_t* dst, int stride, uint32_t colour, int mode)
{
    const uint16_t c = uint16_t(colour);
    const Pix8 cv = Splat(c);
    // Returns the colour in the form matching its argument, so that each mode below is written
    // once for vectors and single pixels.
    auto pick = [&](auto d) {
        if constexpr (sizeof(d) == sizeof(Pix8))
            return cv;
        else
            return c;
    };
    switch (mode) {
    // A transparent fill is a plain copy, so colour 0 is painted as well.
    case DrawModeCopy:
    case DrawModeTransparent:
        Modify(r.w, r.h, stride, dst, [&](auto d) { return pick(d); });
        break;
    case DrawModeXor:
        Modify(r.w, r.h, stride, dst, [&](auto d) { return decltype(d)(d ^ pick(d)); });
        break;
    case DrawModeAnd:
        Modify(r.w, r.h, stride, dst, [&](auto d) { return decltype(d)(d & pick(d)); });
        break;
    case DrawModeOr:
        Modify(r.w, r.h, stride, dst, [&](auto d) { return decltype(d)(d | pick(d)); });
        break;
    case DrawModeDarken: {
        // The amount is the whole colour value; any amount of 30 or more takes every channel
        // to 1, so it is capped to keep the arithmetic in 16 bits.
        const uint16_t n = c < 31 ? c : 31;
        // With the cap n1 is at most 32, which no channel exceeds, so all become 1. An uncapped
        // 0xFFFF would wrap n1 to 0, and nonzero channels would then pass the test and grow by 1.
        const uint16_t n1 = uint16_t(n + 1);
        const Pix8 nv = Splat(n), n1v = Splat(n1), onev = Splat(1);
        Modify(r.w, r.h, stride, dst, [&](auto d) {
            if constexpr (sizeof(d) == sizeof(Pix8))
                return DarkenPixel(d, nv, n1v, onev);
            else
                return DarkenPixel<uint16_t>(d, n, n1, 1);
        });
        break;
    }
    default: break;
    }
}

// The colour takes the source's part in Mix and the existing pixel the destination's; a colour of
// 0 is blended like any other.
void BlendFillPixels(int width, int height, int stride, uint32_t colour, uint16_t* dst,
                     int level)
{
    const uint16_t c = uint16_t(colour);
    const Pix8 cv = Splat(c);
    WithLevel(level, [&](auto w) {
        using W = decltype(w);
        Modify(width, height, stride, dst, [&](auto d) {
            if constexpr (sizeof(d) == sizeof(Pix8))
                return Mix<W::a, W::b, W::c>(cv, d);
            else
                return Mix<W::a, W::b, W::c>(c, d);
        });
    });
}

void PatternFillPixels(const Rect& r, uint16_t* dst, int stride, int mode,
                       const uint16_t* pattern16)
{
    const int width = r.w, height = r.h;
    // The mode is tested by range, which relies on Copy and Transparent being the lowest and
    // highest of the five modes handled below.
    if (width <= 0 || height <= 0 || mode < DrawModeCopy || mode > DrawModeTransparent)
        return;
    for (int y = 0; y < height; ++y) {
        // The pattern is two rows of eight pixels: even rows use entries 0-7, odd rows 8-15. It is
        // anchored at dst, so where the rectangle starts decides its phase.
        const uint16_t* pat = pattern16 + (y & 1) * 8;
        const Pix8 pv = LoadPix8(pat);
        uint16_t* d = Row(dst, y, stride);
        // Vector chunks start at multiples of 8, so each lines up with the pattern row.
        int i = 0;
        switch (mode) {
        case DrawModeCopy:
            for (; i + kLanes <= width; i += kLanes)
                Store(d + i, pv);
            for (; i < width; ++i)
                d[i] = pat[i & 7];
            break;
        case DrawModeXor:
            for (; i + kLanes <= width; i += kLanes)
                Store(d + i, LoadPix8(d + i) ^ pv);
            for (; i < width; ++i)
                d[i] ^= pat[i & 7];
            break;
        case DrawModeAnd:
            for (; i + kLanes <= width; i += kLanes)
                Store(d + i, LoadPix8(d + i) & pv);
            for (; i < width; ++i)
                d[i] &= pat[i & 7];
            break;
        case DrawModeOr:
            for (; i + kLanes <= width; i += kLanes)
                Store(d + i, LoadPix8(d + i) | pv);
            for (; i < width; ++i)
                d[i] |= pat[i & 7];
            break;
        case DrawModeTransparent:
            // Lanes with a zero pattern pixel are written back with the value just loaded, which
            // has the same effect as the skipped write in the tail.
            for (; i + kLanes <= width; i += kLanes)
                Store(d + i, pv != 0 ? pv : LoadPix8(d + i));
            for (; i < width; ++i)
                if (pat[i & 7])
                    d[i] = pat[i & 7];
            break;
        }
    }
}

void DrawHLinePixels(const Rect& r, uint16_t* dst, int mode, uint32_t fg, uint32_t bg,
                     uint16_t pattern)
{
    uint16_t pat[16];
    ExpandLinePattern(pattern, fg, bg, pat);
    PatternRun(dst, r.w, 1, mode, pat);
}

void DrawVLinePixels(const Rect& r, uint16_t* dst, int stride, int mode, uint32_t fg,
                     uint32_t bg, uint16_t pattern)
{
    uint16_t pat[16];
    ExpandLinePattern(pattern, fg, bg, pat);
    // Stepping by the stride takes successive pattern entries down the column.
    PatternRun(dst, r.h, stride, mode, pat);
}

void FramePixels(const Rect& full, const Rect& clipped, uint16_t* dst, int stride, int mode,
                 uint32_t colour, uint16_t pattern)
{
    if (clipped.w <= 0 || clipped.h <= 0)
        return;
    uint16_t pat[16];
    // Clear pattern bits give 0, which the transparent mode leaves as gaps and the copy mode
    // paints.
    ExpandLinePattern(pattern, colour, 0, pat);
    // An edge is drawn only where clipping left it in place. A frame from x = 0 with width 100
    // clipped to width 60 keeps its left edge, but has no right edge since 100 differs from 60.
    if (full.y == clipped.y)
        PatternRun(dst, clipped.w, 1, mode, pat);
    if (full.x == clipped.x)
        PatternRun(dst, clipped.h, stride, mode, pat);
    // The far edges are summed in 64 bits so that a position plus a size cannot overflow int.
    if (int64_t(full.y) + full.h == int64_t(clipped.y) + clipped.h)
        PatternRun(Row(dst, clipped.h - 1, stride), clipped.w, 1, mode, pat);
    if (int64_t(full.x) + full.w == int64_t(clipped.x) + clipped.w)
        PatternRun(dst + (clipped.w - 1), clipped.h, stride, mode, pat);
}

void DrawLinePixels(int x0, int y0, int x1, int y1, const Rect& clippedBounds, uint16_t* buffer,
                    int stride, int mode, uint32_t fg, uint32_t bg, uint16_t pattern,
                    const Rect& clip)
{
    // Slanted lines ignore clippedBounds, because cutting their bounding box would not give the
    // pixels on the line; they are clipped pixel by pixel instead.
    if (x0 != x1 && y0 != y1) {
        DrawSlantedLinePixels(x0, y0, x1, y1, buffer, stride, mode, fg, bg, pattern, clip);
        return;
    }
    if (clippedBounds.w <= 0 || clippedBounds.h <= 0)
        return;
    uint16_t pat[16];
    ExpandLinePattern(pattern, fg, bg, pat);
    // The run starts at the top or left of the clipped bounds whichever end was given first, so
    // swapping the ends does not change the pattern. A single point takes the vertical branch.
    uint16_t* first = Row(buffer, clippedBounds.y, stride) + clippedBounds.x;
    if (x0 == x1)
        PatternRun(first, clippedBounds.h, stride, mode, pat);
    else
        PatternRun(first, clippedBounds.w, 1, mode, pat);
}

void DrawSlantedLinePixels(int x0, int y0, int x1, int y1, uint16_t* buffer, int stride,
                           int mode, uint32_t fg, uint32_t bg, uint16_t pattern,
                           const Rect& clip)
{
    if (clip.w <= 0 || clip.h <= 0)
        return;
    uint16_t pat[16];
    ExpandLinePattern(pattern, fg, bg, pat);
    // Only pixels inside the clip are plotted, so end points off the buffer are harmless.
    const int64_t cl = clip.x, ct = clip.y;
    // These are the last column and row inside the clip, hence the inclusive comparisons in plot.
    const int64_t cr = cl + clip.w - 1, cb = ct + clip.h - 1;
    // k counts skipped pixels too, so clipping does not shift the pattern along a slanted line.
    auto plot = [&](int64_t x, int64_t y, int k) {
        if (x >= cl && x <= cr && y >= ct && y <= cb)
            PlotPixel(buffer + ptrdiff_t(y) * stride + ptrdiff_t(x), mode, pat[k & 15]);
    };
    // Held in 64 bits so that the distance between far-apart ends cannot overflow.
    int64_t ax = x0, ay = y0, bx = x1, by = y1;
    const int64_t dx = ax < bx ? bx - ax : ax - bx;
    const int64_t dy = ay < by ? by - ay : ay - by;
    // Stepping along the longer axis gives one pixel per column here, or per row in the other
    // branch, without holes. Exact diagonals go to the other branch.
    if (dx > dy) {
        // Ordering the ends makes x ascend and fixes the pattern's start at the left end,
        // whichever end the caller named first.
        if (ax > bx) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        const int64_t step = ay < by ? 1 : -1;
        // Starting at half of dx centres the steps. From (0,0) to (5,2) the error starts at 2 and
        // y becomes 0, 1, 1, 2, 2 for x = 1 to 5: it drops below zero at x = 2 and x = 4, and each
        // time gains 5 again.
        int64_t error = dx >> 1;
        int64_t y = ay;
        plot(ax, y, 0);
        int k = 1;
        for (int64_t x = ax + 1; x <= bx; ++x, ++k) {
            error -= dy;
            if (error < 0) {
                y += step;
                error += dx;
            }
            plot(x, y, k);
        }
    } else {
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        const int64_t step = ax < bx ? 1 : -1;
        // The same stepping with the axes exchanged. If both ends coincide, dy is 0, the first
        // plot draws the point and the loop does not run.
        int64_t error = dy >> 1;
        int64_t x = ax;
        plot(x, ay, 0);
        int k = 1;
        for (int64_t y = ay + 1; y <= by; ++y, ++k) {
            error -= dx;
            if (error < 0) {
                x += step;
                error += dy;
            }
            plot(x, y, k);
        }
    }
}

void PlotPixel(uint16_t* p, int mode, uint32_t value)
{
    const uint16_t v = uint16_t(value);
    switch (mode) {
    case DrawModeCopy: *p = v; break;
    case DrawModeXor: *p ^= v; break;
    case DrawModeAnd: *p &= v; break;
    case DrawModeOr: *p |= v; break;
    case DrawModeTransparent:
        // The test follows the cut to 16 bits, so a value whose low 16 bits are zero counts as
        // transparent.
        if (v)
            *p = v;
        break;
    default: break;
    }
}

void ExpandLinePattern(uint16_t pattern, uint32_t fg, uint32_t bg, uint16_t out[16])
{
    // The highest bit comes first: 0xF000 gives the foreground for entries 0 to 3 and the
    // background for the other twelve.
    for (int k = 0; k < 16; ++k)
        out[k] = uint16_t((pattern >> (15 - k)) & 1 ? fg : bg);
}

// Moves a block within one buffer. first points at the source's top-left pixel; the two positions
// serve only for their difference.
void MovePixels(const Rect& src, const Point& dst, int stride, uint16_t* first)
{
    const int width = src.w, height = src.h;
    if (width <= 0 || height <= 0 || (dst.x == src.x && dst.y == src.y))
        return;
    const ptrdiff_t dxCols = ptrdiff_t(dst.x) - src.x;
    const ptrdiff_t dyRows = ptrdiff_t(dst.y) - src.y;
    const size_t bytes = size_t(width) * 2;
    // A signed distance in pixels: from (10,4) to (12,3) with a stride of 640 it is -640 + 2 =
    // -638.
    const ptrdiff_t shift = dyRows * stride + dxCols;
    // Moving down, the bottom rows go first so that no source row is overwritten unmoved.
    if (dyRows > 0) {
        for (int y = height - 1; y >= 0; --y) {
            uint16_t* row = Row(first, y, stride);
            std::memmove(row + shift, row, bytes);
        }
    } else {
        // Moving up, the top rows go first for the mirrored reason. In a purely sideways move each
        // row overlaps only itself, which memmove handles.
        for (int y = 0; y < height; ++y) {
            uint16_t* row = Row(first, y, stride);
            std::memmove(row + shift, row, bytes);
        }
    }
}
