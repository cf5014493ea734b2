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

namespace {

constexpr uint32_t kScaleWeight[4] = {1, 3, 5, 7};
constexpr uint32_t kGreyOwner = 13;  // buys only grey young horses
constexpr uint32_t kGreyFarm = 8;    // buys only grey mares
constexpr uint32_t kFarmSaleLimit = 40;  // mares the farms consign in all
constexpr uint32_t kMaxMareAge = 15;
constexpr uint32_t kFeaturedMares = 10;
constexpr uint32_t kNoAnnouncer = 0xFFFF;

constexpr uint16_t kSpecialOwners[2][8] = {{13, 23, 7, 28, 8, 21, 22, 11}, {35, 30, 0, 2, 4, 23, 7, 11}};

// The arrays of a running sale, from the work pool.
struct SaleArrays {
    uint16_t lots[kFoalCount + 1];
    uint32_t lotCount;
    uint8_t farmExcluded[kFarmNone];
    uint32_t farmHeld[kFarmNone];
    uint32_t farmQuota[kFarmNone];
    uint32_t farmPurchases[kFarmNone];
    uint16_t farmOwner[kFarmNone];
    uint32_t farmYoung[kFarmNone];
    uint32_t mareKey[kBroodmareCount];
    uint32_t marePrice[kBroodmareCount];
    uint32_t ownerPurchases[kOwnerNone];
    uint32_t ownerRank[kOwnerNone];
    uint16_t lotAnnouncer[kFoalCount];
};

struct SaleState {
    SaleKind kind = kYoungHorseSale;
    uint32_t adviser = kNoAdviser;
    uint32_t purchasesLeft = 0;
    SaleBidders bidders;
    bool auctionHeld = false;
    bool tip = false;
    uint32_t interestTotal = 0;
    SaleArrays* a = nullptr;
    bool pooled = false;
};

SaleState g_Sale;
AutoPurchaseObserver g_AutoPurchaseObserver = nullptr;

bool IsGrey(uint32_t coat) { return coat >= 6; }
bool IsAuto() { return IsAutoAdvanceActive() != 0; }

// The home screen under the sale shows the money the sale left: the player's purchases and the
// lots the player sold change it after the home screen last drew its money bar.
void ShowMoneyAfterSale()
{
    if (!IsAuto()) g_HomeScreen.RedrawMoneyBar();
}
uint32_t ScaleWeight(uint32_t scale) { return kScaleWeight[scale & 3]; }
// RandomBelow draws below 65,536: a wider span of money is drawn in hundreds.
uint32_t Draw(uint32_t n) { return n <= 0xFFFF ? RandomBelow(uint16_t(n)) : RandomBelow(uint16_t(std::min<uint32_t>(n / 100, 0xFFFF))) * 100u; }
uint32_t SignedRoom(int64_t n) { return n > 0 ? uint32_t(n) : 0; }

// Owners 0..57 of Kanto and Kansai.
bool IsHomeDetailedOwner(uint32_t owner)
{
    return owner < kOwnerCount && IsOwnerSlotUsed(owner) && GetOwnerRegion(owner) <= 1;
}
bool IsHomeBuyer(uint32_t owner) { return IsHomeDetailedOwner(owner) && owner != kPlayerOwner && owner != kPlayerClubOwner; }

uint32_t OwnFarm(uint32_t owner)
{
    const uint32_t farm = owner < kOwnerNone ? GetOwnerFarm(owner) : kFarmNone;
    return farm < kFarmNone && !IsFarmSlotFree(farm) ? farm : kFarmNone;
}

bool IsDomesticFarmAt(uint32_t farm) { return farm < kFarmNone && !IsFarmSlotFree(farm) && GetFarmLocation(farm) <= 6; }
bool IsForeignFarmAt(uint32_t farm) { return farm < kFarmNone && !IsFarmSlotFree(farm) && GetFarmLocation(farm) >= 7; }
bool IsBreedingFarm(uint32_t farm)
{
    const uint32_t suffix = IsDomesticFarmAt(farm) ? GetFarmSuffixKind(farm) : 0;
    return suffix == 1 || suffix == 2;
}

int32_t DomesticShare(uint32_t mare) { return int32_t(GetSireLineShare(0, GetBroodmareSireLine(mare))); }
uint32_t MareAttraction(uint32_t mare) { return (20 - std::min<uint32_t>(GetBroodmareAge(mare), 20)) * GetSaleMarePrice(mare); }

// Stable orders of ids by their keys, highest first (or lowest first). One function for every
// key: as a part of the template below the sort was compiled again for each of its twenty keys.
void SortKeyed(std::vector<std::pair<uint32_t, uint16_t>>& keyed, bool lowestFirst)
{
    std::stable_sort(keyed.begin(), keyed.end(), [lowestFirst](const auto& l, const auto& r) {
        return lowestFirst ? l.first < r.first : l.first > r.first;
    });
}

// Stable orders by a key, highest first (or lowest first).
template <typename Key>
void SortByKey(std::vector<uint16_t>& ids, Key key, bool lowestFirst = false)
{
    std::vector<std::pair<uint32_t, uint16_t>> keyed;
    keyed.reserve(ids.size());
    for (uint16_t id : ids) keyed.emplace_back(key(id), id);
    SortKeyed(keyed, lowestFirst);
    for (size_t k = 0; k < ids.size(); ++k) ids[k] = keyed[k].second;
}

void Shuffle(std::vector<uint16_t>& ids)
{
    if (ids.size() > 1) ShuffleArray16(ids.data(), uint32_t(ids.size()), uint32_t(ids.size()));
}

std::vector<uint16_t> Lots()
{
    return std::vector<uint16_t>(g_Sale.a->lots, g_Sale.a->lots + g_Sale.a->lotCount);
}
void StoreLots(const std::vector<uint16_t>& lots) { SetSaleLots(lots.data(), uint32_t(lots.size())); }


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

std::vector<uint16_t> PlayerFoalsOfAge(uint32_t age)
{
    std::vector<uint16_t> foals;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && IsFoalOwnedByPlayer(f) && GetFoalAge(f) == age) foals.push_back(uint16_t(f));
    return foals;
}

// The participating farms of the broodmare sale, in id order.
std::vector<uint16_t> MareSaleFarms()
{
    std::vector<uint16_t> farms;
    for (uint32_t f = 0; f < kFarmNone; ++f)
        if (IsMareSaleFarm(f)) farms.push_back(uint16_t(f));
    return farms;
}

PersonId Secretary() { return GetSelectedSpecialPersonId(); }

// The featured list keeps prices in hundreds up to 99,900 and refuses more: a dearer mare is
// listed at that top rather than at nothing.
void SetFeaturedMarePrice(uint32_t k, uint32_t price) { SetMareSalePrice(k, std::min<uint32_t>(price, 99900)); }

}  // namespace

// ---- Prices and limits --------------------------------------------------------------------------

