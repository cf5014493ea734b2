#include "database/abilities.h"

MemoryBlock g_AbilityMem;
WorldTable g_AbilityTable(g_AbilityMem, kAbilityLayout);

void AllocAbilityTable() { g_AbilityTable.Alloc(); }
void FreeAbilityTable() { g_AbilityTable.Free(); }
