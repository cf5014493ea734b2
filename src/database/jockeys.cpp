#include "database/jockeys.h"

MemoryBlock g_JockeyMem;
WorldTable g_JockeyTable(g_JockeyMem, kJockeyLayout);
MemoryBlock g_JockeySubMem;
WorldTable g_JockeySubTable(g_JockeySubMem, kJockeySubLayout);

void AllocJockeyTable() { g_JockeyTable.Alloc(); }
void FreeJockeyTable() { g_JockeyTable.Free(); }
void AllocJockeySubTable() { g_JockeySubTable.Alloc(); }
void FreeJockeySubTable() { g_JockeySubTable.Free(); }