uint32_t GetSaleMarePrice(uint32_t mare)
{
    uint32_t price = GetBroodmarePriceValue(mare);
    if (GetBroodmarePregnancy(mare) == 1) price += 100 * GetStallionFeeLevel(GetBroodmareMate(mare));
    return price;
}

uint32_t BidRounding(uint32_t p)
{
    if (p < 1000) return p + 100;
    if (p < 5000) return (p + 501) / 500 * 500;
    if (p < 10000) return (p + 1001) / 1000 * 1000;
    if (p < 20000) return (p + 2001) / 2000 * 2000;
    if (p < 50000) return (p + 5001) / 5000 * 5000;
    return (p + 10001) / 10000 * 10000;
}

uint32_t GetFarmMareBidLimit(uint32_t farm, uint32_t mare)
{
    const uint32_t price = GetSaleMarePrice(mare);
    const bool owned = GetSaleFarmOwner(farm) < kOwnerNone;
    const uint32_t percent = owned ? 150 + RandomBelow(101) : 120 + RandomBelow(51);
    return price * percent / 100 / 100 * 100;
}

uint32_t GetOwnerFoalBidLimit(uint32_t owner, uint32_t foal, uint32_t rank)
{
    const uint32_t value = GetFoalValue(foal), s = GetOwnerScale(owner) & 3;
    const int32_t room = std::max<int32_t>(0, 120 - 30 * int32_t(s) - int32_t(rank));
    const uint32_t h = uint32_t(room) * value / ((15 - 3 * s) * (5 - s));
    return std::max(value, GetFoalAge(foal) == 1 ? h * 80 / 100 : h);
}

// ---- The sale's state -----------------------------------------------------------------------------

ScopedSale::ScopedSale(SaleKind kind)
{
    g_Sale = SaleState{};
    g_Sale.kind = kind;
    void* memory = g_WorkPool.Alloc(sizeof(SaleArrays));
    // A pool without room: the sale still runs, on arrays of its own.
    static SaleArrays* spare = nullptr;
    if (memory) {
        g_Sale.pooled = true;
    } else {
        if (!spare) spare = static_cast<SaleArrays*>(::operator new(sizeof(SaleArrays)));
        memory = spare;
    }
    std::memset(memory, 0, sizeof(SaleArrays));
    g_Sale.a = static_cast<SaleArrays*>(memory);
    for (uint32_t f = 0; f < kFarmNone; ++f) g_Sale.a->farmOwner[f] = kOwnerNone;
    for (uint32_t f = 0; f < kFoalCount; ++f) g_Sale.a->lotAnnouncer[f] = kNoAnnouncer;
    g_Sale.a->lots[0] = kind == kBroodmareSale ? kBroodmareNone : kFoalNone;
}

ScopedSale::~ScopedSale()
{
    if (g_Sale.pooled) g_WorkPool.Free(g_Sale.a);
    g_Sale.a = nullptr;
    SetAnnualEventContext(0);
}

bool ScopedSale::IsOpen() const { return g_Sale.a != nullptr; }

SaleKind GetSaleKind() { return g_Sale.kind; }
uint32_t GetSaleAdviser() { return g_Sale.adviser; }
void SetSaleAdviser(uint32_t trainer) { g_Sale.adviser = trainer; }
uint32_t GetSalePurchasesLeft() { return g_Sale.purchasesLeft; }
void SetSalePurchasesLeft(uint32_t n) { g_Sale.purchasesLeft = n; }
int IsSaleTipFlagSet() { return g_Sale.tip ? 1 : 0; }
void SetSaleTipFlag(int set) { g_Sale.tip = set != 0; }
int IsSaleAuctionHeld() { return g_Sale.auctionHeld ? 1 : 0; }
void SetSaleAuctionHeld() { g_Sale.auctionHeld = true; }
const uint16_t* GetSaleLots() { return g_Sale.a->lots; }
uint32_t GetSaleLotCount() { return g_Sale.a->lotCount; }

void SetSaleLots(const uint16_t* lots, uint32_t count)
{
    count = std::min<uint32_t>(count, kFoalCount);
    if (count) std::memmove(g_Sale.a->lots, lots, count * sizeof(uint16_t));
    g_Sale.a->lots[count] = g_Sale.kind == kBroodmareSale ? kBroodmareNone : kFoalNone;
    g_Sale.a->lotCount = count;
}

int IsSaleLotBuyable(uint32_t lot)
{
    const uint32_t money = GetMoney();
    switch (g_Sale.kind) {
    case kBroodmareSale:
        return lot < kBroodmareNone && IsBroodmareOnSale(lot) && GetSaleMarePrice(lot) <= money &&
               GetBroodmareFarm(lot) != kPlayerFarm;
    case kYoungHorseSale:
        return lot < kFoalNone && GetFoalOwner(lot) >= kOwnerNone && GetFoalValue(lot) <= money &&
               GetFoalBreederFarm(lot) != kPlayerFarm;
    case kTrainingSale: return lot < kFoalNone && GetFoalOwner(lot) >= kOwnerNone && GetFoalValue(lot) <= money;
    }
    return 0;
}

const SaleBidders& GetSaleBidders() { return g_Sale.bidders; }
void SetSaleBidders(const SaleBidders& bidders) { g_Sale.bidders = bidders; }
uint32_t GetSalePlayerBidder() { return g_Sale.kind == kBroodmareSale ? kPlayerFarm : kPlayerOwner; }

uint32_t GetSaleFarmMaresHeld(uint32_t farm) { return farm < kFarmNone ? g_Sale.a->farmHeld[farm] : 0; }
void SetSaleFarmMaresHeld(uint32_t farm, uint32_t n)
{
    if (farm < kFarmNone) g_Sale.a->farmHeld[farm] = n;
}
uint32_t GetSaleFarmQuota(uint32_t farm) { return farm < kFarmNone ? g_Sale.a->farmQuota[farm] : 0; }
void SetSaleFarmQuota(uint32_t farm, uint32_t n)
{
    if (farm < kFarmNone) g_Sale.a->farmQuota[farm] = n;
}
uint32_t GetSaleFarmPurchases(uint32_t farm) { return farm < kFarmNone ? g_Sale.a->farmPurchases[farm] : 0; }
int IsSaleFarmExcluded(uint32_t farm) { return farm < kFarmNone ? g_Sale.a->farmExcluded[farm] : 1; }
void SetSaleFarmExcluded(uint32_t farm, int excluded)
{
    if (farm < kFarmNone) g_Sale.a->farmExcluded[farm] = excluded ? 1 : 0;
}
uint32_t GetSaleFarmOwner(uint32_t farm) { return g_Sale.a && farm < kFarmNone ? g_Sale.a->farmOwner[farm] : kOwnerNone; }
void SetSaleFarmOwner(uint32_t farm, uint32_t owner)
{
    if (farm < kFarmNone) g_Sale.a->farmOwner[farm] = uint16_t(owner);
}
int IsMareSaleFarm(uint32_t farm) { return farm != kPlayerFarm && IsBreedingFarm(farm) ? 1 : 0; }

