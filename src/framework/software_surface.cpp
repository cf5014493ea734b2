/*
 * Draws into rectangles of 8-bit indexed or 16-bit pixels: a view of the back buffer, a window's
 * surface, a buffer handed in, or a bitmap the surface owns. An Init call or CreateOwnDib settles
 * the layout, and the layout then decides pixel addresses and row direction for later drawing.
 * Fills and blits cut their rectangle with Clip and move the source on by the part cut off. The
 * indexed blits share one loop, each giving it a function that recolours or drops an index.
 * Reading the back buffer settles pending composition first, and viewing it turns composition on
 * demand off.
 */
#include "framework/software_surface.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/window.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

// Each component must be 0 to 31; a larger one would spill into the neighbouring 5-bit field.
constexpr ColourWord Grey(int v) { return static_cast<ColourWord>(v << 10 | v << 5 | v); }
constexpr ColourWord Rgb5(int r, int g, int b) { return static_cast<ColourWord>(r << 10 | g << 5 | b); }

// Indexes 11..180 are the race graphics' own; until a race screen sets its table they hold a
// spread of colours: 17 hues, each in ten steps from dark to light.
constexpr std::array<ColourWord, 256> MakeDefaultTable() {
    std::array<ColourWord, 256> t{};
    t[0] = 0;
    for (int i = 1; i <= 10; ++i) t[i] = Grey(9 + (i - 1) * 13 / 9);  // 0x2529 .. 0x5AD6
    constexpr int hues[17][3] = {{31, 0, 0},  {31, 12, 0}, {31, 24, 0}, {24, 31, 0}, {12, 31, 0}, {0, 31, 0},
                                 {0, 31, 12}, {0, 31, 24}, {0, 24, 31}, {0, 12, 31}, {0, 0, 31}, {12, 0, 31},
                                 {24, 0, 31}, {31, 0, 24}, {31, 0, 12}, {20, 14, 8}, {16, 16, 16}};
    for (int i = 11; i <= 180; ++i) {
        int hue = (i - 11) / 10, step = (i - 11) % 10;  // step 0 dark .. 9 light
        int c[3];
        for (int k = 0; k < 3; ++k) {
            int base = hues[hue][k];
            // Steps 0 to 4 scale the hue from 3/8 to 7/8 of its value; steps 5 to 9 move it 1/7 to
            // 5/7 of the way to white. For the first hue, index 11 gives (11, 0, 0) and index 20
            // gives (31, 22, 22).
            c[k] = step < 5 ? base * (step + 3) / 8 : base + (31 - base) * (step - 4) / 7;
        }
        t[i] = Rgb5(c[0], c[1], c[2]);
    }
    for (int i = 181; i <= 255; ++i) t[i] = 0x03E0;
    return t;
}
constexpr std::array<ColourWord, 256> kDefaultTable = MakeDefaultTable();

// The recolouring tables: colour choices (owner colours) and colour slots (sprite parts).
constexpr uint8_t kMapColourChoice[13] = {0, 7, 2, 4, 5, 9, 3, 11, 10, 13, 8, 12, 1};
// Indexed by slot, as are the next two tables: a slot's first source index, the length of its
// range, and the kScheme row that supplies its target.
constexpr uint8_t kSurfaceRangeStart[14] = {123, 117, 193, 184, 109, 117, 1, 101, 2, 202, 221, 230, 129, 146};
// The end is inclusive in BlitIndexedShifted, so a length of 5 recolours six indexes.
constexpr uint8_t kRangeLength[14] = {5, 5, 8, 8, 7, 7, 7, 7, 7, 8, 8, 8, 5, 5};
// A slot's row must suit its length: rows 0, 1, 2 and 3 go with lengths 8, 7, 7 and 5. A
// mismatched pair would run on into the colours of another column.
constexpr uint8_t kColourScheme[14] = {3, 3, 0, 0, 1, 1, 2, 1, 2, 0, 0, 0, 3, 3};
constexpr int kSchemeColumns = 14;
constexpr uint8_t kScheme[4][kSchemeColumns] = {
    {10, 19, 28, 37, 46, 55, 127, 73, 64, 82, 91, 100, 109, 118},
    {133, 141, 149, 157, 165, 173, 237, 189, 181, 109, 205, 213, 221, 229},
    {16, 24, 32, 40, 48, 56, 120, 72, 64, 80, 88, 96, 104, 112},
    {1, 7, 13, 19, 25, 31, 79, 43, 37, 49, 55, 161, 67, 73},
};
// The first of two neighbouring target indexes for each column; BlitIndexedPairs adds 0 or 1 to
// it.
constexpr uint8_t kPairTarget[kSchemeColumns] = {192, 200, 194, 196, 192, 200, 192, 194, 200, 196, 196, 198, 198, 194};

