// Milestones and rival notices: who speaks which lines (nobody named by a missing subject), what
// automatic advance does instead, two rival wins told in one week, a rival's G1 closing its slot
// without a word, the first win told each time.
#include <gtest/gtest.h>

#include <vector>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

EventManager& milestoneEvents = g_EventManager;

class Milestones : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetGameYearCounter(1);
        SetAutoAdvanceWeeks(0);
        for (uint32_t o = 0; o < 58; ++o) SetOwnerFriendship(o, 0);
    }
};

// Rival owner 40 + i in use, holding the horse.
void MakeRival(uint32_t i, uint32_t horse)
{
    SetOwnerFamilyName(kFirstRivalPlayer + i, i == 0 ? "大和田" : "早乙女");
    // Met already: the introduction of new rivals does not come.
    SetOwnerFriendship(kFirstRivalPlayer + i, 10);
    SetRaceHorseOwner(horse, kFirstRivalPlayer + i);
    SetOwnerWins(kFirstRivalPlayer + i, 5);
}

// An active race horse of four or more, the n-th found.
uint32_t RivalHorse(uint32_t n)
{
    for (uint32_t h = 0; h < 2900; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == 4 && n-- == 0) return h;
    return kRaceHorseNone;
}

// A date in the second half of the year whose last week held two graded races of the tests' kind
// for a horse of four; they are returned.
std::vector<uint16_t> DateWithGradedRaces(bool (*test)(uint16_t), size_t wanted)
{
    for (uint32_t w = 30; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        if (IsToday(PlayerDate{8, 2}) || IsToday(PlayerDate{12, 3})) continue;
        uint32_t period = 0, week = 0;
        AddWeeksToCurrentDate(-1, &period, &week);
        std::vector<uint16_t> codes;
        for (uint32_t kind : {0u, 1u})
            for (uint32_t day = 0; day < 2; ++day) {
                const uint16_t code = MakeRaceCode(period, week, day, kind, 9, 4);
                if (IsRaceCodeValid(code) && test(code)) codes.push_back(code);
            }
        if (codes.size() >= wanted) return codes;
    }
    return {};
}

bool IsG2OrG3Code(uint16_t code) { return IsRaceCodeG2OrG3(code); }
bool IsG1Code(uint16_t code) { return IsRaceCodeG1(code); }

}  // namespace

// Two rivals' first graded wins in one week: both are told, in slot order.
TEST_F(Milestones, TwoRivalsGradedWinsInOneWeek)
{
    const std::vector<uint16_t> codes = DateWithGradedRaces(IsG2OrG3Code, 2);
    ASSERT_GE(codes.size(), 2u);
    const uint32_t a = RivalHorse(0), b = RivalHorse(1);
    MakeRival(0, a);
    MakeRival(1, b);
    PlantResult(a, codes[0], 0, 0);
    PlantResult(b, codes[1], 0, 0);
    milestoneEvents.BuildCandidateLists();
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    milestoneEvents.RunEventsFrom(1, 0);
    const std::vector<TranscriptLine> told = {{OwnerSpeaker(40), msg::kRivalGradedWinNotice},
                                              {OwnerSpeaker(40), msg::kRivalGradedWinMore},
                                              {AdvisorSpeaker(), msg::kRivalGradedWinAdvisor},
                                              {OwnerSpeaker(41), msg::kRivalGradedWinNotice},
                                              {OwnerSpeaker(41), msg::kRivalGradedWinMore},
                                              {AdvisorSpeaker(), msg::kRivalGradedWinAdvisor}};
    EXPECT_EQ(Spoken(responder), told);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 62), 1);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 63), 1);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 64), 0);
    EXPECT_TRUE(responder.Failures().empty());
    WriteTranscript("rival_graded_wins", responder.transcript);
}

// A rival's first graded win that is a G1 closes its slot without a word.
TEST_F(Milestones, ARivalsG1WinClosesItsSlotSilently)
{
    const std::vector<uint16_t> codes = DateWithGradedRaces(IsG1Code, 1);
    ASSERT_FALSE(codes.empty());
    const uint32_t a = RivalHorse(0);
    MakeRival(0, a);
    PlantResult(a, codes[0], 0, 0);
    milestoneEvents.BuildCandidateLists();
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(milestoneEvents.TryRunEvent(1, 62), 1);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 62), 1);
    EXPECT_TRUE(Spoken(responder).empty());
}

