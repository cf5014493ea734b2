/*
 * Changes a newborn and its forecast by the effects of pedigree, pairing and farm, in twelve
 * steps. The foal's record mostly receives drawn amounts, while the forecast receives fixed ones,
 * so the forecast shows what to expect and the foal what came of it. The steps depend on each
 * other through shared flags and ratings: an early step can open, block or strengthen a later one,
 * so their order is part of the result. ExpectFromMeans and ScoreGreatGrandparents prepare the
 * forecast and the pairing before Run.
 */
#include "breeding/foal_effects.h"

#include <algorithm>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "game/stallion_choice.h"

namespace {

constexpr int32_t kTraitMax = 3, kSurfaceMax = 2, kValueMax = 100, kRiskMax = 7;
// Line numbers from this value on mean that no line is known, and must not reach the line tables.
constexpr uint32_t kNoLine = 100;
constexpr uint32_t kShortLeaning = 1, kLongLeaning = 2;
constexpr uint32_t kEarlyMark = 0, kLateMark = 2;
constexpr uint32_t kCloseCross = 1875;  // the third and fourth generations: its effects doubled
constexpr uint32_t kGreyCoat = 6;
constexpr uint32_t kOldSireAge = 24;

// Positions in the foal's ancestors.
constexpr uint32_t kSire = 0, kDam = 1, kSiresSire = 2, kSiresDam = 3, kDamsSire = 4, kDamsDam = 5;
// The sire of position k stands at 2k + 2 and the dam at 2k + 3. The dam's sire is 4, so his sire
// is 10; the dam's dam is 5, so her dam is 13. The great-grandparents fill 6 to 13.
constexpr uint32_t kSiresSiresSire = 6, kSiresDamsSire = 8, kDamsSiresSire = 10, kDamsDamsDam = 13;
constexpr uint32_t kGreatGrandparents = 6, kGreatGrandparentCount = 8;

// The result stays below n, so callers write R(x + 1) where x itself may come up. Below 2 no
// random number is used.
int32_t R(int32_t n) { return n < 2 ? 0 : RandomBelow(uint16_t(std::min(n, 0xFFFF))); }
// A chance of p percent: it always draws, and never succeeds at 0 or less.
bool Chance(int32_t p) { return RandomChance(uint32_t(std::clamp(p, 0, 100))) != 0; }

// A value already beyond the limit is kept, not pulled back to it: 3 raised by 1 under a cap of 2
// stays 3. Lower treats its floor the same way, so 0 lowered with a floor of 1 stays 0. These
// signed versions serve the foal's record, the unsigned ones below the forecast.
void Raise(int32_t& x, int32_t by, int32_t cap) { x = std::min(x + by, std::max(x, cap)); }
void Lower(int32_t& x, int32_t by, int32_t floor = 0) { x = std::max(x - by, std::min(x, floor)); }
// A forecast value, 0..100 (the inbreeding level 0..7).
void Raise(uint32_t& x, int32_t by, int32_t cap = kValueMax) { x = uint32_t(std::clamp(int32_t(x) + by, 0, std::max(int32_t(x), cap))); }
// Subtracts in signed arithmetic, since an unsigned value would wrap round below 0.
void Lower(uint32_t& x, int32_t by) { x = uint32_t(std::max(int32_t(x) - by, 0)); }
// Up or down by a signed amount.
void Move(int32_t& x, int32_t by, int32_t cap)
{
    if (by >= 0) Raise(x, by, cap);
    else Lower(x, -by);
}

struct Factors {
    int32_t S, L, guts, flex, health, temper, dirt;
    uint32_t mark;
};
Factors FactorsOf(uint32_t id)
{
    return {int32_t(GetPedigreeShortDistFactor(id)),  int32_t(GetPedigreeLongDistFactor(id)), int32_t(GetPedigreeGutsFactor(id)),
            int32_t(GetPedigreeFlexibilityFactor(id)), int32_t(GetPedigreeHealthFactor(id)), int32_t(GetPedigreeTemperFactor(id)),
            int32_t(GetPedigreeDirtFactor(id)),         GetPedigreeGrowthMark(id)};
}

uint32_t LineOf(uint32_t pedigree) { return GetPedigreeLine(pedigree); }
// Both numbers are checked first, so an unknown line counts as no nick and is not looked up.
bool IsNick(uint32_t a, uint32_t b) { return a < kNoLine && b < kNoLine && IsSireLineNick(a, b); }

// The 15 of one side (the parent and its ancestors over three generations) in pedigree-array
// order, from the foal's 30.
void SideOf(const uint16_t* foal, uint32_t side, uint16_t* out)
{
    // Each generation is twice as wide as the one before, with the sire's half first. For side 1
    // this copies positions 1, then 4 and 5, then 10 to 13, then 22 to 29, which makes 15.
    uint32_t k = 0;
    for (uint32_t first = 0, width = 1; first < 30; first += 2 * width, width *= 2)
        for (uint32_t i = 0; i < width; ++i) out[k++] = foal[first + side * width + i];
}

// 0 for no distance factor, 1 for short alone, 2 for long alone, 3 for both.
uint32_t DistanceClass(int32_t S, int32_t L) { return S > 0 && L > 0 ? 3 : S > 0 ? 1 : L > 0 ? 2 : 0; }

bool OnlyStallionOfItsLine(uint32_t stallion)
{
    const uint32_t line = GetStallionSireLine(stallion);
    // Empty slots are passed over, since a line left in one would otherwise count as a rival.
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (s != stallion && !IsStallionSlotFree(s) && GetStallionSireLine(s) == line) return false;
    return true;
}

}  // namespace

