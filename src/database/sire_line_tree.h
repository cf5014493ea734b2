// The sire-line tree.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kSireLineTreeCount = 11520;
inline constexpr uint32_t kSireLineTreeRecordSize = 20;
inline constexpr TableLayout kSireLineTreeLayout{"sire-line tree", kSireLineTreeCount, kSireLineTreeRecordSize, {}};
static_assert(kSireLineTreeLayout.ImageSize() == 230'420);

extern MemoryBlock g_SireLineTreeMem;
extern WorldTable g_SireLineTreeTable;

void AllocSireLineTree();
void FreeSireLineTree();
// The 230,420-byte image (every cell empty in a world without lines).
void LoadSireLineTreeImage(const void* source);
void* SaveSireLineTreeImage(void* destination);
