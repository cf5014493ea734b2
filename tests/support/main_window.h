// The main window's display context, whose top is the screen being shown.
#pragma once

#include "framework/application.h"

inline DisplayContext* Context() { return g_App.FindDisplayContext(g_MainWindowHandle); }
