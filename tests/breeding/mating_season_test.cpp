// The mating season after the yearly pass, on the new game's world: the conception chance, the
// player's checks and their report, the June quotas and the season's close; the season's books
// and the player's limits; the delegated matings with their question, choosers, fees, learning
// and last resort; the rumour of an owner's bookings; the result list (frames written under
// test-output/breeding/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "breeding/annual_steps.h"
#include "breeding/conception.h"
#include "breeding/delegated_mating.h"
#include "breeding/mating_assignment.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "framework/draw_trace.h"
#include "framework/random.h"
#include "game/stallion_choice.h"
#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"
#include "ui/offscreen_window.h"
#include "ui/person_ids.h"
#include "ui/scroll_bar.h"

namespace hl = plat::headless;

namespace {

constexpr uint32_t kHomeFarm = 1, kStallionFarm = 2;

std::string SeasonFrame(const char* name)
{
    const std::string dir = FURLONGA_TEST_OUTPUT_DIR "/breeding";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

std::vector<uint16_t> MaresWhere(uint32_t flags)
{
    uint16_t list[kBroodmareCount + 1];
    const uint32_t n = ListBroodmares(flags, list);
    return {list, list + n};
}

std::vector<uint16_t> StallionsWhere(uint32_t flags)
{
    uint16_t list[kStallionCount + 1];
    const uint32_t n = ListStallions(flags, list);
    return {list, list + n};
}

// The season on a quiet world: every mare open and unbooked, the player's farm empty, no book
// full, automatic advance off.
class MatingSeason : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        SetGameYearCounter(0);
        for (uint32_t m = 0; m < kBroodmareCount; ++m) {
            if (IsBroodmareSlotFree(m)) continue;
            if (IsBroodmareOnPlayerFarm(m)) SetBroodmareFarm(m, kHomeFarm);
            SetBroodmarePregnancy(m, 0);
            SetBroodmareMate(m, kStallionNone);
        }
        for (uint32_t s = 0; s < kStallionCount; ++s) SetStallionBookFull(s, 0);
        home_ = MaresWhere(1u << 31);
        std::erase_if(home_, [](uint16_t m) { return GetBroodmareAge(m) > 16; });
        domestic_ = StallionsWhere(1u << 31);
        ASSERT_GE(home_.size(), 700u);
        ASSERT_GE(domestic_.size(), 20u);
        stallion_ = domestic_[0];
        SetMoney(1'000'000);
    }
    // A mare of the chance table's example: 4 years old, not foaled, second health 3, at a farm of
    // veterinary level 2 whose manager has breeding level 10; her mate 4 years old with second
    // health 3, at a farm of the same location. Her chance is 111.
    void MakeExample(uint32_t mare, uint32_t farm = kHomeFarm)
    {
        SetBroodmareFarm(mare, farm);
        SetBroodmareAge(mare, 4);
        SetBroodmareFoaled(mare, 0);
        SetAbilityHealth2(GetBroodmareAbilityId(mare), 3);
        SetFarmVetLevel(farm, 2);
        SetFarmManagerBreedingLevel(GetFarmManager(farm), 10);
        SetStallionAge(stallion_, 4);
        SetAbilityHealth2(GetStallionAbilityIndex(stallion_), 3);
        SetStallionFarm(stallion_, kStallionFarm);
        SetFarmLocation(kStallionFarm, GetFarmLocation(farm));
        SetBroodmareMate(mare, stallion_);
        SetBroodmarePregnancy(mare, 3);
    }

    std::vector<uint16_t> home_, domestic_;
    uint32_t stallion_ = 0;
};

uint32_t CountState(const std::vector<uint16_t>& mares, uint32_t state)
{
    return uint32_t(std::count_if(mares.begin(), mares.end(), [state](uint16_t m) { return GetBroodmarePregnancy(m) == state; }));
}

}  // namespace

// ---- The conception chance and the checks ---------------------------------------------------------

// The example's 111 and the terms around it: the base of the locations (the same location, two
// of 英国, 愛国, 仏国, 香港 and 豪州, else 70) and the foaled flag.
TEST_F(MatingSeason, ConceptionChance)
{
    const uint32_t mare = home_[0];
    MakeExample(mare);
    EXPECT_EQ(GetConceptionChance(mare), 111);
    struct Case {
        uint32_t mareLocation, stallionLocation, foaled;
        int32_t chance;
    };
    // Locations: 0..6 Hokkaido, 7 米国, 8 英国, 9 愛国, 10 仏国, 11 香港, 12 豪州.
    const Case cases[] = {{0, 0, 0, 111}, {0, 3, 0, 106}, {8, 10, 0, 111}, {11, 12, 0, 111}, {8, 8, 1, 106},
                          {7, 8, 0, 106},  {7, 7, 0, 111}, {0, 8, 0, 106},  {12, 0, 1, 101}};
    for (const Case& c : cases) {
        SetFarmLocation(kHomeFarm, c.mareLocation);
        SetFarmLocation(kStallionFarm, c.stallionLocation);
        SetBroodmareFoaled(mare, c.foaled);
        EXPECT_EQ(GetConceptionChance(mare), c.chance) << c.mareLocation << " " << c.stallionLocation << " " << c.foaled;
    }
}

