#include "database/race_horses.h"

#include <cstdio>

#include "database/name_index.h"

MemoryBlock g_RaceHorseMem;
WorldTable g_RaceHorseTable(g_RaceHorseMem, kRaceHorseLayout);

void AllocRaceHorseTable() { g_RaceHorseTable.Alloc(); }
void FreeRaceHorseTable() { g_RaceHorseTable.Free(); }

const char* GetRaceHorseName(uint32_t id, uint32_t form)
{
    static char buffer[16];
    if (id > 9999) return "";
    std::snprintf(buffer, sizeof buffer, "馬%04u", unsigned(id));
    (void)form;
    return buffer;
}

// The race horses hold no names yet: nothing for the duplicate-name index.
void AddRaceHorseNamesToIndex(TakenNameSink) {}
