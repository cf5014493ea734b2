/*
 * Maps a bracket index to a 16-bit colour through a bounds-checked eight-entry table.
 */
#include "race_week/bracket_colours.h"

uint16_t GetBracketColour(uint32_t bracket)
{
    static constexpr uint16_t kColours[8] = {0x739B, 0x5AD5, 0x7A2E, 0x473C, 0x7BCC, 0x436E, 0x7AEC, 0x725B};
    return bracket < 8 ? kColours[bracket] : kColours[0];
}
