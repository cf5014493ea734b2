// The broodmare sale (October, its consignments a week before): the owners' farms consign the
// mares they keep least, the farms bid for the lots by their quotas and buy what is left after
// the player's part, and the ten dearest are featured.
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
#include "screens/info/broodmare_window.h"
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

constexpr uint32_t kGreyFarm = 8;    // buys only grey mares
constexpr uint32_t kFarmSaleLimit = 40;  // mares the farms consign in all
constexpr uint32_t kMaxMareAge = 15;
constexpr uint32_t kFeaturedMares = 10;

// Price weighted by the years left until 20: a mare of 5 at 1000 scores 15000, one of 12 at the
// same price 8000. Capping the age at 20 keeps the unsigned subtraction from wrapping, so older
// mares score 0.
uint32_t MareAttraction(uint32_t mare) { return (20 - std::min<uint32_t>(GetBroodmareAge(mare), 20)) * GetSaleMarePrice(mare); }

// Mares come in id order. With eligibleOnly, those over 15 and those already on sale are left out,
// so a mare cannot be consigned twice.
std::vector<uint16_t> MaresAt(uint32_t farm, bool eligibleOnly)
{
    std::vector<uint16_t> mares;
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m) || GetBroodmareFarm(m) != farm) continue;
        if (eligibleOnly && (GetBroodmareAge(m) > kMaxMareAge || IsBroodmareOnSale(m))) continue;
        mares.push_back(uint16_t(m));
    }
    return mares;
}

// The participating farms of the broodmare sale, in id order.
std::vector<uint16_t> MareSaleFarms()
{
    std::vector<uint16_t> farms;
    for (uint32_t f = 0; f < kFarmNone; ++f)
        if (IsMareSaleFarm(f)) farms.push_back(uint16_t(f));
    return farms;
}

// The featured list keeps prices in hundreds up to 99,900 and refuses more: a dearer mare is
// listed at that top rather than at nothing.
void SetFeaturedMarePrice(uint32_t k, uint32_t price) { SetMareSalePrice(k, std::min<uint32_t>(price, 99900)); }

}  // namespace

// A farm with an owner goes to 150 to 250 percent of the price, one without to 120 to 170, cut
// down to whole hundreds: 1230 at 137 percent is 1685 and becomes 1600. Each call draws afresh, so
// a limit that must hold has to be stored.
uint32_t GetFarmMareBidLimit(uint32_t farm, uint32_t mare)
{
    const uint32_t price = GetSaleMarePrice(mare);
    const bool owned = GetSaleFarmOwner(farm) < kOwnerNone;
    const uint32_t percent = owned ? 150 + RandomBelow(101) : 120 + RandomBelow(51);
    return price * percent / 100 / 100 * 100;
}

// ---- Bidders ------------------------------------------------------------------------------------

namespace {

// A farm may bid on the mare: not excluded, not her own farm, farm 8 only on grey mares, and
// room for more purchases.
bool FarmMayBid(uint32_t farm, uint32_t mare)
{
    if (IsSaleFarmExcluded(farm) || GetBroodmareFarm(mare) == farm) return false;
    if (farm == kGreyFarm && !IsGrey(GetBroodmareCoatColour(mare))) return false;
    // Subtracted in 64 signed bits, as a farm may hold more mares than its quota and an unsigned
    // difference would wrap. Mares bought during the sale are counted apart from those held and
    // compared with the room on the next line.
    const uint32_t room = SignedRoom(int64_t(GetSaleFarmQuota(farm)) - GetSaleFarmMaresHeld(farm));
    return GetSaleFarmPurchases(farm) < room;
}

// Appraisal by an owner and plain attraction are different scales. The keys are used only to rank
// mares within one farm, so the two are not compared with each other.
uint32_t FarmMareKey(uint32_t farm, uint32_t mare)
{
    const uint32_t owner = GetSaleFarmOwner(farm);
    return owner < kOwnerNone ? AppraiseBroodmare(owner, mare, DomesticShare(mare)) : MareAttraction(mare);
}

}  // namespace

