#include "person_tables.h"

#include "database/abilities.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/rival_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"

namespace {

struct TableCalls {
    void (*alloc)();
    void (*free)();
};

const TableCalls kTables[] = {
    {AllocOwnerTable, FreeOwnerTable},
    {AllocOwnerSubTable, FreeOwnerSubTable},
    {AllocOwnerPrefTable, FreeOwnerPrefTable},
    {AllocOrganizationTable, FreeOrganizationTable},
    {AllocSpecialPersonTable, FreeSpecialPersonTable},
    {AllocFarmTable, FreeFarmTable},
    {AllocFarmSubTable, FreeFarmSubTable},
    {AllocFarmManagerTable, FreeFarmManagerTable},
    {AllocFarmManagerSubTable, FreeFarmManagerSubTable},
    {AllocTrainerTable, FreeTrainerTable},
    {AllocTrainerSubTable, FreeTrainerSubTable},
    {AllocJockeyTable, FreeJockeyTable},
    {AllocJockeySubTable, FreeJockeySubTable},
    {AllocRivalHorses, FreeRivalHorses},
    {AllocChronology, FreeChronology},
    {AllocUserNamePool, FreeUserNamePool},
};

// The horse tables, unless the test's own fixture has them already.
const TableCalls kHorseTables[] = {
    {AllocAbilityTable, FreeAbilityTable},
    {AllocRaceHorseTable, FreeRaceHorseTable},
    {AllocRaceHorseSubTable, FreeRaceHorseSubTable},
};

}  // namespace

PersonTables::PersonTables()
{
    for (const TableCalls& t : kTables) t.alloc();
    g_CustomFaceMem.bAlloc(kCustomFaceMemSize);
    ownsHorseTables_ = g_RaceHorseTable.Data() == nullptr;
    if (ownsHorseTables_)
        for (const TableCalls& t : kHorseTables) t.alloc();
    // No race horse yet: every id free, as a world without horses has them.
    for (uint32_t id = 0; id < kRaceHorseCount; ++id)
        WriteRecordValues(GetRaceHorseRecord(id), kRaceHorseRecordSize, kRaceHorseResetValues);
    for (uint32_t index = 0; index < kRaceHorseSubCount; ++index) ResetRaceHorseSub(index);
}

PersonTables::~PersonTables()
{
    if (ownsHorseTables_)
        for (const TableCalls& t : kHorseTables) t.free();
    g_CustomFaceMem.Free();
    for (size_t i = std::size(kTables); i > 0; --i) kTables[i - 1].free();
}
