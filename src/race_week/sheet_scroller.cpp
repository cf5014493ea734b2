/*
 * Keeps the sheet's offsets and the mini-map's viewport in step while the mouse drags either one.
 * Setup comes first, since the other calculations read the frame, sizes and map origin it stores.
 * DragSheet changes the offsets and derives the viewport from them; DragViewport moves the
 * viewport and derives the offsets. Release ends a press and clears the anchors both drags share,
 * so the next press starts afresh.
 */
#include "race_week/sheet_scroller.h"

#include <algorithm>

#include "framework/canvas.h"
#include "framework/image_cache.h"

namespace {

int32_t Fifth(int32_t v) { return (v + 4) / 5; }

// Tiles of 16 along a run of `length` from x, one per 16 pixels and a last one ending at the end.
void TileRow(Canvas* page, int32_t tile, int32_t x, int32_t y, int32_t length)
{
    if (length <= 0) return;
    int32_t at = 0;
    for (; at + 16 <= length; at += 16) g_ImageCache.DrawImage(tile, x + at, y, 4, page, 1);
    // The last tile overlaps its neighbour instead of running past the end: a length of 40 puts
    // tiles at 0, 16 and 24.
    if (at < length) g_ImageCache.DrawImage(tile, x + length - 16, y, 4, page, 1);
}

void TileColumn(Canvas* page, int32_t tile, int32_t x, int32_t y, int32_t length)
{
    if (length <= 0) return;
    int32_t at = 0;
    for (; at + 16 <= length; at += 16) g_ImageCache.DrawImage(tile, x, y + at, 4, page, 1);
    if (at < length) g_ImageCache.DrawImage(tile, x, y + length - 16, 4, page, 1);
}

}  // namespace

void SheetScroller::Setup(const Rect& frame, int32_t sheetW, int32_t sheetH, const Point& mapOrigin, int32_t sx, int32_t sy)
{
    Frame = frame;
    SheetW = sheetW;
    SheetH = sheetH;
    MapOrigin = mapOrigin;
    Sx = sx;
    Sy = sy;
    Dx = Dy = 0;
    AnchorSet = ViewAnchorSet = Dragged = Pressed = false;
    View = ViewportForScroll();
}

Rect SheetScroller::MapRect() const { return Rect(MapOrigin.x, MapOrigin.y, Fifth(SheetW), Fifth(SheetH)); }

Rect SheetScroller::ViewportRect() const
{
    return Rect(View.x, View.y, Fifth(std::min(Frame.w, SheetW)), Fifth(std::min(Frame.h, SheetH)));
}

bool SheetScroller::ApplyStep()
{
    // A step too far is dropped, not shortened: 3 pixels from the edge, a step of 5 towards it
    // moves nothing. Each axis is tested alone, so a slanting drag still slides along an edge.
    if (Sx + Dx + Frame.x < 0 || Sx + Dx + Frame.x + Frame.w > SheetW) Dx = 0;
    if (Sy + Dy + Frame.y < 0 || Sy + Dy + Frame.y + Frame.h > SheetH) Dy = 0;
    const bool moved = Dx != 0 || Dy != 0;
    Sx += Dx;
    Sy += Dy;
    Dx = Dy = 0;
    return moved;
}

void SheetScroller::ScrollTo(const Point& p)
{
    // The mini-map's fifths are rounded up: its far end would put the frame up to 4 pixels past
    // the sheet, which cannot be shown there. The frame stays on the sheet, as a drag keeps it.
    Sx = std::clamp(-p.x, -Frame.x, std::max(-Frame.x, SheetW - Frame.x - Frame.w));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow; a sheet smaller than the frame rests at the frame's top left.
    Sy = std::clamp(-p.y, -Frame.y, std::max(-Frame.y, SheetH - Frame.y - Frame.h));
}

bool SheetScroller::ClampViewport(Point& p) const
{
    const Rect map = MapRect(), view = ViewportRect();
    const Point was = p;
    p.x = std::clamp(p.x, map.x, std::max(map.x, map.x + map.w - view.w));
    p.y = std::clamp(p.y, map.y, std::max(map.y, map.y + map.h - view.h));
    return p.x == was.x && p.y == was.y;
}

Point SheetScroller::ViewportForScroll() const
{
    Point p(MapOrigin.x + (Frame.x + Sx) / 5, MapOrigin.y + (Frame.y + Sy) / 5);
    ClampViewport(p);
    return p;
}

void SheetScroller::NotePress(const Point& p)
{
    if (Pressed) return;
    Pressed = true;
    PressPoint = p;
}

