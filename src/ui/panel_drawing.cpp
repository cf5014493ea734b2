#include "ui/panel_drawing.h"

#include "framework/canvas.h"
#include "ui/screen_update.h"

void DrawShadowedText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t colour, int32_t shadow)
{
    if (!canvas || !text) return;
    ScreenUpdate update;
    canvas->SetTextColour(4, shadow, canvas->textBackground);
    canvas->PrintText(x + 1, y + 1, text, 0xFFFF);
    canvas->SetTextColour(4, colour, canvas->textBackground);
    canvas->PrintText(x, y, text, 0xFFFF);
}
