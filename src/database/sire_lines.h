// Sire lines and their statistics.
// The records' fields are declared here as they are built (see database/table.h); until then
// only those of its reset and none records, which the initial world writes.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kSireLineCount = 100;
inline constexpr uint32_t kSireLineRecordSize = 64;
inline constexpr Field kSireLineRoot = BitField(0, 4, 0, 7, 100);

// An unused line (an empty name) belongs to no root line; so does the none record.
inline constexpr FieldValue kSireLineResetValues[] = {{kSireLineRoot, 100}};
inline constexpr TableLayout kSireLineLayout{"sire lines", kSireLineCount, kSireLineRecordSize, kSireLineResetValues};
static_assert(kSireLineLayout.ImageSize() == 6'464);
static_assert(FieldFits(kSireLineLayout, kSireLineRoot));

extern MemoryBlock g_SireLineMem;
extern WorldTable g_SireLineTable;

void AllocSireLines();
void FreeSireLines();
// The 6,464-byte image, none record included.
void LoadSireLinesImage(const void* source);
void* SaveSireLinesImage(void* destination);
