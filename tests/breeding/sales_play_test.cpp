// The three sales played without automatic advance on a new game saved and loaded as the title
// loads it: the attendance question, the consignment with its marking list and confirmation, the
// trainer who comes along, the floor with one lot taken from the catalogue's list and won at its
// auction, and the report list of the horses the player consigned. The frames go to
// test-output/sales/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "breeding/auction.h"
#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/new_game.h"
#include "framework/draw_trace.h"
#include "game/home_screen.h"
#include "screens/info/broodmare_window.h"
#include "support/dialogue_recorder.h"
#include "support/money_bar_trace.h"
#include "support/sale_floor_player.h"
#include "support/simulate_years.h"
#include "database/merge_sorter.h"
#include "framework/utility.h"
#include "ui/list_texts.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"

namespace {

// The young horses that pass the test, in id order.
std::vector<uint16_t> SaleFoals(bool (*test)(uint32_t));

class SalesInPlay : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/sales";
        std::filesystem::create_directories(dir);
        SetMoney(300000);
        // One trainer the player knows well comes along.
        for (uint32_t t = 0; t < 222; ++t) SetTrainerFriendship(t, 0);
        SetTrainerFriendship(7, 60);
    }
    std::string dir;

    // Every box and list saved as a frame, numbered in turn, and the floor played by the player
    // with its phases saved too.
    void SaveSaleFrames(DialogueRecorder& responder, const char* name, SaleFloorPlayer* floor = nullptr)
    {
        responder.onScreen = [&responder, this, name, floor, n = 0](const std::string&, Shown what) mutable {
            if (floor && what == Shown::List) floor->OnList(responder.queue);
            if (what == Shown::Prompt) return;
            responder.SaveFrameSoon(dir + "/" + name + "-" + std::to_string(n++) + ".png", what == Shown::List ? 1500 : 40);
        };
        if (!floor) return;
        responder.onPump = [floor] { floor->Pump(); };
        floor->onPhase = [&responder, this, name, n = 0](const std::string& phase) mutable {
            responder.SaveFrameSoon(dir + "/" + name + "-floor-" + std::to_string(n++) + "-" + phase + ".png", 120);
        };
    }
    // Two mares moved to the player's farm, the owners' consignments made and the week of the
    // broodmare sale come; the mares.
    std::vector<uint16_t> BeforeTheBroodmareSale()
    {
        std::vector<uint16_t> mares;
        for (uint32_t m = 0; m < kBroodmareCount && mares.size() < 2; ++m)
            if (!IsBroodmareSlotFree(m) && GetBroodmareAge(m) <= 15 && IsBroodmareOnDomesticFarm(m)) mares.push_back(uint16_t(m));
        for (uint16_t m : mares) SetBroodmareFarm(m, kPlayerFarm);
        LoadInWeek(9, 2);
        ConsignOwnerBroodmares();
        SetCurrentPeriod(9);
        SetCurrentWeek(3);
        return mares;
    }
    // The game as the title loads it, in the week, nobody advancing for the player.
    void LoadInWeek(uint32_t period, uint32_t week)
    {
        SetCurrentPeriod(period);
        SetCurrentWeek(week);
        ASSERT_TRUE(ReloadThroughSlot(2));
        SetAutoAdvanceWeeks(0);
        // The weekly turn runs the sales over the home screen.
        ShowHomeScreen(0, -1);
    }
    // The August sale with nobody bidding against the player, who holds `ofTheAge` yearlings
    // and `ofTheOtherAge` young horses of the other age (each with its slot) and consigns none;
    // eleven lots after them, the floor set to pick three of them from the list and the player to
    // attend, take an adviser's tip and leave when the floor ends. The domestic foals, the
    // player's first.
    std::vector<uint16_t> YearlingSaleWithoutRivals(uint32_t ofTheAge, uint32_t ofTheOtherAge, SaleFloorPlayer& floor,
                                                    DialogueRecorder& responder)
    {
        const std::vector<uint16_t> domestic =
            SaleFoals([](uint32_t f) { return IsFoalOnDomesticFarm(f) && !IsFoalOwnedByPlayer(f); });
        const uint32_t held = ofTheAge + ofTheOtherAge;
        EXPECT_GT(domestic.size(), held + 11);
        for (uint32_t k = 0; k < held; ++k) {
            SetFoalAgeField(domestic[k], k < ofTheAge ? 0 : 1);
            SetFoalOwner(domestic[k], kPlayerOwner);
            SetFoalFarm(domestic[k], kPlayerFarm);
            EXPECT_LT(AcquireFoalSlot(domestic[k]), kFoalSlotCount);
        }
        for (uint32_t k = held; k < held + 11; ++k) {
            SetFoalAgeField(domestic[k], 0);
            SetFoalOwner(domestic[k], kSaleConsignmentOwner);
            SetFoalBreederFarm(domestic[k], 0);
            SetFoalValueCode(domestic[k], 20);
        }
        for (uint32_t o = 0; o < kOwnerCount; ++o) SetOwnerPrefField(o, 0, 0);
        LoadInWeek(7, 2);
        floor.catalogue = {kCatalogueList, kCatalogueList, kCatalogueList};
        floor.lots = {domestic[held + 1], domestic[held + 2], domestic[held + 3]};
        responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::No(), ScriptedAnswer::Yes(), ScriptedAnswer::List({}),
                           ScriptedAnswer::Yes()};
        return domestic;
    }
};

