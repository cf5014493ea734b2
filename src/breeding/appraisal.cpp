/*
 * Scores and prices horses and picks buyers and farms for them. A score is a signed sum of
 * weighted terms, each measured from a middle value, and is cut at 0 only at the end, so a weak
 * trait can cancel a strong one. Prices are worked out in whole numbers and leave through the same
 * rounding, which holds them between 100 and 999,900. Quotas split a total over weighted scale
 * classes or barn levels. ChooseFoalBuyer joins these parts by comparing appraisals among owners
 * within quota, while the farm choosers compare quota with horses present and loosen their
 * conditions pass by pass.
 */
#include "breeding/appraisal.h"

#include <algorithm>
#include <cstdlib>

#include "breeding/foal_inheritance.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/monthly_turn.h"

namespace {

// Owners below this have their own buying weights for foals and mares, and the rest share fixed
// defaults. The same limit decides whose foals count towards the quotas and which sellers'
// purchase price is respected.
constexpr uint32_t kDetailedOwners = 58;
constexpr uint32_t kGreyBonus = 5000;
constexpr uint32_t kPriceStep = 100, kPriceMax = 999900;

// All fields are multipliers except stamina, which is a type that StaminaTerm branches on.
struct FoalTaste {
    int32_t speed, stamina, healthFlex, gutsTemper, growth, value;
};

FoalTaste TasteOf(uint32_t owner)
{
    if (owner >= kDetailedOwners) return {1, 1, 1, 1, 1, 5};
    return {int32_t(GetOwnerPrefSpeedWeight(owner)),      int32_t(GetOwnerPrefStaminaType(owner)),
            int32_t(GetOwnerPrefHealthFlexWeight(owner)), int32_t(GetOwnerPrefGutsTemperWeight(owner)),
            int32_t(GetOwnerPrefPedigreeWeight(owner)),   int32_t(GetOwnerPrefValueWeight(owner))};
}

// The value, price or fee field less 50, at most 75. Below 50 it counts against the horse as the
// speed, quality and reputation terms beside it do.
int32_t PriceTerm(uint32_t field) { return std::min(int32_t(field) - 50, 75); }

// Types 2 and 0 reward the two ends and give 0 at stamina 50, while any other type peaks there
// with 100. Stamina 80 gives 60 for type 2, -60 for type 0 and 40 for the middle type.
int32_t StaminaTerm(int32_t type, int32_t stamina)
{
    if (type == 2) return 2 * stamina - 100;
    if (type == 0) return 100 - 2 * stamina;
    return 100 - 2 * std::abs(50 - stamina);
}

// Owner 23 likes colts of the dark coats, owner 7 fillies of the chestnut ones.
bool LikesCoat(uint32_t owner, uint32_t foal)
{
    const uint32_t coat = GetFoalCoatColour(foal), sex = GetFoalSex(foal);
    if (owner == 23) return sex == 0 && (coat == 1 || coat == 4 || coat == 5);
    if (owner == 7) return sex == 1 && (coat == 2 || coat == 3);
    return false;
}

// Any negative share asks for the lookup. A share of 0 or more is used as passed, so a caller can
// supply a figure it already has.
int32_t StallionShare(uint32_t stallion, int32_t share)
{
    return share < 0 ? int32_t(SireLineShare(GetStallionSireLine(stallion), GetStallionRegion(stallion))) : share;
}

}  // namespace

