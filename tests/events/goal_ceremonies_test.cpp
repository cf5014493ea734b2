// The goals and the series prize: the goals' conditions, who congratulates in which order (the
// clubs the player never met and the persons missing left out), the ceremony's screens and its
// goal flag, the complete farm, and the series prize by place, with and without automatic advance.
#include <gtest/gtest.h>

#include <vector>

#include "database/big_races.h"
#include "database/chronology.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/save_slots.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/goal_ceremonies.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "framework/picture_archive.h"
#include "game/title_flow.h"
#include "ui/message_window.h"
#include "platform/headless/headless.h"
#include "ui/message_ids.h"

using namespace main_events;
namespace hl = plat::headless;

namespace {

EventManager& goalEvents = g_EventManager;

class Goals : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        for (uint32_t t = 0; t < 222; ++t) SetTrainerFriendship(t, 0);
        for (uint32_t j = 0; j < 400; ++j) SetJockeyFriendship(j, 0);
        for (uint32_t o = 0; o < 58; ++o) SetOwnerFriendship(o, 0);
        for (uint32_t k = 0; k < 6; ++k) SetOrganizationRelation(k, 0);
    }
};

}  // namespace

// List A's goal holds only once every race of it is won.
TEST_F(Goals, TheRaceGoalsNeedEveryRace)
{
    for (uint16_t race : kDomesticGoalRaces) SetPlayerWonRace(race, 1);
    EXPECT_NE(goalEvents.TestEvent(1, 0), 0);
    EXPECT_EQ(goalEvents.TestEvent(1, 1), 0);
    SetPlayerWonRace(kDomesticGoalRaces[20], 0);
    EXPECT_EQ(goalEvents.TestEvent(1, 0), 0);
    for (uint16_t race : kOverseasGoalRaces) SetPlayerWonRace(race, 1);
    EXPECT_NE(goalEvents.TestEvent(1, 1), 0);
}

// The friendliest trainers, jockeys and owners speak, largest friendship first; with one trainer
// known the second trainer's line is left out, and so are the clubs never met.
TEST_F(Goals, TheSpeakersInTheirOrder)
{
    SetTrainerFriendship(5, 20);
    SetJockeyFriendship(10, 30);
    SetJockeyFriendship(3, 60);
    SetJockeyFriendship(250, 90);  // a guest rider: not among the domestic jockeys
    SetOwnerFriendship(2, 10);
    SetOwnerFriendship(4, 50);
    SetOwnerFriendship(6, 50);
    SetOwnerFriendship(11, 99);  // a story owner speaks in his own place
    SetOrganizationRelation(2, 30);
    SetOrganizationRelation(4, 10);
    const GoalSpeakers s = FindGoalSpeakers();
    EXPECT_EQ(s.trainers[0], 5);
    EXPECT_EQ(s.trainers[1], 223);
    EXPECT_EQ(s.jockeys[0], 3);
    EXPECT_EQ(s.jockeys[1], 10);
    EXPECT_EQ((std::vector<uint16_t>{s.owners[0], s.owners[1], s.owners[2]}), (std::vector<uint16_t>{4, 6, 2}));
    const std::vector<PersonId> expected = {
        AdvisorSpeaker(), FarmManagerSpeaker(), -1, OrganizationSpeaker(2), OrganizationSpeaker(4), -1, -1, -1,
        OwnerSpeaker(23), OwnerSpeaker(7), OwnerSpeaker(13), OwnerSpeaker(35), OwnerSpeaker(11),
        TrainerToPersonId(5), -1, JockeyToPersonId(3), JockeyToPersonId(10),
        OwnerSpeaker(4), OwnerSpeaker(6), OwnerSpeaker(2), OrganizationSpeaker(4), AdvisorSpeaker()};
    EXPECT_EQ(GoalCeremonySpeakers(s), expected);
    SetOwnerFriendship(2, 0);
    EXPECT_EQ(FindGoalSpeakers().owners[2], 239);
}

