// The spring's births: every mare in foal gives birth to a young horse whose abilities come from
// its sire and dam, its pedigree's effects and the dam's farm; then the new crop is balanced as a
// whole, the player's farm manager learns from the player's newborns and the player sees them.
#pragma once

#include <cstdint>
#include <vector>

#include "breeding/foal_effects.h"
#include "breeding/foal_inheritance.h"

// A horse as a parent: its ability record's values, its pedigree entry's factors and growth
// mark, and the weight of its side.
InheritanceParent ReadBirthParent(uint32_t ability, uint32_t pedigree, uint32_t weight);

// Makes the foal of the mare (in foal, with a mate) in the young-horse slot and the ability
// record given, owned by the player when the dam's farm is the player's (farmOwner 56). The
// mare is left empty. Returns the effect chain's forecast of the birth.
MatingForecast MakeFoal(uint32_t mare, uint32_t foal, uint32_t ability, uint32_t farmOwner);
