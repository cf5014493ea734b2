// The young-horse sale (August): the lots of the domestic farms and the player's consigned
// foals, the owners' bids by their appraisals and special interests, and the owners' purchases
// after the player's part. The owners' side also serves the training sale.
#include "breeding/sales.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "breeding/appraisal.h"
#include "breeding/preference_learning.h"
#include "breeding/auction.h"
#include "breeding/sale_catalogue.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/random.h"
#include "game/home_screen.h"
#include "screens/lists/list_screens.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/multi_select.h"
#include "ui/person_ids.h"
#include "year_end/horse_report_lists.h"
#include "breeding/sale_internals.h"

using namespace sales;

namespace {

// Finds which owners bid on a young horse and how high, sells the unsold lots to them, and runs
// the August sale from attendance to the closing money display. An owner's quota is its share of
// the interest total, so PrepareYoungHorseSaleOwners must run before bidders are chosen or
// purchases made. For a lot on the floor, ChooseYoungHorseBidders puts at most one special owner
// ahead of the owners who rank the lot well, and leaves the result in g_Sale.bidders. A lot counts
// as unsold while its foal's owner is not below kOwnerNone, which the final purchases rely on.
constexpr uint32_t kGreyOwner = 13;  // buys only grey young horses

// The row is the SaleKind, the column the slot whose rule SpecialRuleHolds tests. Order matters
// twice: moving an owner gives it another rule, and the first slot that qualifies wins the lot's
// special place.
constexpr uint16_t kSpecialOwners[2][8] = {{13, 23, 7, 28, 8, 21, 22, 11}, {35, 30, 0, 2, 4, 23, 7, 11}};

}  // namespace

// A higher scale pays more for its first choices but cools faster down its ranking. For a
// two-year-old worth 3000 at rank 1, scale 0 gives 119 * 3000 / 75 = 4760 and scale 3 gives 29 *
// 3000 / 12 = 7250. The formula falls to the bare value at rank 45 for scale 0 and at rank 18 for
// scale 3. A one-year-old gets 80 % of it, 3808 in the first case, and the limit is not below the
// value.
uint32_t GetOwnerFoalBidLimit(uint32_t owner, uint32_t foal, uint32_t rank)
{
    const uint32_t value = GetFoalValue(foal), s = GetOwnerScale(owner) & 3;
    const int32_t room = std::max<int32_t>(0, 120 - 30 * int32_t(s) - int32_t(rank));
    const uint32_t h = uint32_t(room) * value / ((15 - 3 * s) * (5 - s));
    return std::max(value, GetFoalAge(foal) == 1 ? h * 80 / 100 : h);
}

// ---- Bidders ------------------------------------------------------------------------------------

uint32_t GetSpecialSaleOwner(uint32_t slot)
{
    // The table has no row for the broodmare sale, so the kind is tested before it is used as an
    // index.
    return slot < 8 && g_Sale.kind != kBroodmareSale ? kSpecialOwners[g_Sale.kind][slot] : kOwnerNone;
}

uint32_t GetSpecialSaleSlot(uint32_t owner)
{
    for (uint32_t k = 0; k < 8; ++k)
        if (GetSpecialSaleOwner(k) == owner) return k;
    return 8;
}

// Shares out 100 lots at the training sale and 120 at the young-horse sale by interest times scale
// weight. With interest 3, weight 2 and a total of 60, the quota is 10 or 12. The division rounds
// down, so a small share can come to 0 and the owner then buys nothing by its own choice.
uint32_t GetOwnerSaleQuota(uint32_t owner)
{
    const uint32_t interest =
        g_Sale.kind == kTrainingSale ? GetOwnerPrefTrainingSale(owner) : GetOwnerPrefFoalSale(owner);
    if (interest == 0 || g_Sale.interestTotal == 0) return 0;
    const uint32_t m = g_Sale.kind == kTrainingSale ? 100 : 120;
    return m * interest * ScaleWeight(GetOwnerScale(owner)) / g_Sale.interestTotal;
}

