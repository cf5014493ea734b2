/*
 * Turns the player's deals, retirements, trainer choices and matings into small moves of the
 * preference scores, and draws the decisions taken on the player's behalf. The functions that
 * learn from a horse read its ratings, let Thresholds, Triple or a ladder of their own pick a
 * step, and hand it to StepPlayerPreference or AddPlayerPreference, which check automatic advance
 * again. Buying and selling share one function per kind of horse, the sale turning the step round
 * through Mirror. The joining draws and the purchase count read the owner's interest levels and
 * change no score.
 */
#include "breeding/preference_learning.h"

#include <algorithm>

#include "breeding/foal_forecast.h"

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "game/stallion_choice.h"

namespace {

constexpr uint32_t kFarmGateDeal = 2;  // a young horse's acquisition: bought at the farm gate

}  // namespace

void AddPlayerPreference(uint32_t score, int32_t n)
{
    // The score functions take unsigned amounts, so the sign picks the function: -15 becomes a
    // subtraction of 15.
    if (IsAutoAdvanceActive()) return;
    if (n >= 0) AddPlayerPreferenceScore(score, uint32_t(n));
    else SubPlayerPreferenceScore(score, uint32_t(-n));
}

void StepPlayerPreference(uint32_t score, PreferenceStep step)
{
    // The guard stands before the draws, so learning takes nothing from the random sequence during
    // automatic advance. A weak step can draw 0 and leave the score as it was.
    if (IsAutoAdvanceActive()) return;
    switch (step) {
    case PreferenceStep::Up2: AddPlayerPreferenceScore(score, 1 + RandomBelow(2)); break;
    case PreferenceStep::Up1: AddPlayerPreferenceScore(score, RandomBelow(2)); break;
    case PreferenceStep::Down2: SubPlayerPreferenceScore(score, 1 + RandomBelow(2)); break;
    case PreferenceStep::Down1: SubPlayerPreferenceScore(score, RandomBelow(2)); break;
    }
}

void LearnFromRetirement(uint32_t horse)
{
    // The first matching branch decides. Growth 12 is a weak step down; growth 0 with development
    // 85 a weak step up. Growth 1 to 9, or growth 0 with development above 90, teaches nothing.
    const uint32_t growth = GetRaceHorseGrowthReserve(horse), development = GetRaceHorseDevelopment(horse);
    if (growth >= 20) StepPlayerPreference(kPreferenceValueLevel, PreferenceStep::Down2);
    else if (growth >= 10) StepPlayerPreference(kPreferenceValueLevel, PreferenceStep::Down1);
    else if (growth == 0 && development <= 70) StepPlayerPreference(kPreferenceValueLevel, PreferenceStep::Up2);
    else if (growth == 0 && development <= 90) StepPlayerPreference(kPreferenceValueLevel, PreferenceStep::Up1);
}

void UpdatePlayerFoalAgePreference(uint32_t foal)
{
    if (IsAutoAdvanceActive()) return;
    // An id in range is a purchase just made and ends here, also when its age teaches nothing. Any
    // other id falls through to the yearly check.
    if (foal < kFoalNone) {
        const uint32_t age = GetFoalAge(foal);
        if (age != 1 && age != 2) return;
        const uint32_t own = age == 1 ? kPreferenceWeanlingDeals : kPreferenceTwoYearOldDeals;
        const uint32_t other = age == 1 ? kPreferenceTwoYearOldDeals : kPreferenceWeanlingDeals;
        AddPlayerPreference(own, int32_t(3 + RandomBelow(3)));
        StepPlayerPreference(other, PreferenceStep::Down1);
        return;
    }
    // Indexed by the age itself, so ages 1 and 2 need three entries.
    bool bought[3] = {};
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        // The free-id test comes first, so owner and acquisition are read only for ids in use.
        if (IsFoalIdFree(f) || !IsFoalOwnedByPlayer(f) || GetFoalAcquisition(f) != kFarmGateDeal) continue;
        const uint32_t age = GetFoalAge(f);
        if (age == 1 || age == 2) bought[age] = true;
    }
    if (!bought[1]) AddPlayerPreference(kPreferenceWeanlingDeals, -15);
    if (!bought[2]) AddPlayerPreference(kPreferenceTwoYearOldDeals, -15);
}

// ---- Horses bought and sold --------------------------------------------------------------------------

