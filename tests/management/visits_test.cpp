// The visits and buying a young horse from its owner, from a new game: the summary panels by a
// farm's suffix kind and the best two horses (none, one, two), the farm's side buttons before and
// after February's second week, the empty side lists' words, the four visits played (a farm
// with stallions, a stallion station, an owner with his yearlings bought from, a trainer), each
// with its event group first and left by the right button with the farewell; the seller's
// willingness by position and friendship, the price against the regard, the funds and the
// secretary's advice, the transfer and its chronology entry. Pictures under
// test-output/management/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "breeding/appraisal.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "events/new_game.h"
#include "framework/formatted_print.h"
#include "framework/screen_surface.h"
#include "game/game_dates.h"
#include "management/horse_purchase.h"
#include "management/visits.h"
#include "platform/headless/headless.h"
#include "screens/info/foal_card.h"
#include "screens/lists/list_family.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/pump_steps.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"

namespace hl = plat::headless;

namespace {

const std::string kVisitsOut = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/management/";

void SetVisitDate(uint32_t year, uint32_t month, uint32_t week)
{
    SetGameYearCounter(year);
    const uint32_t w = MonthWeekToWeekIndex(month, week);
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
}

// The visit's scene on top, still, its own loop the innermost, nothing said over it.
bool VisitIdle()
{
    VisitScreen* v = answering::TopAs<VisitScreen>();
    return v && !Panel::IsAnyChildSliding(*v) && hl::ScriptDone() && g_Screen.nesting == 0 && !g_MessageWindow.IsShown() &&
           !answering::IsClickPrompt();
}

hl::Script ClickAtPoint(int x, int y, int button = 1)
{
    return hl::Script().MoveTo(x, y).Wait(120).Press(x, y, button).Wait(60).Release(x, y, button).Wait(300);
}

// A side button's centre: x 680 + 18 + 44, the panel's y + the button's y + 24.
Point SideButton(VisitKind kind, uint32_t i)
{
    const int32_t y = kind == VisitKind::Farm ? 343 : 382;
    return Point(680 + 18 + 44, y + 13 + 39 * int32_t(i) + 24);
}

class VisitsTest : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        std::filesystem::create_directories(kVisitsOut);
        SetAutoAdvanceWeeks(0);
    }

    // The first domestic farm of the suffix kinds, other than the player's.
    uint32_t FarmOfSuffix(std::initializer_list<uint32_t> suffixes, bool withStallions)
    {
        for (uint32_t f = 0; f < 42; ++f) {
            if (f == kPlayerFarm || IsFarmSlotFree(f)) continue;
            if (std::find(suffixes.begin(), suffixes.end(), GetFarmSuffixKind(f)) == suffixes.end()) continue;
            uint16_t ids[kStallionCount + 1];
            const bool has = ListStallionsAtFarm(1u << 31, f, ids) > 0;
            if (has == withStallions) return f;
        }
        return kFarmNone;
    }

    // An owner of the detailed table, not the player's or the club, with young horses of age 1.
    uint32_t OwnerWithYearlings(uint32_t least)
    {
        for (uint32_t o = 0; o < 40; ++o) {
            if (o == kPlayerOwner || IsOwnerSlotFree(o)) continue;
            uint16_t ids[kFoalCount + 1];
            if (ListFoalsOfOwner(1u << 31 | FoalAgeQueryFlag(1), o, ids) >= least) return o;
        }
        return kOwnerNone;
    }
};

// The messages of a recorder of one kind of text: the visits' and the dealings' (block 6).
std::vector<uint32_t> BlockSix(const DialogueRecorder& r)
{
    std::vector<uint32_t> said;
    for (uint32_t m : r.Messages())
        if (m / 1000 == 6) said.push_back(m);
    return said;
}

}  // namespace