void ExpectFromMeans(MatingForecast& f, const InheritedSpeed& mean)
{
    const int32_t S = int32_t(mean.shortFactors), L = int32_t(mean.longFactors);
    // Assigns and does not add, so it must run before the chain or it would wipe out the chain's
    // work. Factors 4 and 3 with a mean speed of 60 give 67.
    f.speed = uint32_t(std::min(100, S + L + int32_t(mean.meanSpeed)));
    f.stamina = uint32_t(std::clamp(int32_t(mean.meanStamina) + 5 * S - 5 * L, 0, 100));
}

void ScoreGreatGrandparents(EffectPairing& p)
{
    const uint16_t* a = p.ancestors;
    // Splits the eight great-grandparents into the sire's sire's sire, the dam's sire's sire and
    // the other six, which BloodVariety weighs against each other.
    p.strongSire = int32_t(GetPedigreeFactorScore(a[kSiresSiresSire], 3));
    p.strongDamSire = int32_t(GetPedigreeFactorScore(a[kDamsSiresSire], 3));
    p.otherGreatGrandparents = 0;
    for (uint32_t k = kGreatGrandparents; k < kGreatGrandparents + kGreatGrandparentCount; ++k)
        if (k != kSiresSiresSire && k != kDamsSiresSire) p.otherGreatGrandparents += int32_t(GetPedigreeFactorScore(a[k], 3));
}

// Without a foal the steps work on the chain's own scratch record, so the same code yields a
// forecast alone. It still draws random numbers.
FoalEffectChain::FoalEffectChain(NewbornRecord* foal, MatingForecast& forecast, const EffectPairing& pairing)
    : n_(foal ? *foal : scratch_), f_(forecast), p_(pairing)
{
}

void FoalEffectChain::Run()
{
    // SameLine and Inbreeding must come before Outcross, which requires that neither found
    // anything. BloodVariety and DamSire set the flags that Grandsires and DistancePairing read.
    // FarmManager needs the finished ratings, and InbreedingPenalties the finished foal.
    LineShare();
    SameLine();
    Inbreeding();
    Outcross();
    Nick();
    BloodVariety();
    DamSire();
    Grandsires();
    DistancePairing();
    SpecialCombination();
    FarmManager();
    InbreedingPenalties();
}

