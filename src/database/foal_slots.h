// The player's foal slots.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFoalSlotCount = 40;
inline constexpr uint32_t kFoalSlotRecordSize = 132;
inline constexpr TableLayout kFoalSlotLayout{"foal slots", kFoalSlotCount, kFoalSlotRecordSize, {}};
static_assert(kFoalSlotLayout.ImageSize() == 5'412);

extern MemoryBlock g_FoalSlotMem;
extern WorldTable g_FoalSlotTable;

void AllocFoalSlots();
void FreeFoalSlots();

// The slot holding the player's young horse, 40 when none; and a slot's given name. They stand in
// until the slots are built: no slot holds a horse, and every slot's name is empty.
uint32_t FindFoalSlot(uint32_t foal);
const char* GetFoalSlotName(uint32_t slot);
