// What a foal inherits from its sire and dam at birth: speed and stamina by the parents' side
// weights and the dam's farm, the traits by weighted draws, the growth, the heritable and rare
// flags, the growth type, the coat colour and the markings. The foal birth runs it for every
// newborn, and the world generator for the initial world's young horses. Every draw comes from
// the program's random generator.
#pragma once

#include <cstdint>

// One parent: its ability values, its pedigree entry's seven factors (short, long, guts,
// flexibility, health, temperament, dirt) and growth mark, and the side weight of its half of
// the foal's ancestor array.
struct InheritanceParent {
    uint32_t speed = 0, stamina = 0;
    uint32_t growthTrait = 0, health2 = 0, flexibility = 0, guts2 = 0, temperament2 = 0;
    uint32_t health = 0, flexibility2 = 0, guts = 0, surface = 0, temperament = 0;
    uint32_t heritable = 0, growthType = 0, growthMark = 1, coat = 0, faceMarking = 0;
    uint32_t legs[4] = {};
    uint32_t factors[7] = {};
    uint32_t weight = 1;
};

struct InheritedValues {
    uint32_t speed = 0, stamina = 0;
    uint32_t growthTrait = 0, health2 = 0, flexibility = 0, guts2 = 0, temperament2 = 0;
    uint32_t health = 0, flexibility2 = 0, guts = 0, surface = 0, temperament = 0;
    uint32_t remainingGrowth = 0, heritable = 0, rare[2] = {}, growthType = 0, coat = 0, faceMarking = 0;
    uint32_t legs[4] = {};
};

// 1 + 4, 3, 2 and 2 times the factor totals of entries 0, 2, 6, 7 (the sire's side) or 1, 4, 10,
// 11 (the dam's) of a 30-entry ancestor array.
uint32_t InheritanceSideWeight(const uint16_t* ancestors30, uint32_t damSide);

// The birth's steps from speed and stamina to the face marking, with the pasture and veterinary
// levels of the dam's farm.
InheritedValues InheritFoalValues(const InheritanceParent& sire, const InheritanceParent& dam, uint32_t pasture,
                                  uint32_t veterinary);

// The coat by the parents' colours and the foal's growth type (draws as the birth makes them).
uint32_t InheritCoatColour(uint32_t sireCoat, uint32_t damCoat, uint32_t growthType);
constexpr bool IsGreyOrWhite(uint32_t coat) { return coat >= 6; }
