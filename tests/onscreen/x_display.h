// Test side: what the program tests ask of an X server as a window manager or a player would,
// kept apart from the game's headers, whose names clash with Xlib's.
#pragma once

#include <sys/types.h>

#include <string>

namespace xtest {
// Waits up to `ms` until the display shows a top-level window whose title begins with `title`;
// false at once when the process `owner` ends first.
bool WaitForShownWindow(const std::string& display, const std::string& title, pid_t owner, int ms);
// Sends that window what a window manager's close button sends.
bool SendCloseRequest(const std::string& display, const std::string& title);
// Destroys that window from outside the program, as a tool that kills windows does.
bool DestroyShownWindow(const std::string& display, const std::string& title);
}  // namespace xtest
