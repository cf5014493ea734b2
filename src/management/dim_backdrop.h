// The dimmed full-screen backdrop behind the management screens: a window of the key colour
// 2114 blended over what the screen showed.
#pragma once

#include "framework/application.h"
#include "framework/window.h"

class DimBackdrop : public Window {
public:
    static constexpr uint16_t kFill = 2114;

    ~DimBackdrop() override { DimBackdrop::Close(); }
    void Open(uint16_t windowId)
    {
        if (style & kStyleShown) return;
        keyColour = kFill;
        blendLevel = 0;
        Create(g_MainWindowHandle, windowId, 0x80A8, 0, 0, 800, 600, 0xFFFF);
        Show();
    }
    void Close() override
    {
        if (style & kStyleShown) Window::Close();
    }
    void Draw() override { FillRect(0, 0, w, h, 0, 0, kFill); }
};
