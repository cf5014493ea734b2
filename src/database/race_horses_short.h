// Race horses 4500..9999: the short records (record = id - 4500).
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kRaceHorseSubCount = 5500;
inline constexpr uint32_t kRaceHorseSubRecordSize = 44;
inline constexpr TableLayout kRaceHorseSubLayout{"short race horses", kRaceHorseSubCount, kRaceHorseSubRecordSize, {}};
static_assert(kRaceHorseSubLayout.ImageSize() == 242'044);
inline constexpr Field kRaceHorseSubAgeField = BitField(4, 4, 0, 3);  // age - 3
inline constexpr Field kRaceHorseSubOwner = WordField(43, 1, 238);
static_assert(FieldFits(kRaceHorseSubLayout, kRaceHorseSubAgeField) && FieldFits(kRaceHorseSubLayout, kRaceHorseSubOwner));
inline constexpr uint32_t kFirstShortRaceHorse = 4500;

extern MemoryBlock g_RaceHorseSubMem;
extern WorldTable g_RaceHorseSubTable;

void AllocRaceHorseSubTable();
void FreeRaceHorseSubTable();