// Fills the bidder list in two rounds: farms with owners that truly want the mare, then farms
// without owners until her attraction is matched. The result replaces the bidders of the previous
// lot.
void ChooseMareBidders(uint32_t mare)
{
    SaleBidders b;
    std::vector<uint16_t> attraction = Lots();
    SortByKey(attraction, MareAttraction);
    const std::vector<uint16_t> farms = MareSaleFarms();
    std::vector<uint16_t> owned;
    for (uint16_t farm : farms) {
        const uint32_t owner = GetSaleFarmOwner(farm);
        if (owner >= kOwnerNone || !FarmMayBid(farm, mare)) continue;
        std::vector<uint16_t> ranked = Lots();
        SortByKey(ranked, [farm, owner](uint16_t m) {
            // Lots the farm may not bid on get key 0 and so sink to the end, leaving the top
            // places to mares it could buy.
            return FarmMayBid(farm, m) ? AppraiseBroodmare(owner, m, DomesticShare(m)) : 0u;
        });
        const uint32_t room = SignedRoom(int64_t(GetSaleFarmQuota(farm)) - GetSaleFarmMaresHeld(farm));
        // The farm bids only if the mare is among as many favourites as it has room for: with room
        // for 3, positions 0 to 2 qualify and position 3 does not.
        if (PositionOf(ranked, mare) < room) owned.push_back(farm);
    }
    if (owned.size() > kMaxSaleBidders) {
        // With too many interested farms, those whose owners have the most fame are kept.
        SortByKey(owned, [](uint16_t farm) { return GetOwnerFame(GetSaleFarmOwner(farm)); });
        owned.resize(kMaxSaleBidders);
    }
    for (uint16_t farm : owned) b.id[b.count++] = farm;
    // The number of bidders wanted, falling with her place by attraction: places 0 to 9 give 5,
    // place 10 gives 4, place 57 gives 1, and from 58 on it is 0 or less. Signed arithmetic is
    // needed for places beyond 69.
    const int32_t d = (69 - int32_t(PositionOf(attraction, mare))) / 12;
    if (int32_t(b.count) < d) {
        std::vector<uint16_t> shuffled = farms;
        Shuffle(shuffled);
        for (uint16_t farm : shuffled) {
            if (int32_t(b.count) >= d) break;
            // Farms with owners are passed over here, since they have already had their chance by
            // preference above.
            if (GetSaleFarmOwner(farm) < kOwnerNone || !FarmMayBid(farm, mare)) continue;
            b.id[b.count++] = farm;
        }
    }
    // The limits are drawn once and stored, so a rival's limit stays the same throughout the
    // auction.
    for (uint32_t k = 0; k < b.count; ++k) b.limit[k] = GetFarmMareBidLimit(b.id[k], mare);
    g_Sale.bidders = b;
}

// ---- The farms' part ------------------------------------------------------------------------------

void PrepareMareSaleFarms()
{
    SaleArrays& a = *g_Sale.a;
    // Everything is cleared first. Quotas stay 0 until RunBroodmareSale shares them out, so this
    // must run before that.
    for (uint32_t f = 0; f < kFarmNone; ++f) {
        a.farmExcluded[f] = 0;
        a.farmHeld[f] = a.farmQuota[f] = a.farmPurchases[f] = 0;
        a.farmOwner[f] = kOwnerNone;
    }
    // Owners are entered before the mares are walked, because FarmMareKey looks up the farm's
    // owner to choose how a mare is rated.
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!IsHomeDetailedOwner(o)) continue;
        const uint32_t farm = OwnFarm(o);
        if (farm == kFarmNone) continue;
        if (GetOwnerPrefBroodmareSale(o) == 0) a.farmExcluded[farm] = 1;
        a.farmOwner[farm] = uint16_t(o);
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        // Mares already marked for sale, the player's consigned ones among them, do not count as
        // held and get no key.
        if (IsBroodmareSlotFree(m) || IsBroodmareOnSale(m)) continue;
        const uint32_t farm = GetBroodmareFarm(m);
        if (farm >= kFarmNone) continue;
        ++a.farmHeld[farm];
        a.mareKey[m] = FarmMareKey(farm, m);
    }
}