uint32_t AppraiseFoal(uint32_t owner, uint32_t foal)
{
    const FoalTaste t = TasteOf(owner);
    const int32_t sp = int32_t(GetFoalSpeed(foal)), st = int32_t(GetFoalStamina(foal));
    // Speed enters again at half strength through the health, guts and growth weights below. With
    // the default weights a speed of 60 brings 20 + 5 + 5 + 5 = 35 points, and a speed of 40 takes
    // 35 away.
    int32_t score = 2 * t.speed * (sp - 50);
    score += StaminaTerm(t.stamina, st);
    // The getters' sum is unsigned, so it is cast only after the 4 is taken off: a sum of 3 wraps
    // and comes back as -1, which costs 10 points per weight.
    score += t.healthFlex * (sp - 50) / 2 +
             10 * t.healthFlex *
                 int32_t(GetFoalHealth(foal) + GetFoalFlexibility(foal) + GetFoalFlexibility2(foal) - 4);
    score += t.gutsTemper * (sp - 50) / 2 +
             10 * t.gutsTemper * int32_t(GetFoalGuts2(foal) + GetFoalTemperament2(foal) + GetFoalTemperament(foal) - 4);
    // The expected progress for the horse's age in months: month 4 at age 1 gives 0, month 5 at
    // age 2 gives 13.
    const int32_t e = int32_t(GetCurrentMonth()) + 12 * int32_t(GetFoalAge(foal)) - 16;
    // Being older lowers the result twice, through the experience and the growth type. With e = 0,
    // experience 30, growth type 2, reserve 60 and development 20 it is 10 - 70 + 10 + 20 = -30.
    const int32_t x = (int32_t(GetFoalExperience(foal)) - e) / 3 + 2 * (5 * int32_t(GetFoalGrowthType(foal)) - 45 - e) +
                      (int32_t(GetFoalGrowthReserve(foal)) - 40) / 2 + int32_t(GetFoalDevelopment(foal));
    score += t.growth * x + t.growth * (sp - 50) / 2;
    // At the default weight 5, a value code of 150 is held to 75, and with reputation 60 the term
    // is 5 * 85 / 2 = 212.
    score += t.value * (PriceTerm(GetFoalValueCode(foal)) + int32_t(GetFoalReputation(foal)) - 50) / 2;
    // Added before the cut at 0, so a grey with -200 points ends at 4800 and not at 5000.
    if (owner == 13 && IsGreyOrWhite(GetFoalCoatColour(foal))) score += kGreyBonus;
    if (LikesCoat(owner, foal)) score += int32_t(GetFoalValue(foal));
    return score < 0 ? 0 : uint32_t(score);
}

// Built like the foal's score, but speed is measured from 60, so a stallion of speed 55 already
// loses points.
uint32_t AppraiseStallion(uint32_t owner, uint32_t stallion, int32_t share)
{
    // Owners without a record of their own (64 and above) read every weight as 0.
    const int32_t s = int32_t(GetOwnerPrefSireSpeedWeight(owner)), t = int32_t(GetOwnerPrefSireStaminaType(owner));
    const int32_t f = int32_t(GetOwnerPrefSireFeeWeight(owner)), l = int32_t(GetOwnerPrefSireLineWeight(owner));
    share = StallionShare(stallion, share);
    int32_t score = 2 * s * (int32_t(GetStallionSpeed(stallion)) - 60);
    score += StaminaTerm(t, int32_t(GetStallionStamina(stallion)));
    score += f * (PriceTerm(GetStallionFeeLevel(stallion)) + int32_t(GetStallionReputation(stallion)) - 50) / 2;
    // A sire line with a share above 5 counts against the stallion: at weight 2 a share of 2 adds
    // 60 and a share of 8 takes 60 away.
    score += 10 * l * (5 - share);
    if (owner == 13 && IsGreyOrWhite(GetStallionCoatColour(stallion))) score += int32_t(kGreyBonus);
    return score < 0 ? 0 : uint32_t(score);
}

// Rounds down first and applies the limits afterwards: 1,299 becomes 1,200, 99 becomes 0 and then
// 100, and 1,000,050 becomes 999,900.
uint32_t RoundHorsePrice(uint32_t amount)
{
    amount -= amount % kPriceStep;
    if (amount > kPriceMax) return kPriceMax;
    return amount == 0 ? kPriceStep : amount;
}

// Selling pays a share of the value that grows with reputation and the owner's fame. Buying starts
// from a marked-up base, takes off a discount, then applies a lower and an upper limit.
uint32_t GetFoalPrice(uint32_t foal, uint32_t buying, uint32_t owner)
{
    const uint32_t v = GetFoalValue(foal), r = GetFoalReputation(foal);
    if (!buying) {
        // Fame below 10,000 counts as one step. With reputation 60 and three steps the owner
        // receives (60 + 60 + 40) / 200, or 80 percent of the value.
        const uint32_t h = std::max(GetOwnerFame(owner) / 5000, 1u);
        return RoundHorsePrice(v * (r + 20 * h + 40) / 200);
    }
    const uint32_t e = std::max(v / 2000, 1u);
    // The markup rises with the value itself. For a value of 6,000, age 1 and reputation 50 this
    // is 6,000 + 1,800 + 1,500 = 9,300.
    const uint32_t base = v + e * v / 10 + GetFoalAge(foal) * (r * v / 200);
    // A recorded price of 0 means there is none to go by, so the value takes its place.
    const uint32_t recorded = GetFoalPurchasePrice(foal), paid = recorded ? recorded : v;
    const uint32_t current = GetFoalOwner(foal);
    const bool dealt = IsFoalOnDomesticFarm(foal) && current < kDetailedOwners;
    uint32_t price;
    if (owner == kPlayerOwner) {
        if (dealt) {
            const uint32_t f = GetOwnerFriendship(current);
            price = std::max(SubToZero(base, f * v / 100), ((200 - f) / 100) * paid);
        } else {
            // A higher rated farm gives the player a larger discount, but never below the value. A
            // base of 9,300 on a value of 6,000 at rating 30 becomes 7,500.
            price = std::max(SubToZero(base, GetFarmRating(GetFoalFarm(foal)) * v / 100), v);
        }
    } else {
        price = std::max(SubToZero(base, 50 * v / 100), dealt ? 150 * paid / 100 : v);
    }
    // The cap comes last and so overrides the lower limits above: a value of 1,000 bought earlier
    // for 4,000 asks 6,000 of another owner, but the price stays at 3,000.
    return RoundHorsePrice(std::min(price, 3 * v));
}