// 1. A line widespread in the dam's area costs growth, one rare there adds it; a line can be both
// (by stud fees and by stallions), and then counts as rare.
void FoalEffectChain::LineShare()
{
    const uint32_t line = GetStallionSireLine(p_.stallion), area = BroodmareFarmArea(p_.mare);
    const uint32_t p = GetSireLineShare(area, line);
    // Compares percentages without dividing: 5 stallions of 50 give 500 against 9 * 50 = 450, so
    // the line is over 9 percent and widespread. In an area without stallions 0 <= 0 holds and the
    // line is rare.
    const uint32_t stallions = 100 * GetSireLineStallionCount(area, line), whole = GetRegionStallionCount(area);
    if (p > 9 || stallions > 9 * whole) {
        Lower(n_.remainingGrowth, 3 + R(3));
        Lower(f_.rating1, 3);
        Lower(f_.rating2, 3);
        f_.lineStanding = 1;
    }
    // Not an else: when both tests hold, the losses above are followed by these gains. A rating of
    // 2 drops to 0 and ends at 3, so the two do not always cancel out.
    if (p <= 1 || stallions <= whole) {
        Raise(n_.remainingGrowth, 3 + R(3), kValueMax);
        Raise(f_.rating1, 3);
        Raise(f_.rating2, 3);
        f_.lineStanding = 2;
    }
}

// 2. The sire's line against the dam's (her sire's): a short line sharpens speed, a long one adds
// stamina too; otherwise the same line breeds close.
void FoalEffectChain::SameLine()
{
    const uint32_t sire = LineOf(p_.ancestors[kSire]), dam = LineOf(p_.ancestors[kDam]);
    // Leaves linesMatch unset, so an unknown line does not stand in the way of an outcross.
    if (sire >= kNoLine || dam >= kNoLine) return;
    const uint32_t kind = GetSireLineLeaning(sire);
    if (sire == dam) {
        linesMatch = true;
        if (kind == kShortLeaning) {
            // The foal draws 4 to 8 and the forecast takes the upper end, 8. The related lines
            // further down do the same with 3 to 5 and 5.
            Raise(n_.speed, 4 + R(5), kValueMax);
            Lower(n_.stamina, 4 + R(5));
            Raise(f_.speed, 8);
            Lower(f_.stamina, 8);
        } else if (kind == kLongLeaning) {
            Raise(n_.speed, 4 + R(5), kValueMax);
            Raise(n_.stamina, 4 + R(5), kValueMax);
            Raise(f_.speed, 8);
            Raise(f_.stamina, 8);
        } else {
            Raise(f_.rating2, 3);
            Lower(f_.rating1, 3);
            Raise(f_.risk, 2, kRiskMax);
        }
        return;
    }
    // Different lines that go back to one root get the same kinds of effect, but weaker. Here a
    // short leaning must be shared by both lines, while for a long one the sire's line decides.
    const uint32_t root = GetSireLineRoot(sire);
    if (root >= kNoLine || root != GetSireLineRoot(dam)) return;
    linesMatch = true;
    if (kind == kShortLeaning && GetSireLineLeaning(dam) == kShortLeaning) {
        Raise(n_.speed, 3 + R(3), kValueMax);
        Lower(n_.stamina, 3 + R(3));
        Raise(f_.speed, 5);
        Lower(f_.stamina, 5);
    } else if (kind == kLongLeaning) {
        Raise(n_.speed, 3 + R(3), kValueMax);
        Raise(n_.stamina, 3 + R(3), kValueMax);
        Raise(f_.speed, 5);
        Raise(f_.stamina, 5);
    } else {
        Raise(f_.rating2, 1);
        Lower(f_.rating1, 1);
        Raise(f_.risk, 1, kRiskMax);
    }
}

