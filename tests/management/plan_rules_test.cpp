// The planner's rules on a new game's world with scripted answers: the checks of a race in their
// order, a no that leaves the plan as it was after earlier yeses, the remarks on races abroad, the
// handicap question, the rest command's refusals and questions, a saved plan copied into the
// horse's plan, and the saved plans moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "events/new_game.h"
#include "management/rotation_planner.h"
#include "race/weight_rules.h"
#include "support/dialogue_recorder.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace {

class PlanRules : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        for (uint16_t h : TakeOverPlayerHorses(6)) horses.push_back(h);
        ASSERT_GE(horses.size(), 6u);
        for (uint32_t k = 0; k < 128; ++k) SetHelpShown(k);
        Use(horses[0]);
    }
    void Use(uint32_t h)
    {
        horse = h;
        panel.horse = h;
        panel.slot = ManagedHorseSlot(h);
        panel.current.Clear(1);
        panel.current.LoadFromSlot(panel.slot);
        panel.current.Clear(0);
        panel.changed = 0;
    }
    uint32_t Now() const { return GetCurrentPeriod() * 4 + GetCurrentWeek(); }
    // A race of the calendar at home `ahead` weeks from now, at the horse's age at the race.
    uint16_t HomeRace(uint32_t ahead, uint32_t skip = 0) const
    {
        const uint32_t w = (Now() + ahead) % 52;
        for (uint32_t kind = 0; kind < 2; ++kind)
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t n = 0; n <= 10; ++n) {
                    // The main races first: open races, never a newcomer's.
                    uint16_t code = MakeRaceCode(w / 4, w % 4, day, kind, 10 - n, 3);
                    if (RaceCodeToIndex(code) >= kRaceCount || skip-- > 0) continue;
                    return Aged(code);
                }
        return 0xFFFF;
    }
    // A race abroad (America, race 0) `ahead` weeks from now; it need not be run.
    uint16_t AbroadCode(uint32_t ahead) const
    {
        const uint32_t w = (Now() + ahead) % 52;
        return Aged(MakeRaceCode(w / 4, w % 4, 0, kRaceKindAmerican, 0, 3));
    }
    uint16_t Aged(uint16_t code) const
    {
        SetRaceCodeAge(code, GetRaceHorseAge(horse) + (IsRaceCodeBeforeNow(code) ? 1 : 0));
        return code;
    }
    void Plan(std::vector<uint16_t> steps)
    {
        panel.current.Clear(0);
        for (uint16_t s : steps) panel.current.steps[panel.current.count++] = s;
    }
    std::vector<uint16_t> Steps() const
    {
        return std::vector<uint16_t>(panel.current.steps, panel.current.steps + panel.current.count);
    }
    void GiveWins(uint32_t h, uint32_t wins, uint32_t graded)
    {
        SetRaceHorseTurfFinishes(h, 0, wins);
        SetRaceHorseDirtFinishes(h, 0, 0);
        SetRaceHorseBestClass3(h, 0);
        SetRaceHorseBestClassAbroad(h, 0);
        SetRaceHorseBestClassOlder(h, graded);
    }

    std::vector<uint16_t> horses;
    uint32_t horse = 10000;
    PlanPanel panel;
};

}  // namespace

