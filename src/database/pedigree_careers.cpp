#include "database/pedigree_careers.h"

MemoryBlock g_CareerMem;
WorldTable g_CareerTable(g_CareerMem, kCareerLayout);

void AllocCareerTable() { g_CareerTable.Alloc(); }
void FreeCareerTable() { g_CareerTable.Free(); }
void LoadCareerTable(const void* source) { g_CareerTable.LoadImage(source); }
void* SaveCareerTable(void* destination) { return g_CareerTable.SaveImage(destination); }
