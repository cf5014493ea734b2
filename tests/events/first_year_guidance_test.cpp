// The first year's guidance week by week from a new game, automatic advance off, the player's
// answers scripted: the best farm (2/4), the traveller's question (3/5), the big races (4/2), the
// farm manager (5/1), the collector's question (5/2) and the friends' visit after it (5/3), with
// the quiz answered right in one run and wrong in the other; in the second year nothing of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/owners.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

EventManager& guidanceEvents = g_EventManager;

// The weekly runs of group 1 from January's first week up to (not including) the date.
void RunWeeksUntil(PlayerDate end)
{
    // The opening weeks are played by their own tests: here they have passed.
    for (int32_t slot = 7; slot <= 13; ++slot) guidanceEvents.SetEventDone(1, slot, 1);
    for (uint32_t w = 0; w < WeekIndexOf(end); ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        guidanceEvents.ClearWeekFlags();
        guidanceEvents.RunEventsFrom(1, 0);
    }
}

struct GuidanceRun {
    std::vector<TranscriptLine> transcript;
    std::vector<std::string> failures;
    int collectorDone = 0;
    uint32_t collectorFriendship = 0, travellerFriendship = 0;
};

// The first half year with the traveller's and the collector's questions answered.
GuidanceRun PlayFirstHalfYear(int travellerAnswer, int collectorAnswer)
{
    SetAutoAdvanceWeeks(0);
    SetOwnerFriendship(13, 0);
    SetOwnerFriendship(35, 0);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    // The collector's question as the player sees it: the last popup of the half year.
    int popups = 0;
    responder.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Popup && ++popups == 5) responder.SaveFrameSoon(TestOutputPath("farm_quiz.png"), 300);
    };
    responder.queue = {ScriptedAnswer::Popup(travellerAnswer),                      // 3/5
                       ScriptedAnswer::Yes(),        ScriptedAnswer::Popup(3),       // 4/2: Derby
                       ScriptedAnswer::Popup(6),     ScriptedAnswer::Popup(-1),      // the autumn race, done
                       ScriptedAnswer::Popup(collectorAnswer)};                      // 5/2
    RunWeeksUntil({7, 1});
    GuidanceRun run;
    run.transcript = Spoken(responder);
    run.failures = responder.Failures();
    run.collectorDone = guidanceEvents.IsEventDone(1, 35);
    run.collectorFriendship = GetOwnerFriendship(13);
    run.travellerFriendship = GetOwnerFriendship(35);
    return run;
}

std::vector<TranscriptLine> Expected(bool travellerRight, bool collectorRight)
{
    const PersonId a = AdvisorSpeaker(), fm = FarmManagerSpeaker(), o7 = OwnerSpeaker(7), o13 = OwnerSpeaker(13),
                   o35 = OwnerSpeaker(35);
    std::vector<TranscriptLine> lines = {
        {a, msg::kBestFarmFanfare}, {a, msg::kBestFarmName}, {a, msg::kBestFarmGoal},
        {o35, msg::kOwner35QuizGreeting}, {o35, msg::kOwner35QuizQuestion},
        {o35, travellerRight ? msg::kOwner35QuizRight : msg::kOwner35QuizWrong}, {o35, msg::kOwner35QuizEnd},
        {a, travellerRight ? msg::kOwner35QuizAdvisorRight : msg::kOwner35QuizAdvisorWrong}, {a, msg::kOwner35QuizAdvisorEnd},
        {a, msg::kClassicGuideAsk}, {a, msg::kClassicGuideWhich}, {a, msg::kClassicGuideDerby}, {a, msg::kClassicGuideWhich},
        {a, msg::kClassicGuideTennoAutumn}, {a, msg::kClassicGuideWhich},
        {fm, msg::kManagerSpringMares},
        {o13, msg::kOwner13QuizQuestion}, {o13, msg::kOwner13QuizThanks}, {a, msg::kOwner13QuizAdvisor},
        {o7, msg::kOwner7VisitGreeting}, {o7, msg::kOwner7VisitNews},
        {o13, collectorRight ? msg::kOwner13QuizRight : msg::kOwner13QuizWrong},
        {o13, collectorRight ? msg::kOwner13QuizRightMore : msg::kOwner13QuizWrongMore},
        {o7, msg::kOwner7VisitFarewell}, {a, msg::kOwner7VisitAdvisor}};
    return lines;
}

}  // namespace

TEST_F(NewGame, TheFirstYearsGuidanceWithTheRightAnswers)
{
    const GuidanceRun run = PlayFirstHalfYear(2, 0);
    std::vector<TranscriptLine> expected = Expected(true, true);
    // The manager's line depends on the farm's mares.
    ASSERT_GT(run.transcript.size(), 15u);
    expected[15].message = run.transcript[15].message;
    EXPECT_TRUE(expected[15].message == msg::kManagerSpringMares || expected[15].message == msg::kManagerSpringNoMares);
    EXPECT_EQ(run.transcript, expected);
    EXPECT_TRUE(run.failures.empty()) << run.failures.front();
    EXPECT_EQ(run.collectorDone, 1);
    EXPECT_EQ(run.collectorFriendship, 20u);
    EXPECT_EQ(run.travellerFriendship, 10u);
    for (int32_t k : {16, 17, 35, 40, 41, 49}) EXPECT_EQ(guidanceEvents.IsEventDone(1, k), 1) << k;
    WriteTranscript("first_year_right", run.transcript);
}

TEST_F(NewGame, TheFirstYearsGuidanceWithTheWrongAnswers)
{
    const GuidanceRun run = PlayFirstHalfYear(0, 1);
    std::vector<TranscriptLine> expected = Expected(false, false);
    ASSERT_GT(run.transcript.size(), 15u);
    expected[15].message = run.transcript[15].message;
    EXPECT_EQ(run.transcript, expected);
    EXPECT_TRUE(run.failures.empty()) << run.failures.front();
    // The quiz missed is closed by the visit after it.
    EXPECT_EQ(run.collectorDone, 1);
    EXPECT_EQ(run.collectorFriendship, 15u);
    EXPECT_EQ(run.travellerFriendship, 5u);
    WriteTranscript("first_year_wrong", run.transcript);
}

// A game whose first year passed before its dates never hears the guidance.
TEST_F(NewGame, NoGuidanceAfterTheFirstYear)
{
    SetGameYearCounter(1);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    RunWeeksUntil({7, 1});
    for (int32_t k : {16, 17, 35, 40, 41, 49}) EXPECT_EQ(guidanceEvents.IsEventDone(1, k), 0) << k;
    EXPECT_TRUE(responder.transcript.empty());
}
