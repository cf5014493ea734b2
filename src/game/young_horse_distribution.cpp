/*
 * Hands young horses without an owner to the owners in passes, where each owner gets a quota,
 * ranks the candidates by its own appraisal and walks down the ranking. The purchase passes
 * re-sort one candidate list in place for owner after owner, so horses already taken stay in it
 * and ownership is tested again at each step. May runs a home-bred pass before the purchases,
 * while September buys first and then lists what remains afresh for GiveOutYoungHorses. The owner
 * stored with the foal is what carries the result of one pass to the next.
 */
#include "game/young_horse_distribution.h"

#include <algorithm>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/foal_inheritance.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/home_screen.h"

namespace {

// Owners 0..57 of Kanto and Kansai, without the owner-file slots and the player's club.
constexpr uint32_t kShareOwners = 1u << 31 | 1u << 29 | 1u << 28 | 1u << 17;
constexpr uint32_t kWithoutPlayer = 1u << 18;
// Young horses at the farms of the seven domestic districts, by age.
constexpr uint32_t kDomesticFarms = 1u << 31;
constexpr uint32_t kAgeOne = 1u << 26, kAgeTwo = 1u << 25;

constexpr uint32_t kConsignmentQuota = 120;
constexpr uint32_t kPlayerYoungHorseLimit = 20;
constexpr uint32_t kHomeBredPool = 200, kWeanlingPool = 220, kYearlingPool = 160, kForcedPool = 700;
constexpr uint32_t kAcquiredHomeBred = 1, kAcquiredBought = 2;
constexpr uint32_t kGreyOwner = 13;

// At least 1, so the sum in GiveOutYoungHorses is above 0 whenever an owner is listed. Scale 0
// weighs 1, scale 3 weighs 7.
uint32_t ScaleWeight(uint32_t owner) { return 2 * GetOwnerScale(owner) + 1; }

// The lower the interest, the larger the share of home-bred horses: 0 or 1 doubles the scale
// weight, 2 to 4 keeps it and 5 or more makes it 0. At scale 2 the weights are 10, 5 and 0.
uint32_t HomeBredWeight(uint32_t owner)
{
    const uint32_t p = GetOwnerPurchaseInterest(owner);
    const uint32_t factor = p <= 1 ? 2 : p <= 4 ? 1 : 0;
    return factor * ScaleWeight(owner);
}

uint32_t WeanlingWeight(uint32_t owner)
{
    const uint32_t interest = GetOwnerPrefWeanlingDeals(owner);
    return owner == kPlayerOwner ? 3 * interest : interest * ScaleWeight(owner);
}

uint32_t YearlingWeight(uint32_t owner)
{
    const uint32_t interest = GetOwnerPrefTwoYearOldDeals(owner);
    return owner == kPlayerOwner ? 3 * interest : interest * ScaleWeight(owner);
}

bool AcceptsCoat(uint32_t owner, uint32_t foal) { return owner != kGreyOwner || IsGreyOrWhite(GetFoalCoatColour(foal)); }

bool IsOwned(uint32_t foal) { return GetFoalOwner(foal) < kOwnerNone; }

// kFarmNone switches off the own-farm test in TakeYoungHorses, so the sale can take a horse
// whatever farm bred it.
uint32_t OwnFarm(uint32_t owner) { return owner == kSaleConsignmentOwner ? kFarmNone : GetOwnerFarm(owner); }

// The listed owners with their weights and the weights' sum.
struct OwnerList {
    std::vector<uint16_t> ids;
    std::vector<uint32_t> weights;
    uint32_t total = 0;

    uint32_t WeightOf(uint32_t owner) const
    {
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == owner) return weights[i];
        return 0;
    }
};

