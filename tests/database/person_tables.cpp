/*
 * Allocates the world's person tables when an object is built and releases them when it goes,
 * driven by lists of allocate and release pairs. The horse and breeding groups are allocated here
 * just when nobody has them yet, and two flags carry that answer from the constructor to the
 * destructor. Once the tables exist, the constructor resets the horse, stallion, broodmare and
 * pedigree records, whoever allocated them.
 */
#include "person_tables.h"

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/rival_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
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

// The horse tables and the breeding stock's, each group unless the test's own fixture has them already.
const TableCalls kHorseTables[] = {
    {AllocAbilityTable, FreeAbilityTable},
    {AllocRaceHorseTable, FreeRaceHorseTable},
    {AllocRaceHorseSubTable, FreeRaceHorseSubTable},
};
// The stallion table alone decides for all four, so a fixture that brings its own must bring the
// whole group.
const TableCalls kBreedingTables[] = {
    {AllocStallionTable, FreeStallionTable},
    {AllocBroodmareTable, FreeBroodmareTable},
    {AllocPedigreeTable, FreePedigreeTable},
    {AllocSireLines, FreeSireLines},
};

}  // namespace

PersonTables::PersonTables()
{
    for (const TableCalls& t : kTables) t.alloc();
    g_CustomFaceMem.bAlloc(kCustomFaceMemSize);
    // Must be read before the group is allocated; afterwards the destructor could not tell whose
    // the tables are.
    ownsHorseTables_ = g_RaceHorseTable.Data() == nullptr;
    if (ownsHorseTables_)
        for (const TableCalls& t : kHorseTables) t.alloc();
    ownsBreedingTables_ = g_StallionTable.Data() == nullptr;
    if (ownsBreedingTables_)
        for (const TableCalls& t : kBreedingTables) t.alloc();
    // No race horse yet: every id free, as a world without horses has them.
    for (uint32_t id = 0; id < kDetailedRaceHorseCount; ++id)
        WriteRecordValues(GetRaceHorseRecord(id), kRaceHorseRecordSize, kRaceHorseResetValues);
    // These resets also run on tables a fixture allocated earlier, so horses a test needs have to
    // be written after this object is built.
    for (uint32_t index = 0; index < kRaceHorseSubCount; ++index) ResetRaceHorseSub(index);
    for (uint32_t id = 0; id < kStallionCount; ++id) ResetStallion(id);
    for (uint32_t id = 0; id < kBroodmareCount; ++id) ResetBroodmare(id);
    for (uint32_t id = 0; id < kPedigreeCount; ++id) ResetPedigree(id);
}

PersonTables::~PersonTables()
{
    if (ownsHorseTables_)
        for (const TableCalls& t : kHorseTables) t.free();
    if (ownsBreedingTables_)
        for (const TableCalls& t : kBreedingTables) t.free();
    g_CustomFaceMem.Free();
    // The last allocated goes first. The index runs from the size down to 1 and is used as i - 1,
    // because an unsigned i would never fall below 0.
    for (size_t i = std::size(kTables); i > 0; --i) kTables[i - 1].free();
}
