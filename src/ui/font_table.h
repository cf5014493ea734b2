// The eighteen fonts for titles, large numbers, vertical captions and headlines. A screen
// makes one current with SelectFont, draws, and returns to the default 16-pixel font with
// RestoreDefaultFont before any other text is drawn.
#pragma once

#include <cstdint>

#include "framework/glyphs.h"

struct FontDescriptor {
    char faceName[68];  // Shift-JIS, NUL-terminated; '@' first for vertical writing
    int32_t size;       // pixels
    int32_t weight;     // 0: the face's default
    int32_t vertical;
};

inline constexpr int kFontCount = 18;
extern const FontDescriptor kFontDescriptors[kFontCount];
extern FontState g_FontTable[kFontCount];

// Makes every font of the table (once, at start-up).
void FontTable();
// Index 0..17; glyphs then come from that font, without the bold smear.
void SelectFont(int32_t index);
void RestoreDefaultFont();
// At shutdown.
void ReleaseFonts();