// A choice used straight as a column: one past the tables is taken as the mapping takes a
// choice it does not know (column 0), so no table is ever read past its end.
int32_t DirectColumn(int32_t choice) {
    // The unsigned compare also catches negative choices, which become very large values.
    return static_cast<uint32_t>(choice) < static_cast<uint32_t>(kSchemeColumns) ? choice : 0;
}

bool IsKeyColour(uint16_t v) { return v == 0x0000 || v == 0x03E0 || v == 0x7C1F; }

}  // namespace

// A plain array that colourTable can point at. Its entries are constant expressions, so it is
// filled before any run-time initialisation and static objects can use it.
const ColourWord DefaultColourTable[256] = {
#define E(i) kDefaultTable[i]
#define E8(i) E(i), E(i + 1), E(i + 2), E(i + 3), E(i + 4), E(i + 5), E(i + 6), E(i + 7)
#define E64(i) E8(i), E8(i + 8), E8(i + 16), E8(i + 24), E8(i + 32), E8(i + 40), E8(i + 48), E8(i + 56)
    E64(0), E64(64), E64(128), E64(192)
#undef E64
#undef E8
#undef E
};

// Turns a choice of 0 to 12 into a kScheme or kPairTarget column; anything else, negatives
// included, gets column 0.
int32_t MapColourChoice(int32_t choice) {
    return static_cast<uint32_t>(choice) < 13u ? kMapColourChoice[choice] : 0;
}

int32_t GetColourScheme(int32_t slot) { return static_cast<uint32_t>(slot) < 14u ? kColourScheme[slot] : 0; }

// Cuts the rectangle to 800 x 600 in place. With x = -10 and w = 50 it leaves x = 0 and w = 40;
// with x = 780 it leaves w = 20. When nothing remains it returns 0 with both sizes zero, though x
// or y may already have been moved to 0.
int ClipToScreen(int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
    // In 64 bits: a negative size at a negative position must not wrap round to a large one.
    int64_t cw = w, ch = h;
    if (x < 0) {
        cw += x;
        x = 0;
    }
    if (y < 0) {
        ch += y;
        y = 0;
    }
    cw = std::min<int64_t>(cw, kScreenWidth - x);
    ch = std::min<int64_t>(ch, kScreenHeight - y);
    if (cw <= 0 || ch <= 0) {
        w = h = 0;
        return 0;
    }
    w = static_cast<int32_t>(cw);
    h = static_cast<int32_t>(ch);
    return 1;
}

// ---- Construction and buffers ----------------------------------------------------------------

Surface::Surface() = default;

// Only the surface's own bitmap is given back; pixels it merely views belong to someone else.
Surface::~Surface() { ReleaseOwnDib(); }

// The size is the whole screen and the rectangle becomes just the clip and text area, so drawing
// calls keep using screen coordinates. Turning composition on demand off outlasts this surface.
void Surface::InitOnScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
    width = kScreenWidth;
    height = kScreenHeight;
    // A view of the back buffer's own pixels, drawn into at any time: composition is immediate
    // from now on.
    g_Screen.SetCompositionOnDemand(false);
    // At(0, 0) is the top row, which a bottom-up buffer stores last; PixelAddress steps back from
    // it.
    pixels = g_Screen.back.pixels ? reinterpret_cast<uint8_t*>(g_Screen.back.At(0, 0)) : nullptr;
    // Views no larger than the back buffer really is.
    if (pixels && (g_Screen.back.width < kScreenWidth || g_Screen.back.height < kScreenHeight)) pixels = nullptr;
    layout = pixels ? SurfaceScreen16 : SurfaceNoPixels;
    clip = textArea = Rect(x, y, w, h);
    colourTable = DefaultColourTable;
}

