#include "database/hall_of_fame.h"

#include "database/name_index.h"

MemoryBlock g_HallOfFameMem;
WorldTable g_HallOfFameTable(g_HallOfFameMem, kHallOfFameLayout);

void AllocHallOfFame() { g_HallOfFameTable.Alloc(); }
void FreeHallOfFame() { g_HallOfFameTable.Free(); }

// The hall-of-fame horses hold no names yet: nothing for the duplicate-name index.
void AddHallOfFameNamesToIndex(TakenNameSink) {}
