#include "database/farms.h"

MemoryBlock g_FarmMem;
WorldTable g_FarmTable(g_FarmMem, kFarmLayout);
MemoryBlock g_FarmSubMem;
WorldTable g_FarmSubTable(g_FarmSubMem, kFarmSubLayout);

void AllocFarmTable() { g_FarmTable.Alloc(); }
void FreeFarmTable() { g_FarmTable.Free(); }
void AllocFarmSubTable() { g_FarmSubTable.Alloc(); }
void FreeFarmSubTable() { g_FarmSubTable.Free(); }
