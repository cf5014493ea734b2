// The rival-horse table: 30 prepared horses for each imported owner 40..55.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kRivalHorseCount = 480;
inline constexpr uint32_t kRivalHorseRecordSize = 24;
inline constexpr TableLayout kRivalHorseLayout{"rival horses", kRivalHorseCount, kRivalHorseRecordSize, {}};
static_assert(kRivalHorseLayout.ImageSize() == 11'544);

extern MemoryBlock g_RivalHorseMem;
extern WorldTable g_RivalHorseTable;

void AllocRivalHorses();
void FreeRivalHorses();
