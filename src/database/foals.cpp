#include "database/foals.h"

MemoryBlock g_FoalMem;
WorldTable g_FoalTable(g_FoalMem, kFoalLayout);

void AllocFoalTable() { g_FoalTable.Alloc(); }
void FreeFoalTable() { g_FoalTable.Free(); }
void LoadFoalTable(const void* source) { g_FoalTable.LoadImage(source); }
void* SaveFoalTable(void* destination) { return g_FoalTable.SaveImage(destination); }
