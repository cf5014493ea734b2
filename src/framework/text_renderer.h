// Shift-JIS text on a canvas, one byte at a time: lead and trail bytes are paired into
// double-byte characters, the canvas's pen moves, TAB, LF and CR are obeyed, and two-byte
// escapes embedded in the text change colours, text mode, shading and half-width drawing or
// pause for input:
//   ESC C d  text colour from the palette (d a hex digit)   ESC B d  text background = d
//   ESC M d  text mode d                                    ESC S d  nothing
//   ESC N d  shading on (d nonzero) or off                  ESC H d  half-width text = d
//   ESC V    wait up to half a second for input            ESC W    nothing
// A lead byte or an escape left open at the end of one call carries over to the next.
//
// Each glyph comes from the glyph services (glyphs.h), takes the one-pixel bold smear of the
// default font, is turned a quarter for vertical fonts and is drawn with the canvas's text
// colours and mode. CanvasPrintf and PrintAt feed the program's own printf straight in.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/canvas.h"
#include "framework/formatted_print.h"

// The canvas that receives the bytes of CanvasPrintf and PrintAt.
extern Canvas* g_PrintCanvas;
// 1 normal; 2 (set by some screens around their own drawing) turns the bold smear off and
// selects the second 12-pixel kana table.
extern int32_t g_TextStyle;
// The colours of ESC C.
extern int32_t g_TextPalette[16];
// Row masks of shaded glyphs: even rows, odd rows.
extern const uint8_t GlyphStippleMask[2];

void SetPrintCanvas(Canvas* canvas);

// Formats straight onto the canvas at its pen, inside one screen update; the bytes produced.
int32_t CanvasPrintfArgs(Canvas* canvas, const char* format, FormatArgs& args);
// The same after pen x = left margin = x and pen y = y.
int32_t PrintAtArgs(Canvas* canvas, int32_t x, int32_t y, const char* format, FormatArgs& args);

template <typename... Args>
int32_t CanvasPrintf(Canvas* canvas, const char* format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    FormatArgs a(list, sizeof...(Args));
    return CanvasPrintfArgs(canvas, format, a);
}

template <typename... Args>
int32_t PrintAt(Canvas* canvas, int32_t x, int32_t y, const char* format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    FormatArgs a(list, sizeof...(Args));
    return PrintAtArgs(canvas, x, y, format, a);
}

// ---- Glyph fetch ----------------------------------------------------------------------------

struct GlyphSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The bitmap of a character in the current font and text state, with its size. The buffer
// holds GlyphBufferBytes() bytes and is cleared by the caller.
void GetGlyphBitmap(GlyphSize& size, uint32_t code, uint8_t* buffer);
uint32_t GlyphBufferBytes();

// A cleared buffer of GlyphBufferBytes() for one glyph of the current font. Every font of the
// program fits on the stack, so drawing a character takes nothing from the heap.
class GlyphScratch {
public:
    GlyphScratch();
    GlyphScratch(const GlyphScratch&) = delete;
    GlyphScratch& operator=(const GlyphScratch&) = delete;
    uint8_t* Data() { return data_; }
    uint32_t Size() const { return size_; }

private:
    // 80 pixels, the largest font: 80 x 11 x 2 bytes.
    uint8_t local_[2048];
    std::vector<uint8_t> large_;
    uint8_t* data_;
    uint32_t size_;
};

// While half-width text is on: full-width katakana, "ー" and the full-width digits.
int IsHalfWidthCode(uint32_t code);
// Roman numerals I, II, III and VI (0x8754..0x8756, 0x8759) are drawn from the custom glyphs.
int IsMappedCustomCode(uint32_t code);
uint32_t SjisToGlyphCode(uint32_t code);
// '0'..'9' 0..9, 'A'..'F' and 'a'..'f' 10..15, anything else -1.
int32_t HexDigitValue(uint8_t byte);

// The three glyph sources, each with the bold smear where it applies.
void GetFullGlyph(uint32_t code, uint8_t* buffer);
void GetCustomCodeGlyph(uint32_t code, uint8_t* buffer);
void GetHalfGlyph(uint32_t code, uint8_t* buffer);

// The one-pixel bold smear of 16 rows (one- or two-byte rows) while the text style is 1 and
// the font allows it; custom glyphs always widen to the left.
void BoldenGlyph(uint8_t* buffer, int32_t oneByteRows, int32_t custom);
// 16 rows of a half-width katakana of width 8 (one-byte rows) or 16 (two-byte rows).
void BoldenHalfKana(int32_t width, uint8_t* buffer);
// 12 rows of rowBytes each, widened one pixel to the right (text style 2 at 12 pixels).
void BoldenSmallGlyph(uint8_t* buffer, int32_t rowBytes = 2);