uint32_t GetPlayerFundsReserve()
{
    // One scratch list serves all four calls, each overwriting the last, because only the returned
    // counts are used.
    uint16_t list[kFoalCount + 1];
    const uint32_t horses = ListManagedHorses(0, list);
    const uint32_t foals = ListFoalsOfOwner(0, kPlayerOwner, list);
    const uint32_t mares = ListBroodmaresAtFarm(0, kPlayerFarm, list);
    const uint32_t stallions = ListStallionsAtFarm(0, kPlayerFarm, list);
    // Fame counts in whole steps of 5,000, so 12,000 adds 20,000. The farm's monthly cost is held
    // back for twelve months.
    return 10000 + GetOwnerFame(kPlayerOwner) / 5000 * 10000 + 12 * GetPlayerFarmMonthlyCost() + 1200 * horses +
           600 * (foals + mares + stallions);
}

uint32_t GetOwnerPurchaseInterest(uint32_t owner)
{
    return GetOwnerPrefFoalSale(owner) + GetOwnerPrefTrainingSale(owner) + GetOwnerPrefWeanlingDeals(owner) +
           GetOwnerPrefTwoYearOldDeals(owner);
}

uint32_t PlayerYoungHorseTarget()
{
    // Multiplying before dividing keeps the precision: a foal sale interest of 2 in a total of 5
    // gives 8 * 3 / 6 = 4. The 1 added below the line keeps the divisor above 0.
    return 8 * (GetOwnerPrefFoalSale(kPlayerOwner) + 1) / (GetOwnerPurchaseInterest(kPlayerOwner) + 1);
}

// ---- Broodmares and stallions -------------------------------------------------------------------

uint32_t AppraiseBroodmare(uint32_t owner, uint32_t mare, int32_t share)
{
    const bool own = owner < kDetailedOwners;
    const int32_t s = own ? int32_t(GetOwnerPrefDamSpeedWeight(owner)) : 1;
    const int32_t t = own ? int32_t(GetOwnerPrefDamStaminaType(owner)) : 1;
    const int32_t q = own ? int32_t(GetOwnerPrefDamQualityWeight(owner)) : 5;
    const int32_t l = own ? int32_t(GetOwnerPrefDamLineWeight(owner)) : 1;
    // A mare has her line's share looked up by the area of her farm, where a stallion uses his own
    // region.
    if (share < 0) share = int32_t(SireLineShare(GetBroodmareSireLine(mare), FarmIdArea(GetBroodmareFarm(mare))));
    int32_t score = s * (int32_t(GetBroodmareSpeed(mare)) - 50);
    score += StaminaTerm(t, int32_t(GetBroodmareStamina(mare)));
    score += q * (PriceTerm(GetBroodmarePrice(mare)) + int32_t(GetBroodmareQuality(mare)) - 50) / 2;
    score += 10 * l * (5 - share);
    if (owner == 13 && IsGreyOrWhite(GetBroodmareCoatColour(mare))) score += int32_t(kGreyBonus);
    return score < 0 ? 0 : uint32_t(score);
}

