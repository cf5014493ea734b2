// The pedigree registry.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kPedigreeCount = 20000;
inline constexpr uint32_t kPedigreeRecordSize = 16;
inline constexpr TableLayout kPedigreeLayout{"pedigree entries", kPedigreeCount, kPedigreeRecordSize, {}};
static_assert(kPedigreeLayout.ImageSize() == 320'016);

extern MemoryBlock g_PedigreeMem;
extern WorldTable g_PedigreeTable;

void AllocPedigreeTable();
void FreePedigreeTable();
