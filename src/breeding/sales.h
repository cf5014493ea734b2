// The three sales of the year: the young-horse sale (August), the broodmare sale (October, its
// consignments a week before) and the training sale of foreign yearlings (December, consigned two
// weeks before). Each sale asks the player to attend, takes the player's consignments, lets the
// player bid on the floor and then sells the rest to the farms or owners that want it. While the
// game plays itself in automatic advance everything is decided on the player's behalf.
#pragma once

#include <cstdint>

// The weekly turn's sale steps.
void RunYoungHorseSale();             // WeekIndex 30
void ConsignOwnerBroodmares();        // WeekIndex 38
void RunBroodmareSale();              // WeekIndex 39
void ConsignTrainingSaleYearlings();  // WeekIndex 48
void RunTrainingSale();               // WeekIndex 50

enum SaleKind : uint32_t { kYoungHorseSale = 0, kTrainingSale = 1, kBroodmareSale = 2 };
inline constexpr uint32_t kNoAdviser = 222;
inline constexpr uint32_t kMaxSaleBidders = 5;
// Young horses of one age the player may hold.
inline constexpr uint32_t kPlayerFoalsPerAge = 20;

// A broodmare's price at the sale: her price value, with her booked mate's fee when she is in foal.
uint32_t GetSaleMarePrice(uint32_t mare);
// The asking price after p: the next step of p's band (100 below 1000, then 500, 1000, 2000,
// 5000 and 10000).
uint32_t BidRounding(uint32_t price);
// What a farm pays at most for the mare: 120..170 % of her price, 150..250 % for a farm with an
// owner; a multiple of 100.
uint32_t GetFarmMareBidLimit(uint32_t farm, uint32_t mare);
// What an owner pays at most for the young horse it ranks at `rank` (1 the first choice).
uint32_t GetOwnerFoalBidLimit(uint32_t owner, uint32_t foal, uint32_t rank);

// ---- The running sale --------------------------------------------------------------------------------
// The state below lives from the start of a sale to its end; a ScopedSale opens one (its arrays
// from the work pool) for the sale steps and for tests.

class ScopedSale {
public:
    explicit ScopedSale(SaleKind kind);
    ~ScopedSale();
    ScopedSale(const ScopedSale&) = delete;
    ScopedSale& operator=(const ScopedSale&) = delete;
    bool IsOpen() const;
};

SaleKind GetSaleKind();
uint32_t GetSaleAdviser();
void SetSaleAdviser(uint32_t trainer);
uint32_t GetSalePurchasesLeft();
void SetSalePurchasesLeft(uint32_t n);
int IsSaleTipFlagSet();
void SetSaleTipFlag(int set);
int IsSaleAuctionHeld();
void SetSaleAuctionHeld();
// The lots, ended by the kind's none id (2310 or 2400).
const uint16_t* GetSaleLots();
uint32_t GetSaleLotCount();
// The lot's number in the sale's catalogue: its place in the lot list, from 1 (0 for a horse that
// is not a lot). The lot list keeps its order while the player is on the floor.
uint32_t GetSaleLotNumber(uint32_t lot);
void SetSaleLots(const uint16_t* lots, uint32_t count);
// The player may bid on the lot: still for sale, within the money and not the player's own.
int IsSaleLotBuyable(uint32_t lot);

// The bidders of the current lot: farms at the broodmare sale, owners at the other two.
struct SaleBidders {
    uint32_t count = 0;
    uint16_t id[kMaxSaleBidders] = {};
    uint32_t limit[kMaxSaleBidders] = {};
};
const SaleBidders& GetSaleBidders();
void SetSaleBidders(const SaleBidders& bidders);