namespace {

// At the young-horse sale owner 13 takes only grey horses and no owner one bred at its own farm.
bool OwnerMayTake(uint32_t owner, uint32_t foal)
{
    if (g_Sale.kind != kYoungHorseSale) return true;
    if (owner == kGreyOwner && !IsGrey(GetFoalCoatColour(foal))) return false;
    const uint32_t farm = OwnFarm(owner);
    return farm == kFarmNone || GetFoalBreederFarm(foal) != farm;
}

// Purchases are read afresh for each lot, so an owner drops out of the bidding as soon as its
// quota is filled.
bool OwnerEligible(uint32_t owner, uint32_t foal)
{
    return OwnerMayTake(owner, foal) && GetSaleOwnerPurchases(owner) < GetOwnerSaleQuota(owner);
}

// The lot's position among the lots of the order that pass the filter; the count when it is not
// among them.
template <typename Filter>
uint32_t FilteredPosition(const std::vector<uint16_t>& order, uint32_t lot, Filter filter)
{
    uint32_t n = 0;
    for (uint16_t id : order) {
        if (!filter(id)) continue;
        if (id == lot) return n;
        ++n;
    }
    return n + 1;
}

bool IsMale(uint32_t foal) { return GetFoalSex(foal) == 0; }
bool AnyLot(uint32_t) { return true; }

// The position is counted among the colts alone: a colt that is eighth by value overall still
// passes if at most four colts are dearer.
bool DarkColtRule(uint32_t lot, const std::vector<uint16_t>& byValue)
{
    const uint32_t coat = GetFoalCoatColour(lot);
    return IsMale(lot) && (coat == 1 || coat == 4 || coat == 5) &&
           FilteredPosition(byValue, lot, [](uint32_t f) { return IsMale(f); }) < 5;
}

bool ChestnutFillyRule(uint32_t lot, const std::vector<uint16_t>& byValue)
{
    const uint32_t coat = GetFoalCoatColour(lot);
    return !IsMale(lot) && (coat == 2 || coat == 3) &&
           FilteredPosition(byValue, lot, [](uint32_t f) { return !IsMale(f); }) < 5;
}

// The lots below the ten dearest (up to the fiftieth) by speed: the two fastest and the five
// slowest of them.
bool MidRangeRule(uint32_t lot, const std::vector<uint16_t>& byValue)
{
    // With 30 lots m is 20: the band is places 10 to 29 by value, and the lots at 0, 1 and 15 to
    // 19 by speed pass. With ten lots or fewer there is no band. A band of seven or fewer passes
    // whole, since the two ends meet.
    const int32_t m = int32_t(std::min<size_t>(50, byValue.size())) - 10;
    if (m <= 0) return false;
    std::vector<uint16_t> band(byValue.begin() + 10, byValue.begin() + 10 + m);
    SortByKey(band, [](uint16_t f) { return GetFoalSpeed(f); });
    const int32_t d = int32_t(std::min<uint32_t>(PositionOf(band, lot), uint32_t(m)));
    return d == 0 || d == 1 || (m - 5 <= d && d < m);
}

bool SpecialRuleHolds(uint32_t slot, uint32_t lot, const std::vector<uint16_t>& byValue,
                      const std::vector<uint16_t>& byTime)
{
    const uint32_t v = FilteredPosition(byValue, lot, AnyLot);
    // Evaluated only when a training sale rule calls it; at the young-horse sale byTime is left
    // empty.
    auto fast = [&](uint32_t k) { return FilteredPosition(byTime, lot, AnyLot) < k; };
    if (g_Sale.kind == kYoungHorseSale) {
        switch (slot) {
        case 0: return IsGrey(GetFoalCoatColour(lot));
        case 1: return DarkColtRule(lot, byValue);
        case 2: return ChestnutFillyRule(lot, byValue);
        case 3: return v < 5;
        case 4:
            return GetStallionFeeLevel(GetFoalSire(lot)) <= 300 && GetFoalValue(lot) <= 2500 && GetFoalSpeed(lot) >= 60;
        // The foal's id divides the ten dearest lots between slots 5 and 6, so no lot meets both
        // rules.
        case 5: return lot % 3 == 0 && v < 10;
        case 6: return lot % 3 == 1 && v < 10;
        default: return MidRangeRule(lot, byValue);
        }
    }
    switch (slot) {
    case 0: {
        const uint32_t dam = GetFoalDam(lot), value = GetFoalValue(lot);
        const bool dams = GetBroodmareG1Wins(dam) > 0 || GetBroodmareBestProgenyClass(dam) == 3;
        return dams && value >= 5000 && value <= 10000;
    }
    case 1: return v < 10 && fast(5);
    // Slots 2, 3 and 4 split the ids by their remainder by 4: 0 or 1 here, then 2, then 3. Each
    // lot can therefore meet one of the three at most.
    case 2: return (lot & 2) == 0 && v < 20 && fast(10);
    case 3: return lot % 4 == 2 && v < 20 && fast(10);
    case 4: return lot % 4 == 3 && v < 20 && fast(10);
    case 5: return DarkColtRule(lot, byValue);
    case 6: return ChestnutFillyRule(lot, byValue);
    default: return MidRangeRule(lot, byValue);
    }
}

// Packs three sort criteria into one number: standing in the top 9 bits, then 2 bits of scale,
// then fame to break ties. Each rank costs 4 - scale points, so the third choice of a scale 3
// owner (511 - 3 = 508) comes before the first choice of a scale 0 owner (511 - 4 = 507).
uint32_t BidderKey(uint32_t owner, uint32_t rank)
{
    const uint32_t scale = GetOwnerScale(owner) & 3;
    const int32_t standing = std::max<int32_t>(0, 511 - int32_t(rank * (4 - scale)));
    return uint32_t(standing) << 23 | scale << 21 | (GetOwnerFame(owner) / 1024 & 0x1FFFFF);
}

}  // namespace

