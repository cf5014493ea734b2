// A notice handed to a window as the display context hands it on, for the tests that drive a
// screen's commands without playing the clicks: `result` is the element that took the press (the
// window's own id for a press on its face, at x, y in the window).
#pragma once

#include <cstdint>

#include "framework/display_context.h"
#include "framework/window.h"

inline void NotifyWindow(Window& w, int32_t result, int32_t x = 0, int32_t y = 0, int32_t type = EventButton1)
{
    Event e;
    e.type = type;
    e.result = result;
    e.x = x;
    e.y = y;
    w.OnNotify(e);
}
