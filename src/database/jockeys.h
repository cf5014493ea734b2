// Jockeys: detailed records for ids 0..239, short records for 240..399 (record = id - 240).
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kJockeyCount = 240;
inline constexpr uint32_t kJockeyRecordSize = 88;
inline constexpr TableLayout kJockeyLayout{"jockeys", kJockeyCount, kJockeyRecordSize, {}};
static_assert(kJockeyLayout.ImageSize() == 21'208);

inline constexpr uint16_t kJockeySubCount = 160;
inline constexpr uint32_t kJockeySubRecordSize = 56;
inline constexpr TableLayout kJockeySubLayout{"short jockeys", kJockeySubCount, kJockeySubRecordSize, {}};
static_assert(kJockeySubLayout.ImageSize() == 9'016);

extern MemoryBlock g_JockeyMem;
extern WorldTable g_JockeyTable;
extern MemoryBlock g_JockeySubMem;
extern WorldTable g_JockeySubTable;

void AllocJockeyTable();
void FreeJockeyTable();
void AllocJockeySubTable();
void FreeJockeySubTable();