// The caller keeps ownership of topRow, which must point at the top row whatever the row order. An
// unknown layout, null pixels or an empty size gives SurfaceNoPixels, which the drawing calls turn
// away. An own bitmap is not released here, and colourTable stays as it was, so it must be set
// before indexed blits to a 16-bit layout.
void Surface::Init(int32_t w, int32_t h, int32_t newLayout, void* topRow) {
    width = w;
    height = h;
    pixels = static_cast<uint8_t*>(topRow);
    layout = (newLayout >= SurfaceIndexed8 && newLayout <= SurfaceNoPixels && pixels && w > 0 && h > 0)
                 ? newLayout
                 : SurfaceNoPixels;
    clip = Rect(0, 0, w, h);
    if (newLayout == SurfaceTopDown16 || newLayout == SurfaceWindow16) textArea = clip;
}

void Surface::InitFromWindow(Window& window) {
    if (!window.dib.pixels) {
        // The surface still takes the window's size, but has nothing to draw into.
        Init(window.w, window.h, SurfaceNoPixels, nullptr);
        return;
    }
    Init(std::min(window.w, window.dib.width), std::min(window.h, window.dib.height), SurfaceWindow16,
         window.dib.At(0, 0));
}

// An existing own bitmap is kept even if the size asked for differs; ReleaseOwnDib must come first
// to get a new one. If the bitmap cannot be made, the layout becomes SurfaceNoPixels and the
// clearing below does nothing.
void Surface::CreateOwnDib(int32_t w, int32_t h, int32_t clearFlag) {
    if (ownDib.pixels) return;
    g_Screen.CreateWindowDib(ownDib, nullptr, w, h);
    width = w;
    height = h;
    pixels = ownDib.pixels ? reinterpret_cast<uint8_t*>(ownDib.pixels + static_cast<std::ptrdiff_t>(w) * (h - 1))
                           : nullptr;
    clip = textArea = Rect(0, 0, w, h);
    layout = pixels ? SurfaceOwnDib16 : SurfaceNoPixels;
    colourTable = DefaultColourTable;
    if (clearFlag) ClearRect(0, 0, w, h);
}

// Clipping comes before the bitmap is made, so it is exactly as large as the visible part: x = -10
// with w = 50 gives a bitmap 40 wide whose left column is screen column 0. A surface that already
// owns a bitmap grabs nothing.
void Surface::GrabScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (ownDib.pixels) return;
    if (!ClipToScreen(x, y, w, h)) return;
    CreateOwnDib(w, h, 0);
    CopyFromScreen(x, y, w, h);
}

void Surface::ReleaseOwnDib() {
    if (ownDib.linked || ownDib.pixels) g_Screen.ReleaseWindowDib(ownDib);
    // Only a surface still showing its own bitmap loses its pixels; one since pointed elsewhere by
    // Init keeps that view.
    if (layout == SurfaceOwnDib16) {
        layout = SurfaceNoPixels;
        pixels = nullptr;
    }
    // A blank record lets CreateOwnDib make a bitmap again and keeps a second release from doing
    // anything.
    ownDib = WindowDib{};
}

// Does no range check, so callers clip first. The result is a byte address, hence the doubling for
// 16-bit pixels. In a bottom-up layout 100 wide, (3, 2) lies 2 * (3 - 200) = -394 bytes from the
// top row's start.
uint8_t* Surface::PixelAddress(int32_t x, int32_t y) const {
    const std::ptrdiff_t px = x, py = y, w = width;
    switch (layout) {
        case SurfaceIndexed8: return pixels + py * w + px;
        case SurfaceTopDown16: return pixels + 2 * (px + py * w);
        case SurfaceWindow16:
        case SurfaceScreen16:
        case SurfaceOwnDib16: return pixels + 2 * (px - py * w);
        default: return pixels;
    }
}

