#include "database/race_horses_short.h"

MemoryBlock g_RaceHorseSubMem;
WorldTable g_RaceHorseSubTable(g_RaceHorseSubMem, kRaceHorseSubLayout);

void AllocRaceHorseSubTable() { g_RaceHorseSubTable.Alloc(); }
void FreeRaceHorseSubTable() { g_RaceHorseSubTable.Free(); }
