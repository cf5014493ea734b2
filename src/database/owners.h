// Owners: detailed records for ids 0..57, short records for 58..237 (record = id - 58).
// The records' fields are declared here as they are built (see database/table.h).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kOwnerCount = 58;
inline constexpr uint32_t kOwnerRecordSize = 116;
inline constexpr TableLayout kOwnerLayout{"owners", kOwnerCount, kOwnerRecordSize, {}};
static_assert(kOwnerLayout.ImageSize() == 6'844);

inline constexpr uint16_t kOwnerSubCount = 180;
inline constexpr uint32_t kOwnerSubRecordSize = 76;
inline constexpr TableLayout kOwnerSubLayout{"short owners", kOwnerSubCount, kOwnerSubRecordSize, {}};
static_assert(kOwnerSubLayout.ImageSize() == 13'756);

extern MemoryBlock g_OwnerMem;
extern WorldTable g_OwnerTable;
extern MemoryBlock g_OwnerSubMem;
extern WorldTable g_OwnerSubTable;

void AllocOwnerTable();
void FreeOwnerTable();
void AllocOwnerSubTable();
void FreeOwnerSubTable();

// The new game's reset of the player (owner 56) and the player's club (owner 57). They stand
// in, recording their calls, until the owner records exist.
void ResetPlayerOwner();
void ResetClubOwner();
void ClearPlayerCrownNames();
void ClearClubCrownNames();