namespace {

// The farm's worse half of its mares, shuffled, consigned from the front until `excess` are.
void ConsignWorseHalf(uint32_t farm, uint32_t excess, uint32_t limit, std::vector<uint16_t>& consigned)
{
    // The keys are those stored by PrepareMareSaleFarms, so the farm's mares must have been rated
    // there before. Sorting puts the best first.
    std::vector<uint16_t> mares = MaresAt(farm, true);
    SortByKey(mares, [](uint16_t m) { return g_Sale.a->mareKey[m]; });
    // With an odd number the middle mare falls in the worse half: of 5 mares 3 may go, and a
    // single eligible mare may go too.
    std::vector<uint16_t> worse(mares.begin() + long(mares.size() / 2), mares.end());
    Shuffle(worse);
    uint32_t n = 0;
    for (uint16_t m : worse) {
        if (n == excess || consigned.size() >= limit) break;
        SetBroodmareOnSale(m, 1);
        // Keeps the held count in step with the mark, as the second pass and the later room checks
        // read it.
        --g_Sale.a->farmHeld[farm];
        consigned.push_back(m);
        ++n;
    }
}

std::vector<uint16_t> QuotaFarms()
{
    std::vector<uint16_t> farms;
    for (uint16_t f : MareSaleFarms())
        if (!IsSaleFarmExcluded(f)) farms.push_back(f);
    return farms;
}

}  // namespace

// Works in two passes. Farms over their quota give up mares first without a common limit; only if
// that yields fewer than 40 are farms near their quota asked to fill the rest.
void ConsignFarmBroodmares()
{
    std::vector<uint16_t> farms = QuotaFarms();
    std::vector<uint16_t> consigned;
    for (uint16_t f : farms) {
        const int64_t excess = int64_t(GetSaleFarmMaresHeld(f)) - GetSaleFarmQuota(f);
        if (excess > 0) ConsignWorseHalf(f, uint32_t(excess), 0xFFFFFFFF, consigned);
    }
    // The surplus is drawn at random from all farms, so a farm's id does not decide whose mares go
    // home. Each one returned gets its mark removed and is counted as held again.
    if (consigned.size() >= kFarmSaleLimit) {
        Shuffle(consigned);
        for (size_t k = kFarmSaleLimit; k < consigned.size(); ++k) {
            SetBroodmareOnSale(consigned[k], 0);
            ++g_Sale.a->farmHeld[GetBroodmareFarm(consigned[k])];
        }
        return;
    }
    Shuffle(farms);
    for (uint16_t f : farms) {
        if (consigned.size() >= kFarmSaleLimit) break;
        // Here a farm may be brought down to 80 percent of its quota: with a quota of 20 and 18
        // mares held, 18 - 16 leaves 2 to consign.
        const int64_t excess = int64_t(GetSaleFarmMaresHeld(f)) - int64_t(GetSaleFarmQuota(f)) * 80 / 100;
        if (excess > 0) ConsignWorseHalf(f, uint32_t(excess), kFarmSaleLimit, consigned);
    }
}

namespace {

// The same exclusions as FarmMayBid but without the test for room, which RunFarmMarePurchases
// handles for itself.
bool FarmMayTakeLeftover(uint32_t farm, uint32_t mare)
{
    if (IsSaleFarmExcluded(farm) || GetBroodmareFarm(mare) == farm) return false;
    return farm != kGreyFarm || IsGrey(GetBroodmareCoatColour(mare));
}

}  // namespace