// 3. Each ancestor on both sides passes its factors on, doubled for a cross of the third and
// fourth generations; a closer cross costs vigour.
void FoalEffectChain::Inbreeding()
{
    CommonAncestorList searched;
    // The caller may supply the crosses already found; otherwise they are searched for here, in a
    // local list that lives until the end of this step.
    const CommonAncestorList* crosses = p_.crosses;
    if (!crosses) {
        uint16_t sire[kPedigreeArraySize], dam[kPedigreeArraySize];
        SideOf(p_.ancestors, 0, sire);
        SideOf(p_.ancestors, 1, dam);
        SearchCommonAncestors(sire, dam, p_.ancestors, &searched);
        crosses = &searched;
    }
    // Keeps the loop inside the entries array should the count exceed its capacity.
    const uint32_t count = std::min(crosses->count, CommonAncestorList::kCapacity);
    crossed = count > 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t v = crosses->entries[i].value;
        const Factors a = FactorsOf(crosses->entries[i].id);
        const int32_t e = v == kCloseCross ? 2 : 1;
        // The forecast gets the full factors, the foal a draw from 0 up to them. With S = 1, L = 2
        // and a doubled cross, the forecast's speed rises by 6 and the foal's by 0, 2, 4 or 6.
        Raise(f_.speed, e * (a.S + a.L));
        Raise(f_.stamina, 3 * e * a.L);
        Lower(f_.stamina, 3 * e * a.S);
        Raise(n_.speed, e * R(a.S + a.L + 1), kValueMax);
        Raise(n_.stamina, 3 * e * R(a.L + 1), kValueMax);
        Lower(n_.stamina, 3 * e * R(a.S + 1));
        // The closer the cross, the likelier each trait passes on: 1875 gives 37 percent. Each
        // trait has its own draw.
        const int32_t t = int32_t(v / 50);
        if (Chance(t)) Raise(n_.guts, a.guts, kTraitMax);
        if (Chance(t)) Raise(n_.flexibility2, a.flex, kTraitMax);
        if (Chance(t)) Raise(n_.health, a.health, kTraitMax);
        // The chance is drawn only if the mark fits. This step can take the growth type up to 3,
        // whereas GrowthMark stops at 2.
        if (a.mark == kLateMark && Chance(t) && n_.growthType < 3) ++n_.growthType;
        if (a.mark == kEarlyMark && Chance(t) && n_.growthType > 0) --n_.growthType;
        if (a.temper && Chance(t)) {
            // Together these two lines bring a temperament of 0 or 1 up to 2 and leave 2 and 3 as
            // they are.
            Lower(n_.temperament, 2);
            Raise(n_.temperament, 2, kTraitMax);
        }
        if (a.dirt && Chance(t)) Raise(n_.surface, 2, kSurfaceMax);
        if (v <= kCloseCross) {
            Raise(f_.rating2, e);
            Raise(f_.risk, e, kRiskMax);
        } else {
            // A cross closer than the third and fourth generations costs the first rating 3 and
            // adds 3 to the risk, from which the last step works out its penalties.
            Raise(f_.rating2, 1);
            Lower(f_.rating1, 3);
            Raise(f_.risk, 3, kRiskMax);
        }
    }
}

// 4. Neither cross nor line match: fresh blood.
void FoalEffectChain::Outcross()
{
    if (crossed || linesMatch) return;
    // Uses the rating as the earlier steps left it: a rating of 5 gives 10 percent. The rating
    // gains 1 afterwards whether or not the chance succeeds.
    if (Chance(2 * int32_t(f_.rating1))) {
        for (int32_t* trait : {&n_.health2, &n_.guts2, &n_.temperament2, &n_.flexibility, &n_.temperament})
            Raise(*trait, R(2), kTraitMax);
        Raise(n_.remainingGrowth, R(21), kValueMax);
    }
    Raise(f_.rating1, 1);
}

