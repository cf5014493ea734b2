// The feature page's section layouts: ten kinds, each of two blocks with a text box and a
// picture, the section heights, and the one frame every section of the feature page closes with.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

class Canvas;
class NewspaperViewer;

inline constexpr uint32_t kFeatureLayoutKinds = 10;
// The text-only kind, also taken for a kind outside the table.
inline constexpr uint32_t kFeatureTextOnlyKind = 5;
inline constexpr int32_t kFeatureTextFont = 2;
inline constexpr int32_t kFeatureLineStep = 16;
inline constexpr int32_t kFeatureTextColour = 0x0421;
inline constexpr int32_t kFeatureFrameColour = 0x3A6B;
inline constexpr int32_t kFeatureFrameTop = 27;

// A kind the tables hold: 0..9, any other as the text-only kind.
inline uint32_t ClampFeatureLayout(uint32_t kind) { return kind < kFeatureLayoutKinds ? kind : kFeatureTextOnlyKind; }

// The section height of the kind: 224 for one band of blocks, 392 for two, 448 with room for a
// table, 368 with a row of pictures.
int32_t GetFeatureSectionHeight(uint32_t kind);
// The block's text and picture rectangles relative to the section's top (size 0: none).
Rect GetFeatureTextRect(uint32_t kind, uint32_t block);
// The block's picture rectangle on the page for a section at `top` (size 0 when the block has none).
Rect& GetFeaturePictureRect(Rect& out, int32_t top, uint32_t kind, uint32_t block);
// The box the text is printed in: the text rectangle widened to 52 (76 in the wide kinds) columns
// of the small font and ten 16-pixel lines; size 0 for a block without text.
Rect GetFeatureTextBox(int32_t top, uint32_t kind, uint32_t block);
// Prints the text (Shift-JIS, line breaks allowed) wrapped into the block's box in the small font;
// what does not fit in ten lines is dropped. A block without text prints nothing.
void DrawFeatureText(Canvas* page, int32_t top, uint32_t kind, uint32_t block, const char* text);

// The headline of a feature-page section in the default font at (x, top + 32).
void DrawFeatureHeadline(Canvas* page, int32_t x, int32_t top, const char* text);
// The one-pixel frame that closes every section of the feature page: from top + 27 down to the
// section's end, 472 wide at x 8.
void DrawFeatureSectionFrame(Canvas* page, int32_t top, int32_t height);
