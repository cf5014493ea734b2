// Standing in, each recording its call, until the catalogue, the auction screen and the report
// lists are built.
#include <deque>

#include "breeding/sale_floor.h"
#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/stand_ins.h"

namespace {

// First in, first out. Entries outlive a sale: what one sale leaves in the queue is handed out at
// the next catalogue call unless ClearSaleFloorChoices runs in between.
std::deque<uint32_t> g_FloorChoices;

// An empty queue gives `none`, which ends the loop in RunSaleFloor. A queued id goes out as it
// stands, so it must fit the kind of sale that is running.
uint32_t NextChoice(const char* name, uint32_t none)
{
    uint32_t lot = none;
    if (!g_FloorChoices.empty()) {
        lot = g_FloorChoices.front();
        g_FloorChoices.pop_front();
    }
    RecordStandInCall(name, lot);
    return lot;
}

// Without bidders the player's opening bid takes the lot; else the player drops out at once.
void SettleAtOnce(const char* name, uint32_t lot, uint32_t openingPrice)
{
    RecordStandInCall(name, lot);
    SetSaleAuctionHeld();
    // Reads the bidders kept in the sale's state, so each Run function chooses them for this lot
    // before it comes here.
    const SaleOutcome outcome = GetDropOutOutcome(openingPrice);
    if (outcome.buyer == 0xFFFF) KnockDownLot(lot, GetSalePlayerBidder(), openingPrice);
    else KnockDownLot(lot, outcome.buyer, outcome.price);
}

}  // namespace

void QueueSaleFloorChoice(uint32_t lot) { g_FloorChoices.push_back(lot); }
void ClearSaleFloorChoices() { g_FloorChoices.clear(); }

uint32_t ChooseSaleMare() { return NextChoice("ChooseSaleMare", kBroodmareNone); }
uint32_t ChooseSaleYoungHorse() { return NextChoice("ChooseSaleYoungHorse", kFoalNone); }
uint32_t ChooseTrainingSaleLot() { return NextChoice("ChooseTrainingSaleLot", kFoalNone); }

void RunMareAuction(uint32_t mare)
{
    // Must come before SettleAtOnce, or the lot would be settled against the previous lot's
    // bidders.
    ChooseMareBidders(mare);
    SettleAtOnce("RunMareAuction", mare, GetSaleMarePrice(mare));
}

void RunYoungHorseAuction(uint32_t foal)
{
    ChooseYoungHorseBidders(foal);
    SettleAtOnce("RunYoungHorseAuction", foal, GetFoalValue(foal));
}

void RunTrainingSaleAuction(uint32_t foal)
{
    ChooseYoungHorseBidders(foal);
    SettleAtOnce("RunTrainingSaleAuction", foal, GetFoalValue(foal));
}

// Reads the first entry even of an empty list, so the caller must pass at least the end marker.
void SoldMareList(const uint16_t* mares) { RecordStandInCall("SoldMareList", mares[0]); }
void YoungHorseSaleList(const uint16_t* foals) { RecordStandInCall("YoungHorseSaleList", foals[0]); }