// 5. The sire's line nicking with the dam's, then her dam's, then her dam's dam's.
void FoalEffectChain::Nick()
{
    const uint32_t sire = LineOf(p_.ancestors[kSire]);
    const uint32_t dams[3] = {LineOf(p_.ancestors[kDam]), LineOf(p_.ancestors[kDamsDam]), LineOf(p_.ancestors[kDamsDamsDam])};
    int32_t* traits[3] = {&n_.guts2, &n_.temperament2, &n_.flexibility};
    // Without a nick with the dam's own line the rest of the chain does not count; her dam's line
    // can still give 0 to 3 speed, with no effect on the forecast.
    if (!IsNick(sire, dams[0])) {
        if (IsNick(sire, dams[1])) Raise(n_.speed, R(4), kValueMax);
        return;
    }
    // Stops at the first generation that does not nick. Nicks with the dam and her dam but not the
    // third give level 2, 4 to 6 speed for the foal and 6 for the forecast. Each level has a trait
    // of its own to raise.
    for (uint32_t level = 0; level < 3 && IsNick(sire, dams[level]); ++level) {
        Raise(n_.speed, 2 + R(2), kValueMax);
        Raise(*traits[level], R(2), kTraitMax);
        Raise(f_.rating1, 2);
        Raise(f_.rating2, 2);
        Raise(f_.speed, 3);
        f_.nickLevel = level + 1;
    }
}

// 6. Six or more root lines among the great-grandparents: one of them strong, or two at random.
void FoalEffectChain::BloodVariety()
{
    const int32_t lines = int32_t(CountAncestorRootLines(p_.ancestors));
    if (lines < 6) {
        // Two root lines cost 3, four cost 1, five cost nothing.
        Lower(f_.rating1, 5 - lines);
        f_.lineVariety = 0;
        n_.bloodVariety = 0;
        return;
    }
    const int32_t b = p_.strongSire, c = p_.strongDamSire, d = p_.otherGreatGrandparents;
    // One ancestor is strong when it scores at least as much as the other seven together: 9
    // against 3 + 5 qualifies. The sire's side is tested first and so wins a tie.
    if (b >= c + d) {
        n_.bloodVarietyKind = 1;
        StrongAncestor(p_.ancestors[kSiresSiresSire]);
    } else if (c >= b + d) {
        n_.bloodVarietyKind = 2;
        StrongAncestor(p_.ancestors[kDamsSiresSire]);
    } else if (b < 4 || c < 4 || d < 8) {
        // No ancestor dominates and at least one of the three groups scores too low, so the
        // variety lifts the ratings and leaves the foal unchanged.
        n_.bloodVarietyKind = 0;
        Raise(f_.rating1, 2);
        Raise(f_.rating2, 2);
    } else {
        n_.bloodVarietyKind = 3;
        uint16_t order[kGreatGrandparentCount];
        // Shuffling the positions and taking the first two makes sure that the same ancestor is
        // not picked twice. All eight can be picked, the two strong ones included.
        for (uint32_t k = 0; k < kGreatGrandparentCount; ++k) order[k] = uint16_t(k);
        ShuffleArray16(order, kGreatGrandparentCount, kGreatGrandparentCount);
        for (uint32_t k = 0; k < 2; ++k) VarietyAncestor(p_.ancestors[kGreatGrandparents + order[k]]);
    }
    f_.lineVariety = 1;
    n_.bloodVariety = 1;
}

void FoalEffectChain::GrowthMark(uint32_t pedigree)
{
    const uint32_t mark = GetPedigreeGrowthMark(pedigree);
    // A growth type already at 3 stays there, as Raise does not pull values down to the cap.
    if (mark == kLateMark) Raise(n_.growthType, 1, 2);
    if (mark == kEarlyMark) Lower(n_.growthType, 1);
}

