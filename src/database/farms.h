// Farms: detailed records for ids 0..47, short records for 48..97 (record = id - 48).
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFarmCount = 48;
inline constexpr uint32_t kFarmRecordSize = 72;
inline constexpr TableLayout kFarmLayout{"farms", kFarmCount, kFarmRecordSize, {}};
static_assert(kFarmLayout.ImageSize() == 3'528);

inline constexpr uint16_t kFarmSubCount = 50;
inline constexpr uint32_t kFarmSubRecordSize = 32;
inline constexpr TableLayout kFarmSubLayout{"short farms", kFarmSubCount, kFarmSubRecordSize, {}};
static_assert(kFarmSubLayout.ImageSize() == 1'632);

extern MemoryBlock g_FarmMem;
extern WorldTable g_FarmTable;
extern MemoryBlock g_FarmSubMem;
extern WorldTable g_FarmSubTable;

void AllocFarmTable();
void FreeFarmTable();
void AllocFarmSubTable();
void FreeFarmSubTable();
