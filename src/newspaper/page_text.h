// A formatted text printed on a newspaper page as one traced text.
#pragma once

#include <cstdint>

#include "framework/canvas.h"
#include "framework/formatted_print.h"

template <typename... Args>
void PrintPageText(Canvas* canvas, int32_t x, int32_t y, const char* format, const Args&... args)
{
    char text[128];
    FormatToBuffer(text, format, args...);
    canvas->PrintText(x, y, text, 0xFFFF);
}
