// The drawing context: an area on a surface (a window's own pixels, or the screen's back
// buffer when there is no owner window), a clip, a text pen and the current colours and
// modes. Every request becomes one clipped pixel-kernel call and a reported change.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "platform/platform.h"

class Window;
struct WindowDib;

class Canvas : public virtual Rect {
public:
    Canvas();
    virtual ~Canvas() = default;

    Window* ownerWindow = nullptr;  // null: draws into the back buffer
    Rect clip;                      // canvas coordinates
    Point pen;                      // text position
    int32_t leftMargin = 0;
    int32_t lineStep = 20;
    int32_t fillColour = 0;
    int32_t fillColour2 = 0;
    int32_t fillMode = 0;
    int32_t textColour = 0;
    int32_t textBackground = 0;
    int32_t textMode = 4;
    int32_t escapeState = 0;  // text renderer: escape and lead-byte state
    int32_t shading = 0;      // text renderer: stippled glyphs while nonzero
    uint16_t pattern[16] = {};

    // The canvas's area as a rectangle (the virtual base).
    Rect& Area() { return *this; }
    const Rect& Area() const { return *this; }

    void Attach(plat::WindowHandle osWindow, Window* owner);
    void SetOwnerWindow(Window* window) { ownerWindow = window; }
    void SetArea(const Rect& r);
    void SetClipRect(const Rect& r) { clip = r; }
    void SetFillColour(int32_t mode, int32_t colour, int32_t colour2);
    void SetTextColour(int32_t mode, int32_t colour, int32_t background);
    void GetScreenOrigin(Point& out) const;

    void SetPixel(int32_t x, int32_t y, int32_t colour);
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t linePattern, int32_t mode, int32_t colour);
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, int32_t mode, int32_t colour);
    void Clear();
    void Darken(int32_t amount);
    void BlendFill(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour, int32_t level);
    void DrawBitmap1(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode, const uint8_t* bits);
    void DrawImage16(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode, const uint16_t* pixels, int32_t level);
    void StretchImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode, const uint16_t* pixels,
                      int32_t sourceW, int32_t sourceH);
    void ReadPixels(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* buffer);
    void CopyRect(int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx, int32_t dy);
    void CopyRectTo(const Rect& source, int32_t dx, int32_t dy) { CopyRect(source.x, source.y, source.w, source.h, dx, dy); }

    // Text (the text renderer): one character with its top-left at (x, y).
    virtual void DrawGlyph(int32_t x, int32_t y, uint32_t code);
    void PutTextByte(uint8_t byte);
    int PutText(const char* text, uint32_t maxBytes);
    int PrintText(int32_t x, int32_t y, const char* text, uint32_t maxBytes);
    int PutTextFit(const char* text, uint32_t n);
    int PrintTextFit(int32_t x, int32_t y, const char* text, uint32_t n);

    // The surface drawn on, or null when nothing may be drawn (no surface, or an owner window
    // without an own surface).
    WindowDib* TargetSurface() const;
    // The requested rectangle (canvas coordinates) cut to the clip and the surface, in surface
    // coordinates; false when nothing is left.
    bool DrawnPart(const Rect& request, const WindowDib& surface, Rect& out) const;
    // Reports a changed rectangle in surface coordinates.
    void ReportChange(const Rect& surfaceRect);
};
