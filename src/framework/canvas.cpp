/*
 * Draws pixels, lines, fills, bitmaps and images on a window's own surface or, without an owner
 * window, on the screen's back buffer. Attach or SetArea first gives the canvas its area and clip.
 * A drawing method then usually takes the surface from TargetSurface, lets DrawnPart shift and cut
 * the request, passes the remaining part to a pixel routine and tells ReportChange what to
 * refresh. Callers work in canvas coordinates; the pixel routines and change reports work in
 * surface coordinates, which differ by the canvas's x and y.
 */
#include "framework/canvas.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/pixel_kernels.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "framework/window.h"

// Every new or newly attached canvas starts the text in the normal style.
Canvas::Canvas() { g_TextStyle = 1; }

void Canvas::Attach(plat::WindowHandle osWindow, Window* owner) {
    g_TextStyle = 1;
    SetFillColour(0, 0, 0);
    SetTextColour(4, 0, 0);
    lineStep = 20;
    ownerWindow = owner;
    // Only an area of 0 by 0 is filled in, so a size set before attaching survives. When neither
    // an owner nor a display context supplies one, the area and clip stay empty and nothing is
    // drawn.
    if (w == 0 && h == 0) {
        if (owner) {
            w = owner->w;
            h = owner->h;
        } else if (DisplayContext* dc = g_App.FindDisplayContext(osWindow)) {
            w = dc->width;
            h = dc->height;
        }
    }
    clip.Set(0, 0, w, h);
    leftMargin = 0;
}

void Canvas::SetArea(const Rect& r) {
    Area() = r;
    // The clip starts at 0, 0 because it is relative to the canvas; DrawnPart adds x and y later.
    // An area of (100, 50, 200, 80) gives the clip (0, 0, 200, 80).
    clip.Set(0, 0, r.w, r.h);
}

void Canvas::SetFillColour(int32_t mode, int32_t colour, int32_t colour2) {
    fillMode = mode;
    fillColour = colour;
    fillColour2 = colour2;
}

void Canvas::SetTextColour(int32_t mode, int32_t colour, int32_t background) {
    textMode = mode;
    textColour = colour;
    textBackground = background;
}

void Canvas::GetScreenOrigin(Point& out) const {
    out.Set(x, y);
    // Each window's position is relative to its owner, so the whole chain is added up. A canvas at
    // (5, 5) in a window at (20, 30), owned by one at (100, 50), gives (125, 85).
    for (const Window* wnd = ownerWindow; wnd; wnd = wnd->owner) {
        out.x += wnd->position.x;
        out.y += wnd->position.y;
    }
}

WindowDib* Canvas::TargetSurface() const {
    if (ownerWindow) {
        // A window without its own surface draws nothing; it does not fall through to the back
        // buffer.
        if (ownerWindow->style & kStyleNoSurface) return nullptr;
        return ownerWindow->dib.pixels ? &ownerWindow->dib : nullptr;
    }
    // Drawn straight into the back buffer: over the composition it holds by now.
    g_Screen.Settle();
    return g_Screen.back.pixels ? &g_Screen.back : nullptr;
}

// Request and clip are moved by the canvas's origin before they are cut. With the canvas at (100,
// 50) and the clip (0, 0, 200, 80), the request (-10, 70, 50, 20) becomes (90, 120, 50, 20) and is
// cut to (100, 120, 40, 10). Callers may index the surface with the result without further checks,
// but only after true: on false, out may be unset or empty.
bool Canvas::DrawnPart(const Rect& request, const WindowDib& surface, Rect& out) const {
    if (request.IsEmpty()) return false;
    Rect target(request.x + x, request.y + y, request.w, request.h);
    Rect c(clip.x + x, clip.y + y, clip.w, clip.h);
    IntersectRects(out, target, c);
    // Never past the surface, whatever the area and clip say.
    IntersectRects(out, out, Rect(0, 0, surface.width, surface.height));
    return !out.IsEmpty();
}

void Canvas::ReportChange(const Rect& r) {
    if (ownerWindow)
        ownerWindow->AddDirty(r);
    else
        g_Screen.AddDirtyRect(r.x, r.y, r.w, r.h);
}

