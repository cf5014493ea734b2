#include "ui/frames.h"

#include "framework/canvas.h"
#include "framework/cursor_manager.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "ui/screen_update.h"

void WaitClickWithPromptCursor(plat::WindowHandle hwnd) {
    g_Cursor.PushCursor(3);
    WaitAnyInput(hwnd);
    g_Cursor.PopCursor();
}

int32_t LastDayOfMonth(int32_t month) {
    static const int32_t kLastDay[12] = {30, 28, 30, 29, 30, 29, 30, 30, 29, 30, 29, 30};
    return month >= 0 && month < 12 ? kLastDay[month] : 28;
}

uint16_t PlaceColour(int32_t place) {
    static const uint16_t kPodium[3] = {0x4843, 0x0CF1, 0x1961};
    return place >= 0 && place < 3 ? kPodium[place] : 0x0421;
}

namespace {

// The start of the grid cell of size `cell` that holds v (also for negative v).
int32_t GridStart(int32_t v, int32_t cell) { return v - ((v % cell) + cell) % cell; }

}  // namespace

void TileImage(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t image, int32_t mode) {
    if (!canvas || w <= 0 || h <= 0) return;
    int32_t iw = 0, ih = 0;
    if (!g_ImageCache.GetImageSize(image, &iw, &ih) || iw <= 0 || ih <= 0) return;
    ScreenUpdate update;
    // Whole grid cells would paint past the rectangle (a frame's background over its margin
    // and over whatever lies beside the frame): the drawing is cut to the rectangle.
    const Rect savedClip = canvas->clip;
    IntersectRects(canvas->clip, savedClip, Rect(x, y, w, h));
    if (!canvas->clip.IsEmpty()) {
        for (int32_t cy = GridStart(y, ih); cy < y + h; cy += ih)
            for (int32_t cx = GridStart(x, iw); cx < x + w; cx += iw) g_ImageCache.DrawImage(image, cx, cy, mode, canvas, 0);
    }
    canvas->clip = savedClip;
}

void TileBackground(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind) {
    if (kind < 0 || kind > 2) return;
    TileImage(canvas, x, y, w, h, kFrameTileImages[kind], 0);
}

namespace {

// Pieces of a border design, in the order top, bottom, left, right edge, then the top-left,
// top-right, bottom-left and bottom-right corner.
struct BorderImages {
    int32_t top, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight;
};
const BorderImages kBorders[3] = {
    {213, 213, 214, 214, 209, 211, 210, 212},
    {54, 54, 55, 55, 50, 52, 51, 53},
    {227, 228, 225, 226, 221, 223, 222, 224},
};

// Where the pieces of a design stand, relative to the frame's top-left.
struct BorderLayout {
    int32_t cornerW, cornerH;
    int32_t edgeX, edgeY;            // the first top edge starts at x edgeX, the first side edge at y edgeY
    int32_t edgeInsetX, edgeInsetY;  // side edges stand edgeInsetX in from the left, top edges edgeInsetY down
    int32_t bottomBack, rightBack;   // the bottom edge at h - bottomBack, the right edge at w - rightBack
    int32_t minW, minH;              // edges only when w or h exceed these
    int32_t spanW, spanH;            // (w - spanW) / 8 top edges, (h - spanH) / 8 side edges
};
const BorderLayout kThinLayout = {12, 12, 12, 12, 4, 4, 12, 12, 24, 24, 17, 17};
const BorderLayout kThickLayout = {24, 20, 24, 20, 0, 0, 20, 24, 48, 40, 41, 33};

}  // namespace

void DrawFrameBorder(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind) {
    if (!canvas || kind < 0 || kind > 2) return;
    const BorderImages& im = kBorders[kind];
    const BorderLayout& l = kind == 2 ? kThickLayout : kThinLayout;
    auto draw = [canvas](int32_t id, int32_t px, int32_t py) { g_ImageCache.DrawImage(id, px, py, 0, canvas, 0); };
    ScreenUpdate update;
    if (w > l.minW)
        for (int32_t i = 0; i < (w - l.spanW) / 8; ++i) {
            draw(im.top, x + l.edgeX + 8 * i, y + l.edgeInsetY);
            draw(im.bottom, x + l.edgeX + 8 * i, y + h - l.bottomBack);
        }
    if (h > l.minH)
        for (int32_t i = 0; i < (h - l.spanH) / 8; ++i) {
            draw(im.left, x + l.edgeInsetX, y + l.edgeY + 8 * i);
            draw(im.right, x + w - l.rightBack, y + l.edgeY + 8 * i);
        }
    draw(im.topLeft, x, y);
    draw(im.topRight, x + w - l.cornerW, y);
    draw(im.bottomLeft, x, y + h - l.cornerH);
    draw(im.bottomRight, x + w - l.cornerW, y + h - l.cornerH);
}

void DrawFrameBorder(Canvas* canvas, const Rect& r, int32_t kind) { DrawFrameBorder(canvas, r.x, r.y, r.w, r.h, kind); }

void DrawWindowFrame(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind) {
    if (!canvas || kind < 0 || kind > 5) return;
    ScreenUpdate update;
    if (kind <= 2) {
        TileBackground(canvas, x + 12, y + 12, w - 24, h - 24, kind);
        DrawFrameBorder(canvas, x, y, w, h, kind);
    } else {
        canvas->BlendFill(x, y, w, h, kFrameBlendColour, kind - 3);
    }
}

void DrawWindowFrame(Canvas* canvas, const Rect& r, int32_t kind) { DrawWindowFrame(canvas, r.x, r.y, r.w, r.h, kind); }
