#include "database/farm_managers.h"

#include "database/stand_ins.h"

MemoryBlock g_FarmManagerMem;
WorldTable g_FarmManagerTable(g_FarmManagerMem, kFarmManagerLayout);
MemoryBlock g_FarmManagerSubMem;
WorldTable g_FarmManagerSubTable(g_FarmManagerSubMem, kFarmManagerSubLayout);

void AllocFarmManagerTable() { g_FarmManagerTable.Alloc(); }
void FreeFarmManagerTable() { g_FarmManagerTable.Free(); }
void AllocFarmManagerSubTable() { g_FarmManagerSubTable.Alloc(); }
void FreeFarmManagerSubTable() { g_FarmManagerSubTable.Free(); }

namespace {
int Recorded(const char* name, uint32_t argument)
{
    RecordStandInCall(name, argument);
    return 0;
}
}  // namespace

uint32_t FindFreeOwnerFileFarmManager() { return 102; }
void ResetFarmManager(uint32_t manager) { Recorded("ResetFarmManager", manager); }
const char* GetFarmManagerFamilyName(uint32_t) { return ""; }
const char* GetFarmManagerGivenName(uint32_t) { return ""; }
const char* GetFarmManagerReadingField(uint32_t) { return ""; }
int SetFarmManagerFamilyName(uint32_t manager, const char*) { return Recorded("SetFarmManagerFamilyName", manager); }
int SetFarmManagerGivenName(uint32_t manager, const char*) { return Recorded("SetFarmManagerGivenName", manager); }
int SetFarmManagerReadingField(uint32_t manager, const char*) { return Recorded("SetFarmManagerReadingField", manager); }
int SetFarmManagerAppraisalLevel(uint32_t, uint32_t level) { return Recorded("SetFarmManagerAppraisalLevel", level); }
int SetFarmManagerBreedingLevel(uint32_t, uint32_t level) { return Recorded("SetFarmManagerBreedingLevel", level); }
int SetFarmManagerPedigreeLevel(uint32_t, uint32_t level) { return Recorded("SetFarmManagerPedigreeLevel", level); }
int SetFarmManagerRearingLevel(uint32_t, uint32_t level) { return Recorded("SetFarmManagerRearingLevel", level); }
int SetFarmManagerPolicy(uint32_t, uint32_t policy) { return Recorded("SetFarmManagerPolicy", policy); }
int SetFarmManagerFemale(uint32_t, uint32_t female) { return Recorded("SetFarmManagerFemale", female); }
