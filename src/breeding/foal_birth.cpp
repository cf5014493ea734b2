/*
 * Turns the mares in foal into a crop of young horses, one mare at a time. RunFoalBirth lists the
 * free slots, brings the sire-line figures up to date, lets MakeFoal fill one young-horse slot and
 * one ability record per birth, and hands the crop on for the passes over the whole of it. Within
 * MakeFoal the foal lives in a NewbornRecord: inheritance fills it, smaller steps add body,
 * weaknesses and reputation, the effect chain changes it, and WriteNewborn stores it. The steps
 * draw random numbers as they go, so moving one changes what a given random sequence produces.
 */
#include "breeding/foal_birth.h"

#include <algorithm>

#include "breeding/annual_steps.h"
#include "breeding/new_crop.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/creation_failures.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/random.h"

namespace {

constexpr uint32_t kInFoal = 1, kEmpty = 0;
constexpr uint32_t kRetired = 1;  // left breeding (2 is leaving this year and still foals)
// One past the last stallion number, so a mate at or above it means none.
constexpr uint32_t kNoMate = kStallionCount;
constexpr uint32_t kFarms = 98;
constexpr uint32_t kHomeBred = 1, kNotAcquired = 0;
constexpr uint32_t kWhiteCoat = 9;
constexpr uint32_t kFirstFoalMilestone = 14;
constexpr uint32_t kMaxFoalCount = 15;
constexpr uint32_t kHeadVariants = 15;

// A bound below 2 gives 0 without a draw; larger ones are capped to fit the 16-bit argument.
int32_t R(int32_t n) { return n < 2 ? 0 : RandomBelow(uint16_t(std::min(n, 0xFFFF))); }
// The clamp comes before the cast, since a negative percentage would turn into a huge unsigned
// one.
bool Chance(int32_t p) { return RandomChance(uint32_t(std::clamp(p, 0, 100))) != 0; }

NewbornRecord FromInherited(const InheritedValues& v)
{
    // The copies are signed so that later steps can subtract before they clamp. Body, weaknesses,
    // reputation, stamina class and the two record numbers are not set here; MakeFoal fills them
    // in.
    NewbornRecord n;
    n.speed = int32_t(v.speed);
    n.stamina = int32_t(v.stamina);
    n.growthTrait = int32_t(v.growthTrait);
    n.health2 = int32_t(v.health2);
    n.flexibility = int32_t(v.flexibility);
    n.guts2 = int32_t(v.guts2);
    n.temperament2 = int32_t(v.temperament2);
    n.health = int32_t(v.health);
    n.flexibility2 = int32_t(v.flexibility2);
    n.guts = int32_t(v.guts);
    n.surface = int32_t(v.surface);
    n.temperament = int32_t(v.temperament);
    n.remainingGrowth = int32_t(v.remainingGrowth);
    n.heritable = int32_t(v.heritable);
    n.rare[0] = int32_t(v.rare[0]);
    n.rare[1] = int32_t(v.rare[1]);
    n.growthType = int32_t(v.growthType);
    n.coat = int32_t(v.coat);
    n.faceMarking = int32_t(v.faceMarking);
    for (uint32_t k = 0; k < 4; ++k) n.legs[k] = int32_t(v.legs[k]);
    return n;
}

// The newborn into its ability record and young-horse record.
void WriteNewborn(const NewbornRecord& n)
{
    const uint32_t a = n.ability, f = n.foal;
    // A used ability record never has speed 0: that marks it free.
    SetAbilitySpeed(a, uint32_t(std::clamp(n.speed, 1, 100)));
    // From here on values are cast without a clamp, so they must arrive non-negative; the effect
    // chain's lowering helpers stop at 0 for this.
    SetAbilityStamina(a, uint32_t(n.stamina));
    SetAbilityHealth2(a, uint32_t(n.health2));
    SetAbilityTemperament(a, uint32_t(n.temperament));
    SetAbilityHealth(a, uint32_t(n.health));
    SetAbilityFlexibility(a, uint32_t(n.flexibility));
    SetAbilityFlexibility2(a, uint32_t(n.flexibility2));
    SetAbilityGuts(a, uint32_t(n.guts));
    SetAbilityGuts2(a, uint32_t(n.guts2));
    SetAbilityTemperament2(a, uint32_t(n.temperament2));
    SetAbilitySurfaceAptitude(a, uint32_t(n.surface));
    SetAbilityGrowthType(a, uint32_t(n.growthType));
    SetAbilityGrowthTrait(a, uint32_t(n.growthTrait));
    SetAbilityCoatColour(a, uint32_t(n.coat));
    SetAbilityFaceMarking(a, uint32_t(n.faceMarking));
    for (uint32_t k = 0; k < 4; ++k) SetAbilityLegMarking(a, k, uint32_t(n.legs[k]));
    SetAbilityHeritableFlag(a, uint32_t(n.heritable));
    // Gets nothing but the record number, so the abilities it works from must be stored first.
    ComputeAbilityDistance(a);
    SetFoalAge(f, 1);
    SetFoalGrowthReserve(f, uint32_t(n.remainingGrowth));
    SetFoalBodySize(f, uint32_t(n.bodyVariant));
    SetFoalBodyLength(f, uint32_t(n.staminaClass));
    SetFoalReputation(f, uint32_t(n.reputation));
    SetFoalQuirk1(f, uint32_t(n.weakness[0]));
    SetFoalQuirk2(f, uint32_t(n.weakness[1]));
    SetFoalQuirk3(f, uint32_t(n.weakness[2]));
    SetFoalSpecialFlag1(f, uint32_t(n.rare[0]));
    SetFoalSpecialFlag2(f, uint32_t(n.rare[1]));
}

}  // namespace

