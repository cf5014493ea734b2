// Owner buying preferences: detailed owners 0..57, then the organisations 58..63.
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kOwnerPrefCount = 64;
inline constexpr uint32_t kOwnerPrefRecordSize = 12;
inline constexpr TableLayout kOwnerPrefLayout{"owner preferences", kOwnerPrefCount, kOwnerPrefRecordSize, {}};
static_assert(kOwnerPrefLayout.ImageSize() == 780);

extern MemoryBlock g_OwnerPrefMem;
extern WorldTable g_OwnerPrefTable;

void AllocOwnerPrefTable();
void FreeOwnerPrefTable();

// Stores in the player's record (owner 56) the level of preference field 0..33 derived from the
// player's score in the game state. Stands in, recording its call, until the records exist.
void SetPlayerPrefField(uint32_t field);