std::vector<uint16_t> SaleFoals(bool (*test)(uint32_t))
{
    std::vector<uint16_t> ids;
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f) && test(f)) ids.push_back(uint16_t(f));
    return ids;
}

bool Heard(const DialogueRecorder& r, uint32_t message)
{
    const std::vector<uint32_t> said = r.Messages();
    return std::find(said.begin(), said.end(), message) != said.end();
}

}  // namespace

TEST_F(SalesInPlay, TheYoungHorseSale)
{
    // Two yearlings of the player's own breeding, and lots the distribution consigned.
    std::vector<uint16_t> domestic = SaleFoals([](uint32_t f) { return IsFoalOnDomesticFarm(f) && !IsFoalOwnedByPlayer(f); });
    ASSERT_GT(domestic.size(), 40u);
    for (uint32_t k = 0; k < 2; ++k) {
        SetFoalAgeField(domestic[k], 0);
        SetFoalOwner(domestic[k], kPlayerOwner);
        SetFoalBreederFarm(domestic[k], kPlayerFarm);
        SetFoalFarm(domestic[k], kPlayerFarm);
        AcquireFoalSlot(domestic[k]);
    }
    for (uint32_t k = 2; k < 40; ++k) {
        SetFoalAgeField(domestic[k], 0);
        SetFoalOwner(domestic[k], kSaleConsignmentOwner);
        SetFoalValueCode(domestic[k], 20);
    }
    LoadInWeek(7, 2);
    const uint16_t lot = domestic[10];
    SaleFloorPlayer floor;
    floor.catalogue = {kCatalogueList};
    floor.lots = {lot};
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Yes(), ScriptedAnswer::List({0, -2}), ScriptedAnswer::Yes(),
                       ScriptedAnswer::Yes(),
                       ScriptedAnswer::List({}), ScriptedAnswer::Yes(),  // the lot from the list, confirmed
                       ScriptedAnswer::Yes()};                           // leaving the floor
    SaveSaleFrames(responder, "young_horse_sale", &floor);
    responder.closedFrame = dir + "/young_horse_sale-report.png";
    RunYoungHorseSale();
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    for (uint32_t m : {msg::kFoalSaleAttendAsk, msg::kFoalSaleConsignAsk, msg::kFoalSaleConsignChoose,
                       msg::kFoalSaleConsignCountAsk, msg::kFoalSaleAdviserAsk})
        EXPECT_TRUE(Heard(responder, m)) << m;
    // The marked horse, the first row of the list sorted by value, was auctioned among the lots
    // and is no longer the player's.
    const uint16_t first = GetFoalValue(domestic[0]) >= GetFoalValue(domestic[1]) ? domestic[0] : domestic[1];
    const uint16_t kept = first == domestic[0] ? domestic[1] : domestic[0];
    EXPECT_NE(GetFoalOwner(first), kPlayerOwner);
    EXPECT_EQ(GetFoalOwner(kept), kPlayerOwner);
    EXPECT_EQ(floor.catalogues, 2);
    EXPECT_EQ(floor.auctions, 1);
    EXPECT_TRUE(Heard(responder, msg::kFoalSaleSoldNotice));  // the consigned horse's report list
    EXPECT_EQ(GetFoalOwner(lot), kPlayerOwner);
    EXPECT_EQ(GetAnnualEventContext(), 0u);
    for (uint32_t f = 0; f < kFoalCount; ++f)
        if (!IsFoalIdFree(f)) {
            EXPECT_NE(GetFoalOwner(f), kSaleConsignmentOwner);
        }
}

