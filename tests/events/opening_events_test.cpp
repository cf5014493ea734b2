// The opening weeks of a new game: the manager by location, the starting horses' rules and
// their preparation, the neighbour's prices and sales, the manager's question that is asked
// until it is answered yes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/jockeys.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "events/opening_events.h"
#include "framework/draw_trace.h"
#include "framework/formatted_print.h"
#include "game/home_screen.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/selection_window.h"
#include "screens/lists/list_family.h"
#include "ui/message_engine.h"
#include "support/answering.h"
#include "support/money_bar_trace.h"
#include "ui/list_box.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

using OpeningEvents = NewGame;

TEST_F(OpeningEvents, ManagerByLocationOfThePlayersFarm)
{
    const uint32_t expected[7] = {0, 1, 0, 2, 1, 4, 4};
    for (uint32_t location = 0; location < 7; ++location)
        EXPECT_EQ(StartingManagerForLocation(location), expected[location]) << location;
}

// The first 3- or 4-year-old candidate of the generated world.
uint32_t FirstCandidate(uint32_t age)
{
    for (uint32_t h = 0; h < 2900; ++h)
        if (IsStartingHorseCandidate(h) && GetRaceHorseAge(h) == age) return h;
    return kNoStartingHorse;
}

TEST_F(OpeningEvents, StartingHorseCandidatesFollowEveryRule)
{
    const StartingHorseLists lists = DrawStartingHorseLists();
    ASSERT_EQ(lists.olderCount, kStartingListSize);
    ASSERT_EQ(lists.youngerCount, kStartingListSize);
    for (uint32_t i = 0; i < kStartingListSize; ++i) {
        EXPECT_EQ(GetRaceHorseAge(lists.older[i]), 4u);
        EXPECT_EQ(GetRaceHorseAge(lists.younger[i]), 3u);
    }
    const uint32_t h = FirstCandidate(3);
    ASSERT_LT(h, kNoStartingHorse);
    const uint32_t bound = 2 * GetFarmManagerAppraisalLevel(GetFarmManager(kPlayerFarm)) + 55;
    // Each fault alone leaves the horse out; the horse restored is a candidate again.
    struct Case {
        const char* what;
        void (*plant)(uint32_t h, uint32_t bound);
    } cases[] = {
        {"aged 5", [](uint32_t x, uint32_t) { SetRaceHorseAgeField(x, 2); }},
        {"started once", [](uint32_t x, uint32_t) { SetRaceHorseTurfFinishes(x, 3, 1); }},
        {"home-bred", [](uint32_t x, uint32_t) { SetRaceHorseAcquisition(x, 1); }},
        {"too fast", [](uint32_t x, uint32_t b) { SetRaceHorseSpeed(x, b + 1); }},
    };
    for (const Case& c : cases) {
        const uint32_t age = GetRaceHorseAgeField(h), speed = GetRaceHorseSpeed(h), acq = GetRaceHorseAcquisition(h);
        c.plant(h, bound);
        EXPECT_EQ(IsStartingHorseCandidate(h), 0u) << c.what;
        SetRaceHorseAgeField(h, age);
        SetRaceHorseSpeed(h, speed);
        SetRaceHorseAcquisition(h, acq);
        ClearRaceHorseTurfFinishes(h);
        EXPECT_EQ(IsStartingHorseCandidate(h), 1u) << c.what;
    }
    SetRaceHorseSpeed(h, bound);
    EXPECT_EQ(IsStartingHorseCandidate(h), 1u) << "speed at the bound";
}