uint32_t InheritBodyVariant(uint32_t sireBody, uint32_t damBody, uint32_t sireWeight, uint32_t damWeight)
{
    // A sire of size 2 gives 2 in 90 percent of births and otherwise 1; a sire of size 0 gives 0
    // in 90 percent and otherwise 1. Just these two cases draw; for other sires the dam's size
    // counts if her side outweighs his, and 1 if not.
    if (sireBody == 2) return 1 + (Chance(90) ? 1 : 0);
    if (sireBody == 0) return Chance(10) ? 1 : 0;
    return DamOutweighs(sireWeight, damWeight) ? damBody : 1;
}

void InheritWeaknesses(NewbornRecord& n, uint32_t vet)
{
    const int32_t v = int32_t(vet);
    const int32_t sound[3] = {n.health, n.health2, n.temperament2};
    // Soundness 1 with a vet of level 2 leaves 10 - 2 * 3 = 4 percent; from a sum of 5 on the
    // chance is 0, though the draw still takes place. A weakness is stored as 2, the value
    // NewbornReputation counts.
    for (uint32_t k = 0; k < 3; ++k) n.weakness[k] = Chance(10 - 2 * (sound[k] + v)) ? 2 : 0;
}

uint32_t NewbornReputation(uint32_t sireReputation, uint32_t damQuality, const NewbornRecord& n, uint32_t tourism)
{
    // Sire 120 and dam 80 give a base of 50. Two weaknesses and body size 0 are 3 faults; with a
    // draw of 1 that costs 5 * 4 = 20, leaving 30. Tourism level 2 with a draw of 5 then adds 15 *
    // 2, making 60. The floor of 0 is applied before the tourists' bonus, so faults cannot eat
    // into it.
    int32_t base = std::min(100, int32_t(sireReputation + damQuality) / 4);
    const int32_t faults = int32_t(std::count(std::begin(n.weakness), std::end(n.weakness), 2)) + (n.bodyVariant == 0 ? 1 : 0);
    base = std::max(base - 5 * (faults + R(2)), 0);
    return uint32_t(std::min(100, base + (R(11) + 10) * int32_t(tourism)));
}

uint32_t NewbornValueCode(uint32_t feeLevel, uint32_t damPrice, uint32_t reputation)
{
    // Fee level 40 and dam price 60 give d = (120 + 120) / 2 = 120. The code is then 96 plus a
    // draw of 0 to 23, plus a quarter of the reputation, and at most 999.
    const int32_t d = int32_t(3 * feeLevel + 2 * damPrice) / 2;
    return uint32_t(std::min(999, R(d / 5) + d * 4 / 5 + int32_t(reputation) / 4));
}

