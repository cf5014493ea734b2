// The pedigree registry.
// The records' fields are declared here as they are built (see database/table.h); until then
// only those of its reset and none records, which the initial world writes.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kPedigreeCount = 20000;
inline constexpr uint32_t kPedigreeRecordSize = 16;
inline constexpr uint16_t kPedigreeNone = kPedigreeCount;
inline constexpr Field kPedigreeCareer = BitField(0, 4, 0, 10, 1000);
inline constexpr Field kPedigreeLine = BitField(0, 4, 10, 7, 100);
inline constexpr Field kPedigreeGrowthMark = BitField(0, 4, 17, 2, 2);
inline constexpr Field kPedigreeNamePart = WordField(8, 2);  // x 2; part 0 none: the entry is free
inline constexpr Field kPedigreeSire = WordField(12, 2, 20000);
inline constexpr Field kPedigreeDam = WordField(14, 2, 20000);

// ResetPedigree's values, and the none record's.
inline constexpr FieldValue kPedigreeResetValues[] = {
    {kPedigreeCareer, 1000}, {kPedigreeLine, 100}, {kPedigreeGrowthMark, 1}, {kPedigreeNamePart, 0xFFFF},
    {FieldAt(kPedigreeNamePart, 2, 1), 0xFFFF}, {kPedigreeSire, 20000}, {kPedigreeDam, 20000},
};
inline constexpr TableLayout kPedigreeLayout{"pedigree entries", kPedigreeCount, kPedigreeRecordSize, kPedigreeResetValues};
static_assert(kPedigreeLayout.ImageSize() == 320'016);
inline constexpr Field kPedigreeFields[] = {kPedigreeCareer, kPedigreeLine, kPedigreeGrowthMark,
                                            FieldAt(kPedigreeNamePart, 2, 1), kPedigreeSire, kPedigreeDam};
static_assert(AllFieldsFit(kPedigreeLayout, kPedigreeFields));

extern MemoryBlock g_PedigreeMem;
extern WorldTable g_PedigreeTable;

void AllocPedigreeTable();
void FreePedigreeTable();
// The 320,016-byte image, none record included.
void LoadPedigreeTable(const void* source);
void* SavePedigreeTable(void* destination);

// The entry's sire line; it stands in with the none line (100) until the registry is built.
uint32_t GetPedigreeLine(uint32_t id);
