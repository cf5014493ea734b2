/*
 * Builds an owner's silks in scratch memory: four pictures are copied out of the image cache as
 * 16-bit pixels, recoloured in place, and drawn one over the other, so that the patterns cover the
 * body and sleeves. The owner's two pattern numbers choose the upper pictures and the four colour
 * values choose the paint. A picture that does not pass the size check becomes a zeroed layer.
 */
#include "management/owner_colours.h"

#include <cstring>
#include <iterator>

#include "database/owners.h"
#include "database/world_tables.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"

namespace {

// The layer's pixels; false (and the layer left transparent) when the picture is not there
// whole: the cache copies whatever size the picture has.
bool CopyLayer(int32_t image, uint16_t* layer)
{
    int32_t w = 0, h = 0;
    // A pattern without a picture arrives here as -1. The exact size matters because a larger
    // picture would be written past the layer's 6400 pixels.
    if (image < 0 || g_ImageCache.GetImageSize(image, &w, &h) == 0 || w != kSilksSide || h != kSilksSide) {
        std::memset(layer, 0, kSilksLayerPixels * 2);
        return false;
    }
    return g_ImageCache.CopyImagePixels(image, layer) == kSilksLayerPixels * 2;
}

}  // namespace

uint16_t GetSilksPaletteColour(uint32_t colour) { return kSilksPalette[colour < kSilksPaletteColours ? colour : 0]; }

int32_t BodyPatternLayer(uint32_t pattern)
{
    // The table starts at pattern 1, so pattern 1 reads entry 0 (1958) and pattern 20 reads entry
    // 19 (1964).
    return pattern >= 1 && pattern <= std::size(kBodyPatternLayers) ? kBodyPatternLayers[pattern - 1] : -1;
}

int32_t SleevePatternLayer(uint32_t pattern)
{
    return pattern >= 1 && pattern <= std::size(kSleevePatternLayers) ? kSleevePatternLayers[pattern - 1] : -1;
}

void RecolourSilksLayer(uint16_t* pixels, uint32_t colour)
{
    const uint16_t paint = GetSilksPaletteColour(colour);
    for (uint32_t i = 0; i < kSilksLayerPixels; ++i) {
        if (pixels[i] == kSilksLayerOutside) pixels[i] = 0;
        else if (pixels[i] == kSilksLayerPaint) pixels[i] = paint;
    }
}

void DrawOwnerSilks(Canvas* canvas, uint32_t owner, int32_t x, int32_t y)
{
    if (!canvas) return;
    WorkPoolArray<uint16_t> layers(4 * kSilksLayerPixels);
    uint16_t* layer = layers.Data();
    if (!layer) return;
    const uint32_t pattern0 = GetOwnerSilksPattern0(owner), pattern1 = GetOwnerSilksPattern1(owner);
    // Body, sleeves, body pattern, sleeve pattern, each with its colour.
    const int32_t images[4] = {kSilksBodyLayer, kSilksSleeveLayer, BodyPatternLayer(pattern0), SleevePatternLayer(pattern1)};
    // The order follows the images above and not the colour numbers: colours 2 and 3 paint body
    // and sleeves, 0 and 1 the patterns.
    const uint32_t colours[4] = {GetOwnerSilksColour2(owner), GetOwnerSilksColour3(owner), GetOwnerSilksColour0(owner),
                                 GetOwnerSilksColour1(owner)};
    for (int k = 0; k < 4; ++k) {
        uint16_t* pixels = layer + k * kSilksLayerPixels;
        if (CopyLayer(images[k], pixels)) RecolourSilksLayer(pixels, colours[k]);
    }
    for (int k = 0; k < 4; ++k) {
        if ((k == 2 && !pattern0) || (k == 3 && !pattern1)) continue;
        canvas->DrawImage16(x, y, kSilksSide, kSilksSide, 4, layer + k * kSilksLayerPixels, 1);
    }
}
