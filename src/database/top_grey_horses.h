// The top grey horse of each of the two home regions.
// The records' fields are declared here as they are built (see database/table.h); until then
// only those of its reset and none records, which the initial world writes.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kTopGreyHorseCount = 2;
inline constexpr uint32_t kTopGreyHorseRecordSize = 68;
inline constexpr Field kTopGreyHorseWin = WordField(0, 2);  // x 4: RaceIds

// A record without a horse: no wins, no names; the none record the same.
inline constexpr FieldValue kTopGreyHorseResetValues[] = {
    {kTopGreyHorseWin, 0xFFFF}, {FieldAt(kTopGreyHorseWin, 2, 1), 0xFFFF},
    {FieldAt(kTopGreyHorseWin, 2, 2), 0xFFFF}, {FieldAt(kTopGreyHorseWin, 2, 3), 0xFFFF},
};
inline constexpr TableLayout kTopGreyHorseLayout{"top grey horses", kTopGreyHorseCount, kTopGreyHorseRecordSize,
                                                 kTopGreyHorseResetValues};
static_assert(kTopGreyHorseLayout.ImageSize() == 204);
static_assert(FieldFits(kTopGreyHorseLayout, FieldAt(kTopGreyHorseWin, 2, 3)));

extern MemoryBlock g_TopGreyHorseMem;
extern WorldTable g_TopGreyHorseTable;

void AllocTopGreyHorses();
void FreeTopGreyHorses();
// The 204-byte image, none record included.
void LoadTopGreyHorsesImage(const void* source);
void* SaveTopGreyHorsesImage(void* destination);