// The step to the row below, counted in pixels and not bytes; negative for the bottom-up layouts.
std::ptrdiff_t Surface::RowStep() const {
    return (layout == SurfaceIndexed8 || layout == SurfaceTopDown16) ? width : -static_cast<std::ptrdiff_t>(width);
}

void Surface::CopyFromScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!Is16() || !g_Screen.back.pixels) return;
    if (!ClipToScreen(x, y, w, h)) return;
    // Flushed windows may still be waiting to be composited; without this the copy could pick up
    // an outdated picture.
    g_Screen.Settle();
    w = std::min({w, width, g_Screen.back.width - x});
    h = std::min({h, height, g_Screen.back.height - y});
    // CopyPixels takes the target's step before the source's, but the source's address before the
    // target's.
    CopyPixels(w, h, int(RowStep()), g_Screen.back.Stride(), g_Screen.back.At(x, y), Pixel16(0, 0));
}

// Mode 0 copies every pixel and mode 4 goes through the transparent blit. Equal sizes are copied
// from whatever the surface views, while scaling reads only its own bitmap.
void Surface::PutScaled(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode, Surface* target) {
    if (!target || (mode != 0 && mode != 4)) return;
    // The unsigned compares turn away negative positions too. A zero size must stop here or below,
    // since w and h are divisors in the scaling.
    if (static_cast<uint32_t>(x) > 800u || static_cast<uint32_t>(y) > 600u || w == 0 || h == 0) return;
    if (!Is16() || w < 0 || h < 0) return;
    if (w == width && h == height) {
        // The own pixels, from the top row on.
        const uint16_t* top = Pixel16(0, 0);
        // The flipped blits take the step to the row above. Negating RowStep suits both row
        // orders: a bottom-up surface 100 wide passes 100, a top-down one passes -100, and the
        // blit negates it again.
        const int32_t back = static_cast<int32_t>(-RowStep());
        if (mode == 0)
            target->Blit16Flipped(x, y, w, h, back, top);
        else
            target->Blit16FlippedTransparent(x, y, w, h, back, top);
        return;
    }
    if (!ownDib.pixels) return;
    // The own DIB is the source at its own size: the surface may view other pixels since.
    const int32_t dibW = ownDib.width, dibH = ownDib.height;
    if (target->layout == SurfaceScreen16 && mode == 0) {
        // Straight into the back buffer, cut to it.
        Rect dest(x, y, w, h);
        Rect inside;
        IntersectRects(inside, dest, Rect(0, 0, g_Screen.back.width, g_Screen.back.height));
        if (inside.IsEmpty() || !g_Screen.back.pixels) return;
        // Composition still pending would otherwise be carried out later and paint the windows
        // over these pixels.
        g_Screen.Settle();
        for (int32_t row = inside.y; row < inside.y + inside.h; ++row) {
            // The offset row - y is at most h - 1, so the rounded-down result stays below dibH. A
            // bitmap 100 high drawn 200 high takes source row 99 for offset 199. The product is
            // formed in 64 bits so that it cannot overflow.
            int32_t sy = static_cast<int32_t>(static_cast<int64_t>(row - y) * dibH / h);
            const uint16_t* src = ownDib.At(0, sy);
            uint16_t* dst = g_Screen.back.At(0, row);
            for (int32_t col = inside.x; col < inside.x + inside.w; ++col)
                dst[col] = src[static_cast<int64_t>(col - x) * dibW / w];
        }
        return;
    }
    // Other cases scale into a temporary bitmap first, so the ordinary blits can apply the
    // target's clip and the transparency to the finished size.
    WindowDib scaled;
    g_Screen.CreateWindowDib(scaled, nullptr, w, h);
    if (scaled.pixels) {
        StretchDibRect(ownDib, Rect(0, 0, dibW, dibH), scaled, Rect(0, 0, w, h));
        if (mode == 0)
            target->Blit16Flipped(x, y, w, h, w, scaled.At(0, 0));
        else
            target->Blit16FlippedTransparent(x, y, w, h, w, scaled.At(0, 0));
    }
    // The record has no destructor, so it must be released before it goes out of scope, even when
    // no pixels were had.
    g_Screen.ReleaseWindowDib(scaled);
}

