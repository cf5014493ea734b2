// The after-race news on the generated world, with the auto-advance off unless a case says so:
// nothing for four runners; the advisor on the player's win (no place number) and places; the
// world series standings, none for a seventh place; the trial right's big race offered and put
// into the plan; the next leg of the American triple crown offered at four and not at five; the
// autumn invitation declined; an injury abroad sent home at its cost; and the windows the plan
// makes room in. Frames of the news are written as test-output/news_*.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "game/entry_world.h"
#include "game/title_flow.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_news.h"
#include "race/race_outcome.h"
#include "race/race_settlement.h"
#include "ui/screen_base.h"

namespace {

class RaceNews : public GameWorldTest {
protected:
    static std::string FramePath(const char* name) { return std::string(FURLONGA_TEST_OUTPUT_DIR "/news_") + name + ".png"; }
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(0);
        ClearRaceEntries();
        SetPlayerFormOfAddress("オーナー");  // the form of address the news use
    }
    void TearDown() override
    {
        CloseAdvisorMessage(1);
        GameWorldTest::TearDown();
    }

    static std::vector<uint32_t> Runners(uint32_t n, uint32_t players, uint32_t age = 4) { return ReadyRunners(n, players, age); }

    // The race of its week and day with the horses entered, set up (watched or not) and settled
    // with horses[i] at place i.
    static void RunAndSettle(uint16_t code, const std::vector<uint32_t>& horses, int watched = 0)
    {
        ASSERT_EQ(EnterAndSetUpRace(code, horses, watched), 1);
        ASSERT_EQ(RunnerField::data.RunnerCount, horses.size());
        RaceOutcome& o = g_RaceOutcome;
        o = RaceOutcome{};
        for (uint32_t place = 0; place < horses.size(); ++place) {
            uint32_t runner = 0;
            while (g_GameRunnerField.HorseIds[runner] != horses[place]) ++runner;
            o.OutcomeOrder[place] = uint8_t(runner);
            o.OutcomePlaces[runner] = uint8_t(place);
            o.OutcomeTimes[place] = 1500 + place;
        }
        // A watched race's debriefs are answered and clicked through.
        DialogueRecorder debriefs;
        SettleRace();
    }
    // A race of the week held for the kind, of at least the field, for which the test holds.
    static uint16_t RaceOf(uint32_t week, uint32_t kind, uint32_t field = 8, const std::function<bool(uint16_t)>& test = nullptr)
    {
        SetWeekIndex(week);
        return FindRaceThisWeek(kind, field, test);
    }
};

}  // namespace

TEST_F(RaceNews, FourRunnersHaveNoNewsAndNoPayout)
{
    const uint16_t code = RaceOf(20, kRaceKindKanto);
    const std::vector<uint32_t> horses = Runners(4, 4);
    RunAndSettle(code, horses);
    DialogueRecorder r;
    ShowRaceNews();
    EXPECT_TRUE(r.texts.empty()) << r.All();
    EXPECT_EQ(GetAdvisorMessageState(), 2);
}

TEST_F(RaceNews, TheAdvisorOnTheWinWithoutAPlaceNumberAndOnThePlaces)
{
    // The player's runners' places, whether the race was watched or the auto-advance runs, and
    // what the advisor says (nothing: none).
    const struct {
        const char* name;
        std::vector<uint32_t> places;
        int watched;
        bool autoAdvance;
        const char* said;
    } cases[] = {
        {"won", {0}, 0, false, "が見事に勝ちました"},
        {"third", {2}, 0, false, "は３着でした"},
        {"second_of_two", {1, 4}, 0, false, "の２着が最高でした"},
        {"watched", {0}, 1, false, nullptr},
        {"auto_advance", {0}, 0, true, nullptr},
    };
    uint32_t week = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRaceEntries();
        const uint16_t code = RaceOf(week++, kRaceKindKanto, 10);
        std::vector<uint32_t> horses = Runners(10, uint32_t(c.places.size()));
        // The player's horses (first in the list) to their places.
        std::vector<uint32_t> order(horses.begin() + c.places.size(), horses.end());
        for (size_t k = 0; k < c.places.size(); ++k) order.insert(order.begin() + c.places[k], horses[k]);
        RunAndSettle(code, order, c.watched);
        SetAutoAdvanceWeeks(c.autoAdvance ? 5 : 0);
        DialogueRecorder r;
        r.onScreen = [&](const std::string& text, Shown) {
            if (c.said && text.find(c.said) != std::string::npos) r.SaveFrameSoon(FramePath(c.name));
        };
        ShowRaceNews();
        if (c.said) {
            EXPECT_TRUE(r.Saw(c.said)) << r.All();
            EXPECT_EQ(r.Saw("着"), c.places[0] != 0) << r.All();  // a win has no place number
        } else {
            EXPECT_FALSE(r.Saw("結果です")) << r.All();
            EXPECT_FALSE(r.Saw("見事に勝ちました")) << r.All();
        }
        EXPECT_EQ(GetAdvisorMessageState(), 2);  // closed again
    }
}