// The coat test comes first, so a grey skips all the other filters for owner 13. For the rest the
// ability and fee limits must hold before the sire line is looked at.
uint32_t IsStallionToOwnerTaste(uint32_t owner, uint32_t stallion, int32_t share)
{
    if (owner == 13 && IsGreyOrWhite(GetStallionCoatColour(stallion))) return 1;
    const uint32_t s = GetOwnerPrefSireSpeedWeight(owner), t = GetOwnerPrefSireStaminaType(owner);
    const uint32_t f = GetOwnerPrefSireFeeWeight(owner), l = GetOwnerPrefSireLineWeight(owner);
    const uint32_t stamina = GetStallionStamina(stallion), fee = GetStallionStudFee(stallion);
    // The speed weight sets the minimum: weight 2 asks for 60, weight 0 for nothing. The middle
    // stamina and fee types, 1, refuse no horse.
    if (GetStallionSpeed(stallion) < 30 * s || (t == 2 && stamina < 70) || (t == 0 && stamina > 30) ||
        (f == 2 && fee < 700) || (f == 0 && fee > 300))
        return 0;
    share = StallionShare(stallion, share);
    // Weight 2 wants a rare line, with a share below 4, and weight 1 accepts any. Weight 0 falls
    // through to the last line and takes only widespread lines, with a share of 8 or more.
    if (l == 2 && share >= 4) return 0;
    if (l == 1 || l == 2) return 1;
    return share > 7 ? 1 : 0;
}

// ---- Managers, trainers and prospects -------------------------------------------------------------

uint32_t RateFoalByFarmManager(uint32_t manager, uint32_t foal)
{
    // The level is capped because 11 - a is a divisor below, so kFarmManagerLevelMax must stay
    // under 11. With a name part of 60 and an ability part of 70, level 1 gives 60 + 7 = 67 and
    // level 5 gives 12 + 11 = 23.
    const uint32_t a = std::min(GetFarmManagerAppraisalLevel(manager), kFarmManagerLevelMax);
    const uint32_t name = (std::min(GetFoalValueCode(foal), 100u) + GetFoalReputation(foal)) / 2 / std::max(a, 1u);
    const uint32_t character = GetFoalGuts2(foal) + GetFoalTemperament2(foal) + GetFoalGuts(foal) +
                               GetFoalFlexibility2(foal) + GetFoalFlexibility(foal);
    uint32_t rating = name + (character * 7 + GetFoalSpeed(foal)) / 2 / (11 - a);
    if (manager == 23 && IsGreyOrWhite(GetFoalCoatColour(foal))) rating += kGreyBonus;
    return rating;
}

namespace {

constexpr uint32_t kLastShortOwner = 237;

// Each policy adds up the traits it looks for, with SubToZero keeping a shortfall from pulling
// down the other terms. Under policy 1 a filly of stamina 50 and speed 70 gets 20 + 30 + 40 = 90.
uint32_t PolicyFit(uint32_t policy, uint32_t foal)
{
    const uint32_t sp = GetFoalSpeed(foal), st = GetFoalStamina(foal), g = GetFoalGrowthType(foal);
    // Compares as signed numbers, since 30 - 40 in unsigned arithmetic would be a huge distance
    // and not 10.
    const auto off = [](uint32_t a, uint32_t b) { return uint32_t(std::abs(int32_t(a) - int32_t(b))); };
    switch (policy) {
    case 1: return SubToZero(30, off(st, 40)) + SubToZero(sp, 40) + (GetFoalSex(foal) == 1 ? 40 : 0);
    case 2: return SubToZero(sp, 40) + (100 - std::min(st, 100u)) / 2 + 30 - 10 * g;
    // Growth type 1 brings 30, types 0 and 2 bring 15 and higher ones nothing. The stamina part
    // peaks at 60 and is gone 40 points away from it.
    case 3: return SubToZero(sp, 40) + 15 * SubToZero(2, off(1, g)) + SubToZero(40, off(60, st));
    case 4: return SubToZero(sp, 40) + 10 * g + st / 2;
    case 5: return std::min(GetFoalDevelopment(foal), 40u) + std::min(GetFoalExperience(foal), 30u) + 30 - 10 * g;
    case 6: return (GetFoalGuts2(foal) + GetFoalHealth2(foal)) * 17;
    default: return (GetFoalGuts(foal) + GetFoalFlexibility2(foal)) * 17;
    }
}

}  // namespace

