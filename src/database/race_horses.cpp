#include "database/race_horses.h"

#include <cstdio>

#include "database/name_index.h"
#include "database/race_horses_short.h"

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

namespace {
constexpr uint32_t kPlayerOwner = 56;

uint32_t HorseField(uint32_t id, const Field& detailed, const Field& sub)
{
    if (id < kFirstShortRaceHorse) return g_RaceHorseTable.Get(id, detailed);
    return g_RaceHorseSubTable.Get(id - kFirstShortRaceHorse, sub);
}
}  // namespace

uint32_t GetRaceHorseAge(uint32_t id) { return HorseField(id, kRaceHorseAgeField, kRaceHorseSubAgeField) + 3; }

int IsPlayerHorse(uint32_t id) { return HorseField(id, kRaceHorseOwner, kRaceHorseSubOwner) == kPlayerOwner; }

// The race horses hold no names yet: nothing for the duplicate-name index.
void AddRaceHorseNamesToIndex(TakenNameSink) {}
