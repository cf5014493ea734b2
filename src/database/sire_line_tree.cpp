#include "database/sire_line_tree.h"

#include "database/name_index.h"

MemoryBlock g_SireLineTreeMem;
WorldTable g_SireLineTreeTable(g_SireLineTreeMem, kSireLineTreeLayout);

void AllocSireLineTree() { g_SireLineTreeTable.Alloc(); }
void FreeSireLineTree() { g_SireLineTreeTable.Free(); }
void LoadSireLineTreeImage(const void* source) { g_SireLineTreeTable.LoadImage(source); }
void* SaveSireLineTreeImage(void* destination) { return g_SireLineTreeTable.SaveImage(destination); }

// The tree entries hold no names yet: nothing for the duplicate-name index.
void AddSireLineTreeNamesToIndex(TakenNameSink) {}
