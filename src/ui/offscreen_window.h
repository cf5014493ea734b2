// A window off the screen to compose a picture in: the outlined text is rendered in one, the
// scaled portraits and horse pictures are drawn at its (0, 0) and stretched into the target.
#pragma once

#include <cstdint>

#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "ui/panel.h"

// Opened beside the screen for the OS window of the canvas it works for; closed when it goes.
class OffscreenWindow : public FramedWindow {
public:
    OffscreenWindow(const Canvas* target, int32_t wx, int32_t wy, int32_t ww, int32_t wh)
    {
        Open(wx, wy, ww, wh, 0, 0, 0, target && target->ownerWindow ? target->ownerWindow->osWindow : g_MainWindowHandle);
    }
    ~OffscreenWindow() override { Close(); }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;
};

// What `draw` puts at (0, 0) of a w x h window at (800, 600), stretched into the target.
template <typename Draw>
void DrawScaledThroughWindow(Canvas* canvas, const Rect& target, int32_t w, int32_t h, Draw draw)
{
    if (!canvas) return;
    OffscreenWindow work(canvas, 800, 600, w, h);
    draw(static_cast<Canvas*>(&work));
    BlitCanvasRect(&work, Rect(0, 0, w, h), canvas, target, 1);
}
