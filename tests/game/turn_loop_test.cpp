// The turn loop and its calendar: the carries as one table, a whole year in auto-advance with
// its phases in their places, the month ends after the Sundays of the months' last weeks, the
// last year's end with message 7003, and the same world after a save and a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/race_codes.h"
#include "database/save_slots.h"
#include "framework/random.h"
#include "support/registration_player.h"
#include "framework/application.h"
#include "game/game_world.h"
#include "game/home_screen.h"
#include "game/title_flow.h"
#include "game/auto_advance.h"
#include "game/turn_loop.h"
#include "game/weekly_turn.h"
#include "race/race_descriptor.h"
#include "race_week/race_newspaper.h"
#include "support/event_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"
#include "year_end/award_ceremony.h"
#include "year_end/year_change.h"

namespace hl = plat::headless;

namespace {

struct Date {
    uint32_t period, week, phase;
    bool operator==(const Date&) const = default;
};

Date Today() { return {GetCurrentPeriod(), GetCurrentWeek(), GetWeekPhase()}; }

// The year's ends seen: a whole year change as one entry once its last step has run; the
// awards before it, seen by the winners they chose (the jockeys always have one).
std::vector<std::string> g_turnLoopYearEnds;
void RecordYearChange(uint32_t step, const char*)
{
    if (step == 1 && LastAwardWinners().ids[kAwardJockeyWins] != kJockeyNone) g_turnLoopYearEnds.push_back("RunAwardsCeremony");
    if (step == kYearChangeSteps) g_turnLoopYearEnds.push_back("RunYearChange");
}

bool AwardsChosen() { return LastAwardWinners().ids[kAwardJockeyWins] != kJockeyNone; }

void SetDate(const Date& d)
{
    SetCurrentPeriod(d.period);
    SetCurrentWeek(d.week);
    SetWeekPhase(d.phase);
}

class TurnLoop : public GameWorldTest {};

}  // namespace

TEST_F(TurnLoop, CalendarCarriesAsOneTable)
{
    const struct {
        Date from;
        uint32_t year;
        Date to;
        uint32_t yearAfter;
        std::vector<std::string> calls;
    } cases[] = {
        {{0, 0, 0}, 0, {0, 0, 1}, 0, {}},
        {{0, 0, 1}, 0, {0, 0, 2}, 0, {}},
        {{0, 0, 2}, 0, {0, 1, 0}, 0, {}},
        {{4, 3, 2}, 3, {5, 0, 0}, 3, {}},
        {{12, 2, 2}, 3, {12, 3, 0}, 3, {}},
        {{12, 3, 1}, 3, {12, 3, 2}, 3, {}},
        {{12, 3, 2}, 3, {0, 0, 0}, 4, {"RunAwardsCeremony", "RunYearChange"}},
        // The last year only counts on.
        {{12, 3, 2}, 9999, {0, 0, 0}, 10000, {"RunAwardsCeremony"}},
        {{12, 3, 2}, 19999, {0, 0, 0}, 20000, {"RunAwardsCeremony"}},
        {{12, 3, 2}, 10007, {0, 0, 0}, 10008, {"RunAwardsCeremony", "RunYearChange"}},
        {{12, 3, 2}, 65535, {0, 0, 0}, 65535, {"RunAwardsCeremony", "RunYearChange"}},
    };
    SetYearChangeStepObserver(RecordYearChange);
    // The year change's own scenes (a new sire line, a famous horse) are not this test's.
    SetAutoAdvanceWeeks(52);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.period << "/" << c.from.week << "/" << c.from.phase << " year "
                                          << c.year);
        g_turnLoopYearEnds.clear();
        RememberAwardWinners(NoAwardWinners());
        SetDate(c.from);
        SetGameYearCounter(c.year);
        AdvanceCalendar();
        EXPECT_EQ(Today(), c.to);
        EXPECT_EQ(GetGameYearCounter(), c.yearAfter);
        std::vector<std::string> calls = g_turnLoopYearEnds;
        // Without a year change the awards are seen only by their winners.
        if (calls.empty() && AwardsChosen()) calls.push_back("RunAwardsCeremony");
        EXPECT_EQ(calls, c.calls);
    }
    SetAutoAdvanceWeeks(0);
    SetYearChangeStepObserver(nullptr);
}