uint32_t RateTrainerForFoal(uint32_t trainer, uint32_t foal)
{
    const uint32_t owner = GetFoalOwner(foal);
    // Leaves before the policy or the trainer weight is read for these ids.
    if (trainer >= kFirstShortTrainer || (owner >= kFirstShortOwner && owner <= kLastShortOwner)) return 0;
    const uint32_t f = PolicyFit(GetTrainerPolicy(trainer), foal) * GetOwnerPrefTrainerWeight(owner);
    if (owner == kPlayerOwner) return f + 2 * GetTrainerFriendship(trainer);
    // The flat 200 favours an owner's two regular trainers even when the trainer weight is 0 and
    // the policy fit counts for nothing.
    if (GetOwnerTrainer(owner, 0) == trainer || GetOwnerTrainer(owner, 1) == trainer) return f + 200;
    return f;
}

uint32_t IsFoalToTrainerTaste(uint32_t trainer, uint32_t foal)
{
    // A less skilled trainer overrates dear young horses and underrates cheap ones.
    static constexpr uint32_t kSkilled[5] = {104, 102, 100, 96, 92}, kUnskilled[5] = {110, 105, 100, 95, 90};
    const uint32_t value = GetFoalValueCode(foal);
    const uint32_t band = value >= 100 ? 0 : value >= 75 ? 1 : value >= 50 ? 2 : value >= 25 ? 3 : 4;
    const uint32_t level = GetTrainerSkill0Level(trainer);
    // Level 10 and above judges speed as it is. At value code 100 a speed of 56 reads as 61 to a
    // trainer below level 8 and is taken, but as 58 at level 8 and is refused.
    const uint32_t factor = level >= 10 ? 100 : level >= 8 ? kSkilled[band] : kUnskilled[band];
    const uint32_t distance = GetFoalBestDistance(foal), growth = GetFoalGrowthType(foal);
    bool fits;
    switch (GetTrainerPolicy(trainer)) {
    case 1: fits = GetFoalSex(foal) == 1; break;
    case 2: fits = distance >= 1000 && distance <= 1600; break;
    case 3: fits = distance >= 1800 && distance <= 2400; break;
    case 4: fits = distance >= 2401 && growth != 0; break;
    case 5: fits = growth == 0 && GetFoalHeritableFlag(foal) == 0; break;
    case 6: fits = GetFoalHealth2(foal) > 1 && GetFoalGuts2(foal) > 1; break;
    default: fits = GetFoalFlexibility2(foal) >= 2 && GetFoalGuts(foal) >= 2; break;
    }
    return fits && GetFoalSpeed(foal) * factor / 100 >= 60 ? 1 : 0;
}

uint32_t GetRaceHorseProspectScore(uint32_t horse)
{
    if (IsLocalTrackHorseId(horse)) return 0;
    const uint32_t growth = GetRaceHorseGrowthReserve(horse);
    uint32_t c, cap;
    if (IsForeignHorseId(horse)) {
        c = growth;
        cap = 50000;
    } else {
        const uint32_t v = GetOwnerPrefValueLevel(GetRaceHorseOwner(horse));
        // A higher value level lowers the deduction from 12 to 4 and stops at level 2, while the
        // earnings cap below keeps rising with the level.
        c = SubToZero(growth, 12 - 4 * std::min(v, 2u));
        cap = 25000 * (v + 1);
    }
    const uint32_t k = std::min(growth / 5 + 1, 5u);
    // The lower limits of 1 stop a single spent trait from wiping out the product. With growth 20,
    // development 100, value level 1 and earnings of 10,000 the score is 12 * 20 * 5 + 40,000 * 5
    // / 4000 = 1,250.
    return std::max(c, 1u) * std::max(SubToZero(GetRaceHorseDevelopment(horse), 80), 1u) * k +
           std::max(SubToZero(cap, GetRaceHorseClassEarnings(horse)), 1u) * k / 4000;
}

// ---- Prices of broodmares and stallions -------------------------------------------------------------

namespace {

// An amount that may have gone below 0 rounded as any price: below 100 it is 100.
uint32_t RoundSignedPrice(int64_t amount)
{
    if (amount < int64_t(kPriceStep)) return kPriceStep;
    // Limited while still 64 bits wide, so that a large amount cannot wrap in the cast. One step
    // above the maximum is enough for RoundHorsePrice to return the maximum.
    return RoundHorsePrice(uint32_t(std::min<int64_t>(amount, kPriceMax + kPriceStep)));
}

// a - b, 0 when b >= a (signed: a difference below 0 is none).
int32_t SignedSubToZero(int32_t a, int32_t b) { return a > b ? a - b : 0; }

uint32_t FameSteps(uint32_t owner) { return std::max(GetOwnerFame(owner) / 5000, 1u); }

}  // namespace