TEST_F(RaceNews, TheSeriesStandingsForTheFirstSixNotForASeventhThatLeads)
{
    const uint16_t first = GetWorldSeriesLegCode(0), second = GetWorldSeriesLegCode(1);
    ASSERT_NE(RaceCodeToIndex(first), kRaceIdNone);
    ASSERT_NE(RaceCodeToIndex(second), kRaceIdNone);
    std::vector<uint32_t> horses = Runners(10, 1);
    // The player's horse won the first leg, abroad; in the second it is seventh (still leading on
    // 12 points), then second.
    RunAndSettle(first, horses);
    for (uint32_t place : {6u, 1u}) {
        SCOPED_TRACE(place);
        ClearRaceEntries();
        std::vector<uint32_t> order(horses.begin() + 1, horses.end());
        order.insert(order.begin() + place, horses[0]);
        RunAndSettle(second, order);
        DialogueRecorder r;
        r.onScreen = [&](const std::string& text, Shown) {
            if (text.find("ポイント") != std::string::npos) r.SaveFrameSoon(FramePath("series_standings"));
        };
        ShowRaceNews();
        EXPECT_EQ(r.Saw("ポイント"), place < 6) << r.All();
        // Second: 12 + 6 points lead the standings.
        if (place < 6) {
            EXPECT_TRUE(r.Saw("ポイントでシリーズの首位")) << r.All();
        }
    }
}

TEST_F(RaceNews, TheTrialRightsBigRaceOfferedAndPlanned)
{
    // A central trial of class 8 or more whose first places earn a right.
    uint16_t trial = kRaceCodeNone;
    for (uint32_t w = 8; w < 40 && trial == kRaceCodeNone; ++w)
        trial = RaceOf(w, kRaceKindKanto, 10, [](uint16_t race) { return GetRaceTrialTarget(race) != 0 && GetRaceClass(race) >= 8; });
    ASSERT_NE(trial, kRaceCodeNone);
    // An open race of the autumn already in the plan (one a winner does not outgrow): the rules'
    // own choice of the next race, which may well be the big race of the right, stays out of it.
    const uint16_t later = RaceOf(44, kRaceKindKanto, 10, [](uint16_t race) { return GetRaceClass(race) >= 8 && GetRaceTrialTarget(race) == 0; });
    ASSERT_NE(later, kRaceCodeNone);
    for (int yes : {1, 0}) {
        SCOPED_TRACE(yes);
        ClearRaceEntries();
        std::vector<uint32_t> horses = Runners(10, 1, GetRaceAgeCondition(RaceCodeToIndex(trial)) == 0 ? 3 : 4);
        for (uint32_t h : horses) SetRaceHorseClassEarnings(h, 800);
        const uint32_t slot = ManagedHorseSlot(horses[0]);
        RunAndSettle(trial, horses);
        InsertManagedHorsePlannedRace(slot, later);
        DialogueRecorder r;
        r.answers = {yes};
        r.onScreen = [&](const std::string& text, Shown what) {
            if (yes && what == Shown::Box && text.find("目標") != std::string::npos) r.SaveFrameSoon(FramePath("trial_target_offer"));
        };
        ShowRaceNews();
        EXPECT_TRUE(r.SawInOrder({"優先出走権", yes ? "予定に入れて" : "このままに"})) << r.All();
        // The big race of the right earned.
        const uint32_t right = GetTrialRight(RaceCodeToIndex(trial), 0, horses[0]);
        ASSERT_GE(right, 1u);
        constexpr uint16_t kTargets[7] = {0x3E60, 0x5660, 0xAA68, 0x3A68, 0x5260, 0xA668, 0x4A60};
        const bool planned = IsRaceInManagedHorsePlan(slot, kTargets[right - 1]);
        EXPECT_EQ(planned, yes == 1);
    }
}