// The player's mare of chance 111 conceives below a draw of 99 and not at 99: her chance is
// capped; the farm manager gains 1 + r(2) breeding experience for a conception. In May a failed
// mare keeps her mate for a second booking; the others' mares are left to June.
TEST_F(MatingSeason, PlayersChecksCapTheChance)
{
    SetAutoAdvanceWeeks(10);
    const uint32_t a = home_[0], b = home_[1], other = home_[2];
    MakeExample(a, kPlayerFarm);
    MakeExample(b, kPlayerFarm);
    MakeExample(other);
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    SetFarmManagerBreedingExp(manager, 0);
    const uint16_t draws[] = {98, 1, 99};
    UseTestDraws(draws, 3);
    EXPECT_EQ(RunConceptionChecks(kConceptionMay), 2u);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetBroodmarePregnancy(a), 1u);
    EXPECT_EQ(GetBroodmarePregnancy(b), 2u);
    EXPECT_EQ(GetFarmManagerBreedingExp(manager), 2u);
    EXPECT_EQ(GetBroodmareMate(b), stallion_);
    EXPECT_EQ(GetBroodmarePregnancy(other), 3u);
    RunConceptionMonth(kConceptionMay);
    EXPECT_EQ(GetBroodmarePregnancy(other), 3u);
    EXPECT_EQ(GetBroodmareMate(b), stallion_);
}

// What the player is told: the report of the month (1058 or 1059) over the list, and in the first
// May after a failure the hint 1060; nothing during automatic advance or with no mare decided.
TEST_F(MatingSeason, ReportOfTheChecks)
{
    const PersonId manager = GetPlayerFarmManagerPersonId();
    struct Case {
        uint32_t year, month;
        bool fail, automatic;
        std::vector<uint32_t> said;
    };
    const Case cases[] = {
        {0, kConceptionMay, true, false, {msg::kConceptionReportMay, msg::kConceptionRetryHint}},
        {0, kConceptionMay, false, false, {msg::kConceptionReportMay}},
        {1, kConceptionMay, true, false, {msg::kConceptionReportMay}},
        {0, kConceptionJune, true, false, {msg::kConceptionReportJune}},
        {0, kConceptionMay, true, true, {}},
    };
    for (const Case& c : cases) {
        SetGameYearCounter(c.year);
        SetAutoAdvanceWeeks(c.automatic ? 10 : 0);
        const uint32_t mare = home_[0];
        MakeExample(mare, kPlayerFarm);
        // A mare booked to no stallion fails without a draw; the other conceives below 99.
        if (c.fail) SetBroodmareMate(mare, kStallionNone);
        DialogueRecorder responder;
        responder.rightClickWindows = {kConceptionScreenId};
        if (c.year == 0 && c.month == kConceptionMay && c.fail && !c.automatic) responder.closedFrame = SeasonFrame("conception_list_may");
        EXPECT_EQ(RunConceptionChecks(c.month), 1u);
        EXPECT_EQ(responder.Messages(), c.said) << c.year << " " << c.month << " " << c.fail;
        for (const TranscriptLine& line : responder.transcript) EXPECT_EQ(line.speaker, int32_t(manager));
        EXPECT_EQ(responder.rightClicked, c.automatic ? 0 : 1);
        EXPECT_TRUE(responder.Failures().empty());
    }
    SetAutoAdvanceWeeks(0);
    DialogueRecorder responder;
    EXPECT_EQ(RunConceptionChecks(kConceptionMay), 0u);
    EXPECT_TRUE(responder.Messages().empty());
    EXPECT_EQ(responder.rightClicked, 0);
}

// June: 670 mares of other owners awaiting their check and 40 of the player's in foal leave a
// quota of 660; a mare booked to nobody becomes open without taking a place; the open mares lose
// their mates and every book opens; 香港 and 豪州 keep their mares unconfirmed.
TEST_F(MatingSeason, JuneQuotaAtHome)
{
    SetAutoAdvanceWeeks(10);
    ASSERT_GE(home_.size(), 713u);
    const std::vector<uint16_t> players(home_.begin(), home_.begin() + 40);
    const std::vector<uint16_t> others(home_.begin() + 40, home_.begin() + 710);
    for (uint16_t m : players) {
        SetBroodmareFarm(m, kPlayerFarm);
        SetBroodmarePregnancy(m, 1);
        SetBroodmareMate(m, stallion_);
    }
    for (size_t i = 0; i < others.size(); ++i) {
        SetBroodmareMate(others[i], domestic_[i % domestic_.size()]);
        SetBroodmarePregnancy(others[i], 3);
    }
    const uint32_t nobody = home_[710];
    SetBroodmarePregnancy(nobody, 3);
    const std::vector<uint16_t> far = {home_[711], home_[712]};
    SetBroodmareFarm(far[0], 96);
    SetBroodmareFarm(far[1], 97);
    for (uint16_t m : far) {
        SetBroodmarePregnancy(m, 3);
        SetBroodmareMate(m, stallion_);
    }
    for (uint32_t k = 0; k < 5; ++k) SetStallionBookFull(domestic_[k], 1);

    RunConceptionMonth(kConceptionJune);

    EXPECT_EQ(CountState(others, 1), 660u);
    EXPECT_EQ(CountState(others, 2), 10u);
    EXPECT_EQ(CountState(players, 1), 40u);
    EXPECT_EQ(GetBroodmarePregnancy(nobody), 2u);
    for (uint16_t m : others) {
        if (GetBroodmarePregnancy(m) == 2) {
            EXPECT_EQ(GetBroodmareMate(m), kStallionNone) << m;
        } else {
            EXPECT_LT(GetBroodmareMate(m), kStallionNone) << m;
        }
    }
    for (uint16_t m : far) {
        EXPECT_EQ(GetBroodmarePregnancy(m), 3u) << m;
        EXPECT_EQ(GetBroodmareMate(m), stallion_);
    }
    for (uint32_t s = 0; s < kStallionCount; ++s) EXPECT_EQ(IsStallionBookFull(s), 0u) << s;
}

