#include "database/stallions.h"

#include "database/name_index.h"

MemoryBlock g_StallionMem;
WorldTable g_StallionTable(g_StallionMem, kStallionLayout);

void AllocStallionTable() { g_StallionTable.Alloc(); }
void FreeStallionTable() { g_StallionTable.Free(); }

// The stallions' notable offspring hold no names yet: nothing for the duplicate-name index.
void AddNotableOffspringNamesToIndex(TakenNameSink) {}
