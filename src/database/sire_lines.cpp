#include "database/sire_lines.h"

#include "database/name_index.h"

MemoryBlock g_SireLineMem;
WorldTable g_SireLineTable(g_SireLineMem, kSireLineLayout);

void AllocSireLines() { g_SireLineTable.Alloc(); }
void FreeSireLines() { g_SireLineTable.Free(); }

// The sire lines hold no names yet: nothing for the duplicate-name index.
void AddSireLineNamesToIndex(TakenNameSink) {}
