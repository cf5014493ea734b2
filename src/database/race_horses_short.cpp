#include "database/race_horses_short.h"

#include "database/name_index.h"

MemoryBlock g_RaceHorseSubMem;
WorldTable g_RaceHorseSubTable(g_RaceHorseSubMem, kRaceHorseSubLayout);

void AllocRaceHorseSubTable() { g_RaceHorseSubTable.Alloc(); }
void FreeRaceHorseSubTable() { g_RaceHorseSubTable.Free(); }

// The short records' dams hold no names yet: nothing for the duplicate-name index.
void AddShortHorseDamNamesToIndex(TakenNameSink) {}
