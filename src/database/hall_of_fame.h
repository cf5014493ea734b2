// The hall of fame: 30 retired horses.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kHallOfFameCount = 30;
inline constexpr uint32_t kHallOfFameRecordSize = 7612;
inline constexpr TableLayout kHallOfFameLayout{"hall of fame", kHallOfFameCount, kHallOfFameRecordSize, {}};
static_assert(kHallOfFameLayout.ImageSize() == 235'972);

extern MemoryBlock g_HallOfFameMem;
extern WorldTable g_HallOfFameTable;

void AllocHallOfFame();
void FreeHallOfFame();