// The clipped copies only limit the view. PutScaled gets the full rectangle, or the picture would
// be squeezed into the visible part: on an 800-wide back buffer, w = 200 at x = 700 shows the left
// half at its proper scale.
void Surface::PutToScreen(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode) {
    int32_t cx = x, cy = y, cw = w, ch = h;
    if (!ClipToScreen(cx, cy, cw, ch)) return;
    Surface screen;
    screen.InitOnScreen(cx, cy, cw, ch);
    PutScaled(x, y, w, h, mode, &screen);
}

// ---- Clipping --------------------------------------------------------------------------------

bool Surface::Clip(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t& dx, int32_t& dy) const {
    if (layout == SurfaceNoPixels || !pixels || w <= 0 || h <= 0) return false;
    // What is left is the overlap of the rectangle, the clip and the surface itself. The right and
    // bottom edges are summed in 64 bits, so a large size cannot wrap. When nothing overlaps, the
    // arguments are left unchanged.
    int64_t left = std::max<int64_t>({x, clip.x, 0});
    int64_t top = std::max<int64_t>({y, clip.y, 0});
    int64_t right = std::min<int64_t>({int64_t(x) + w, int64_t(clip.x) + clip.w, width});
    int64_t bottom = std::min<int64_t>({int64_t(y) + h, int64_t(clip.y) + clip.h, height});
    if (left >= right || top >= bottom) return false;
    // The cut-off amounts need the old x and y, so they are taken before those are overwritten.
    // With x = -5 and w = 20 on a wide enough surface, dx becomes 5, x becomes 0 and w becomes 15.
    dx = static_cast<int32_t>(left - x);
    dy = static_cast<int32_t>(top - y);
    x = static_cast<int32_t>(left);
    y = static_cast<int32_t>(top);
    w = static_cast<int32_t>(right - left);
    h = static_cast<int32_t>(bottom - top);
    return true;
}

// Tests against the surface's size, not its clip. Its callers draw either the whole rectangle or
// nothing.
bool Surface::WhollyInside(int32_t x, int32_t y, int32_t w, int32_t h) const {
    return pixels && w > 0 && h > 0 && x >= 0 && y >= 0 && int64_t(x) + w <= width && int64_t(y) + h <= height;
}

// ---- Fills and tints -----------------------------------------------------------------------

void Surface::ClearRect(int32_t x, int32_t y, int32_t w, int32_t h) { FillRect(x, y, w, h, 0); }

void Surface::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, ColourWord colour) {
    int32_t dx, dy;
    if (!Clip(x, y, w, h, dx, dy)) return;
    if (layout != SurfaceIndexed8) {
        // The address already points at (x, y), so the rectangle handed over starts at 0, 0.
        FillPixels(Rect(0, 0, w, h), Pixel16(x, y), int(RowStep()), colour, DrawModeCopy);
        return;
    }
    // On an indexed surface the low byte of the colour is the index: 0x1234 fills with 0x34.
    for (int32_t row = y; row < y + h; ++row) std::memset(PixelAddress(x, row), colour & 0xFF, static_cast<size_t>(w));
}

void Surface::TintRect(int32_t x, int32_t y, int32_t w, int32_t h, ColourWord tint, int32_t level) {
    if (!Is16()) return;
    if (level >= 16) {
        FillRect(x, y, w, h, tint);
        return;
    }
    // A fade counted below 0 leaves the picture as it is.
    if (level <= 0) return;
    int32_t dx, dy;
    if (!Clip(x, y, w, h, dx, dy)) return;
    // The two weights add up to 16, so the shift by 4 brings each sum back to 0 to 31 and no field
    // spills into the next. At level 4 a field of 31 against a tint of 0 becomes 31 * 12 >> 4 =
    // 23.
    const uint32_t keep = static_cast<uint32_t>(16 - level), take = static_cast<uint32_t>(level);
    const uint32_t tr = (tint & 0x1F) * take, tb = ((tint >> 5) & 0x1F) * take, tg = ((tint >> 10) & 0x1F) * take;
    for (int32_t row = y; row < y + h; ++row) {
        uint16_t* p = Pixel16(x, row);
        for (int32_t i = 0; i < w; ++i) {
            uint32_t v = p[i];
            uint32_t r = (((v >> 10) & 0x1F) * keep + tr) >> 4;
            uint32_t g = (((v >> 5) & 0x1F) * keep + tg) >> 4;
            uint32_t b = ((v & 0x1F) * keep + tb) >> 4;
            p[i] = static_cast<uint16_t>(r << 10 | g << 5 | b);
        }
    }
}