TEST_F(OpeningEvents, PreparationRaisesAndCapsTheAbilities)
{
    const uint32_t h = FirstCandidate(4);
    ASSERT_LT(h, kNoStartingHorse);
    struct Case {
        uint32_t speed, growth, type, expectedSpeed, expectedGrowth, expectedType;
    } cases[] = {{40, 90, 3, 65, 100, 2}, {15, 10, 0, 50, 50, 1}, {30, 40, 2, 60, 60, 1}};
    for (const Case& c : cases) {
        SetRaceHorseSpeed(h, c.speed);
        SetRaceHorseGrowthReserve(h, c.growth);
        SetRaceHorseGrowthType(h, c.type);
        PrepareStartingHorse(h, 3, true);
        EXPECT_EQ(GetRaceHorseSpeed(h), c.expectedSpeed) << c.speed;
        EXPECT_EQ(GetRaceHorseGrowthReserve(h), c.expectedGrowth) << c.growth;
        EXPECT_EQ(GetRaceHorseGrowthType(h), c.expectedType) << c.type;
    }
    EXPECT_EQ(GetRaceHorseOwner(h), kPlayerOwner);
    EXPECT_EQ(GetRaceHorseFarm(h), kPlayerFarm);
    EXPECT_EQ(GetRaceHorseTrainer(h), 3u);
    EXPECT_EQ(GetRaceHorseFinishCounts(h), 0u);
    EXPECT_LT(ManagedHorseSlot(h), kManagedHorseCount);
}

// The departure's introduction shows the jockey who will ride and whom the plan asks for: the
// trainer's stable jockey (his own, 7217); from a trainer without a jockey of his own the one
// the horse's plan already asks for (7221), not a promise of a jockey never shown; with no race
// planned, nobody and no promise.
TEST_F(OpeningEvents, TheDepartureIntroducesTheJockeyThePlanAsksFor)
{
    SetAutoAdvanceWeeks(0);
    uint32_t horse = kNoStartingHorse;
    for (uint32_t h = 0; h < 2900 && horse == kNoStartingHorse; ++h)
        if (IsStartingHorseCandidate(h) && GetRaceHorseAge(h) == 4 && IsRaceCodeValid(uint16_t(GetRaceHorseNextRace(h))))
            horse = h;
    ASSERT_LT(horse, kNoStartingHorse);
    const uint16_t race = uint16_t(GetRaceHorseNextRace(horse));
    const uint32_t trainer = 3, stableJockey = 5;
    enum class Rider { Own, Planned, None };
    for (const Rider rider : {Rider::Own, Rider::Planned, Rider::None}) {
        SCOPED_TRACE(int(rider));
        SetTrainerStableJockey(trainer, rider == Rider::Own ? stableJockey : kJockeyNone);
        for (uint32_t k = 0; k < 2; ++k) SetTrainerSubJockey(trainer, k, kJockeyNone);
        SetRaceHorseNextRace(horse, rider == Rider::None ? kRaceCodeNone : race, 0);
        PrepareStartingHorse(horse, trainer, true);
        const uint32_t slot = ManagedHorseSlot(horse);
        ASSERT_LT(slot, kManagedHorseCount);
        const uint32_t planned = GetManagedHorseJockey(slot);
        const uint32_t expected = rider == Rider::Own ? stableJockey : planned;
        if (rider == Rider::Planned) {
            ASSERT_LT(planned, kJockeyNone);
        }
        if (rider == Rider::None) {
            ASSERT_EQ(planned, kJockeyNone);
        }
        uint32_t introduced = kJockeyNone, plannedWhileIntroduced = kJockeyNone;
        DialogueRecorder r(DialogueRecorder::Mode::Default);
        r.onScreen = [&](const std::string&, Shown what) {
            if (what == Shown::Prompt && !r.transcript.empty() && r.transcript.back().message == msg::kDepartureJockeyGreeting) {
                introduced = g_MessageEngine.GetJockeySubject(0);
                // The horse's window under the talk draws its schedule from the plan.
                plannedWhileIntroduced = GetManagedHorseJockey(slot);
            }
        };
        g_EventManager.RunEventBody(1, 10);
        std::vector<uint32_t> said;
        for (const TranscriptLine& line : r.transcript)
            if (line.message == msg::kDepartureTrainerJockey || line.message == msg::kDepartureTrainerBookedJockey ||
                line.message == msg::kDepartureJockeyGreeting)
                said.push_back(line.message);
        const std::vector<uint32_t> wanted =
            rider == Rider::Own       ? std::vector<uint32_t>{msg::kDepartureTrainerJockey, msg::kDepartureJockeyGreeting}
            : rider == Rider::Planned ? std::vector<uint32_t>{msg::kDepartureTrainerBookedJockey, msg::kDepartureJockeyGreeting}
                                      : std::vector<uint32_t>{};
        EXPECT_EQ(said, wanted);
        EXPECT_EQ(introduced, expected);
        if (rider != Rider::None) {
            EXPECT_EQ(plannedWhileIntroduced, expected);
        }
        EXPECT_EQ(GetManagedHorseJockey(slot), expected);
        for (const TranscriptLine& line : r.transcript)
            if (line.message == msg::kDepartureJockeyGreeting) {
                EXPECT_EQ(line.speaker, int32_t(JockeyToPersonId(expected)));
            }
        EXPECT_TRUE(r.Failures().empty());
        // The race named is the one planned, or none.
        EXPECT_EQ(r.Saw(GetRaceName(RaceCodeToIndex(race))), rider != Rider::None);
    }
}