uint32_t GetFoalTrainingTime(uint32_t foal)
{
    // Development 50 and speed 70 give 140 - 80 * 70 / 200 = 112. The product is made signed
    // before the subtraction so that a large one goes negative and is caught below instead of
    // wrapping.
    const int32_t t = 140 - int32_t((GetFoalDevelopment(foal) + 30) * GetFoalSpeed(foal) / 200);
    return t < 0 ? 0 : uint32_t(t);
}

// Fills g_Sale.bidders for one lot, replacing those of the lot before. Every ordinary owner
// appraises the lots to find where this one stands in its ranking, so the cost grows with owners
// times lots.
void ChooseYoungHorseBidders(uint32_t foal)
{
    SaleBidders b;
    // Lots() is sorted as a copy; the stored list must keep its order because catalogue numbers
    // and the tie rule below depend on it.
    std::vector<uint16_t> byValue = Lots();
    SortByKey(byValue, GetFoalValue);
    std::vector<uint16_t> byTime;
    if (g_Sale.kind == kTrainingSale) {
        byTime = Lots();
        // Ascending, so the quickest horse comes first.
        SortByKey(byTime, GetFoalTrainingTime, true);
    }
    struct Candidate {
        uint32_t owner, rank, key;
    };
    std::vector<Candidate> candidates;
    uint32_t special = kOwnerNone;
    for (uint32_t slot = 0; slot < 8 && special == kOwnerNone; ++slot) {
        const uint32_t owner = GetSpecialSaleOwner(slot);
        if (OwnerEligible(owner, foal) && SpecialRuleHolds(slot, foal, byValue, byTime)) special = owner;
    }
    // The top key puts the special owner first: an ordinary key stays below it, as rank 1 already
    // costs at least one point. It bids as if the lot were its first choice.
    if (special != kOwnerNone) candidates.push_back({special, 1, 0xFFFFFFFFu});
    for (uint32_t owner = 0; owner < kOwnerCount; ++owner) {
        // A special owner is passed over here even when its rule does not hold, so it bids on a
        // lot through its slot or not at all.
        if (!IsHomeBuyer(owner) || GetSpecialSaleSlot(owner) < 8 || !OwnerEligible(owner, foal)) continue;
        const uint32_t score = AppraiseFoal(owner, foal);
        // Its position in the owner's own ranking: the lots it scores higher, and those it
        // scores the same that stand before it.
        uint32_t position = 0;
        for (uint32_t k = 0; k < g_Sale.a->lotCount; ++k) {
            const uint16_t other = g_Sale.a->lots[k];
            if (other == foal) break;
            if (AppraiseFoal(owner, other) >= score) ++position;
        }
        for (uint32_t k = 0; k < g_Sale.a->lotCount; ++k) {
            const uint16_t other = g_Sale.a->lots[k];
            if (other == foal) {
                // Goes on from the lot itself, where an equal score no longer counts. If lots A, B
                // and C score the same, B gets position 1 from A alone.
                for (++k; k < g_Sale.a->lotCount; ++k)
                    if (AppraiseFoal(owner, g_Sale.a->lots[k]) > score) ++position;
                break;
            }
        }
        // How far down its ranking an owner still bids: the first 80, 60, 40 or 20 lots for scale
        // 0 to 3.
        const uint32_t reach = 80 - 20 * (GetOwnerScale(owner) & 3);
        if (position >= reach) continue;
        candidates.push_back({owner, position + 1, BidderKey(owner, position + 1)});
    }
    // Stable, so owners with equal keys stay in order of their number.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& l, const Candidate& r) { return l.key > r.key; });
    for (const Candidate& c : candidates) {
        if (b.count == kMaxSaleBidders) break;
        g_Sale.a->ownerRank[c.owner] = c.rank;
        b.id[b.count] = uint16_t(c.owner);
        uint32_t limit = GetOwnerFoalBidLimit(c.owner, foal, c.rank);
        // A special owner goes 20 % higher: a limit of 4760 becomes 5712.
        if (c.owner == special) limit = limit * 120 / 100;
        b.limit[b.count++] = limit;
    }
    g_Sale.bidders = b;
}