// The checks in their order: each refusal is the trainer's one message and leaves the plan.
TEST_F(PlanRules, RefusalsInTheirOrder)
{
    const uint16_t home = HomeRace(10);
    ASSERT_NE(home, 0xFFFF);
    struct Case {
        const char* name;
        std::function<uint16_t()> setUp;
        uint32_t message;
    } cases[] = {
        {"already planned comes first, travelling or not",
         [&] {
             Plan({home});
             panel.current.travelWeeks = 20;
             return home;
         },
         msg::kPlanAlreadyIn},
        {"travelling", [&] {
             panel.current.travelWeeks = 12;
             return home;
         },
         msg::kPlanTravelling},
        {"abroad to a race at home within three weeks", [&] {
             panel.current.place = 2;
             return HomeRace(3);
         },
         msg::kPlanNoTimeToTravel},
        {"from the stable to a race abroad within three weeks", [&] {
             GiveWins(horse, 3, 1);
             return AbroadCode(2);
         },
         msg::kPlanNoTimeToTravel},
        {"abroad without a graded win", [&] {
             GiveWins(horse, 3, 0);
             return AbroadCode(10);
         },
         msg::kPlanAbroadNeedsGraded},
        {"a regional race below the open class", [&] {
             SetRaceHorseClass(horse, 3);
             const uint32_t w = (Now() + 10) % 52;
             return Aged(MakeRaceCode(w / 4, w % 4, 0, kRaceKindRegional, 15, 3));
         },
         msg::kPlanRegionalNeedsOpen},
    };
    for (const Case& c : cases) {
        Use(horses[0]);
        const uint16_t p = c.setUp();
        const std::vector<uint16_t> before = Steps();
        DialogueRecorder responder;
        EXPECT_EQ(panel.AddRace(p), 0) << c.name;
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{c.message}) << c.name;
        EXPECT_EQ(Steps(), before) << c.name;
        EXPECT_EQ(panel.changed, 0) << c.name;
        if (c.message == msg::kPlanTravelling) {
            EXPECT_EQ(g_MessageEngine.GetNumber(0), 12u);
        }
    }
}

// Another of the player's horses planned for the race abroad (the last in slot order is named),
// four of them running next week's race, the late race in the third month.
TEST_F(PlanRules, RefusalsForTheStable)
{
    GiveWins(horse, 3, 1);
    const uint16_t abroad = AbroadCode(12);
    for (uint32_t i : {1u, 2u}) {
        uint16_t code = abroad;
        SetRaceCodeAge(code, GetRaceHorseAge(horses[i]));
        SetManagedHorsePlannedRace(ManagedHorseSlot(horses[i]), 3, code);
    }
    const uint32_t last = ManagedHorseSlot(horses[1]) > ManagedHorseSlot(horses[2]) ? horses[1] : horses[2];
    {
        DialogueRecorder responder;
        EXPECT_EQ(panel.AddRace(abroad), 0);
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlanAbroadOtherHorse});
        EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(0), last);
    }
    const uint16_t nextWeek = HomeRace(1);
    ASSERT_NE(nextWeek, 0xFFFF);
    for (uint32_t i = 1; i <= 4; ++i) {
        uint16_t code = nextWeek;
        SetRaceCodeAge(code, GetRaceHorseAge(horses[i]));
        SetManagedHorsePlannedRace(ManagedHorseSlot(horses[i]), 1, code);
    }
    {
        DialogueRecorder responder;
        EXPECT_EQ(panel.AddRace(nextWeek), 0);
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlanTooManyOwn});
    }
    SetCurrentPeriod(2);
    SetCurrentWeek(0);
    ASSERT_EQ(GetCurrentMonth(), 2u);
    uint16_t late = 0x3238;
    SetRaceCodeAge(late, GetRaceHorseAge(horse));
    {
        DialogueRecorder responder;
        EXPECT_EQ(panel.AddRace(late), 0);
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlanNotThisMonth});
    }
    EXPECT_FALSE(IsRaceAcceptableForPlan(horse, late));
}