// A mare of the neighbour with her price, quality and pregnancy set.
uint32_t PricedMare(uint32_t priceField, uint32_t quality, uint32_t pregnancy)
{
    const uint32_t farm = FindBestCandidateFarm(ScoreOwnedFarmByRating);
    uint16_t mares[2311];
    QueryBroodmaresAtFarm(farm, nullptr, mares);
    const uint32_t mare = mares[0];
    SetBroodmarePrice(mare, priceField);
    SetBroodmareQuality(mare, quality);
    SetBroodmarePregnancy(mare, pregnancy);
    return mare;
}

TEST_F(OpeningEvents, OpeningPriceCountsQualityAndTheMatesFee)
{
    const uint32_t empty = PricedMare(30, 50, 0);
    // 3000 x 100 / 100 = 3000; x 9 / 1000 = 27; x 100.
    EXPECT_EQ(OpeningBroodmarePrice(empty), 2700u);
    const uint32_t inFoal = PricedMare(30, 50, 1);
    const uint32_t fee = GetStallionStudFee(GetBroodmareMate(inFoal));
    EXPECT_EQ(OpeningBroodmarePrice(inFoal), (3000 + fee) * 9 / 1000 * 100);
}

TEST_F(OpeningEvents, ABroodmareCostingAllTheMoneyIsNotSold)
{
    const uint32_t mare = PricedMare(30, 50, 0);
    const uint32_t price = OpeningBroodmarePrice(mare), farm = GetBroodmareFarm(mare);
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    SetMoney(price);
    EXPECT_EQ(BuyOpeningBroodmare(mare), 0);
    EXPECT_EQ(GetBroodmareFarm(mare), farm);
    EXPECT_EQ(GetMoney(), price);
    SetMoney(price + 1);
    const uint32_t purchases = GetMonthlyMarePurchases();
    r.queue = {ScriptedAnswer::Yes()};
    EXPECT_EQ(BuyOpeningBroodmare(mare), 1);
    EXPECT_EQ(GetBroodmareFarm(mare), kPlayerFarm);
    EXPECT_EQ(GetMoney(), 1u);
    EXPECT_EQ(GetMonthlyMarePurchases(), purchases + price);
    EXPECT_EQ(SpokenMessages(r), (std::vector<uint32_t>{msg::kMareTooExpensive, msg::kMareBuyAsk, msg::kMareBought}));
    EXPECT_TRUE(r.Failures().empty());
}

// The home screen stays behind the offer, its money bar in view while the secretary talks on:
// once the mare is paid for, the bar shows the money left, not the money before.
TEST_F(OpeningEvents, TheMoneyBarShowsTheMoneyLeftOnceTheMareIsPaid)
{
    SetAutoAdvanceWeeks(0);
    const uint32_t mare = PricedMare(30, 50, 0);
    SetMoney(OpeningBroodmarePrice(mare) + 5000);
    SetDrawTrace(true);
    DrawTrace().clear();
    ShowHomeScreen(0, -1);
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    r.queue = {ScriptedAnswer::Yes()};
    EXPECT_EQ(BuyOpeningBroodmare(mare), 1);
    const std::vector<DrawTraceEntry> drawn = DrawTrace();
    SetDrawTrace(false);
    EXPECT_TRUE(r.Failures().empty());
    ASSERT_EQ(GetMoney(), 5000u);
    EXPECT_EQ(LastMoneyBarDrawn(drawn), MoneyBarTexts(GetMoney()));
    CloseHomeScreenToBackdrop(0, 0);
}

