// The sale floor played through on a new game saved and loaded as the title loads it, at week 30
// with nobody advancing for the player: the catalogue, the coloured lot list, the farm manager's
// pick with its window and reason, a lot talk that previews the bidders and records the owner
// that announces interest, and an auction in which a rival outbids the player and the player wins
// at the knock-down; the floor ends after the last purchase allowed and the report list of the
// consigned horses follows. Frames of each screen and auction phase go to test-output/sales/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "breeding/auction.h"
#include "breeding/sale_catalogue.h"
#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "events/new_game.h"
#include "game/home_screen.h"
#include "support/dialogue_recorder.h"
#include "support/sale_floor_player.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"

namespace {

class SaleFloorInPlay : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/sales";
        std::filesystem::create_directories(dir);
        SetMoney(300000);
        for (uint32_t t = 0; t < 222; ++t) SetTrainerFriendship(t, 0);
        SetTrainerFriendship(7, 60);
    }
    std::string dir;

    void LoadInWeek(uint32_t period, uint32_t week)
    {
        SetCurrentPeriod(period);
        SetCurrentWeek(week);
        ASSERT_TRUE(ReloadThroughSlot(2));
        SetAutoAdvanceWeeks(0);
        ShowHomeScreen(0, -1);
    }

    void Record(DialogueRecorder& responder, SaleFloorPlayer& floor, const std::string& name)
    {
        responder.onScreen = [&responder, &floor, this, name, n = 0](const std::string&, Shown what) mutable {
            if (what == Shown::List) floor.OnList(responder.queue);
            if (what == Shown::Prompt) return;
            responder.SaveFrameSoon(dir + "/" + name + "-" + std::to_string(n++) + ".png", what == Shown::List ? 1500 : 40);
        };
        responder.onPump = [&floor] { floor.Pump(); };
        floor.onPhase = [&responder, this, name, n = 0](const std::string& phase) mutable {
            responder.SaveFrameSoon(dir + "/" + name + "-floor-" + std::to_string(n++) + "-" + phase + ".png", 120);
        };
    }
};

std::vector<uint16_t> DomesticFoals()
{
    std::vector<uint16_t> ids;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && IsFoalOnDomesticFarm(f) && !IsFoalOwnedByPlayer(f)) ids.push_back(uint16_t(f));
    return ids;
}

bool Said(const DialogueRecorder& r, PersonId speaker, uint32_t message)
{
    return std::find(r.transcript.begin(), r.transcript.end(), TranscriptLine{speaker, message}) != r.transcript.end();
}

}  // namespace

TEST_F(SaleFloorInPlay, AYoungHorseSaleFromTheCatalogueToTheReportList)
{
    std::vector<uint16_t> domestic = DomesticFoals();
    ASSERT_GT(domestic.size(), 40u);
    // The player holds 18 yearlings, two of them bred at home: after consigning one of those the
    // player may buy three; the manager's pick and two from the list.
    for (uint32_t k = 0; k < 18; ++k) {
        SetFoalAgeField(domestic[k], 0);
        SetFoalOwner(domestic[k], kPlayerOwner);
        SetFoalFarm(domestic[k], kPlayerFarm);
        SetFoalBreederFarm(domestic[k], k < 2 ? kPlayerFarm : 0);
        AcquireFoalSlot(domestic[k]);
    }
    for (uint32_t k = 18; k < 40; ++k) {
        SetFoalAgeField(domestic[k], 0);
        SetFoalOwner(domestic[k], kSaleConsignmentOwner);
        SetFoalBreederFarm(domestic[k], 0);
        SetFoalValueCode(domestic[k], 20);
        SetFoalSpeed(domestic[k], 40);
        SetFoalTemperament(domestic[k], 1);
    }
    // A lot bred at the player's farm (sold to the sale by its buyer) shows grey in the list.
    SetFoalBreederFarm(domestic[18], kPlayerFarm);
    // The farm manager's pick: sound, calm and fast.
    const uint16_t picked = domestic[20];
    SetFoalSpeed(picked, 70);
    SetFoalTemperament(picked, 3);
    SetFoalHealth2(picked, 3);
    ASSERT_EQ(SetFarmManagerAppraisalLevel(GetPlayerFarmManager(), 10), 1);
    LoadInWeek(7, 2);

    SaleFloorPlayer floor;
    floor.catalogue = {kCatalogueList, kCatalogueManager, kCatalogueList, kCatalogueList};
    floor.lots = {domestic[23], domestic[23], domestic[24]};
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(),                                  // attend
                       ScriptedAnswer::Yes(),                                  // consign
                       ScriptedAnswer::List({0}), ScriptedAnswer::List({-2}),  // the first yearling marked in its card
                       ScriptedAnswer::Yes(),
                       ScriptedAnswer::Yes(),                                  // the trainer comes
                       ScriptedAnswer::List({}), ScriptedAnswer::No(),        // a lot from the list, not taken,
                       ScriptedAnswer::List({}),                               // and the list closed
                       ScriptedAnswer::Yes(),                                  // the manager's pick chosen
                       ScriptedAnswer::List({}), ScriptedAnswer::Yes(),
                       ScriptedAnswer::List({}), ScriptedAnswer::Yes()};
    // The consigned yearling's card: marked by its back icon, closed. The lots' cards and the
    // pick's are chosen by their back icon (the responder's part); the lot not taken stays on
    // its card, which the responder then closes.
    const Point back{562 + 32, 528 + 36}, close{714 + 32, 528 + 36};
    responder.infoClicks = {back, close};
    responder.closedFrame = dir + "/floor-report.png";
    Record(responder, floor, "floor");
    RunYoungHorseSale();
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    const PersonId secretary = GetSelectedSpecialPersonId();
    EXPECT_TRUE(Said(responder, secretary, msg::kFoalCatalogueOpen));
    EXPECT_TRUE(Said(responder, secretary, msg::kFoalCatalogueLeft));
    // The reason, said over the pick's card.
    EXPECT_EQ(std::count(responder.transcript.begin(), responder.transcript.end(),
                         TranscriptLine{GetPlayerFarmManagerPersonId(), msg::kFoalPickHealth0}),
              1);
    EXPECT_EQ(GetFoalOwner(picked), kPlayerOwner);
    EXPECT_EQ(GetFoalOwner(domestic[23]), kPlayerOwner);
    EXPECT_EQ(GetFoalOwner(domestic[24]), kPlayerOwner);
    // The third purchase was the last allowed: the floor ended without a leave question.
    EXPECT_EQ(floor.auctions, 3);
    EXPECT_TRUE(Said(responder, secretary, msg::kFoalAuctionNoMore));
    EXPECT_FALSE(Said(responder, secretary, msg::kFoalLeaveAsk));
    EXPECT_FALSE(Said(responder, secretary, msg::kFoalLeaveAskBought));
    // The consigned yearling's report list.
    EXPECT_TRUE(Said(responder, secretary, msg::kFoalSaleSoldNotice));
    EXPECT_EQ(GetAnnualEventContext(), 0u);
}