TEST_F(SalesInPlay, TheBroodmareSale)
{
    // Two mares at the player's farm.
    const std::vector<uint16_t> mares = BeforeTheBroodmareSale();
    uint32_t lot = GetMareSaleEntry(0);
    ASSERT_NE(lot, kBroodmareNone);
    SaleFloorPlayer floor;
    floor.catalogue = {kCatalogueList};
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    // The second row's mare marked in her window (its back icon), the window closed, then done.
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Yes(), ScriptedAnswer::List({1}), ScriptedAnswer::List({-2}),
                       ScriptedAnswer::Yes(), ScriptedAnswer::Yes(), ScriptedAnswer::List({}), ScriptedAnswer::Yes(),
                       ScriptedAnswer::Yes()};
    responder.infoClicks = {Point(562 + 32, 528 + 36), Point(714 + 32, 528 + 36)};
    SaveSaleFrames(responder, "broodmare_sale", &floor);
    // The first lot in foal to a stallion with a fee: the floor shows the price she opens at.
    uint32_t sire = kStallionCount;
    for (uint32_t s = 0; s < kStallionCount && sire == kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionFeeLevel(s) > 0) sire = s;
    ASSERT_LT(sire, kStallionCount);
    SetBroodmarePregnancy(lot, 1);
    SetBroodmareMate(lot, sire);
    uint32_t shownOnTheFloor = 0;
    floor.onPhase = [&, saveFrame = floor.onPhase](const std::string& phase) {
        shownOnTheFloor = GetShownBroodmarePrice(lot);
        if (saveFrame) saveFrame(phase);
    };
    const uint32_t money = GetMoney();
    RunBroodmareSale();
    EXPECT_EQ(shownOnTheFloor, GetSaleMarePrice(lot));
    EXPECT_NE(shownOnTheFloor, GetBroodmarePriceValue(lot));
    EXPECT_EQ(GetShownBroodmarePrice(lot), GetBroodmarePriceValue(lot)) << "her own price again after the sale";
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    for (uint32_t m : {msg::kMareSaleAttendAsk, msg::kMareSaleConsignAsk, msg::kMareSaleConsignCountAsk, msg::kFoalSaleAdviserAsk})
        EXPECT_TRUE(Heard(responder, m)) << m;
    // The list sorts by price: one of the two, whichever stood second, was sold.
    EXPECT_NE(GetBroodmareFarm(mares[0]) == kPlayerFarm, GetBroodmareFarm(mares[1]) == kPlayerFarm);
    EXPECT_EQ(floor.auctions, 1);
    EXPECT_TRUE(Heard(responder, msg::kMareSaleSoldNotice));
    EXPECT_NE(GetMoney(), money);
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m)) {
            EXPECT_FALSE(IsBroodmareOnSale(m)) << m;
        }
}

