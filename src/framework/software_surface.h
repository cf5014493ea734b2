// Surface: a light software view of a pixel buffer with its own clip, for drawing done pixel
// by pixel outside the canvas and window machinery (the animated race, its sprites and
// scenery, race-time overlays, a few list highlights). It views the screen's back buffer, a
// window's own pixels, a caller's buffer of 16-bit pixels or 8-bit colour indexes, or an own
// bottom-up surface; it clears, fills, tints, moves rows, copies 16-bit and 8-bit indexed
// blocks (the latter through a 256-entry colour table, with transparency and the colour-range
// substitutions that dress silks and coats in an owner's colours) and draws outlined or
// shadowed text.
//
// Clipped operations draw the part inside the clip rectangle (and never outside the buffer);
// the whole-inside operations (HalfTintRect, ShadeRect, DrawBitmap1 and the print
// operations) draw nothing when any part would leave the surface.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "framework/pixel_kernels.h"
#include "framework/screen_surface.h"

class Window;

enum SurfaceLayout : int32_t {
    SurfaceIndexed8 = 0,     // 8-bit colour indexes, top row first
    SurfaceTopDown16 = 1,    // ColourWords, top row first
    SurfaceWindow16 = 2,     // bottom-up rows: a window's own pixels
    SurfaceScreen16 = 3,     // bottom-up rows: the screen's back buffer
    SurfaceOwnDib16 = 4,     // bottom-up rows: the surface's own pixels
    SurfaceNoPixels = 5,     // every operation does nothing
};

// The program's colour table: 0 black, 1..10 a grey ramp, 11..180 the race graphics' colours,
// 181..255 green. Race screens set their own tables read with their graphics.
extern const ColourWord DefaultColourTable[256];

// Owner colour choice 0..12 to a column of the scheme tables; 13 and above give 0.
int32_t MapColourChoice(int32_t choice);
// Colour slot 0..13 (a part of a sprite) to a scheme row; 14 and above give 0.
int32_t GetColourScheme(int32_t slot);

// Cuts a rectangle to the 800 x 600 screen; 0 when nothing remains.
int ClipToScreen(int32_t& x, int32_t& y, int32_t& w, int32_t& h);

class Surface {
public:
    Surface();
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int32_t width = 0;
    int32_t height = 0;
    uint8_t* pixels = nullptr;  // the top row
    Rect clip;
    int32_t layout = SurfaceNoPixels;
    const ColourWord* colourTable = DefaultColourTable;
    Point textPen;              // relative to the text area's origin
    Rect textArea;
    int32_t textMode = 4;
    uint8_t pendingLead = 0;    // lead byte of a double-byte character, 0 = none
    ColourWord foreground = 0;
    ColourWord background = 0;
    WindowDib ownDib;

    // ---- Construction and buffers ----
    void InitOnScreen(int32_t x, int32_t y, int32_t w, int32_t h);
    void Init(int32_t w, int32_t h, int32_t newLayout, void* topRow);
    void InitFromWindow(Window& window);
    void CreateOwnDib(int32_t w, int32_t h, int32_t clearFlag);
    void GrabScreen(int32_t x, int32_t y, int32_t w, int32_t h);
    void ReleaseOwnDib();
    void SetColourTable(const ColourWord* table) { colourTable = table; }
    // Byte address of pixel (x, y) (not checked).
    uint8_t* PixelAddress(int32_t x, int32_t y) const;
    void CopyFromScreen(int32_t x, int32_t y, int32_t w, int32_t h);
    // Copies the own pixels, scaled to w x h, to (x, y) of the target: mode 0 copies, mode 4
    // leaves the target where the source is 0.
    void PutScaled(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode, Surface* target);
    void PutToScreen(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode);

    // ---- Fills and tints ----
    void ClearRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, ColourWord colour);
    // Blends towards the tint by level 0..16 of 16. The tint word carries red in bits 0-4,
    // blue in bits 5-9 and green in bits 10-14; 16 and above fill with the tint word itself.
    void TintRect(int32_t x, int32_t y, int32_t w, int32_t h, ColourWord tint, int32_t level);
    void HalfTintRect(int32_t x, int32_t y, int32_t w, int32_t h, ColourWord tint);
    // Blacks out every other pixel of rows 0 and 2 of each whole group of four rows and the
    // first 2 x (w / 2) pixels of rows 1 and 3.
    void ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // Whole rows, overlap-safe.
    void MoveRows(int32_t fromRow, int32_t count, int32_t toRow);

    // ---- Blits (source strides in pixels or bytes; clipping moves the source along) ----
    void Blit16(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint16_t* source);
    // The source's rows run bottom to top: source is its top row, each next row stride back.
    void Blit16Flipped(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint16_t* source);
    // Skips source pixels 0x0000, 0x03E0 and 0x7C1F.
    void Blit16Keyed(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint16_t* source);
    void Blit16FlippedTransparent(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride,
                                  const uint16_t* source);
    void BlitIndexed(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint8_t* source);
    void BlitIndexedTransparent(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint8_t* source);
    // Index 0 skipped; rangeStart..rangeStart + rangeLength move to targetStart on.
    void BlitIndexedShifted(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint8_t* source,
                            int32_t rangeStart, int32_t targetStart, int32_t rangeLength);
    // A sprite part (slot 0..13) in an owner's colour (choice); rows of w bytes.
    void BlitIndexedScheme(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t slot,
                           int32_t choice);
    void BlitIndexedPairs(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t choice1,
                          int32_t choice2, int32_t choice3);
    void BlitIndexedRanges(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* source, int32_t choice1,
                           int32_t choice2, int32_t choice3);

    // ---- Text ----
    // Rows of ceil(w / 8) bytes, most significant bit first. Text mode 0 writes both colours,
    // 1, 4 and 5 the foreground for set bits only.
    void DrawBitmap1(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* bits);
    // One character in the current font, (x, y) relative to the text area: mode 5 draws its
    // outline (the eight neighbours), mode 1 its shadow (one pixel down and right).
    void DrawChar(int32_t x, int32_t y, uint32_t code);
    void PutChar(uint8_t byte);
    void PutString(const char* text);
    void PrintAt(int32_t x, int32_t y, const char* text);
    void PrintOutlined(int32_t x, int32_t y, const char* text, ColourWord textColour, ColourWord outlineColour);
    void PrintShadowed(int32_t x, int32_t y, const char* text, ColourWord textColour, ColourWord shadowColour);

private:
    bool Is16() const { return layout >= SurfaceTopDown16 && layout <= SurfaceOwnDib16; }
    // Pixel step from one row to the next, in pixels (16-bit) or bytes (8-bit).
    std::ptrdiff_t RowStep() const;
    uint16_t* Pixel16(int32_t x, int32_t y) const { return reinterpret_cast<uint16_t*>(PixelAddress(x, y)); }
    // The request cut to the clip and the surface; false when nothing remains. dx, dy tell
    // how far the top-left corner moved.
    bool Clip(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t& dx, int32_t& dy) const;
    bool WhollyInside(int32_t x, int32_t y, int32_t w, int32_t h) const;
    template <typename Map>
    void BlitIndexedMapped(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stride, const uint8_t* source,
                           bool indexedTarget, Map map);
};
