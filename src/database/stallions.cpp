#include "database/stallions.h"

#include "database/name_index.h"

MemoryBlock g_StallionMem;
WorldTable g_StallionTable(g_StallionMem, kStallionLayout);

void AllocStallionTable() { g_StallionTable.Alloc(); }
void FreeStallionTable() { g_StallionTable.Free(); }
void LoadStallionTable(const void* source) { g_StallionTable.LoadImage(source); }
void* SaveStallionTable(void* destination) { return g_StallionTable.SaveImage(destination); }

const char* GetStallionNameInForm(uint32_t, uint32_t) { return ""; }
const char* GetStallionName(uint32_t) { return ""; }
uint32_t GetStallionPedigree(uint32_t) { return 20000; }

// The stallions' notable offspring hold no names yet: nothing for the duplicate-name index.
void AddNotableOffspringNamesToIndex(TakenNameSink) {}
