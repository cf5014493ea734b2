// Broodmares.
// The records' fields are declared here as they are built (see database/table.h); until then
// only those of its reset and none records, which the initial world writes.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kBroodmareCount = 2310;
inline constexpr uint32_t kBroodmareRecordSize = 20;
inline constexpr Field kBroodmareMate = BitField(0, 4, 10, 9, 450);
inline constexpr Field kBroodmareBodySize = BitField(4, 4, 16, 2, 2);
inline constexpr Field kBroodmareBodyLength = BitField(4, 4, 29, 2, 2);
inline constexpr Field kBroodmareAbilityId = WordField(8, 2, 15160);
inline constexpr Field kBroodmarePedigree = WordField(10, 2, 20000);
inline constexpr Field kBroodmareBestWin = WordField(12, 2);
inline constexpr Field kBroodmareReserved = WordField(17, 1);

// The none record; ResetBroodmare also writes 255 into the reserved byte (and leaves the on-sale
// flag alone).
inline constexpr FieldValue kBroodmareNoneValues[] = {
    {kBroodmareMate, 450},         {kBroodmareBodySize, 1},       {kBroodmareBodyLength, 1},
    {kBroodmareAbilityId, 15160},  {kBroodmarePedigree, 20000},   {kBroodmareBestWin, 0xFFFF},
};
inline constexpr FieldValue kBroodmareReservedByte[] = {{kBroodmareReserved, 255}};
inline constexpr auto kBroodmareResetValues = JoinFieldValues(kBroodmareNoneValues, kBroodmareReservedByte);
inline constexpr TableLayout kBroodmareLayout{"broodmares", kBroodmareCount, kBroodmareRecordSize, kBroodmareNoneValues};
static_assert(kBroodmareLayout.ImageSize() == 46'220);
inline constexpr Field kBroodmareFields[] = {kBroodmareMate, kBroodmareBodySize, kBroodmareBodyLength,
                                             kBroodmareAbilityId, kBroodmarePedigree, kBroodmareBestWin,
                                             kBroodmareReserved};
static_assert(AllFieldsFit(kBroodmareLayout, kBroodmareFields));

extern MemoryBlock g_BroodmareMem;
extern WorldTable g_BroodmareTable;

void AllocBroodmareTable();
void FreeBroodmareTable();
// The 46,220-byte image, none record included.
void LoadBroodmareTable(const void* source);
void* SaveBroodmareTable(void* destination);

// The mare's name (her pedigree entry's) in form 0 or 1, and in the form her entry's flag asks.
// They stand in with the empty name of the none mare until the broodmares are built.
const char* GetBroodmareNameForm(uint32_t id, uint32_t form);
const char* GetBroodmareName(uint32_t id);
