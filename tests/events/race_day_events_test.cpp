// The race-day events on a race set up by hand: the race-day tests by kind, the rival owners'
// choice and chats before a race, the outsider's field, the friendly owner's draw, the Saturday
// announcement with its question, the after-race events (who speaks first, what is used up, the
// proposal's season, the friendly owner's word after the race) and the nick sibling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/big_races.h"
#include "database/game_state.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "events/race_day_events.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_week/race_day_state.h"
#include "race_week/race_newspaper.h"
#include "ui/message_window.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

EventManager& raceDayEvents = g_EventManager;

constexpr uint32_t kPlayer = 56, kVenue = 4, kOtherTrack = 9, kRaceNumber = 3, kSomeRaceId = 654;

class RaceDayEvents : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetGameYearCounter(1);
        SetAutoAdvanceWeeks(0);
        for (uint32_t o = 0; o < 58; ++o) {
            SetOwnerFriendship(o, 0);
            SetOwnerRegion(o, 2);
            SetOwnerFame(o, 1000);
        }
        for (uint32_t h = 0; h < 2900 && pool.size() < 18; ++h)
            if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && !IsPlayerHorse(h)) pool.push_back(h);
        ASSERT_EQ(pool.size(), 18u);
        raceDayEvents.RaceEventOwner = kNoRaceOwner;
        SetRace(kRaceKindKanto, 3, true);
    }

    // The race being run: kind, grade, marked by the player; at the venue the day follows.
    static void SetRace(uint32_t kind, uint32_t grade, bool marked, uint32_t day = 0)
    {
        g_GameRaceDescriptor.raceKind = uint8_t(kind);
        g_GameRaceDescriptor.grade = uint8_t(grade);
        g_GameRaceDescriptor.raceCode = MakeRaceCode(GetCurrentPeriod(), GetCurrentWeek(), day, kind > 2 ? 0 : kind, kRaceNumber, 3);
        RaceConditions& c = RaceDescriptor::conditions;
        c.Track = kVenue;
        c.RaceNumber = kRaceNumber;
        c.RaceIndex = kSomeRaceId;
        c.CourseFlags = 0;
        g_RaceDayState.Reset(1);
        g_RaceDayState.Track = kVenue;
        if (marked) g_RaceDayState.SetCovered(kind, kRaceNumber);
    }

    // The field: runner i owned by owners[i] (56 the player's), predicted at places predicted[i]
    // (default i), finishing in the order given (runner per place; default the runner order).
    void SetField(const std::vector<uint32_t>& owners, std::vector<uint32_t> predicted = {}, std::vector<uint32_t> finish = {})
    {
        RunnerFieldData& d = RunnerField::data;
        const uint32_t n = uint32_t(owners.size());
        d.RunnerCount = n;
        d.PlayerRunner = kNoRunner;
        if (predicted.empty())
            for (uint32_t i = 0; i < n; ++i) predicted.push_back(i);
        if (finish.empty())
            for (uint32_t i = 0; i < n; ++i) finish.push_back(i);
        for (uint32_t i = 0; i < n; ++i) {
            g_GameRunnerField.HorseIds[i] = uint16_t(pool[i]);
            SetRaceHorseOwner(pool[i], owners[i]);
            d.Cards[i].RunnerFlags = owners[i] == kPlayer ? kIsPlayerRunner : 0;
            d.PopularityRanks[i] = uint8_t(predicted[i]);
            d.PredictedOrder[predicted[i]] = uint8_t(i);
            g_RaceOutcome.OutcomeOrder[i] = uint8_t(finish[i]);
            g_RaceOutcome.OutcomePlaces[finish[i]] = uint8_t(i);
        }
        for (uint32_t place = 0; place < n; ++place)
            if (owners[d.PredictedOrder[place]] == kPlayer) {
                d.PlayerRunner = d.PredictedOrder[place];
                break;
            }
    }
    uint32_t Horse(uint32_t runner) const { return pool[runner]; }

    std::vector<uint32_t> pool;
};

// ---- The race-day tests ------------------------------------------------------------------------------

