// What the three sales share: the running sale's state, the prices every sale asks, the changes
// of hands, and the player's part (attendance, consignments, the adviser, the floor and the
// purchases on the player's behalf). Each sale's own steps are in its file.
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
#include "breeding/sale_internals.h"

namespace sales {

// Weight of a farm by its scale class 0..3. It makes farms of unequal size comparable: 7 young
// horses at scale 3 fill a farm as much as 1 at scale 0.
constexpr uint32_t kScaleWeight[4] = {1, 3, 5, 7};

// The one running sale. Its array pointer is set only while a ScopedSale lives, and most of the
// functions below use it without a test, so they need an open sale.
SaleState g_Sale;

bool IsGrey(uint32_t coat) { return coat >= 6; }
bool IsAuto() { return IsAutoAdvanceActive() != 0; }

void ShowMoneyAfterSale()
{
    if (!IsAuto()) g_HomeScreen.RedrawMoneyBar();
}
// The mask keeps the index inside the table; a scale of 4 would count as 0.
uint32_t ScaleWeight(uint32_t scale) { return kScaleWeight[scale & 3]; }
// Up to 65,535 the draw is exact. Above that it goes in steps of 100: for n = 200,000 it draws
// below 2,000 and gives 0 to 199,900.
uint32_t Draw(uint32_t n) { return n <= 0xFFFF ? RandomBelow(uint16_t(n)) : RandomBelow(uint16_t(std::min<uint32_t>(n / 100, 0xFFFF))) * 100u; }
// A negative room becomes 0; converted directly it would wrap to a huge unsigned number.
uint32_t SignedRoom(int64_t n) { return n > 0 ? uint32_t(n) : 0; }

// With price 1,000 and limit 2,000, nine tenths are 1,800: a keen buyer pays 1,800 to 1,999,
// another 1,000 to 1,799. Where the price is already above nine tenths of the limit, the price
// takes that place, so the result does not fall below it.
uint32_t DrawPrice(uint32_t price, uint32_t limit, bool keen)
{
    const uint32_t nine = limit * 90 / 100;
    if (keen) {
        const uint32_t w = std::max(price, nine);
        return std::max(price, w + Draw(limit > w ? limit - w : 0));
    }
    return price + Draw(std::max(price, nine) - price);
}

bool IsHomeDetailedOwner(uint32_t owner)
{
    // The range test stands first because the slot and the region are looked up by owner id.
    return owner < kOwnerCount && IsOwnerSlotUsed(owner) && GetOwnerRegion(owner) <= 1;
}
bool IsHomeBuyer(uint32_t owner) { return IsHomeDetailedOwner(owner) && owner != kPlayerOwner && owner != kPlayerClubOwner; }

// An owner without a farm, an owner id out of range and a farm whose slot is free all end as
// kFarmNone, so callers need a single test.
uint32_t OwnFarm(uint32_t owner)
{
    const uint32_t farm = owner < kOwnerNone ? GetOwnerFarm(owner) : kFarmNone;
    return farm < kFarmNone && !IsFarmSlotFree(farm) ? farm : kFarmNone;
}

// Not the opposite of IsForeignFarmAt: for a free slot or an id out of range both are false.
bool IsDomesticFarmAt(uint32_t farm) { return farm < kFarmNone && !IsFarmSlotFree(farm) && GetFarmLocation(farm) <= 6; }
bool IsForeignFarmAt(uint32_t farm) { return farm < kFarmNone && !IsFarmSlotFree(farm) && GetFarmLocation(farm) >= 7; }
bool IsBreedingFarm(uint32_t farm)
{
    // A farm that is not domestic gets suffix 0 and so fails the test below.
    const uint32_t suffix = IsDomesticFarmAt(farm) ? GetFarmSuffixKind(farm) : 0;
    return suffix == 1 || suffix == 2;
}

int32_t DomesticShare(uint32_t mare) { return int32_t(GetSireLineShare(0, GetBroodmareSireLine(mare))); }

void SortKeyed(std::vector<std::pair<uint32_t, uint16_t>>& keyed, bool lowestFirst)
{
    // Stability matters in both directions: ids with equal keys keep the order they came in, so an
    // earlier shuffle or sort still decides between them.
    std::stable_sort(keyed.begin(), keyed.end(), [lowestFirst](const auto& l, const auto& r) {
        return lowestFirst ? l.first < r.first : l.first > r.first;
    });
}

void Shuffle(std::vector<uint16_t>& ids)
{
    if (ids.size() > 1) ShuffleArray16(ids.data(), uint32_t(ids.size()), uint32_t(ids.size()));
}

std::vector<uint16_t> Lots()
{
    // A copy, so the caller may reorder it or settle lots while walking it; a new order takes
    // effect only through StoreLots.
    return std::vector<uint16_t>(g_Sale.a->lots, g_Sale.a->lots + g_Sale.a->lotCount);
}
void StoreLots(const std::vector<uint16_t>& lots) { SetSaleLots(lots.data(), uint32_t(lots.size())); }

std::vector<uint16_t> PlayerFoalsOfAge(uint32_t age)
{
    std::vector<uint16_t> foals;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && IsFoalOwnedByPlayer(f) && GetFoalAge(f) == age) foals.push_back(uint16_t(f));
    return foals;
}