// A no to any question leaves the plan as it was, also after earlier yeses; yeses let the race in
// with the crossing race and the rest gone.
TEST_F(PlanRules, QuestionsAfterStepZero)
{
    const uint16_t first = HomeRace(10), crossing = AbroadCode(20), added = HomeRace(18);
    ASSERT_NE(first, 0xFFFF);
    ASSERT_NE(added, 0xFFFF);
    const std::vector<uint16_t> plan = {first, MakeRestRaceCode(8), crossing};
    {
        Plan(plan);
        DialogueRecorder responder;
        responder.answers = {1, 0};
        EXPECT_EQ(panel.AddRace(added), 0);
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kPlanCrossingNearAsk, msg::kPlanInsideRestAsk}));
        EXPECT_EQ(Steps(), plan);
    }
    {
        Plan(plan);
        DialogueRecorder responder;
        responder.answers = {1, 1, 1, 1, 1};
        EXPECT_EQ(panel.AddRace(added), 1);
        const std::vector<uint32_t> said = responder.Messages();
        ASSERT_GE(said.size(), 3u);
        EXPECT_EQ(said[0], msg::kPlanCrossingNearAsk);
        EXPECT_EQ(said[1], msg::kPlanInsideRestAsk);
        EXPECT_NE(std::find(said.begin(), said.end(), msg::kPlanRaceAdded), said.end());
        EXPECT_EQ(Steps(), (std::vector<uint16_t>{first, added}));
        EXPECT_EQ(panel.changed, 1);
        EXPECT_EQ(panel.added, 1);
    }
}

// Before step 0: a race abroad within three weeks after the race is asked about (2022); a race of
// the same week is replaced after 2015.
TEST_F(PlanRules, QuestionsBeforeStepZeroAndTheSameWeek)
{
    const uint16_t abroad = AbroadCode(14), added = HomeRace(12);
    {
        Plan({abroad});
        DialogueRecorder responder;
        responder.answers = {0};
        EXPECT_EQ(panel.AddRace(added), 0);
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlanCrossingAheadAsk});
        EXPECT_EQ(Steps(), std::vector<uint16_t>{abroad});
    }
    const uint16_t planned = HomeRace(20), sameWeek = HomeRace(20, 1);
    ASSERT_NE(sameWeek, 0xFFFF);
    Plan({planned});
    DialogueRecorder responder;
    responder.answers = {1, 1, 1, 1};
    EXPECT_EQ(panel.AddRace(sameWeek), 1);
    EXPECT_EQ(responder.Messages().front(), msg::kPlanSameWeekAsk);
    EXPECT_EQ(Steps(), std::vector<uint16_t>{sameWeek});
}

// The remark on a race abroad by the weeks since the one before it: one week 2041, two or three
// 2042, none before and no start abroad yet 2043.
TEST_F(PlanRules, RemarksOnRacesAbroad)
{
    GiveWins(horse, 2, 1);
    ASSERT_EQ(CountHorseOverseasStarts(horse), 0u);
    const struct {
        uint32_t weeksAfter;
        std::vector<uint32_t> said;
    } cases[] = {{1, {msg::kPlanAbroadNextWeek, msg::kPlanRaceCrowded}},
                 {2, {msg::kPlanAbroadStayOn, msg::kPlanRaceCrowded}},
                 {3, {msg::kPlanAbroadStayOn}},
                 {8, {msg::kPlanAbroadNoWinYet}}};
    for (const auto& c : cases) {
        const uint16_t before = AbroadCode(10);
        Plan({before});
        DialogueRecorder responder;
        EXPECT_EQ(panel.AddRace(AbroadCode(10 + c.weeksAfter)), 1) << c.weeksAfter;
        EXPECT_EQ(responder.Messages(), c.said) << c.weeksAfter;
    }
    Plan({});
    DialogueRecorder responder;
    EXPECT_EQ(panel.AddRace(AbroadCode(10)), 1);
    EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlanAbroadFirstTime});
}

