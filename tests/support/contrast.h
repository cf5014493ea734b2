// How well one 16-bit colour reads on another: the contrast of their relative luminances, from 1
// (the same) to 21 (black on white). Text wants 4.5 or more.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

inline double ContrastRatio(uint16_t a, uint16_t b)
{
    auto luminance = [](uint16_t c) {
        auto channel = [](uint32_t five) {
            const double v = double(five * 255 / 31) / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c >> 10 & 31) + 0.7152 * channel(c >> 5 & 31) + 0.0722 * channel(c & 31);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