uint32_t GetSaleOwnerPurchases(uint32_t owner) { return owner < kOwnerNone ? g_Sale.a->ownerPurchases[owner] : 0; }
uint32_t GetSaleOwnerRank(uint32_t owner) { return owner < kOwnerNone ? g_Sale.a->ownerRank[owner] : 0; }
uint32_t GetSaleInterestTotal() { return g_Sale.interestTotal; }
void SetSaleInterestTotal(uint32_t total) { g_Sale.interestTotal = total; }
uint32_t GetSaleLotAnnouncer(uint32_t lot) { return lot < kFoalCount ? g_Sale.a->lotAnnouncer[lot] : kNoAnnouncer; }
void SetSaleLotAnnouncer(uint32_t lot, uint32_t owner)
{
    if (lot < kFoalCount) g_Sale.a->lotAnnouncer[lot] = uint16_t(owner);
}

// ---- Settlements --------------------------------------------------------------------------------

void SettleMareSale(uint32_t mare, uint32_t farm, uint32_t price)
{
    price = RoundHorsePrice(price);
    const uint32_t from = GetBroodmareFarm(mare);
    SetBroodmareOnSale(mare, 0);
    SetBroodmareFarm(mare, farm);
    if (farm < kFarmNone) {
        ++g_Sale.a->farmHeld[farm];
        ++g_Sale.a->farmPurchases[farm];
    }
    SetBroodmareYearsWithOwner(mare, 0);
    g_Sale.a->marePrice[mare] = price;
    if (farm == kPlayerFarm) {
        AddMonthlyMarePurchases(price);
        SubMoney(price);
        LearnFromBroodmareBought(mare);
        if (g_Sale.purchasesLeft) --g_Sale.purchasesLeft;
    }
    if (from == kPlayerFarm) {
        AddMonthlyMareSales(price);
        AddMoney(price);
    }
}

namespace {

// The breeding farm of a class near the buyer's with the fewest young horses for its size.
uint32_t ChooseFarmForYoungHorse(uint32_t foal, uint32_t buyerScale)
{
    const uint32_t present = GetFoalFarm(foal);
    auto pick = [&](bool nearOnly) {
        uint32_t best = kFarmNone;
        uint64_t bestCount = 0, bestWeight = 1;
        for (uint32_t f = 0; f < kFarmNone; ++f) {
            if (f == kPlayerFarm || f == present || !IsBreedingFarm(f)) continue;
            const uint32_t scale = GetFarmScale(f);
            if (nearOnly && (scale + 1 < buyerScale || scale > buyerScale + 1)) continue;
            const uint64_t count = g_Sale.a->farmYoung[f], weight = ScaleWeight(scale);
            // count / weight against the best's, without division.
            const uint64_t l = count * bestWeight, r = bestCount * weight;
            if (best == kFarmNone || l < r || (l == r && RandomChance(50))) {
                best = f;
                bestCount = count;
                bestWeight = weight;
            }
        }
        return best;
    };
    const uint32_t farm = pick(true);
    return farm != kFarmNone ? farm : pick(false);
}

}  // namespace

void SettleYoungHorseSale(uint32_t foal, uint32_t owner, uint32_t price, uint32_t kind)
{
    price = RoundHorsePrice(price);
    SetFoalOwner(foal, owner);
    const uint32_t farm = OwnFarm(owner);
    if (farm != kFarmNone) {
        SetFoalFarm(foal, farm);
        ++g_Sale.a->farmYoung[farm];
    } else {
        const uint32_t present = GetFoalFarm(foal);
        if (present == kPlayerFarm || present >= 42) {
            const uint32_t to = ChooseFarmForYoungHorse(foal, GetOwnerScale(owner) & 3);
            if (to != kFarmNone) {
                SetFoalFarm(foal, to);
                ++g_Sale.a->farmYoung[to];
            }
        }
    }
    SetFoalPurchasePrice(foal, price);
    SetFoalAcquisition(foal, kind);
    if (owner < kOwnerNone) ++g_Sale.a->ownerPurchases[owner];
    if (owner == kPlayerOwner) {
        AddMonthlyYoungHorsePurchases(price);
        SubMoney(price);
        LearnFromFoalBought(foal);
        UpdatePlayerFoalAgePreference(foal);
        if (g_Sale.purchasesLeft) --g_Sale.purchasesLeft;
        AcquireFoalSlot(foal);
    } else if (GetFoalBreederFarm(foal) == kPlayerFarm) {
        AddMonthlyYoungHorseSales(price);
        AddMoney(price);
    }
}

void SellConsignedYoungHorse(uint32_t foal)
{
    const uint32_t price = std::max<uint32_t>(100, GetFoalPrice(foal, 0, kPlayerOwner) * 2 / 3 / 100 * 100);
    uint32_t buyer = kNoFoalBuyer, farm = kNoFoalBuyerFarm;
    ChooseFoalBuyer(foal, &buyer, &farm);
    // Nobody may buy it: it stays unowned where it stands, and nothing is paid.
    if (buyer >= kOwnerNone || farm >= kFarmNone) return;
    SetFoalOwner(foal, buyer);
    SetFoalPurchasePrice(foal, price);
    SetFoalAcquisition(foal, 2);
    SetFoalFarm(foal, farm);
    AddMonthlyYoungHorseSales(price);
    AddMoney(price);
}

SaleOutcome GetDropOutOutcome(uint32_t currentPrice)
{
    const SaleBidders& b = g_Sale.bidders;
    if (b.count == 0) return {};
    uint32_t order[kMaxSaleBidders];
    for (uint32_t k = 0; k < b.count; ++k) order[k] = k;
    std::stable_sort(order, order + b.count, [&b](uint32_t l, uint32_t r) { return b.limit[l] > b.limit[r]; });
    uint32_t reaching = 0;
    for (uint32_t k = 0; k < b.count; ++k)
        if (b.limit[k] >= currentPrice) ++reaching;
    const uint32_t first = order[0];
    if (b.count == 1 || reaching == 1) return {b.id[first], currentPrice};
    return {b.id[first], b.limit[first]};
}

void KnockDownLot(uint32_t lot, uint32_t buyer, uint32_t price)
{
    if (g_Sale.kind == kBroodmareSale) {
        SettleMareSale(lot, buyer, price);
        if (buyer == kPlayerFarm && price > 29999) AddChronologyBroodmareSale(lot, RoundHorsePrice(price));
    } else {
        SettleYoungHorseSale(lot, buyer, price, 3);
        if (buyer == kPlayerOwner && price > 19999) AddChronologyFoalSale(lot, RoundHorsePrice(price));
    }
}

// ---- Bidders ------------------------------------------------------------------------------------

