// Farm managers: detailed records for ids 0..4, short records for 5..101 (record = id - 5).
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFarmManagerCount = 5;
inline constexpr uint32_t kFarmManagerRecordSize = 44;
inline constexpr TableLayout kFarmManagerLayout{"farm managers", kFarmManagerCount, kFarmManagerRecordSize, {}};
static_assert(kFarmManagerLayout.ImageSize() == 264);

inline constexpr uint16_t kFarmManagerSubCount = 97;
inline constexpr uint32_t kFarmManagerSubRecordSize = 40;
inline constexpr TableLayout kFarmManagerSubLayout{"short farm managers", kFarmManagerSubCount, kFarmManagerSubRecordSize, {}};
static_assert(kFarmManagerSubLayout.ImageSize() == 3'920);

extern MemoryBlock g_FarmManagerMem;
extern WorldTable g_FarmManagerTable;
extern MemoryBlock g_FarmManagerSubMem;
extern WorldTable g_FarmManagerSubTable;

void AllocFarmManagerTable();
void FreeFarmManagerTable();
void AllocFarmManagerSubTable();
void FreeFarmManagerSubTable();

// The farm-manager calls of the owner-file import. They stand in until the manager records
// exist: no manager is found (102), names read empty, nothing is stored, and each writer
// records its call: the value it was given, the manager's id for the resets and names.
uint32_t FindFreeOwnerFileFarmManager();  // 102
void ResetFarmManager(uint32_t manager);
const char* GetFarmManagerFamilyName(uint32_t manager);
const char* GetFarmManagerGivenName(uint32_t manager);
const char* GetFarmManagerReadingField(uint32_t manager);
int SetFarmManagerFamilyName(uint32_t manager, const char* text);
int SetFarmManagerGivenName(uint32_t manager, const char* text);
int SetFarmManagerReadingField(uint32_t manager, const char* packed);
int SetFarmManagerAppraisalLevel(uint32_t manager, uint32_t level);
int SetFarmManagerBreedingLevel(uint32_t manager, uint32_t level);
int SetFarmManagerPedigreeLevel(uint32_t manager, uint32_t level);
int SetFarmManagerRearingLevel(uint32_t manager, uint32_t level);
int SetFarmManagerPolicy(uint32_t manager, uint32_t policy);
int SetFarmManagerFemale(uint32_t manager, uint32_t female);
