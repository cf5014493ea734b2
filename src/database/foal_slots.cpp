#include "database/foal_slots.h"

MemoryBlock g_FoalSlotMem;
WorldTable g_FoalSlotTable(g_FoalSlotMem, kFoalSlotLayout);

void AllocFoalSlots() { g_FoalSlotTable.Alloc(); }
void FreeFoalSlots() { g_FoalSlotTable.Free(); }

uint32_t FindFoalSlot(uint32_t) { return kFoalSlotCount; }
const char* GetFoalSlotName(uint32_t) { return ""; }
