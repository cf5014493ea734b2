// FRLDATA1.FRL, the horses and the breeding world of the initial world: one container (the
// file-body encoding) whose payload is the images of eleven tables, whole and none records
// included, one after another in this order. The world generator writes it through these
// layouts; a new game reads it.
#pragma once

#include <cstdint>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"

inline constexpr const char* kWorldFileName = "FRLDATA1.FRL";

inline constexpr const TableLayout* kWorldFileTables[] = {
    &kAbilityLayout,   &kRaceHorseLayout, &kRaceHorseSubLayout, &kFoalLayout,         &kStallionLayout,
    &kBroodmareLayout, &kPedigreeLayout,  &kCareerLayout,       &kSireLineLayout,     &kTopGreyHorseLayout,
    &kSireLineTreeLayout,
};
inline constexpr uint32_t kWorldFileImages = sizeof kWorldFileTables / sizeof kWorldFileTables[0];

// Where image k starts in the payload; k = kWorldFileImages gives the payload's size.
constexpr uint32_t WorldFileOffset(uint32_t k) { return ImageOffset(kWorldFileTables, k); }
inline constexpr uint32_t kWorldFilePayloadSize = WorldFileOffset(kWorldFileImages);

static_assert(kWorldFileImages == 11);
static_assert(WorldFileOffset(1) == 181'932 && WorldFileOffset(2) == 433'988 && WorldFileOffset(3) == 676'032);
static_assert(WorldFileOffset(4) == 724'052 && WorldFileOffset(5) == 760'132 && WorldFileOffset(6) == 806'352);
static_assert(WorldFileOffset(7) == 1'126'368 && WorldFileOffset(8) == 1'142'384 && WorldFileOffset(9) == 1'148'848);
static_assert(WorldFileOffset(10) == 1'149'052 && kWorldFilePayloadSize == 1'379'472);