// The farm's summaries by suffix kind: a breeding farm with stallions shows both, without only
// the broodmares; a stallion station the stallions; a farm without suffix none.
TEST_F(VisitsTest, SummaryPanelsBySuffixKind)
{
    SummaryKind kinds[2];
    const uint32_t breeding = FarmOfSuffix({1, 2}, false);
    ASSERT_NE(breeding, kFarmNone);
    EXPECT_EQ(FarmSummaryKinds(breeding, kinds), 1u);
    EXPECT_EQ(kinds[0], SummaryKind::FarmBroodmares);
    const uint32_t station = FarmOfSuffix({3, 4}, true);
    ASSERT_NE(station, kFarmNone);
    EXPECT_EQ(FarmSummaryKinds(station, kinds), 1u);
    EXPECT_EQ(kinds[0], SummaryKind::FarmStallions);
    // The breeding farm given a stallion of the station.
    uint16_t stallions[kStallionCount + 1];
    ASSERT_GT(ListStallionsAtFarm(1u << 31, station, stallions), 0u);
    SetStallionFarm(stallions[0], breeding);
    ASSERT_EQ(FarmSummaryKinds(breeding, kinds), 2u);
    EXPECT_EQ(kinds[0], SummaryKind::FarmStallions);
    EXPECT_EQ(kinds[1], SummaryKind::FarmBroodmares);
    SetFarmSuffixKind(breeding, 0);
    EXPECT_EQ(FarmSummaryKinds(breeding, kinds), 0u);
}

// The best two of an owner: none, one, two of the horses the summary lists, by (10 - age) x
// earnings, largest first.
TEST_F(VisitsTest, TheBestTwoNoneOneAndTwo)
{
    uint16_t horses[10001];
    const uint32_t owner = 3;
    const uint32_t n = ListRaceHorsesOfOwner(1u << 31 | 1u << 29 | 1u << 28, owner, horses);
    ASSERT_GE(n, 3u);
    for (uint32_t i = 0; i < n; ++i) SetRaceHorseOwner(horses[i], 200);
    EXPECT_EQ(FindSummaryBest(SummaryKind::OwnerHorses, owner).count, 0u);
    SetRaceHorseOwner(horses[0], owner);
    SummaryBest best = FindSummaryBest(SummaryKind::OwnerHorses, owner);
    ASSERT_EQ(best.count, 1u);
    EXPECT_EQ(best.ids[0], horses[0]);
    EXPECT_EQ(best.ids[1], 10000u);
    for (uint32_t i = 1; i < 3; ++i) SetRaceHorseOwner(horses[i], owner);
    best = FindSummaryBest(SummaryKind::OwnerHorses, owner);
    ASSERT_EQ(best.count, 2u);
    const auto key = [](uint32_t h) { return uint64_t(10 - GetRaceHorseAge(h)) * GetRaceHorseTotalEarnings(h); };
    EXPECT_GE(key(best.ids[0]), key(best.ids[1]));
    for (uint32_t i = 0; i < 3; ++i)
        if (horses[i] != best.ids[0] && horses[i] != best.ids[1]) {
            EXPECT_LE(key(horses[i]), key(best.ids[1]));
        }
}

// February's second week opens the farm's side buttons in the first year; any date in a later
// year.
TEST_F(VisitsTest, TheFarmButtonsOpenInFebruarysSecondWeek)
{
    struct Case {
        uint32_t year, month, week;
        int open;
    };
    const Case cases[] = {{0, 0, 3, 0}, {0, 1, 0, 0}, {0, 1, 1, 1}, {0, 5, 0, 1}, {1, 0, 0, 1}};
    for (const Case& c : cases) {
        SetVisitDate(c.year, c.month, c.week);
        EXPECT_EQ(IsDatePast(1, 0), c.open) << c.year << " " << c.month << " " << c.week;
    }
}