// The ceremony: the lines of its speakers, the hall, the scene, the dissolve and the goal kept;
// during automatic advance it waits.
TEST_F(Goals, TheCeremonyOfTheDomesticGoal)
{
    // A game with list A won, saved and loaded again as the title loads it.
    for (uint16_t race : kDomesticGoalRaces) SetPlayerWonRace(race, 1);
    SetOrganizationRelation(5, 40);
    SetOrganizationRelation(0, 40);
    ASSERT_EQ(SaveGame(2), 1);
    for (uint16_t race : kDomesticGoalRaces) SetPlayerWonRace(race, 0);
    SetOrganizationRelation(5, 0);
    ASSERT_EQ(LoadGame(2), 1);
    ResetGameStart();
    ASSERT_EQ(GetOrganizationRelation(5), 40u);
    SetAutoAdvanceWeeks(2);
    EXPECT_EQ(goalEvents.TryRunEvent(1, 0), 1);
    EXPECT_EQ(goalEvents.IsEventDone(1, 0), 0);
    EXPECT_EQ(IsGameGoalAchieved(0), 0);
    SetAutoAdvanceWeeks(0);

    // The game's screen under the ceremony: a farm picture the dissolve uncovers.
    Window game;
    game.Create(g_MainWindowHandle, 1, 0x8000, 0, 0, 800, 600, 0);
    g_PictureArchive6.DrawPicture(4, 0, 0, 0, &game);
    game.Show();
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    bool hallSaved = false;
    responder.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Prompt && !hallSaved) {
            hallSaved = true;
            responder.SaveFrameSoon(TestOutputPath("goal_ceremony_hall.png"), 400);
        }
    };
    // Once every line is said: the scene a while after the window closed, and the screen halfway
    // through the dissolve that follows the scene (the hall is hidden when it starts).
    const size_t lines = 10;
    uint32_t closedAt = 0, hiddenAt = 0;
    bool sceneSaved = false, dissolveSaved = false;
    responder.onPump = [&] {
        if (responder.transcript.size() < lines || g_MessageWindow.IsShown()) return;
        const bool hall = (g_BackdropWindow.style & kStyleShown) != 0;
        if (closedAt == 0) closedAt = hl::Now();
        if (hall && !sceneSaved && hl::Now() > closedAt + 4000) {
            sceneSaved = true;
            hl::WriteFrontBufferPng(TestOutputPath("goal_ceremony_scene.png"));
        }
        if (!hall && hiddenAt == 0) hiddenAt = hl::Now();
        if (hiddenAt && !dissolveSaved && hl::Now() >= hiddenAt + 400) {
            dissolveSaved = true;
            hl::WriteFrontBufferPng(TestOutputPath("goal_ceremony_dissolve.png"));
        }
    };
    EXPECT_EQ(goalEvents.TryRunEvent(1, 0), 1);
    responder.onPump = nullptr;
    game.Close();
    EXPECT_EQ(goalEvents.IsEventDone(1, 0), 1);
    EXPECT_EQ(IsGameGoalAchieved(0), 1);
    std::vector<uint32_t> messages = SpokenMessages(responder);
    std::vector<uint32_t> expected = {54000, 54001, 54002, 54005, 54008, 54009, 54010, 54011, 54012, 54021};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(responder.transcript[2].speaker, OrganizationSpeaker(5));
    EXPECT_EQ(responder.transcript[3].speaker, OrganizationSpeaker(0));
    EXPECT_TRUE(sceneSaved);
    EXPECT_TRUE(dissolveSaved);
    EXPECT_TRUE(responder.Failures().empty()) << responder.All();
    WriteTranscript("goal_ceremony_domestic", responder.transcript);
}

// The farm is complete with exactly ten facilities at the top and exactly six spots at level 1.
TEST_F(Goals, TheCompleteFarm)
{
    const auto build = [](uint32_t facilities, uint32_t spots) {
        SetFarmScale(kPlayerFarm, 2);
        for (auto set : {SetFarmSlopeLevel, SetFarmTrackLevel, SetFarmNurseryLevel, SetFarmStallionBarnLevel,
                         SetFarmRestBarnLevel, SetFarmTourismLevel, SetFarmVetLevel, SetFarmSpaLevel})
            set(kPlayerFarm, 2);
        SetFarmPastureLevel(kPlayerFarm, facilities >= 10 ? 2 : 1);
        for (uint32_t k = 0; k < kFarmSpots; ++k) SetFarmSpotLevel(kPlayerFarm, k, k < spots ? 1 : 2);
    };
    const struct {
        uint32_t facilities, spots;
        int complete;
    } cases[] = {{10, 6, 1}, {10, 7, 0}, {10, 5, 0}, {9, 6, 0}};
    for (const auto& c : cases) {
        build(c.facilities, c.spots);
        EXPECT_EQ(IsPlayerFarmComplete(), c.complete) << c.facilities << " " << c.spots;
    }
    build(10, 6);
    SetFarmScale(kPlayerFarm, 1);
    EXPECT_EQ(IsPlayerFarmComplete(), 0);
    // Found complete, the farm goal's ceremony is due the week after.
    build(10, 6);
    EXPECT_EQ(goalEvents.TestEvent(1, 2), 0);
    EXPECT_EQ(goalEvents.TryRunEvent(1, 113), 1);
    EXPECT_EQ(goalEvents.IsEventDone(10, 18), 1);
    EXPECT_NE(goalEvents.TestEvent(1, 2), 0);
}

