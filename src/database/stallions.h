// Stallions.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kStallionCount = 450;
inline constexpr uint32_t kStallionRecordSize = 80;
inline constexpr TableLayout kStallionLayout{"stallions", kStallionCount, kStallionRecordSize, {}};
static_assert(kStallionLayout.ImageSize() == 36'080);

extern MemoryBlock g_StallionMem;
extern WorldTable g_StallionTable;

void AllocStallionTable();
void FreeStallionTable();