namespace {

PreferenceStep Mirror(PreferenceStep step)
{
    // The strength is kept and only the direction turns: speed 66 is Up2 for a buyer and Down2 for
    // a seller.
    switch (step) {
    case PreferenceStep::Up2: return PreferenceStep::Down2;
    case PreferenceStep::Up1: return PreferenceStep::Down1;
    case PreferenceStep::Down2: return PreferenceStep::Up2;
    case PreferenceStep::Down1: return PreferenceStep::Up1;
    }
    return step;
}

// The step of one score, or none (false).
struct Learned {
    // While this is false Apply leaves the score alone, and the default step below has no effect.
    bool any = false;
    PreferenceStep step = PreferenceStep::Up1;
};
constexpr Learned Step(PreferenceStep s) { return {true, s}; }

// Value at or above h2, h1: up; at or below l2, l1: down.
Learned Thresholds(int32_t value, int32_t h2, int32_t h1, int32_t l2, int32_t l1)
{
    // The stronger bound is tested before the weaker, since a value past h2 is past h1 too. With
    // 65, 60, 40, 45 a speed of 62 gives Up1, 43 gives Down1, and 46 to 59 gives no step.
    if (value >= h2) return Step(PreferenceStep::Up2);
    if (value >= h1) return Step(PreferenceStep::Up1);
    if (value <= l2) return Step(PreferenceStep::Down2);
    if (value <= l1) return Step(PreferenceStep::Down1);
    return {};
}

// Three small abilities 0..3 together: all strong, all present, all missing, none outstanding.
Learned Triple(uint32_t a, uint32_t b, uint32_t c)
{
    // Examples: 3, 3, 2 is Up2; 2, 2, 2 is Up1, but 3, 3, 0 gives nothing because one is missing;
    // 1, 0, 0 is Down2; 1, 1, 1 is Down1, but 3, 0, 0 gives nothing because one is outstanding.
    const uint32_t e = a + b + c;
    if (e >= 8) return Step(PreferenceStep::Up2);
    if (a > 0 && b > 0 && c > 0 && e >= 6) return Step(PreferenceStep::Up1);
    if (e <= 1) return Step(PreferenceStep::Down2);
    if (a != 3 && b != 3 && c != 3 && e <= 3) return Step(PreferenceStep::Down1);
    return {};
}

void Apply(uint32_t score, Learned l, bool mirrored)
{
    if (l.any) StepPlayerPreference(score, mirrored ? Mirror(l.step) : l.step);
}

// The months since January of the young horse's first year, less the first four of them.
int32_t MonthsGrown(uint32_t foal)
{
    // Age 2 in month 6 gives 12 + 6 - 4 = 14. Age 1 in month 3 would give -1 and counts as 0.
    const int32_t months = int32_t(12 * (GetFoalAge(foal) - 1) + GetCurrentMonth()) - 4;
    return months < 0 ? 0 : months;
}

void LearnFromFoal(uint32_t foal, bool sold)
{
    if (IsAutoAdvanceActive() || foal >= kFoalNone) return;
    Apply(5, Thresholds(int32_t(GetFoalSpeed(foal)), 65, 60, 40, 45), sold);
    Apply(6, Thresholds(int32_t(GetFoalStamina(foal)), 80, 70, 20, 30), sold);
    Apply(7, Triple(GetFoalHealth(foal), GetFoalFlexibility2(foal), GetFoalFlexibility(foal)), sold);
    Apply(8, Triple(GetFoalTemperament2(foal), GetFoalGuts2(foal), GetFoalTemperament(foal)), sold);
    // Growth against what a horse of its age and growth type has usually gained.
    const int32_t centre = 2 * MonthsGrown(foal) - 5 * int32_t(GetFoalGrowthType(foal)) + 41;
    // At 14 months grown and growth type 2 the centre is 28 - 10 + 41 = 59: a sum of 69 is Up2, 64
    // is Up1, 54 is Down1 and 49 is Down2.
    const int32_t u = int32_t(GetFoalExperience(foal) + GetFoalDevelopment(foal) + GetFoalHealth2(foal));
    Apply(9, Thresholds(u, centre + 10, centre + 5, centre - 10, centre - 5), sold);
    // The value code counts up to 75, so a dear horse needs reputation as well: code 90 with
    // reputation 60 gives 135, a weak step up.
    const uint32_t value = std::min<uint32_t>(GetFoalValueCode(foal), 75) + GetFoalReputation(foal);
    Apply(10, Thresholds(int32_t(value), 150, 130, 30, 50), sold);
}

void LearnFromBroodmare(uint32_t mare, bool sold)
{
    if (IsAutoAdvanceActive() || mare >= kBroodmareNone) return;
    Apply(12, Thresholds(int32_t(GetBroodmareSpeed(mare)), 60, 55, 40, 45), sold);
    Apply(13, Thresholds(int32_t(GetBroodmareStamina(mare)), 80, 70, 20, 30), sold);
    // Price counts up to 100 here: a price of 120 with quality 40 gives 140, a weak step up.
    const uint32_t value = std::min<uint32_t>(GetBroodmarePrice(mare), 100) + GetBroodmareQuality(mare);
    Apply(11, Thresholds(int32_t(value), 150, 130, 30, 50), sold);
    // A rare line where she stands is wanted: the share turned around.
    const uint32_t share = SireLineShare(GetBroodmareSireLine(mare), FarmIdArea(GetBroodmareFarm(mare)));
    // Negated, a small share becomes the high value: share 1 is Up2, 2 or 3 is Up1, 4 to 7
    // nothing, 8 or 9 Down1, and 10 or more Down2.
    Apply(14, Thresholds(-int32_t(share), -1, -3, -10, -8), sold);
}

void LearnFromSale(uint32_t score, uint32_t bought, uint32_t perHorse, int32_t none)
{
    // Three horses at 2 each raise the score by 6; with none bought the caller's negative amount
    // applies.
    if (bought > 0) AddPlayerPreference(score, int32_t(perHorse * bought));
    else AddPlayerPreference(score, none);
}

// A yes drawn by the interest level (0..2): the level-1 chance is the caller's.
int JoinByLevel(uint32_t level, uint32_t levelOneChance)
{
    // The middle entry is a placeholder, as level 1 takes the caller's chance. A level above 2 is
    // read as 2, which keeps the index inside the table.
    static constexpr uint32_t kChance[3] = {5, 0, 95};
    return RandomChance(level == 1 ? levelOneChance : kChance[level > 2 ? 2 : level]);
}

bool FitsTrainerPolicy(uint32_t foal, uint32_t trainer)
{
    const uint32_t distance = GetFoalBestDistance(foal), growth = GetFoalGrowthType(foal);
    // The distance bands leave gaps: 1700 fits neither policy 2 nor policy 3. A policy outside 1
    // to 6 is judged by the default test.
    switch (GetTrainerPolicy(trainer)) {
    case 1: return GetFoalSex(foal) == 1;
    case 2: return distance >= 1000 && distance <= 1600;
    case 3: return distance >= 1800 && distance <= 2400;
    case 4: return distance > 2400 && growth != 0;
    case 5: return growth == 0 && GetFoalHeritableFlag(foal) == 0;
    case 6: return GetFoalHealth2(foal) >= 2 && GetFoalGuts2(foal) >= 2;
    default: return GetFoalFlexibility2(foal) >= 2 && GetFoalGuts(foal) >= 1;
    }
}

// The share of the line in a stallion region in percent, and the percentage of the region's used
// stallion slots that stand for it.
void StallionLineStanding(uint32_t stallion, uint32_t* share, uint32_t* slots)
{
    const uint32_t line = GetStallionSireLine(stallion), region = GetStallionRegion(stallion);
    *share = SireLineShare(line, region);
    // Stud status is not looked at here, unlike in ActiveLineStallionPercent. The division rounds
    // down, so 1 of 60 counts as 1 percent.
    uint32_t all = 0, own = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s) || GetStallionRegion(s) != region) continue;
        ++all;
        if (GetStallionSireLine(s) == line) ++own;
    }
    *slots = all ? own * 100 / all : 0;
}