// A foreign region's quota of 250 goes by key r(10) + chance, equal keys in id order: with every
// chance alike, the first 250 ids conceive unless a later mare draws the higher key.
TEST_F(MatingSeason, ForeignQuotaByKeyThenId)
{
    SetAutoAdvanceWeeks(10);
    std::vector<uint16_t> america = MaresWhere(1u << 30);
    for (uint16_t m : MaresWhere(1u << 31))
        if (america.size() < 252) america.push_back(m);
    std::sort(america.begin(), america.end());
    america.resize(252);
    for (uint16_t m : MaresWhere(1u << 30)) SetBroodmarePregnancy(m, 0);
    for (uint16_t m : america) {
        MakeExample(m, 42);
        SetBroodmareAge(m, 8);
    }
    for (const bool lastDrawsHigher : {false, true}) {
        for (uint16_t m : america) SetBroodmarePregnancy(m, 3);
        std::vector<uint16_t> draws(252, 0);
        if (lastDrawsHigher) draws.back() = 9;
        UseTestDraws(draws.data(), uint32_t(draws.size()));
        FillConceptionQuotas();
        EXPECT_TRUE(EndTestDraws());
        EXPECT_EQ(CountState(america, 1), 250u);
        EXPECT_EQ(GetBroodmarePregnancy(america[0]), 1u);
        EXPECT_EQ(GetBroodmarePregnancy(america[249]), lastDrawsHigher ? 2u : 1u);
        EXPECT_EQ(GetBroodmarePregnancy(america[250]), 2u);
        EXPECT_EQ(GetBroodmarePregnancy(america[251]), lastDrawsHigher ? 1u : 2u);
    }
}

// ---- The season's books ---------------------------------------------------------------------

// After a pass over a few mares the books recounted from the mares are the pass's own; the only
// active stallion of its line takes 25, the others by their second health.
TEST_F(MatingSeason, BooksRecountedAfterThePass)
{
    SetAutoAdvanceWeeks(10);
    // A small season: all but 150 mares at home and 40 abroad have retired.
    uint32_t home = 0, abroad = 0;
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m)) continue;
        const bool keep = IsBroodmareOnDomesticFarm(m) ? home++ < 150 : abroad++ < 40;
        if (!keep) SetBroodmareRetirement(m, 1);
    }
    AssignMatings();
    uint32_t pass[kStallionCount], total = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) total += pass[s] = GetStallionBookCount(s);
    EXPECT_GT(total, 150u);
    ClearStallionBooks();
    for (uint32_t s = 0; s < kStallionCount; ++s) ASSERT_EQ(GetStallionBookCount(s), 0u);
    // The recount takes the mares at home only: the bookings of the mares abroad (all of them to
    // foreign stallions) drop out, every domestic stallion keeps its count.
    uint32_t bookedAbroad = 0;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && !GetBroodmareRetirement(m) && !IsBroodmareOnDomesticFarm(m) &&
            GetBroodmarePregnancy(m) == 3 && GetBroodmareMate(m) < kStallionCount)
            ++bookedAbroad;
    ASSERT_GT(bookedAbroad, 0u);
    CountStallionBooks();
    uint32_t recounted = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        recounted += GetStallionBookCount(s);
        if (IsStallionDomestic(s)) EXPECT_EQ(GetStallionBookCount(s), pass[s]) << s;
        else EXPECT_LE(GetStallionBookCount(s), pass[s]) << s;
    }
    EXPECT_EQ(recounted + bookedAbroad, total);

    // The player's limits: 25 for the only active stallion of its line in its region, else
    // second health x 5 + 10, for the foreign stallions as for the domestic ones.
    ComputeStallionBookLimits();
    uint8_t only[kStallionCount];
    FindOnlyStallionsOfLine(only);
    bool sawOnly = false, sawOther = false, sawForeign = false;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s) || GetStallionStudStatus(s) != 0) continue;
        sawForeign = sawForeign || !IsStallionDomestic(s);
        if (only[s]) {
            sawOnly = true;
            EXPECT_EQ(GetStallionBookLimit(s), 25u) << s;
        } else {
            sawOther = true;
            EXPECT_EQ(GetStallionBookLimit(s), GetStallionHealth2(s) * 5 + 10) << s;
        }
    }
    EXPECT_TRUE(sawOnly && sawOther && sawForeign);
}

