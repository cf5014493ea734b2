// The effects of a pairing's pedigree on its foal, in a fixed order: the sire line's share in the
// dam's area, the same line, inbreeding, outcross, nicks, blood variety, the dam's sire, the
// grandsires, the distance pairing, the special combinations, the farm manager and the
// penalties of inbreeding. The birth runs the chain on the newborn; the forecast runs it without
// one. Every step records its expected change in the forecast and draws the same numbers in both.
#pragma once

#include <cstdint>

#include "breeding/foal_forecast.h"
#include "breeding/foal_inheritance.h"

// The newborn as the birth makes it, before it is written to its records. The 2-bit traits run
// 0..3; first and second (health, flexibility, guts, temperament) as the ability record has them.
struct NewbornRecord {
    uint32_t foal = 0, ability = 0;
    int32_t speed = 0, stamina = 0;
    int32_t health2 = 0, temperament = 0, health = 0, flexibility = 0, flexibility2 = 0;
    int32_t guts = 0, guts2 = 0, temperament2 = 0;
    int32_t surface = 0;  // 0 turf, 1 both, 2 dirt
    int32_t remainingGrowth = 0, growthType = 0, growthTrait = 0;
    int32_t coat = 0, faceMarking = 0, legs[4] = {};
    int32_t bodyVariant = 0;  // 0..2, the body size
    int32_t reputation = 0;
    int32_t weakness[3] = {};  // 0 or 2
    int32_t heritable = 0, rare[2] = {};
    int32_t staminaClass = 0;  // 0..2, the body length
    int32_t bloodVariety = 0, bloodVarietyKind = 0;
};

// What the chain reads of the pairing.
struct EffectPairing {
    uint32_t stallion = 450, mare = 2310;
    const uint16_t* ancestors = nullptr;  // the foal's 30
    const CommonAncestorList* crosses = nullptr;  // null: searched in the ancestors
    // At a birth only for the player's foal; always in a forecast.
    bool specialCombinations = true;
    // The great-grandparents' factor scores at generation 3: the sire's sire's sire, the dam's
    // sire's sire and the other six added.
    int32_t strongSire = 0, strongDamSire = 0, otherGreatGrandparents = 0;
};

// The expected speed and stamina before the effects: the parents' means and their factors.
void ExpectFromMeans(MatingForecast& forecast, const InheritedSpeed& mean);

// The scores of the pairing's great-grandparents from its ancestors.
void ScoreGreatGrandparents(EffectPairing& pairing);

class FoalEffectChain {
public:
    // The foal may be null (a forecast): the steps then change a scratch record.
    FoalEffectChain(NewbornRecord* foal, MatingForecast& forecast, const EffectPairing& pairing);

    void Run();

    // The steps, in the chain's order.
    void LineShare();
    void SameLine();
    void Inbreeding();
    void Outcross();
    void Nick();
    void BloodVariety();
    void DamSire();
    void Grandsires();
    void DistancePairing();
    void SpecialCombination();
    void FarmManager();
    void InbreedingPenalties();

    // What the steps pass on: the lines (or their roots) matched; a common ancestor was found.
    bool linesMatch = false, crossed = false;

private:
    // An ancestor passing its factors on: speed, stamina, the traits, growth and surface.
    void StrongAncestor(uint32_t pedigree);
    void VarietyAncestor(uint32_t pedigree);
    void GrowthMark(uint32_t pedigree);

    NewbornRecord scratch_;
    NewbornRecord& n_;
    MatingForecast& f_;
    const EffectPairing& p_;
};
