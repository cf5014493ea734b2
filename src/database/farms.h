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

// The farm calls of the owners and the owner-file import. They stand in until the farm records
// exist: no farm is found (98), nothing is stored, and each writer records its call.
uint32_t GetFarmManager(uint32_t farm);  // 102
uint32_t GetFarmScale(uint32_t farm);    // 0
int SetFarmManager(uint32_t farm, uint32_t manager);
uint32_t FindFreeOwnerFileFarm();        // 98
void ResetFarm(uint32_t farm);
// The 72-byte farm record of an owner file over the owner's farm in 33..40.
void ImportOwnerFarm(uint32_t owner, const void* record);
