#include "management/owner_colours.h"

uint16_t GetSilksPaletteColour(uint32_t colour)
{
    static constexpr uint16_t kPalette[kSilksPaletteColours] = {0x739C, 0x7B5C, 0x7C00, 0x7FA3, 0x2340, 0x4B5E, 0x153D,
                                                                0x51DC, 0x2890, 0x6154, 0x520A, 0x5294, 0x2529};
    return kPalette[colour < kSilksPaletteColours ? colour : 0];
}
