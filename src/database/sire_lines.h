// Sire lines and their statistics.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kSireLineCount = 100;
inline constexpr uint32_t kSireLineRecordSize = 64;
inline constexpr TableLayout kSireLineLayout{"sire lines", kSireLineCount, kSireLineRecordSize, {}};
static_assert(kSireLineLayout.ImageSize() == 6'464);

extern MemoryBlock g_SireLineMem;
extern WorldTable g_SireLineTable;

void AllocSireLines();
void FreeSireLines();