TEST_F(OpeningEvents, TheOpeningPriceIsNeverNothing)
{
    // 100 x 50 / 100 = 50; x 9 / 1000 = 0: the least price of all.
    EXPECT_EQ(OpeningBroodmarePrice(PricedMare(1, 0, 0)), 100u);
}

// The whole offer played through: every mare offered in foal, the player takes the first row of
// the list, buys her from her window and says yes. The list's price column, the window's price and
// the seller's line all name the opening price (the foal's stud fee included, as the line says),
// and exactly that price leaves the money.
TEST_F(OpeningEvents, TheBroodmareOfferShowsSaysAndChargesOnePrice)
{
    SetAutoAdvanceWeeks(0);
    const uint32_t farm = FindBestCandidateFarm(ScoreOwnedFarmByRating);
    ASSERT_LT(farm, kNoCandidateFarm);
    uint16_t offer[kOpeningOfferSize];
    const uint32_t n = MakeOpeningBroodmareOffer(farm, offer);
    ASSERT_GE(n, 2u);
    // The dearest stallion, so that the foal's fee makes the opening price differ from her own.
    uint32_t sire = kStallionCount;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && (sire == kStallionCount || GetStallionStudFee(s) > GetStallionStudFee(sire))) sire = s;
    ASSERT_LT(sire, kStallionCount);
    for (uint32_t i = 0; i < n; ++i) {
        SetBroodmarePregnancy(offer[i], 1);
        SetBroodmareMate(offer[i], sire);
        ASSERT_NE(OpeningBroodmarePrice(offer[i]), GetBroodmarePriceValue(offer[i]));
    }
    const uint32_t moneyBefore = 100000;
    SetMoney(moneyBefore);

    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    // The first showing: row 0, bought from her window; the second: left, and yes to going home.
    r.queue = {ScriptedAnswer::List({0}), ScriptedAnswer::Yes(), ScriptedAnswer::List({}), ScriptedAnswer::Yes()};
    std::vector<std::pair<uint16_t, std::string>> listed;  // the first showing's rows
    r.onScreen = [&](const std::string&, Shown what) {
        if (what != Shown::List || !listed.empty()) return;
        FamilyListView* list = answering::ShownFamilyList();
        if (!list) return;
        for (int32_t row = 0; row < list->view.rowCount; ++row) {
            int32_t fit = 0;
            listed.push_back({list->IdAt(row), list->CellText(2, row, fit)});
        }
        r.SaveFrameSoon(TestOutputPath("opening_broodmare_offer_list.png"), 1500);
    };
    // The mare's window as it stands before the buy button: the price it shows.
    uint32_t windowMare = kBroodmareNone, windowPrice = 0;
    r.onPump = [&] {
        const Window* top = answering::TopAs<Window>();
        if (windowMare != kBroodmareNone || !top || (top->id & 0x0FFF) != 218 || r.mareWindows.empty()) return;
        windowMare = r.mareWindows.back();
        windowPrice = GetShownBroodmarePrice(windowMare);
        r.SaveFrameSoon(TestOutputPath("opening_broodmare_offer_window.png"), 1200);
    };
    EXPECT_EQ(FirstBroodmareBody(), 1);
    EXPECT_TRUE(r.Failures().empty()) << ::testing::PrintToString(r.Failures());

    uint32_t bought = kBroodmareNone;
    for (uint32_t i = 0; i < n; ++i)
        if (GetBroodmareFarm(offer[i]) == kPlayerFarm) bought = offer[i];
    ASSERT_LT(bought, kBroodmareNone);
    const uint32_t price = OpeningBroodmarePrice(bought);
    char yen[32];
    FormatToBuffer(yen, "%k円", price);
    // Shown in the list (her row is the first, the dearest asking price) and in her window.
    ASSERT_EQ(listed.size(), n);
    EXPECT_EQ(listed[0].first, bought);
    for (const auto& [mare, text] : listed) {
        char expected[32];
        FormatToBuffer(expected, "%9k円", OpeningBroodmarePrice(mare));
        EXPECT_EQ(text, expected) << mare;
    }
    EXPECT_EQ(windowMare, bought);
    EXPECT_EQ(windowPrice, price);
    // Said, with the reason it is more than her own price.
    EXPECT_TRUE(r.Saw((std::string(yen) + "でお譲りします").c_str())) << r.All();
    EXPECT_TRUE(r.Saw("種付け料も込み")) << r.All();
    // Charged.
    EXPECT_EQ(GetMoney(), moneyBefore - price);
    // Once the offer is over her windows show her own price again.
    EXPECT_EQ(GetShownBroodmarePrice(bought), GetBroodmarePriceValue(bought));
}

