// Inside the SDL backend: what it asks of the X server directly, where SDL's view of it is
// not enough. Under any other video driver these do nothing.
#pragma once

#include <SDL.h>

namespace plat::sdl {
// A lost X connection ends the process at once, with a line on standard error: Xlib's own
// handler would call exit(), whose handlers then talk to the dead connection for ever.
void EndProcessOnDisplayLoss();
// A request the X server refuses (a window of the game destroyed from outside) ends the
// process at once, with a line on standard error, for the same reason. Set before SDL starts,
// so that SDL's own handler, which restores the display's mode, passes the error on to it.
void EndProcessOnRefusedRequest();
// True when a window manager runs that puts windows in full screen when asked. Without one
// SDL only believes the window became full screen.
bool WindowManagerDoesFullScreen(SDL_Window* window);
// Asks for full screen in the window's own state, at the display's size, before its first
// mapping: the manager then maps it full screen at once, where SDL's request after the mapping
// showed the framed window at its own size for a moment first.
void AskFullScreenBeforeMapping(SDL_Window* window, const SDL_Rect& display);
// The size the X server gives the window, whatever SDL believes; false when it cannot be
// asked.
bool ServerWindowSize(SDL_Window* window, int& width, int& height);
}  // namespace plat::sdl