void LearnFromStallion(uint32_t stallion, bool sold)
{
    if (IsAutoAdvanceActive() || stallion >= kStallionNone) return;
    Apply(16, Thresholds(int32_t(GetStallionSpeed(stallion)), 65, 60, 50, 55), sold);
    Apply(17, Thresholds(int32_t(GetStallionStamina(stallion)), 80, 70, 20, 30), sold);
    const uint32_t value = std::min<uint32_t>(GetStallionFeeLevel(stallion), 100) + GetStallionReputation(stallion);
    Apply(15, Thresholds(int32_t(value), 150, 130, 30, 50), sold);
    uint32_t l = 0, m = 0;
    StallionLineStanding(stallion, &l, &m);
    // A sale goes by the line's share alone; the slot percentage matters only when he is chosen.
    if (sold) {
        // A rare line sold lowers the wish for rare lines.
        Apply(18, Thresholds(-int32_t(l), -1, -3, -10, -8), true);
        return;
    }
    // Either figure below 2 is enough for the strong step up. The steps down need both above 3, so
    // a share of 12 with 3 percent of the slots still ends in the weak step up.
    if (l < 2 || m < 2) Apply(18, Step(PreferenceStep::Up2), false);
    else if (l > 3 && m > 3) {
        if (l > 9 || m > 9) Apply(18, Step(PreferenceStep::Down2), false);
        else if (l >= 8 || m >= 8) Apply(18, Step(PreferenceStep::Down1), false);
    } else {
        Apply(18, Step(PreferenceStep::Up1), false);
    }
}

}  // namespace