// The player is listed only when the pass asks for it and auto-advance runs. Owners dropped for
// lack of a farm add nothing to the total.
OwnerList ListShareOwners(bool withPlayer, uint32_t (*weight)(uint32_t), bool farmOwnersOnly = false)
{
    uint32_t flags = kShareOwners;
    if (!withPlayer || !IsAutoAdvanceActive()) flags |= kWithoutPlayer;
    uint16_t list[kOwnerNone + 1];
    const uint32_t n = ListOwners(flags, list);
    OwnerList owners;
    for (uint32_t i = 0; i < n; ++i) {
        if (farmOwnersOnly && !HasOwnerFarm(list[i])) continue;
        owners.ids.push_back(list[i]);
        owners.weights.push_back(weight(list[i]));
        owners.total += owners.weights.back();
    }
    return owners;
}

// The owners by fame, the player last, and the sale's consignment owner after the last large
// owner when the pass has one.
std::vector<uint16_t> PurchaseOrder(const OwnerList& owners, bool consignment)
{
    std::vector<uint16_t> order = owners.ids;
    std::vector<uint32_t> keys(order.size());
    // The +1 keeps an owner of fame 0 ahead of the player, whose key is 0.
    for (size_t i = 0; i < order.size(); ++i) keys[i] = order[i] == kPlayerOwner ? 0 : GetOwnerFame(order[i]) + 1;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), order.data(), nullptr, uint32_t(order.size()), 0,
                                                 CompareUnsigned);
    if (consignment) InsertSaleConsignmentOwner(order);
    return order;
}

// The candidates ranked for the owner: the appraisal + 1 of each that `eligible` admits, 0 for
// the others; the list keeps the order the previous owner's sort left among equal keys.
template <typename Eligible>
void RankCandidates(std::vector<uint16_t>& candidates, uint32_t owner, Eligible eligible)
{
    // Without the +1, an admitted horse appraised at 0 would tie with those ruled out.
    std::vector<uint32_t> keys(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
        keys[i] = eligible(candidates[i]) ? AppraiseFoal(owner, candidates[i]) + 1 : 0;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), candidates.data(), nullptr, uint32_t(candidates.size()),
                                                 0, CompareUnsigned);
}

void GiveFoal(uint32_t foal, uint32_t owner, uint32_t kind, uint32_t price, bool moveToOwnFarm)
{
    SetFoalOwner(foal, owner);
    SetFoalAcquisition(foal, kind);
    SetFoalPurchasePrice(foal, price);
    if (moveToOwnFarm && HasOwnerFarm(owner)) SetFoalFarm(foal, GetOwnerFarm(owner));
}

// The player's purchase within the reserve: 1 when bought. A horse too dear, or one for which
// no young-horse slot is left, is passed over.
bool BuyForPlayer(uint32_t foal, uint32_t reserve)
{
    const uint32_t price = GetFoalPrice(foal, 1, kPlayerOwner);
    // The reserve must be left after paying: with 5000 in hand and a reserve of 3000, a price of
    // 2000 is accepted and 2001 refused.
    if (GetMoney() < reserve + price) return false;
    // Tried only after the money check, so a horse that is too dear takes up no slot.
    if (AcquireFoalSlot(foal) >= kFoalSlotCount) return false;
    SetFoalOwner(foal, kPlayerOwner);
    SetFoalAcquisition(foal, kAcquiredBought);
    SetFoalPurchasePrice(foal, price);
    SetFoalFarm(foal, kPlayerFarm);
    SubMoney(price);
    AddMonthlyYoungHorsePurchases(price);
    g_HomeScreen.RedrawMoneyBar();
    return true;
}

}  // namespace

