// The colours of the racing gear and the gear editor's palette, shared by the editor and the
// art tool that paints the palette's swatches.
#pragma once

#include <cstdint>

inline constexpr uint32_t kGearColourCount = 9;  // 0 none, 1..8
// X1R5G5B5 pixels by gear colour; 0 is none.
inline constexpr uint16_t GearColourTable[kGearColourCount] = {0,      0x739C, 0x2529, 0x7000, 0x153D,
                                                               0x7FA3, 0x2340, 0x7EE3, 0x7D9C};
// The colours of the palette's swatches, top to bottom.
inline constexpr uint32_t kGearPaletteOrder[8] = {1, 8, 3, 7, 5, 6, 4, 2};
// The pixels of a gear layer picture that take the gear's colour.
inline constexpr uint16_t kGearKeyColour = 0x7C1F;
