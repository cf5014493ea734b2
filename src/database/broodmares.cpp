#include "database/broodmares.h"

MemoryBlock g_BroodmareMem;
WorldTable g_BroodmareTable(g_BroodmareMem, kBroodmareLayout);

void AllocBroodmareTable() { g_BroodmareTable.Alloc(); }
void FreeBroodmareTable() { g_BroodmareTable.Free(); }
void LoadBroodmareTable(const void* source) { g_BroodmareTable.LoadImage(source); }
void* SaveBroodmareTable(void* destination) { return g_BroodmareTable.SaveImage(destination); }

const char* GetBroodmareNameForm(uint32_t, uint32_t) { return ""; }
const char* GetBroodmareName(uint32_t) { return ""; }