uint32_t GetBroodmareDealPrice(uint32_t mare, uint32_t buying, uint32_t owner)
{
    const int32_t m = int32_t(GetBroodmarePriceValue(mare)), q = int32_t(GetBroodmareQuality(mare));
    const int32_t a = int32_t(GetBroodmareAge(mare)), h = int32_t(FameSteps(owner));
    // The mate is looked up only in states 1 and 3. In the others g stays 0 and the mate's id is
    // not used.
    const uint32_t pregnancy = GetBroodmarePregnancy(mare);
    // In foal or not yet confirmed: her mate's fee level counts.
    const int32_t g = pregnancy == 1 || pregnancy == 3 ? int32_t(GetStallionFeeLevel(GetBroodmareMate(mare))) : 0;
    // The value counts in whole steps of 900. For value 9,000, quality 60, age 10, two fame steps
    // and a mate's fee level of 50 this is 8,000 + 20 * 300 = 14,000.
    if (!buying) return RoundSignedPrice(160 * g + 2 * (m / 900) * (q - 25 * a + 20 * h + 450));
    const int32_t discount = owner == kPlayerOwner ? int32_t(GetFarmRating(GetBroodmareFarm(mare))) / 10 : 5;
    // Each deduction stops at 0, so an old mare costs no less than her value. The same mare bought
    // by another owner has 24 - 10 - 5 = 9 years left and costs 9,000 + 450 * 9 + 10,000, rounded
    // to 23,000.
    const int32_t years = SignedSubToZero(SignedSubToZero(q / 10 + 18 - a, discount), h / 4);
    return RoundSignedPrice(m + (m / 20) * years + 200 * g);
}

uint32_t GetStallionDealPrice(uint32_t stallion, uint32_t owner)
{
    // Age can push the factor below 0, and the signed rounding then gives 100. A fee of 500 with
    // two fame steps, reputation 60 and age 10 has a factor of 48 and a price of 24,000.
    const int32_t factor = 50 + 3 * int32_t(FameSteps(owner)) + int32_t(GetStallionReputation(stallion)) / 5 -
                           2 * int32_t(GetStallionAge(stallion));
    return RoundSignedPrice(int64_t(GetStallionStudFee(stallion)) * factor);
}

// ---- Buyers of young horses ---------------------------------------------------------------------------

namespace {

// Owners 0..57 of Kanto and Kansai (the owner-file slots left out): with the player and the club
// for the quotas, without them for the buyers.
constexpr uint32_t kHomeOwners = 1u << 31 | 1u << 29 | 1u << 28;
constexpr uint32_t kWithoutPlayerAndClub = 1u << 18 | 1u << 17;
// Shares by scale class 0 to 3. The lookups cap the class at 3, which keeps the index inside the
// table.
constexpr uint32_t kScaleWeights[4] = {1, 3, 5, 7};
// Young horses at the farms of the seven domestic districts; by age.
constexpr uint32_t kDomesticFoals = 1u << 31;
constexpr uint32_t AgeBit(uint32_t age) { return age == 1 ? 1u << 26 : 1u << 25; }
// Farms 0..47 of the domestic districts (the owner-file farms left out); without the player's;
// the breeding farms' two suffix kinds.
constexpr uint32_t kDomesticFarms = 1u << 31 | 1u << 29;
constexpr uint32_t kWithoutPlayerFarm = 1u << 15;
constexpr uint32_t kBreedingSuffixes = 1u << 19 | 1u << 18;
constexpr uint32_t kBreedingFarms = kDomesticFarms | kWithoutPlayerFarm | kBreedingSuffixes;

// Holds owner or farm ids. Only the first count entries are set, and range loops stop there.
struct IdList {
    uint16_t ids[kOwnerNone + 1];
    uint32_t count = 0;
    const uint16_t* begin() const { return ids; }
    const uint16_t* end() const { return ids + count; }
};

IdList Owners(uint32_t flags)
{
    IdList list;
    list.count = ListOwners(flags, list.ids);
    return list;
}

IdList Farms(uint32_t flags)
{
    IdList list;
    list.count = ListFarms(flags, list.ids);
    return list;
}

// n0 + 3 n1 + 5 n2 + 7 n3 over the scale classes given.
template <typename Scale>
uint32_t ScaleSum(const IdList& list, Scale scale)
{
    uint32_t d = 0;
    for (uint16_t id : list) d += kScaleWeights[std::min(scale(id), 3u)];
    return d;
}

uint32_t CountOwnedFoals(uint32_t owner, uint32_t age) { return ListFoalsOfOwner(AgeBit(age), owner, nullptr); }

}  // namespace