// The consignment list has a cancel like the other lists: the right button leaves it, the
// secretary asks whether nothing is to be consigned, and the sale goes on with both mares kept.
TEST_F(SalesInPlay, TheConsignmentListLeftByItsCancel)
{
    const std::vector<uint16_t> mares = BeforeTheBroodmareSale();
    SaleFloorPlayer floor;  // leaves the floor at once
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(),     // attend
                       ScriptedAnswer::Yes(),     // consign
                       ScriptedAnswer::List({}),  // the list cancelled
                       ScriptedAnswer::Yes(),     // nothing consigned: so be it
                       ScriptedAnswer::Yes(),     // the trainer comes
                       ScriptedAnswer::Yes()};    // leaving the floor
    SaveSaleFrames(responder, "consign_cancel", &floor);
    RunBroodmareSale();
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(Heard(responder, msg::kMareSaleConsignNoneAsk));
    EXPECT_EQ(floor.catalogues, 1);
    for (uint16_t m : mares) EXPECT_EQ(GetBroodmareFarm(m), kPlayerFarm) << m;
}

TEST_F(SalesInPlay, TheTrainingSale)
{
    std::vector<uint16_t> abroad = SaleFoals([](uint32_t f) { return GetFoalFarm(f) >= 42 && GetFoalFarm(f) < 48; });
    for (uint16_t f : abroad) SetFoalOwner(f, kOwnerNone);
    LoadInWeek(11, 3);
    ConsignTrainingSaleYearlings();
    const std::vector<uint16_t> lots = SaleFoals([](uint32_t f) { return GetFoalOwner(f) == kSaleConsignmentOwner; });
    ASSERT_FALSE(lots.empty());
    SetCurrentPeriod(12);
    SetCurrentWeek(1);
    SaleFloorPlayer floor;
    floor.catalogue = {kCatalogueList};
    floor.lots = {lots[0]};
    // The player holds fewer than 16 two-year-olds: nothing to consign, so no question about it.
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Yes(), ScriptedAnswer::List({}), ScriptedAnswer::Yes(),
                       ScriptedAnswer::Yes()};
    SaveSaleFrames(responder, "training_sale", &floor);
    RunTrainingSale();
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(Heard(responder, msg::kTrainingSaleAttendAsk));
    EXPECT_TRUE(Heard(responder, msg::kTrainingSaleAdviserAsk));
    EXPECT_EQ(floor.auctions, 1);
    EXPECT_EQ(GetFoalOwner(lots[0]), kPlayerOwner);
    EXPECT_TRUE(SaleFoals([](uint32_t f) { return GetFoalOwner(f) == kSaleConsignmentOwner; }).empty());
}