// The four visits played: each visit's group runs first; a stallion station's young-horse
// button with none there says 6004; the owner's empty race-horse list says 6021; the trainer's
// list of the player's horses, empty, 6076; the right button leaves with the farewell.
TEST_F(VisitsTest, TheFourVisitsPlayed)
{
    SetVisitDate(0, 1, 2);
    const uint32_t farm = FarmOfSuffix({1, 2}, true);
    const uint32_t station = FarmOfSuffix({3, 4}, true);
    ASSERT_NE(farm, kFarmNone);
    ASSERT_NE(station, kFarmNone);
    uint16_t ids[kFoalCount + 1];
    const uint32_t stationFoals = ListFoalsAtFarm(1u << 31, station, ids);
    for (uint32_t i = 0; i < stationFoals; ++i) SetFoalFarm(ids[i], farm);
    const uint32_t owner = 5, trainer = 60;
    uint16_t horses[10001];
    const uint32_t n = ListRaceHorsesOfOwner(0, owner, horses);
    for (uint32_t i = 0; i < n; ++i) SetRaceHorseOwner(horses[i], 200);
    const uint32_t managed = ListManagedHorsesOfTrainer(0, trainer, horses);
    for (uint32_t i = 0; i < managed; ++i) SetRaceHorseTrainer(horses[i], trainer + 1);

    struct Play {
        const char* name;
        std::function<void()> visit;
        VisitKind kind;
        int32_t button;  // -1 none
        uint32_t empty, farewell, first;
    };
    const Play plays[] = {
        {"visit_farm", [&] { RunFarmVisit(farm); }, VisitKind::Farm, -1, 0, msg::kVisitFarmFarewell, 0},
        {"visit_station", [&] { RunFarmVisit(station); }, VisitKind::Farm, 2, msg::kVisitFarmNoFoals, msg::kVisitFarmFarewell, 0},
        {"visit_owner", [&] { RunOwnerVisit(owner); }, VisitKind::Owner, 0, msg::kVisitOwnerNoHorses, msg::kVisitOwnerFarewell,
         msg::kOwnerTalkGreeting},
        {"visit_trainer", [&] { RunTrainerVisit(trainer); }, VisitKind::Trainer, 0, msg::kVisitTrainerNoPlayerHorses,
         msg::kVisitTrainerFarewell, 0},
    };
    for (const Play& p : plays) {
        SCOPED_TRACE(p.name);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.leavesVisits = false;
        PumpSteps s;
        responder.onPump = [&] { s.Pump(); };
        size_t saidBeforeInput = 0;
        s.Add(VisitIdle, [&] {
            saidBeforeInput = responder.Messages().size();
            hl::WriteFrontBufferPng(kVisitsOut + p.name + ".png");
            if (p.button >= 0) {
                const Point b = SideButton(p.kind, uint32_t(p.button));
                hl::Play(ClickAtPoint(b.x, b.y));
            } else {
                hl::Play(ClickAtPoint(400, 300, 2));
            }
        });
        // Once the empty list's word is said and the panels are back: the right button.
        const auto heard = [&] {
            const std::vector<uint32_t> m = responder.Messages();
            return std::find(m.begin(), m.end(), p.empty) != m.end();
        };
        const auto panelsBack = [] { return answering::TopAs<VisitScreen>()->side->state == kPanelShown; };
        if (p.button >= 0)
            s.Add([&] { return VisitIdle() && heard() && panelsBack(); }, [&] { hl::Play(ClickAtPoint(400, 300, 2)); });
        p.visit();
        EXPECT_TRUE(s.Done());
        EXPECT_TRUE(responder.Failures().empty());
        const std::vector<uint32_t> said = BlockSix(responder);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), p.farewell);
        // The visit's talk came before the player's first input.
        if (p.first) {
            ASSERT_GT(saidBeforeInput, 0u);
            EXPECT_EQ(said[0], p.first);
        }
        if (p.empty) {
            EXPECT_EQ(said[said.size() - 2], p.empty);
        }
        EXPECT_EQ(answering::TopAs<VisitScreen>(), nullptr);
    }
}

namespace {

// The young horse the shown card holds (its picture panel's), or the none id when no card shows.
uint16_t ShownCardFoal()
{
    DisplayContext* dc = answering::MainContext();
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        const Window* window = answering::CastTo<Window>(w);
        if (!window || (window->id & 0x0FFF) != 225 || !(window->style & kStyleShown)) continue;
        for (HotSpot* c = window->firstChild; c; c = c->link2)
            if (const FoalPicturePanel* picture = dynamic_cast<const FoalPicturePanel*>(c)) return uint16_t(picture->entity);
    }
    return kNoFoal;
}

// The card on top, its own loop the innermost, its panels in, nothing said over it.
bool CardIdle()
{
    const Window* card = answering::CastTo<Window>(answering::MainContext()->top);
    return card && (card->id & 0x0FFF) == 225 && (ModalLoop::InnermostLoopWindowId() & 0x0FFF) == 225 && g_Screen.nesting == 0 &&
           !Panel::IsAnyChildSliding(*const_cast<Window*>(card)) && !g_MessageWindow.IsShown() && !answering::IsClickPrompt();
}