TEST_F(RaceNews, TheAmericanCrownsNextLegAtFourNotAtFive)
{
    const uint16_t leg = kUsTripleCrownLegs[0];
    ASSERT_NE(RaceCodeToIndex(leg), kRaceIdNone);
    ASSERT_TRUE(IsRaceG1(RaceCodeToIndex(leg)));
    for (uint32_t age : {5u, 4u}) {
        SCOPED_TRACE(age);
        ClearRaceEntries();
        const std::vector<uint32_t> horses = Runners(8, 1, age);
        const uint32_t slot = ManagedHorseSlot(horses[0]);
        RunAndSettle(leg, horses, 1);
        DialogueRecorder r;
        r.answers = {0};
        r.onScreen = [&](const std::string& text, Shown what) {
            if (what == Shown::Box && text.find("挑戦させますか") != std::string::npos) r.SaveFrameSoon(FramePath("crown_leg_offer"));
        };
        ShowRaceNews();
        // The recorder sees the texts as the engine renders them, before the crown's name is put in.
        EXPECT_EQ(r.Saw("の１冠目を手にしました"), age == 4) << r.All();
        EXPECT_EQ(r.Saw("への挑戦は見送り"), age == 4) << r.All();
        EXPECT_FALSE(IsRaceInManagedHorsePlan(slot, kUsTripleCrownLegs[1]));
    }
}

TEST_F(RaceNews, TheAutumnInvitationDeclinedLeavesThePlan)
{
    const uint16_t final = CodeOfRace(52);
    ASSERT_NE(final, kRaceCodeNone);
    const std::vector<uint32_t> horses = Runners(8, 1);
    const uint32_t slot = ManagedHorseSlot(horses[0]);
    RunAndSettle(final, horses, 1);
    std::vector<uint32_t> plan;
    DialogueRecorder r;
    r.answers = {0};
    r.onScreen = [&](const std::string& text, Shown what) {
        if (what == Shown::Box && text.find("遠征させますか") != std::string::npos) {
            r.SaveFrameSoon(FramePath("autumn_invitation"));
            for (uint32_t k = 1; k < kManagedHorsePlanSize; ++k) plan.push_back(GetManagedHorsePlannedRace(slot, k));
        }
    };
    ShowRaceNews();
    EXPECT_TRUE(r.SawInOrder({"招待が届いています", "遠征させますか", "お断りしておきます"})) << r.All();
    ASSERT_EQ(plan.size(), kManagedHorsePlanSize - 1);
    for (uint32_t k = 1; k < kManagedHorsePlanSize; ++k) EXPECT_EQ(GetManagedHorsePlannedRace(slot, k), plan[k - 1]) << k;
    EXPECT_FALSE(IsRaceInManagedHorsePlan(slot, 0xB058));
    EXPECT_FALSE(IsRaceInManagedHorsePlan(slot, 0xB018));
}

TEST_F(RaceNews, AHorseHurtAbroadComesHomeAtOnceAtItsCost)
{
    for (bool autoAdvance : {false, true}) {
        SCOPED_TRACE(autoAdvance);
        ClearRaceEntries();
        const uint16_t code = RaceOf(30, kRaceKindAmerican, 8);
        ASSERT_NE(code, kRaceCodeNone);
        const std::vector<uint32_t> horses = Runners(8, 1);
        SetRaceHorsePlace(horses[0], 2);  // abroad
        RunAndSettle(code, horses);
        SetRaceHorseAilment(horses[0], 4);
        SetRaceHorseRestWeeks(horses[0], 24);
        const uint32_t cost = GetMonthlyTravelCost();
        SetAutoAdvanceWeeks(autoAdvance ? 5 : 0);
        DialogueRecorder r;
        r.onScreen = [&](const std::string& text, Shown) {
            if (!autoAdvance && text.find("脚を痛めて") != std::string::npos) r.SaveFrameSoon(FramePath("injured_abroad"));
        };
        // The race day shows its backdrop under the news: without it the see-through message
        // pane would show the frames of earlier screens left in the back buffer.
        ShowBackdropWindow();
        ShowRaceNews();
        EXPECT_EQ(r.Saw("１着に入ったレースで脚を痛めて"), !autoAdvance) << r.All();
        EXPECT_EQ(GetRaceHorsePlace(horses[0]), 0u);
        EXPECT_EQ(GetMonthlyTravelCost(), cost + 1000);
        // In the auto-advance nothing is said, the notice of a horse without a next race neither.
        if (autoAdvance) {
            EXPECT_TRUE(r.texts.empty()) << r.All();
        }
    }
}

