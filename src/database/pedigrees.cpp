#include "database/pedigrees.h"

MemoryBlock g_PedigreeMem;
WorldTable g_PedigreeTable(g_PedigreeMem, kPedigreeLayout);

void AllocPedigreeTable() { g_PedigreeTable.Alloc(); }
void FreePedigreeTable() { g_PedigreeTable.Free(); }