// The young-horse list on top, slid in, its own loop running (one deeper than the visit's),
// nothing said over it.
bool FoalListIdle(int32_t visitDepth)
{
    FamilyListWindow* window = answering::TopAs<FamilyListWindow>();
    return window && window->list && !Panel::IsAnyChildSliding(*window) && g_Screen.nesting == 0 &&
           g_ModalDepth == visitDepth + 1 && !g_MessageWindow.IsShown();
}

}  // namespace

// A visit to an owner who holds young horses, played as the player plays it: his young horses
// opened from the visit's side button, a row clicked, the cards browsed with the card's arrows,
// one bought by the card's buy button with the owner's price and the secretary's advice
// answered yes; then the visit left by the right button. The money falls by the price the owner
// named, the horse stands at farm 41 in the player's slots, the seller holds it no more, and a
// price of 20,000 or more is in the chronology.
TEST_F(VisitsTest, AnOwnersYearlingBoughtThroughTheScreens)
{
    SetVisitDate(0, 1, 2);
    // An owner whose share lets him sell: he holds at least four fifths of his share of an age
    // (in February of the first year his young horses are all of the second year) and his share
    // is below the market; friendship enough for any but his best.
    // The horse bought is his lowest of the age in his order of regard; it and the row above it
    // stand in the list's first page, which shows his young horses in id order.
    uint32_t seller = kOwnerNone;
    uint16_t target = kNoFoal;
    for (uint32_t o = 0; o < 40 && seller == kOwnerNone; ++o) {
        if (o == kPlayerOwner || IsOwnerSlotFree(o)) continue;
        uint16_t ids[kFoalCount + 1];
        const uint32_t n = ListFoalsOfOwner(1u << 31, o, ids);
        for (uint32_t a = 1; a <= 2 && seller == kOwnerNone; ++a) {
            const auto first = std::find_if(ids, ids + n, [&](uint16_t id) { return GetFoalAge(id) == a; });
            const uint32_t held = uint32_t(std::count_if(ids, ids + n, [&](uint16_t id) { return GetFoalAge(id) == a; }));
            if (held < 3 || held < GetOwnerFoalQuota(o, a) * 80 / 100 || IsOwnerQuotaAboveMarket(o, *first)) continue;
            std::vector<uint16_t> order(ids, ids + n);
            std::stable_sort(order.begin(), order.end(), [&](uint16_t x, uint16_t y) { return AppraiseFoal(o, x) > AppraiseFoal(o, y); });
            uint16_t lowest = kNoFoal;
            for (uint16_t id : order)
                if (GetFoalAge(id) == a) lowest = id;
            if (std::find(ids, ids + n, lowest) - ids >= kListVisibleRows - 1) continue;
            seller = o;
            target = lowest;
        }
    }
    ASSERT_NE(seller, kOwnerNone);
    ASSERT_NE(target, kNoFoal);
    SetOwnerFriendship(seller, 100);
    const uint32_t price = GetFoalPrice(target, 1, kPlayerOwner);
    ASSERT_GT(price, 0u);
    // Regard enough for the price, money for it and the reserve.
    if (!IsFoalPriceAcceptable(price, 100, GetOwnerFame(kPlayerOwner))) SetOwnerFame(kPlayerOwner, 50);
    if (GetMoney() < price + 3000) SetMoney(price + 3000);
    const uint32_t money = GetMoney();
    const uint32_t entries = CountChronologyEntries();
    uint16_t before[kFoalCount + 1];
    const uint32_t sellerHeld = ListFoalsOfOwner(1u << 31, seller, before);

    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.leavesVisits = false;
    responder.answersLists = false;
    responder.servesRaceHorseWindow = false;
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Yes()};
    uint32_t priceSaid = 0;
    responder.onScreen = [&](const std::string&, Shown what) {
        const std::vector<uint32_t> said = responder.Messages();
        if (what == Shown::Box && !said.empty() && said.back() == msg::kFoalSalePriceAsk) {
            priceSaid = g_MessageEngine.GetNumber(0);
            responder.SaveFrameSoon(kVisitsOut + "visit_owner_buy_price.png", 10);
        }
    };
    PumpSteps s;
    responder.onPump = [&] { s.Pump(); };
    std::vector<uint16_t> cardsSeen;
    int32_t targetRow = -1, startRow = -1;
    uint16_t startFoal = kNoFoal;
    int32_t visitDepth = 0;
    s.Add(VisitIdle, [&] {
        visitDepth = g_ModalDepth;
        hl::WriteFrontBufferPng(kVisitsOut + "visit_owner_buy.png");
        const Point b = SideButton(VisitKind::Owner, 1);
        hl::Play(ClickAtPoint(b.x, b.y));
    });
    // The list slid in: the row above the horse (or below it, when it stands first) is clicked.
    s.Add([&] { return FoalListIdle(visitDepth); },
          [&] {
              hl::WriteFrontBufferPng(kVisitsOut + "visit_owner_buy_list.png");
              FamilyListView* list = answering::ShownFamilyList();
              for (int32_t r = 0; r < list->view.rowCount; ++r)
                  if (list->ids[r] == target) targetRow = r;
              ASSERT_GE(targetRow, 0);
              startRow = targetRow > 0 ? targetRow - 1 : targetRow + 1;
              ASSERT_LT(startRow, list->view.rowCount);
              startFoal = list->ids[startRow];
              const int32_t top = list->view.topRow;
              ASSERT_TRUE(startRow >= top && startRow < top + kListVisibleRows) << "the row is out of sight";
              const int32_t y = kListShownY + kListHighlightTop + 12 + kListRowHeight * (startRow - top);
              hl::Play(hl::Script().MoveTo(200, y).Wait(200).Press(200, y).Wait(60).Release(200, y).Wait(300));
          });
    // The card of the row, then the arrow towards the horse.
    s.Add([&] { return CardIdle(); },
          [&] {
              cardsSeen.push_back(ShownCardFoal());
              hl::WriteFrontBufferPng(kVisitsOut + "visit_owner_buy_card_first.png");
              // The arrows' and the buy button's upper parts: the pedigree panel covers them from y 256.
              const Point arrow = startRow < targetRow ? Point(356 + 384 + 21, 244) : Point(356 + 342 + 21, 244);
              hl::Play(ClickAtPoint(arrow.x, arrow.y));
          });
    s.Add([&] { return CardIdle() && ShownCardFoal() != cardsSeen.back(); },
          [&] {
              cardsSeen.push_back(ShownCardFoal());
              hl::WriteFrontBufferPng(kVisitsOut + "visit_owner_buy_card.png");
              // The card's buy button.
              hl::Play(ClickAtPoint(356 + 276 + 32, 244));
          });
    // Bought: the card and the list are gone, the visit's panels back; the right button leaves.
    s.Add([&] { return VisitIdle() && answering::TopAs<VisitScreen>()->side->state == kPanelShown; },
          [&] {
              hl::WriteFrontBufferPng(kVisitsOut + "visit_owner_buy_after.png");
              hl::Play(ClickAtPoint(400, 300, 2));
          });
    RunOwnerVisit(seller);
    EXPECT_TRUE(s.Done()) << "steps done: " << s.next;
    for (const std::string& f : responder.Failures()) ADD_FAILURE() << f;
    ASSERT_EQ(cardsSeen.size(), 2u);
    EXPECT_EQ(cardsSeen[0], startFoal);
    EXPECT_EQ(cardsSeen[1], target);

    // What was said: the greeting first, the dealing, the farewell last.
    const std::vector<uint32_t> said = BlockSix(responder);
    ASSERT_GE(said.size(), 5u);
    EXPECT_EQ(said.front(), msg::kOwnerTalkGreeting);
    const std::vector<uint32_t> dealing(said.end() - 5, said.end());
    EXPECT_EQ(dealing, (std::vector<uint32_t>{msg::kFoalSalePriceAsk, msg::kFoalBuyAdvice, msg::kFoalBuyDone,
                                              msg::kFoalSaleFarewell, msg::kVisitOwnerFarewell}));
    // The price said is the price paid.
    EXPECT_EQ(priceSaid, price);
    char priceText[32];
    FormatToBuffer(priceText, "%k円", price);
    EXPECT_TRUE(responder.Saw(priceText)) << responder.All();
    EXPECT_EQ(GetMoney(), money - priceSaid);
    EXPECT_EQ(GetFoalOwner(target), kPlayerOwner);
    EXPECT_EQ(GetFoalFarm(target), kPlayerFarm);
    EXPECT_LT(FindFoalSlot(target), kFoalSlotNone);
    uint16_t own[kFoalCount + 1];
    const uint32_t owned = ListPlayerFoals(0, own);
    EXPECT_NE(std::find(own, own + owned, target), own + owned);
    uint16_t after[kFoalCount + 1];
    const uint32_t sellerHolds = ListFoalsOfOwner(1u << 31, seller, after);
    EXPECT_EQ(sellerHolds, sellerHeld - 1);
    EXPECT_EQ(std::find(after, after + sellerHolds, target), after + sellerHolds);
    // The chronology: the purchase from 20,000 on.
    EXPECT_EQ(CountChronologyEntries(), entries + (price >= kFoalPurchaseNewsPrice ? 1u : 0u));
    if (price >= kFoalPurchaseNewsPrice) {
        const ChronologyEntry* entry = GetChronologyEntry(CountChronologyEntries() - 1);
        EXPECT_EQ(GetChronologyEntryKind(entry), 0u);
        EXPECT_NE(std::string(GetChronologyEntryText(entry)).find(GetFoalProvisionalName(target, 0)), std::string::npos);
    }
    EXPECT_EQ(answering::TopAs<VisitScreen>(), nullptr);
}