namespace {

// This year's series legs: each result cleared, then the leg's finishers as given.
void SetSeriesResults(const std::vector<std::vector<uint32_t>>& legs)
{
    for (uint32_t leg = 0; leg < kWorldSeriesLegs; ++leg) SetResultRunnerCount(GetWorldSeriesLegCode(leg), 0, 0);
    for (uint32_t leg = 0; leg < legs.size(); ++leg) {
        const uint16_t code = GetWorldSeriesLegCode(leg);
        SetResultRunnerCount(code, 0, 8);
        for (uint32_t i = 0; i < 8; ++i) SetResultHorse(code, i, 0, i < legs[leg].size() ? legs[leg][i] : 9990 + i);
    }
}

uint32_t WorldHorse(uint32_t n)
{
    for (uint32_t h = 0; h < 2900; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && n-- == 0) return h;
    return kRaceHorseNone;
}

}  // namespace

// No horse of the player ran in the series: nothing happens in December.
TEST_F(Goals, NoSeriesRunner)
{
    SetDate({12, 3});
    SetSeriesResults({{WorldHorse(0), WorldHorse(1)}});
    EXPECT_EQ(FindSeriesRunner(), kRaceHorseNone);
    EXPECT_EQ(goalEvents.TestEvent(1, 86), 0);
}

// The prize by place: first with the chronicle and the title, placed with its prize, sixth with
// nothing; the better placed of two horses of the player is the one paid.
TEST_F(Goals, TheSeriesPrizeByPlace)
{
    const uint32_t x = WorldHorse(0), p1 = WorldHorse(1), p2 = WorldHorse(2);
    SetRaceHorseOwner(p1, kPlayerOwner);
    SetRaceHorseOwner(p2, kPlayerOwner);
    SetDate({12, 3});
    const struct {
        const char* name;
        std::vector<std::vector<uint32_t>> legs;
        uint32_t message, paid, honours, runner;
    } cases[] = {
        // p1 found first by the results, p2 placed better (second: 12 points to 6).
        {"placed", {{x, p1}, {p2, x}}, msg::kSeriesPrizePlaced, 3500, 0, p1},
        {"first", {{p1, x}}, msg::kSeriesPrizeChampion, 10000, 1, p1},
        {"third", {{x, WorldHorse(3), p1}}, msg::kSeriesPrizePlaced, 1700, 0, p1},
        {"sixth", {{x, WorldHorse(3), WorldHorse(4), WorldHorse(5), WorldHorse(6), p1}}, msg::kSeriesPrizeMissed, 0, 0, p1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetSeriesResults(c.legs);
        SetMoney(1000);
        SetMonthlyOtherIncome(0);
        const uint32_t honours = GetHonourCount(kWorldSeriesHonour);
        EXPECT_EQ(FindSeriesRunner(), c.runner);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        EXPECT_EQ(goalEvents.TryRunEvent(1, 86), 1);
        EXPECT_EQ(goalEvents.IsEventDone(1, 86), 0);
        EXPECT_EQ(SpokenMessages(responder), std::vector<uint32_t>{c.message});
        EXPECT_EQ(GetMoney(), 1000 + c.paid);
        EXPECT_EQ(GetMonthlyOtherIncome(), c.paid);
        EXPECT_EQ(GetHonourCount(kWorldSeriesHonour), honours + c.honours);
    }
}

// During automatic advance a first place is kept in the chronicle and the titles and paid, a
// place paid, nothing said; the money stops at 9,999,999.
TEST_F(Goals, TheSeriesPrizeDuringAutomaticAdvance)
{
    const uint32_t x = WorldHorse(0), p1 = WorldHorse(1);
    SetRaceHorseOwner(p1, kPlayerOwner);
    SetDate({12, 3});
    SetAutoAdvanceWeeks(2);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    SetSeriesResults({{p1, x}});
    SetMoney(9999000);
    const uint32_t honours = GetHonourCount(kWorldSeriesHonour);
    EXPECT_EQ(goalEvents.TryRunEvent(1, 86), 1);
    EXPECT_EQ(GetMoney(), 9999999u);
    EXPECT_EQ(GetHonourCount(kWorldSeriesHonour), honours + 1);
    SetSeriesResults({{x, WorldHorse(3), p1}});
    SetMoney(0);
    EXPECT_EQ(goalEvents.TryRunEvent(1, 86), 1);
    EXPECT_EQ(GetMoney(), 1700u);
    EXPECT_EQ(GetHonourCount(kWorldSeriesHonour), honours + 1);
    EXPECT_TRUE(Spoken(responder).empty());
    SetAutoAdvanceWeeks(0);
}
