/*
 * Brings the person and farm tables to their loaded state for tests, making each allocation before
 * the loader that needs it runs.
 */
#include "support/world_persons.h"

#include <gtest/gtest.h>

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/initial_world.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "database/world_tables.h"

void AllocPersonFileTables()
{
    for (void (*alloc)() : {AllocOwnerTable, AllocOwnerSubTable, AllocOwnerPrefTable, AllocOrganizationTable,
                            AllocSpecialPersonTable, AllocFarmTable, AllocFarmSubTable, AllocFarmManagerTable,
                            AllocFarmManagerSubTable, AllocTrainerTable, AllocTrainerSubTable, AllocJockeyTable,
                            AllocJockeySubTable})
        alloc();
}

void LoadWorldPersons(size_t workPoolBytes)
{
    LoadNameDictionary();
    AllocPersonFileTables();
    // On failure ASSERT_TRUE leaves only this function: the persons stay unloaded, yet the calling
    // test goes on unless it checks HasFatalFailure.
    ASSERT_TRUE(g_WorkPool.bAlloc(workPoolBytes));
    LoadInitialPersons();
}
