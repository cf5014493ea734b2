// Foals and young horses.
// The records' fields are declared here as they are built (see database/table.h); until then
// only those of its reset and none records, which the initial world writes.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFoalCount = 2400;
inline constexpr uint32_t kFoalRecordSize = 20;
inline constexpr Field kFoalDam = BitField(0, 4, 14, 12, 2310);
inline constexpr Field kFoalBodySize = BitField(0, 4, 28, 2, 2);
inline constexpr Field kFoalSire = BitField(4, 4, 0, 9, 450);
inline constexpr Field kFoalBreeder = BitField(4, 4, 9, 7, 98);
inline constexpr Field kFoalBodyLength = BitField(12, 4, 0, 2, 2);
inline constexpr Field kFoalAbilityId = WordField(16, 2, 15160);
inline constexpr Field kFoalOwner = WordField(18, 1, 238);

// ResetFoal's values (the head variant it leaves alone), and the none record's.
inline constexpr FieldValue kFoalResetValues[] = {
    {kFoalDam, 2310}, {kFoalBodySize, 1}, {kFoalSire, 450}, {kFoalBreeder, 98},
    {kFoalBodyLength, 1}, {kFoalAbilityId, 15160}, {kFoalOwner, 238},
};
inline constexpr TableLayout kFoalLayout{"foals", kFoalCount, kFoalRecordSize, kFoalResetValues};
static_assert(kFoalLayout.ImageSize() == 48'020);
inline constexpr Field kFoalFields[] = {kFoalDam, kFoalBodySize, kFoalSire, kFoalBreeder, kFoalBodyLength,
                                        kFoalAbilityId, kFoalOwner};
static_assert(AllFieldsFit(kFoalLayout, kFoalFields));

extern MemoryBlock g_FoalMem;
extern WorldTable g_FoalTable;

void AllocFoalTable();
void FreeFoalTable();
// The 48,020-byte image, none record included.
void LoadFoalTable(const void* source);
void* SaveFoalTable(void* destination);
