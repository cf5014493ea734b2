// Drawing helpers of the panels, lists and dialogs: text effects drawn through a canvas.
#pragma once

#include <cstdint>

class Canvas;

// The text with its top-left at (x, y) over its shadow one pixel down and right, in text mode 4
// (only the letters' pixels), in one screen update.
void DrawShadowedText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t colour, int32_t shadow);