void LearnFromTrainerChoice(uint32_t foal, uint32_t trainer)
{
    if (IsAutoAdvanceActive() || foal >= kFoalNone || trainer >= 222) return;
    // Fitting the policy is not enough: below speed 50 the choice counts as a misfit.
    const bool fits = FitsTrainerPolicy(foal, trainer) && GetFoalSpeed(foal) >= 50;
    StepPlayerPreference(25, fits ? PreferenceStep::Up2 : PreferenceStep::Down2);
    const uint32_t rank = GetTrainerRankHistory(trainer, 0);
    // Rank 20 gives 80 / 10 = 8 points, rank 100 or worse gives none; the four skill levels are
    // added to that.
    uint32_t o = (rank < 100 ? 100 - rank : 0) / 10;
    for (uint32_t k = 0; k < 4; ++k) o += GetTrainerSkillLevel(trainer, k);
    // From 30 points up the score rises: 30 gives 1 or 2. Below 20 it falls, further for a weaker
    // trainer: 12 points give a fall of 1 to 3. From 20 to 29 nothing changes.
    if (o / 5 > 5) AddPlayerPreference(26, int32_t(1 + RandomBelow(uint16_t(o / 15))));
    else if (o / 5 < 4) AddPlayerPreference(26, -int32_t(1 + RandomBelow(uint16_t(5 - o / 5))));
}

uint32_t ActiveLineStallionPercent(uint32_t line, uint32_t region)
{
    uint32_t all = 0, own = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        // Only stallions with stud status 0 count, in both the total and the line's own number.
        if (IsStallionSlotFree(s) || GetStallionStudStatus(s) != 0 || GetStallionRegion(s) != region) continue;
        ++all;
        if (GetStallionSireLine(s) == line) ++own;
    }
    return all ? own * 100 / all : 0;
}

void LearnFromMatingChoice(uint32_t stallion, uint32_t mare)
{
    if (IsAutoAdvanceActive() || stallion >= kStallionNone || mare >= kBroodmareNone) return;
    // FindCommonAncestors fills both of these, and the forecast and the root line count below read
    // them, so it has to run first.
    uint16_t foal[kFoalAncestorSize];
    CommonAncestorList crosses;
    const uint32_t inbreeding = FindCommonAncestors(mare, stallion, foal, &crosses);
    // A 3x4 cross or closer is a taste for inbreeding; an outcross a small step away from it.
    if (inbreeding >= 1875) StepPlayerPreference(19, PreferenceStep::Up2);
    else if (inbreeding > 0) AddPlayerPreference(19, 1);
    else StepPlayerPreference(19, PreferenceStep::Down1);

    uint16_t sirePedigree[kPedigreeArraySize], damPedigree[kPedigreeArraySize];
    BuildPedigreeArray(GetStallionPedigree(stallion), sirePedigree);
    BuildPedigreeArray(GetBroodmarePedigree(mare), damPedigree);
    // The inputs are filled from both parents' pedigree records before the forecast runs;
    // nickLevel and lineVariety are read from its result.
    MatingForecast forecast;
    FillForecastInputs(forecast, BuildPedigreeFactorRecord(sirePedigree), BuildPedigreeFactorRecord(damPedigree));
    ForecastFoal(forecast, stallion, mare, foal, &crosses);
    switch (forecast.nickLevel) {
    case 3: AddPlayerPreference(20, 2); break;
    case 2: StepPlayerPreference(20, PreferenceStep::Up2); break;
    case 1: AddPlayerPreference(20, 1); break;
    default: StepPlayerPreference(20, PreferenceStep::Down1); break;
    }
    // Variety level 1 settles the matter; the root lines are counted only without it, and four or
    // more leave the score alone.
    if (forecast.lineVariety == 1) StepPlayerPreference(21, PreferenceStep::Up2);
    else if (CountAncestorRootLines(foal) < 4) StepPlayerPreference(21, PreferenceStep::Down2);

    const uint32_t line = GetStallionSireLine(stallion), region = GetStallionRegion(stallion);
    const uint32_t l = SireLineShare(line, region), m = ActiveLineStallionPercent(line, region);
    // The rare side is tested first, so a share of 3 with 12 percent of the active stallions is
    // still a weak step up.
    if (l < 2 || m < 2) StepPlayerPreference(22, PreferenceStep::Up2);
    else if (l < 4 || m < 4) StepPlayerPreference(22, PreferenceStep::Up1);
    else if (l > 9 || m > 9) StepPlayerPreference(22, PreferenceStep::Down2);
    else if (l > 7 || m > 7) StepPlayerPreference(22, PreferenceStep::Down1);

    // A stallion abroad moves the score by 1 or 2 at once, one at home lowers it by 1 in only 30
    // of 100 bookings.
    if (region != 0) StepPlayerPreference(29, PreferenceStep::Up2);
    else if (RandomChance(30)) AddPlayerPreference(29, -1);
}