// A rival's first win is told whenever the rival has won once, and its slot stays open.
TEST_F(Milestones, TheRivalsFirstWinIsNeverDone)
{
    const std::vector<uint16_t> codes = DateWithGradedRaces([](uint16_t) { return true; }, 1);
    ASSERT_FALSE(codes.empty());
    const uint32_t a = RivalHorse(0);
    MakeRival(0, a);
    SetOwnerWins(40, 1);
    PlantResult(a, codes[0], 0, 0);
    milestoneEvents.BuildCandidateLists();
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    for (int run = 0; run < 2; ++run) EXPECT_EQ(milestoneEvents.TryRunEvent(1, 61), 1);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 61), 0);
    EXPECT_EQ(SaidBy(responder, OwnerSpeaker(40)),
              (std::vector<uint32_t>{msg::kRivalFirstWinNotice, msg::kRivalFirstWinMore, msg::kRivalFirstWinNotice,
                                     msg::kRivalFirstWinMore}));
    SetOwnerWins(40, 2);
    EXPECT_EQ(milestoneEvents.TestEvent(1, 61), 0);
}

// A rival's horse that runs this week is announced with the track of its race.
TEST_F(Milestones, ARivalsRunnerIsAnnouncedWithItsTrack)
{
    const uint32_t a = RivalHorse(0);
    MakeRival(0, a);
    uint16_t code = 0xFFFF;
    for (uint32_t w = 30; w < 52 && code == 0xFFFF; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        for (uint32_t day = 0; day < 2 && code == 0xFFFF; ++day) {
            const uint16_t c = MakeRaceCode(w / 4, w % 4, day, 0, 9, 4);
            if (IsRaceCodeValid(c) && RaceCodeToIndex(c) < kRaceCount) code = c;
        }
    }
    ASSERT_NE(code, 0xFFFF);
    SetRaceHorseNextRace(a, code, 1);
    ASSERT_TRUE(RunsThisWeek(a));
    milestoneEvents.BuildCandidateLists();
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    // The line with the track, as the player sees it.
    responder.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Prompt && !responder.transcript.empty() && responder.transcript.back().message == msg::kRivalRunnerTrack)
            responder.SaveFrameSoon(TestOutputPath("rival_runner.png"), 400);
    };
    EXPECT_EQ(milestoneEvents.TryRunEvent(1, 53), 1);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 53), 1);
    EXPECT_EQ(Spoken(responder),
              (std::vector<TranscriptLine>{{OwnerSpeaker(40), msg::kRivalRunnerNotice},
                                           {OwnerSpeaker(40), msg::kRivalRunnerTrack},
                                           {AdvisorSpeaker(), msg::kRivalRunnerAdvisor}}));
    EXPECT_STRNE(GetTrackName(GetRaceCodeTrack(code)), "");
    WriteTranscript("rival_runner", responder.transcript);
}

// During automatic advance the first G1 win only closes the first graded win; the first win is
// done without its talk.
TEST_F(Milestones, AutomaticAdvanceClosesTheMilestonesWithoutATalk)
{
    SetAutoAdvanceWeeks(3);
    SetOwnerWins(kPlayerOwner, 1);
    SetOwnerG1Wins(kPlayerOwner, 1);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(milestoneEvents.TryRunEvent(1, 18), 1);
    EXPECT_EQ(milestoneEvents.TryRunEvent(1, 19), 1);
    for (int32_t k : {18, 19, 20}) EXPECT_EQ(milestoneEvents.IsEventDone(1, k), 1) << k;
    EXPECT_TRUE(Spoken(responder).empty());
    SetAutoAdvanceWeeks(0);
}

// The first G1 win's talk without a horse found and without a friend: the trainer of nobody and
// the friend nobody is are left out.
TEST_F(Milestones, TheFirstG1WinLeavesOutWhomItCannotName)
{
    SetOwnerG1Wins(kPlayerOwner, 1);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(milestoneEvents.TryRunEvent(1, 19), 1);
    const std::vector<TranscriptLine> told = {{FarmManagerSpeaker(), msg::kFirstG1WinManager},
                                              {OwnerSpeaker(11), msg::kFirstG1WinOwner11},
                                              {AdvisorSpeaker(), msg::kFirstG1WinAdvisor}};
    EXPECT_EQ(Spoken(responder), told);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 20), 1);
    // With a friend, the friend speaks.
    milestoneEvents.SetEventDone(1, 19, 0);
    SetOwnerFriendship(0, 30);
    DialogueRecorder again(DialogueRecorder::Mode::Queue);
    milestoneEvents.TryRunEvent(1, 19);
    EXPECT_EQ(SaidBy(again, OwnerSpeaker(0)), std::vector<uint32_t>{msg::kFirstG1WinFriend});
    WriteTranscript("first_g1_win", again.transcript);
}

