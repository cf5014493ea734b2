// Writes 16-bit X1R5G5B5 pictures as PNG files (screenshots of the headless backend, and
// the pictures the tests look at).
#pragma once

#include <string>

#include "platform/platform.h"

namespace plat {
bool WritePng(const std::string& path, const PixelView& picture);
}  // namespace plat
