#include "database/pedigrees.h"

#include "database/name_index.h"

MemoryBlock g_PedigreeMem;
WorldTable g_PedigreeTable(g_PedigreeMem, kPedigreeLayout);

void AllocPedigreeTable() { g_PedigreeTable.Alloc(); }
void FreePedigreeTable() { g_PedigreeTable.Free(); }

// The pedigree entries hold no names yet: nothing for the duplicate-name index.
void AddPedigreeNamesToIndex(TakenNameSink) {}