// First each farm, in random order, buys its favourites up to its room; then every lot still on
// sale is placed with some farm or sent home. It follows the player's part, so only lots not yet
// sold are dealt with.
void RunFarmMarePurchases()
{
    std::vector<uint16_t> farms = MareSaleFarms();
    Shuffle(farms);
    for (uint16_t farm : farms) {
        if (IsSaleFarmExcluded(farm)) continue;
        const uint32_t room = SignedRoom(int64_t(GetSaleFarmQuota(farm)) - GetSaleFarmMaresHeld(farm));
        const uint32_t wish = SignedRoom(int64_t(room) - GetSaleFarmPurchases(farm));
        if (wish == 0) continue;
        std::vector<uint16_t> lots = Lots();
        SortByKey(lots, [farm](uint16_t m) { return FarmMareKey(farm, m); });
        // Writes this farm's ranking back as the order of the lots, so the loop over what is left
        // follows the ranking of the last farm that bought.
        StoreLots(lots);
        uint32_t bought = 0;
        for (uint16_t m : lots) {
            if (bought == wish) break;
            // The sale mark tells whether a lot is still free, so lots sold earlier are passed
            // over.
            if (!IsBroodmareOnSale(m) || !FarmMayTakeLeftover(farm, m)) continue;
            const uint32_t limit = GetFarmMareBidLimit(farm, m);
            const bool keen = RandomChance(30);
            SettleMareSale(m, farm, DrawPrice(GetSaleMarePrice(m), limit, keen));
            ++bought;
        }
    }
    for (uint32_t k = 0; k < g_Sale.a->lotCount; ++k) {
        const uint16_t m = g_Sale.a->lots[k];
        if (!IsBroodmareOnSale(m)) continue;
        // Room only decides between farms here and is no bar, so a farm may be taken past its
        // quota. These leftovers go at the plain sale price, with no limit drawn.
        const uint32_t best = PickRoomiest(
            farms, kFarmNone, [m](uint32_t farm) { return FarmMayTakeLeftover(farm, m); },
            [](uint32_t farm) { return int64_t(GetSaleFarmQuota(farm)) - GetSaleFarmMaresHeld(farm) + 1; });
        // No farm may take her: she goes home unsold, without the mark.
        if (best == kFarmNone) SetBroodmareOnSale(m, 0);
        else SettleMareSale(m, best, GetSaleMarePrice(m));
    }
}

// Marks mares by owner first, then cuts the whole field down to the featured ten. The sire line
// statistics are set up at the start and cleared at the end, so an early return would leave them
// standing.
void ConsignOwnerBroodmares()
{
    ScopedSale sale(kBroodmareSale);
    RecomputeSireLineStats();
    const bool oddYear = GetGameYear() % 2 == 1;
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!IsHomeBuyer(o) || GetOwnerPrefBroodmareSale(o) == 0) continue;
        const uint32_t farm = OwnFarm(o);
        if (farm == kFarmNone) continue;
        std::vector<uint16_t> mares = MaresAt(farm, true);
        if (mares.empty()) continue;
        SortByKey(mares, [o](uint16_t m) { return AppraiseBroodmare(o, m, DomesticShare(m)); });
        // The owner keeps its best fifth; of the rest, every other one by price.
        std::vector<uint16_t> rest(mares.begin() + long(mares.size() * 20 / 100), mares.end());
        SortByKey(rest, GetSaleMarePrice);
        // A farm consigns at most one mare more than its scale.
        const uint32_t wanted = GetFarmScale(farm) + 1;
        uint32_t n = 0;
        for (uint32_t k = 0; k < rest.size() && n < wanted; ++k) {
            // In odd years places 0, 2, 4 of the price order are taken, in even years places 1, 3,
            // 5. A single remaining mare is therefore consigned only in an odd year.
            if ((k % 2 == 0) != oddYear) continue;
            SetBroodmareOnSale(rest[k], 1);
            ++n;
        }
    }
    std::vector<uint16_t> consigned;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && IsBroodmareOnSale(m)) consigned.push_back(uint16_t(m));
    SortByKey(consigned, MareAttraction);
    for (uint32_t k = 0; k < kFeaturedMares; ++k) {
        const bool used = k < consigned.size();
        // Places beyond the mares available are blanked, so no entry from an earlier sale remains.
        SetMareSaleEntry(k, used ? consigned[k] : kBroodmareNone);
        SetFeaturedMarePrice(k, used ? GetSaleMarePrice(consigned[k]) : 0);
    }
    // Mares outside the ten lose their mark again and so stay eligible when the farms consign for
    // the sale itself.
    for (size_t k = kFeaturedMares; k < consigned.size(); ++k) SetBroodmareOnSale(consigned[k], 0);
    ClearSireLineStats();
}

