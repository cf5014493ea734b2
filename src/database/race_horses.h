// Race horses 0..4499: the detailed records.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kRaceHorseCount = 4500;
inline constexpr uint32_t kRaceHorseRecordSize = 56;
inline constexpr TableLayout kRaceHorseLayout{"race horses", kRaceHorseCount, kRaceHorseRecordSize, {}};
static_assert(kRaceHorseLayout.ImageSize() == 252'056);
inline constexpr Field kRaceHorseAgeField = BitField(4, 4, 28, 3);  // age - 3
inline constexpr Field kRaceHorseOwner = WordField(55, 1, 238);
static_assert(FieldFits(kRaceHorseLayout, kRaceHorseAgeField) && FieldFits(kRaceHorseLayout, kRaceHorseOwner));

extern MemoryBlock g_RaceHorseMem;
extern WorldTable g_RaceHorseTable;

void AllocRaceHorseTable();
void FreeRaceHorseTable();

// The horse's name in form 0 or 1; empty for ids above 9999. Until names exist it stands in
// with a name made of the id ("馬" and four digits).
const char* GetRaceHorseName(uint32_t id, uint32_t form);

// The horse's age, 3..10, and whether it is the player's (owner 56), from either table. They
// stand in with these two fields until the race horse records are built.
uint32_t GetRaceHorseAge(uint32_t id);
int IsPlayerHorse(uint32_t id);
