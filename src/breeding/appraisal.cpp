#include "breeding/appraisal.h"

#include <algorithm>
#include <cstdlib>

#include "breeding/foal_inheritance.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/utility.h"
#include "game/monthly_turn.h"

namespace {

constexpr uint32_t kDetailedOwners = 58;
constexpr uint32_t kGreyBonus = 5000;
constexpr uint32_t kPriceStep = 100, kPriceMax = 999900;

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

}  // namespace

uint32_t AppraiseFoal(uint32_t owner, uint32_t foal)
{
    const FoalTaste t = TasteOf(owner);
    const int32_t sp = int32_t(GetFoalSpeed(foal)), st = int32_t(GetFoalStamina(foal));
    int32_t score = 2 * t.speed * (sp - 50);
    score += StaminaTerm(t.stamina, st);
    score += t.healthFlex * (sp - 50) / 2 +
             10 * t.healthFlex *
                 int32_t(GetFoalHealth(foal) + GetFoalFlexibility(foal) + GetFoalFlexibility2(foal) - 4);
    score += t.gutsTemper * (sp - 50) / 2 +
             10 * t.gutsTemper * int32_t(GetFoalGuts2(foal) + GetFoalTemperament2(foal) + GetFoalTemperament(foal) - 4);
    const int32_t e = int32_t(GetCurrentMonth()) + 12 * int32_t(GetFoalAge(foal)) - 16;
    const int32_t x = (int32_t(GetFoalExperience(foal)) - e) / 3 + 2 * (5 * int32_t(GetFoalGrowthType(foal)) - 45 - e) +
                      (int32_t(GetFoalGrowthReserve(foal)) - 40) / 2 + int32_t(GetFoalDevelopment(foal));
    score += t.growth * x + t.growth * (sp - 50) / 2;
    // Below 50 the value counts against the horse as the speed and reputation terms do.
    const int32_t p = std::min(int32_t(GetFoalValueCode(foal)) - 50, 75);
    score += t.value * (p + int32_t(GetFoalReputation(foal)) - 50) / 2;
    if (owner == 13 && IsGreyOrWhite(GetFoalCoatColour(foal))) score += kGreyBonus;
    if (LikesCoat(owner, foal)) score += int32_t(GetFoalValue(foal));
    return score < 0 ? 0 : uint32_t(score);
}

uint32_t AppraiseStallion(uint32_t owner, uint32_t stallion, int32_t share)
{
    // Owners without a record of their own (64 and above) read every weight as 0.
    const int32_t s = int32_t(GetOwnerPrefSireSpeedWeight(owner)), t = int32_t(GetOwnerPrefSireStaminaType(owner));
    const int32_t f = int32_t(GetOwnerPrefSireFeeWeight(owner)), l = int32_t(GetOwnerPrefSireLineWeight(owner));
    if (share < 0) share = int32_t(SireLineShare(GetStallionSireLine(stallion), GetStallionRegion(stallion)));
    int32_t score = 2 * s * (int32_t(GetStallionSpeed(stallion)) - 60);
    score += StaminaTerm(t, int32_t(GetStallionStamina(stallion)));
    // Below 50 the fee counts against the stallion as the reputation term does.
    const int32_t p = std::min(int32_t(GetStallionFeeLevel(stallion)) - 50, 75);
    score += f * (p + int32_t(GetStallionReputation(stallion)) - 50) / 2;
    score += 10 * l * (5 - share);
    if (owner == 13 && IsGreyOrWhite(GetStallionCoatColour(stallion))) score += int32_t(kGreyBonus);
    return score < 0 ? 0 : uint32_t(score);
}

uint32_t RoundHorsePrice(uint32_t amount)
{
    amount -= amount % kPriceStep;
    if (amount > kPriceMax) return kPriceMax;
    return amount == 0 ? kPriceStep : amount;
}

uint32_t GetFoalPrice(uint32_t foal, uint32_t buying, uint32_t owner)
{
    const uint32_t v = GetFoalValue(foal), r = GetFoalReputation(foal);
    if (!buying) {
        const uint32_t h = std::max(GetOwnerFame(owner) / 5000, 1u);
        return RoundHorsePrice(v * (r + 20 * h + 40) / 200);
    }
    const uint32_t e = std::max(v / 2000, 1u);
    const uint32_t base = v + e * v / 10 + GetFoalAge(foal) * (r * v / 200);
    const uint32_t recorded = GetFoalPurchasePrice(foal), paid = recorded ? recorded : v;
    const uint32_t current = GetFoalOwner(foal);
    const bool dealt = IsFoalOnDomesticFarm(foal) && current < kDetailedOwners;
    uint32_t price;
    if (owner == kPlayerOwner) {
        if (dealt) {
            const uint32_t f = GetOwnerFriendship(current);
            price = std::max(SubToZero(base, f * v / 100), ((200 - f) / 100) * paid);
        } else {
            price = std::max(SubToZero(base, GetFarmRating(GetFoalFarm(foal)) * v / 100), v);
        }
    } else {
        price = std::max(SubToZero(base, 50 * v / 100), dealt ? 150 * paid / 100 : v);
    }
    return RoundHorsePrice(std::min(price, 3 * v));
}

uint32_t GetPlayerFundsReserve()
{
    uint16_t list[kFoalCount + 1];
    const uint32_t horses = ListManagedHorses(0, list);
    const uint32_t foals = ListFoalsOfOwner(0, kPlayerOwner, list);
    const uint32_t mares = ListBroodmaresAtFarm(0, kPlayerFarm, list);
    const uint32_t stallions = ListStallionsAtFarm(0, kPlayerFarm, list);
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
    return 8 * (GetOwnerPrefFoalSale(kPlayerOwner) + 1) / (GetOwnerPurchaseInterest(kPlayerOwner) + 1);
}
