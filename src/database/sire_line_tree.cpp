#include "database/sire_line_tree.h"

MemoryBlock g_SireLineTreeMem;
WorldTable g_SireLineTreeTable(g_SireLineTreeMem, kSireLineTreeLayout);

void AllocSireLineTree() { g_SireLineTreeTable.Alloc(); }
void FreeSireLineTree() { g_SireLineTreeTable.Free(); }