uint32_t TakeYoungHorses(const std::vector<uint16_t>& candidates, uint32_t owner, uint32_t quota, uint32_t reserve)
{
    const uint32_t ownFarm = OwnFarm(owner);
    for (uint16_t f : candidates) {
        if (quota == 0) break;
        if (IsOwned(f) || (ownFarm < kFarmNone && GetFoalBreederFarm(f) == ownFarm)) continue;
        if (owner == kSaleConsignmentOwner) {
            SetFoalOwner(f, kSaleConsignmentOwner);
        } else if (owner == kPlayerOwner) {
            if (!BuyForPlayer(f, reserve)) continue;
        } else if (AcceptsCoat(owner, f)) {
            GiveFoal(f, owner, kAcquiredBought, GetFoalPrice(f, 1, owner), true);
        }
        // Also reached when owner 13 refuses a coat: with a quota of 3 and a ranking of grey, bay,
        // grey, grey it gets the first and third horses and stops.
        --quota;
    }
    return quota;
}

namespace {

// With `counters` given, each owned horse in the list is tallied under its owner, so the vector
// needs kOwnerNone entries. Horses outside the domestic farms are neither counted nor returned.
std::vector<uint16_t> UnownedFoals(uint32_t ageBit, std::vector<uint32_t>* counters)
{
    uint16_t list[kFoalCount + 1];
    const uint32_t n = ListFoals(kDomesticFarms | ageBit, list);
    std::vector<uint16_t> unowned;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t owner = GetFoalOwner(list[i]);
        if (owner < kOwnerNone) {
            if (counters) ++(*counters)[owner];
        } else {
            unowned.push_back(list[i]);
        }
    }
    return unowned;
}

uint32_t PlayerFoalsOfAgeOne()
{
    uint16_t list[kFoalSlotCount + 1];
    return ListPlayerFoals(kAgeOne, list);
}

}  // namespace

void InsertSaleConsignmentOwner(std::vector<uint16_t>& order)
{
    // The search runs from the back to find the last large owner, skipping the player whatever its
    // scale. With scales 3, 1, 2, 0 the sale goes in at position 3, between the owners of scale 2
    // and 0.
    size_t at = order.size();
    for (size_t i = order.size(); i-- > 0;)
        if (order[i] != kPlayerOwner && GetOwnerScale(order[i]) >= 2) {
            at = i + 1;
            break;
        }
    order.insert(order.begin() + long(at), uint16_t(kSaleConsignmentOwner));
}

// A pool of 200, weight 7 and total 150 give 1400 / 150, so 9; the fraction is dropped and goes to
// nobody.
uint32_t ShareQuota(uint32_t pool, uint32_t weight, uint32_t total) { return MulDiv(pool, weight, total); }

void DistributeFoals()
{
    std::vector<uint16_t> candidates = UnownedFoals(kAgeOne, nullptr);

    // Home-bred horses kept by the owners of their farms.
    const OwnerList breeders = ListShareOwners(false, HomeBredWeight, true);
    for (size_t i = 0; i < breeders.ids.size(); ++i) {
        const uint32_t owner = breeders.ids[i];
        uint32_t quota = ShareQuota(kHomeBredPool, breeders.weights[i], breeders.total);
        if (quota == 0) continue;
        const uint32_t farm = GetOwnerFarm(owner);
        RankCandidates(candidates, owner, [farm](uint32_t f) { return GetFoalBreederFarm(f) == farm; });
        for (uint16_t f : candidates) {
            if (quota == 0) break;
            if (IsOwned(f) || GetFoalBreederFarm(f) != farm) continue;
            // A home-bred horse costs nothing and stays at its present farm. A coat refused here
            // still uses a unit of quota.
            if (AcceptsCoat(owner, f)) GiveFoal(f, owner, kAcquiredHomeBred, 0, false);
            --quota;
        }
    }

    // Purchases, the sale's consignment among them.
    const OwnerList buyers = ListShareOwners(true, WeanlingWeight);
    // Read once, so all the player's purchases of the pass are held to the same reserve while the
    // money shrinks.
    const uint32_t reserve = GetPlayerFundsReserve();
    for (uint32_t owner : PurchaseOrder(buyers, true)) {
        uint32_t quota;
        if (owner == kSaleConsignmentOwner) {
            quota = kConsignmentQuota;
        } else if (owner == kPlayerOwner) {
            const uint32_t held = PlayerFoalsOfAgeOne();
            // With 15 held and a target of 8 the quota is min(8, 5) = 5. The limit is tested first
            // because the unsigned subtraction would wrap above 20.
            quota = held >= kPlayerYoungHorseLimit ? 0 : std::min(PlayerYoungHorseTarget(), kPlayerYoungHorseLimit - held);
        } else {
            // A listed player's weight is part of the total although its own quota comes from its
            // target, so a weight above 0 lowers the other owners' shares.
            quota = ShareQuota(kWeanlingPool, buyers.WeightOf(owner), buyers.total);
        }
        if (quota == 0 && owner != kSaleConsignmentOwner) continue;
        RankCandidates(candidates, owner, [](uint32_t f) { return !IsOwned(f); });
        TakeYoungHorses(candidates, owner, quota, reserve);
    }
}

