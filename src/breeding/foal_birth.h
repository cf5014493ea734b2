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

// The steps of the birth after the inheritance, each with its draws: the body size by the sire's
// (a middling sire's by the heavier side); the three weaknesses by the foal's soundness and the
// farm's vet; the reputation from the sire's and the dam's, less the faults, more the tourists;
// the value code from the sire's fee level, the dam's price field and the reputation.
uint32_t InheritBodyVariant(uint32_t sireBody, uint32_t damBody, uint32_t sireWeight, uint32_t damWeight);
void InheritWeaknesses(NewbornRecord& foal, uint32_t vet);
uint32_t NewbornReputation(uint32_t sireReputation, uint32_t damQuality, const NewbornRecord& foal, uint32_t tourism);
uint32_t NewbornValueCode(uint32_t feeLevel, uint32_t damPrice, uint32_t reputation);

// Makes the foal of the mare (in foal, with a mate) in the young-horse slot and the ability
// record given, owned by the player when the dam's farm is the player's (farmOwner 56). The
// mare is left empty. Returns the effect chain's forecast of the birth.
MatingForecast MakeFoal(uint32_t mare, uint32_t foal, uint32_t ability, uint32_t farmOwner);
