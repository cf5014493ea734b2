// The stallion's career remark on its plaque (image 1678, 384 x 68), as the stallion window
// shows it for a stallion at a domestic farm.
#pragma once

#include <cstdint>

class Canvas;

inline constexpr int32_t kStallionRemarkImage = 1678;
inline constexpr int32_t kStallionRemarkPanelWidth = 384, kStallionRemarkPanelHeight = 68;

// At (x, y) of the canvas: the plaque, and over it at (18, 16) the remark's text with the
// stallion in stallion slot 0; the plaque alone without a remark; nothing for a stallion abroad.
// False when nothing was drawn.
bool DrawStallionRemarkPanel(Canvas* canvas, int32_t x, int32_t y, uint32_t stallion);