// The trainer who comes along to the training sale when the player turns the friendliest one
// down. The list shows the candidates by their readings; here their friendship runs the other way, so the
// second row shown is the seventh by friendship: outside the first five, that trainer declines;
// the list opens again and the seventh row shown, the second by friendship, is asked and comes.
TEST_F(SalesInPlay, TheAdviserChosenFromTheList)
{
    constexpr uint32_t kTrainerNameBytes = 33;  // a reading as the trainer list compares it
    std::vector<uint16_t> byName = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<uint8_t> names(byName.size() * kTrainerNameBytes, 0);
    std::vector<uint32_t> keys(byName.size());
    for (uint32_t k = 0; k < byName.size(); ++k) {
        keys[k] = k;
        StrCopyN(reinterpret_cast<char*>(&names[k * kTrainerNameBytes]), GetTrainerReadingKey(byName[k]), kTrainerNameBytes - 1);
    }
    SetNameCompareTable(names.data());
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), byName.data(), nullptr, uint32_t(byName.size()), 1, CompareNames33);
    ClearNameCompareTable();
    for (uint32_t k = 0; k < byName.size(); ++k) SetTrainerFriendship(byName[k], 50 + k);  // the last name the friendliest
    LoadInWeek(12, 1);
    SaleFloorPlayer floor;
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(),      // attend
                       ScriptedAnswer::No(),       // not the friendliest
                       ScriptedAnswer::List({1}),  // the seventh by friendship: declines
                       ScriptedAnswer::List({6}),  // the second by friendship
                       ScriptedAnswer::Yes(),
                       ScriptedAnswer::Yes()};     // leaving the floor at once
    SaveSaleFrames(responder, "adviser", &floor);
    RunTrainingSale();
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    const uint32_t said[] = {msg::kTrainingSaleAdviserAsk, msg::kTrainingSaleAdviserChoose, msg::kTrainingSaleAdviserDeclines,
                             msg::kTrainingSaleAdviserComeAsk};
    const PersonId secretary = GetSelectedSpecialPersonId();
    const std::vector<TranscriptLine> expected = {
        {int32_t(secretary), said[0]},  // with the friendliest as subject
        {int32_t(secretary), said[1]},
        {int32_t(TrainerToPersonId(byName[1])), said[2]},
        {int32_t(TrainerToPersonId(byName[6])), said[3]},
    };
    std::vector<TranscriptLine> adviser;
    for (const TranscriptLine& line : responder.transcript)
        if (std::find(std::begin(said), std::end(said), line.message) != std::end(said)) adviser.push_back(line);
    EXPECT_EQ(adviser, expected);
    EXPECT_EQ(GetSaleAdviser(), byName[6]);
}

// Holding 19 yearlings and consigning none, the player may buy one more: the floor ends after
// the auction that buys it, though the player had more lots in mind.
TEST_F(SalesInPlay, TheFloorEndsWithTheLastPurchaseAllowed)
{
    SaleFloorPlayer floor;
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    const std::vector<uint16_t> domestic = YearlingSaleWithoutRivals(19, 0, floor, responder);
    SaveSaleFrames(responder, "last_purchase", &floor);
    const uint32_t money = GetMoney();
    SetDrawTrace(true);
    DrawTrace().clear();
    RunYoungHorseSale();
    const std::vector<DrawTraceEntry> drawn = DrawTrace();
    SetDrawTrace(false);
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    // The home screen's money bar, back under the sale, shows the money after the purchase (the
    // week's entry list opens over it next).
    EXPECT_EQ(LastMoneyBarDrawn(drawn), MoneyBarTexts(GetMoney()));
    EXPECT_EQ(floor.catalogues, 1);
    EXPECT_EQ(floor.auctions, 1);
    EXPECT_EQ(GetFoalOwner(domestic[20]), kPlayerOwner);
    EXPECT_EQ(GetMoney(), money - GetFoalPurchasePrice(domestic[20]));
    EXPECT_EQ(GetFoalPurchasePrice(domestic[20]), GetFoalValue(domestic[20]));
    EXPECT_EQ(GetFoalAcquisition(domestic[20]), 3u);
}

// Ten yearlings leave the player room for ten more of the age, but young horses of the other age
// hold all but one of the forty slots: the floor ends after the one purchase a slot is left for,
// and the horse bought has its slot.
TEST_F(SalesInPlay, TheFloorEndsWhenTheSlotsAreFull)
{
    SaleFloorPlayer floor;
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    const std::vector<uint16_t> domestic = YearlingSaleWithoutRivals(10, 29, floor, responder);
    ASSERT_EQ(CountFreeFoalSlots(), 1u);
    SaveSaleFrames(responder, "slots_full", &floor);
    RunYoungHorseSale();
    EXPECT_EQ(responder.Failures(), std::vector<std::string>{});
    EXPECT_EQ(floor.auctions, 1);
    EXPECT_EQ(GetFoalOwner(domestic[40]), kPlayerOwner);
    EXPECT_LT(FindFoalSlot(domestic[40]), kFoalSlotCount);
    EXPECT_NE(GetFoalOwner(domestic[41]), kPlayerOwner);
}
