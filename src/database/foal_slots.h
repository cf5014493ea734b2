// The player's foal slots.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFoalSlotCount = 40;
inline constexpr uint32_t kFoalSlotRecordSize = 132;
inline constexpr TableLayout kFoalSlotLayout{"foal slots", kFoalSlotCount, kFoalSlotRecordSize, {}};
static_assert(kFoalSlotLayout.ImageSize() == 5'412);

extern MemoryBlock g_FoalSlotMem;
extern WorldTable g_FoalSlotTable;

void AllocFoalSlots();
void FreeFoalSlots();
