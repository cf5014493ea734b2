// A newspaper sheet larger than the part of the page set aside for it, seen through a frame: the
// player drags the sheet, or drags a viewport rectangle on a mini-map at one fifth scale, and a
// press released where it began without any movement is a click on the sheet. The race card
// page and the odds page each embed one with their own frame, sheet size and mini-map.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

class Canvas;

class SheetScroller {
public:
    Rect Frame;                 // in page coordinates
    int32_t SheetW = 0, SheetH = 0;
    int32_t Sx = 0, Sy = 0;     // the sheet's page position is (-Sx, -Sy)
    int32_t Dx = 0, Dy = 0;     // the pending step
    Point MapOrigin;            // the mini-map's top left
    Point View;                 // the viewport's top left on the page
    bool AnchorSet = false, ViewAnchorSet = false, Dragged = false, Pressed = false;
    Point Anchor, ViewAnchor, PressPoint;

    // Frame, sheet size, mini-map origin and the first scroll offsets; anchors unset; the
    // viewport where the offsets put it.
    void Setup(const Rect& frame, int32_t sheetW, int32_t sheetH, const Point& mapOrigin, int32_t sx, int32_t sy);

    Rect MapRect() const;       // ceil(W / 5) x ceil(H / 5) at the origin
    Rect ViewportRect() const;  // ceil(min(frame, sheet) / 5) at View
    // The sheet point seen at the frame's top left.
    Point VisibleOrigin() const { return Point(Frame.x + Sx, Frame.y + Sy); }

    // The pending step with an axis dropped whole when it would show beyond the sheet; then added
    // to the offsets. Whether the sheet moved.
    bool ApplyStep();
    // The sheet's origin put at page point p, the frame kept on the sheet.
    void ScrollTo(const Point& p);
    // The viewport position p moved inside the mini-map; whether it was inside already.
    bool ClampViewport(Point& p) const;
    // The viewport where the offsets put it, clamped.
    Point ViewportForScroll() const;

    // A button-1 event at the page point: the first one of a press remembers where it began.
    void NotePress(const Point& p);
    // A button-1 event in the frame: the sheet follows the mouse. Whether it moved.
    bool DragSheet(const Point& mouse);
    // A button-1 event in the mini-map: off the viewport it jumps there centred, on it it is
    // dragged; the sheet follows. Whether the sheet moved.
    bool DragViewport(const Point& mouse);
    void JumpViewport(const Point& mouse);
    // The button released at `at`: true for a click (released where pressed, no drag); anchors
    // unset and the drag forgotten.
    bool Release(const Point& at);

    // The frame's border tiles and the mini-map's, on the page.
    void DrawSheetFrameBorder(Canvas* page) const;
    void DrawMapBorder(Canvas* page) const;
};

// The race card page's parameters for n runners: its frame, its sheet's size and the first
// horizontal offset.
struct RaceCardSheetParameters {
    Rect frame;
    int32_t sheetW, sheetH, sx;
};
RaceCardSheetParameters GetRaceCardSheetParameters(uint32_t runners, bool graded);
inline constexpr int32_t kRaceCardMapX = 600, kRaceCardMapY = 72;
