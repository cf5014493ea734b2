// Text on a software surface: characters of the current font through the text renderer's
// glyph fetch, placed by the surface's own pen in its text area, outlined or shadowed.
#include <cstring>

#include "framework/glyphs.h"
#include "framework/software_surface.h"
#include "framework/text_renderer.h"
#include "framework/utility.h"

// Draws through DrawBitmap1, which skips any copy not wholly on the surface, so near an edge an
// outline may lose some of its eight copies.
void Surface::DrawChar(int32_t x, int32_t y, uint32_t code) {
    GlyphScratch scratch;
    const uint8_t* bitmap = scratch.Data();
    GlyphSize size;
    GetGlyphBitmap(size, code, scratch.Data());
    if (size.width <= 0 || size.height <= 0) return;
    x += textArea.x;
    y += textArea.y;
    if (textMode == 5) {
        // The centre position is left out; PrintOutlined fills it with a second pass in mode 4.
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (dx || dy) DrawBitmap1(x + dx, y + dy, size.width, size.height, bitmap);
    } else if (textMode == 1) {
        DrawBitmap1(x + 1, y + 1, size.width, size.height, bitmap);
    } else {
        DrawBitmap1(x, y, size.width, size.height, bitmap);
    }
}

void Surface::PutChar(uint8_t byte) {
    // With a lead byte waiting, the next byte is its trail even when it lies in the lead range, as
    // the two ranges overlap in Shift-JIS.
    if (!pendingLead && IsSjisLeadByte(byte)) {
        pendingLead = byte;
        return;
    }
    const int32_t advance = pendingLead ? GetGlyphWidth() : GetGlyphWidth() / 2;
    // Wraps before drawing: with 16-pixel cells and an area 100 wide, a single byte at pen x 96
    // needs 104 and moves to the next row.
    if (byte == '\n' || textPen.x + advance > textArea.w) {
        textPen.x = 0;
        // A row that would start below the area is refused, so the pen returns to the left of the
        // current row.
        const int32_t next = textPen.y + GetGlyphHeight() + 4;
        if (next < textArea.h) textPen.y = next;
    }
    if (pendingLead) {
        DrawChar(textPen.x, textPen.y, uint32_t(pendingLead) << 8 | byte);
        pendingLead = 0;
    } else if (byte != '\n') {
        DrawChar(textPen.x, textPen.y, byte);
    }
    // Also after a line feed: the next character starts half a cell in.
    textPen.x += advance;
}

void Surface::PutString(const char* text) {
    if (!text) return;
    for (const char* p = text; *p; ++p) PutChar(static_cast<uint8_t>(*p));
}

void Surface::PrintAt(int32_t x, int32_t y, const char* text) {
    textPen = Point(x, y);
    PutString(text);
}

void Surface::PrintOutlined(int32_t x, int32_t y, const char* text, ColourWord textColour,
                            ColourWord outlineColour) {
    if (!text) return;
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    // Each byte counts half a cell, so a double-byte pair counts a whole one: 10 bytes of a
    // 16-pixel font take 80 pixels. The strict comparisons leave a pixel for the outline.
    if (!(x > 0 && y >= 0 && x + length * (GetGlyphWidth() / 2) < width && y + GetGlyphHeight() < height)) return;
    // The outline goes first, since drawn later it would cover the edges of neighbouring
    // characters. Text colour and mode 4 remain set afterwards.
    foreground = outlineColour;
    background = 0;
    textMode = 5;
    PrintAt(x, y, text);
    foreground = textColour;
    textMode = 4;
    PrintAt(x, y, text);
}

void Surface::PrintShadowed(int32_t x, int32_t y, const char* text, ColourWord textColour, ColourWord shadowColour) {
    if (!text) return;
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    // Here x may be 0, because the shadow reaches only right and down.
    if (!(x >= 0 && y >= 0 && x + length * (GetGlyphWidth() / 2) < width && y + GetGlyphHeight() < height)) return;
    foreground = shadowColour;
    textMode = 1;
    PrintAt(x, y, text);
    foreground = textColour;
    textMode = 4;
    PrintAt(x, y, text);
}