TEST_F(TurnLoop, OneYearPassesItsPhasesInTheirPlacesAndTwiceTheSame)
{
    // The month's events (group 0, which holds none of its own) seen as they are tried, between
    // the races seen as they finish (their codes; kRaceCodeNone marks the month's events).
    static std::vector<uint16_t> seen;
    seen.clear();
    FixtureEventGroup monthEvents(0, 1);
    monthEvents.conditionResult = {0};
    monthEvents.onCondition = [](int32_t) { seen.push_back(kRaceCodeNone); };
    g_RaceFinishedSeam = [] { seen.push_back(g_GameRaceDescriptor.GetRaceCode()); };
    const SimulationResult first = SimulateYears(1);
    g_RaceFinishedSeam = nullptr;
    ASSERT_TRUE(first.ran);
    // The run stops in the player's turn of the new year's first week: its world week ran.
    EXPECT_EQ(first.year, 1u);
    EXPECT_EQ((Date{first.period, first.week, first.phase}), (Date{0, 0, 0}));
    EXPECT_EQ(first.phases[kPhaseWeeklyTurn].calls, 53u);
    EXPECT_EQ(first.phases[kPhaseHooks].calls, 52u);
    EXPECT_EQ(first.phases[kPhaseRaceDay].calls, 104u);
    EXPECT_EQ(first.phases[kPhaseMonthEnd].calls, 12u);
    EXPECT_EQ(first.phases[kPhaseYearEnd].calls, 1u);

    // Each month end comes after the Sunday of its month's last week (whose last race's news
    // are the last thing of the day) and before the calendar moves on; the awards and the year
    // change come last.
    std::vector<uint32_t> monthEnds;
    uint16_t lastRace = kRaceCodeNone;
    for (const uint16_t code : seen) {
        if (code != kRaceCodeNone) {
            lastRace = code;
            continue;
        }
        // The month end's last step runs the month's events (group 0).
        EXPECT_EQ(GetRaceCodeDay(lastRace), 1u);
        monthEnds.push_back(GetRaceCodePeriod(lastRace) * 4 + GetRaceCodeWeek(lastRace));
    }
    EXPECT_EQ(monthEnds, (std::vector<uint32_t>{3, 7, 12, 16, 21, 25, 29, 34, 38, 43, 47, 51}));
    for (uint32_t w : monthEnds) {
        SetDate({w / 4, w % 4, 2});
        EXPECT_TRUE(IsLastWeekOfMonth());
    }

    ResetFramework();
    const SimulationResult second = SimulateYears(1);
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.randomState, first.randomState);
}

TEST_F(TurnLoop, TheLastYearEndsWithTheNoticeBeforeTheNextHomeTurn)
{
    SetGameYearCounter(9999);
    SetDate({12, 3, 0});
    SetAutoAdvanceWeeks(5);
    bool noticeSeen = false, panelAtNotice = true;
    uint32_t yearSeen = 0;
    PersonId speaker = -1;
    uint32_t lastClick = 0;
    hl::SetPumpHook([&] {
        if (GetGameYearCounter() != 10000) return;
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        MessageWindow* box = nullptr;
        for (HotSpot* w = dc ? dc->top : nullptr; w && !box; w = w->link2) box = dynamic_cast<MessageWindow*>(w);
        if (!box) return;
        speaker = box->speaker;
        if (!noticeSeen) {
            noticeSeen = true;
            yearSeen = GetGameYearCounter();
            panelAtNotice = g_AutoAdvancePanel.IsShown();
        }
        if (hl::Now() - lastClick > 500) {
            lastClick = hl::Now();
            hl::WriteFrontBufferPng(FURLONGA_TEST_OUTPUT_DIR "/game_end_notice.png");
            hl::Play(hl::Script().MoveTo(400, 300).Wait(20).Press(400, 300).Wait(80).Release(400, 300));
        }
    });
    g_turnLoopYearEnds.clear();
    // A facility order counts the weekly turns: its weeks fall by one each.
    SetFacilityUnderConstruction(12);
    SetFacilityWeeksLeft(15);
    RememberAwardWinners(NoAwardWinners());
    SetYearChangeStepObserver(RecordYearChange);
    RunTurnLoop();
    SetYearChangeStepObserver(nullptr);
    hl::SetPumpHook(nullptr);
    EXPECT_TRUE(noticeSeen);
    EXPECT_EQ(yearSeen, 10000u);
    EXPECT_EQ(speaker, GetSelectedSpecialPersonId());
    EXPECT_EQ(GetGameYearCounter(), 10000u);
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_EQ(GetAutoAdvanceWeeks(), 0u);
    // The auto-advance stopped, its panel closed, before the notice.
    EXPECT_FALSE(panelAtNotice);
    // One home turn (the week of period 12, its world's week run), then the year's end and no
    // further home turn.
    EXPECT_EQ(GetFacilityWeeksLeft(), 14u);
    EXPECT_TRUE(g_turnLoopYearEnds.empty());
    EXPECT_TRUE(AwardsChosen());
}