TEST_F(RaceDayEvents, TheRaceDayTestsByKind)
{
    const struct {
        uint32_t kind, track;
        bool marked, watched;
        int followed, markedByPlayer;
    } cases[] = {
        {kRaceKindKanto, kVenue, true, false, 1, 1},
        {kRaceKindKansai, kOtherTrack, true, false, 0, 1},
        {kRaceKindLocal, kVenue, false, true, 1, 0},  // the watch flag says nothing of a central race
        {kRaceKindAmerican, kOtherTrack, false, true, 1, 1},
        {kRaceKindEuropean, kVenue, true, false, 0, 0},  // a race abroad is followed only when watched
        {kRaceKindRegional, kOtherTrack, false, true, 1, 1},
    };
    for (const auto& c : cases) {
        SetRace(c.kind, 3, c.marked);
        RaceDescriptor::conditions.Track = uint8_t(c.track);
        if (c.watched) RaceDescriptor::conditions.CourseFlags |= kCourseWatched;
        EXPECT_EQ(IsRaceAtFollowedVenue(), c.followed) << c.kind;
        EXPECT_EQ(IsRaceMarkedByPlayer(), c.markedByPlayer) << c.kind;
    }
    // The player runs with the best predicted of the runners; a field of four was not run and
    // has no winner, whatever the last race's outcome says.
    SetField({3, kPlayer, 5, kPlayer, 8, 9}, {0, 4, 1, 2, 3, 5}, {1, 0, 2, 3, 4, 5});
    EXPECT_EQ(RunnerField::data.PlayerRunner, 3);
    EXPECT_TRUE(PlayerRuns());
    EXPECT_TRUE(IsPlayersWin());
    EXPECT_EQ(RaceWinnerHorse(), Horse(1));
    SetField({kPlayer, 3, 5, 8});
    EXPECT_FALSE(IsPlayersWin());
    EXPECT_EQ(FinisherAt(0), kNoRaceRunner);
    SetField({3, 5, 8, 9, 12});
    EXPECT_FALSE(PlayerRuns());
}

// ---- Before the race -----------------------------------------------------------------------------

TEST_F(RaceDayEvents, TheRivalBeforeTheRaceScoresRunnerThenRegionThenFameWithTiesInListOrder)
{
    const struct {
        const char* what;
        void (*plant)();
        uint32_t picked;
        int hasRunner;
    } cases[] = {
        {"all alike", [] {}, 3, 0},
        {"the least famous", [] { SetOwnerFame(16, 10); }, 16, 0},
        {"of the race's region", [] { SetOwnerFame(16, 10), SetOwnerRegion(26, 0); }, 26, 0},
        {"met already", [] { SetOwnerFriendship(3, 1); }, 5, 0},
        {"with a runner", [] { SetOwnerRegion(26, 0); }, 33, 1},
    };
    for (const auto& c : cases) {
        for (uint32_t o : {3u, 5u, 12u, 16u, 17u, 26u, 33u}) SetOwnerFame(o, 1000), SetOwnerRegion(o, 2), SetOwnerFriendship(o, 0);
        c.plant();
        SetField({kPlayer, 8, std::string(c.what) == "with a runner" ? 33u : 9u, 10, 11});
        int hasRunner = -1;
        EXPECT_EQ(PickRivalOwnerBeforeRace(kRivalOwnersA, &hasRunner), c.picked) << c.what;
        EXPECT_EQ(hasRunner, c.hasRunner) << c.what;
    }
    for (uint32_t o : {3u, 5u, 12u, 16u, 17u, 26u, 33u}) SetOwnerFriendship(o, 5);
    EXPECT_EQ(PickRivalOwnerBeforeRace(kRivalOwnersA, nullptr), kNoRaceOwner);
}