void Canvas::SetPixel(int32_t px, int32_t py, int32_t colour) {
    WindowDib* s = TargetSurface();
    if (!s) return;
    Rect part;
    if (!DrawnPart(Rect(px, py, 1, 1), *s, part)) return;
    // The colour becomes the current one, but the mode is whatever an earlier call left in
    // fillMode; outside 0 to 4 nothing is plotted.
    fillColour = colour;
    if (fillMode < 0 || fillMode > 4) return;
    // A single pixel has no transparent colour: mode 4 copies like mode 0, also the colour 0.
    PlotPixel(s->At(part.x, part.y), fillMode == 4 ? 0 : fillMode, static_cast<uint32_t>(colour));
    ReportChange(part);
}

void Canvas::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t linePattern, int32_t mode,
                      int32_t colour) {
    fillMode = mode;
    fillColour = colour;
    WindowDib* s = TargetSurface();
    if (!s) return;
    // Both end points belong to the line, hence the + 1: from 10 to 13 is four pixels, and a level
    // line still has height 1. The minimum and absolute values allow either direction.
    Rect bounds(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    Rect part;
    if (!DrawnPart(bounds, *s, part)) return;
    // The full visible area is passed along with the line's cut box. The end points go in uncut,
    // since moving them to the edge would change the slope.
    Rect surfaceClip;
    IntersectRects(surfaceClip, Rect(clip.x + x, clip.y + y, clip.w, clip.h), Rect(0, 0, s->width, s->height));
    DrawLinePixels(x1 + x, y1 + y, x2 + x, y2 + y, part, s->At(0, 0), s->Stride(), mode, static_cast<uint32_t>(colour),
                   0, linePattern, surfaceClip);
    // The whole box is reported, not just the pixels on the line.
    ReportChange(part);
}

void Canvas::FillRect(int32_t fx, int32_t fy, int32_t fw, int32_t fh, int32_t kind, int32_t mode, int32_t colour) {
    // An empty request returns before the colour and mode are stored; one that is merely clipped
    // away still changes them.
    if (fw == 0 || fh == 0) return;
    fillMode = mode;
    fillColour = colour;
    WindowDib* s = TargetSurface();
    if (!s) return;
    Rect part;
    if (!DrawnPart(Rect(fx, fy, fw, fh), *s, part)) return;
    uint16_t* p = s->At(part.x, part.y);
    switch (kind) {
        case 0:
            FillPixels(part, p, s->Stride(), static_cast<uint32_t>(colour), mode);
            break;
        case 1: {
            // The frame needs its uncut rectangle as well, to know where its real edges lie. Going
            // by the visible part alone would put an edge along the clip border.
            Rect full(fx + x, fy + y, fw, fh);
            FramePixels(full, part, p, s->Stride(), mode, static_cast<uint32_t>(colour), 0xFFFF);
            break;
        }
        // The pixels come from the canvas's pattern; the colour argument is stored but not used
        // for drawing.
        case 2:
            PatternFillPixels(part, p, s->Stride(), mode, pattern);
            break;
        default:
            // An unknown kind has changed no pixels, so it returns without a report.
            return;
    }
    ReportChange(part);
}

void Canvas::Clear() {
    // The clip is widened for good, not just for this fill; a caller that needs its narrower clip
    // must set it again.
    clip = Rect(0, 0, w, h);
    FillRect(0, 0, w, h, 0, 0, 0);
}

void Canvas::Darken(int32_t amount) {
    clip = Rect(0, 0, w, h);
    // The amount travels in the colour argument and mode 7 remains in fillMode. SetPixel does not
    // plot in that mode, so set another before using it.
    FillRect(0, 0, w, h, 0, 7, amount);
}

void Canvas::BlendFill(int32_t bx, int32_t by, int32_t bw, int32_t bh, int32_t colour, int32_t level) {
    WindowDib* s = TargetSurface();
    if (!s) return;
    Rect part;
    if (!DrawnPart(Rect(bx, by, bw, bh), *s, part)) return;
    // Unlike FillRect, this leaves the canvas's current fill colour and mode unchanged.
    BlendFillPixels(part.w, part.h, s->Stride(), static_cast<uint32_t>(colour), s->At(part.x, part.y), level);
    ReportChange(part);
}

void Canvas::DrawBitmap1(int32_t bx, int32_t by, int32_t bw, int32_t bh, int32_t mode, const uint8_t* bits) {
    if (!bits) return;
    WindowDib* s = TargetSurface();
    if (!s) return;
    Rect part;
    if (!DrawnPart(Rect(bx, by, bw, bh), *s, part)) return;
    // Each row fills whole bytes: a bitmap 12 wide takes 2 bytes a row, with the last 4 bits
    // unused.
    const int rowBytes = (bw + 7) / 8;
    const int ox = part.x - (bx + x), oy = part.y - (by + y);  // first drawn bit inside the bitmap
    const uint16_t fg = static_cast<uint16_t>(textColour), bg = static_cast<uint16_t>(textBackground);
    // Equal sizes mean that nothing was cut, so every row starts at bit 0 and no offsets are
    // needed.
    const bool whole = part.w == bw && part.h == bh;
    if (whole && (mode == 0 || mode == 4)) {
        // The common case of glyphs: straight into the surface.
        for (int row = 0; row < bh; ++row) {
            const uint8_t* src = bits + row * rowBytes;
            uint16_t* d = s->At(part.x, part.y + row);
            for (int col = 0; col < bw; ++col) {
                // The leftmost pixel is the highest bit: column 10 is in byte 1, shifted right by
                // 5.
                bool ink = (src[col >> 3] >> (7 - (col & 7))) & 1;
                if (ink)
                    d[col] = fg;
                else if (mode == 0)
                    d[col] = bg;
            }
        }
    } else {
        // Holds the visible part in colours, with a mask beside it. If either allocation fails,
        // nothing is drawn or reported.
        std::unique_ptr<uint16_t[]> block(new (std::nothrow) uint16_t[static_cast<size_t>(part.w) * part.h]);
        if (!block) return;
        std::unique_ptr<uint8_t[]> mask(new (std::nothrow) uint8_t[static_cast<size_t>(part.w) * part.h]);
        if (!mask) return;
        for (int row = 0; row < part.h; ++row) {
            const uint8_t* src = bits + (oy + row) * rowBytes;
            for (int col = 0; col < part.w; ++col) {
                // Counts from the bitmap's true left edge: with three columns cut off, the first
                // one drawn reads bit 3.
                int bit = ox + col;
                bool ink = (src[bit >> 3] >> (7 - (bit & 7))) & 1;
                block[static_cast<size_t>(row) * part.w + col] = ink ? fg : bg;
                // Mode 4 needs the bit itself, because the colour does not tell ink from
                // background when both are equal.
                mask[static_cast<size_t>(row) * part.w + col] = ink;
            }
        }
        for (int row = 0; row < part.h; ++row) {
            uint16_t* d = s->At(part.x, part.y + row);
            const uint16_t* b = &block[static_cast<size_t>(row) * part.w];
            const uint8_t* m = &mask[static_cast<size_t>(row) * part.w];
            for (int col = 0; col < part.w; ++col) {
                // Modes 1 to 3 combine clear bits too, using the background colour; only mode 4
                // leaves their pixels alone.
                switch (mode) {
                    case 0: d[col] = b[col]; break;
                    case 1: d[col] ^= b[col]; break;
                    case 2: d[col] &= b[col]; break;
                    case 3: d[col] |= b[col]; break;
                    case 4: if (m[col]) d[col] = b[col]; break;
                    default: break;
                }
            }
        }
    }
    ReportChange(part);
}

void Canvas::DrawImage16(int32_t ix, int32_t iy, int32_t iw, int32_t ih, int32_t mode, const uint16_t* pixels,
                         int32_t level) {
    if (!pixels) return;
    WindowDib* s = TargetSurface();
    if (!s) return;
    Rect part;
    if (!DrawnPart(Rect(ix, iy, iw, ih), *s, part)) return;
    // Skips the rows and columns that were cut off, counting in full image rows of iw pixels. An
    // image 64 wide that loses 5 rows and 10 columns starts at pixel 5 * 64 + 10 = 330.
    const uint16_t* src = pixels + static_cast<std::ptrdiff_t>(part.y - (iy + y)) * iw + (part.x - (ix + x));
    CombinePixels(mode, part.w, part.h, s->Stride(), iw, src, s->At(part.x, part.y), level);
    ReportChange(part);
}

void Canvas::StretchImage(int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t mode, const uint16_t* pixels,
                          int32_t sourceW, int32_t sourceH) {
    // A stretched image knows the modes 0-4 only.
    if (!pixels || sourceW <= 0 || sourceH <= 0 || mode < 0 || mode > 4) return;
    WindowDib* s = TargetSurface();
    if (!s) return;
    Rect part;
    if (!DrawnPart(Rect(sx, sy, sw, sh), *s, part)) return;
    // The source goes into a temporary surface, is scaled into a second one of the target
    // size, and the clipped part of that is combined.
    WindowDib source, scaled;
    if (!ScreenSurface::CreateDib(source, sourceW, sourceH)) return;
    // Takes over the pixels, so that they are freed on each return below, also when the second
    // surface cannot be made.
    std::unique_ptr<uint16_t[]> sourceOwner(source.pixels);
    // Copied row by row, since the caller's rows are packed and the surface has its own stride.
    for (int row = 0; row < sourceH; ++row)
        std::memcpy(source.At(0, row), pixels + static_cast<std::ptrdiff_t>(row) * sourceW, static_cast<size_t>(sourceW) * 2);
    if (!ScreenSurface::CreateDib(scaled, sw, sh)) return;
    std::unique_ptr<uint16_t[]> scaledOwner(scaled.pixels);
    // The whole image is scaled before the visible part is taken, so clipping does not alter the
    // scale. The memory needed therefore follows the full target size, even if little of it shows.
    StretchDibRect(source, Rect(0, 0, sourceW, sourceH), scaled, Rect(0, 0, sw, sh));
    int ox = part.x - (sx + x), oy = part.y - (sy + y);
    CombinePixels(mode, part.w, part.h, s->Stride(), scaled.Stride(), scaled.At(ox, oy),
                 s->At(part.x, part.y), 1);
    ReportChange(part);
}

void Canvas::ReadPixels(int32_t rx, int32_t ry, int32_t rw, int32_t rh, uint16_t* buffer) {
    if (!buffer) return;
    WindowDib* s = TargetSurface();
    if (!s) return;
    Rect part;
    if (!DrawnPart(Rect(rx, ry, rw, rh), *s, part)) return;
    // The pixels land where they would be in an uncut read, in rows of rw. Entries for the cut
    // part keep their old contents: if two columns are lost on the left, the first two of each row
    // are not written.
    int ox = part.x - (rx + x), oy = part.y - (ry + y);
    for (int row = 0; row < part.h; ++row)
        std::memcpy(buffer + static_cast<std::ptrdiff_t>(oy + row) * rw + ox, s->At(part.x, part.y + row),
                    static_cast<size_t>(part.w) * 2);
}

void Canvas::CopyRect(int32_t sx, int32_t sy, int32_t cw, int32_t ch, int32_t dx, int32_t dy) {
    WindowDib* s = TargetSurface();
    if (!s || cw <= 0 || ch <= 0) return;
    Rect src(sx + x, sy + y, cw, ch);
    Rect dst(dx + x, dy + y, cw, ch);
    // The caller keeps both inside the surface; a request that is not is refused rather than
    // reaching outside the pixels.
    Rect bounds(0, 0, s->width, s->height);
    // Right and bottom edges are exclusive, so a rectangle 640 wide at x 0 fits a surface 640
    // wide. The clip is not consulted: the copy is done whole or not at all.
    auto inside = [&](const Rect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= bounds.w && r.y + r.h <= bounds.h; };
    if (!inside(src) || !inside(dst)) return;
    MovePixels(src, Point(dst.x, dst.y), s->Stride(), s->At(src.x, src.y));
    // Only the destination is reported, as the source is merely read.
    ReportChange(dst);
}
