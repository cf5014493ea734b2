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

// Until the slots are built they stand in with what the none slot 36 gives: no horse has a slot
// (36), its gear settings and gear flag read 0, and a rest put into its plan is recorded.
inline constexpr uint32_t kManagedHorseSlotNone = 36;
uint32_t ManagedHorseSlot(uint32_t horse);
uint32_t GetManagedHorseGear1(uint32_t slot);
uint32_t GetManagedHorseGear2(uint32_t slot);
uint32_t GetManagedHorseGear3(uint32_t slot);
uint32_t GetManagedHorseGearFlag(uint32_t slot);
void InsertRestIntoPlan(uint32_t slot, uint32_t weeks);
