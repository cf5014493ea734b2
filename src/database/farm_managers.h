// Farm managers: detailed records for ids 0..4, short records for 5..101 (record = id - 5).
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFarmManagerCount = 5;
inline constexpr uint32_t kFarmManagerRecordSize = 44;
inline constexpr TableLayout kFarmManagerLayout{"farm managers", kFarmManagerCount, kFarmManagerRecordSize, {}};
static_assert(kFarmManagerLayout.ImageSize() == 264);

inline constexpr uint16_t kFarmManagerSubCount = 97;
inline constexpr uint32_t kFarmManagerSubRecordSize = 40;
inline constexpr TableLayout kFarmManagerSubLayout{"short farm managers", kFarmManagerSubCount, kFarmManagerSubRecordSize, {}};
static_assert(kFarmManagerSubLayout.ImageSize() == 3'920);

extern MemoryBlock g_FarmManagerMem;
extern WorldTable g_FarmManagerTable;
extern MemoryBlock g_FarmManagerSubMem;
extern WorldTable g_FarmManagerSubTable;

void AllocFarmManagerTable();
void FreeFarmManagerTable();
void AllocFarmManagerSubTable();
void FreeFarmManagerSubTable();