TEST_F(RaceNews, ThePlansWindowsAroundARace)
{
    // Week 10 now; the horse's plan: this week's race, a race in 3 weeks, a rest of 4 weeks
    // (weeks 4..7), races in 12 (Kansai) and 16 (abroad) and 20 weeks.
    SetWeekIndex(10);
    const uint32_t horse = Runners(1, 1)[0], slot = ManagedHorseSlot(horse);
    auto week = [](uint32_t w, uint32_t kind) {
        for (uint16_t code : WeekRaces(w / 4, w % 4, {kind})) return code;
        return kRaceCodeNone;
    };
    const uint16_t now = week(10, kRaceKindKanto), in3 = week(13, kRaceKindKanto), in12 = week(22, kRaceKindKansai);
    const uint16_t abroad = week(26, kRaceKindAmerican), in20 = week(30, kRaceKindKanto);
    for (uint16_t c : {now, in3, in12, abroad, in20}) ASSERT_NE(c, kRaceCodeNone);
    auto plan = [&] {
        SetRaceHorseNextRace(horse, now, 1);
        const uint16_t entries[] = {in3, MakeRestRaceCode(4), in12, abroad, in20};
        ClearPlannedRaces(slot);
        for (uint32_t k = 0; k < 5; ++k) SetManagedHorsePlannedRace(slot, k + 1, entries[k]);
    };
    // The race's week from now, what stands in its way.
    const struct {
        uint32_t in;
        uint32_t kind;
        uint32_t conflict;
    } conflicts[] = {
        {3, kRaceKindKansai, 1}, {4, kRaceKindKanto, 2}, {7, kRaceKindKanto, 2}, {8, kRaceKindKanto, 10},
        {12, kRaceKindKanto, 3}, {13, kRaceKindKanto, 4}, {20, kRaceKindKanto, 4}, {21, kRaceKindKanto, 10},
    };
    for (const auto& c : conflicts) {
        SCOPED_TRACE(c.in);
        plan();
        const uint16_t race = week(10 + c.in, c.kind);
        ASSERT_NE(race, kRaceCodeNone);
        EXPECT_EQ(FindPlanConflict(slot, race), c.conflict);
    }
    // Room around an American race in 14 weeks (10..18): the Kansai race of week 12 goes, the
    // American race of week 16 stays, the rest (4..7) and the races before and after stay.
    plan();
    const uint16_t target = week(24, kRaceKindAmerican);
    ASSERT_NE(target, kRaceCodeNone);
    ClearPlanAroundRace(slot, target);
    auto left = [&] {
        std::vector<uint16_t> codes;
        for (uint32_t k = 1; k < kManagedHorsePlanSize; ++k) codes.push_back(ClearRaceCodeAge(uint16_t(GetManagedHorsePlannedRace(slot, k))));
        return codes;
    };
    auto expected = [](std::vector<uint16_t> codes) {
        codes.resize(kManagedHorsePlanSize - 1, kRaceCodeNone);
        for (uint16_t& c : codes) c = ClearRaceCodeAge(c);
        return codes;
    };
    EXPECT_EQ(left(), expected({in3, MakeRestRaceCode(4), abroad, in20}));
    // An American race in 3 weeks (window 0..7): the race in 3 weeks goes, and the rest over week 7.
    plan();
    ClearPlanAroundRace(slot, week(13, kRaceKindAmerican));
    EXPECT_EQ(left(), expected({in12, abroad, in20}));
}
