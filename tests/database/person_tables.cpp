#include "person_tables.h"

#include "database/chronology.h"
#include "database/horse_names.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/rival_horses.h"
#include "database/world_tables.h"

PersonTables::PersonTables()
{
    AllocOwnerTable();
    AllocOwnerSubTable();
    AllocOwnerPrefTable();
    AllocOrganizationTable();
    AllocSpecialPersonTable();
    AllocRivalHorses();
    AllocChronology();
    AllocUserNamePool();
    g_CustomFaceMem.bAlloc(kCustomFaceMemSize);
}

PersonTables::~PersonTables()
{
    g_CustomFaceMem.Free();
    FreeUserNamePool();
    FreeChronology();
    FreeRivalHorses();
    FreeSpecialPersonTable();
    FreeOrganizationTable();
    FreeOwnerPrefTable();
    FreeOwnerSubTable();
    FreeOwnerTable();
}