// Full for the player at limit + rating / divisor + fame / 10000 (20 on the player's own screen,
// 30 when the choice is delegated), the limit being second health x 5 + 10 for a domestic and a
// foreign stallion alike; a stallion of the player's farm never.
TEST_F(MatingSeason, PlayersBookLimit)
{
    uint8_t only[kStallionCount];
    FindOnlyStallionsOfLine(only);
    const auto sharingItsLine = [&](const std::vector<uint16_t>& stallions) {
        for (uint16_t s : stallions)
            if (!only[s] && GetStallionStudStatus(s) == 0) return uint32_t(s);
        return uint32_t(kStallionNone);
    };
    const uint32_t home = sharingItsLine(domestic_), abroad = sharingItsLine(StallionsWhere(1u << 30 | 1u << 29));
    ASSERT_LT(home, kStallionNone);
    ASSERT_LT(abroad, kStallionNone);
    SetStallionFarm(home, kStallionFarm);
    SetFarmRating(kStallionFarm, 60);
    SetFarmRating(GetStallionFarm(abroad), 60);
    SetOwnerFame(kPlayerOwner, 20'000);
    struct Case {
        uint32_t stallion, health, limit;
    };
    const Case cases[] = {{home, 0, 10}, {home, 3, 25}, {abroad, 1, 15}, {abroad, 3, 25}};
    struct Divisor {
        uint32_t divisor, extra;  // rating 60 / divisor + fame 20000 / 10000
    };
    for (const Case& c : cases) {
        SetAbilityHealth2(GetStallionAbilityIndex(c.stallion), c.health);
        for (const Divisor& d : {Divisor{kPlayerBookRatingDivisor, 3 + 2}, Divisor{kDelegatedBookRatingDivisor, 2 + 2}}) {
            SCOPED_TRACE(testing::Message() << "stallion " << c.stallion << " health " << c.health << " divisor " << d.divisor);
            ClearStallionBooks();
            ComputeStallionBookLimits();
            EXPECT_EQ(GetStallionBookLimit(c.stallion), c.limit);
            for (uint32_t k = 0; k + 1 < c.limit + d.extra; ++k) IncStallionBookCount(c.stallion);
            EXPECT_FALSE(IsStallionBookFullForPlayer(c.stallion, d.divisor));
            IncStallionBookCount(c.stallion);
            EXPECT_TRUE(IsStallionBookFullForPlayer(c.stallion, d.divisor));
        }
    }
    const uint32_t s = home;
    SetStallionFarm(s, kPlayerFarm);
    for (uint32_t k = 0; k < 300; ++k) IncStallionBookCount(s);
    EXPECT_EQ(GetStallionBookCount(s), 255u);
    EXPECT_FALSE(IsStallionBookFullForPlayer(s, kPlayerBookRatingDivisor));
    EXPECT_FALSE(IsStallionBookFullForPlayer(s, kDelegatedBookRatingDivisor));
}

// ---- The delegated matings ---------------------------------------------------------------------

namespace {

class Delegation : public MatingSeason {
protected:
    void SetUp() override
    {
        MatingSeason::SetUp();
        mare_ = home_[0];
        SetBroodmareFarm(mare_, kPlayerFarm);
        ClearStallionBooks();
        ComputeStallionBookLimits();
        // A manager who passes every foal on his second chooser.
        manager_ = GetFarmManager(kPlayerFarm);
        SetFarmManagerPolicy(manager_, 0);
        SetFarmManagerBreedingLevel(manager_, 0);
    }
    uint32_t mare_ = 0, manager_ = 0;
};

}  // namespace

// Nothing is asked or booked with money below 5000, without an eligible mare, or in May during
// automatic advance; in June automatic advance leaves it to the secretary unasked.
TEST_F(Delegation, Guards)
{
    struct Case {
        uint32_t money, state, age, kind;
        bool automatic, booked;
    };
    const Case cases[] = {
        {4999, 0, 8, kDelegationJune, true, false}, {5000, 1, 8, kDelegationJune, true, false},
        {5000, 3, 8, kDelegationJune, true, false}, {5000, 2, 17, kDelegationJune, true, false},
        {5000, 0, 8, kDelegationMay, true, false},  {1'000'000, 2, 16, kDelegationJune, true, true},
        {1'000'000, 0, 8, kDelegationJune, true, true},
    };
    for (const Case& c : cases) {
        SetMoney(c.money);
        SetBroodmarePregnancy(mare_, c.state);
        SetBroodmareAge(mare_, c.age);
        SetBroodmareMate(mare_, kStallionNone);
        SetAutoAdvanceWeeks(c.automatic ? 10 : 0);
        DialogueRecorder responder;
        DelegatePlayerMatings(c.kind);
        EXPECT_EQ(responder.boxes, 0);
        EXPECT_EQ(GetBroodmareMate(mare_) < kStallionNone, c.booked) << c.money << " " << c.state << " " << c.age;
        EXPECT_EQ(GetBroodmarePregnancy(mare_), c.booked ? 3u : c.state);
    }
    SetAutoAdvanceWeeks(0);
}

// The secretary asks (1061 in May, 1062 in June); a no or a cancelled menu ends it, the menu's
// answer is confirmed (1063..1065) and only the farm manager's or her own choice books.
TEST_F(Delegation, QuestionAndMenu)
{
    const PersonId secretary = GetSelectedSpecialPersonId();
    struct Case {
        uint32_t kind;
        int yes, row;
        std::vector<uint32_t> said;
        bool booked;
    };
    const Case cases[] = {
        {kDelegationMay, 0, 0, {msg::kDelegateMatingAskMay}, false},
        {kDelegationMay, 1, -1, {msg::kDelegateMatingAskMay}, false},
        {kDelegationJune, 1, 2, {msg::kDelegateMatingAskJune, msg::kDelegateNoMating}, false},
        {kDelegationMay, 1, 0, {msg::kDelegateMatingAskMay, msg::kDelegateToManager}, true},
        {kDelegationJune, 1, 1, {msg::kDelegateMatingAskJune, msg::kDelegateToSecretary}, true},
    };
    for (const Case& c : cases) {
        SetBroodmarePregnancy(mare_, 0);
        SetBroodmareMate(mare_, kStallionNone);
        DialogueRecorder responder;
        responder.answers = {c.yes};
        // The menu has no cancel row: a click beside it cancels it.
        if (c.row >= 0) responder.popups = {c.row};
        else
            responder.onScreen = [](const std::string&, Shown what) {
                if (what != Shown::Popup) return;
                hl::Script s;
                hl::Inject(s.MoveTo(8, 8).Press(8, 8, 1).Release(8, 8, 1));
            };
        DelegatePlayerMatings(c.kind);
        EXPECT_EQ(responder.Messages(), c.said) << c.kind << " " << c.yes << " " << c.row;
        for (const TranscriptLine& line : responder.transcript) EXPECT_EQ(line.speaker, int32_t(secretary));
        EXPECT_EQ(responder.shownPopups, c.yes);
        EXPECT_EQ(GetBroodmareMate(mare_) < kStallionNone, c.booked);
    }
}

// The shared tests: a fee of money - 3000 is refused and one below taken; a stallion at a farm
// abroad from its rating 50; one whose book is full for the player (divisor 30) never.
TEST_F(Delegation, SharedTests)
{
    const uint32_t s = stallion_;
    SetStallionFarm(s, kStallionFarm);
    const uint32_t fee = GetStallionStudFee(s);
    SetMoney(fee + 3000);
    EXPECT_FALSE(PassesDelegationTests(s));
    SetMoney(fee + 3001);
    EXPECT_TRUE(PassesDelegationTests(s));
    SetMoney(1'000'000);
    for (const uint32_t rating : {49u, 50u}) {
        SetStallionFarm(s, 42);
        SetFarmRating(42, rating);
        EXPECT_EQ(PassesDelegationTests(s), rating >= 50) << rating;
    }
    SetStallionFarm(s, kStallionFarm);
    SetFarmRating(kStallionFarm, 60);
    SetOwnerFame(kPlayerOwner, 10'000);
    for (uint32_t k = 0; k + 1 < GetStallionBookLimit(s) + 2 + 1; ++k) IncStallionBookCount(s);
    EXPECT_TRUE(PassesDelegationTests(s));
    IncStallionBookCount(s);
    EXPECT_FALSE(PassesDelegationTests(s));
}

// The manager's plain chooser collects the first five candidates that pass and draws one of
// them: never the sixth, and more than one of the five over several draws.
TEST_F(Delegation, ChooserDrawsAmongTheFirstFive)
{
    auto ws = std::make_unique<MatingWorkspace>();
    g_MatingWorkspace = ws.get();
    std::vector<uint16_t> candidates;
    for (uint16_t s : domestic_) {
        if (candidates.size() == 6) break;
        uint16_t foal[kFoalAncestorSize];
        PrepareMatingStallion(*ws, s);
        uint16_t pedigree[kPedigreeArraySize];
        BuildPedigreeArray(GetBroodmarePedigree(mare_), pedigree);
        if (GetCrossInbreeding(pedigree, s, foal, nullptr) < 2500 && !IsStallionAtPlayerFarm(s)) candidates.push_back(s);
    }
    ASSERT_EQ(candidates.size(), 6u);
    std::set<uint32_t> chosen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        RandomSeed(seed);
        const uint32_t s = ChooseDelegatedStallion(kDelegateManager, 1, mare_, candidates.data(), 6);
        ASSERT_NE(std::find(candidates.begin(), candidates.begin() + 5, s), candidates.begin() + 5) << s;
        chosen.insert(s);
    }
    EXPECT_GT(chosen.size(), 1u);
    // With no money to spare nothing passes.
    SetMoney(5000);
    SetStallionFeeLevel(candidates[0], 100);
    EXPECT_EQ(ChooseDelegatedStallion(kDelegateManager, 1, mare_, candidates.data(), 1), kStallionNone);
    g_MatingWorkspace = nullptr;
}

// The last resort takes, in any order, only an active stallion at home for a mare at home, with
// room, affordable and below 2500 in blood; none of those: nobody.
TEST_F(Delegation, LastResort)
{
    auto ws = std::make_unique<MatingWorkspace>();
    g_MatingWorkspace = ws.get();
    const std::vector<uint16_t> abroad = StallionsWhere(1u << 30);
    ASSERT_FALSE(abroad.empty());
    const uint16_t foreign = abroad[0], dear = domestic_[1], pensioned = domestic_[2], sire = domestic_[3], good = domestic_[4];
    SetStallionFeeLevel(dear, 100);
    SetMoney(GetStallionStudFee(dear) + 3000);
    SetStallionStudStatus(pensioned, 2);
    SetPedigreeSire(GetBroodmarePedigree(mare_), GetStallionPedigree(sire));
    for (uint16_t s : {foreign, dear, pensioned, sire, good}) PrepareMatingStallion(*ws, s);
    ASSERT_LT(GetStallionStudFee(good) + 3000, GetMoney());
    std::vector<uint16_t> candidates = {foreign, dear, pensioned, sire, good};
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        RandomSeed(seed);
        EXPECT_EQ(ChooseLastResortStallion(mare_, candidates.data(), 5), good);
    }
    candidates.pop_back();
    EXPECT_EQ(ChooseLastResortStallion(mare_, candidates.data(), 4), kStallionNone);
    g_MatingWorkspace = nullptr;
}