namespace {

// A farm may bid on the mare: not excluded, not her own farm, farm 8 only on grey mares, and
// room for more purchases.
bool FarmMayBid(uint32_t farm, uint32_t mare)
{
    if (IsSaleFarmExcluded(farm) || GetBroodmareFarm(mare) == farm) return false;
    if (farm == kGreyFarm && !IsGrey(GetBroodmareCoatColour(mare))) return false;
    const uint32_t room = SignedRoom(int64_t(GetSaleFarmQuota(farm)) - GetSaleFarmMaresHeld(farm));
    return GetSaleFarmPurchases(farm) < room;
}

uint32_t FarmMareKey(uint32_t farm, uint32_t mare)
{
    const uint32_t owner = GetSaleFarmOwner(farm);
    return owner < kOwnerNone ? AppraiseBroodmare(owner, mare, DomesticShare(mare)) : MareAttraction(mare);
}

uint32_t PositionOf(const std::vector<uint16_t>& order, uint32_t id)
{
    return uint32_t(std::find(order.begin(), order.end(), uint16_t(id)) - order.begin());
}

}  // namespace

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
            return FarmMayBid(farm, m) ? AppraiseBroodmare(owner, m, DomesticShare(m)) : 0u;
        });
        const uint32_t room = SignedRoom(int64_t(GetSaleFarmQuota(farm)) - GetSaleFarmMaresHeld(farm));
        if (PositionOf(ranked, mare) < room) owned.push_back(farm);
    }
    if (owned.size() > kMaxSaleBidders) {
        SortByKey(owned, [](uint16_t farm) { return GetOwnerFame(GetSaleFarmOwner(farm)); });
        owned.resize(kMaxSaleBidders);
    }
    for (uint16_t farm : owned) b.id[b.count++] = farm;
    const int32_t d = (69 - int32_t(PositionOf(attraction, mare))) / 12;
    if (int32_t(b.count) < d) {
        std::vector<uint16_t> shuffled = farms;
        Shuffle(shuffled);
        for (uint16_t farm : shuffled) {
            if (int32_t(b.count) >= d) break;
            if (GetSaleFarmOwner(farm) < kOwnerNone || !FarmMayBid(farm, mare)) continue;
            b.id[b.count++] = farm;
        }
    }
    for (uint32_t k = 0; k < b.count; ++k) b.limit[k] = GetFarmMareBidLimit(b.id[k], mare);
    g_Sale.bidders = b;
}

uint32_t GetSpecialSaleOwner(uint32_t slot)
{
    return slot < 8 && g_Sale.kind != kBroodmareSale ? kSpecialOwners[g_Sale.kind][slot] : kOwnerNone;
}

uint32_t GetSpecialSaleSlot(uint32_t owner)
{
    for (uint32_t k = 0; k < 8; ++k)
        if (GetSpecialSaleOwner(k) == owner) return k;
    return 8;
}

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
    auto fast = [&](uint32_t k) { return FilteredPosition(byTime, lot, AnyLot) < k; };
    if (g_Sale.kind == kYoungHorseSale) {
        switch (slot) {
        case 0: return IsGrey(GetFoalCoatColour(lot));
        case 1: return DarkColtRule(lot, byValue);
        case 2: return ChestnutFillyRule(lot, byValue);
        case 3: return v < 5;
        case 4:
            return GetStallionFeeLevel(GetFoalSire(lot)) <= 300 && GetFoalValue(lot) <= 2500 && GetFoalSpeed(lot) >= 60;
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
    case 2: return (lot & 2) == 0 && v < 20 && fast(10);
    case 3: return lot % 4 == 2 && v < 20 && fast(10);
    case 4: return lot % 4 == 3 && v < 20 && fast(10);
    case 5: return DarkColtRule(lot, byValue);
    case 6: return ChestnutFillyRule(lot, byValue);
    default: return MidRangeRule(lot, byValue);
    }
}

uint32_t BidderKey(uint32_t owner, uint32_t rank)
{
    const uint32_t scale = GetOwnerScale(owner) & 3;
    const int32_t standing = std::max<int32_t>(0, 511 - int32_t(rank * (4 - scale)));
    return uint32_t(standing) << 23 | scale << 21 | (GetOwnerFame(owner) / 1024 & 0x1FFFFF);
}

}  // namespace

uint32_t GetFoalTrainingTime(uint32_t foal)
{
    const int32_t t = 140 - int32_t((GetFoalDevelopment(foal) + 30) * GetFoalSpeed(foal) / 200);
    return t < 0 ? 0 : uint32_t(t);
}

void ChooseYoungHorseBidders(uint32_t foal)
{
    SaleBidders b;
    std::vector<uint16_t> byValue = Lots();
    SortByKey(byValue, GetFoalValue);
    std::vector<uint16_t> byTime;
    if (g_Sale.kind == kTrainingSale) {
        byTime = Lots();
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
    if (special != kOwnerNone) candidates.push_back({special, 1, 0xFFFFFFFFu});
    for (uint32_t owner = 0; owner < kOwnerCount; ++owner) {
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
                for (++k; k < g_Sale.a->lotCount; ++k)
                    if (AppraiseFoal(owner, g_Sale.a->lots[k]) > score) ++position;
                break;
            }
        }
        const uint32_t reach = 80 - 20 * (GetOwnerScale(owner) & 3);
        if (position >= reach) continue;
        candidates.push_back({owner, position + 1, BidderKey(owner, position + 1)});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& l, const Candidate& r) { return l.key > r.key; });
    for (const Candidate& c : candidates) {
        if (b.count == kMaxSaleBidders) break;
        g_Sale.a->ownerRank[c.owner] = c.rank;
        b.id[b.count] = uint16_t(c.owner);
        uint32_t limit = GetOwnerFoalBidLimit(c.owner, foal, c.rank);
        if (c.owner == special) limit = limit * 120 / 100;
        b.limit[b.count++] = limit;
    }
    g_Sale.bidders = b;
}

// ---- The broodmare sale --------------------------------------------------------------------------

