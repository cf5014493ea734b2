#include "database/top_grey_horses.h"

MemoryBlock g_TopGreyHorseMem;
WorldTable g_TopGreyHorseTable(g_TopGreyHorseMem, kTopGreyHorseLayout);

void AllocTopGreyHorses() { g_TopGreyHorseTable.Alloc(); }
void FreeTopGreyHorses() { g_TopGreyHorseTable.Free(); }
