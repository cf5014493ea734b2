// What the tables of the save parts reach beyond the database, for fuzzing the part reader alone
// (the framework's part is in database_stubs.cpp): the work pool, the race entries and plan,
// the memo cards and the panels, which reading a part never calls; and the tables' allocation
// as the start-up makes it.
#include <cstdlib>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/hall_of_fame.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/memo_card.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_history.h"
#include "database/race_horses_short.h"
#include "database/rival_horses.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "game/auto_advance.h"
#include "game/overseas_entry.h"
#include "race/next_race.h"

// Defined here so that the database code links. AllocSavePartTables does not set it up, so a path
// that draws on it needs that added first.
MemoryPool g_WorkPool;

uint32_t ResultIndex(uint16_t) { return 0; }
uint32_t GetRaceEntrySlot(uint16_t, int) { return 0xFFFF; }
void RemoveRaceEntryHorse(uint32_t, uint32_t) {}
uint32_t IncRaceDeclaredCount(uint16_t) { return 0; }
uint32_t DecRaceDeclaredCount(uint16_t) { return 0; }
void BuildRacePlan() {}
void ChooseNextRace(uint32_t, uint32_t) {}
LastRide GetRaceHorseLastRide(uint32_t) { return {}; }
uint32_t GetOverseasEntryLocation() { return 0; }
void CloseAutoAdvancePanel() {}
void ResetMemoCard(MemoCard*) {}
void CopyMemoCard(MemoCard*, const MemoCard*) {}

// EmptyPayload calls this once per process, before it asks for any payload size. The tables are
// not reset between inputs, so each accepted part is copied over what the last one left.
void AllocSavePartTables()
{
    // Runs in the listed order. A table newly saved by a part needs its allocator here, before the
    // empty payloads are written.
    for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocStallionTable,
                            AllocBroodmareTable, AllocFoalTable, AllocPedigreeTable, AllocCareerTable, AllocSireLines,
                            AllocTopGreyHorses, AllocHallOfFame, AllocRivalHorses, AllocManagedHorses, AllocFoalSlots,
                            AllocSireLineTree, AllocUserNamePool, AllocOwnerTable, AllocOwnerSubTable, AllocFarmTable,
                            AllocFarmSubTable, AllocFarmManagerTable, AllocFarmManagerSubTable, AllocTrainerTable,
                            AllocTrainerSubTable, AllocJockeyTable, AllocJockeySubTable, AllocOrganizationTable,
                            AllocSpecialPersonTable, AllocOwnerPrefTable, AllocChronology})
        alloc();
    // Taken by pointer, so that the global blocks themselves are allocated and not copies in the
    // list.
    for (TableBlock* block : {&g_RaceRights, &g_Results, &g_RaceEntries, &g_JapanRecordData}) block->Alloc();
    // A failure here stops the run at start-up, before any input is tried.
    if (!g_CustomFaceMem.bAlloc(kCustomFaceMemSize)) std::abort();
}