// Broodmare sale: the farms that take part (the domestic breeding farms but the player's), each
// with its mares held, quota and owner; set up by PrepareMareSaleFarms.
void PrepareMareSaleFarms();
uint32_t GetSaleFarmMaresHeld(uint32_t farm);
void SetSaleFarmMaresHeld(uint32_t farm, uint32_t n);
uint32_t GetSaleFarmQuota(uint32_t farm);
void SetSaleFarmQuota(uint32_t farm, uint32_t n);
uint32_t GetSaleFarmPurchases(uint32_t farm);
int IsSaleFarmExcluded(uint32_t farm);
void SetSaleFarmExcluded(uint32_t farm, int excluded);
uint32_t GetSaleFarmOwner(uint32_t farm);  // 238 none
void SetSaleFarmOwner(uint32_t farm, uint32_t owner);
int IsMareSaleFarm(uint32_t farm);
// The farms' own consignments, at most 40 mares.
void ConsignFarmBroodmares();
// After the player's part: each farm buys what it wants, then every mare left goes to the farm
// with the most room.
void RunFarmMarePurchases();
void ChooseMareBidders(uint32_t mare);

// Young-horse and training sales: the owners' purchases, ranks and the interest total.
void PrepareYoungHorseSaleOwners();
uint32_t GetSaleOwnerPurchases(uint32_t owner);
uint32_t GetSaleOwnerRank(uint32_t owner);
uint32_t GetSaleInterestTotal();
void SetSaleInterestTotal(uint32_t total);
// The special owner that announced interest in the lot (0xFFFF none).
uint32_t GetSaleLotAnnouncer(uint32_t lot);
void SetSaleLotAnnouncer(uint32_t lot, uint32_t owner);
// The special owners of the running sale kind, slot 0..7.
uint32_t GetSpecialSaleOwner(uint32_t slot);
// The slot of a special owner of the running sale kind, 8 for another owner.
uint32_t GetSpecialSaleSlot(uint32_t owner);
// A young horse's training time in tenths of a second: 140 - (development + 30) x speed / 200,
// not below 0.
uint32_t GetFoalTrainingTime(uint32_t foal);
// The lots an owner wants at this sale.
uint32_t GetOwnerSaleQuota(uint32_t owner);
void ChooseYoungHorseBidders(uint32_t foal);
// After the player's part: the owners buy by their own choice, then every lot left goes to the
// owner with the most unmet wish.
void RunOwnerYoungHorsePurchases();
// A consigned young horse of the player that is not auctioned, sold at two thirds of its price;
// with no buyer it stays unowned where it stands.
void SellConsignedYoungHorse(uint32_t foal);

// Changes of hands, with the price cut to a multiple of 100 and at least 100.
void SettleMareSale(uint32_t mare, uint32_t farm, uint32_t price);
void SettleYoungHorseSale(uint32_t foal, uint32_t owner, uint32_t price, uint32_t kind);

// The player drops out of a lot's bidding at the current price: the buyer among the bidders and
// what it pays (the bidder with the highest limit; at the current price when it is the only one
// or the only one whose limit reaches it, else at its own limit). No bidders: buyer 0xFFFF.
struct SaleOutcome {
    uint32_t buyer = 0xFFFF;
    uint32_t price = 0;
};
SaleOutcome GetDropOutOutcome(uint32_t currentPrice);
// The lot knocked down to the buyer (a farm or an owner by the sale kind) at the price.
void KnockDownLot(uint32_t lot, uint32_t buyer, uint32_t price);
// The player's farm (broodmare sale) or the player (other sales): the player's side in a lot.
uint32_t GetSalePlayerBidder();

// Told after each purchase made on the player's behalf with the money left and the reserve it
// had to keep; null for none. The headless years check with it that the reserve is never touched.
using AutoPurchaseObserver = void (*)(uint32_t moneyLeft, uint32_t reserve);
void SetAutoPurchaseObserver(AutoPurchaseObserver observer);

// The trainer's tip flag: one of the trainer's race horses won a race this year from the sale
// kind's week (26 young-horse sale, 46 training sale, 35 broodmare sale) of a class the trainer's
// judgement reaches.
int HasAdviserTip(uint32_t trainer, SaleKind kind);
