#include "race_graphics_writer.h"

namespace race_graphics {

uint16_t EntryColour(uint32_t entry)
{
    // Hues walk round the wheel by a step prime to the count; channels stay in 8..31, so that no
    // colour is 0 or one of the sprite key colours.
    const uint32_t h = (entry * 37) % 96, part = h % 32;
    uint32_t r, g, b;
    if (h < 32) r = 31 - part / 2, g = 8 + part * 23 / 31, b = 8;
    else if (h < 64) r = 8, g = 31 - part / 2, b = 8 + part * 23 / 31;
    else r = 8 + part * 23 / 31, g = 8, b = 31 - part / 2;
    return uint16_t(r << 10 | g << 5 | b);
}

std::vector<archive::Bytes> StandInEntries()
{
    std::vector<archive::Bytes> entries;
    entries.reserve(kEntryCount);
    for (uint32_t i = 0; i < kEntryCount; ++i) {
        const uint16_t colour = EntryColour(i);
        entries.push_back({'F', 'R', 'L', 'C', uint8_t(i), uint8_t(i >> 8), uint8_t(colour), uint8_t(colour >> 8)});
    }
    return entries;
}

archive::Bytes BuildStandInArchive() { return archive::PackArchive(StandInEntries()); }

}  // namespace race_graphics
