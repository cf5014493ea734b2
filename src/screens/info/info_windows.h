// What the information windows of horses and persons share with the screens that open them:
// the results that end a browse and the commands a caller adds to one horse's window.
#pragma once

#include <cstdint>

// Results that end a browse: 5 closes (the command that opened it ends), 7 chooses the visit of
// the shown person.
inline constexpr int32_t kInfoBrowseClose = 5;
inline constexpr int32_t kInfoBrowseVisit = 7;

// A command a caller adds to the window of one horse: its caption, and the window's result when
// it is chosen.
struct InfoWindowCommand {
    const char* caption;
    int32_t result;
};
inline constexpr int32_t kInfoWindowCommands = 2;