// The quota is the foals per weight step times the owner's own weight, with the step rounded down
// first: 400 foals over a weight sum of 150 give 2 a step and 14 for class 3.
uint32_t GetOwnerFoalQuota(uint32_t owner, uint32_t age)
{
    uint16_t foals[kFoalCount + 1];
    const uint32_t listed = ListFoals(kDomesticFoals | AgeBit(age), foals);
    uint32_t n = 0;
    for (uint32_t i = 0; i < listed; ++i) n += GetFoalOwner(foals[i]) < kDetailedOwners;
    const uint32_t d = ScaleSum(Owners(kHomeOwners), GetOwnerScale);
    return d ? n / d * kScaleWeights[std::min(GetOwnerScale(owner), 3u)] : 0;
}

void ChooseFoalBuyer(uint32_t foal, uint32_t* buyer, uint32_t* farm)
{
    const uint32_t current = GetFoalOwner(foal), age = GetFoalAge(foal) == 1 ? 1 : 2;
    const bool grey = IsGreyOrWhite(GetFoalCoatColour(foal));
    IdList candidates;
    for (uint16_t o : Owners(kHomeOwners | kWithoutPlayerAndClub))
        if (GetOwnerFriendship(o) != 0 && o != current && (o != 13 || grey)) candidates.ids[candidates.count++] = o;
    uint32_t chosen = kNoFoalBuyer, best = 0;
    for (uint16_t o : candidates) {
        // A tenth above the quota is tolerated: with a quota of 14 an owner holding 15 may still
        // buy, one holding 16 may not.
        if (CountOwnedFoals(o, age) > GetOwnerFoalQuota(o, age) * 11 / 10) continue;
        const uint32_t score = AppraiseFoal(o, foal);
        // The strict comparison keeps the earlier owner on a tie and never chooses a score of 0.
        if (score > best) chosen = o, best = score;
    }
    // Nobody within quota likes it: the one who likes it most, the later owner on a tie.
    if (chosen == kNoFoalBuyer)
        for (uint16_t o : candidates) {
            const uint32_t score = AppraiseFoal(o, foal);
            // Here best is still 0, so even a score of 0 is accepted. The result is no buyer only
            // when the candidate list is empty.
            if (score >= best) chosen = o, best = score;
        }
    *buyer = chosen;
    if (chosen == kNoFoalBuyer) {
        *farm = kNoFoalBuyerFarm;
        return;
    }
    if (HasOwnerFarm(chosen)) {
        *farm = GetOwnerFarm(chosen);
        return;
    }
    const uint32_t scale = GetOwnerScale(chosen);
    const IdList breeding = Farms(kBreedingFarms);
    IdList fitting;
    for (uint16_t f : breeding)
        if (GetFarmScale(f) == scale || GetFarmScale(f) == 0) fitting.ids[fitting.count++] = f;
    // The list with the scale restriction dropped serves when no farm fits, so the draw below has
    // a farm to pick if any breeding farm exists.
    const IdList& from = fitting.count ? fitting : breeding;
    *farm = from.count ? from.ids[RandomBelow(uint16_t(from.count))] : GetFoalFarm(foal);
}

// ---- Farms for new broodmares and stallions ------------------------------------------------------------

namespace {

// 800 broodmares shared by the counted farms' scale classes: a farm of class k takes 1, 3, 5 or
// 7 of these steps.
uint32_t MaresPerScaleStep()
{
    const uint32_t d = ScaleSum(Farms(kDomesticFarms), GetFarmScale);
    // A weight sum of 100 gives 8 a step, and so quotas of 8, 24, 40 and 56 for the four classes.
    return d ? 800 / d : 0;
}

}  // namespace

uint32_t GetFarmBroodmareQuota(uint32_t farm)
{
    return MaresPerScaleStep() * kScaleWeights[std::min(GetFarmScale(farm), 3u)];
}

namespace {

// The active stallions at the counted farms per level of their stallion barns: each barn level
// of a farm is room for that many.
uint32_t StallionsPerBarnLevel()
{
    uint32_t stallions = 0, barns = 0;
    for (uint16_t f : Farms(kDomesticFarms)) {
        stallions += ListStallionsAtFarm(0, f, nullptr);
        barns += GetFarmStallionBarnLevel(f);
    }
    // 50 stallions over 20 barn levels give 2 a level, so a farm with a level 3 barn has a quota
    // of 6.
    return barns ? stallions / barns : 0;
}

}  // namespace