InheritanceParent ReadBirthParent(uint32_t a, uint32_t pedigree, uint32_t weight)
{
    InheritanceParent p;
    p.speed = GetAbilitySpeed(a);
    p.stamina = GetAbilityStamina(a);
    p.growthTrait = GetAbilityGrowthTrait(a);
    p.health2 = GetAbilityHealth2(a);
    p.flexibility = GetAbilityFlexibility(a);
    p.guts2 = GetAbilityGuts2(a);
    p.temperament2 = GetAbilityTemperament2(a);
    p.health = GetAbilityHealth(a);
    p.flexibility2 = GetAbilityFlexibility2(a);
    p.guts = GetAbilityGuts(a);
    p.surface = GetAbilitySurfaceAptitude(a);
    p.temperament = GetAbilityTemperament(a);
    p.heritable = GetAbilityHeritableFlag(a);
    p.growthType = GetAbilityGrowthType(a);
    p.growthMark = GetPedigreeGrowthMark(pedigree);
    p.coat = GetAbilityCoatColour(a);
    p.faceMarking = GetAbilityFaceMarking(a);
    for (uint32_t k = 0; k < 4; ++k) p.legs[k] = HasAbilityLegMarking(a, k);
    for (uint32_t k = 0; k < 7; ++k) p.factors[k] = ReadField(GetPedigreeRecord(pedigree), kPedigreeFactorVector[k]);
    p.weight = weight;
    return p;
}

MatingForecast MakeFoal(uint32_t mare, uint32_t foal, uint32_t ability, uint32_t farmOwner)
{
    // Read before the mare is emptied further down; the effect chain still needs the stallion
    // after her mate is cleared.
    const uint32_t stallion = GetBroodmareMate(mare), farm = GetBroodmareFarm(mare);
    // 1. The parents, the foal's ancestors and the weights of the two sides; clean records.
    uint16_t ancestors[kAncestors4];
    // Slots that get no ancestor must read as "none" and not as whatever was on the stack.
    std::fill(std::begin(ancestors), std::end(ancestors), uint16_t(kPedigreeNone));
    PedigreeAncestors(GetStallionPedigree(stallion), GetBroodmarePedigree(mare), ancestors, 1);
    uint32_t sums[2];
    SumLineFactorScores(ancestors, sums);
    // The added 1 keeps a side whose ancestors score nothing at a weight of 1 and not 0.
    const InheritanceParent S = ReadBirthParent(GetStallionAbilityIndex(stallion), ancestors[0], 1 + sums[0]);
    const InheritanceParent D = ReadBirthParent(GetBroodmareAbilityId(mare), ancestors[1], 1 + sums[1]);
    // The slots may have held other horses, so both are cleared before the first field is set; a
    // reset further down would wipe the links.
    ResetFoal(foal);
    ResetAbility(ability);
    SetFoalAbilityId(foal, ability);
    // 2..9. Speed and stamina, the traits, growth, the flags, growth type, coat and markings.
    const uint32_t pasture = GetFarmPastureLevel(farm), vet = GetFarmVetLevel(farm);
    NewbornRecord n = FromInherited(InheritFoalValues(S, D, pasture, vet));
    // Set after the inheritance, because FromInherited returns a fresh record. WriteNewborn finds
    // its two targets through these numbers.
    n.foal = foal;
    n.ability = ability;
    // 10..12. Body, weaknesses and reputation.
    n.bodyVariant = int32_t(InheritBodyVariant(GetStallionBodySize(stallion), GetBroodmareBodySize(mare), S.weight, D.weight));
    // Body and weaknesses must be settled before the reputation, which counts them as faults.
    InheritWeaknesses(n, vet);
    n.reputation = int32_t(NewbornReputation(GetStallionReputation(stallion), GetBroodmareQuality(mare), n, GetFarmTourismLevel(farm)));
    // 13.
    n.staminaClass = n.stamina >= 80 ? 2 : n.stamina > 20 ? 1 : 0;
    // 14. Links, counters and owner: the player's farm breeds the player's foals.
    SetFoalSire(foal, stallion);
    SetFoalDam(foal, mare);
    IncStallionFoalsThisYear(stallion);
    SetBroodmareFoalCount(mare, std::min(GetBroodmareFoalCount(mare) + 1, kMaxFoalCount));
    SetAbilityFarm(ability, farm);
    SetFoalBreederFarm(foal, farm);
    const bool players = farmOwner == kPlayerOwner;
    SetFoalOwner(foal, players ? kPlayerOwner : kOwnerNone);
    SetFoalAcquisition(foal, players ? kHomeBred : kNotAcquired);
    // Foals of other farms have no owner and take none of the player's slots.
    if (players) AcquireFoalSlot(foal);
    SetFoalHeadVariant(foal, uint32_t(R(kHeadVariants)));
    SetFoalPurchasePrice(foal, 0);
    SetFoalExperience(foal, 0);
    SetAbilityBirthCountry(ability, FarmLocationToBirthCountry(GetFarmLocation(farm)));
    // 15. The value from the sire's fee and the dam's price.
    SetFoalValueCode(foal, NewbornValueCode(GetStallionFeeLevel(stallion), GetBroodmarePrice(mare), uint32_t(n.reputation)));
    // 16. The mare is empty again.
    SetBroodmarePregnancy(mare, kEmpty);
    SetBroodmareMate(mare, kNoMate);
    // 17. The pedigree's effects, then the records.
    MatingForecast forecast;
    forecast.sideWeights[0] = S.weight;
    forecast.sideWeights[1] = D.weight;
    // The forecast starts from the parents' means, not from the foal's drawn values, and must be
    // set before the chain, which adds to it and takes from it.
    const InheritedSpeed mean = MeanSpeedAndStamina(S, D, pasture);
    ExpectFromMeans(forecast, mean);
    EffectPairing pairing;
    pairing.stallion = stallion;
    pairing.mare = mare;
    pairing.ancestors = ancestors;
    pairing.specialCombinations = players;
    // Needs the ancestors set above, and must come before Run, whose blood-variety step compares
    // these scores.
    ScoreGreatGrandparents(pairing);
    // Changes n in place. Reputation, stamina class and value code are already fixed, so what the
    // chain does to stamina or weaknesses does not alter them.
    FoalEffectChain(&n, forecast, pairing).Run();
    WriteNewborn(n);
    // 18. The player's farm's chronology.
    if (farm == kPlayerFarm && !IsChronologyMilestoneDone(kFirstFoalMilestone)) {
        SetChronologyMilestoneDone(kFirstFoalMilestone);
        AddChronologyFirstFoal();
    }
    // Unlike the first foal, this is entered for each white foal. The chain leaves the coat alone,
    // so it is still the inherited one.
    if (farm == kPlayerFarm && n.coat == int32_t(kWhiteCoat)) AddChronologyWhiteFoal();
    return forecast;
}

