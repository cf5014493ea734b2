#include "database/sire_lines.h"

MemoryBlock g_SireLineMem;
WorldTable g_SireLineTable(g_SireLineMem, kSireLineLayout);

void AllocSireLines() { g_SireLineTable.Alloc(); }
void FreeSireLines() { g_SireLineTable.Free(); }