uint32_t GetFarmStallionQuota(uint32_t farm) { return StallionsPerBarnLevel() * GetFarmStallionBarnLevel(farm); }

namespace {

// The farm of the largest room among those admitted, a strictly larger room replacing the best
// so far (ties to the lower id); kNoFarmFound when none is admitted above the floor.
template <typename Room, typename Admit>
uint32_t MostRoom(const IdList& farms, int64_t floor, Room room, Admit admit)
{
    uint32_t chosen = kNoFarmFound;
    // The floor itself does not qualify: with a floor of 0 a farm needs room for at least one more
    // horse.
    int64_t best = floor;
    for (uint16_t f : farms) {
        if (!admit(f)) continue;
        const int64_t r = room(f);
        if (r > best) chosen = f, best = r;
    }
    return chosen;
}

// Below any room a farm can have: the last pass takes the least crowded farm however crowded.
constexpr int64_t kAnyRoom = INT64_MIN;
constexpr int64_t kSecondPassFloor = -10000;

}  // namespace

// Runs up to three passes over the same farms. The first wants free room and a rating above 0, the
// second accepts overfull and unrated farms, and the third drops the floor. The grey rule holds in
// all three.
uint32_t ChooseFarmForBroodmare(uint32_t mare)
{
    const IdList farms = Farms(kBreedingFarms);
    const bool grey = IsGreyOrWhite(GetBroodmareCoatColour(mare));
    const uint32_t greyFarm = GetOwnerFarm(13);
    // Worked out once for the whole run, since it lists and sums the farms on each call. The
    // arrays below are indexed by farm id, so listed ids must stay below kFarmNone.
    const uint32_t perScale = MaresPerScaleStep();
    int32_t quota[kFarmNone] = {}, count[kFarmNone] = {};
    for (uint16_t f : farms) {
        quota[f] = int32_t(perScale * kScaleWeights[std::min(GetFarmScale(f), 3u)]);
        count[f] = int32_t(ListBroodmaresAtFarm(0, f, nullptr));
    }
    const auto room = [&](uint32_t f) { return int64_t(quota[f]) - count[f]; };
    // Owner 13's farm keeps only grey mares.
    const auto allowed = [&](uint32_t f) { return grey || f != greyFarm; };
    const uint32_t first = MostRoom(farms, 0, room, [&](uint32_t f) {
        return allowed(f) && GetFarmRating(f) > 0 && count[f] <= quota[f] * 11 / 10;
    });
    if (first != kNoFarmFound) return first;
    const uint32_t second = MostRoom(farms, kSecondPassFloor, room, allowed);
    return second != kNoFarmFound ? second : MostRoom(farms, kAnyRoom, room, allowed);
}

uint32_t ChooseFarmForStallion()
{
    const IdList farms = Farms(kDomesticFarms | kWithoutPlayerFarm);
    const uint32_t perLevel = StallionsPerBarnLevel();
    int32_t quota[kFarmNone] = {}, count[kFarmNone] = {};
    for (uint16_t f : farms) {
        quota[f] = int32_t(perLevel * GetFarmStallionBarnLevel(f));
        count[f] = int32_t(ListStallionsAtFarm(0, f, nullptr));
    }
    const auto room = [&](uint32_t f) { return int64_t(quota[f]) - count[f]; };
    // Required in every pass, so the result is kNoFarmFound when no listed farm has a stallion
    // barn.
    const auto barn = [](uint32_t f) { return GetFarmStallionBarnLevel(f) > 0; };
    const auto withinQuota = [&](uint32_t f) { return count[f] <= quota[f] * 11 / 10; };
    const uint32_t first = MostRoom(farms, 0, room, [&](uint32_t f) { return barn(f) && GetFarmRating(f) > 0 && withinQuota(f); });
    if (first != kNoFarmFound) return first;
    // Unlike the mares' second pass this keeps the tolerance of a tenth: with a quota of 10 a farm
    // holding 11 still qualifies at room -1, and one holding 12 waits for the last pass.
    const uint32_t second = MostRoom(farms, kSecondPassFloor, room, [&](uint32_t f) { return barn(f) && withinQuota(f); });
    // Every barn above its quota: the least crowded barn still takes the stallion, rather than
    // none, where it would stand at no farm at all.
    return second != kNoFarmFound ? second : MostRoom(farms, kAnyRoom, room, barn);
}