// Before the player's first start the rival of the first list may have no runner; the chat makes
// friends with the owner and the owner's trainers, and that owner is not picked again; once the
// player has started, only a rival with a runner.
TEST_F(RaceDayEvents, TheFirstRivalChatBeforeAndAfterTheFirstStart)
{
    SetField({kPlayer, 8, 9, 10, 11, 14});
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        ASSERT_EQ(raceDayEvents.TestEvent(3, 4), 1);
        EXPECT_EQ(raceDayEvents.RaceEventOwner, 3);
        raceDayEvents.RunEventBody(3, 4);
        EXPECT_EQ(Spoken(responder), (std::vector<TranscriptLine>{{OwnerSpeaker(3), msg::kRaceChatOwnerGreeting},
                                                                  {AdvisorSpeaker(), msg::kRaceChatAdvisorIntro},
                                                                  {OwnerSpeaker(3), msg::kRaceChatRivalNoRunner},
                                                                  {AdvisorSpeaker(), msg::kRaceChatAdvisorEnd}}));
        EXPECT_TRUE(responder.Failures().empty());
    }
    EXPECT_EQ(GetOwnerFriendship(3), 5u);
    EXPECT_EQ(raceDayEvents.IsEventDone(3, 4), 0);
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t trainer = GetOwnerTrainer(3, k);
        if (trainer < 100) {
            EXPECT_GT(GetTrainerFriendship(trainer), 0u);
        }
    }
    raceDayEvents.TestEvent(3, 4);
    EXPECT_EQ(raceDayEvents.RaceEventOwner, 5);

    SetPlayerFinishCount(3, 1);
    EXPECT_EQ(raceDayEvents.TestEvent(3, 4), 0);
    SetField({kPlayer, 8, 12, 10, 11, 12}, {1, 0, 2, 3, 4, 5});
    ASSERT_EQ(raceDayEvents.TestEvent(3, 4), 1);
    EXPECT_EQ(raceDayEvents.RaceEventOwner, 12);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    raceDayEvents.RunEventBody(3, 4);
    EXPECT_EQ(SaidBy(responder, OwnerSpeaker(12)), (std::vector<uint32_t>{msg::kRaceChatOwnerGreeting, msg::kRaceChatRivalRunner}));
    EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(1), Horse(2));  // the owner's best predicted runner
}

// A covered race of the player: the advisor's introduction, then the first talk of the race card
// that may come (a rival of the first list, the player not having started yet). The introduction
// counts the runners in blinkers, the player's one of them.
TEST_F(RaceDayEvents, TheIntroductionOfACoveredRaceAndItsRaceCardTalk)
{
    SetField({8, kPlayer, 9, 10, 11, 14});
    for (uint32_t runner : {1u, 3u, 4u}) RunnerField::data.Cards[runner].SetGearOn(1);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Prompt && responder.prompts == 1) responder.SaveFrameSoon(TestOutputPath("race_introduction.png"), 20);
    };
    ShowRaceIntroduction();
    EXPECT_EQ(Spoken(responder), (std::vector<TranscriptLine>{{AdvisorSpeaker(), msg::kRaceIntroduction},
                                                              {OwnerSpeaker(3), msg::kRaceChatOwnerGreeting},
                                                              {AdvisorSpeaker(), msg::kRaceChatAdvisorIntro},
                                                              {OwnerSpeaker(3), msg::kRaceChatRivalNoRunner},
                                                              {AdvisorSpeaker(), msg::kRaceChatAdvisorEnd}}));
    EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(0), Horse(1));
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 3u);
    EXPECT_FALSE(g_MessageWindow.IsShown());
    EXPECT_TRUE(responder.Failures().empty());
    WriteTranscript("race_introduction", responder.transcript);
}

// Without a runner of the player the introduction counts nothing, blinkers or not.
TEST_F(RaceDayEvents, TheIntroductionOfARaceThePlayerWatches)
{
    SetField({8, 9, 10, 11, 14});
    for (uint32_t runner : {0u, 2u}) RunnerField::data.Cards[runner].SetGearOn(1);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    ShowRaceIntroduction();
    EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(0), 10000u);
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 0u);
    const std::vector<TranscriptLine> spoken = Spoken(responder);
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken[0], (TranscriptLine{AdvisorSpeaker(), msg::kRaceIntroduction}));
}