// ---- The owners' purchases ----------------------------------------------------------------------

void PrepareYoungHorseSaleOwners()
{
    SaleArrays& a = *g_Sale.a;
    uint32_t total = 0;
    for (uint32_t o = 0; o < kOwnerNone; ++o) a.ownerPurchases[o] = a.ownerRank[o] = 0;
    for (uint32_t f = 0; f < kFoalCount; ++f) a.lotAnnouncer[f] = kNoAnnouncer;
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!IsHomeDetailedOwner(o)) continue;
        const uint32_t interest =
            g_Sale.kind == kTrainingSale ? GetOwnerPrefTrainingSale(o) : GetOwnerPrefFoalSale(o);
        // The divisor of each quota. Interest 3 at weight 2 and interest 2 at weight 1 total 8,
        // which gives young-horse quotas of 120 * 6 / 8 = 90 and 120 * 2 / 8 = 30.
        total += interest * ScaleWeight(GetOwnerScale(o));
    }
    g_Sale.interestTotal = total;
}

// Works in two passes: the owners, most famous first, each fill what is left of their quota from
// their own ranking, then the leftovers are placed one by one. It must follow the player's part,
// because it reorders the stored lots.
void RunOwnerYoungHorsePurchases()
{
    std::vector<uint16_t> buyers;
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!IsHomeBuyer(o)) continue;
        const uint32_t interest =
            g_Sale.kind == kTrainingSale ? GetOwnerPrefTrainingSale(o) : GetOwnerPrefFoalSale(o);
        if (interest > 0) buyers.push_back(uint16_t(o));
    }
    SortByKey(buyers, GetOwnerFame);
    for (uint16_t o : buyers) {
        const uint32_t quota = GetOwnerSaleQuota(o);
        // Purchases already made at this sale, such as lots won on the floor, come off the quota.
        const int64_t wish = int64_t(quota) - GetSaleOwnerPurchases(o);
        if (wish <= 0) continue;
        std::vector<uint16_t> lots = Lots();
        SortByKey(lots, [o](uint16_t f) { return AppraiseFoal(o, f); });
        StoreLots(lots);
        int64_t bought = 0;
        for (uint32_t c = 0; c < lots.size() && bought < wish; ++c) {
            const uint16_t f = lots[c];
            // Sold lots are skipped but keep their place, so c + 1 remains the owner's true rank
            // for the lot.
            if (GetFoalOwner(f) < kOwnerNone || !OwnerMayTake(o, f)) continue;
            const uint32_t limit = GetOwnerFoalBidLimit(o, f, c + 1);
            // The last argument to DrawPrice tells whether the lot is among the owner's first
            // quota choices. With a quota of 6 and two of the first six sold, the fifth and sixth
            // purchases come from further down and pass false.
            SettleYoungHorseSale(f, o, DrawPrice(GetFoalValue(f), limit, c < quota), 3);
            ++bought;
        }
    }
    for (uint32_t k = 0; k < g_Sale.a->lotCount; ++k) {
        const uint16_t f = g_Sale.a->lots[k];
        if (GetFoalOwner(f) < kOwnerNone) continue;
        // Leftovers go at their plain value with no price drawn. The room is the unmet quota plus
        // one, so an owner exactly at its quota counts 1. If no buyer is found the foal stays
        // unowned.
        const uint32_t best = PickRoomiest(
            buyers, kOwnerNone, [f](uint32_t o) { return OwnerMayTake(o, f); },
            [](uint32_t o) { return int64_t(GetOwnerSaleQuota(o)) - GetSaleOwnerPurchases(o) + 1; });
        if (best != kOwnerNone) SettleYoungHorseSale(f, best, GetFoalValue(f), 3);
    }
}

