// Foals and young horses.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFoalCount = 2400;
inline constexpr uint32_t kFoalRecordSize = 20;
inline constexpr TableLayout kFoalLayout{"foals", kFoalCount, kFoalRecordSize, {}};
static_assert(kFoalLayout.ImageSize() == 48'020);

extern MemoryBlock g_FoalMem;
extern WorldTable g_FoalTable;

void AllocFoalTable();
void FreeFoalTable();
