// Seeds of the random generator chosen for the draws a test needs.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "framework/random.h"

// One draw of RandomBelow (n) and what it must give: a value, -1 anything but 0, -2 anything.
struct SeedDraw {
    uint16_t n;
    int32_t value;
};

// The first seed whose draws come out as listed.
inline uint32_t SeedFor(std::initializer_list<SeedDraw> draws)
{
    for (uint32_t seed = 1;; ++seed) {
        RandomSeed(seed);
        bool fits = true;
        for (const SeedDraw& d : draws) {
            const uint16_t v = RandomBelow(d.n);
            if (d.value == -2) continue;
            if (d.value < 0 ? v == 0 : v != uint16_t(d.value)) {
                fits = false;
                break;
            }
        }
        if (fits) return seed;
    }
}
