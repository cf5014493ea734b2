// FRLDATA2.FRL, the persons of the initial world: one container (the file-body encoding) whose
// payload is the images of thirteen tables, whole and none records included, one after another
// in this order. The world generator writes it through these layouts; the game reads it once
// before the title menu.
#pragma once

#include <cstdint>

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/trainers.h"

inline constexpr const char* kPersonFileName = "FRLDATA2.FRL";

inline constexpr const TableLayout* kPersonFileTables[] = {
    &kOwnerLayout,        &kOwnerSubLayout,       &kFarmLayout,    &kFarmSubLayout, &kFarmManagerLayout,
    &kFarmManagerSubLayout, &kTrainerLayout,      &kTrainerSubLayout, &kJockeyLayout, &kJockeySubLayout,
    &kOrganizationLayout, &kSpecialPersonLayout,  &kOwnerPrefLayout,
};
inline constexpr uint32_t kPersonFileImages = sizeof kPersonFileTables / sizeof kPersonFileTables[0];

// Where image k starts in the payload; k = kPersonFileImages gives the payload's size.
constexpr uint32_t PersonFileOffset(uint32_t k) { return ImageOffset(kPersonFileTables, k); }
inline constexpr uint32_t kPersonFilePayloadSize = PersonFileOffset(kPersonFileImages);

static_assert(kPersonFileImages == 13);
static_assert(PersonFileOffset(2) == 20'600 && PersonFileOffset(4) == 25'760 && PersonFileOffset(6) == 29'944);
static_assert(PersonFileOffset(8) == 45'000 && PersonFileOffset(10) == 75'224 && PersonFileOffset(12) == 75'664);
static_assert(kPersonFilePayloadSize == 76'444);
