// The training sale of foreign yearlings (December, consigned two weeks before): the lots of the
// foreign farms, the player's own two-year-olds sold privately, the floor, and the owners'
// purchases as at the young-horse sale.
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

// Splits the unowned two-year-olds at foreign farms into sale lots and horses handed straight to
// foreign owners, then runs the sale itself. The two steps share no list: the first marks a lot by
// giving the foal the owner kSaleConsignmentOwner, and the second collects the foals that carry
// that mark. So the consigning step has to come first, or the sale has no foreign lots. Within the
// sale the owner counters are prepared before any horse changes hands, the player acts next, and
// the owners take their turn last.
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
        // The list runs fastest first, so the twenty fastest of each farm and sex group are held
        // back from the sale. A group of 50 holds 20, consigns 25 and leaves 5 over.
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
        // Skips the foals just consigned; the held ones and those beyond a group's 25 are still
        // unowned and get an owner here.
        if (GetFoalOwner(f) < kOwnerNone) continue;
        const std::vector<uint16_t>& owners = GetFarmLocation(GetFoalFarm(f)) == 7 ? byRegion[2] : farAway;
        // Without an owner in the matching regions the foal stays unowned, and RandomBelow is not
        // asked to draw from zero.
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
    // Clears the purchase counts and sums the interest, so it must precede the private sales
    // below.
    PrepareYoungHorseSaleOwners();
    const std::vector<uint16_t> candidates = PlayerFoalsOfAge(2);
    std::vector<uint16_t> consigned;
    if (attend) {
        // The result can turn attendance off while the player has still consigned horses, so the
        // loop below does not depend on it.
        attend = AttendOrConsign(candidates, consigned);
        // Every horse the player consigns here is sold privately.
        for (uint16_t f : consigned) {
            ReleasePlayerFoal(f);
            SellConsignedYoungHorse(f);
        }
        if (!automatic && !consigned.empty()) {
            // The end mark goes into a copy because the size of consigned is needed again for the
            // purchase room.
            std::vector<uint16_t> list = consigned;
            list.push_back(kFoalNone);
            YoungHorseSaleList::Run(list.data(), 0);
        }
        if (attend && !automatic) ChooseAdviserAndTip();
    }
    StoreLots(TakeConsignedYoungHorses(IsForeignFarmAt));
    // As at the young-horse sale, each horse bought needs a free slot too.
    g_Sale.purchasesLeft = std::min({5u, SignedRoom(int64_t(consigned.size()) - int64_t(candidates.size()) + kPlayerFoalsPerAge),
                                     CountFreeFoalSlots()});
    if (attend) {
        if (automatic) AutoBuyForPlayer(PlayerYoungHorseTarget());
        else RunSaleFloor();
        // Charged for attending, whether or not anything was bought.
        AddMonthlyTravelCost(1000);
    }
    RunOwnerYoungHorsePurchases();
    if (!automatic) LearnFromTrainingSale(GetSaleOwnerPurchases(kPlayerOwner));
    ShowMoneyAfterSale();
}