// An even mix of picture and tint, rounded down: fields of 31 and 0 give 15. Unlike TintRect, it
// ignores the clip and draws nothing if the rectangle sticks out.
void Surface::HalfTintRect(int32_t x, int32_t y, int32_t w, int32_t h, ColourWord tint) {
    if (!Is16() || !WhollyInside(x, y, w, h)) return;
    const uint32_t tr = tint & 0x1F, tb = (tint >> 5) & 0x1F, tg = (tint >> 10) & 0x1F;
    for (int32_t row = y; row < y + h; ++row) {
        uint16_t* p = Pixel16(x, row);
        for (int32_t i = 0; i < w; ++i) {
            uint32_t v = p[i];
            uint32_t r = (((v >> 10) & 0x1F) + tr) >> 1, g = (((v >> 5) & 0x1F) + tg) >> 1, b = ((v & 0x1F) + tb) >> 1;
            p[i] = static_cast<uint16_t>(r << 10 | g << 5 | b);
        }
    }
}

// Blacks out three pixels in four: every other pixel on even rows and all of them on odd rows.
// Work goes by pixel pairs and groups of four rows, so a 7 x 10 rectangle is shaded over 6 x 8 and
// the rest stays as it was.
void Surface::ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!Is16() || !WhollyInside(x, y, w, h)) return;
    const int32_t pairs = w / 2;
    for (int32_t group = 0; group + 4 <= h; group += 4) {
        for (int32_t k = 0; k < 4; ++k) {
            uint16_t* p = Pixel16(x, y + group + k);
            if (k % 2 == 0)
                for (int32_t i = 0; i < pairs; ++i) p[2 * i] = 0;
            else
                std::fill_n(p, 2 * pairs, uint16_t(0));
        }
    }
}

// Moves rows across the full width, regardless of the clip; a range reaching outside the surface
// moves nothing.
void Surface::MoveRows(int32_t fromRow, int32_t count, int32_t toRow) {
    if (layout == SurfaceNoPixels || !pixels) return;
    if (fromRow < 0 || count < 0 || toRow < 0) return;
    if (int64_t(fromRow) + count > height || int64_t(toRow) + count > height) return;
    // Copying a row onto itself would hand memcpy overlapping memory, which it does not allow.
    if (fromRow == toRow || count == 0) return;
    const size_t rowBytes = static_cast<size_t>(width) * (layout == SurfaceIndexed8 ? 1 : 2);
    if (toRow < fromRow) {
        for (int32_t i = 0; i < count; ++i) std::memcpy(PixelAddress(0, toRow + i), PixelAddress(0, fromRow + i), rowBytes);
    } else {
        // Moving down, the last row goes first. When rows 0 to 9 move to row 2, row 2 must be read
        // before row 0 is written over it. Moving up needs the opposite order.
        for (int32_t i = count - 1; i >= 0; --i)
            std::memcpy(PixelAddress(0, toRow + i), PixelAddress(0, fromRow + i), rowBytes);
    }
}

// ---- 16-bit blits ----------------------------------------------------------------------------

void Surface::Blit16(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint16_t* source) {
    int32_t dx, dy;
    if (!source || !Is16() || !Clip(x, y, w, h, dx, dy)) return;
    // The source is stored top-down with its step in pixels: with stride 64, dy = 2 and dx = 3
    // skip 131 pixels.
    const uint16_t* src = source + static_cast<std::ptrdiff_t>(dy) * stride + dx;
    CopyPixels(w, h, int(RowStep()), stride, src, Pixel16(x, y));
}