// Gives the size of the order when the id is not in it, so a caller must compare the result before
// using it as an index.
uint32_t PositionOf(const std::vector<uint16_t>& order, uint32_t id)
{
    return uint32_t(std::find(order.begin(), order.end(), uint16_t(id)) - order.begin());
}

PersonId Secretary() { return GetSelectedSpecialPersonId(); }

}  // namespace sales

using namespace sales;

namespace {

// Null when nobody listens. BuyForPlayer tests it after each purchase on the player's behalf.
AutoPurchaseObserver g_AutoPurchaseObserver = nullptr;

}  // namespace

// ---- Prices and limits --------------------------------------------------------------------------

uint32_t GetSaleMarePrice(uint32_t mare)
{
    uint32_t price = GetBroodmarePriceValue(mare);
    // A mare whose pregnancy state is 1 costs her mate's fee on top: a fee level of 30 adds 3,000.
    if (GetBroodmarePregnancy(mare) == 1) price += 100 * GetStallionFeeLevel(GetBroodmareMate(mare));
    return price;
}

// The next bid above p, in steps that grow with the price: 900 gives 1,000, 1,200 gives 1,500,
// 5,000 gives 6,000 and 12,000 gives 14,000. AutoBuyForPlayer relies on the result being above p
// to beat the best rival's limit.
uint32_t BidRounding(uint32_t p)
{
    if (p < 1000) return p + 100;
    if (p < 5000) return (p + 501) / 500 * 500;
    if (p < 10000) return (p + 1001) / 1000 * 1000;
    if (p < 20000) return (p + 2001) / 2000 * 2000;
    if (p < 50000) return (p + 5001) / 5000 * 5000;
    return (p + 10001) / 10000 * 10000;
}

// ---- The sale's state -----------------------------------------------------------------------------

ScopedSale::ScopedSale(SaleKind kind)
{
    // Clears everything a former sale left, such as bidders, tip and purchases left. It has to
    // come before the kind and the arrays are set, as it would wipe them.
    g_Sale = SaleState{};
    g_Sale.kind = kind;
    void* memory = g_WorkPool.Alloc(sizeof(SaleArrays));
    // A pool without room: the sale still runs, on arrays of its own.
    static SaleArrays* spare = nullptr;
    if (memory) {
        // Tells the destructor that the memory belongs to the pool. The spare block below is kept
        // for later sales and must not go to g_WorkPool.Free.
        g_Sale.pooled = true;
    } else {
        if (!spare) spare = static_cast<SaleArrays*>(::operator new(sizeof(SaleArrays)));
        memory = spare;
    }
    // The memory is raw in both cases and the spare may hold an old sale's data. All counts start
    // at 0; the fields whose empty value is not 0 are filled in afterwards, since 0 is a valid
    // owner id.
    std::memset(memory, 0, sizeof(SaleArrays));
    g_Sale.a = static_cast<SaleArrays*>(memory);
    for (uint32_t f = 0; f < kFarmNone; ++f) g_Sale.a->farmOwner[f] = kOwnerNone;
    for (uint32_t f = 0; f < kFoalCount; ++f) g_Sale.a->lotAnnouncer[f] = kNoAnnouncer;
    // An empty lot list still needs its end marker, which depends on the kind of sale.
    g_Sale.a->lots[0] = kind == kBroodmareSale ? kBroodmareNone : kFoalNone;
}

