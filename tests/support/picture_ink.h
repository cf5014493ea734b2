// A picture of the picture archive DAVARUV6 drawn whole on the screen's back buffer, and where a
// page title's ink stands on it: the titles are printed dark on the light paper, and the pages'
// ruled lines and frames are lighter (their brightest channel 12 of 31 or more).
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"

inline void DrawPagePicture(int32_t key)
{
    Canvas canvas;
    canvas.Attach(g_MainWindowHandle, nullptr);
    g_Screen.BeginEndUpdate(0);
    g_PictureArchive6.DrawPicture(key, 0, 0, 0, &canvas);
    g_Screen.BeginEndUpdate(1);
}

inline bool IsTitleInk(int32_t x, int32_t y)
{
    const uint16_t c = g_Screen.back.At(x, y)[0];
    return std::max({(c >> 10) & 31, (c >> 5) & 31, c & 31}) < 12;
}
