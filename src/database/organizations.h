// The six organisations and the three special persons.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kOrganizationCount = 6;
inline constexpr uint32_t kOrganizationRecordSize = 40;
inline constexpr TableLayout kOrganizationLayout{"organisations", kOrganizationCount, kOrganizationRecordSize, {}};
static_assert(kOrganizationLayout.ImageSize() == 280);

inline constexpr uint16_t kSpecialPersonCount = 3;
inline constexpr uint32_t kSpecialPersonRecordSize = 40;
inline constexpr TableLayout kSpecialPersonLayout{"special persons", kSpecialPersonCount, kSpecialPersonRecordSize, {}};
static_assert(kSpecialPersonLayout.ImageSize() == 160);

extern MemoryBlock g_OrganizationMem;
extern WorldTable g_OrganizationTable;
extern MemoryBlock g_SpecialPersonMem;
extern WorldTable g_SpecialPersonTable;

void AllocOrganizationTable();
void FreeOrganizationTable();
void AllocSpecialPersonTable();
void FreeSpecialPersonTable();
