// Fonts, glyphs and the glyph cache. All text is drawn from 1-bit glyph bitmaps: rows top to
// bottom, ceil(width / 8) bytes a row, most significant bit leftmost, a set bit is ink (a
// 16 x 16 glyph is 32 bytes, a half-width 8 x 16 glyph 16 bytes).
//
// The current font is the default 16-pixel gothic or a record of the font table made current
// for a while. Glyphs of the default font come from the glyph cache FRLDATAH.FRL (91
// half-width and 3,279 full-width glyphs), which the program writes beside itself on its first
// start; other characters and fonts are rasterised on demand through the platform's
// rasteriser. Two rows of codes that no font defines (JIS 0x7621..0x767E and 0x7721..0x777E,
// reached from Shift-JIS 0xEB9F..0xEC9E) are the program's own custom glyphs.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"

namespace plat {
class FontFace;
struct FontMetrics;
}  // namespace plat
struct FontDescriptor;

// One font: its cell and the face that rasterises it. The default state is made by InitFont,
// the eighteen records of the font table by FontState::CreateFromDescriptor.
struct FontState {
    int32_t vertical = 0;  // vertical writing: single bytes take the full cell width, no cache
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    plat::FontFace* font = nullptr;

    int CreateFromDescriptor(const FontDescriptor& descriptor);
    void Release();
};

// The current font and what goes with it.
struct CurrentFontState {
    FontState state;
    int32_t boldAllowed = 0;  // the text renderer's bold smear works only while 1
    int32_t ascent = 0;       // text metrics of the current font
    int32_t descent = 0;
    int32_t height = 0;
    int32_t externalLeading = 0;
};
extern CurrentFontState g_CurrentFont;
extern FontState g_DefaultFontState;
// Which way the bold smear widens glyphs: 0 to the left, 1 to the right (when the font's
// digit 0 touches its cell's left edge). Set once by InitFont.
extern int32_t BoldDirection;

// Bytes of one glyph row: whole bytes of eight pixels (0 for no width).
inline uint32_t GlyphRowBytes(int32_t width) { return uint32_t(width > 0 ? (width + 7) / 8 : 0); }

inline int32_t GetGlyphWidth() { return g_CurrentFont.state.glyphWidth; }
inline int32_t GetGlyphHeight() { return g_CurrentFont.state.glyphHeight; }
inline int32_t IsVerticalFont() { return g_CurrentFont.state.vertical; }

// The glyph cache file and its layout.
inline constexpr uint32_t kHalfCachedGlyphs = 91;     // byte codes 32..122
inline constexpr uint32_t kFullCachedGlyphs = 3279;   // the codes of GlyphCodeList
inline constexpr uint32_t kFullGlyphOffset = 1456;    // 91 x 16
inline constexpr uint32_t kGlyphCacheSize = 106384;   // 1,456 + 3,279 x 32
inline constexpr const char* kGlyphCacheName = "FRLDATAH.FRL";
extern MemoryBlock g_GlyphCacheMem;

// The full-width codes of the cache: 22 groups, codes ascending within a group, chosen by the
// lead byte (0x81..0x83 groups 0..2, 0x87..0x98 groups 3..20, any other lead group 21).
struct GlyphCodeGroup {
    uint16_t count;
    uint16_t firstIndex;
    const uint16_t* codes;
};
inline constexpr int kGlyphGroupCount = 22;
extern const GlyphCodeGroup GlyphCodeList[kGlyphGroupCount];

// Half-width katakana for the full-width katakana 0x8340..0x8396 (index = code - 0x8340,
// one less above 0x837E): 8 x 16, and 8 x 12 in two styles (plain, and bold for text style 2).
// Drawn from the default face by InitFont.
inline constexpr int kHalfKanaCount = 86;
extern uint8_t HalfKanaGlyphs16[kHalfKanaCount][16];
extern uint8_t HalfKanaGlyphs12[2][kHalfKanaCount][12];

// Made once by ScreenSurface::Init: the default 16-pixel gothic, the bold direction, the
// half-width katakana, and the glyph cache (written when missing or of another size, then
// read; kept in memory without a file where the folder cannot be written).
void InitFont();
void SetFontState(const FontState& state, int32_t boldAllowed);
void UseDefaultFontState();

// The glyph of a double-byte code in the current font: custom rows from their tables, the
// default font from the cache, everything else rasterised. `out` holds a glyph of the current
// cell (32 bytes at 16 pixels).
void FetchGlyph16(uint32_t code, uint8_t* out);
// The glyph of a single byte: from the cache for 32..122 in the default font, else rasterised.
// `out` holds a cell of the current font.
void FetchHalfGlyph16(uint32_t code, uint8_t* out);

// Custom glyphs at the current glyph width: 24, 32 and 12 pixels for 0x7635..0x7638, 16 pixels
// for row 0x76; any other width copies nothing.
void GetCustomGlyph(uint32_t code, uint8_t* out);
void SetCustomGlyph16(uint32_t code, const uint8_t* bytes);  // rows 0x76 and 0x77
void SetCustomGlyph24(uint32_t code, const uint8_t* bytes);  // 0x7635..0x7638
void SetCustomGlyph32(uint32_t code, const uint8_t* bytes);
void SetCustomGlyph12(uint32_t code, const uint8_t* bytes);
inline bool IsCustomRowCode(uint32_t jis)
{
    const uint32_t row = jis >> 8, cell = jis & 0xFF;
    return (row == 0x76 || row == 0x77) && cell >= 0x21 && cell <= 0x7E;
}

// By JIS code: custom rows from their 16-pixel tables (placed in the top-left of a larger
// cell), everything else rasterised from the Shift-JIS code.
void GetGlyphByJis(uint32_t jis, uint8_t* out);
// The JIS X 0208 row-cell code back to Shift-JIS (the inverse of SjisToJis).
uint16_t JisToSjis(uint16_t jis);

// Rasterise through the platform, as the OS drew them: a double-byte character into the
// current cell (at 16 pixels moved by the font's shift rule), a single byte into the half cell
// (the full cell for a vertical font).
void RenderGlyphGdi(uint32_t code, uint8_t* out);
void RenderHalfGlyphGdi(uint32_t code, uint8_t* out);
// The bytes a double-byte glyph of the current font takes.
uint32_t FullGlyphBytes();

// Cache slot of a full-width code, -1 when it is not cached.
int32_t FindCachedGlyph(uint32_t code);
int32_t SearchGlyphGroup(uint32_t code, int32_t group);

void BuildGlyphCache(const char* name);
void LoadGlyphCache(const char* name);
void FreeGlyphCache();
