// What a foal inherits from its sire and dam at birth: speed and stamina by the parents' side
// weights and the dam's farm, the traits by weighted draws, the growth, the heritable and rare
// flags, the growth type, the coat colour and the markings. The foal birth runs it for every
// newborn, and the world generator for the initial world's young horses. Every draw comes from
// the program's random generator.
#pragma once

#include <cstdint>

// One parent: its ability values, its pedigree entry's seven factors (short, long, guts,
// flexibility, health, temperament, dirt) and growth mark, and the side weight of its half of
// the foal's ancestor array (1 + SumLineFactorScores of its side).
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

// The first step: the parents' means by their side weights, moved by the pasture of the dam's
// farm, then the random terms of their short (S) and long (L) factors.
struct InheritedSpeed {
    uint32_t speed = 0, stamina = 0;
    uint32_t meanSpeed = 0, meanStamina = 0;  // ms and mt after the pasture
    uint32_t shortFactors = 0, longFactors = 0;
};
InheritedSpeed InheritSpeedAndStamina(const InheritanceParent& sire, const InheritanceParent& dam, uint32_t pasture);
// The same without the random terms (speed and stamina 0): what a forecast expects from.
InheritedSpeed MeanSpeedAndStamina(const InheritanceParent& sire, const InheritanceParent& dam, uint32_t pasture);

// Draws that can no longer change the outcome (a chance of 0 percent or less, the second of two
// draws that must both succeed after the first failed): the births make them all the same, so
// that each step costs the same draws whatever the values; the initial world was generated
// without them, and keeps its files as they are.
enum class HopelessDraws { Made, Skipped };

// The birth's steps from speed and stamina to the face marking, with the pasture and veterinary
// levels of the dam's farm.
InheritedValues InheritFoalValues(const InheritanceParent& sire, const InheritanceParent& dam, uint32_t pasture,
                                  uint32_t veterinary, HopelessDraws hopeless = HopelessDraws::Made);

// The growth type by the parents' types (one draw r(10) against the table of the pair), then
// both early marks take r(2) off, both late marks add r(2).
uint32_t InheritGrowthType(uint32_t sireType, uint32_t damType, uint32_t sireMark, uint32_t damMark);

// Wd + r(Wd + 1) > Ws + r(Ws + 1), the dam's draw first: the dam's side prevails.
bool DamOutweighs(uint32_t sireWeight, uint32_t damWeight);

// The coat by the parents' colours and the foal's growth type (draws as the birth makes them).
uint32_t InheritCoatColour(uint32_t sireCoat, uint32_t damCoat, uint32_t growthType,
                           HopelessDraws hopeless = HopelessDraws::Made);
constexpr bool IsGreyOrWhite(uint32_t coat) { return coat >= 6; }