bool SheetScroller::DragSheet(const Point& mouse)
{
    NotePress(mouse);
    // The first event of a press only sets the anchor, so its step is zero and a press without
    // movement can still be a click.
    if (!AnchorSet) {
        AnchorSet = true;
        Anchor = mouse;
    }
    Dx = Anchor.x - mouse.x;
    Dy = Anchor.y - mouse.y;
    if (Dx != 0 || Dy != 0) Dragged = true;
    const bool moved = ApplyStep();
    View = ViewportForScroll();
    // The anchor moves on even when the step was dropped, so the sheet answers as soon as the
    // mouse turns back.
    Anchor = mouse;
    return moved;
}

void SheetScroller::JumpViewport(const Point& mouse)
{
    const Rect view = ViewportRect();
    Point p(mouse.x - view.w / 2, mouse.y - view.h / 2);
    ClampViewport(p);
    View = p;
    // With Frame.x 20, a viewport 20 pixels right of the map's left edge gives -80 here, so Sx
    // becomes 80 and the sheet is seen from 100.
    ScrollTo(Point((MapOrigin.x - View.x) * 5 + Frame.x, (MapOrigin.y - View.y) * 5 + Frame.y));
}

bool SheetScroller::DragViewport(const Point& mouse)
{
    NotePress(mouse);
    const Point before(Sx, Sy);
    Dragged = true;
    // A jump leaves the anchor unset, so the next event that finds the mouse on the viewport
    // starts the drag. Once anchored, the drag goes on even if the mouse slips off the rectangle.
    if (!PointInRect(mouse, ViewportRect()) && !ViewAnchorSet) {
        JumpViewport(mouse);
    } else {
        if (!ViewAnchorSet) {
            ViewAnchorSet = true;
            ViewAnchor = mouse;
        }
        Point p(View.x + mouse.x - ViewAnchor.x, View.y + mouse.y - ViewAnchor.y);
        ClampViewport(p);
        View = p;
        ViewAnchor = mouse;
        ScrollTo(Point((MapOrigin.x - View.x) * 5 + Frame.x, (MapOrigin.y - View.y) * 5 + Frame.y));
    }
    return Sx != before.x || Sy != before.y;
}

bool SheetScroller::Release(const Point& at)
{
    const bool click = Pressed && !Dragged && at.x == PressPoint.x && at.y == PressPoint.y;
    AnchorSet = ViewAnchorSet = Dragged = Pressed = false;
    return click;
}

void SheetScroller::DrawSheetFrameBorder(Canvas* page) const
{
    TileRow(page, 1812, Frame.x, Frame.y - 16, Frame.w);
    TileRow(page, 1814, Frame.x, Frame.y + 432, Frame.w);
    g_ImageCache.DrawImage(1815, Frame.x - 12, Frame.y - 16, 4, page, 1);
    g_ImageCache.DrawImage(1813, Frame.x + Frame.w - 4, Frame.y - 16, 4, page, 1);
}

void SheetScroller::DrawMapBorder(Canvas* page) const
{
    const Rect m = MapRect();
    TileRow(page, 1756, m.x, m.y - 8, m.w);
    TileRow(page, 1762, m.x, m.y + m.h - 8, m.w);
    TileColumn(page, 1758, m.x - 8, m.y, m.h);
    TileColumn(page, 1760, m.x + m.w - 8, m.y, m.h);
    g_ImageCache.DrawImage(1755, m.x - 8, m.y - 8, 4, page, 1);
    g_ImageCache.DrawImage(1757, m.x + m.w - 8, m.y - 8, 4, page, 1);
    g_ImageCache.DrawImage(1761, m.x - 8, m.y + m.h - 8, 4, page, 1);
    g_ImageCache.DrawImage(1763, m.x + m.w - 8, m.y + m.h - 8, 4, page, 1);
}

RaceCardSheetParameters GetRaceCardSheetParameters(uint32_t runners, bool graded)
{
    const int32_t n = int32_t(std::min<uint32_t>(runners, 18));
    RaceCardSheetParameters p{};
    if (n > 11) p.frame = Rect(20, 80, 560, 435);
    else {
        const int32_t width = 40 * n + 120;
        p.frame = Rect(300 - width / 2, 80, width, 435);
    }
    p.sheetW = graded ? 40 * n + 210 : 40 * n + 120;
    p.sheetH = graded ? 792 : 702;
    // Up to 11 runners, Frame.x + sx is 0 and the sheet starts at its left edge. Above that the
    // first view ends at 40 * n + 120: for 18 runners sx is 260 and the view runs from 280 to 840.
    p.sx = n <= 11 ? p.frame.w / 2 - 300 : 40 * n - 460;
    return p;
}