// A rival outbids the player, the player bids again and wins at the knock-down.
TEST_F(SaleFloorInPlay, ARivalOutbidsAndThePlayerWins)
{
    std::vector<uint16_t> domestic = DomesticFoals();
    for (uint32_t k = 0; k < 30; ++k) {
        SetFoalAgeField(domestic[k], 0);
        SetFoalOwner(domestic[k], kSaleConsignmentOwner);
        SetFoalBreederFarm(domestic[k], 0);
        SetFoalValueCode(domestic[k], 60 - k);
    }
    // The player has no yearlings to consign: no question about it.
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && IsFoalOwnedByPlayer(f) && GetFoalAge(f) == 1) SetFoalAgeField(f, 1);
    LoadInWeek(7, 2);
    const uint16_t lot = domestic[0];  // the dearest: first choice of many owners
    SaleFloorPlayer floor;
    floor.catalogue = {kCatalogueList};
    floor.lots = {lot};
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Yes(),  // attend; the trainer comes
                       ScriptedAnswer::List({}), ScriptedAnswer::Yes(), ScriptedAnswer::Yes()};
    Record(responder, floor, "outbid");
    RunYoungHorseSale();
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    EXPECT_GE(floor.rivalLeads, 1);
    EXPECT_GE(floor.bids, 1);
    EXPECT_EQ(GetFoalOwner(lot), kPlayerOwner);
    EXPECT_GT(GetFoalPurchasePrice(lot), GetFoalValue(lot));
    EXPECT_EQ(GetFoalAcquisition(lot), 3u);
}

// The lot talk on a lot a special owner wants: the manager, the trainer and the secretary speak,
// the owner announces its interest, and its opening remark at the auction says so.
TEST_F(SaleFloorInPlay, TheLotTalkPreviewsTheBiddersAndRecordsTheAnnouncer)
{
    std::vector<uint16_t> domestic = DomesticFoals();
    std::vector<uint16_t> lots(domestic.begin(), domestic.begin() + 30);
    for (uint16_t f : lots) {
        SetFoalAgeField(f, 0);
        SetFoalOwner(f, kOwnerNone);
        SetFoalBreederFarm(f, 0);
        SetFoalCoatColour(f, 0);
    }
    const uint16_t grey = lots[5];
    SetFoalCoatColour(grey, 7);  // owner 13 collects greys
    SetOwnerPrefField(13, 0, 2);
    ScopedSale sale(kYoungHorseSale);
    SetSaleLots(lots.data(), uint32_t(lots.size()));
    PrepareYoungHorseSaleOwners();
    SetSaleAdviser(7);
    SetSalePurchasesLeft(3);
    ASSERT_GT(GetOwnerSaleQuota(13), 0u);
    {
        DialogueRecorder responder;
        AdviseOnSaleYoungHorse(grey);
        const PersonId manager = GetPlayerFarmManagerPersonId(), trainer = TrainerToPersonId(7);
        const std::vector<TranscriptLine> expected = {
            {manager, msg::kFoalLotManager1},
            {manager, msg::kFoalLotManager2},
            {trainer, msg::kFoalLotAdviser},
            {trainer, msg::kFoalLotEstimate},
            {GetSelectedSpecialPersonId(), msg::kFoalLotBidders},
        };
        ASSERT_GE(responder.transcript.size(), expected.size() + 2);
        EXPECT_EQ(std::vector<TranscriptLine>(responder.transcript.begin(), responder.transcript.begin() + 5), expected);
        EXPECT_EQ(responder.transcript.back(), (TranscriptLine{OwnerToPersonId(13), msg::kFoalLotSpecial0}));
        // The manager names the lot by its place in the catalogue.
        EXPECT_TRUE(responder.Saw("上場番号６番")) << responder.All();
        EXPECT_EQ(GetSaleLotAnnouncer(grey), 13u);
    }
    // A lot the player cannot buy gets its explanation only.
    {
        SetFoalOwner(lots[6], 3);
        DialogueRecorder responder;
        AdviseOnSaleYoungHorse(lots[6]);
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kFoalLotOwned});
    }
}