// In a field of 12 the spa club speaks only when the player's runner is predicted seventh or worse
// (12 below 2 x 6 + 2); the second talk only after the first.
TEST_F(RaceDayEvents, TheOutsiderOfTwelveRunners)
{
    std::vector<uint32_t> owners(12, 8);
    owners[11] = kPlayer;
    for (uint32_t position : {5u, 6u}) {
        std::vector<uint32_t> predicted;
        for (uint32_t i = 0; i < 12; ++i) predicted.push_back(i < position ? i : i == 11 ? position : i + 1);
        SetField(owners, predicted);
        EXPECT_EQ(raceDayEvents.TestEvent(3, 2), position == 6 ? 1 : 0) << position;
        EXPECT_EQ(raceDayEvents.TestEvent(3, 3), 0);
    }
    SetRace(kRaceKindKanto, 6, true);
    EXPECT_EQ(raceDayEvents.TestEvent(3, 2), 0);  // a graded race
    SetRace(kRaceKindKanto, 3, true);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(raceDayEvents.RunFirstEligibleEvent(3, 0), 1);
    EXPECT_EQ(Spoken(responder), (std::vector<TranscriptLine>{{OrganizationSpeaker(4), msg::kRaceOrg4Outsider},
                                                              {AdvisorSpeaker(), msg::kRaceOrg4OutsiderAdvisor}}));
    EXPECT_EQ(g_MessageEngine.GetSubject(SubjectKind::RaceHorse, 0), Horse(11));
    EXPECT_EQ(raceDayEvents.IsEventDone(3, 2), 1);
    EXPECT_EQ(raceDayEvents.TestEvent(3, 3), 1);
}

// The friendly owner is drawn from the owners of the field who pass their chance, are of the
// race's region and are not story owners still shy of the player.
TEST_F(RaceDayEvents, TheFriendlyOwnerIsDrawnByTheScriptedGenerator)
{
    SetOwnerFriendship(8, 30), SetOwnerRegion(8, 0);
    SetOwnerFriendship(14, 10), SetOwnerRegion(14, 1);
    SetOwnerFriendship(13, 10), SetOwnerRegion(13, 0);
    SetOwnerFriendship(20, 10), SetOwnerRegion(20, 0);
    SetField({kPlayer, 8, 14, 13, 20, 8});
    const struct {
        std::vector<uint16_t> draws;
        int eligible;
        uint32_t owner;
    } cases[] = {
        // The day's chance (90), owner 8 (50), 14 (30, of Kansai), 13 (30, shy), 20 (30), 8 again
        // (50), then the draw among those taken.
        {{0, 49, 0, 0, 29, 49, 2}, 1, 8},
        {{0, 49, 0, 0, 29, 49, 1}, 1, 20},
        {{0, 50, 0, 0, 30, 50}, 0, kNoRaceOwner},
        {{90}, 0, kNoRaceOwner},
    };
    for (const auto& c : cases) {
        raceDayEvents.RaceEventOwner = kNoRaceOwner;
        UseTestDraws(c.draws.data(), uint32_t(c.draws.size()));
        EXPECT_EQ(raceDayEvents.TestEvent(3, 9), c.eligible);
        EXPECT_TRUE(EndTestDraws());
        EXPECT_EQ(raceDayEvents.RaceEventOwner, c.owner);
    }
    raceDayEvents.RaceEventOwner = 20;
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    raceDayEvents.RunEventBody(3, 9);
    EXPECT_EQ(SpokenMessages(responder), (std::vector<uint32_t>{msg::kRaceChatFriendly, msg::kRaceChatFriendlyAdvisor,
                                                                msg::kRaceChatFriendlyMore, msg::kRaceChatFriendlyAdvisorEnd}));
    EXPECT_EQ(raceDayEvents.IsEventDone(3, 9), 1);
    EXPECT_EQ(GetOwnerFriendship(20), 11u);
    // An owner without a runner says nothing and the chat stays to come.
    raceDayEvents.SetEventDone(3, 9, 0);
    raceDayEvents.RaceEventOwner = 30;
    DialogueRecorder silent(DialogueRecorder::Mode::Queue);
    raceDayEvents.RunEventBody(3, 9);
    EXPECT_TRUE(Spoken(silent).empty());
    EXPECT_EQ(raceDayEvents.IsEventDone(3, 9), 0);
}

// ---- After the race ---------------------------------------------------------------------------------

