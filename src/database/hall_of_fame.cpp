#include "database/hall_of_fame.h"

MemoryBlock g_HallOfFameMem;
WorldTable g_HallOfFameTable(g_HallOfFameMem, kHallOfFameLayout);

void AllocHallOfFame() { g_HallOfFameTable.Alloc(); }
void FreeHallOfFame() { g_HallOfFameTable.Free(); }
