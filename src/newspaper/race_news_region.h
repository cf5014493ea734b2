// The race news of last week as the front page and the race pages share it in the viewer's
// work block (the race news fills it).
#pragma once

#include <cstdint>

inline constexpr uint32_t kRaceNewsCodes = 16;

struct RaceNewsRegion {
    int32_t topRaceCount;     // the week's top races told
    int32_t secondCount;
    uint16_t raceCodes[kRaceNewsCodes];
};
