// The career records of notable pedigree entries.
// The records' fields are declared here as they are built (see database/table.h); until then
// only those of its reset and none records, which the initial world writes.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kCareerCount = 1000;
inline constexpr uint32_t kCareerRecordSize = 16;
inline constexpr Field kCareerFree = BitField(0, 4, 14, 1);
inline constexpr Field kCareerBodySize = BitField(0, 4, 19, 2, 2);
inline constexpr Field kCareerBodyLength = BitField(0, 4, 21, 2, 2);
inline constexpr Field kCareerBigWin = WordField(4, 2);  // x 4

// The none record; ResetCareer also sets the free flag.
inline constexpr FieldValue kCareerNoneValues[] = {
    {kCareerBodySize, 1}, {kCareerBodyLength, 1}, {kCareerBigWin, 0xFFFF}, {FieldAt(kCareerBigWin, 2, 1), 0xFFFF},
    {FieldAt(kCareerBigWin, 2, 2), 0xFFFF}, {FieldAt(kCareerBigWin, 2, 3), 0xFFFF},
};
inline constexpr FieldValue kCareerFreeFlag[] = {{kCareerFree, 1}};
inline constexpr auto kCareerResetValues = JoinFieldValues(kCareerNoneValues, kCareerFreeFlag);
inline constexpr TableLayout kCareerLayout{"careers", kCareerCount, kCareerRecordSize, kCareerNoneValues};
static_assert(kCareerLayout.ImageSize() == 16'016);
inline constexpr Field kCareerFields[] = {kCareerFree, kCareerBodySize, kCareerBodyLength, FieldAt(kCareerBigWin, 2, 3)};
static_assert(AllFieldsFit(kCareerLayout, kCareerFields));

extern MemoryBlock g_CareerMem;
extern WorldTable g_CareerTable;

void AllocCareerTable();
void FreeCareerTable();
// The 16,016-byte image, none record included.
void LoadCareerTable(const void* source);
void* SaveCareerTable(void* destination);
