// Where the horses of the home screen's paddock stand: for each of the eight sceneries of the
// player's farm five points (x, y), relative to the scenery's paddock rectangle (its kind-2
// spot). Point 0 is where the home screen draws its weekly decorations; points 1..4 are the
// places for horses, (0, 0) none. The art tool paints the paddocks around these places.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFarmHorseSceneries = 8;
inline constexpr uint32_t kFarmHorseSpotPoints = 5;

struct FarmHorsePoint {
    int16_t x, y;
};
inline constexpr FarmHorsePoint g_FarmHorseSpots[kFarmHorseSceneries][kFarmHorseSpotPoints] = {
    {{296, 100}, {240, 100}, {0, 0}, {196, 80}, {150, 96}},
    {{88, 104}, {128, 64}, {132, 120}, {0, 0}, {40, 72}},
    {{80, 72}, {0, 0}, {0, 0}, {24, 72}, {0, 0}},
    {{124, 64}, {0, 0}, {40, 80}, {40, 32}, {0, 0}},
    {{200, 100}, {0, 0}, {152, 100}, {112, 96}, {0, 0}},
    {{24, 64}, {0, 0}, {80, 72}, {0, 0}, {0, 0}},
    {{272, 72}, {216, 72}, {160, 88}, {0, 0}, {0, 0}},
    {{72, 64}, {152, 104}, {92, 100}, {0, 0}, {0, 0}},
};

// The horses' pictures are squares of 64 pixels, or of 48 where the paddock is one of the
// scenery's first five spots; a foal stands 12 pixels right of and 4 below its place.
inline constexpr int32_t kFarmHorseIconSizes[2] = {64, 48};
inline constexpr int32_t kFoalOffsetX = 12, kFoalOffsetY = 4;