// A booking pays the fee (the money not below 0) into the month's stud fees paid and counts the
// book; the stallion is marked full once the player can book no more; the farm manager learns
// breeding with chance 30 x talent + 20 and pedigree likewise, the secretary's bookings teach
// nothing; the player's own stallion costs nothing.
TEST_F(Delegation, BookingPaysAndTeaches)
{
    const uint32_t s = stallion_;
    SetStallionFarm(s, kStallionFarm);
    SetFarmRating(kStallionFarm, 0);
    SetOwnerFame(kPlayerOwner, 0);
    SetFarmManagerBreedingTalent(manager_, 1);
    SetFarmManagerPedigreeTalent(manager_, 0);
    SetFarmManagerBreedingExp(manager_, 0);
    SetFarmManagerPedigreeExp(manager_, 0);
    const uint32_t fee = GetStallionStudFee(s), cost = GetMonthlyStudFeeCost(), matings = GetStallionMatingsThisSeason(s);
    ASSERT_GT(fee, 1u);
    for (uint32_t k = 0; k + 1 < GetStallionBookLimit(s); ++k) IncStallionBookCount(s);
    SetMoney(fee - 1);
    const uint16_t draws[] = {49, 20};
    UseTestDraws(draws, 2);
    BookDelegatedMating(mare_, s, true);
    EXPECT_TRUE(EndTestDraws());
    EXPECT_EQ(GetBroodmareMate(mare_), s);
    EXPECT_EQ(GetBroodmarePregnancy(mare_), 3u);
    EXPECT_EQ(GetMoney(), 0u);
    EXPECT_EQ(GetMonthlyStudFeeCost(), cost + fee);
    EXPECT_EQ(GetStallionMatingsThisSeason(s), matings + 1);
    EXPECT_EQ(GetStallionBookCount(s), GetStallionBookLimit(s));
    EXPECT_EQ(IsStallionBookFull(s), 1u);
    EXPECT_EQ(GetFarmManagerBreedingExp(manager_), 1u);
    EXPECT_EQ(GetFarmManagerPedigreeExp(manager_), 0u);

    UseTestDraws(nullptr, 0);
    BookDelegatedMating(mare_, s, false);
    EXPECT_TRUE(EndTestDraws());
    SetStallionFarm(s, kPlayerFarm);
    SetStallionBookFull(s, 0);
    SetMoney(5000);
    BookDelegatedMating(mare_, s, false);
    EXPECT_EQ(GetMoney(), 5000u);
    EXPECT_EQ(IsStallionBookFull(s), 0u);
}

