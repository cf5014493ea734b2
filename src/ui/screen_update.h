// One screen update held for a scope: what is drawn inside it is composited and shown at once
// when the outermost update closes, also when a handler's exception leaves the scope.
#pragma once

#include "framework/screen_surface.h"

class ScreenUpdate {
public:
    ScreenUpdate() { g_Screen.BeginEndUpdate(0); }
    ~ScreenUpdate() { g_Screen.BeginEndUpdate(1); }
    ScreenUpdate(const ScreenUpdate&) = delete;
    ScreenUpdate& operator=(const ScreenUpdate&) = delete;
};