// Adds to farmYoung without clearing it, so a second call in the same sale would count twice. It
// must run before TakeConsignedYoungHorses, which removes the mark that keeps consigned horses out
// of the count.
void sales::CountYoungHorsesPerFarm()
{
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f) || GetFoalOwner(f) == kSaleConsignmentOwner) continue;
        const uint32_t farm = GetFoalFarm(f);
        if (IsDomesticFarmAt(farm)) ++g_Sale.a->farmYoung[farm];
    }
}

std::vector<uint16_t> sales::TakeConsignedYoungHorses(bool (*atFarm)(uint32_t))
{
    std::vector<uint16_t> lots;
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f) || GetFoalOwner(f) != kSaleConsignmentOwner || !atFarm(GetFoalFarm(f))) continue;
        // Trades the consignment mark for no owner, which is how the later steps recognise a lot
        // still for sale. Foals at farms the filter rejects keep their mark.
        SetFoalOwner(f, kOwnerNone);
        lots.push_back(uint16_t(f));
    }
    return lots;
}

void sales::ReleasePlayerFoal(uint16_t f)
{
    const uint32_t slot = FindFoalSlot(f);
    // A foal without a slot gives a result of 40 or more, and there is nothing to reset. The owner
    // is cleared last, so the learning step still sees the player's horse.
    if (slot < 40) ResetFoalSlot(slot);
    LearnFromFoalSold(f);
    SetFoalOwner(f, kOwnerNone);
}

void RunYoungHorseSale()
{
    ScopedSale sale(kYoungHorseSale);
    const bool automatic = IsAuto();
    bool attend = automatic ? WillPlayerJoinFoalSale() != 0
                            : AskToAttend(msg::kFoalSaleAttendAsk, msg::kFoalSaleDeclined);
    const std::vector<uint16_t> candidates = PlayerFoalsOfAge(1);
    std::vector<uint16_t> consigned;
    if (attend) {
        attend = AttendOrConsign(candidates, consigned);
        if (attend && !automatic) ChooseAdviserAndTip();
    }
    CountYoungHorsesPerFarm();
    std::vector<uint16_t> lots = TakeConsignedYoungHorses(IsDomesticFarmAt);
    for (uint16_t f : consigned) {
        ReleasePlayerFoal(f);
        // Consigned horses bred at the player's farm go into the ring; the others are unowned from
        // here but are not lots, and are sold privately after the floor.
        if (GetFoalBreederFarm(f) == kPlayerFarm) lots.push_back(f);
    }
    StoreLots(lots);
    // The room of the age, and a slot for each horse bought: foals born to many mares can fill
    // the slots before the age is full, and a horse without a slot could never be sold again.
    g_Sale.purchasesLeft = std::min(SignedRoom(int64_t(consigned.size()) - int64_t(candidates.size()) + kPlayerFoalsPerAge),
                                    CountFreeFoalSlots());
    PrepareYoungHorseSaleOwners();
    if (attend) {
        if (automatic) AutoBuyForPlayer(PlayerYoungHorseTarget());
        else RunSaleFloor();
    }
    // Comes after PrepareYoungHorseSaleOwners, which would otherwise wipe the purchase counts.
    for (uint16_t f : consigned)
        if (GetFoalBreederFarm(f) != kPlayerFarm) SellConsignedYoungHorse(f);
    RunOwnerYoungHorsePurchases();
    if (!automatic) {
        LearnFromFoalSale(GetSaleOwnerPurchases(kPlayerOwner));
        if (!consigned.empty()) {
            // The list needs kFoalNone as its end mark. It can be added to consigned itself, which
            // is not used again, and by now the owners have had their turn.
            consigned.push_back(kFoalNone);
            YoungHorseSaleList::Run(consigned.data(), 0);
        }
    }
    ShowMoneyAfterSale();
}
