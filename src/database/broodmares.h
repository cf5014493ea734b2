// Broodmares.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kBroodmareCount = 2310;
inline constexpr uint32_t kBroodmareRecordSize = 20;
inline constexpr TableLayout kBroodmareLayout{"broodmares", kBroodmareCount, kBroodmareRecordSize, {}};
static_assert(kBroodmareLayout.ImageSize() == 46'220);

extern MemoryBlock g_BroodmareMem;
extern WorldTable g_BroodmareTable;

void AllocBroodmareTable();
void FreeBroodmareTable();
