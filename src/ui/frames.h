// Shared drawing and waiting helpers of the screens: the wait for a click under the prompt
// cursor, tiled backgrounds, the bordered window frames of three designs and three blended
// ones, and two small tables.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "platform/platform.h"

class Canvas;

// Cursor 3 (the animated click prompt) over the whole client area until a click or a key.
void WaitClickWithPromptCursor(plat::WindowHandle hwnd);
// The last 0-based day of month 0..11 (February has 29 days); 28 for any other month.
int32_t LastDayOfMonth(int32_t month);
// Text colour of a 0-based finishing place: the first three have their own.
uint16_t PlaceColour(int32_t place);

// The image in a grid aligned to multiples of its size, from the grid cell that holds (x, y)
// until the rectangle is covered; only the rectangle is drawn on.
void TileImage(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t image, int32_t mode);
// The background tile of frame kind 0..2.
void TileBackground(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind);
// Border of kind 0..2 from its corner and edge images.
void DrawFrameBorder(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind);
void DrawFrameBorder(Canvas* canvas, const Rect& r, int32_t kind);
// Kinds 0..2: background and border; kinds 3..5: the rectangle blended with
// kFrameBlendColour at blend level kind - 3 (25 %, 50 %, 75 % of the colour).
void DrawWindowFrame(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind);
void DrawWindowFrame(Canvas* canvas, const Rect& r, int32_t kind);

// The colour of the blended frames: a deep navy that darkens what lies under it.
inline constexpr uint16_t kFrameBlendColour = 0x0846;

// Image ids of the frame designs.
inline constexpr int32_t kFrameTileImages[3] = {220, 61, 229};
