#include "database/managed_horses.h"

MemoryBlock g_ManagedHorseMem;
WorldTable g_ManagedHorseTable(g_ManagedHorseMem, kManagedHorseLayout);

void AllocManagedHorses() { g_ManagedHorseTable.Alloc(); }
void FreeManagedHorses() { g_ManagedHorseTable.Free(); }
