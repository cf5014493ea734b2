// Stallions.
// The records' fields are declared here as they are built (see database/table.h); until then
// only those of its reset and none records, which the initial world writes.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kStallionCount = 450;
inline constexpr uint32_t kStallionRecordSize = 80;
inline constexpr uint16_t kStallionNone = kStallionCount;
inline constexpr Field kStallionBodySize = BitField(4, 4, 17, 2, 2);
inline constexpr Field kStallionBodyLength = BitField(4, 4, 22, 2, 2);
inline constexpr Field kStallionAbilityId = WordField(28, 2, 15160);
inline constexpr Field kStallionPedigree = WordField(30, 2, 20000);
inline constexpr Field kStallionBigWin = WordField(32, 2);         // x 4
inline constexpr Field kStallionOffspringName = WordField(40, 2);  // x 8: two words of each of four
inline constexpr Field kStallionOffspringRace = WordField(56, 2);  // x 4
inline constexpr Field kStallionRankHistory = WordField(73, 1);    // x 5
inline constexpr Field kStallionRemark = WordField(78, 2);

// The none record; ResetStallion also empties the rank history (255).
inline constexpr FieldValue kStallionNoneValues[] = {
    {kStallionBodySize, 1}, {kStallionBodyLength, 1}, {kStallionAbilityId, 15160}, {kStallionPedigree, 20000},
    {FieldAt(kStallionBigWin, 2, 0), 0xFFFF}, {FieldAt(kStallionBigWin, 2, 1), 0xFFFF},
    {FieldAt(kStallionBigWin, 2, 2), 0xFFFF}, {FieldAt(kStallionBigWin, 2, 3), 0xFFFF},
    {FieldAt(kStallionOffspringName, 2, 0), 0xFFFF}, {FieldAt(kStallionOffspringName, 2, 1), 0xFFFF},
    {FieldAt(kStallionOffspringName, 2, 2), 0xFFFF}, {FieldAt(kStallionOffspringName, 2, 3), 0xFFFF},
    {FieldAt(kStallionOffspringName, 2, 4), 0xFFFF}, {FieldAt(kStallionOffspringName, 2, 5), 0xFFFF},
    {FieldAt(kStallionOffspringName, 2, 6), 0xFFFF}, {FieldAt(kStallionOffspringName, 2, 7), 0xFFFF},
    {FieldAt(kStallionOffspringRace, 2, 0), 0xFFFF}, {FieldAt(kStallionOffspringRace, 2, 1), 0xFFFF},
    {FieldAt(kStallionOffspringRace, 2, 2), 0xFFFF}, {FieldAt(kStallionOffspringRace, 2, 3), 0xFFFF},
    {kStallionRemark, 0xFFFF},
};
inline constexpr FieldValue kStallionNoRanks[] = {
    {FieldAt(kStallionRankHistory, 1, 0), 255}, {FieldAt(kStallionRankHistory, 1, 1), 255},
    {FieldAt(kStallionRankHistory, 1, 2), 255}, {FieldAt(kStallionRankHistory, 1, 3), 255},
    {FieldAt(kStallionRankHistory, 1, 4), 255},
};
inline constexpr auto kStallionResetValues = JoinFieldValues(kStallionNoneValues, kStallionNoRanks);
inline constexpr TableLayout kStallionLayout{"stallions", kStallionCount, kStallionRecordSize, kStallionNoneValues};
static_assert(kStallionLayout.ImageSize() == 36'080);
inline constexpr Field kStallionFields[] = {kStallionBodySize, kStallionBodyLength, kStallionAbilityId,
                                            kStallionPedigree, FieldAt(kStallionBigWin, 2, 3),
                                            FieldAt(kStallionOffspringName, 2, 7), FieldAt(kStallionOffspringRace, 2, 3),
                                            FieldAt(kStallionRankHistory, 1, 4), kStallionRemark};
static_assert(AllFieldsFit(kStallionLayout, kStallionFields));

extern MemoryBlock g_StallionMem;
extern WorldTable g_StallionTable;

void AllocStallionTable();
void FreeStallionTable();
// The 36,080-byte image, none record included.
void LoadStallionTable(const void* source);
void* SaveStallionTable(void* destination);

// The stallion's name (its pedigree entry's) in form 0 or 1 and in its own form, and its pedigree
// entry. They stand in with the none stallion's (empty names, entry 20000) until the stallions
// are built.
const char* GetStallionNameInForm(uint32_t id, uint32_t form);
const char* GetStallionName(uint32_t id);
uint32_t GetStallionPedigree(uint32_t id);