// ---- The rumour -------------------------------------------------------------------------------

namespace {

class Rumour : public MatingSeason {
protected:
    void SetUp() override
    {
        MatingSeason::SetUp();
        // One befriended owner with a farm; everybody else out of the running.
        for (uint32_t o = 0; o < 58; ++o) SetOwnerFriendship(o, 0);
        for (uint32_t o = 0; o < 58 && owner_ == kOwnerNone; ++o)
            if (!IsOwnerSlotFree(o) && GetOwnerRegion(o) <= 1 && GetOwnerFarm(o) < kFarmNone && GetOwnerFarm(o) != kPlayerFarm) owner_ = o;
        ASSERT_LT(owner_, kOwnerNone);
        SetOwnerFriendship(owner_, 50);
        farm_ = GetOwnerFarm(owner_);
        for (uint32_t m = 0; m < kBroodmareCount; ++m)
            if (!IsBroodmareSlotFree(m) && GetBroodmareFarm(m) == farm_) SetBroodmareFarm(m, farm_ == kHomeFarm ? 3 : kHomeFarm);
        for (uint32_t k = 0; k < 34; ++k) SetOwnerPrefField(owner_, k, 1);
        RecomputeSireLineStats();
    }
    // The mares booked at the owner's farm, to the stallions given.
    std::vector<uint16_t> Book(const std::vector<uint32_t>& mates)
    {
        std::vector<uint16_t> mares;
        for (size_t i = 0; i < mates.size(); ++i) {
            const uint16_t m = home_[100 + next_++];
            SetBroodmareFarm(m, farm_);
            SetBroodmareMate(m, mates[i]);
            SetBroodmarePregnancy(m, 3);
            mares.push_back(m);
        }
        return mares;
    }
    uint32_t owner_ = kOwnerNone, farm_ = 0, next_ = 0;
};

}  // namespace

// The favourite is the lowest stallion booked four times or more; three bookings name none.
TEST_F(Rumour, Favourite)
{
    const uint32_t a = domestic_[0], b = domestic_[1];
    SetOwnerPrefSireFeeWeight(owner_, 2);
    SetStallionFeeLevel(std::min(a, b), 20);
    SetStallionFeeLevel(std::max(a, b), 20);
    uint32_t favourite = 0;
    Book({a, a, a, b, b, b});
    EXPECT_EQ(ChooseMatingRumour(owner_, favourite), 0u);
    EXPECT_EQ(favourite, kStallionNone);
    Book({a, b});
    EXPECT_EQ(ChooseMatingRumour(owner_, favourite), uint32_t(msg::kMatingRumourDearFee));
    EXPECT_EQ(favourite, std::min(a, b));
}

