// Inside the platform layer: what the on-screen tests ask of the SDL backend.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat::sdl {
// Draws the window's picture and reads it back from the renderer as ARGB pixels, top-down.
// False when the picture is scaled (full screen) or the renderer cannot read.
bool ReadBackPixels(std::vector<uint32_t>& argb, int& width, int& height);
// The renderer's whole output, bars included, as ARGB pixels, top-down.
bool ReadBackOutput(std::vector<uint32_t>& argb, int& width, int& height);
// The size the display server gives the main window; false when it cannot be asked.
bool ServerWindowSize(int& width, int& height);
// The title the window shows (UTF-8).
std::string WindowTitle();
// Removes the backend and shuts SDL down.
void Shutdown();

// A message box as it came on the screen.
struct MessageBoxView {
    std::vector<uint32_t> argb;  // read back from its renderer, top-down; empty when unreadable
    int width = 0;
    int height = 0;
    uint32_t windowId = 0;  // SDL's id of the box's window, for input sent to it
    struct Button {
        int answer = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::vector<Button> buttons;
};
// Called once each box is first drawn; the watcher may send the box its input. Null stops.
void WatchMessageBoxes(std::function<void(const MessageBoxView&)> watcher);
}  // namespace plat::sdl