class AfterRace : public RaceDayEvents {
protected:
    void SetUp() override
    {
        RaceDayEvents::SetUp();
        SetRace(kRaceKindKanto, 8, true);
        SetOwnerFriendship(8, 40), SetOwnerRegion(8, 0);
        SetField({kPlayer, 8, 9, 8, 10, 11});
    }
};

// Whatever a body's words, its result decides whether it comes again: each slot's body after
// another body of the race, and as the first.
TEST_F(AfterRace, EverySlotsResultFirstAndNotFirst)
{
    const int notFirst[24] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0};
    const int first[24] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    DialogueRecorder responder;
    for (int32_t slot = 0; slot < 24; ++slot)
        for (int isFirst : {0, 1}) {
            raceDayEvents.SetEventDone(5, slot, 0);
            raceDayEvents.RaceEventOwner = 8;
            SetAfterRaceFirstEvent(isFirst);
            raceDayEvents.RunEventBody(5, slot);
            EXPECT_EQ(raceDayEvents.IsEventDone(5, slot), isFirst ? first[slot] : notFirst[slot]) << slot << " first " << isFirst;
        }
}

// After a G1 won at the course the G1 club speaks first; the rival of the third list stays silent
// but takes the race, so the foreign-bred winner's owner cannot follow; the first G1 is used up.
TEST_F(AfterRace, TheClubFirstLeavesTheRivalSilentYetBlocking)
{
    uint32_t foreign = 0;
    while (foreign < 2900 && (IsRaceHorseSlotFree(foreign) || !IsForeignBredDomesticHorse(foreign))) ++foreign;
    ASSERT_LT(foreign, 2900u);
    pool[0] = foreign;
    SetField({kPlayer, 8, 9, 8, 10, 11});
    raceDayEvents.SetEventDone(3, 1, 1);
    SetOwnerRegion(6, 0);
    SetOwnerFriendship(2, 10);  // the owner of slot 13, met already, leaves the race to the lists
    SetOwnerG1Wins(kPlayer, 1);
    ASSERT_TRUE(IsForeignBredDomesticHorse(RaceWinnerHorse()));
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    RunAfterRaceEvents();
    const std::vector<uint32_t> spoken = SpokenMessages(responder);
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.front(), msg::kAfterRaceOrg5Greeting);
    for (uint32_t m : spoken) EXPECT_EQ(m / 1000, 45u) << m;
    EXPECT_EQ(raceDayEvents.RaceEventOwner, 6);
    EXPECT_EQ(raceDayEvents.IsEventDone(5, 15), 0);
    EXPECT_EQ(GetOwnerFriendship(6), 0u);
    EXPECT_EQ(raceDayEvents.IsEventDone(5, 16), 1);
    EXPECT_EQ(raceDayEvents.IsEventDone(5, 5), 1);
    EXPECT_TRUE(responder.Failures().empty());
    WriteTranscript("after_race_club_first", responder.transcript);
}

// Four races, each arranged so that its event is the first body after it: the first win, the
// first graded win, a rival's congratulation, the friendly owner's word re-arming the chat.
TEST_F(AfterRace, EachWinsEventIsTheFirstBodyAfterItsRace)
{
    for (uint32_t o : {0u, 2u, 24u}) SetOwnerFriendship(o, 1);  // their congratulations retire
    const struct {
        const char* name;
        uint32_t grade;
        void (*arrange)();
        uint32_t firstMessage;
    } races[] = {
        {"first_win", 3, [] { SetOwnerWins(kPlayer, 1); }, msg::kFirstWinAtCourse},
        {"first_graded_win", 6, [] { SetOwnerWins(kPlayer, 2), SetPlanRaceWon(400, 1); }, msg::kMilestoneFirstGraded},
        {"rival_congratulation", 3, [] { SetOwnerRegion(3, 0), SetOwnerWins(kPlayer, 3); }, msg::kAfterRaceGreetingWin},
        {"friendly_follow_up", 3,
         [] {
             raceDayEvents.SetEventDone(3, 9, 1);
             raceDayEvents.RaceEventOwner = 8;
         },
         msg::kFriendlyFollowUp},
    };
    for (const auto& r : races) {
        SetRace(kRaceKindKanto, r.grade, true);
        raceDayEvents.RaceEventOwner = kNoRaceOwner;
        r.arrange();
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        RunAfterRaceEvents();
        const std::vector<uint32_t> said = SpokenMessages(responder);
        ASSERT_FALSE(said.empty()) << r.name;
        EXPECT_EQ(said.front(), r.firstMessage) << r.name;
        EXPECT_TRUE(responder.Failures().empty()) << r.name;
        WriteTranscript(std::string("after_race_") + r.name, responder.transcript);
    }
    EXPECT_EQ(GetOwnerFriendship(3), 5u);
    EXPECT_EQ(raceDayEvents.IsEventDone(3, 9), 0);
    EXPECT_EQ(raceDayEvents.IsEventDone(5, 22), 1);
    EXPECT_EQ(raceDayEvents.IsEventDone(5, 17), 1);
}