ScopedSale::~ScopedSale()
{
    if (g_Sale.pooled) g_WorkPool.Free(g_Sale.a);
    // From here IsOpen gives false and GetSaleFarmOwner answers kOwnerNone.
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
// The list ends with the none id of the sale's kind, so it can be walked without the count. The
// pointer is good only while the sale is open.
const uint16_t* GetSaleLots() { return g_Sale.a->lots; }
uint32_t GetSaleLotCount() { return g_Sale.a->lotCount; }

// Numbers start at 1, and 0 means that the horse is not a lot: with the lots 40, 7, 12 the horse 7
// has number 2.
uint32_t GetSaleLotNumber(uint32_t lot)
{
    const uint16_t* lots = g_Sale.a->lots;
    const uint16_t* end = lots + g_Sale.a->lotCount;
    const uint16_t* at = std::find(lots, end, lot);
    return at == end ? 0 : uint32_t(at - lots) + 1;
}

void SetSaleLots(const uint16_t* lots, uint32_t count)
{
    // The array has one entry more than kFoalCount, so even a full list has room for the end
    // marker.
    count = std::min<uint32_t>(count, kFoalCount);
    // memmove rather than memcpy, because the source may lie in the sale's own array, which
    // GetSaleLots hands out.
    if (count) std::memmove(g_Sale.a->lots, lots, count * sizeof(uint16_t));
    g_Sale.a->lots[count] = g_Sale.kind == kBroodmareSale ? kBroodmareNone : kFoalNone;
    g_Sale.a->lotCount = count;
}

int IsSaleLotBuyable(uint32_t lot)
{
    // Measured against the money of this moment, so a lot can stop being buyable after another
    // purchase. The number of purchases left is not part of the answer.
    const uint32_t money = GetMoney();
    switch (g_Sale.kind) {
    case kBroodmareSale:
        return lot < kBroodmareNone && IsBroodmareOnSale(lot) && GetSaleMarePrice(lot) <= money &&
               GetBroodmareFarm(lot) != kPlayerFarm;
    case kYoungHorseSale:
        // An owner of kOwnerNone or above means the horse is still unsold. Horses bred at the
        // player's farm are barred here, while the training sale below has no such test.
        return lot < kFoalNone && GetFoalOwner(lot) >= kOwnerNone && GetFoalValue(lot) <= money &&
               GetFoalBreederFarm(lot) != kPlayerFarm;
    case kTrainingSale: return lot < kFoalNone && GetFoalOwner(lot) >= kOwnerNone && GetFoalValue(lot) <= money;
    }
    return 0;
}

const SaleBidders& GetSaleBidders() { return g_Sale.bidders; }
void SetSaleBidders(const SaleBidders& bidders) { g_Sale.bidders = bidders; }
// Bidder ids are farms at the broodmare sale and owners at the other two. KnockDownLot reads its
// buyer the same way, so the two kinds of id must not be mixed.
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
// An id out of range counts as excluded, whereas the counters around it answer 0.
int IsSaleFarmExcluded(uint32_t farm) { return farm < kFarmNone ? g_Sale.a->farmExcluded[farm] : 1; }
void SetSaleFarmExcluded(uint32_t farm, int excluded)
{
    if (farm < kFarmNone) g_Sale.a->farmExcluded[farm] = excluded ? 1 : 0;
}
// Also answers when no sale is open, with kOwnerNone.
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
    // Rounded before anything is booked, so that the stored price, the monthly totals and the
    // money agree.
    price = RoundHorsePrice(price);
    // Taken before SetBroodmareFarm overwrites it; the seller's money at the end depends on it.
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
        // The test keeps the unsigned count from wrapping below 0. Only the player's own purchases
        // use it up, not lots that go to others.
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
    // Run first over farms within one scale class of the buyer's, then, if that finds none, over
    // all breeding farms. The player's farm and the horse's present farm are left out both times.
    auto pick = [&](bool nearOnly) {
        uint32_t best = kFarmNone;
        uint64_t bestCount = 0, bestWeight = 1;
        for (uint32_t f = 0; f < kFarmNone; ++f) {
            if (f == kPlayerFarm || f == present || !IsBreedingFarm(f)) continue;
            const uint32_t scale = GetFarmScale(f);
            // Written as scale + 1 < buyerScale because buyerScale - 1 would wrap for a buyer of
            // scale 0.
            if (nearOnly && (scale + 1 < buyerScale || scale > buyerScale + 1)) continue;
            const uint64_t count = g_Sale.a->farmYoung[f], weight = ScaleWeight(scale);
            // count / weight against the best's, without division.
            const uint64_t l = count * bestWeight, r = bestCount * weight;
            // With 6 young horses at weight 5 against a best of 4 at weight 3, 6 x 3 = 18 is below
            // 4 x 5 = 20, so the new farm wins. The toss is made at each tie, so of three equal
            // farms the last has a chance of 50 % and the first two 25 % each.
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
    // A buyer with a farm takes the horse home. For one without, the horse stays where it stands,
    // unless that is the player's farm or a farm id of 42 or above; then another breeding farm is
    // looked for.
    const uint32_t farm = OwnFarm(owner);
    if (farm != kFarmNone) {
        SetFoalFarm(foal, farm);
        // Keeps the count current, so that ChooseFarmForYoungHorse sees this horse when it places
        // the next one.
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
    // KnockDownLot passes 3 as the kind; SellConsignedYoungHorse stores 2 without coming through
    // here.
    SetFoalAcquisition(foal, kind);
    if (owner < kOwnerNone) ++g_Sale.a->ownerPurchases[owner];
    if (owner == kPlayerOwner) {
        AddMonthlyYoungHorsePurchases(price);
        SubMoney(price);
        LearnFromFoalBought(foal);
        UpdatePlayerFoalAgePreference(foal);
        if (g_Sale.purchasesLeft) --g_Sale.purchasesLeft;
        // Comes after SetFoalOwner, so the horse already belongs to the player when it gets its
        // slot.
        AcquireFoalSlot(foal);
    } else if (GetFoalBreederFarm(foal) == kPlayerFarm) {
        // The seller is known by the breeder's farm, because a lot carries no owner while it is
        // for sale. This branch is reached only when the buyer is not the player.
        AddMonthlyYoungHorseSales(price);
        AddMoney(price);
    }
}

void SellConsignedYoungHorse(uint32_t foal)
{
    // Two thirds of the price, cut down to full hundreds and at least 100: 5,000 gives 3,333 and
    // so 3,300, while 100 gives 66, which is cut to 0 and raised to 100.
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

// Who gets the lot, and for how much, once the player stops bidding. With limits of 3,000 and
// 5,000 and a current price of 2,000, the second bidder pays 5,000; at a current price of 4,000
// only that bidder is left and pays 4,000. It changes nothing in the sale.
SaleOutcome GetDropOutOutcome(uint32_t currentPrice)
{
    const SaleBidders& b = g_Sale.bidders;
    if (b.count == 0) return {};
    uint32_t order[kMaxSaleBidders];
    for (uint32_t k = 0; k < b.count; ++k) order[k] = k;
    // Sorts positions, not the bidders themselves, so ids and limits stay paired. Between equal
    // limits the bidder listed first wins.
    std::stable_sort(order, order + b.count, [&b](uint32_t l, uint32_t r) { return b.limit[l] > b.limit[r]; });
    uint32_t reaching = 0;
    for (uint32_t k = 0; k < b.count; ++k)
        if (b.limit[k] >= currentPrice) ++reaching;
    const uint32_t first = order[0];
    // If just one bidder reaches the price, it must be the one with the highest limit, which is
    // order[0]. A single bidder pays the current price whatever the limit; several of whom none
    // reaches it fall through to the highest limit.
    if (b.count == 1 || reaching == 1) return {b.id[first], currentPrice};
    return {b.id[first], b.limit[first]};
}

// The common end of an auction: the sale's kind decides whether the buyer is a farm or an owner.
// The player's purchases enter the chronology from 30,000 for a mare and from 20,000 for a young
// horse, tested on the price before rounding but recorded with the rounded one.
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

// ---- The player's part ----------------------------------------------------------------------------

namespace {

// Added to the list's flags after its first showing, so that a reopened list still has the
// player's marks.
constexpr int32_t kKeepMarks = 8;
constexpr int kSaleMusic = 9;

int Ask(uint32_t message)
{
    return g_MessageWindow.SayAsAndAsk(Secretary(), GetMessageText(message), kYesNoStyle, 1);
}
void Say(uint32_t message) { g_MessageWindow.SayAs(Secretary(), GetMessageText(message), 1, 1); }

}  // namespace

// Opens and closes the message window itself, so it must not be called inside another dialogue of
// this file, each of which does the same.
bool sales::AskToAttend(uint32_t ask, uint32_t declined)
{
    g_MessageWindow.Open(Secretary(), nullptr, g_MainWindowHandle);
    const int yes = Ask(ask);
    if (!yes) Say(declined);
    g_MessageWindow.Close();
    return yes != 0;
}

namespace {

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
    // The end marker the list needs. The loop that reads the marks stops one entry short of the
    // end to leave it out.
    candidates.push_back(mares ? kBroodmareNone : kFoalNone);
    // Left only by a yes. An empty result therefore means that the player confirmed consigning
    // nothing, and a no shows the list again.
    for (;;) {
        // Its cancel (and the right button) leaves the list as marking nothing does.
        ListSetup setup;
        setup.flags = uint32_t(flags) | kListShowCancel;
        setup.maximumMarks = uint32_t(candidates.size());
        const int32_t n = mares ? BrowseBroodmareList(candidates.data(), kConsignMareBrowse, setup, 0, nullptr, nullptr, nullptr)
                                : BrowseFoalList(candidates.data(), kConsignFoalBrowse, setup, 0, nullptr, nullptr, nullptr);
        // The flags belong to the caller, so the marks also survive when ConsignPlayerHorses calls
        // this function again.
        flags |= kKeepMarks;
        std::vector<uint16_t> marked;
        if (n > 0)
            for (size_t k = 0; k + 1 < candidates.size() && k < kListMarkCount; ++k)
                if (g_ListMarks[k]) marked.push_back(candidates[k]);
        int yes;
        if (marked.empty()) {
            yes = Ask(texts.noneAsk);
        } else {
            // The number has to be in place before Ask fetches the text that shows it.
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
    // Nothing to consign is no reason to give the sale up, so the answer is 1 and no window opens.
    if (count == 0) return 1;
    // With 15 horses of the age or fewer, the training sale does not ask the player for
    // consignments.
    if (kind == kTrainingSale && count <= 15) return 1;
    g_MessageWindow.Open(Secretary(), nullptr, g_MainWindowHandle);
    int result = 1;
    bool consign = true;
    if (kind == kBroodmareSale) consign = Ask(msg::kMareSaleConsignAsk) != 0;
    else if (kind == kYoungHorseSale) consign = Ask(msg::kFoalSaleConsignAsk) != 0;
    else if (count >= kPlayerFoalsPerAge) {
        consign = Ask(msg::kTrainingSaleFullAsk) != 0;
        // With the age full and nothing to be consigned there is no place for a purchase, so the
        // sale ends here for the player.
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
        // Kept outside the loop, so that a second round of marking starts from the first round's
        // marks.
        int32_t flags = 0;
        for (;;) {
            out = MarkHorses(candidates, kind == kBroodmareSale, texts, flags);
            const uint32_t marked = uint32_t(out.size());
            bool full = false;
            uint32_t giveUp = 0;
            if (kind == kBroodmareSale) {
                // Full means that no place is left after the marked mares go. With a capacity of
                // 20 and 22 mares held, marking 2 leaves 20 and is still full; marking 3 frees one
                // place. The signed type allows more mares than places.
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
            // A yes drops the marks and gives the sale up, so nothing is consigned; a no goes back
            // to the list.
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
        // Purchases wanted less the places free: 3 wanted with 19 of 20 places taken makes 2. If
        // there is room enough the number is 0 or negative, and the loop below stops before it
        // takes a horse.
        needed = int64_t(GetPlayerBroodmarePurchaseCount()) - (int64_t(GetPlayerMareCapacity()) - held);
        needed = std::min(needed, count);
        full = held >= int64_t(GetPlayerMareCapacity());
    } else if (kind == kYoungHorseSale) {
        needed = int64_t(PlayerYoungHorseTarget()) - (int64_t(kPlayerFoalsPerAge) - count);
        full = count == kPlayerFoalsPerAge;
    } else {
        // The training sale consigns only what exceeds 15: of 20 horses up to 5 go, and 15 or
        // fewer send none.
        if (count <= 15) return 1;
        needed = count - 15;
        full = count == kPlayerFoalsPerAge;
    }
    if (kind == kBroodmareSale) {
        // Lowest first, so the mares rated at nothing stand in front and the loop can stop at the
        // first one with a value.
        SortByKey(candidates, [](uint16_t m) { return AppraiseBroodmare(kPlayerOwner, m, DomesticShare(m)); }, true);
        for (uint16_t m : candidates) {
            if (int64_t(out.size()) >= needed || AppraiseBroodmare(kPlayerOwner, m, DomesticShare(m)) != 0) break;
            // A mare rated at nothing is still kept if her best progeny class is not 0. She does
            // not count towards the number needed, so the search goes on behind her.
            if (GetBroodmareBestProgenyClass(m) == 0) out.push_back(m);
        }
    } else {
        SortByKey(candidates, [](uint16_t f) { return AppraiseFoal(kPlayerOwner, f); }, true);
        for (uint16_t f : candidates) {
            if (int64_t(out.size()) >= needed || AppraiseFoal(kPlayerOwner, f) != 0) break;
            out.push_back(f);
        }
    }
    // Gives the sale up only when the places are full and not one horse could go. A single
    // consigned horse is enough to go on, even if more were needed.
    return out.empty() && full ? 0 : 1;
}

void SetAutoPurchaseObserver(AutoPurchaseObserver observer) { g_AutoPurchaseObserver = observer; }

// Whether one of the trainer's horses finished with place 0 this year in a race that counts, from
// a start week set by the kind of sale. No adviser means no tip.
int HasAdviserTip(uint32_t trainer, SaleKind kind)
{
    if (trainer >= kNoAdviser) return 0;
    const uint32_t fromWeek = kind == kYoungHorseSale ? 26 : kind == kTrainingSale ? 46 : 35;
    const uint32_t judgement = GetTrainerSkill0Class(trainer);
    // The better the judgement, the lesser the race that will do: from 5 on every race counts, at
    // 4 class 3 and classes from 5 up, below that only classes from 7 up.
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
                // Weeks are counted as period x 4 + week, so period 6 and week 2 make 26, the
                // first that counts for the young horse sale. Place and week are tested before the
                // race is looked up.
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
    // Without a trainer of friendship 2 or more nobody comes along, and the player is not asked.
    if (trainers.empty()) return kNoAdviser;
    uint32_t proposed = trainers[0];
    for (uint16_t t : trainers) {
        const uint32_t a = GetTrainerFriendship(t), b = GetTrainerFriendship(proposed);
        // A tie is settled by a coin toss, so equally friendly trainers are not always proposed in
        // id order.
        if (t != proposed && (a > b || (a == b && RandomChance(50)))) proposed = t;
    }
    // Friendliest first: a trainer's position in this order is the rank that decides below whether
    // the trainer agrees.
    SortByKey(trainers, GetTrainerFriendship);
    trainers.push_back(kNoAdviser);
    const size_t within = training ? 5 : 10;
    uint32_t chosen = kNoAdviser;
    g_MessageWindow.Open(Secretary(), nullptr, g_MainWindowHandle);
    // Set before the question, so that the proposed trainer is the subject when its text is
    // fetched.
    SetEventSubject(kEventSubjectTrainer, 0, proposed);
    if (Ask(training ? msg::kTrainingSaleAdviserAsk : msg::kFoalSaleAdviserAsk)) {
        chosen = proposed;
    } else {
        Say(training ? msg::kTrainingSaleAdviserChoose : msg::kFoalSaleAdviserChoose);
        // Once the proposal is refused, the loop ends only with a trainer who agrees and whom the
        // player confirms. Closing the list without a pick opens it again.
        while (chosen == kNoAdviser) {
            MultiSelectOptions options;
            // The list sorts what it shows (by name at first): it gets a copy, so that the
            // friendship order the pick is measured against stays.
            std::vector<uint16_t> shown = trainers;
            const uint32_t pick = ChooseTrainerFromList(shown.data(), 0, options, nullptr);
            const size_t at = PositionOf(trainers, pick);
            if (pick >= kNoAdviser) continue;
            const PersonId speaker = TrainerToPersonId(pick);
            // Positions start at 0, so at the young horse sale positions 0 to 9 agree and the
            // eleventh trainer, at 10, declines.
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

void BuyForPlayer(uint32_t lot, uint32_t price, uint32_t reserve)
{
    // Settled first, so that the observer is given the money left after the payment.
    KnockDownLot(lot, GetSalePlayerBidder(), price);
    if (g_AutoPurchaseObserver) g_AutoPurchaseObserver(GetMoney(), reserve);
}

}  // namespace

void sales::ChooseAdviserAndTip()
{
    g_Sale.adviser = ChooseSaleAdviser();
    // Needs the adviser chosen on the line above; with kNoAdviser the tip is off.
    g_Sale.tip = HasAdviserTip(g_Sale.adviser, g_Sale.kind) != 0;
}

void sales::RunSaleFloor()
{
    // Indexed by the sale's kind, so the entries must stay in the order of SaleKind.
    static constexpr uint32_t kContext[3] = {8, 9, 10};
    RedrawHomeScreen(1, 0);
    g_AudioSystem.PlayBgm(kSaleMusic, 0, 0);
    SetAnnualEventContext(kContext[g_Sale.kind]);
    // Only lots the player wins lower purchasesLeft, so the player can lose any number of auctions
    // and still pick again. The none id from the catalogue leaves the floor earlier.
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

void sales::AutoBuyForPlayer(uint32_t wanted)
{
    // Counts lots dealt with, not lots won: one that goes to a rival, or that the player cannot
    // pay for, uses up a try as well.
    uint32_t n = std::min(wanted, g_Sale.purchasesLeft);
    if (n == 0) return;
    const uint32_t reserve = GetPlayerFundsReserve();
    const bool mares = g_Sale.kind == kBroodmareSale;
    auto score = [mares](uint16_t lot) -> uint32_t {
        // Lots that cannot be bought score 0, which puts them at the end of the ranking.
        if (!IsSaleLotBuyable(lot)) return 0;
        return mares ? AppraiseBroodmare(kPlayerOwner, lot, DomesticShare(lot)) : AppraiseFoal(kPlayerOwner, lot);
    };
    std::vector<uint16_t> ranked = Lots();
    SortByKey(ranked, score);
    for (uint16_t lot : ranked) {
        if (n == 0 || (g_Sale.kind == kTrainingSale && g_Sale.purchasesLeft == 0)) break;
        // Tested again because the ranking was made with the money from before the first purchase.
        if (!IsSaleLotBuyable(lot) || score(lot) == 0) continue;
        if (mares) ChooseMareBidders(lot);
        else ChooseYoungHorseBidders(lot);
        // A reference to the sale's own bidders, which were chosen for this lot just above.
        const SaleBidders& b = g_Sale.bidders;
        if (b.count > 0) {
            uint32_t top = 0;
            for (uint32_t k = 1; k < b.count; ++k)
                if (b.limit[k] > b.limit[top] || (b.limit[k] == b.limit[top] && RandomChance(50))) top = k;
            // With a best limit of 4,200 the bid is 4,500. The player buys if the money covers the
            // reserve and 4,500; else the rival gets the lot for 4,200.
            const uint32_t bid = BidRounding(b.limit[top]);
            if (GetMoney() >= reserve + bid) BuyForPlayer(lot, bid, reserve);
            else KnockDownLot(lot, b.id[top], b.limit[top]);
        } else {
            // Without rivals the opening price is enough. If the reserve does not allow even that,
            // the lot stays unsold.
            const uint32_t price = mares ? GetSaleMarePrice(lot) : GetFoalValue(lot);
            if (GetMoney() >= reserve + price) BuyForPlayer(lot, price, reserve);
        }
        --n;
    }
}

bool sales::AttendOrConsign(std::vector<uint16_t> candidates, std::vector<uint16_t>& consigned)
{
    // Both ways fill `consigned` and give false when the sale is given up, so the sales need not
    // know whether the player was asked.
    return IsAuto() ? AutoConsignPlayerHorses(std::move(candidates), consigned) != 0
                    : ConsignPlayerHorses(std::move(candidates), consigned) != 0;
}
