// What stops the world generation, as its tests read it.
#pragma once

#include <functional>
#include <string>

#include "world_writer.h"

// The message of the GenerationError that f throws; empty when it throws none.
inline std::string Message(const std::function<void()>& f)
{
    try {
        f();
    } catch (const world::GenerationError& e) {
        return e.what();
    }
    return "";
}
