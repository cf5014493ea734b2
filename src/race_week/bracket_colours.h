// The colours of the eight brackets of a race card.
#pragma once

#include <cstdint>

// Bracket 0..7: white, black, red, blue, yellow, green, orange, pink; any other value white.
uint16_t GetBracketColour(uint32_t bracket);
