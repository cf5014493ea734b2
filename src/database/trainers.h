// Trainers: detailed records for ids 0..99, short records for 100..221 (record = id - 100).
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kTrainerCount = 100;
inline constexpr uint32_t kTrainerRecordSize = 76;
inline constexpr TableLayout kTrainerLayout{"trainers", kTrainerCount, kTrainerRecordSize, {}};
static_assert(kTrainerLayout.ImageSize() == 7'676);

inline constexpr uint16_t kTrainerSubCount = 122;
inline constexpr uint32_t kTrainerSubRecordSize = 60;
inline constexpr TableLayout kTrainerSubLayout{"short trainers", kTrainerSubCount, kTrainerSubRecordSize, {}};
static_assert(kTrainerSubLayout.ImageSize() == 7'380);

extern MemoryBlock g_TrainerMem;
extern WorldTable g_TrainerTable;
extern MemoryBlock g_TrainerSubMem;
extern WorldTable g_TrainerSubTable;

void AllocTrainerTable();
void FreeTrainerTable();
void AllocTrainerSubTable();
void FreeTrainerSubTable();