// Each rung of the ladder by the one preference at level 2; a rung whose bookings do not bear it
// out tells nothing.
TEST_F(Rumour, Ladder)
{
    // The favourite shares its sire with the four mares (four crosses), stands at a fee of 1000,
    // and its line is rare at home (a line with no domestic stallion).
    const std::vector<uint16_t> abroad = StallionsWhere(1u << 30 | 1u << 29);
    uint32_t s = kStallionNone;
    for (uint16_t t : abroad)
        if (GetSireLineShare(0, GetStallionSireLine(t)) < 2) {
            s = t;
            break;
        }
    ASSERT_LT(s, kStallionNone);
    SetStallionFeeLevel(s, 20);
    const std::vector<uint16_t> mares = Book({s, s, s, s});
    for (uint16_t m : mares) SetPedigreeSire(GetBroodmarePedigree(m), GetPedigreeSire(GetStallionPedigree(s)));
    struct Case {
        int (*set)(uint32_t, uint32_t);
        uint32_t speed, stamina, message;
    };
    const Case cases[] = {
        {SetOwnerPrefInbreeding, 50, 50, msg::kMatingRumourInbreeding},
        {SetOwnerPrefRareLine, 50, 50, msg::kMatingRumourRareLine},
        {SetOwnerPrefSireSpeedWeight, 60, 30, msg::kMatingRumourSprinter},
        {SetOwnerPrefSireSpeedWeight, 59, 30, 0},
        {SetOwnerPrefSireStaminaType, 60, 70, msg::kMatingRumourStayer},
        {SetOwnerPrefSireStaminaType, 60, 69, 0},
        {SetOwnerPrefSireFeeWeight, 50, 50, msg::kMatingRumourDearFee},
        {SetOwnerPrefNick, 50, 50, 0},
    };
    for (const Case& c : cases) {
        SetAbilitySpeed(GetStallionAbilityIndex(s), c.speed);
        SetAbilityStamina(GetStallionAbilityIndex(s), c.stamina);
        c.set(owner_, 2);
        uint32_t favourite = 0;
        EXPECT_EQ(ChooseMatingRumour(owner_, favourite), c.message) << c.message;
        c.set(owner_, 1);
    }
    // Nicks: the four mares of a line that nicks with the favourite's.
    uint32_t nickLine = kSireLineCount;
    for (uint32_t line = 0; line < kSireLineCount && nickLine == kSireLineCount; ++line)
        if (IsSireLineNick(GetStallionSireLine(s), line)) nickLine = line;
    if (nickLine == kSireLineCount) GTEST_SKIP() << "no line of the world nicks with the favourite's";
    for (uint16_t m : mares) SetPedigreeLine(GetBroodmarePedigree(m), nickLine);
    SetOwnerPrefNick(owner_, 2);
    uint32_t favourite = 0;
    EXPECT_EQ(ChooseMatingRumour(owner_, favourite), uint32_t(msg::kMatingRumourNicks));
}

// The secretary tells it after the pass's bookings, the owner, farm and stallion its subjects; a
// farm of three bookings is never chosen; automatic advance tells nothing.
TEST_F(Rumour, Told)
{
    const uint32_t a = domestic_[0];
    SetOwnerPrefSireFeeWeight(owner_, 2);
    SetStallionFeeLevel(a, 20);
    Book({a, a, a});
    {
        DialogueRecorder responder;
        TellMatingRumour();
        EXPECT_TRUE(responder.Messages().empty());
    }
    Book({a});
    {
        SetAutoAdvanceWeeks(10);
        DialogueRecorder responder;
        TellMatingRumour();
        EXPECT_TRUE(responder.Messages().empty());
        SetAutoAdvanceWeeks(0);
    }
    DialogueRecorder responder;
    responder.SaveFrameSoon(SeasonFrame("mating_rumour"), 600);
    TellMatingRumour();
    EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kMatingRumourDearFee});
    ASSERT_EQ(responder.transcript.size(), 1u);
    EXPECT_EQ(responder.transcript[0].speaker, int32_t(GetSelectedSpecialPersonId()));
    EXPECT_TRUE(responder.Saw(GetStallionName(a))) << responder.All();
    EXPECT_TRUE(responder.Saw(GetFarmName(farm_))) << responder.All();
}

// ---- The result list -----------------------------------------------------------------------------