// The handicap question: the horses entered for the race counted; with more than three the
// horse's weight in that field decides whether it is asked.
TEST_F(PlanRules, TheHandicapQuestion)
{
    uint16_t handicap = 0xFFFF;
    for (uint32_t ahead = 4; ahead < 50 && handicap == 0xFFFF; ++ahead)
        for (uint32_t skip = 0; skip < 40; ++skip) {
            const uint16_t code = HomeRace(ahead, skip);
            if (code == 0xFFFF) break;
            if (GetRaceWeightRuleKind(RaceCodeToIndex(code)) == kWeightRuleHandicap) {
                handicap = code;
                break;
            }
        }
    if (handicap == 0xFFFF) GTEST_SKIP() << "no handicap ahead";
    std::vector<uint16_t> list(10002);
    const uint32_t entered = CollectHorsesEnteredForRace(handicap, list.data());
    for (uint32_t i = 0; i < entered; ++i)
        EXPECT_EQ(ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(list[i]))), ClearRaceCodeAge(handicap));
    for (uint32_t want : {3u, 4u}) {
        // Exactly `want` of the world's horses aim at the race.
        const uint32_t before = CollectHorsesEnteredForRace(handicap, list.data());
        const std::vector<uint16_t> aiming(list.begin(), list.begin() + before);
        for (uint16_t h : aiming) SetRaceHorseNextRace(h, 0xFFFF, 0);
        uint32_t given = 0;
        for (uint32_t h = 0; h < 2900 && given < want; ++h)
            if (h != horse && !IsPlayerHorse(h) && GetRaceHorseAge(h) == GetRaceHorseAge(horse)) {
                uint16_t code = handicap;
                SetRaceHorseNextRace(h, code, 0);
                if (ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(h))) == ClearRaceCodeAge(handicap)) ++given;
            }
        ASSERT_EQ(CollectHorsesEnteredForRace(handicap, list.data()), want);
        const uint32_t n = CollectHorsesEnteredForRace(handicap, list.data());
        list[n] = uint16_t(horse);
        const uint32_t weight = ComputeRaceWeight(0, handicap, horse, list.data(), n + 1);
        Plan({});
        DialogueRecorder responder;
        // Yes to the class question where it comes, no to the weight.
        responder.answers = IsRaceAboveHorseClass(horse, RaceCodeToIndex(handicap)) ? std::vector<int>{1, 0} : std::vector<int>{0};
        const int result = panel.AddRace(handicap);
        const std::vector<uint32_t> said = responder.Messages();
        const bool asked = std::find(said.begin(), said.end(), msg::kPlanHandicapWeightAsk) != said.end();
        EXPECT_EQ(asked, want > 3 && weight > 59) << want << " entered, " << weight << " kg";
        EXPECT_EQ(result, asked ? 0 : 1) << want;
    }
}

// The rest command: an empty plan 2046, a full one 2047, no race without a rest after it 2048;
// six months after a race with the next one 20 weeks later asks 2051 and drops the races up to 25
// weeks on; a race abroad within the rest's weeks and three asks 2053.
TEST_F(PlanRules, TheRestCommand)
{
    const struct {
        const char* name;
        std::vector<uint16_t> plan;
        uint32_t message;
    } refusals[] = {
        {"empty", {}, msg::kRestNoPlan},
        {"full", {HomeRace(2), HomeRace(6), HomeRace(10), HomeRace(14), HomeRace(18), HomeRace(22), HomeRace(26),
                  HomeRace(30), HomeRace(34), HomeRace(38)},
         msg::kRestPlanFull},
        {"every race rests already", {HomeRace(4), MakeRestRaceCode(4)}, msg::kRestNoRace},
    };
    for (const auto& r : refusals) {
        Plan(r.plan);
        DialogueRecorder responder;
        panel.OnAddRest();
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{r.message}) << r.name;
        EXPECT_EQ(Steps(), r.plan) << r.name;
    }
    const uint16_t a = HomeRace(4), b = HomeRace(24), c = HomeRace(29), d = HomeRace(30);
    {
        Plan({a, b, c, d});
        DialogueRecorder responder;
        responder.popups = {0, 3};
        responder.answers = {1};
        panel.OnAddRest();
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kRestChooseRace, msg::kRestChooseLength, msg::kRestOverNextAsk,
                                                               msg::kRestRacesDropped, msg::kRestAdded}));
        EXPECT_EQ(Steps(), (std::vector<uint16_t>{a, MakeRestRaceCode(24), d}));
        EXPECT_EQ(panel.changed, 1);
    }
    {
        const uint16_t abroad = AbroadCode(4 + 4 + 3);
        Plan({a, abroad});
        DialogueRecorder responder;
        responder.popups = {0, 0};
        responder.answers = {0};
        panel.changed = 0;
        panel.OnAddRest();
        const std::vector<uint32_t> said = responder.Messages();
        EXPECT_NE(std::find(said.begin(), said.end(), msg::kRestBeforeAbroadAsk), said.end());
        EXPECT_EQ(Steps(), (std::vector<uint16_t>{a, abroad}));
        EXPECT_EQ(panel.changed, 0);
    }
}