void FoalEffectChain::StrongAncestor(uint32_t pedigree)
{
    const Factors a = FactorsOf(pedigree);
    // Nothing is drawn here, so foal and forecast change by the same amounts. S = 1 and L = 2 give
    // 9 speed and 8 - 4 = 4 stamina. The gain comes before the loss, so from 98 stamina stops at
    // 100 and ends at 96.
    Raise(n_.speed, 3 * (a.S + a.L), kValueMax);
    Raise(n_.stamina, 4 * a.L, kValueMax);
    Lower(n_.stamina, 4 * a.S);
    Raise(n_.guts, a.guts, kTraitMax);
    Raise(n_.flexibility2, a.flex, kTraitMax);
    Raise(n_.health, a.health, kTraitMax);
    Lower(n_.temperament, a.temper);
    GrowthMark(pedigree);
    if (a.dirt) Raise(n_.surface, 1, kSurfaceMax);
    Raise(f_.rating1, 6);
    Raise(f_.rating2, 5);
    Raise(f_.speed, 3 * (a.S + a.L));
    Raise(f_.stamina, 4 * a.L);
    Lower(f_.stamina, 4 * a.S);
}

void FoalEffectChain::VarietyAncestor(uint32_t pedigree)
{
    const Factors a = FactorsOf(pedigree);
    // A gamble with even odds: factors adding up to 3 give 6 speed or cost 3. The forecast shows
    // no speed or stamina for it, just the changed ratings.
    if (Chance(50)) Raise(n_.speed, 2 * (a.S + a.L), kValueMax);
    else Lower(n_.speed, a.S + a.L);
    Raise(n_.stamina, 4 * a.L, kValueMax);
    Lower(n_.stamina, 4 * a.S);
    const std::pair<int32_t*, int32_t> traits[4] = {{&n_.guts, a.guts}, {&n_.flexibility2, a.flex}, {&n_.health, a.health},
                                                    {&n_.temperament, a.temper}};
    // Each trait flips its own coin, so the factor may be subtracted; Move sends a negative amount
    // to Lower, which stops at 0.
    for (const auto& [trait, factor] : traits) Move(*trait, Chance(50) ? factor : -factor, kTraitMax);
    GrowthMark(pedigree);
    if (a.dirt) Raise(n_.surface, 1, kSurfaceMax);
    Lower(f_.rating1, 2);
    Raise(f_.rating2, 5);
}

// 7. A dam's sire with guts and staying power, not too rich in factors.
void FoalEffectChain::DamSire()
{
    const uint32_t id = p_.ancestors[kDamsSire];
    if (!IsBroodmareSireFactorMatch(id)) return;
    const Factors a = FactorsOf(id);
    // Guts 2, flexibility 1, L = 3 and S = 1 give 7 speed and 9 - 3 = 6 stamina. Where short
    // outweighs long, stamina stays as it is instead of falling.
    const int32_t speed = a.guts + a.flex + a.L + a.S, stamina = std::max(3 * a.L - 3 * a.S, 0);
    Raise(n_.speed, speed, kValueMax);
    Raise(n_.stamina, stamina, kValueMax);
    Raise(n_.guts, a.guts, kTraitMax);
    Raise(n_.flexibility2, a.flex, kTraitMax);
    Raise(f_.rating1, 3);
    Raise(f_.rating2, 1);
    Raise(f_.speed, speed);
    Raise(f_.stamina, stamina);
    f_.damSire = 1;
}

