// The program's own glyphs from FRLDATAG.FRL: 39 glyphs of 16 x 16 for JIS 0x7621..0x7647
// (the numbers 1..20, the Roman numerals of the grades, the origin marks), then the four
// glyphs 0x7635..0x7638 again at 24, 32 and 12 pixels.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"

inline constexpr const char* kCustomGlyphFileName = "FRLDATAG.FRL";
inline constexpr uint32_t kCustomGlyphFileSize = 2144;  // 39 x 32 + 4 x (72 + 128 + 24)
inline constexpr uint32_t kCustomGlyph16Count = 39;

// The 39 glyphs of row 0x76 as they were before the file replaced them.
extern MemoryBlock g_GlyphBackupMem;

// Installs the file's glyphs. A missing or short file installs nothing and the glyphs stay as
// they were.
void LoadCustomGlyphs();
