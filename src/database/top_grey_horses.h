// The top grey horse of each of the two home regions.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kTopGreyHorseCount = 2;
inline constexpr uint32_t kTopGreyHorseRecordSize = 68;
inline constexpr TableLayout kTopGreyHorseLayout{"top grey horses", kTopGreyHorseCount, kTopGreyHorseRecordSize, {}};
static_assert(kTopGreyHorseLayout.ImageSize() == 204);

extern MemoryBlock g_TopGreyHorseMem;
extern WorldTable g_TopGreyHorseTable;

void AllocTopGreyHorses();
void FreeTopGreyHorses();