// A first G1 won in a race the player did not mark, and any race run during automatic advance:
// nobody speaks and the milestones are used up.
TEST_F(AfterRace, UnmarkedOrAutomaticTheMilestonesGoWithoutAWord)
{
    for (bool automatic : {false, true}) {
        for (int32_t slot = 0; slot < 24; ++slot) raceDayEvents.SetEventDone(5, slot, 0);
        SetRace(kRaceKindKanto, 8, automatic);
        SetAutoAdvanceWeeks(automatic ? 5 : 0);
        SetOwnerG1Wins(kPlayer, 1);
        SetOwnerWins(kPlayer, 1);
        raceDayEvents.RaceEventOwner = 8;
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        RunAfterRaceEvents();
        EXPECT_TRUE(Spoken(responder).empty()) << automatic;
        for (int32_t slot : {16, 17, 22}) EXPECT_EQ(raceDayEvents.IsEventDone(5, slot), 1) << slot << " " << automatic;
        if (automatic) {
            EXPECT_EQ(raceDayEvents.RaceEventOwner, kNoRaceOwner);
        }
    }
}

// The proposal comes from January's second week to June's third.
TEST_F(AfterRace, TheProposalsSeason)
{
    SetRace(kRaceKindKanto, 7, true);
    SetOwnerCompanyName(8, "北斗商事");
    SetOwnerFame(kPlayer, 5000);
    SetFarmScale(kPlayerFarm, 2);
    SetFarmStallionBarnLevel(kPlayerFarm, 1);
    SetMoney(200000);
    SetOrganizationRelation(1, 50);
    SetOrganizationRelation(3, 60);
    const struct {
        PlayerDate date;
        int offered;
    } cases[] = {{{1, 1}, 0}, {{1, 2}, 1}, {{6, 3}, 1}, {{6, 4}, 0}};
    for (const auto& c : cases) {
        SetDate(c.date);
        raceDayEvents.RaceEventOwner = kNoRaceOwner;
        EXPECT_EQ(raceDayEvents.TestEvent(5, 9), c.offered) << int(c.date.month) << "/" << int(c.date.week);
    }
    SetDate({3, 1});
    ASSERT_EQ(raceDayEvents.TestEvent(5, 9), 1);
    EXPECT_EQ(raceDayEvents.RaceEventOwner, 8);
    SetOrganizationRelation(3, 49);
    EXPECT_EQ(raceDayEvents.TestEvent(5, 9), 0);
    SetOrganizationRelation(3, 60);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    RunAfterRaceEvents();
    const std::vector<TranscriptLine> said = Spoken(responder);
    ASSERT_GE(said.size(), 7u);
    EXPECT_EQ(said[0], (TranscriptLine{OwnerSpeaker(8), msg::kPartnershipOpen}));
    EXPECT_EQ(said[6], (TranscriptLine{AdvisorSpeaker(), msg::kPartnershipAdvisorEnd}));
    EXPECT_EQ(GetLastOfferOwner(), 8u);
    WriteTranscript("partnership_proposal", responder.transcript);
}

