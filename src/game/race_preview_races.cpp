// The preview's table of the overseas races it features.
#include "database/race_codes.h"
#include "game/race_preview.h"

// The entries are canonical codes, so the lookup clears the age field of the code it is given; one
// that still carried an age would not match.
const uint16_t g_PreviewOverseasRaces[kPreviewOverseasRaceCount] = {0x9DB8, 0x3238, 0xB018, 0xB058,
                                                                     0x7438, 0x8198, 0x4498, 0x58F8};

int IsPreviewOverseasRaceCode(uint16_t code)
{
    const uint16_t canonical = ClearRaceCodeAge(code);
    for (uint16_t c : g_PreviewOverseasRaces)
        if (c == canonical) return 1;
    return 0;
}
