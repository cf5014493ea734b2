// What the sale files share behind sales.h: the running sale's arrays and state, and the
// helpers of more than one sale (the owners and farms that take part, the orders of the lots,
// the player's attendance, consignments and purchases).
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/owners.h"
#include "framework/random.h"
#include "ui/person_ids.h"

namespace sales {

constexpr uint32_t kNoAnnouncer = 0xFFFF;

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

extern SaleState g_Sale;

bool IsGrey(uint32_t coat);
bool IsAuto();
// The home screen under the sale shows the money the sale left: the player's purchases and the
// lots the player sold change it after the home screen last drew its money bar.
void ShowMoneyAfterSale();
uint32_t ScaleWeight(uint32_t scale);
// RandomBelow draws below 65,536: a wider span of money is drawn in hundreds.
uint32_t Draw(uint32_t n);
uint32_t SignedRoom(int64_t n);
// The price a buyer pays below its limit: near the limit in three cases of ten, else between the
// price and nine tenths of the limit.
uint32_t DrawPrice(uint32_t price, uint32_t limit, bool keen);

// Owners 0..57 of Kanto and Kansai.
bool IsHomeDetailedOwner(uint32_t owner);
bool IsHomeBuyer(uint32_t owner);
uint32_t OwnFarm(uint32_t owner);
bool IsDomesticFarmAt(uint32_t farm);
bool IsForeignFarmAt(uint32_t farm);
bool IsBreedingFarm(uint32_t farm);
int32_t DomesticShare(uint32_t mare);

// Stable orders of ids by their keys, highest first (or lowest first). One function for every
// key: as a part of the template below the sort was compiled again for each of its twenty keys.
void SortKeyed(std::vector<std::pair<uint32_t, uint16_t>>& keyed, bool lowestFirst);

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

// Of the candidates `may` accept, the one with the most room (`room`); between equals a coin toss
// takes the later one. `none` when no candidate may.
template <typename May, typename Room>
uint32_t PickRoomiest(const std::vector<uint16_t>& candidates, uint32_t none, May may, Room room)
{
    uint32_t best = none;
    int64_t bestRoom = 0;
    for (uint16_t c : candidates) {
        if (!may(c)) continue;
        const int64_t r = room(c);
        if (best == none || r > bestRoom || (r == bestRoom && RandomChance(50))) {
            best = c;
            bestRoom = r;
        }
    }
    return best;
}

void Shuffle(std::vector<uint16_t>& ids);
uint32_t PositionOf(const std::vector<uint16_t>& order, uint32_t id);
std::vector<uint16_t> Lots();
void StoreLots(const std::vector<uint16_t>& lots);
std::vector<uint16_t> PlayerFoalsOfAge(uint32_t age);
PersonId Secretary();

// ---- The player's part (sales.cpp) ----
// The attendance question; a no is answered.
bool AskToAttend(uint32_t ask, uint32_t declined);
// The player's consignments, asked or on the player's behalf: false when the player gives the
// sale up.
bool AttendOrConsign(std::vector<uint16_t> candidates, std::vector<uint16_t>& consigned);
void ChooseAdviserAndTip();
// The floor: the catalogue picks a lot, the lot is auctioned, until the player leaves or may buy
// no more.
void RunSaleFloor();
// Purchases on the player's behalf: the lots the player's appraisal likes best, each bought above
// the best rival's limit when the money keeps the reserve, else left to that rival.
void AutoBuyForPlayer(uint32_t wanted);

// ---- The young horses' lots (young_horse_sale.cpp), which the training sale shares ----
// Young horses per farm, over the domestic farms, of the horses that are not lots.
void CountYoungHorsesPerFarm();
// The young horses of owner 58 at the farms the test accepts become the lots, without owner.
std::vector<uint16_t> TakeConsignedYoungHorses(bool (*atFarm)(uint32_t));
void ReleasePlayerFoal(uint16_t f);

}  // namespace sales