// The price against the seller's regard for the player (fame / 50 + friendship x 30).
TEST(FoalPurchaseRules, ThePriceAgainstTheRegard)
{
    struct Case {
        uint32_t price, friendship, fame;
        bool accepted;
    };
    const Case cases[] = {
        {4999, 20, 0, true},      {5000, 40, 0, false},     {5000, 40, 50, true},     {9999, 40, 50, true},
        {10000, 50, 0, false},    {10000, 50, 50, true},    {19999, 50, 50, true},    {20000, 67, 0, true},
        {20000, 66, 1000, false}, {29999, 66, 1050, true},  {30000, 83, 0, false},    {39999, 83, 500, false},
        {39999, 83, 550, true},   {40000, 100, 0, false},   {40000, 100, 50, true},   {999900, 100, 49, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFoalPriceAcceptable(c.price, c.friendship, c.fame), c.accepted)
            << c.price << " " << c.friendship << " " << c.fame;
    EXPECT_EQ(FoalPriceRegardNeeded(5000), 1200u);
    EXPECT_EQ(FoalPriceRegardNeeded(40000), 3000u);
}

class FoalPurchaseTest : public VisitsTest {
protected:
    static constexpr size_t kSellerHorses = 20;
    // The seller's young horses made twenty of one age (the age with most young horses about);
    // the list in the seller's appraisal order.
    std::vector<uint16_t> TenYearlings(uint32_t seller)
    {
        uint16_t ids[kFoalCount + 1];
        uint32_t n = ListFoalsOfOwner(1u << 31, seller, ids);
        for (uint32_t i = 0; i < n; ++i) SetFoalOwner(ids[i], 200);
        const uint32_t ones = ListFoals(1u << 31 | FoalAgeQueryFlag(1), ids);
        age = ones >= 40 ? 1 : 2;
        n = ListFoals(1u << 31 | FoalAgeQueryFlag(age), ids);
        std::vector<uint16_t> mine;
        for (uint32_t i = 0; i < n && mine.size() < kSellerHorses; ++i)
            if (GetFoalOwner(ids[i]) != kPlayerOwner) {
                SetFoalOwner(ids[i], seller);
                mine.push_back(ids[i]);
            }
        std::stable_sort(mine.begin(), mine.end(),
                         [&](uint16_t a, uint16_t b) { return AppraiseFoal(seller, a) > AppraiseFoal(seller, b); });
        return mine;
    }
    // A horse from the lower half of a seller's twenty who is the player's best friend, the
    // player at the top of the fame scale: only the funds and the player's own horses decide.
    uint32_t FoalOfAWillingSeller(uint32_t seller)
    {
        const std::vector<uint16_t> order = TenYearlings(seller);
        EXPECT_EQ(order.size(), 20u);
        SetOwnerFriendship(seller, 100);
        SetOwnerFame(kPlayerOwner, 50000);
        return order.size() > 15 ? order[15] : kFoalCount;
    }
    uint32_t age = 1;
};

// The seller by the foal's place among his twenty young horses and his friendship: the first
// four never, the fifth and sixth with 80, the seventh and eighth with 60, the ninth to eleventh
// with 40, the lower half always (from 20); below 20 none.
TEST_F(FoalPurchaseTest, TheSellersWillingness)
{
    const uint32_t seller = 7;
    const std::vector<uint16_t> order = TenYearlings(seller);
    ASSERT_EQ(order.size(), 20u);
    ASSERT_LE(GetOwnerFoalQuota(seller, age) * 80 / 100, 20u) << "the seller has fewer than his share";
    struct Case {
        uint32_t place, friendship;
        int willing;
        uint32_t refusal;
    };
    const Case cases[] = {
        {19, 19, 0, msg::kFoalSaleNoFriendship}, {0, 100, 0, msg::kFoalSaleBest},       {3, 100, 0, msg::kFoalSaleBest},
        {4, 79, 0, msg::kFoalSaleNeeds80},        {5, 80, 1, 0},                         {6, 59, 0, msg::kFoalSaleNeeds60},
        {7, 60, 1, 0},                             {8, 39, 0, msg::kFoalSaleNeeds40},     {10, 40, 1, 0},
        {10, 20, 0, msg::kFoalSaleNeeds40},        {11, 20, 1, 0},                        {19, 20, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "place " << c.place << " friendship " << c.friendship);
        SetOwnerFriendship(seller, c.friendship);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        g_MessageWindow.Open(OwnerToPersonId(seller), nullptr, g_MainWindowHandle);
        EXPECT_EQ(IsOwnerWillingToSellFoal(seller, order[c.place]), c.willing);
        g_MessageWindow.Close();
        EXPECT_EQ(BlockSix(responder), c.refusal ? std::vector<uint32_t>{c.refusal} : std::vector<uint32_t>{});
    }
}

// Funds equal to the price pass, and the secretary warns (6034); no there drops it. With 3000
// more she advises (6035); yes: the horse is the player's at farm 41 in his slots, paid, and
// counted among the month's purchases. More than 20 yearlings held: refused (6030); a price
// above the money: refused (6029).
TEST_F(FoalPurchaseTest, TheFundsTheAdviceAndTheTransfer)
{
    const uint32_t seller = 7;
    const uint32_t foal = FoalOfAWillingSeller(seller);
    ASSERT_LT(foal, kFoalCount);
    ASSERT_EQ(GetOwnerFame(kPlayerOwner), 50000u);
    const uint32_t price = GetFoalPrice(foal, 1, kPlayerOwner);
    ASSERT_GT(price, 0u);
    ASSERT_FALSE(IsOwnerQuotaAboveMarket(seller, foal));

    SetMoney(price - 100);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        EXPECT_EQ(BuyYoungHorseFromOwner(foal), 0);
        EXPECT_EQ(BlockSix(responder), std::vector<uint32_t>{msg::kFoalBuyNoMoney});
    }
    SetMoney(price);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::No()};
        EXPECT_EQ(BuyYoungHorseFromOwner(foal), 0);
        EXPECT_TRUE(responder.Failures().empty());
        EXPECT_EQ(BlockSix(responder),
                  (std::vector<uint32_t>{msg::kFoalSalePriceAsk, msg::kFoalBuyAdviceTight, msg::kFoalBuyDropped}));
        EXPECT_EQ(GetMoney(), price);
        EXPECT_EQ(GetFoalOwner(foal), seller);
    }
    // The player with 21 young horses of that age of his own.
    {
        uint16_t ids[kFoalCount + 1];
        const uint32_t n = ListFoals(1u << 31 | FoalAgeQueryFlag(age), ids);
        std::vector<uint16_t> given;
        for (uint32_t i = 0; i < n && given.size() < 21; ++i)
            if (GetFoalOwner(ids[i]) != seller && GetFoalOwner(ids[i]) != kPlayerOwner) {
                given.push_back(ids[i]);
                SetFoalOwner(ids[i], kPlayerOwner);
            }
        ASSERT_EQ(given.size(), 21u);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        EXPECT_EQ(BuyYoungHorseFromOwner(foal), 0);
        EXPECT_EQ(BlockSix(responder), std::vector<uint32_t>{msg::kFoalBuyTooMany});
        for (uint16_t id : given) SetFoalOwner(id, 200);
    }
    SetMoney(price + 3000);
    const uint32_t purchases = GetMonthlyYoungHorsePurchases();
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Yes()};
    EXPECT_EQ(BuyYoungHorseFromOwner(foal), 1);
    EXPECT_TRUE(responder.Failures().empty());
    EXPECT_EQ(BlockSix(responder), (std::vector<uint32_t>{msg::kFoalSalePriceAsk, msg::kFoalBuyAdvice, msg::kFoalBuyDone,
                                                          msg::kFoalSaleFarewell}));
    EXPECT_EQ(GetMoney(), 3000u);
    EXPECT_EQ(GetFoalOwner(foal), kPlayerOwner);
    EXPECT_EQ(GetFoalFarm(foal), kPlayerFarm);
    EXPECT_EQ(GetFoalAcquisition(foal), 2u);
    EXPECT_EQ(GetMonthlyYoungHorsePurchases(), purchases + price);
    uint16_t own[kFoalCount + 1];
    const uint32_t owned = ListPlayerFoals(0, own);
    EXPECT_NE(std::find(own, own + owned, foal), own + owned);
}