// The secretary's closing line tells of the mare that came to the farm, and of none when the
// player went home without one: the offer left twice, bought once, and left with none bought.
TEST_F(OpeningEvents, TheClosingLineTellsOfTheMaresThatCame)
{
    SetAutoAdvanceWeeks(0);
    SetMoney(100000);
    const struct {
        std::vector<ScriptedAnswer> answers;
        bool bought;
    } cases[] = {
        {{ScriptedAnswer::List({0}), ScriptedAnswer::Yes(), ScriptedAnswer::List({}), ScriptedAnswer::Yes()}, true},
        {{ScriptedAnswer::List({}), ScriptedAnswer::Yes()}, false},
    };
    for (const auto& c : cases) {
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        r.queue.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(FirstBroodmareBody(), 1);
        EXPECT_TRUE(r.Failures().empty()) << ::testing::PrintToString(r.Failures());
        const std::vector<uint32_t> said = SpokenMessages(r);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), msg::kMaresDone) << c.bought;
        EXPECT_EQ(r.Saw("牧場に繁殖牝馬がやってきました"), c.bought) << r.All();
        EXPECT_EQ(r.Saw("繁殖牝馬は、またいい出会い"), !c.bought) << r.All();
    }
}

TEST_F(OpeningEvents, TheOfferHoldsYoungAffordableMaresOfTheFarm)
{
    const uint32_t farm = FindBestCandidateFarm(ScoreOwnedFarmByRating);
    ASSERT_LT(farm, kNoCandidateFarm);
    uint16_t offer[kOpeningOfferSize];
    const uint32_t n = MakeOpeningBroodmareOffer(farm, offer);
    EXPECT_LE(n, kOpeningOfferSize);
    for (uint32_t i = 0; i < kOpeningOfferSize; ++i) {
        if (i >= n) {
            EXPECT_EQ(offer[i], 2310u);
            continue;
        }
        EXPECT_EQ(GetBroodmareFarm(offer[i]), farm);
        EXPECT_LT(GetBroodmareAge(offer[i]), 16u);
        EXPECT_LT(GetBroodmarePriceValue(offer[i]), 4000u);
    }
    // With only two young mares at the farm, the offer is those two (when cheap enough).
    uint16_t mares[2311];
    const uint32_t all = QueryBroodmaresAtFarm(farm, nullptr, mares);
    for (uint32_t i = 0; i < all; ++i) SetBroodmareAgeField(mares[i], i < 2 ? 1 : 15);
    for (uint32_t i = 0; i < 2 && i < all; ++i) SetBroodmarePrice(mares[i], 10);
    EXPECT_EQ(MakeOpeningBroodmareOffer(farm, offer), std::min(all, 2u));
    EXPECT_EQ(offer[2], 2310u);
}