void PrepareMareSaleFarms()
{
    SaleArrays& a = *g_Sale.a;
    for (uint32_t f = 0; f < kFarmNone; ++f) {
        a.farmExcluded[f] = 0;
        a.farmHeld[f] = a.farmQuota[f] = a.farmPurchases[f] = 0;
        a.farmOwner[f] = kOwnerNone;
    }
    for (uint32_t o = 0; o < kOwnerCount; ++o) {
        if (!IsHomeDetailedOwner(o)) continue;
        const uint32_t farm = OwnFarm(o);
        if (farm == kFarmNone) continue;
        if (GetOwnerPrefBroodmareSale(o) == 0) a.farmExcluded[farm] = 1;
        a.farmOwner[farm] = uint16_t(o);
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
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
    std::vector<uint16_t> mares = MaresAt(farm, true);
    SortByKey(mares, [](uint16_t m) { return g_Sale.a->mareKey[m]; });
    std::vector<uint16_t> worse(mares.begin() + long(mares.size() / 2), mares.end());
    Shuffle(worse);
    uint32_t n = 0;
    for (uint16_t m : worse) {
        if (n == excess || consigned.size() >= limit) break;
        SetBroodmareOnSale(m, 1);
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

void ConsignFarmBroodmares()
{
    std::vector<uint16_t> farms = QuotaFarms();
    std::vector<uint16_t> consigned;
    for (uint16_t f : farms) {
        const int64_t excess = int64_t(GetSaleFarmMaresHeld(f)) - GetSaleFarmQuota(f);
        if (excess > 0) ConsignWorseHalf(f, uint32_t(excess), 0xFFFFFFFF, consigned);
    }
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
        const int64_t excess = int64_t(GetSaleFarmMaresHeld(f)) - int64_t(GetSaleFarmQuota(f)) * 80 / 100;
        if (excess > 0) ConsignWorseHalf(f, uint32_t(excess), kFarmSaleLimit, consigned);
    }
}

namespace {

// The price a buyer pays below its limit: near the limit in three cases of ten, else between the
// price and nine tenths of the limit.
uint32_t DrawPrice(uint32_t price, uint32_t limit, bool keen)
{
    const uint32_t nine = limit * 90 / 100;
    if (keen) {
        const uint32_t w = std::max(price, nine);
        return std::max(price, w + Draw(limit > w ? limit - w : 0));
    }
    return price + Draw(std::max(price, nine) - price);
}

bool FarmMayTakeLeftover(uint32_t farm, uint32_t mare)
{
    if (IsSaleFarmExcluded(farm) || GetBroodmareFarm(mare) == farm) return false;
    return farm != kGreyFarm || IsGrey(GetBroodmareCoatColour(mare));
}

}  // namespace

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
        StoreLots(lots);
        uint32_t bought = 0;
        for (uint16_t m : lots) {
            if (bought == wish) break;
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
        uint32_t best = kFarmNone;
        int64_t bestRoom = 0;
        for (uint16_t farm : farms) {
            if (!FarmMayTakeLeftover(farm, m)) continue;
            const int64_t room = int64_t(GetSaleFarmQuota(farm)) - GetSaleFarmMaresHeld(farm) + 1;
            if (best == kFarmNone || room > bestRoom || (room == bestRoom && RandomChance(50))) {
                best = farm;
                bestRoom = room;
            }
        }
        // No farm may take her: she goes home unsold, without the mark.
        if (best == kFarmNone) SetBroodmareOnSale(m, 0);
        else SettleMareSale(m, best, GetSaleMarePrice(m));
    }
}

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
        const uint32_t wanted = GetFarmScale(farm) + 1;
        uint32_t n = 0;
        for (uint32_t k = 0; k < rest.size() && n < wanted; ++k) {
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
        SetMareSaleEntry(k, used ? consigned[k] : kBroodmareNone);
        SetFeaturedMarePrice(k, used ? GetSaleMarePrice(consigned[k]) : 0);
    }
    for (size_t k = kFeaturedMares; k < consigned.size(); ++k) SetBroodmareOnSale(consigned[k], 0);
    ClearSireLineStats();
}

// ---- The player's part ----------------------------------------------------------------------------

namespace {

constexpr int32_t kKeepMarks = 8;
constexpr int kSaleMusic = 9;

int Ask(uint32_t message)
{
    return g_MessageWindow.SayAsAndAsk(Secretary(), GetMessageText(message), kYesNoStyle, 1);
}
void Say(uint32_t message) { g_MessageWindow.SayAs(Secretary(), GetMessageText(message), 1, 1); }

// The attendance question; a no is answered.
bool AskToAttend(uint32_t ask, uint32_t declined)
{
    g_MessageWindow.Open(Secretary(), nullptr, g_MainWindowHandle);
    const int yes = Ask(ask);
    if (!yes) Say(declined);
    g_MessageWindow.Close();
    return yes != 0;
}

// The messages of one consignment dialogue.
struct ConsignTexts {
    uint32_t choose, noneAsk, countAsk;
};

// The windows a marked row opens: the mare's with her manager's comment, the young horse's card
// with its memo card.
constexpr int32_t kConsignMareBrowse = 8, kConsignFoalBrowse = 512;

// The marking list until the player confirms: the horses marked (their ids), or -1 to reopen.
std::vector<uint16_t> MarkHorses(std::vector<uint16_t> candidates, bool mares, const ConsignTexts& texts,
                                 int32_t& flags)
{
    candidates.push_back(mares ? kBroodmareNone : kFoalNone);
    for (;;) {
        // Its cancel (and the right button) leaves the list as marking nothing does.
        ListSetup setup;
        setup.flags = uint32_t(flags) | kListShowCancel;
        setup.maximumMarks = uint32_t(candidates.size());
        const int32_t n = mares ? BrowseBroodmareList(candidates.data(), kConsignMareBrowse, setup, 0, nullptr, nullptr, nullptr)
                                : BrowseFoalList(candidates.data(), kConsignFoalBrowse, setup, 0, nullptr, nullptr, nullptr);
        flags |= kKeepMarks;
        std::vector<uint16_t> marked;
        if (n > 0)
            for (size_t k = 0; k + 1 < candidates.size() && k < kListMarkCount; ++k)
                if (g_ListMarks[k]) marked.push_back(candidates[k]);
        int yes;
        if (marked.empty()) {
            yes = Ask(texts.noneAsk);
        } else {
            g_MessageEngine.SetNumber(uint32_t(marked.size()), 0);
            yes = Ask(texts.countAsk);
        }
        if (yes) return marked;
    }
}

}  // namespace

// 1 to go on with the sale, 0 when the player gives it up; the consigned horses in `out`.
static int ConsignPlayerHorses(std::vector<uint16_t> candidates, std::vector<uint16_t>& out)
{
    out.clear();
    const SaleKind kind = g_Sale.kind;
    const uint32_t count = uint32_t(candidates.size());
    if (count == 0) return 1;
    if (kind == kTrainingSale && count <= 15) return 1;
    g_MessageWindow.Open(Secretary(), nullptr, g_MainWindowHandle);
    int result = 1;
    bool consign = true;
    if (kind == kBroodmareSale) consign = Ask(msg::kMareSaleConsignAsk) != 0;
    else if (kind == kYoungHorseSale) consign = Ask(msg::kFoalSaleConsignAsk) != 0;
    else if (count >= kPlayerFoalsPerAge) {
        consign = Ask(msg::kTrainingSaleFullAsk) != 0;
        if (!consign) {
            Say(msg::kTrainingSaleFullDeclined);
            result = 0;
        }
    } else {
        g_MessageEngine.SetNumber(count, 0);
        g_MessageEngine.SetNumber(kPlayerFoalsPerAge - count, 1);
        consign = Ask(msg::kTrainingSaleConsignAsk) != 0;
    }
    if (consign) {
        const ConsignTexts texts = kind == kBroodmareSale ? ConsignTexts{msg::kMareSaleConsignChoose, msg::kMareSaleConsignNoneAsk, msg::kMareSaleConsignCountAsk}
                                   : kind == kYoungHorseSale
                                       ? ConsignTexts{msg::kFoalSaleConsignChoose, msg::kFoalSaleConsignNoneAsk, msg::kFoalSaleConsignCountAsk}
                                       : ConsignTexts{msg::kTrainingSaleConsignChoose,
                                                      count >= kPlayerFoalsPerAge ? msg::kTrainingSaleNoneFullAsk : msg::kTrainingSaleNoneAsk,
                                                      msg::kTrainingSaleConsignCountAsk};
        Say(texts.choose);
        int32_t flags = 0;
        for (;;) {
            out = MarkHorses(candidates, kind == kBroodmareSale, texts, flags);
            const uint32_t marked = uint32_t(out.size());
            bool full = false;
            uint32_t giveUp = 0;
            if (kind == kBroodmareSale) {
                full = int64_t(GetPlayerMareCapacity()) - (int64_t(CountPlayerBroodmares()) - marked) <= 0;
                giveUp = msg::kMareSaleGiveUpAsk;
            } else if (kind == kYoungHorseSale) {
                full = count - marked >= kPlayerFoalsPerAge;
                giveUp = msg::kFoalSaleGiveUpAsk;
            } else if (marked == 0 && count >= kPlayerFoalsPerAge) {
                // The yes to "nothing marked" with a full age gives the sale up.
                out.clear();
                result = 0;
                break;
            }
            if (!full) break;
            if (Ask(giveUp)) {
                out.clear();
                result = 0;
                break;
            }
        }
    }
    g_MessageWindow.Close();
    return result;
}