// The markings club's second talk holds when no horse of the player is a marked graded winner.
TEST_F(Milestones, TheMarkingsTalkWithoutAMarkedHorse)
{
    SetDate({8, 4});
    EXPECT_EQ(milestoneEvents.TestEvent(1, 78), 0);
    milestoneEvents.SetEventDone(1, 77, 1);
    EXPECT_NE(milestoneEvents.TestEvent(1, 78), 0);
    SetDate({8, 3});
    EXPECT_EQ(milestoneEvents.TestEvent(1, 78), 0);
}

// The prized-horse club's members come to see the player's resting G1 winner: asked until the
// player agrees, the visit in front of the farm, the relation raised.
TEST_F(Milestones, TheClubVisitsTheRestingChampion)
{
    SetDate({7, 3});
    milestoneEvents.SetEventDone(1, 80, 1);
    EXPECT_EQ(milestoneEvents.TestEvent(1, 81), 0);  // no resting champion
    const std::vector<uint16_t> horses = TakeOverPlayerHorses(1);
    ASSERT_EQ(horses.size(), 1u);
    const uint32_t champion = horses[0];
    SetRaceHorseBestClassOlder(champion, 3);
    SetRaceHorseFarm(champion, kPlayerFarm);
    SetRaceHorseAilment(champion, 1);
    SetRaceHorseRestWeeks(champion, 1);
    SetOrganizationRelation(0, 0);
    ASSERT_NE(milestoneEvents.TestEvent(1, 81), 0);
    EXPECT_EQ(milestoneEvents.EventHorse, champion);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::No(), ScriptedAnswer::No(), ScriptedAnswer::Yes()};
    responder.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Prompt && !responder.transcript.empty() && responder.transcript.back().message == msg::kOrg0VisitScene)
            responder.SaveFrameSoon(TestOutputPath("club_visit.png"), 400);
    };
    EXPECT_EQ(milestoneEvents.TryRunEvent(1, 81), 1);
    const PersonId club = OrganizationSpeaker(0), a = AdvisorSpeaker();
    EXPECT_EQ(Spoken(responder), (std::vector<TranscriptLine>{{club, msg::kOrg0VisitGreeting}, {club, msg::kOrg0VisitAsk},
                                                              {a, msg::kOrg0VisitAdvisorAsk}, {a, msg::kOrg0VisitAdvisorAsk},
                                                              {club, msg::kOrg0VisitThanks}, {club, msg::kOrg0VisitScene},
                                                              {club, msg::kOrg0VisitEnd}, {club, msg::kOrg0VisitHope},
                                                              {a, msg::kOrg0VisitAdvisorEnd}}));
    EXPECT_TRUE(responder.Failures().empty()) << responder.All();
    EXPECT_EQ(GetOrganizationRelation(0), 20u);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 81), 1);
    WriteTranscript("club_visit", responder.transcript);
}

// The player's first win and first graded win, told the week after, each once; then the first
// G1 win, after which the first graded win is not told again.
TEST_F(Milestones, TheFirstWinsOfThePlayer)
{
    const std::vector<uint16_t> codes = DateWithGradedRaces(IsG2OrG3Code, 1);
    ASSERT_FALSE(codes.empty());
    const std::vector<uint16_t> horses = TakeOverPlayerHorses(1);
    ASSERT_EQ(horses.size(), 1u);
    const uint32_t horse = horses[0];
    uint16_t code = codes[0];
    SetRaceCodeAge(code, GetRaceHorseAge(horse));
    PlantResult(horse, code, 0, 0);
    SetRaceHorseBestClassOlder(horse, 1);
    SetOwnerWins(kPlayerOwner, 1);
    SetOwnerWins(11, 321);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(milestoneEvents.TryRunEvent(1, 18), 1);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 18), 1);
    EXPECT_TRUE(responder.Saw("321勝") || responder.Saw("３２１勝")) << responder.All();
    ASSERT_EQ(CountHorseGradedWins(horse), 1u);
    EXPECT_EQ(milestoneEvents.TryRunEvent(1, 20), 1);
    EXPECT_EQ(milestoneEvents.IsEventDone(1, 20), 1);
    const std::vector<TranscriptLine> told = {
        {FarmManagerSpeaker(), msg::kFirstWinManager},       {OwnerSpeaker(11), msg::kFirstWinOwner11},
        {AdvisorSpeaker(), msg::kFirstWinAdvisor},           {FarmManagerSpeaker(), msg::kFirstGradedWinManager},
        {OwnerSpeaker(11), msg::kFirstGradedWinOwner11},     {AdvisorSpeaker(), msg::kFirstGradedWinAdvisor}};
    EXPECT_EQ(Spoken(responder), told);
    WriteTranscript("first_wins", responder.transcript);
    EXPECT_EQ(milestoneEvents.TestEvent(1, 18), 0);
}
