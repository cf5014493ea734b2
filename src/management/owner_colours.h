// The owners' racing colours: the palette of thirteen colours an owner's silks are made of.
#pragma once

#include <cstdint>

inline constexpr uint32_t kSilksPaletteColours = 13;

// Colour 0..12 of the palette (X1R5G5B5); any other value gives colour 0.
uint16_t GetSilksPaletteColour(uint32_t colour);
