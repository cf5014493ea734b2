// The three visits as the player makes them from the home screen, in a game of the headless
// years' setup saved and loaded as the title loads it, each week begun by the weekly turn: in the
// fan-vote week three owners whose horses lead the vote carry the talk from a first remark to its
// third step, and a small talk breaks the chain; a farm never visited becomes known; a trainer
// greets first and then talks about this week's runner; later in the spring the partner owner
// proposes the club. Transcripts and pictures under test-output/events/.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "events/event_conditions.h"
#include "events/event_manager.h"
#include "framework/random.h"
#include "game/special_races.h"
#include "game/weekly_turn.h"
#include "management/visits.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"

namespace {

const std::string kVisitOut = FURLONGA_TEST_OUTPUT_DIR "/events/";

void SetVisitWeek(uint32_t month, uint32_t week)
{
    const uint32_t w = MonthWeekToWeekIndex(month - 1, week - 1);
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
}

// The week's turn, its questions (none expected) answered as a player would.
void BeginWeek()
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    // The week's screens that wait for the player: the fan vote's and the month's balance.
    responder.rightClickWindows = {0x703, 0xF703, 0x700};
    SetAutoAdvanceWeeks(0);
    RunWeeklyTurn();
}

// A visit with the answers given; the messages said, the transcript written, and the picture of
// the first prompt that shows the message `pictureOf` (0: the first prompt).
std::vector<uint32_t> PlayVisit(const std::function<void()>& visit, std::deque<ScriptedAnswer> answers, const std::string& name,
                                uint32_t pictureOf = 0)
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = std::move(answers);
    // The owner's visit scene, after the talk: left.
    responder.rightClickWindows = {kVisitScreenId};
    bool saved = false;
    responder.onScreen = [&](const std::string&, Shown) {
        const std::vector<uint32_t> said = responder.Messages();
        if (!saved && (pictureOf == 0 || std::find(said.begin(), said.end(), pictureOf) != said.end()))
            responder.SaveFrameSoon(kVisitOut + name + ".png"), saved = true;
    };
    visit();
    EXPECT_TRUE(responder.Failures().empty()) << name;
    std::ofstream out(kVisitOut + name + ".txt");
    for (const TranscriptLine& l : responder.transcript) out << l.speaker << ' ' << l.message << '\n';
    // The talk, without the farewell said when the visit is left.
    std::vector<uint32_t> said;
    for (uint32_t m : responder.Messages())
        if (m != msg::kVisitFarmFarewell && m != msg::kVisitOwnerFarewell && m != msg::kVisitTrainerFarewell) said.push_back(m);
    return said;
}

// The owner's talk with the draw that leaves the topic to the calendar.
std::vector<uint32_t> TalkWith(uint32_t owner, const std::string& name, uint32_t pictureOf = 0)
{
    const uint16_t noSmallTalk = 99;
    UseTestDraws(&noSmallTalk, 1);
    const std::vector<uint32_t> said = PlayVisit([&] { RunOwnerVisit(owner); }, {}, name, pictureOf);
    EXPECT_TRUE(EndTestDraws()) << name;
    return said;
}

uint32_t Last(const std::vector<uint32_t>& said) { return said.empty() ? 0 : said.back(); }

}  // namespace

