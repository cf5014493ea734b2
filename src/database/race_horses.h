// Race horses 0..4499: the detailed records.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kRaceHorseCount = 4500;
inline constexpr uint32_t kRaceHorseRecordSize = 56;
inline constexpr TableLayout kRaceHorseLayout{"race horses", kRaceHorseCount, kRaceHorseRecordSize, {}};
static_assert(kRaceHorseLayout.ImageSize() == 252'056);

extern MemoryBlock g_RaceHorseMem;
extern WorldTable g_RaceHorseTable;

void AllocRaceHorseTable();
void FreeRaceHorseTable();

// The horse's name in form 0 or 1; empty for ids above 9999. Until names exist it stands in
// with a name made of the id ("馬" and four digits).
const char* GetRaceHorseName(uint32_t id, uint32_t form);