// The source points at the top row of a bottom-up picture, so rows further down lie at lower
// addresses: the cut rows are subtracted and the step is negated.
void Surface::Blit16Flipped(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint16_t* source) {
    int32_t dx, dy;
    if (!source || !Is16() || !Clip(x, y, w, h, dx, dy)) return;
    const uint16_t* src = source - static_cast<std::ptrdiff_t>(dy) * stride + dx;
    CopyPixels(w, h, int(RowStep()), -stride, src, Pixel16(x, y));
}

// For top-down sources in which the three colours of IsKeyColour mean see-through; the target
// keeps its pixel there.
void Surface::Blit16Keyed(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint16_t* source) {
    int32_t dx, dy;
    if (!source || !Is16() || !Clip(x, y, w, h, dx, dy)) return;
    const uint16_t* src = source + static_cast<std::ptrdiff_t>(dy) * stride + dx;
    for (int32_t row = 0; row < h; ++row, src += stride) {
        uint16_t* dst = Pixel16(x, y + row);
        for (int32_t i = 0; i < w; ++i)
            if (!IsKeyColour(src[i])) dst[i] = src[i];
    }
}

// Walks the source like Blit16Flipped, but CopyPixelsTransparent decides which pixels are left
// out.
void Surface::Blit16FlippedTransparent(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride,
                                       const uint16_t* source) {
    int32_t dx, dy;
    if (!source || !Is16() || !Clip(x, y, w, h, dx, dy)) return;
    const uint16_t* src = source - static_cast<std::ptrdiff_t>(dy) * stride + dx;
    CopyPixelsTransparent(w, h, int(RowStep()), -stride, src, Pixel16(x, y));
}

// ---- 8-bit indexed blits ---------------------------------------------------------------------

// map(index) gives the index to store (layout 0) or look up, or -1 to leave the pixel.
template <typename Map>
void Surface::BlitIndexedMapped(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint8_t* source,
                                bool indexedTarget, Map map) {
    int32_t dx, dy;
    // With indexedTarget false, only 16-bit surfaces are drawn to.
    if (!source || (!Is16() && !(indexedTarget && layout == SurfaceIndexed8))) return;
    if (!Clip(x, y, w, h, dx, dy)) return;
    const uint8_t* src = source + static_cast<std::ptrdiff_t>(dy) * stride + dx;
    for (int32_t row = 0; row < h; ++row, src += stride) {
        if (layout == SurfaceIndexed8) {
            uint8_t* dst = PixelAddress(x, y + row);
            for (int32_t i = 0; i < w; ++i) {
                int32_t v = map(src[i]);
                if (v >= 0) dst[i] = static_cast<uint8_t>(v);
            }
        } else {
            uint16_t* dst = Pixel16(x, y + row);
            for (int32_t i = 0; i < w; ++i) {
                int32_t v = map(src[i]);
                // The mask keeps the lookup within the table's 256 entries whatever the mapping
                // returns.
                if (v >= 0) dst[i] = colourTable[v & 0xFF];
            }
        }
    }
}

// Index 0 is drawn like any other, so the whole rectangle is covered.
void Surface::BlitIndexed(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint8_t* source) {
    BlitIndexedMapped(x, y, w, h, stride, source, true, [](uint8_t v) { return int32_t(v); });
}

void Surface::BlitIndexedTransparent(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride,
                                     const uint8_t* source) {
    BlitIndexedMapped(x, y, w, h, stride, source, true, [](uint8_t v) { return v ? int32_t(v) : -1; });
}

// Moves indexes from rangeStart to rangeStart + rangeLength, both ends included, to the same place
// after targetStart. Index 0 is left out even if the range contains it, and other indexes are
// drawn unchanged.
void Surface::BlitIndexedShifted(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint8_t* source,
                                 int32_t rangeStart, int32_t targetStart, int32_t rangeLength) {
    const int64_t s = rangeStart, last = int64_t(rangeStart) + rangeLength, shift = int64_t(targetStart) - rangeStart;
    // A shift past the colour table wraps within it, as an index byte does.
    BlitIndexedMapped(x, y, w, h, stride, source, true, [&](uint8_t v) {
        if (!v) return -1;
        if (v >= s && v <= last) return static_cast<int32_t>((v + shift) & 0xFF);
        return int32_t(v);
    });
}

