// Text on a canvas. Glyph drawing arrives with the glyph services.
#include "framework/canvas.h"

void Canvas::DrawGlyph(int32_t, int32_t, uint32_t) {}