// The consignment on the player's behalf: the horses the player's own appraisal rates at nothing,
// as many as the purchases wanted need room for. 1 to go on, 0 when the player can make no room.
static int AutoConsignPlayerHorses(std::vector<uint16_t> candidates, std::vector<uint16_t>& out)
{
    out.clear();
    const SaleKind kind = g_Sale.kind;
    const int64_t count = int64_t(candidates.size());
    int64_t needed;
    bool full;
    if (kind == kBroodmareSale) {
        const int64_t held = CountPlayerBroodmares();
        needed = int64_t(GetPlayerBroodmarePurchaseCount()) - (int64_t(GetPlayerMareCapacity()) - held);
        needed = std::min(needed, count);
        full = held >= int64_t(GetPlayerMareCapacity());
    } else if (kind == kYoungHorseSale) {
        needed = int64_t(PlayerYoungHorseTarget()) - (int64_t(kPlayerFoalsPerAge) - count);
        full = count == kPlayerFoalsPerAge;
    } else {
        if (count <= 15) return 1;
        needed = count - 15;
        full = count == kPlayerFoalsPerAge;
    }
    if (kind == kBroodmareSale) {
        SortByKey(candidates, [](uint16_t m) { return AppraiseBroodmare(kPlayerOwner, m, DomesticShare(m)); }, true);
        for (uint16_t m : candidates) {
            if (int64_t(out.size()) >= needed || AppraiseBroodmare(kPlayerOwner, m, DomesticShare(m)) != 0) break;
            if (GetBroodmareBestProgenyClass(m) == 0) out.push_back(m);
        }
    } else {
        SortByKey(candidates, [](uint16_t f) { return AppraiseFoal(kPlayerOwner, f); }, true);
        for (uint16_t f : candidates) {
            if (int64_t(out.size()) >= needed || AppraiseFoal(kPlayerOwner, f) != 0) break;
            out.push_back(f);
        }
    }
    return out.empty() && full ? 0 : 1;
}

void SetAutoPurchaseObserver(AutoPurchaseObserver observer) { g_AutoPurchaseObserver = observer; }

int HasAdviserTip(uint32_t trainer, SaleKind kind)
{
    if (trainer >= kNoAdviser) return 0;
    const uint32_t fromWeek = kind == kYoungHorseSale ? 26 : kind == kTrainingSale ? 46 : 35;
    const uint32_t judgement = GetTrainerSkill0Class(trainer);
    auto counts = [judgement](uint32_t raceClass) {
        if (judgement >= 5) return true;
        if (judgement == 4) return raceClass == 3 || raceClass >= 5;
        return raceClass >= 7;
    };
    static uint16_t horses[kRaceHorseNone + 1];
    const uint32_t n = QueryRaceHorsesOfTrainer(kQueryDetailedHorses, trainer, nullptr, horses);
    for (uint32_t k = 0; k < n; ++k) {
        const int won = FindInHorseHistory(
            horses[k],
            [&](uint32_t, uint16_t code, uint32_t place, uint32_t yearsAgo) {
                if (yearsAgo > 0) return 2;
                if (place != 0 || GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code) < fromWeek) return 0;
                const uint16_t race = FindRaceIdByCode(code);
                return race != 0xFFFF && counts(GetRaceClass(race)) ? 1 : 0;
            },
            -1);
        if (won) return 1;
    }
    return 0;
}

