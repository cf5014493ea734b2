#include "database/trainers.h"

MemoryBlock g_TrainerMem;
WorldTable g_TrainerTable(g_TrainerMem, kTrainerLayout);
MemoryBlock g_TrainerSubMem;
WorldTable g_TrainerSubTable(g_TrainerSubMem, kTrainerSubLayout);

void AllocTrainerTable() { g_TrainerTable.Alloc(); }
void FreeTrainerTable() { g_TrainerTable.Free(); }
void AllocTrainerSubTable() { g_TrainerSubTable.Alloc(); }
void FreeTrainerSubTable() { g_TrainerSubTable.Free(); }