void DistributeYoungHorses()
{
    std::vector<uint32_t> counters(kOwnerNone, 0);
    std::vector<uint16_t> candidates = UnownedFoals(kAgeTwo, &counters);

    const OwnerList buyers = ListShareOwners(true, YearlingWeight);
    const uint32_t reserve = GetPlayerFundsReserve();
    for (uint32_t owner : PurchaseOrder(buyers, false)) {
        uint32_t quota = owner == kPlayerOwner ? std::min(kPlayerYoungHorseLimit, PlayerYoungHorseTarget())
                                               : ShareQuota(kYearlingPool, buyers.WeightOf(owner), buyers.total);
        // The quota is a holding to reach: a share of 9 with 4 horses already held leaves 5 to
        // buy, and an owner at or above its share buys none.
        quota = quota > counters[owner] ? quota - counters[owner] : 0;
        if (quota == 0) continue;
        RankCandidates(candidates, owner, [](uint32_t f) { return !IsOwned(f); });
        TakeYoungHorses(candidates, owner, quota, reserve);
    }

    GiveOutYoungHorses();
}

void GiveOutYoungHorses()
{
    // Counted again because the purchases have changed the holdings since DistributeYoungHorses
    // made its tally.
    std::vector<uint32_t> counters(kOwnerNone, 0);
    const std::vector<uint16_t> left = UnownedFoals(kAgeTwo, &counters);
    if (left.empty()) return;
    const OwnerList owners = ListShareOwners(false, ScaleWeight);
    std::vector<uint16_t> order = owners.ids;
    ShuffleArray16(order.data(), uint32_t(order.size()), uint32_t(order.size()));
    for (uint16_t f : left) {
        uint32_t chosen = kOwnerNone, best = 0;
        for (uint32_t owner : order) {
            // A pool of 700, weight 7 and total 150 give 32. An owner holding 30 has room for 2;
            // one holding 35 has 0 and can still be chosen when nobody has more.
            const uint32_t quota = ShareQuota(kForcedPool, ScaleWeight(owner), owners.total);
            const uint32_t room = quota > counters[owner] ? quota - counters[owner] : 0;
            // The tie's draw comes before the owner-13 rule.
            const bool better = chosen == kOwnerNone || room > best || (room == best && RandomChance(50));
            // A refused coat leaves the tie's draw spent; testing the coat first would shift the
            // random results that follow.
            if (better && AcceptsCoat(owner, f)) {
                chosen = owner;
                best = room;
            }
        }
        // The horse stays unowned when no owner is listed, or when owner 13 is the only one and
        // refuses the coat.
        if (chosen == kOwnerNone) continue;
        const uint32_t farm = GetOwnerFarm(chosen);
        if (HasOwnerFarm(chosen) && GetFoalBreederFarm(f) == farm) GiveFoal(f, chosen, kAcquiredHomeBred, 0, false);
        else GiveFoal(f, chosen, kAcquiredBought, GetFoalPrice(f, 1, chosen), true);
        ++counters[chosen];
    }
}