// The order matters: the player's consignments are marked, the farms are counted, quotas are set
// from those counts, the farms consign, and only then are the lots collected. The player buys
// before the farms do.
void RunBroodmareSale()
{
    ScopedSale sale(kBroodmareSale);
    RecomputeSireLineStats();
    const bool automatic = IsAuto();
    const std::vector<uint16_t> eligible = MaresAt(kPlayerFarm, true);
    const int64_t held = CountPlayerBroodmares();
    bool attend = false;
    // Asks whether there would be room even after selling every eligible mare. With a capacity of
    // 20, 22 held and 2 eligible, nothing is free and the player cannot attend; with 3 eligible
    // one place is.
    if (int64_t(GetPlayerMareCapacity()) - (held - int64_t(eligible.size())) <= 0) {
        if (!automatic) ShowMessage(Secretary(), GetMessageText(msg::kMareSaleNoRoom), g_MainWindowHandle);
    } else {
        attend = automatic ? WillPlayerJoinBroodmareSale() != 0
                           : AskToAttend(msg::kMareSaleAttendAsk, msg::kMareSaleDeclined);
    }
    std::vector<uint16_t> consigned;
    if (attend) {
        attend = AttendOrConsign(eligible, consigned);
        if (attend && !automatic) ChooseAdviserAndTip();
    }
    // Runs whatever the answer about attending was, going only by the mares in the list.
    for (uint16_t m : consigned) {
        SetBroodmareOnSale(m, 1);
        LearnFromBroodmareSold(m);
    }
    // Mares consigned free their places at once: a capacity of 20 with 18 held and 3 consigned
    // allows 5 purchases.
    g_Sale.purchasesLeft = SignedRoom(int64_t(GetPlayerMareCapacity()) - (held - int64_t(consigned.size())));
    PrepareMareSaleFarms();
    uint32_t weights = 0;
    // Excluded farms add to the total weight but get no quota below, so their share is not passed
    // on to the others.
    for (uint16_t f : MareSaleFarms()) weights += ScaleWeight(GetFarmScale(f));
    // The farms share 800 mares less those the player keeps: with 18 held and 3 consigned, 785. A
    // farm with weight 3 out of 100 then gets 785 * 3 / 100 = 23.
    const uint32_t base = SignedRoom(int64_t(consigned.size()) - held + 800);
    for (uint16_t f : MareSaleFarms())
        if (!IsSaleFarmExcluded(f) && weights) SetSaleFarmQuota(f, base * ScaleWeight(GetFarmScale(f)) / weights);
    ConsignFarmBroodmares();
    std::vector<uint16_t> lots;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && IsBroodmareOnSale(m) && IsDomesticFarmAt(GetBroodmareFarm(m)))
            lots.push_back(uint16_t(m));
    StoreLots(lots);
    // The featured list is emptied before the sale and filled with results at the end, so places
    // with no sold mare to show stay blank.
    for (uint32_t k = 0; k < kFeaturedMares; ++k) {
        SetMareSaleEntry(k, kBroodmareNone);
        SetMareSalePrice(k, 0);
    }
    if (attend) {
        if (automatic) {
            AutoBuyForPlayer(GetPlayerBroodmarePurchaseCount());
        } else {
            // The lists and windows of the floor show the price a lot opens at (a mare in foal
            // with her foal's stud fee), not her value, which the board would then contradict.
            const OfferPricesShown asking(GetSaleMarePrice);
            RunSaleFloor();
        }
    }
    RunFarmMarePurchases();
    if (!automatic) {
        LearnFromBroodmareSale(GetSaleFarmPurchases(kPlayerFarm));
        if (!consigned.empty()) {
            std::vector<uint32_t> prices;
            for (uint16_t m : consigned) prices.push_back(g_Sale.a->marePrice[m]);
            // The end mark for the list is added after the prices have been collected, as it has
            // no price of its own.
            consigned.push_back(kBroodmareNone);
            SoldMareList::Run(consigned.data(), prices.data(), 0);
        }
    }
    std::vector<uint16_t> sold = Lots();
    // Ranks by the price recorded in the sale, so the featured list now shows the dearest results
    // instead of the consignments.
    SortByKey(sold, [](uint16_t m) { return g_Sale.a->marePrice[m]; });
    for (uint32_t k = 0; k < kFeaturedMares && k < sold.size(); ++k) {
        SetMareSaleEntry(k, sold[k]);
        SetFeaturedMarePrice(k, g_Sale.a->marePrice[sold[k]]);
    }
    ClearSireLineStats();
    ShowMoneyAfterSale();
}