void LearnFromStallionChosen(uint32_t stallion) { LearnFromStallion(stallion, false); }
void LearnFromStallionSold(uint32_t stallion) { LearnFromStallion(stallion, true); }

void LearnFromFoalBought(uint32_t foal) { LearnFromFoal(foal, false); }
void LearnFromFoalSold(uint32_t foal) { LearnFromFoal(foal, true); }
void LearnFromBroodmareBought(uint32_t mare) { LearnFromBroodmare(mare, false); }
void LearnFromBroodmareSold(uint32_t mare) { LearnFromBroodmare(mare, true); }
void LearnFromFoalSale(uint32_t bought) { LearnFromSale(0, bought, 2, -5); }
void LearnFromBroodmareSale(uint32_t bought) { LearnFromSale(2, bought, 2, -5); }
void LearnFromTrainingSale(uint32_t bought) { LearnFromSale(1, bought, 3, -15); }

uint32_t CountPlayerFoalsOfAge(uint32_t age)
{
    uint32_t n = 0;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && IsFoalOwnedByPlayer(f) && GetFoalAge(f) == age) ++n;
    return n;
}

uint32_t CountPlayerBroodmares()
{
    // Working room for the listing; only the returned count is used.
    uint16_t list[kBroodmareCount + 1];
    return ListPlayerBroodmares(list);
}

int WillPlayerJoinFoalSale()
{
    if (GetMoney() < 10000) return 0;
    // Being short in either age is enough to raise the level 1 chance from 30 to 50.
    const bool few = CountPlayerFoalsOfAge(1) < 10 || CountPlayerFoalsOfAge(2) < 10;
    return JoinByLevel(GetOwnerPrefFoalSale(kPlayerOwner), few ? 50 : 30);
}

int WillPlayerJoinBroodmareSale()
{
    if (GetMoney() < 30000) return 0;
    const bool crowded = 100 * CountPlayerBroodmares() >= 75 * GetPlayerMareCapacity();
    return JoinByLevel(GetOwnerPrefBroodmareSale(kPlayerOwner), crowded ? 50 : 30);
}

int WillPlayerJoinTrainingSale()
{
    if (GetMoney() < 30000) return 0;
    return JoinByLevel(GetOwnerPrefTrainingSale(kPlayerOwner), CountPlayerFoalsOfAge(2) < 10 ? 50 : 30);
}

uint32_t GetPlayerBroodmarePurchaseCount()
{
    // The quarter of the capacity is rounded down before the interest scales it. Capacity 50 with
    // both levels at 1 gives 12 * 2 / 3 = 8; with the second level at 0 it is the full 12. The
    // added 1 keeps the divisor above zero.
    const uint32_t p2 = GetOwnerPrefBroodmareSale(kPlayerOwner), p3 = GetOwnerPrefWeight3(kPlayerOwner);
    return GetPlayerMareCapacity() / 4 * (p2 + 1) / (p2 + p3 + 1);
}