TEST_F(OpeningEvents, TheManagersQuestionComesBackUntilYes)
{
    SetDate({1, 2});
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    r.queue = {ScriptedAnswer::No(), ScriptedAnswer::No(), ScriptedAnswer::Yes()};
    EXPECT_EQ(FarmManagerIntroductionBody(), 1);
    const std::vector<uint32_t> said = SpokenMessages(r);
    std::vector<uint32_t> asked;
    for (uint32_t m : said)
        if (m == msg::kManagerAsk || m == msg::kManagerAskAgain || m == msg::kManagerAcceptedAtLast) asked.push_back(m);
    EXPECT_EQ(asked, (std::vector<uint32_t>{msg::kManagerAsk, msg::kManagerAskAgain, msg::kManagerAskAgain,
                                            msg::kManagerAcceptedAtLast}));
    EXPECT_EQ(GetFarmManager(kPlayerFarm), StartingManagerForLocation(GetFarmLocation(kPlayerFarm)));
    EXPECT_TRUE(r.Failures().empty());
}

}  // namespace

namespace {

// The first seven weeks of a new game with the headless years' answers (the first entry of each
// list, yes to each question, the proposed names, the buy command of the broodmare offer), the
// frames of the starting horses' list, the trainers' menu and the departure written for people
// to look at.
TEST_F(OpeningEvents, TheOpeningWeeksGiveHorsesAManagerAndABroodmare)
{
    SetAutoAdvanceWeeks(0);
    SetMoney(100000);
    const uint32_t neighbour = FindNeighbourFarm();
    ASSERT_LT(neighbour, kNoCandidateFarm);
    const uint32_t ratingBefore = GetFarmRating(neighbour);
    DialogueRecorder r(DialogueRecorder::Mode::Default);
    int lists = 0, boxes = 0;
    bool stableSaved = false;
    std::vector<std::vector<std::string>> trainerMenus;
    // While a starting horse is named it has no stable yet: the trainer it had and the stable its
    // window writes; and no name but the provisional one it was chosen by: the name its window
    // shows, and that name; and the jockey the trainer introduces at the departure.
    std::vector<uint32_t> trainersWhileNamed;
    std::vector<std::string> stablesWhileNamed, namesWhileNamed, provisionalNames;
    uint32_t introducedJockey = kJockeyNone;
    SetDrawTrace(true);
    r.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Name) {
            for (uint32_t h = 0; h < 2900; ++h)
                if (GetRaceHorseOwner(h) == kPlayerOwner && ManagedHorseSlot(h) >= kManagedHorseCount) {
                    trainersWhileNamed.push_back(GetRaceHorseTrainer(h));
                    char provisional[48];
                    provisionalNames.emplace_back(SelectionProvisionalName(h, provisional, sizeof provisional));
                }
            std::string title;
            for (const DrawTraceEntry& e : DrawTrace()) {
                if (e.windowId == 201 && e.text.find("厩舎") != std::string::npos) stablesWhileNamed.push_back(e.text);
                if (e.windowId == 196 && e.kind == DrawTraceKind::Text) title = e.text;
            }
            namesWhileNamed.push_back(title);
        }
        if (what == Shown::Prompt && !r.transcript.empty() && r.transcript.back().message == msg::kDepartureJockeyGreeting)
            introducedJockey = g_MessageEngine.GetJockeySubject(0);
        if (what == Shown::Popup && !r.transcript.empty() && r.transcript.back().message == msg::kChooseTrainer) {
            DrawTrace().clear();
            if (const ListBox* menu = answering::OnStack<ListBox>(true)) {
                std::vector<std::string> rows;
                for (int32_t i = 0; i < menu->itemCount; ++i) rows.emplace_back(menu->ItemText(i));
                trainerMenus.push_back(rows);
                if (trainerMenus.size() == 1) r.SaveFrameSoon(TestOutputPath("opening_trainer_menu.png"), 200);
            }
        }
        if (what == Shown::List && ++lists == 1) r.SaveFrameSoon(TestOutputPath("opening_starting_horses.png"), 1500);
        if (what == Shown::Box && ++boxes == 1) r.SaveFrameSoon(TestOutputPath("opening_neighbour_farm.png"), 300);
        if (what == Shown::Prompt && !stableSaved && !r.transcript.empty() &&
            r.transcript.back().message == msg::kDepartureTrainerGreeting) {
            stableSaved = true;
            r.SaveFrameSoon(TestOutputPath("opening_departure_stable.png"), 300);
        }
    };
    for (uint32_t w = 0; w < WeekIndexOf(PlayerDate{2, 4}); ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        g_EventManager.ClearWeekFlags();
        g_EventManager.RunEventsFrom(1, 0);
    }
    SetDrawTrace(false);
    WriteTranscript("opening_weeks", r.transcript);
    EXPECT_TRUE(r.Failures().empty());
    EXPECT_EQ(trainersWhileNamed, (std::vector<uint32_t>{kTrainerNone, kTrainerNone}));
    EXPECT_TRUE(stablesWhileNamed.empty()) << stablesWhileNamed[0];
    ASSERT_EQ(provisionalNames.size(), 2u);
    EXPECT_EQ(namesWhileNamed, provisionalNames);
    for (int32_t slot = 7; slot <= 13; ++slot) EXPECT_EQ(g_EventManager.IsEventDone(1, slot), 1) << slot;
    EXPECT_EQ(g_EventManager.IsEventDone(1, 14), 0);
    // The neighbour rated (+5 twice at least), the manager of the location in charge.
    EXPECT_GE(GetFarmRating(neighbour), std::min(ratingBefore + 10, 100u));
    EXPECT_EQ(GetFarmManager(kPlayerFarm), StartingManagerForLocation(GetFarmLocation(kPlayerFarm)));
    // Two horses, 4 and 3 years old, named by the player, trained, in managed slots; the
    // 4-year-old's next race (when it has one) in its plan.
    uint32_t ages[2] = {}, horses[2] = {}, n = 0;
    for (uint32_t h = 0; h < 2900; ++h) {
        if (GetRaceHorseOwner(h) != kPlayerOwner) continue;
        ASSERT_LT(n, 2u);
        horses[n] = h;
        ages[n++] = GetRaceHorseAge(h);
        EXPECT_GE(GetRaceHorseNamePart(h, 0), 15000u) << h;
        EXPECT_EQ(GetRaceHorseNamePart(h, 1), 0xFFFFu) << h;
        EXPECT_LT(GetRaceHorseTrainer(h), 100u);
        EXPECT_EQ(GetRaceHorseFarm(h), kPlayerFarm);
        const uint32_t slot = ManagedHorseSlot(h);
        ASSERT_LT(slot, kManagedHorseCount);
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (GetRaceHorseAge(h) == 4 && IsRaceCodeValid(next)) {
            EXPECT_TRUE(IsRaceInManagedHorsePlan(slot, next));
        }
    }
    ASSERT_EQ(n, 2u);
    EXPECT_EQ(ages[0] + ages[1], 7u);
    // The jockey the 4-year-old's trainer introduced is the one its plan asks for.
    const uint32_t older = ages[0] == 4 ? horses[0] : horses[1];
    ASSERT_LT(introducedJockey, kJockeyNone);
    EXPECT_EQ(GetManagedHorseJockey(ManagedHorseSlot(older)), introducedJockey);
    // Each horse's trainer was chosen from a menu of the trainer of the east and the trainer of
    // the west, each named after its region as a stable is written; the first row was taken.
    ASSERT_EQ(trainerMenus.size(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t trainer = GetRaceHorseTrainer(horses[i]);
        ASSERT_EQ(trainerMenus[i].size(), 2u);
        EXPECT_EQ(GetTrainerRegion(trainer), 0u);
        EXPECT_EQ(trainerMenus[i][0], std::string("関東・") + GetTrainerFullName(trainer));
        EXPECT_EQ(trainerMenus[i][1].rfind("関西・", 0), 0u) << trainerMenus[i][1];
    }
    // A broodmare bought at the opening price stands on the player's farm.
    uint16_t mares[2311];
    EXPECT_GE(QueryBroodmaresAtFarm(kPlayerFarm, nullptr, mares), 1u);
    EXPECT_LT(GetMoney(), 100000u);
}

}  // namespace