// 8. Parents and their dams without factors: the grandsires come through, after a blood variety
// or a dam's sire.
void FoalEffectChain::Grandsires()
{
    // A single factor in any of these four ancestors ends the step.
    for (uint32_t k : {kSire, kSiresDam, kDam, kDamsDam})
        if (GetPedigreeFactorScore(p_.ancestors[k], 1) != 0) return;
    if (!f_.lineVariety && !f_.damSire) return;
    // The weight, 3 for the sire's sire and 1 for the sire's dam's sire, scales speed, stamina and
    // forecast; the traits receive the plain factors from both.
    const std::pair<uint32_t, int32_t> grandsires[2] = {{p_.ancestors[kSiresSire], 3}, {p_.ancestors[kSiresDamsSire], 1}};
    for (const auto& [id, w] : grandsires) {
        const Factors a = FactorsOf(id);
        Raise(n_.speed, w * (a.S + a.L), kValueMax);
        Raise(n_.stamina, w * a.L, kValueMax);
        Lower(n_.stamina, w * a.S);
        Raise(n_.flexibility2, a.flex, kTraitMax);
        Raise(n_.guts, a.guts, kTraitMax);
        Raise(n_.guts, R(a.temper + 1), kTraitMax);
        Raise(n_.temperament, a.temper, kTraitMax);
        Raise(n_.surface, a.dirt, kSurfaceMax);
        GrowthMark(id);
        Raise(f_.rating2, 2 * w);
        Raise(f_.speed, w * (a.S + a.L));
        Raise(f_.stamina, w * a.L);
        Lower(f_.stamina, w * a.S);
    }
}

// 9. The sire's and the dam's sire's distance factors together.
void FoalEffectChain::DistancePairing()
{
    const Factors s = FactorsOf(p_.ancestors[kSire]), b = FactorsOf(p_.ancestors[kDamsSire]);
    // The draw stays below the sum: long factors adding up to 4 give the foal 0, 3, 6 or 9
    // stamina, while the forecast takes the full 12. A sum of 1 gives the foal nothing.
    Raise(n_.stamina, 3 * R(s.L + b.L), kValueMax);
    Lower(n_.stamina, 3 * R(s.S + b.S));
    Raise(f_.stamina, 3 * (b.L + s.L));
    Lower(f_.stamina, 3 * (b.S + s.S));
    const int32_t A = s.S + s.L + b.S + b.L;
    // A blood variety or a dam's sire found earlier turns the pairing to advantage; without one,
    // the cases below bring less or do harm.
    const bool f = f_.lineVariety || f_.damSire;
    const uint32_t cs = DistanceClass(s.S, s.L), cb = DistanceClass(b.S, b.L);
    if (cs == 0 || cb == 0) {
        if (!f) return;
        Raise(n_.speed, R(A), kValueMax);
        Raise(f_.speed, A);
        Raise(f_.rating2, 1);
        Raise(f_.rating1, 3);
    } else if (cs == 3 || cb == 3 || cs != cb) {
        if (f) {
            // Two separate draws, so the net change can go either way. The floor of 1 matters
            // because speed 0 marks an ability record as free.
            Raise(n_.speed, R(A), kValueMax);
            Lower(n_.speed, R(A), 1);
            Raise(n_.flexibility2, std::min(s.flex + b.flex, 3), kTraitMax);
            Raise(n_.guts, std::min(s.guts + b.guts, 3), kTraitMax);
            Raise(n_.health, std::min(s.health + b.health, 3), kTraitMax);
            Raise(f_.rating2, 5);
        } else {
            Lower(n_.speed, R(A), 1);
            Lower(f_.rating1, 2);
            Lower(f_.speed, A);
        }
    } else if (f) {
        Raise(n_.speed, R(A), kValueMax);
        Raise(f_.speed, A);
        Raise(f_.rating2, 3);
        Raise(f_.rating1, 5);
    } else {
        Raise(n_.speed, R(A), kValueMax);
        // Sire and dam's sire should bring 2 between them in each of these traits, and the foal
        // loses what is lacking: a sum of 1 costs 1, a sum of 2 or more nothing.
        Lower(n_.flexibility2, std::max(2 - (s.flex + b.flex), 0));
        Lower(n_.guts, std::max(2 - (s.guts + b.guts), 0));
        Lower(n_.health, std::max(2 - (s.health + b.health), 0));
        Lower(n_.flexibility, R(2));
        Raise(f_.speed, A);
    }
}

