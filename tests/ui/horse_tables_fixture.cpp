#include "ui/horse_tables_fixture.h"

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/sire_lines.h"
#include "database/stallions.h"

void AllocHorseTablesForTest() {
    for (void (*alloc)() : {AllocAbilityTable, AllocRaceHorseTable, AllocRaceHorseSubTable, AllocFoalTable,
                            AllocBroodmareTable, AllocStallionTable, AllocPedigreeTable, AllocSireLines})
        alloc();
    // Allocated tables hold what the heap gave: the records a test reads start in reset.
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) ResetRaceHorse(id);
    for (uint32_t id = 0; id < 2400; ++id) ResetFoal(id);
}
