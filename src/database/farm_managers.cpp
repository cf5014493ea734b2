#include "database/farm_managers.h"

MemoryBlock g_FarmManagerMem;
WorldTable g_FarmManagerTable(g_FarmManagerMem, kFarmManagerLayout);
MemoryBlock g_FarmManagerSubMem;
WorldTable g_FarmManagerSubTable(g_FarmManagerSubMem, kFarmManagerSubLayout);

void AllocFarmManagerTable() { g_FarmManagerTable.Alloc(); }
void FreeFarmManagerTable() { g_FarmManagerTable.Free(); }
void AllocFarmManagerSubTable() { g_FarmManagerSubTable.Alloc(); }
void FreeFarmManagerSubTable() { g_FarmManagerSubTable.Free(); }