// A saved plan copied in: a first rest takes nothing; the races ahead this year, with the rest
// right after the race it follows; a horse of eight takes only this year's part, a younger one
// the part before today as next year's.
TEST_F(PlanRules, FillingFromASavedPlan)
{
    const uint16_t r1 = HomeRace(8), r2 = HomeRace(16), r3 = HomeRace(30);
    auto save = [](uint32_t k, std::vector<uint16_t> steps) {
        ClearRotationPlan(k);
        for (uint32_t i = 0; i < steps.size(); ++i) SetRotationPlanStep(k, i, steps[i]);
    };
    save(20, {MakeRestRaceCode(4), r1, r2});
    Plan({});
    panel.FillFromSavedPlan(horse, 20);
    EXPECT_EQ(panel.current.count, 0u);

    // Codes saved with age 3, as the presets are.
    auto young = [](uint16_t code) {
        SetRaceCodeAge(code, 3);
        return code;
    };
    save(21, {young(r1), MakeRestRaceCode(8), young(r3)});
    Plan({});
    panel.FillFromSavedPlan(horse, 21);
    std::vector<uint16_t> expected;
    for (uint16_t s : {r1, r3})
        if (IsRaceAcceptableForPlan(horse, s)) expected.push_back(s);
    if (!expected.empty() && expected[0] == r1) expected.insert(expected.begin() + 1, MakeRestRaceCode(8));
    EXPECT_EQ(Steps(), expected);

    // Today moved past the plan's first race: it and what follows it before today are next year's.
    SetCurrentPeriod((Now() + 20) / 4);
    SetCurrentWeek((Now() + 20) % 4);
    const uint16_t early = young(r1), late = young(r3);
    save(22, {early, late});
    SetRaceHorseAgeField(horse, 5);  // eight
    Plan({});
    panel.FillFromSavedPlan(horse, 22);
    for (uint16_t s : Steps()) EXPECT_FALSE(IsSameRace(s, early)) << "next year's race for a horse of eight";
    SetRaceHorseAgeField(horse, 2);  // five
    Plan({});
    panel.FillFromSavedPlan(horse, 22);
    for (uint16_t s : Steps())
        if (IsSameRace(s, early)) {
            EXPECT_EQ(GetRaceCodeAge(s), 6u);
        }
    for (uint16_t s : Steps()) EXPECT_FALSE(IsSameRace(s, late)) << "this year's part lies outside the window that starts next year";
}

// Moving saved plan 3 to 0 gives 3, 0, 1, 2, 4; moving 0 to 3 gives 1, 2, 3, 0, 4.
TEST_F(PlanRules, MovingSavedPlans)
{
    auto names = [] {
        std::vector<std::string> out;
        for (uint32_t k = 0; k < 5; ++k) out.push_back(GetRotationPlanName(k));
        return out;
    };
    const std::vector<std::string> n = names();
    const uint32_t step3 = GetRotationPlanStep(3, 0);
    MoveSavedPlanTo(3, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{n[3], n[0], n[1], n[2], n[4]}));
    EXPECT_EQ(GetRotationPlanStep(0, 0), step3);
    MoveSavedPlanTo(0, 3);
    EXPECT_EQ(names(), n);
    MoveSavedPlanTo(0, 3);
    EXPECT_EQ(names(), (std::vector<std::string>{n[1], n[2], n[3], n[0], n[4]}));
    MoveSavedPlanTo(0, 30);
    EXPECT_EQ(names(), (std::vector<std::string>{n[1], n[2], n[3], n[0], n[4]}));
}
