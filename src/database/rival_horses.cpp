#include "database/rival_horses.h"

MemoryBlock g_RivalHorseMem;
WorldTable g_RivalHorseTable(g_RivalHorseMem, kRivalHorseLayout);

void AllocRivalHorses() { g_RivalHorseTable.Alloc(); }
void FreeRivalHorses() { g_RivalHorseTable.Free(); }
