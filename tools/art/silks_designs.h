// The owners' silks designs: twenty body patterns and nineteen sleeve patterns, each a shape on
// the jersey in coordinates of its own, and the race card pattern 1..10 each falls under. The art
// tool paints the owner picture's layers from them (images 1947..1987); the race graphics paint
// the silks pieces of a card pattern from its first design, so that the colours on the track look
// like the owner's picture.
#pragma once

namespace art {

inline constexpr int kBodyDesigns = 20, kSleeveDesigns = 19, kCardPatterns = 10;

// Whether body design 1..20 covers the point of the body at (u, v): u across the jersey from its
// back (0) to its front (1), v down it from the collar (0) to the hem (1).
bool BodyDesignCovers(int design, float u, float v);
// Whether sleeve design 1..19 covers the point of a sleeve at (s, t): s along it from the
// shoulder (0) to the cuff (1), t across it (0..1).
bool SleeveDesignCovers(int design, float s, float t);
// The card pattern (1..10) of a design, as the runner cards map them; 0 for design 0.
int BodyDesignCard(int design);
int SleeveDesignCard(int design);
// The design a card pattern's pieces show: the first design under it.
int CardBodyDesign(int card);
int CardSleeveDesign(int card);

// The owner picture's layers, 80 x 80 words: image 1947 (the body), 1968 (the sleeves) and the
// pattern layers 1948..1967 and 1969..1987 by the editor's table. Parts to be coloured are white
// (0x7FFF), the rest 0x7C1F, an outline dark. False for another image.
bool DrawSilksLayer(int image, unsigned short* pixels);

}  // namespace art
