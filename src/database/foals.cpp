#include "database/foals.h"

MemoryBlock g_FoalMem;
WorldTable g_FoalTable(g_FoalMem, kFoalLayout);

void AllocFoalTable() { g_FoalTable.Alloc(); }
void FreeFoalTable() { g_FoalTable.Free(); }