namespace {

// The trainer who comes along: the friendliest is proposed; else the player picks one among the
// first ten (training sale five) by friendship, and the trainer agrees.
uint32_t ChooseSaleAdviser()
{
    const bool training = g_Sale.kind == kTrainingSale;
    std::vector<uint16_t> trainers;
    for (uint32_t t = 0; t < kNoAdviser; ++t)
        if (GetTrainerFriendship(t) >= 2) trainers.push_back(uint16_t(t));
    if (trainers.empty()) return kNoAdviser;
    uint32_t proposed = trainers[0];
    for (uint16_t t : trainers) {
        const uint32_t a = GetTrainerFriendship(t), b = GetTrainerFriendship(proposed);
        if (t != proposed && (a > b || (a == b && RandomChance(50)))) proposed = t;
    }
    SortByKey(trainers, GetTrainerFriendship);
    trainers.push_back(kNoAdviser);
    const size_t within = training ? 5 : 10;
    uint32_t chosen = kNoAdviser;
    g_MessageWindow.Open(Secretary(), nullptr, g_MainWindowHandle);
    SetEventSubject(kEventSubjectTrainer, 0, proposed);
    if (Ask(training ? msg::kTrainingSaleAdviserAsk : msg::kFoalSaleAdviserAsk)) {
        chosen = proposed;
    } else {
        Say(training ? msg::kTrainingSaleAdviserChoose : msg::kFoalSaleAdviserChoose);
        while (chosen == kNoAdviser) {
            MultiSelectOptions options;
            // The list sorts what it shows (by name at first): it gets a copy, so that the
            // friendship order the pick is measured against stays.
            std::vector<uint16_t> shown = trainers;
            const uint32_t pick = ChooseTrainerFromList(shown.data(), 0, options, nullptr);
            const size_t at = PositionOf(trainers, pick);
            if (pick >= kNoAdviser) continue;
            const PersonId speaker = TrainerToPersonId(pick);
            if (at >= within) {
                g_MessageWindow.SayAs(speaker, GetMessageText(training ? msg::kTrainingSaleAdviserDeclines
                                                                       : msg::kFoalSaleAdviserDeclines),
                                      1, 1);
                continue;
            }
            if (g_MessageWindow.SayAsAndAsk(speaker,
                                            GetMessageText(training ? msg::kTrainingSaleAdviserComeAsk
                                                                    : msg::kFoalSaleAdviserComeAsk),
                                            kYesNoStyle, 1))
                chosen = pick;
        }
    }
    g_MessageWindow.Close();
    return chosen;
}

void ChooseAdviserAndTip()
{
    g_Sale.adviser = ChooseSaleAdviser();
    g_Sale.tip = HasAdviserTip(g_Sale.adviser, g_Sale.kind) != 0;
}

// The floor: the catalogue picks a lot, the lot is auctioned, until the player leaves or may buy
// no more.
void RunSaleFloor()
{
    static constexpr uint32_t kContext[3] = {8, 9, 10};
    RedrawHomeScreen(1, 0);
    g_AudioSystem.PlayBgm(kSaleMusic, 0, 0);
    SetAnnualEventContext(kContext[g_Sale.kind]);
    while (g_Sale.purchasesLeft > 0) {
        const uint32_t lot = g_Sale.kind == kBroodmareSale   ? ChooseSaleMare()
                             : g_Sale.kind == kYoungHorseSale ? ChooseSaleYoungHorse()
                                                              : ChooseTrainingSaleLot();
        if (lot >= (g_Sale.kind == kBroodmareSale ? kBroodmareNone : kFoalNone)) break;
        if (g_Sale.kind == kBroodmareSale) RunMareAuction(lot);
        else if (g_Sale.kind == kYoungHorseSale) RunYoungHorseAuction(lot);
        else RunTrainingSaleAuction(lot);
    }
    SetAnnualEventContext(0);
    g_AudioSystem.StopBgm(0);
    ShowHomeScreen(0, -1);
}

void BuyForPlayer(uint32_t lot, uint32_t price, uint32_t reserve)
{
    KnockDownLot(lot, GetSalePlayerBidder(), price);
    if (g_AutoPurchaseObserver) g_AutoPurchaseObserver(GetMoney(), reserve);
}

// Purchases on the player's behalf: the lots the player's appraisal likes best, each bought above
// the best rival's limit when the money keeps the reserve, else left to that rival.
void AutoBuyForPlayer(uint32_t wanted)
{
    uint32_t n = std::min(wanted, g_Sale.purchasesLeft);
    if (n == 0) return;
    const uint32_t reserve = GetPlayerFundsReserve();
    const bool mares = g_Sale.kind == kBroodmareSale;
    auto score = [mares](uint16_t lot) -> uint32_t {
        if (!IsSaleLotBuyable(lot)) return 0;
        return mares ? AppraiseBroodmare(kPlayerOwner, lot, DomesticShare(lot)) : AppraiseFoal(kPlayerOwner, lot);
    };
    std::vector<uint16_t> ranked = Lots();
    SortByKey(ranked, score);
    for (uint16_t lot : ranked) {
        if (n == 0 || (g_Sale.kind == kTrainingSale && g_Sale.purchasesLeft == 0)) break;
        if (!IsSaleLotBuyable(lot) || score(lot) == 0) continue;
        if (mares) ChooseMareBidders(lot);
        else ChooseYoungHorseBidders(lot);
        const SaleBidders& b = g_Sale.bidders;
        if (b.count > 0) {
            uint32_t top = 0;
            for (uint32_t k = 1; k < b.count; ++k)
                if (b.limit[k] > b.limit[top] || (b.limit[k] == b.limit[top] && RandomChance(50))) top = k;
            const uint32_t bid = BidRounding(b.limit[top]);
            if (GetMoney() >= reserve + bid) BuyForPlayer(lot, bid, reserve);
            else KnockDownLot(lot, b.id[top], b.limit[top]);
        } else {
            const uint32_t price = mares ? GetSaleMarePrice(lot) : GetFoalValue(lot);
            if (GetMoney() >= reserve + price) BuyForPlayer(lot, price, reserve);
        }
        --n;
    }
}

}  // namespace

// ---- The young-horse and training sales ---------------------------------------------------------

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
        total += interest * ScaleWeight(GetOwnerScale(o));
    }
    g_Sale.interestTotal = total;
}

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
        const int64_t wish = int64_t(quota) - GetSaleOwnerPurchases(o);
        if (wish <= 0) continue;
        std::vector<uint16_t> lots = Lots();
        SortByKey(lots, [o](uint16_t f) { return AppraiseFoal(o, f); });
        StoreLots(lots);
        int64_t bought = 0;
        for (uint32_t c = 0; c < lots.size() && bought < wish; ++c) {
            const uint16_t f = lots[c];
            if (GetFoalOwner(f) < kOwnerNone || !OwnerMayTake(o, f)) continue;
            const uint32_t limit = GetOwnerFoalBidLimit(o, f, c + 1);
            SettleYoungHorseSale(f, o, DrawPrice(GetFoalValue(f), limit, c < quota), 3);
            ++bought;
        }
    }
    for (uint32_t k = 0; k < g_Sale.a->lotCount; ++k) {
        const uint16_t f = g_Sale.a->lots[k];
        if (GetFoalOwner(f) < kOwnerNone) continue;
        uint32_t best = kOwnerNone;
        int64_t bestWish = 0;
        for (uint16_t o : buyers) {
            if (!OwnerMayTake(o, f)) continue;
            const int64_t wish = int64_t(GetOwnerSaleQuota(o)) - GetSaleOwnerPurchases(o) + 1;
            if (best == kOwnerNone || wish > bestWish || (wish == bestWish && RandomChance(50))) {
                best = o;
                bestWish = wish;
            }
        }
        if (best != kOwnerNone) SettleYoungHorseSale(f, best, GetFoalValue(f), 3);
    }
}

namespace {

// Young horses per farm, over the domestic farms, of the horses that are not lots.
void CountYoungHorsesPerFarm()
{
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f) || GetFoalOwner(f) == kSaleConsignmentOwner) continue;
        const uint32_t farm = GetFoalFarm(f);
        if (IsDomesticFarmAt(farm)) ++g_Sale.a->farmYoung[farm];
    }
}

// The young horses of owner 58 at the farms the test accepts become the lots, without owner.
std::vector<uint16_t> TakeConsignedYoungHorses(bool (*atFarm)(uint32_t))
{
    std::vector<uint16_t> lots;
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f) || GetFoalOwner(f) != kSaleConsignmentOwner || !atFarm(GetFoalFarm(f))) continue;
        SetFoalOwner(f, kOwnerNone);
        lots.push_back(uint16_t(f));
    }
    return lots;
}

void ReleasePlayerFoal(uint16_t f)
{
    const uint32_t slot = FindFoalSlot(f);
    if (slot < 40) ResetFoalSlot(slot);
    LearnFromFoalSold(f);
    SetFoalOwner(f, kOwnerNone);
}

