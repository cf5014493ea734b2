// A full 800x600 frame painted with every pixel kernel: the eleven blend levels, XOR, AND
// and OR, the transparent copy, darkening and patterned lines. The on-screen and headless
// tests present it and check what comes out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct TestFrame {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    std::vector<uint16_t> pixels;  // bottom-up rows, as the screen's back buffer keeps them

    TestFrame();
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(kHeight - 1 - y) * kWidth + x]; }
    plat::PixelView View() const;
};