// Ten mares fit without a bar; eleven get one, and its second arrow moves the list down one row;
// the wheel moves by the system's lines within the list; the dearest mare comes first.
TEST_F(MatingSeason, ResultList)
{
    std::vector<uint16_t> mares(home_.begin(), home_.begin() + 15);
    for (size_t i = 0; i < mares.size(); ++i) {
        SetBroodmarePrice(mares[i], uint32_t(10 + i));
        SetBroodmareMate(mares[i], domestic_[i % domestic_.size()]);
        SetBroodmarePregnancy(mares[i], i % 3 == 0 ? 1 : 2);
    }
    {
        ConceptionResultScreen screen;
        screen.Build(10, mares.data());
        EXPECT_EQ(screen.bar, nullptr);
        EXPECT_EQ(screen.MareAt(0), mares[9]);
        EXPECT_TRUE(hl::WriteFrontBufferPng(SeasonFrame("conception_list_ten")));
        screen.Close();
    }
    {
        ConceptionResultScreen screen;
        screen.Build(11, mares.data());
        ASSERT_NE(screen.bar, nullptr);
        screen.bar->position = 1;
        Event e;
        e.result = kScrollDown;
        screen.OnNotify(e);
        EXPECT_EQ(screen.top, 1);
        EXPECT_TRUE(hl::WriteFrontBufferPng(SeasonFrame("conception_list_eleven")));
        screen.Close();
    }
    ConceptionResultScreen screen;
    screen.Build(15, mares.data());
    EXPECT_EQ(screen.MareAt(0), mares[14]);
    EXPECT_EQ(screen.MareAt(14), mares[0]);
    const int32_t savedLines = g_App.scrollLines;
    const struct {
        int32_t lines;
        int16_t steps;
        int32_t top;
    } wheel[] = {{3, -1, 3}, {3, -1, 5}, {3, 1, 2}, {-1, 1, 0}, {-1, -1, 5}};
    for (const auto& w : wheel) {
        g_App.scrollLines = w.lines;
        Event e;
        e.type = EventWheel;
        e.x = 400, e.y = 300;
        e.wheelSteps = w.steps;
        screen.OnWheel(e);
        EXPECT_EQ(screen.top, w.top) << w.lines << " " << w.steps;
        EXPECT_EQ(screen.bar->position, screen.top);
    }
    g_App.scrollLines = savedLines;
    screen.Close();
}

// A row's columns stand apart with their names whole: the longest name of a mare at her age, and
// the long reading of a sire imported from abroad beside the result, half-width where it is
// longer than the column's 18 bytes, were run together or cut.
TEST_F(MatingSeason, ResultRowsKeepTheirColumnsApartAndTheirNamesWhole)
{
    uint16_t longMare = kBroodmareCount, imported = kStallionNone;
    for (const uint16_t m : home_)
        if (std::strlen(GetBroodmareName(m)) == 18) longMare = m;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && std::strlen(GetPedigreeNameForm(GetStallionPedigree(s), 0)) > 20) imported = uint16_t(s);
    ASSERT_NE(longMare, kBroodmareCount);
    ASSERT_NE(imported, kStallionNone);
    SetPedigreeForeignName(GetStallionPedigree(imported), 0);  // as the year change's import leaves it
    uint16_t domesticLong = kStallionNone;
    for (const uint16_t s : domestic_)
        if (std::strlen(GetStallionName(s)) == 18) domesticLong = s;
    ASSERT_NE(domesticLong, kStallionNone);
    const struct {
        uint32_t age;
        uint16_t mate;
        uint32_t state;
    } rows[] = {{9, domesticLong, 2}, {12, imported, 1}, {4, imported, 2}, {15, domesticLong, 1}};
    std::vector<uint16_t> mares;
    for (const auto& r : rows) {
        const uint16_t m = mares.empty() ? longMare : home_[mares.size()];
        SetBroodmareAge(m, r.age);
        SetBroodmareMate(m, r.mate);
        SetBroodmarePregnancy(m, r.state);
        SetBroodmarePrice(m, 100 - uint32_t(mares.size()));  // listed in this order
        mares.push_back(m);
    }

    // The width of a text as the row prints it: half-width letters when longer than the budget.
    const auto width = [](const std::string& text, uint32_t budget) {
        OffscreenWindow work(nullptr, 800, 0, 400, 16);
        work.PrintTextFit(0, 0, text.c_str(), budget);
        return work.pen.x;
    };
    SetDrawTrace(true);
    DrawTrace().clear();
    ConceptionResultScreen screen;
    screen.Build(uint32_t(mares.size()), mares.data());
    EXPECT_TRUE(hl::WriteFrontBufferPng(SeasonFrame("conception_list_long_names")));
    std::map<int32_t, std::vector<DrawTraceEntry>> byRow;
    for (const DrawTraceEntry& t : DrawTrace())
        if (t.kind == DrawTraceKind::Text) byRow[t.y].push_back(t);
    SetDrawTrace(false);
    screen.Close();
    ASSERT_EQ(byRow.size(), mares.size());
    constexpr int32_t kGap = 8;
    size_t k = 0;
    for (auto& [y, texts] : byRow) {
        SCOPED_TRACE(testing::Message() << "row " << k);
        ASSERT_EQ(texts.size(), 4u);
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        const uint16_t m = screen.MareAt(uint32_t(k++));
        EXPECT_EQ(texts[0].text, GetBroodmareName(m));
        EXPECT_EQ(texts[2].text, GetStallionName(GetBroodmareMate(m))) << "the mate's name is cut";
        EXPECT_LE(texts[0].x + width(texts[0].text, 18) + kGap, texts[1].x) << "the name runs into the age";
        EXPECT_LE(texts[1].x + width(texts[1].text, 18) + kGap, texts[2].x) << "the age runs into the mate";
        EXPECT_LE(texts[2].x + width(texts[2].text, 18) + kGap, texts[3].x) << "the mate runs into the result";
        EXPECT_LE(texts[2].x + width(texts[2].text, 18), 180 + 12 + 416) << "past the rows";
        EXPECT_LE(texts[3].x + width(texts[3].text, 18), 180 + 12 + 416) << "past the rows";
    }
}
