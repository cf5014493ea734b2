// Glyph rasterisation in place of the OS text output. A face, asked for by name and pixel
// size, draws one character white on black into a monochrome cell the way the OS drew text
// at the cell's origin, and reports the text metrics the glyph code reads.
//
// The game's Japanese faces are served by FreeType with the IPA fonts ("ＭＳ ゴシック" by IPA
// Gothic, "ＭＳ 明朝" by IPA Mincho); a name that begins with '@' asks for the vertical variant.
// Tests install a deterministic font behind the same interface (test_font.h) so that their
// pictures do not depend on the FreeType version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace plat {

// The metrics of a face at its size, in pixels.
struct FontMetrics {
    int32_t height = 0;  // ascent + descent
    int32_t ascent = 0;  // cell top to baseline
    int32_t descent = 0;
    int32_t internalLeading = 0;  // height - character height
    int32_t externalLeading = 0;
    int32_t averageWidth = 0;
    int32_t maxWidth = 0;
};

class FontFace {
public:
    virtual ~FontFace() = default;

    virtual const FontMetrics& Metrics() const = 0;

    // Draws one character: a single byte (code < 0x100) or a Shift-JIS character (lead byte
    // high). The cell is width x height pixels, rows top to bottom, rowBytes a row, most
    // significant bit leftmost, a set bit is ink; it is cleared first. The character stands
    // with its cell's top-left at (0, 0): text top at row 0, baseline at row ascent, pen at
    // column 0; ink outside the cell is cut. Codes that are no character draw nothing.
    //
    // A vertical face draws its double-byte characters in their vertical forms, where the
    // font has them, turned a quarter anticlockwise: turning the cell a quarter clockwise
    // brings them upright. Its single-byte characters are drawn as in the horizontal face.
    virtual void DrawCharacter(uint16_t code, int width, int height, uint8_t* rows, int rowBytes) = 0;
};

class FontRasteriser {
public:
    virtual ~FontRasteriser() = default;

    // The face of that name (Shift-JIS) at a character height and an average character width
    // in pixels. A face is made once and lives as long as the rasteriser: asking again for the
    // same name and size gives the same object. Never null; an unknown name gives the gothic
    // face.
    virtual FontFace* OpenFace(std::string_view nameSjis, int height, int width) = 0;
};

// The length in bytes of the Shift-JIS character at `at`: 2 for a lead byte with a byte after
// it, else 1. It is also its width in half-width cells.
size_t SjisCharLength(std::string_view sjis, size_t at);
// Draws Shift-JIS text with the face in cells of `halfWidth` (two for a double-byte character)
// by `height` pixels, calling plot(x, y) for each ink pixel, (0, 0) the first cell's top-left.
// Returns the width drawn.
int DrawSjisText(FontFace& face, std::string_view sjis, int halfWidth, int height,
                 const std::function<void(int x, int y)>& plot);

// The rasteriser in use: FreeType unless another one was installed.
FontRasteriser& GetFontRasteriser();
// Installs a rasteriser (not owned; it must outlive its use). Null returns to FreeType.
void SetFontRasteriser(FontRasteriser* rasteriser);
// The FreeType rasteriser itself, whichever is installed.
FontRasteriser& GetFreeTypeRasteriser();

}  // namespace plat