// Source rows are packed, w bytes each. Slot 0 with choice 1 maps to column 7, where row 3 of
// kScheme holds 43, so indexes 123 to 128 become 43 to 48. Slots above 7 use the choice as the
// column without mapping it.
void Surface::BlitIndexedScheme(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t slot,
                                int32_t choice) {
    if (static_cast<uint32_t>(slot) > 13u) return;
    int32_t column = slot <= 7 ? MapColourChoice(choice) : DirectColumn(choice);
    BlitIndexedShifted(x, y, w, h, w, source, kSurfaceRangeStart[slot], kScheme[GetColourScheme(slot)][column],
                       kRangeLength[slot]);
}

void Surface::BlitIndexedPairs(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t choice1,
                               int32_t choice2, int32_t choice3) {
    // The first two choices are mapped, the third is a column as it stands. Choice 1 maps to
    // column 7, whose target is 194, so source indexes 164 and 165 become 194 and 195.
    const int32_t t1 = kPairTarget[MapColourChoice(choice1)], t2 = kPairTarget[MapColourChoice(choice2)],
                  t3 = kPairTarget[DirectColumn(choice3)];
    BlitIndexedMapped(x, y, w, h, w, source, false, [&](uint8_t v) {
        if (!v) return -1;
        if (v == 164 || v == 165) return t1 + (v - 164);
        if (v == 166 || v == 167) return t2 + (v - 166);
        if (v == 162 || v == 163) return t3 + (v - 162);
        return int32_t(v);
    });
}

void Surface::BlitIndexedRanges(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t choice1,
                                int32_t choice2, int32_t choice3) {
    // Row 1 holds targets for ranges of eight. A first choice of 2 stays column 2 and gives 149,
    // so index 112 becomes 152.
    const int32_t t1 = kScheme[1][MapColourChoice(choice1)], t2 = kScheme[1][MapColourChoice(choice2)],
                  t3 = kScheme[1][DirectColumn(choice3)];
    // One pass recolours all three ranges by testing the source index only. Separate passes could
    // recolour a pixel twice, because column 9 moves a range to 109, itself the start of the first
    // range.
    BlitIndexedMapped(x, y, w, h, w, source, false, [&](uint8_t v) {
        if (!v) return -1;
        if (v >= 109 && v <= 116) return t1 + (v - 109);
        if (v >= 117 && v <= 124) return t2 + (v - 117);
        if (v >= 101 && v <= 108) return t3 + (v - 101);
        return int32_t(v);
    });
}

// ---- 1-bit bitmaps ---------------------------------------------------------------------------

void Surface::DrawBitmap1(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* bits) {
    if (!bits || layout == SurfaceNoPixels || !WhollyInside(x, y, w, h)) return;
    // Mode 0 paints clear bits in the background colour; modes 1, 4 and 5 leave those pixels
    // alone. In other modes nothing is drawn.
    if (textMode != 0 && textMode != 1 && textMode != 4 && textMode != 5) return;
    const bool both = textMode == 0;
    const bool indexed = layout == SurfaceIndexed8;
    // Each row starts on a fresh byte, so a bitmap 10 wide takes 2 bytes a row.
    const int32_t rowBytes = (w + 7) / 8;
    for (int32_t row = 0; row < h; ++row) {
        const uint8_t* r = bits + static_cast<std::ptrdiff_t>(row) * rowBytes;
        // The row's first pixel is found once; the pixels of a row lie side by side.
        uint8_t* line8 = PixelAddress(x, y + row);
        uint16_t* line16 = reinterpret_cast<uint16_t*>(line8);
        for (int32_t col = 0; col < w; ++col) {
            // The leftmost pixel is the top bit of its byte: column 10 is read from bit 5 of the
            // second byte.
            bool set = (r[col >> 3] >> (7 - (col & 7))) & 1;
            if (!set && !both) continue;
            ColourWord c = set ? foreground : background;
            if (indexed)
                line8[col] = static_cast<uint8_t>(c & 0xFF);
            else
                line16[col] = c;
        }
    }
}