// 10. The combinations of sire and dam that the breeders tell of, the first that holds.
void FoalEffectChain::SpecialCombination()
{
    if (!p_.specialCombinations) return;
    const uint32_t s = p_.stallion, m = p_.mare;
    const uint32_t fee = GetStallionStudFee(s), price = GetBroodmarePriceValue(m);
    uint32_t kind = 0;
    // The tests run in order and the first that holds wins, so a pairing gets one combination even
    // if it fits several. Kind 2 scans the whole stallion table, which happens just when the
    // stallion's age fits.
    if (price >= 10000 && GetBroodmareTemperament2(m) > 1 && fee <= 100) kind = 1;
    else if (GetStallionAge(s) == kOldSireAge && OnlyStallionOfItsLine(s)) kind = 2;
    else if (GetStallionTemperament2(s) == 3 && fee <= 200 && GetBroodmareTemperament2(m) == 3 && price <= 1000) kind = 3;
    else if (GetStallionFlexibility2(s) > 1 && GetBroodmareFlexibility2(m) > 1 && GetStallionCoatColour(s) >= kGreyCoat &&
             GetBroodmareCoatColour(m) >= kGreyCoat && GetStallionGuts(s) == 0 && GetBroodmareGuts(m) == 0)
        kind = 4;
    f_.special = kind;
    if (kind == 0) return;
    // Kinds 1 to 3 differ in their conditions but share one reward, 1 or 2 points in each of three
    // traits. Kind 4 brings speed and suppleness and takes guts.
    if (kind < 4) {
        for (int32_t* trait : {&n_.guts2, &n_.temperament2, &n_.guts}) Raise(*trait, 1 + R(2), kTraitMax);
    } else {
        Raise(n_.speed, 5 + R(6), kValueMax);
        Raise(n_.flexibility2, 1 + R(2), kTraitMax);
        Raise(n_.flexibility, 1 + R(2), kTraitMax);
        Lower(n_.guts, 1 + R(2));
        Raise(f_.speed, 10);
    }
    Raise(f_.rating2, 1);
}

// 11. A manager of breeding level 8 or more brings out speed, the more the more vigour.
void FoalEffectChain::FarmManager()
{
    const int32_t level = int32_t(GetFarmManagerBreedingLevel(GetFarmManager(GetBroodmareFarm(p_.mare))));
    // Level 10 gives b = 3. With a first rating of 5 the chance is 5 * 8 + 1 = 41 percent, and
    // with a second rating of 6 there are 9 / 4 = 2 tries at 3 speed each. At level 7 or below b
    // is 0, but high ratings alone can still earn tries. The forecast is not raised.
    const int32_t b = std::max(level - 7, 0);
    const int32_t e = std::min(5 * (b + int32_t(f_.rating1)) + 1, 100);
    const int32_t tries = b + int32_t(f_.rating2) >= 4 ? (b + int32_t(f_.rating2)) / 4 : 0;
    for (int32_t k = 0; k < tries; ++k)
        if (Chance(e)) Raise(n_.speed, 3, kValueMax);
}

// 12. Inbreeding's price: each level a 15 percent chance of each fault; growth always shrinks.
void FoalEffectChain::InbreedingPenalties()
{
    // Risk 3 gives 45 percent, and the highest risk, 7, would give 105 and is capped at 100. At
    // risk 0 the draws still take place but cannot succeed.
    const int32_t a = std::min(100, 15 * int32_t(f_.risk));
    for (int32_t* trait : {&n_.guts2, &n_.temperament2, &n_.flexibility, &n_.health2, &n_.guts, &n_.temperament})
        if (Chance(a)) Lower(*trait, 1 + R(2));
    if (Chance(a)) Lower(n_.speed, 5, 1);
    Lower(n_.remainingGrowth, 10 + R(11));
    // Applied after the loss, so 35 less 15 ends at 30 and not at 20. A foal that was already
    // below 30 is lifted to it.
    n_.remainingGrowth = std::max(n_.remainingGrowth, 30);
    for (int32_t& weakness : n_.weakness)
        if (Chance(a)) weakness = 2;
}