void RunFoalBirth()
{
    // The free young-horse slots and ability records, taken in order.
    std::vector<uint16_t> foals, abilities;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (IsFoalIdFree(f)) foals.push_back(uint16_t(f));
    for (uint32_t a = 0; a < kAbilityCount; ++a)
        if (IsAbilityFree(a)) abilities.push_back(uint16_t(a));
    // Must precede the births: the effect chain reads the lines' shares and stallion counts for
    // each foal.
    RecomputeSireLineStats();
    uint32_t owners[kFarms];
    for (uint32_t farm = 0; farm < kFarms; ++farm) owners[farm] = GetFarmOwner(farm);
    std::vector<uint16_t> crop;
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        // Skipped mares keep their foaled flag as it was; the other mares have it set anew below.
        if (IsBroodmareSlotFree(m) || GetBroodmareRetirement(m) == kRetired) continue;
        if (GetBroodmarePregnancy(m) != kInFoal) {
            SetBroodmareFoaled(m, 0);
            continue;
        }
        // Set before the checks that follow, so a mare whose foal is lost for want of room still
        // counts as having foaled.
        SetBroodmareFoaled(m, 1);
        if (GetBroodmareMate(m) >= kNoMate) continue;
        // A full table: the foal is lost, the mare empty again and the loss counted.
        if (crop.size() >= foals.size() || crop.size() >= abilities.size()) {
            SetBroodmarePregnancy(m, kEmpty);
            SetBroodmareMate(m, kNoMate);
            CountCreationFailure(kBirthDropped);
            continue;
        }
        const uint32_t farm = GetBroodmareFarm(m);
        // The crop's size is also the index of the next free slot and record. It grows after
        // MakeFoal, so both lists advance together and a lost foal uses up neither.
        const uint16_t foal = foals[crop.size()];
        MakeFoal(m, foal, abilities[crop.size()], farm < kFarms ? owners[farm] : kOwnerNone);
        crop.push_back(foal);
    }
    RunNewCropPasses(crop);
}
