// Inside the platform layer: what the on-screen smoke test asks of the SDL backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat::sdl {
// Draws the window's picture and reads it back from the renderer as ARGB pixels, top-down.
// False when the picture is scaled (full screen) or the renderer cannot read.
bool ReadBackPixels(std::vector<uint32_t>& argb, int& width, int& height);
// The title the window shows (UTF-8).
std::string WindowTitle();
// Removes the backend and shuts SDL down.
void Shutdown();
}  // namespace plat::sdl