TEST_F(TurnLoop, ThirtyFourWeeksAreThirtySavedLoadedAndFourMore)
{
    // The player's horses run too: their slots and plans go through the save as well. The
    // split falls in July, once the player has set the automatic advance: a turn he plays
    // himself in the opening weeks would be played again in a game loaded in it, and its screens
    // draw numbers of their own.
    SimulationOptions options;
    options.weeks = 34;
    options.playerHorses = 6;
    const SimulationResult straight = Simulate(options);
    ASSERT_TRUE(straight.ran);
    ResetFramework();

    options.weeks = 30;
    const SimulationResult firstHalf = Simulate(options);
    ASSERT_TRUE(firstHalf.ran);
    ASSERT_TRUE(IsAutoAdvanceActive());
    // Saved in the 31st week's player turn (where the run stopped), loaded as the title loads.
    ASSERT_EQ(SaveGame(1), 1);
    // Another world in memory: what follows comes from the slot.
    ASSERT_EQ(StartNewGameAsFixedPlayer(), 1);
    RandomSeed(1);
    options.slot = 1;
    options.weeks = 4;
    const SimulationResult secondHalf = Simulate(options);
    ASSERT_TRUE(secondHalf.ran);
    EXPECT_EQ(secondHalf.phases[kPhaseWeeklyTurn].calls, 4u);  // the loaded week's turn did not run again
    EXPECT_EQ(secondHalf.hash, straight.hash);
    EXPECT_EQ(secondHalf.randomState, straight.randomState);
    EXPECT_EQ((Date{secondHalf.period, secondHalf.week, secondHalf.phase}),
              (Date{straight.period, straight.week, straight.phase}));
}

namespace {
struct LeftTheWeek {};
// Counts the loop's phases; a step past the week that was left ends the run at once.
struct WeekWatch : TurnLoopObserver {
    uint32_t weeklyTurns = 0, hooks = 0, advances = 0;
    void BeginPhase(TurnPhase phase) override
    {
        if (phase == kPhaseWeeklyTurn) ++weeklyTurns;
        if (phase == kPhaseHooks) {
            ++hooks;
            throw LeftTheWeek{};
        }
    }
    void AfterAdvanceCalendar() override
    {
        ++advances;
        throw LeftTheWeek{};
    }
};
}  // namespace

// A game loaded from the home screen plays its own phase next: the week that was left gets no
// hooks, no calendar step and no end check, and the loaded week's world turn, which ran before
// it was saved, does not run again.
TEST_F(TurnLoop, AGameLoadedFromTheHomeScreenPlaysItsOwnWeekNext)
{
    SetDate({3, 2, 0});
    ASSERT_EQ(SaveGame(0), 1);
    SetDate({5, 1, 0});
    SetJustLoaded(1);  // this week's world turn has run
    WeekWatch watch;
    SetTurnLoopObserver(&watch);
    int showings = 0;
    bool acted = false;
    Date loadedHome{99, 99, 99};
    hl::SetPumpHook([&] {
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        const bool waits = dc && dc->top == &g_HomeScreen && g_ModalDepth > 0;
        if (!waits) {
            acted = false;
            return;
        }
        if (acted) return;
        acted = true;
        if (++showings == 1) {
            // The system menu's load, as the load screen ends after a good load.
            ASSERT_EQ(LoadGame(0), 1);
            EXPECT_EQ(ApplyHomeLoadResult(0), 1);
        } else {
            loadedHome = Today();
            SetQuitRequested(1);
        }
        g_ModalResult = 0;
    });
    try {
        RunTurnLoop();
    } catch (const LeftTheWeek&) {
        ADD_FAILURE() << "the week that was left ran on";
    }
    hl::SetPumpHook(nullptr);
    SetTurnLoopObserver(nullptr);
    EXPECT_EQ(showings, 2);
    EXPECT_EQ(loadedHome, (Date{3, 2, 0}));
    EXPECT_EQ(watch.hooks, 0u);
    EXPECT_EQ(watch.advances, 0u);
    // No weekly turn, so no facility step either.
    EXPECT_EQ(watch.weeklyTurns, 0u);
}
