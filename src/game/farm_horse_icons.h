// The horses standing in the paddock of the player's farm on the home screen: broodmares in the
// first three months, then this year's foals with their dams. Point 0 of each scenery's row of
// the spot table is where the home screen draws its weekly decorations; points 1..4 are the
// places for horses, (0, 0) none; all are relative to the scenery's paddock rectangle (its
// kind-2 spot).
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "framework/window.h"

inline constexpr uint32_t kFarmHorseSceneries = 8;
inline constexpr uint32_t kFarmHorseSpotPoints = 5;
inline constexpr uint32_t kFarmHorseIconSlots = 3;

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

// Point k of the scenery's row; (0, 0) for a scenery or point outside the table. The paddock
// rectangle is GetFarmStableRect's.
Point FarmHorseSpot(uint32_t scenery, uint32_t point);

// An animated mare and an animated foal on the farm: windows of their own over the scene.
class MareIcon : public Window {};
class FoalIcon : public Window {};
