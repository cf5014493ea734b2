#include "database/managed_horses.h"

#include "database/stand_ins.h"

MemoryBlock g_ManagedHorseMem;
WorldTable g_ManagedHorseTable(g_ManagedHorseMem, kManagedHorseLayout);

void AllocManagedHorses() { g_ManagedHorseTable.Alloc(); }
void FreeManagedHorses() { g_ManagedHorseTable.Free(); }

uint32_t ManagedHorseSlot(uint32_t) { return kManagedHorseSlotNone; }
uint32_t GetManagedHorseGear1(uint32_t) { return 0; }
uint32_t GetManagedHorseGear2(uint32_t) { return 0; }
uint32_t GetManagedHorseGear3(uint32_t) { return 0; }
uint32_t GetManagedHorseGearFlag(uint32_t) { return 0; }
void InsertRestIntoPlan(uint32_t slot, uint32_t weeks) { RecordStandInCall("InsertRestIntoPlan", int64_t(slot) * 1000 + weeks); }
