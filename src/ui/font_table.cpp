/*
 * Opens a fixed table of faces once and makes one of them current on request. FontTable has to run
 * before SelectFont, because it fills the records that SelectFont hands to the drawing state.
 * After ReleaseFonts the records hold no face until FontTable runs again.
 */
#include "ui/font_table.h"

#include "database/layer_hooks.h"
#include "platform/font_rasteriser.h"

const FontDescriptor kFontDescriptors[kFontCount] = {
    {"@ＭＳ ゴシック", 16, 0, 1}, {"@ＭＳ ゴシック", 12, 0, 1}, {"ＭＳ ゴシック", 12, 0, 0},
    {"@ＭＳ ゴシック", 32, 0, 1}, {"ＭＳ ゴシック", 32, 0, 0},  {"@ＭＳ ゴシック", 8, 0, 1},
    {"ＭＳ ゴシック", 8, 0, 0},   {"ＭＳ ゴシック", 48, 0, 0},  {"ＭＳ ゴシック", 36, 0, 0},
    {"ＭＳ ゴシック", 24, 0, 0},  {"ＭＳ ゴシック", 10, 0, 0},  {"ＭＳ ゴシック", 64, 0, 0},
    {"ＭＳ ゴシック", 80, 0, 0},  {"ＭＳ 明朝", 16, 0, 0},      {"ＭＳ 明朝", 32, 0, 0},
    {"ＭＳ 明朝", 48, 0, 0},      {"ＭＳ 明朝", 64, 0, 0},      {"ＭＳ 明朝", 80, 0, 0},
};

FontState g_FontTable[kFontCount];

int FontState::CreateFromDescriptor(const FontDescriptor& descriptor)
{
    vertical = descriptor.vertical;
    glyphWidth = descriptor.size;
    glyphHeight = descriptor.size;
    // A 12-pixel entry asks for 12 and 6. The answer tells only whether a face was opened; the
    // sizes are stored either way.
    font = plat::GetFontRasteriser().OpenFace(descriptor.faceName, descriptor.size, descriptor.size / 2);
    return font != nullptr;
}

void FontState::Release()
{
    // The rasteriser keeps its faces for the whole run; the record only lets go of its own.
    font = nullptr;
}

void FontTable()
{
    for (int i = 0; i < kFontCount; ++i) g_FontTable[i].CreateFromDescriptor(kFontDescriptors[i]);
}

void SelectFont(int32_t index)
{
    // An index outside the table leaves the current font as it was.
    if (index < 0 || index >= kFontCount) return;
    const FontState copy = g_FontTable[index];
    SetFontState(copy, 0);
}

void RestoreDefaultFont()
{
    UseDefaultFontState();
}

void ReleaseFonts()
{
    for (FontState& f : g_FontTable) f.Release();
}