// Twenty young horses of the foal's age and twenty others fill the player's forty slots: twenty
// of the age pass the count of that age, yet the owner refuses (6030) before any question, and no
// money moves.
TEST_F(FoalPurchaseTest, NoSlotLeftRefusesBeforeTheMoneyMoves)
{
    const uint32_t seller = 7;
    const uint32_t foal = FoalOfAWillingSeller(seller);
    ASSERT_LT(foal, kFoalCount);
    const uint32_t price = GetFoalPrice(foal, 1, kPlayerOwner);
    SetMoney(price + 3000);
    // Forty others of the age (the new game's world holds one age only): twenty made the other age.
    uint16_t ids[kFoalCount + 1];
    const uint32_t n = ListFoals(1u << 31 | FoalAgeQueryFlag(age), ids);
    uint32_t given = 0;
    for (uint32_t i = 0; i < n && given < kFoalSlotCount; ++i) {
        if (GetFoalOwner(ids[i]) == seller || GetFoalOwner(ids[i]) == kPlayerOwner) continue;
        if (given >= 20) SetFoalAge(ids[i], 3 - age);
        SetFoalOwner(ids[i], kPlayerOwner);
        ASSERT_LT(AcquireFoalSlot(ids[i]), kFoalSlotCount);
        ++given;
    }
    ASSERT_EQ(given, kFoalSlotCount);
    ASSERT_EQ(ListFoalsOfOwner(FoalAgeQueryFlag(age), kPlayerOwner, ids), 20u);
    ASSERT_FALSE(HasFreeFoalSlot());
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(BuyYoungHorseFromOwner(foal), 0);
    EXPECT_EQ(BlockSix(responder), std::vector<uint32_t>{msg::kFoalBuyTooMany});
    EXPECT_TRUE(responder.Failures().empty());
    EXPECT_EQ(GetMoney(), price + 3000);
    EXPECT_EQ(GetFoalOwner(foal), seller);
    EXPECT_EQ(FindFoalSlotAny(foal), kFoalSlotNone);
}

// The chronology's entry from 20,000 on.
TEST_F(FoalPurchaseTest, TheChronologyFromTwentyThousand)
{
    const uint32_t seller = 7;
    const std::vector<uint16_t> order = TenYearlings(seller);
    ASSERT_EQ(order.size(), 20u);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(NoteFoalPurchase(order[0], seller, 19999), 0);
    std::vector<uint32_t> said = responder.Messages();
    EXPECT_EQ(std::count(said.begin(), said.end(), 34019u), 0);
    EXPECT_EQ(NoteFoalPurchase(order[0], seller, 20000), 1);
    said = responder.Messages();
    EXPECT_EQ(std::count(said.begin(), said.end(), 34019u), 1);
}