// The friendly owner's word after the race: with the owner among the finishers the chat may
// come again; with the owner not there nothing is said and nothing re-armed.
TEST_F(AfterRace, TheFriendlyOwnersFollowUp)
{
    SetRace(kRaceKindKanto, 3, true);
    SetField({kPlayer, 8, 9, 8, 10, 11}, {}, {2, 0, 1, 3, 4, 5});
    for (uint32_t owner : {30u, 8u}) {
        raceDayEvents.SetEventDone(3, 9, 1);
        raceDayEvents.RaceEventOwner = uint16_t(owner);
        SetAfterRaceFirstEvent(1);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        raceDayEvents.RunEventBody(5, 23);
        EXPECT_EQ(raceDayEvents.IsEventDone(5, 23), 0);
        if (owner == 30) {
            EXPECT_TRUE(Spoken(responder).empty());
            EXPECT_EQ(raceDayEvents.IsEventDone(3, 9), 1);
            continue;
        }
        EXPECT_EQ(Spoken(responder), (std::vector<TranscriptLine>{{OwnerSpeaker(8), msg::kFriendlyFollowUp}}));
        EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(0), Horse(0));
        EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(1), Horse(1));
        EXPECT_EQ(raceDayEvents.IsEventDone(3, 9), 0);
    }
}

// The nick sibling of a home-bred winner: none when the winner was bought or its lines do not
// nick; of two, the one whose last graded win came first; never the other runner's horse.
TEST_F(AfterRace, TheNickSiblingOfTheWinner)
{
    SetRace(kRaceKindKanto, 7, true);
    SetField({kPlayer, 8, 9, 10, 11});
    const uint32_t winner = Horse(0);
    uint32_t stallion = 0;
    while (GetStallionSireLine(stallion) >= 100) ++stallion;
    const uint32_t dam = GetRaceHorseDam(winner);
    ASSERT_LT(dam, 2310u);
    const uint32_t sireLine = GetStallionSireLine(stallion), damLine = GetBroodmareSireLine(dam);
    SetRaceHorseSire(winner, stallion);
    SetRaceHorseAcquisition(winner, 1);
    // Two siblings of one age, with graded wins in two races of last week.
    uint32_t first = 0, second = 0;
    for (uint32_t i = 5; i < 18 && !second; ++i)
        for (uint32_t j = i + 1; j < 18 && !second; ++j)
            if (GetRaceHorseAge(Horse(i)) == GetRaceHorseAge(Horse(j)) && GetRaceHorseAge(Horse(i)) >= 3) first = Horse(i), second = Horse(j);
    ASSERT_NE(second, 0u);
    const uint32_t age = GetRaceHorseAge(first);
    std::vector<uint16_t> codes;
    for (uint32_t w = 20; w < 52 && codes.size() < 2; ++w) {
        SetCurrentPeriod(w / 4), SetCurrentWeek(w % 4);
        codes.clear();
        uint32_t period = 0, week = 0;
        const uint32_t codeAge = AddWeeksToCurrentDate(-1, &period, &week) < 0 ? age - 1 : age;
        for (uint32_t kind : {0u, 1u})
            for (uint32_t day = 0; day < 2; ++day) {
                const uint16_t code = MakeRaceCode(period, week, day, kind, 9, codeAge);
                if (IsRaceCodeValid(code) && IsRaceCodeGraded(code)) codes.push_back(code);
            }
    }
    ASSERT_GE(codes.size(), 2u);
    const uint16_t later = std::max(codes[0], codes[1]), earlier = std::min(codes[0], codes[1]);
    for (uint32_t s : {first, second}) SetRaceHorseDam(s, dam), SetRaceHorseSire(s, stallion), SetRaceHorseBestClassOlder(s, 1);
    PlantResult(first, later, 0, 0);
    PlantResult(second, earlier, 0, 0);

    SetSireLineNick(sireLine, damLine, 0);
    EXPECT_EQ(FindNickSiblingOfWinner(0, 1), kRaceHorseNone);  // no nick
    SetSireLineNick(sireLine, damLine, 1);
    EXPECT_EQ(FindNickSiblingOfWinner(0, 1), second);
    EXPECT_EQ(FindNickSiblingOfWinner(1, 0), kRaceHorseNone);  // the runner did not win
    pool[1] = second;
    SetField({kPlayer, 8, 9, 10, 11});
    EXPECT_EQ(FindNickSiblingOfWinner(0, 1), first);  // never the other runner's horse
    SetRaceHorseBestClassOlder(second, 0);
    EXPECT_EQ(FindNickSiblingOfWinner(0, 1), first);
    SetRaceHorseAcquisition(winner, 0);
    EXPECT_EQ(FindNickSiblingOfWinner(0, 1), kRaceHorseNone);  // not home-bred
}

