#include "database/farms.h"

#include "database/stand_ins.h"

MemoryBlock g_FarmMem;
WorldTable g_FarmTable(g_FarmMem, kFarmLayout);
MemoryBlock g_FarmSubMem;
WorldTable g_FarmSubTable(g_FarmSubMem, kFarmSubLayout);

void AllocFarmTable() { g_FarmTable.Alloc(); }
void FreeFarmTable() { g_FarmTable.Free(); }
void AllocFarmSubTable() { g_FarmSubTable.Alloc(); }
void FreeFarmSubTable() { g_FarmSubTable.Free(); }

uint32_t GetFarmManager(uint32_t) { return 102; }
uint32_t GetFarmScale(uint32_t) { return 0; }
int SetFarmManager(uint32_t farm, uint32_t)
{
    RecordStandInCall("SetFarmManager", farm);
    return 0;
}
uint32_t FindFreeOwnerFileFarm() { return 98; }
void ResetFarm(uint32_t farm) { RecordStandInCall("ResetFarm", farm); }
void ImportOwnerFarm(uint32_t owner, const void*) { RecordStandInCall("ImportOwnerFarm", owner); }
