#include "database/top_grey_horses.h"

MemoryBlock g_TopGreyHorseMem;
WorldTable g_TopGreyHorseTable(g_TopGreyHorseMem, kTopGreyHorseLayout);

void AllocTopGreyHorses() { g_TopGreyHorseTable.Alloc(); }
void FreeTopGreyHorses() { g_TopGreyHorseTable.Free(); }
void LoadTopGreyHorsesImage(const void* source) { g_TopGreyHorseTable.LoadImage(source); }
void* SaveTopGreyHorsesImage(void* destination) { return g_TopGreyHorseTable.SaveImage(destination); }