TEST(VisitsInPlay, OwnersFarmsTrainersAndTheClubProposal)
{
    std::filesystem::create_directories(kVisitOut);
    SimulationOptions options;
    options.weeks = 8;
    options.playerHorses = 4;
    const SimulationResult run = Simulate(options);
    ASSERT_TRUE(run.ran);
    SetGameYearCounter(1);
    ASSERT_TRUE(ReloadThroughSlot(0));

    // ---- June's second week: the fan vote of the summer grand prix ------------------------------------------
    SetVisitWeek(6, 2);
    BeginWeek();
    uint16_t topIds[3], ids[10], wins[10];
    uint32_t topVotes[3], positions[3], votes[10];
    uint8_t states[10];
    GetFanVoteLeaders(0x6668, topIds, topVotes, positions, ids, votes, states, wins, 0);
    uint16_t owners[kOwnerNone + 1];
    const uint32_t n = QueryOwners(0xB0000000, nullptr, owners);
    std::vector<uint32_t> ordinary;
    for (uint32_t i = 0; i < n && ordinary.size() < 4; ++i)
        if (!IsNotOrdinaryOwner(owners[i])) ordinary.push_back(owners[i]);
    ASSERT_EQ(ordinary.size(), 4u);
    for (uint32_t i = 0; i < 10; ++i) {
        ASSERT_LT(ids[i], 10000);
        SetRaceHorseOwner(ids[i], 200);
    }
    // Owners A, B, C and D: the vote's leader, its fourth, its seventh and its ninth horse.
    const uint32_t places[4] = {0, 3, 6, 8};
    for (uint32_t k = 0; k < 4; ++k) {
        SetRaceHorseOwner(ids[places[k]], ordinary[k]);
        SetOwnerFriendship(ordinary[k], 40);
    }
    const uint32_t base = msg::kFanVoteSummerOwnerLeads;
    EXPECT_EQ(Last(TalkWith(ordinary[0], "visit_fan_vote_first", base)), base + 0);
    EXPECT_EQ(Last(TalkWith(ordinary[1], "visit_fan_vote_follow_up", base + 5)), base + 5);
    EXPECT_EQ(Last(TalkWith(ordinary[2], "visit_fan_vote_third", base + 6)), base + 6);
    EXPECT_EQ(GetTalkRepeatCount(), 3u);
    // A second visit the same week is small talk: the chain ends, and the next owner starts it anew.
    const std::vector<uint32_t> small = PlayVisit([&] { RunOwnerVisit(ordinary[0]); }, {}, "visit_small_talk");
    ASSERT_EQ(small.size(), 2u);
    EXPECT_GE(small[1], uint32_t(msg::kSmallTalkPlayerWinners));
    EXPECT_EQ(GetTalkRepeatCount(), 0u);
    EXPECT_EQ(Last(TalkWith(ordinary[3], "visit_fan_vote_again")), base + 4);

    // ---- A farm never visited ------------------------------------------------------------------------------------
    uint16_t farms[99];
    ASSERT_GT(QueryFarms(1u << 31 | 1u << 29 | 1u << 15, nullptr, farms), 0u);
    const uint32_t farm = farms[0];
    SetFarmRating(farm, 0);
    const std::vector<uint32_t> atFarm = PlayVisit([&] { RunFarmVisit(farm); }, {}, "visit_farm_first");
    ASSERT_FALSE(atFarm.empty());
    EXPECT_EQ(atFarm[0], msg::kFarmTalkGreeting);
    EXPECT_EQ(GetFarmRating(farm), 1u);

    // ---- A trainer of a horse that runs this week: the greeting, then the runner ---------------------------------
    ASSERT_FALSE(run.playerHorses.empty());
    const uint32_t horse = run.playerHorses[0], trainer = GetRaceHorseTrainer(horse);
    uint16_t code = 0xFFFF;
    for (uint32_t kind : {0u, 1u})
        for (uint32_t day : {0u, 1u})
            if (code == 0xFFFF) {
                const uint16_t c = MakeRaceCode(GetCurrentPeriod(), GetCurrentWeek(), day, kind, 9, GetRaceHorseAge(horse));
                if (IsRaceCodeValid(c)) code = c;
            }
    ASSERT_NE(code, 0xFFFF);
    SetRaceHorsePlace(horse, 0);
    SetRaceHorseNextRace(horse, code, 1);
    ASSERT_TRUE(RunsThisWeek(horse));
    if (GetRaceHorseFinishCounts(horse) == 0) SetRaceHorseTurfFinishes(horse, 3, 1);
    for (uint32_t h : run.playerHorses)
        if (h != horse && GetRaceHorseTrainer(h) == trainer) SetRaceHorseTrainer(h, trainer == 0 ? 1 : 0);
    SetRaceHorseLastRace(horse, 0xFFFF);
    SetTrainerFriendship(trainer, 1);
    EXPECT_EQ(PlayVisit([&] { RunTrainerVisit(trainer); }, {}, "visit_trainer_greeting"),
              (std::vector<uint32_t>{msg::kTrainerGreeting, msg::kTrainerGreetingMore}));
    EXPECT_EQ(PlayVisit([&] { RunTrainerVisit(trainer); }, {}, "visit_trainer_runner"),
              (std::vector<uint32_t>{msg::kTrainerRaceWeek, msg::kTrainerRaceWeek2}));

    // ---- The next March: the partner owner proposes the club -----------------------------------------------------
    // The partnership was proposed after a graded win (the after-race event leaves its owner).
    const uint32_t partner = ordinary[1];
    g_EventManager.SetEventDone(5, 9, 1);
    SetLastOfferOwner(partner);
    SetOrganizationRelation(3, 70);
    SetVisitWeek(3, 2);
    BeginWeek();
    const std::vector<uint32_t> proposal = PlayVisit(
        [&] { RunOwnerVisit(partner); }, {ScriptedAnswer::Yes(), ScriptedAnswer::Popup(0), ScriptedAnswer::Yes()},
        "visit_club_proposal", msg::kClubProposalChoose);
    EXPECT_EQ(Last(proposal), msg::kClubProposalAgreed);
    EXPECT_EQ(g_EventManager.IsEventDone(9, 0), 1);
    EXPECT_LT(GetProposedClubOrganization(), 6u);
    EXPECT_GE(GetOrganizationRelation(GetProposedClubOrganization()), 50u);
    // Done: the next visit is the talk.
    const std::vector<uint32_t> after = PlayVisit([&] { RunOwnerVisit(partner); }, {}, "visit_partner_after");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], msg::kOwnerTalkGreeting);
}
