#include "database/pedigrees.h"

#include "database/name_index.h"

MemoryBlock g_PedigreeMem;
WorldTable g_PedigreeTable(g_PedigreeMem, kPedigreeLayout);

void AllocPedigreeTable() { g_PedigreeTable.Alloc(); }
void FreePedigreeTable() { g_PedigreeTable.Free(); }
void LoadPedigreeTable(const void* source) { g_PedigreeTable.LoadImage(source); }
void* SavePedigreeTable(void* destination) { return g_PedigreeTable.SaveImage(destination); }

uint32_t GetPedigreeLine(uint32_t) { return 100; }

// The pedigree entries hold no names yet: nothing for the duplicate-name index.
void AddPedigreeNamesToIndex(TakenNameSink) {}