// ---- The Saturday announcement -------------------------------------------------------------------

// Three of the player's horses in American races this Saturday: the best graded first, the
// others after it (15072); yes goes to watch; no is asked again, where yes stays at home and a
// second no goes after all.
TEST_F(RaceDayEvents, TheSaturdayAnnouncementOfThreeAmericanRaces)
{
    std::vector<uint16_t> codes;
    for (uint32_t w = 0; w < 52 && codes.size() < 3; ++w) {
        codes.clear();
        for (uint32_t number = 0; number < 15; ++number) {
            const uint16_t code = MakeOpenRaceCode(kRaceKindAmerican, w / 4, w % 4, 0, number);
            if (code != kRaceCodeNone) codes.push_back(code);
        }
        if (codes.size() >= 3) SetCurrentPeriod(w / 4), SetCurrentWeek(w % 4);
    }
    ASSERT_GE(codes.size(), 3u);
    SetWeekPhase(1);
    ClearRaceEntries();
    for (uint32_t i = 0; i < 3; ++i) {
        SetRaceHorseOwner(pool[i], kPlayer);
        AddRaceEntryHorse(GetRaceEntrySlot(codes[i], 1), pool[i], GetRaceHorseJockey(pool[i]));
    }
    ASSERT_EQ(FindPlayerEntriesAbroad(0), 3u);
    EXPECT_EQ(FindPlayerEntriesAbroad(1), 0u);
    EXPECT_EQ(FindPlayerEntriesAbroad(3), 3u);
    EXPECT_NE(raceDayEvents.EventRaceId2, 0xFFFF);
    EXPECT_GE(GetRaceGrade(raceDayEvents.EventRaceId), GetRaceGrade(raceDayEvents.EventRaceId2));

    const struct {
        const char* name;
        std::vector<ScriptedAnswer> answers;
        std::vector<uint32_t> after;  // what follows the question
        int watched;
    } cases[] = {
        {"yes", {ScriptedAnswer::Yes()}, {msg::kAbroadWatchYes}, 1},
        {"no_yes", {ScriptedAnswer::No(), ScriptedAnswer::Yes()}, {msg::kAbroadSkipAsk, msg::kAbroadSkipConfirmed}, 0},
        {"no_no", {ScriptedAnswer::No(), ScriptedAnswer::No()}, {msg::kAbroadSkipAsk, msg::kAbroadWatchYes}, 1},
    };
    for (const auto& c : cases) {
        g_RaceDayState.Reset(1);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue.assign(c.answers.begin(), c.answers.end());
        responder.onScreen = [&](const std::string&, Shown what) {
            if (what == Shown::Box && responder.boxes == 1) responder.SaveFrameSoon(TestOutputPath(std::string("abroad_") + c.name + ".png"), 20);
        };
        EXPECT_EQ(raceDayEvents.TryRunEvent(4, 0), 1);
        std::vector<uint32_t> said = SpokenMessages(responder);
        ASSERT_GE(said.size(), 3u) << c.name;
        EXPECT_EQ(said[1], msg::kAbroadMoreEntries) << c.name;
        EXPECT_EQ(said[2], msg::kAbroadWatchAsk) << c.name;
        EXPECT_EQ(std::vector<uint32_t>(said.begin() + 3, said.end()), c.after) << c.name;
        EXPECT_EQ(g_RaceDayState.IsAttended(kRaceKindAmerican), c.watched) << c.name;
        EXPECT_EQ(g_RaceDayState.IsAttended(kRaceKindEuropean), 0);
        EXPECT_TRUE(responder.Failures().empty()) << c.name;
        EXPECT_EQ(raceDayEvents.IsEventDone(4, 0), 0);
        WriteTranscript(std::string("abroad_") + c.name, responder.transcript);
    }
}

}  // namespace
