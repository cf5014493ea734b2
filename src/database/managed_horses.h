// The player's managed-horse slots.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kManagedHorseCount = 36;
inline constexpr uint32_t kManagedHorseRecordSize = 208;
inline constexpr TableLayout kManagedHorseLayout{"managed horses", kManagedHorseCount, kManagedHorseRecordSize, {}};
static_assert(kManagedHorseLayout.ImageSize() == 7'696);

extern MemoryBlock g_ManagedHorseMem;
extern WorldTable g_ManagedHorseTable;

void AllocManagedHorses();
void FreeManagedHorses();
