// The owners' racing colours: the palette of thirteen colours an owner's silks are made of, and
// the 80 x 80 picture of an owner's colours composed from four picture layers recoloured
// through the palette (the body, the sleeves and the two patterns).
#pragma once

#include <cstdint>

class Canvas;

inline constexpr uint32_t kSilksPaletteColours = 13;
inline constexpr int32_t kSilksSide = 80;
inline constexpr uint32_t kSilksLayerPixels = 80 * 80;

// The layer pictures: where a layer is white its palette colour goes, 0x7C1F lies outside it.
inline constexpr int32_t kSilksBodyLayer = 1947;
inline constexpr int32_t kSilksSleeveLayer = 1968;
inline constexpr uint16_t kSilksLayerPaint = 0x7FFF;
inline constexpr uint16_t kSilksLayerOutside = 0x7C1F;

inline constexpr uint16_t kSilksPalette[kSilksPaletteColours] = {0x739C, 0x7B5C, 0x7C00, 0x7FA3, 0x2340, 0x4B5E, 0x153D,
                                                                 0x51DC, 0x2890, 0x6154, 0x520A, 0x5294, 0x2529};
// The layers of body patterns 1..20 and sleeve patterns 1..19.
inline constexpr int32_t kBodyPatternLayers[20] = {1958, 1959, 1966, 1955, 1954, 1965, 1953, 1956, 1957, 1967,
                                                   1952, 1950, 1951, 1948, 1949, 1960, 1961, 1962, 1963, 1964};
inline constexpr int32_t kSleevePatternLayers[19] = {1977, 1978, 1985, 1976, 1975, 1984, 1974, 1986, 1987, 1973,
                                                     1971, 1972, 1969, 1970, 1979, 1980, 1981, 1982, 1983};

// Colour 0..12 of the palette (X1R5G5B5); any other value gives colour 0.
uint16_t GetSilksPaletteColour(uint32_t colour);
// The layer picture of body pattern 1..20 and of sleeve pattern 1..19; -1 for pattern 0 and
// for values out of range.
int32_t BodyPatternLayer(uint32_t pattern);
int32_t SleevePatternLayer(uint32_t pattern);

// Every 0x7C1F pixel of the 80 x 80 layer becomes 0 (transparent), every white one the
// palette colour; other pixels stay.
void RecolourSilksLayer(uint16_t* pixels, uint32_t colour);

// The owner's colours at (x, y), transparent outside the jersey. Nothing is drawn when the work
// pool has no room for the layers; a layer picture that is missing or of another size is left
// out.
void DrawOwnerSilks(Canvas* canvas, uint32_t owner, int32_t x, int32_t y);
