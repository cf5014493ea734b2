// Ability records: the speed, stamina and the other abilities of every horse, one record per AbilityId.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kAbilityCount = 15160;
inline constexpr uint32_t kAbilityRecordSize = 12;
inline constexpr TableLayout kAbilityLayout{"abilities", kAbilityCount, kAbilityRecordSize, {}};
static_assert(kAbilityLayout.ImageSize() == 181'932);

extern MemoryBlock g_AbilityMem;
extern WorldTable g_AbilityTable;

void AllocAbilityTable();
void FreeAbilityTable();