bool AttendOrConsign(std::vector<uint16_t> candidates, std::vector<uint16_t>& consigned)
{
    return IsAuto() ? AutoConsignPlayerHorses(std::move(candidates), consigned) != 0
                    : ConsignPlayerHorses(std::move(candidates), consigned) != 0;
}

}  // namespace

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
        if (GetFoalBreederFarm(f) == kPlayerFarm) lots.push_back(f);
    }
    StoreLots(lots);
    g_Sale.purchasesLeft = SignedRoom(int64_t(consigned.size()) - int64_t(candidates.size()) + kPlayerFoalsPerAge);
    PrepareYoungHorseSaleOwners();
    if (attend) {
        if (automatic) AutoBuyForPlayer(PlayerYoungHorseTarget());
        else RunSaleFloor();
    }
    for (uint16_t f : consigned)
        if (GetFoalBreederFarm(f) != kPlayerFarm) SellConsignedYoungHorse(f);
    RunOwnerYoungHorsePurchases();
    if (!automatic) {
        LearnFromFoalSale(GetSaleOwnerPurchases(kPlayerOwner));
        if (!consigned.empty()) {
            consigned.push_back(kFoalNone);
            YoungHorseSaleList::Run(consigned.data(), 0);
        }
    }
    ShowMoneyAfterSale();
}

void ConsignTrainingSaleYearlings()
{
    std::vector<uint16_t> yearlings;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && GetFoalAge(f) == 2 && GetFoalOwner(f) >= kOwnerNone && IsForeignFarmAt(GetFoalFarm(f)))
            yearlings.push_back(uint16_t(f));
    SortByKey(yearlings, GetFoalSpeed);
    auto group = [](uint16_t f) {
        const uint32_t farm = GetFoalFarm(f);
        return (farm >= 42 && farm <= 44 ? 0u : 2u) + (GetFoalSex(f) ? 1u : 0u);
    };
    uint32_t held[4] = {}, given[4] = {};
    std::vector<uint16_t> rest;
    for (uint16_t f : yearlings) {
        if (held[group(f)] < 20) ++held[group(f)];
        else rest.push_back(f);
    }
    Shuffle(rest);
    for (uint16_t f : rest)
        if (given[group(f)] < 25) {
            ++given[group(f)];
            SetFoalOwner(f, kSaleConsignmentOwner);
        }
    std::vector<uint16_t> byRegion[6];
    for (uint32_t o = 0; o < kOwnerNone; ++o)
        if (o != kSaleConsignmentOwner && IsOwnerSlotUsed(o) && GetOwnerRegion(o) < 6) byRegion[GetOwnerRegion(o)].push_back(uint16_t(o));
    std::vector<uint16_t> farAway;
    for (uint32_t r = 3; r < 6; ++r) farAway.insert(farAway.end(), byRegion[r].begin(), byRegion[r].end());
    for (uint16_t f : yearlings) {
        if (GetFoalOwner(f) < kOwnerNone) continue;
        const std::vector<uint16_t>& owners = GetFarmLocation(GetFoalFarm(f)) == 7 ? byRegion[2] : farAway;
        if (owners.empty()) continue;
        SetFoalOwner(f, owners[RandomBelow(uint32_t(owners.size()))]);
        SetFoalAcquisition(f, 2);
        SetFoalPurchasePrice(f, GetFoalValue(f));
    }
}

void RunTrainingSale()
{
    ScopedSale sale(kTrainingSale);
    const bool automatic = IsAuto();
    bool attend = automatic ? WillPlayerJoinTrainingSale() != 0
                            : AskToAttend(msg::kTrainingSaleAttendAsk, msg::kTrainingSaleDeclined);
    CountYoungHorsesPerFarm();
    PrepareYoungHorseSaleOwners();
    const std::vector<uint16_t> candidates = PlayerFoalsOfAge(2);
    std::vector<uint16_t> consigned;
    if (attend) {
        attend = AttendOrConsign(candidates, consigned);
        // Every horse the player consigns here is sold privately.
        for (uint16_t f : consigned) {
            ReleasePlayerFoal(f);
            SellConsignedYoungHorse(f);
        }
        if (!automatic && !consigned.empty()) {
            std::vector<uint16_t> list = consigned;
            list.push_back(kFoalNone);
            YoungHorseSaleList::Run(list.data(), 0);
        }
        if (attend && !automatic) ChooseAdviserAndTip();
    }
    StoreLots(TakeConsignedYoungHorses(IsForeignFarmAt));
    g_Sale.purchasesLeft =
        std::min<uint32_t>(5, SignedRoom(int64_t(consigned.size()) - int64_t(candidates.size()) + kPlayerFoalsPerAge));
    if (attend) {
        if (automatic) AutoBuyForPlayer(PlayerYoungHorseTarget());
        else RunSaleFloor();
        AddMonthlyTravelCost(1000);
    }
    RunOwnerYoungHorsePurchases();
    if (!automatic) LearnFromTrainingSale(GetSaleOwnerPurchases(kPlayerOwner));
    ShowMoneyAfterSale();
}

void RunBroodmareSale()
{
    ScopedSale sale(kBroodmareSale);
    RecomputeSireLineStats();
    const bool automatic = IsAuto();
    const std::vector<uint16_t> eligible = MaresAt(kPlayerFarm, true);
    const int64_t held = CountPlayerBroodmares();
    bool attend = false;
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
    for (uint16_t m : consigned) {
        SetBroodmareOnSale(m, 1);
        LearnFromBroodmareSold(m);
    }
    g_Sale.purchasesLeft = SignedRoom(int64_t(GetPlayerMareCapacity()) - (held - int64_t(consigned.size())));
    PrepareMareSaleFarms();
    uint32_t weights = 0;
    for (uint16_t f : MareSaleFarms()) weights += ScaleWeight(GetFarmScale(f));
    const uint32_t base = SignedRoom(int64_t(consigned.size()) - held + 800);
    for (uint16_t f : MareSaleFarms())
        if (!IsSaleFarmExcluded(f) && weights) SetSaleFarmQuota(f, base * ScaleWeight(GetFarmScale(f)) / weights);
    ConsignFarmBroodmares();
    std::vector<uint16_t> lots;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && IsBroodmareOnSale(m) && IsDomesticFarmAt(GetBroodmareFarm(m)))
            lots.push_back(uint16_t(m));
    StoreLots(lots);
    for (uint32_t k = 0; k < kFeaturedMares; ++k) {
        SetMareSaleEntry(k, kBroodmareNone);
        SetMareSalePrice(k, 0);
    }
    if (attend) {
        if (automatic) AutoBuyForPlayer(GetPlayerBroodmarePurchaseCount());
        else RunSaleFloor();
    }
    RunFarmMarePurchases();
    if (!automatic) {
        LearnFromBroodmareSale(GetSaleFarmPurchases(kPlayerFarm));
        if (!consigned.empty()) {
            std::vector<uint32_t> prices;
            for (uint16_t m : consigned) prices.push_back(g_Sale.a->marePrice[m]);
            consigned.push_back(kBroodmareNone);
            SoldMareList::Run(consigned.data(), prices.data(), 0);
        }
    }
    std::vector<uint16_t> sold = Lots();
    SortByKey(sold, [](uint16_t m) { return g_Sale.a->marePrice[m]; });
    for (uint32_t k = 0; k < kFeaturedMares && k < sold.size(); ++k) {
        SetMareSaleEntry(k, sold[k]);
        SetFeaturedMarePrice(k, g_Sale.a->marePrice[sold[k]]);
    }
    ClearSireLineStats();
    ShowMoneyAfterSale();
}
