#include "database/sire_lines.h"

#include "database/name_index.h"

MemoryBlock g_SireLineMem;
WorldTable g_SireLineTable(g_SireLineMem, kSireLineLayout);

void AllocSireLines() { g_SireLineTable.Alloc(); }
void FreeSireLines() { g_SireLineTable.Free(); }
void LoadSireLinesImage(const void* source) { g_SireLineTable.LoadImage(source); }
void* SaveSireLinesImage(void* destination) { return g_SireLineTable.SaveImage(destination); }

// The sire lines hold no names yet: nothing for the duplicate-name index.
void AddSireLineNamesToIndex(TakenNameSink) {}
