// Where the standing-in graphics builders leave their plain pictures and the standing-in views
// find them: in the scenery buffer the start area's and the straight's top pictures and the turf's
// colour, in the sprite buffer a number plate per runner and sprite set.
#pragma once

#include <cstdint>

inline constexpr int32_t kStandInTopWidth = 800, kStandInTopHeight = 40;
inline constexpr uint32_t kStandInTopBytes = uint32_t(kStandInTopWidth * kStandInTopHeight * 2);
inline constexpr uint32_t kStandInStartTopOffset = 0;
inline constexpr uint32_t kStandInStraightTopOffset = kStandInTopBytes;
inline constexpr uint32_t kStandInTurfColourOffset = 2 * kStandInTopBytes;

inline constexpr int32_t kPlateWidth = 36, kPlateHeight = 22;
inline constexpr uint32_t kPlateBytes = uint32_t(kPlateWidth * kPlateHeight * 2);
// Plate sets: walking (the gate) and galloping (the race).
inline constexpr uint32_t kWalkingPlates = 0, kGallopPlates = 1;
inline constexpr uint32_t StandInPlateOffset(uint32_t set, uint32_t runner) { return (set * 18 + runner) * kPlateBytes; }
