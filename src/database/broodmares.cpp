#include "database/broodmares.h"

MemoryBlock g_BroodmareMem;
WorldTable g_BroodmareTable(g_BroodmareMem, kBroodmareLayout);

void AllocBroodmareTable() { g_BroodmareTable.Alloc(); }
void FreeBroodmareTable() { g_BroodmareTable.Free(); }
