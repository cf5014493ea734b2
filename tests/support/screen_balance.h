// What a screen must leave as it found it once it has opened and closed: the work and small
// pools, the screen updates, the cursor stack, the window stack and the compositor's surfaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/memory_block.h"

class Window;
struct WindowDib;

struct ScreenBalance {
    MemoryPool::Use work, small;
    int32_t updateNesting = 0;
    int32_t cursorDepth = 0;
    std::vector<const Window*> windows;     // the main window's stack, top first
    std::vector<const WindowDib*> surfaces; // the compositor's list

    static ScreenBalance Take();
    bool operator==(const ScreenBalance&) const = default;
    // Where two balances differ, for a failure's message.
    std::string DifferenceFrom(const ScreenBalance& before) const;
};
