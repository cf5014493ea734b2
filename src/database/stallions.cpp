#include "database/stallions.h"

MemoryBlock g_StallionMem;
WorldTable g_StallionTable(g_StallionMem, kStallionLayout);

void AllocStallionTable() { g_StallionTable.Alloc(); }
void FreeStallionTable() { g_StallionTable.Free(); }
