// The career records of notable pedigree entries.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kCareerCount = 1000;
inline constexpr uint32_t kCareerRecordSize = 16;
inline constexpr TableLayout kCareerLayout{"careers", kCareerCount, kCareerRecordSize, {}};
static_assert(kCareerLayout.ImageSize() == 16'016);

extern MemoryBlock g_CareerMem;
extern WorldTable g_CareerTable;

void AllocCareerTable();
void FreeCareerTable();
