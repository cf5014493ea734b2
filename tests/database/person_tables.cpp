#include "person_tables.h"

#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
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

}  // namespace

PersonTables::PersonTables()
{
    for (const TableCalls& t : kTables) t.alloc();
    g_CustomFaceMem.bAlloc(kCustomFaceMemSize);
}

PersonTables::~PersonTables()
{
    g_CustomFaceMem.Free();
    for (size_t i = std::size(kTables); i > 0; --i) kTables[i - 1].free();
}
