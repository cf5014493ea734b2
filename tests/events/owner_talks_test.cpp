// The owner visit: the talk's greeting and topic, the chains that carry a subject from one
// owner's talk to the next within a week, the random draws each branch makes, and the partner
// owner's club proposal with every way the player can answer it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/big_races.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_conditions.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "events/owner_talks.h"
#include "framework/audio_system.h"
#include "framework/random.h"
#include "game/special_races.h"
#include "management/visits.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

EventManager& talkEvents = g_EventManager;

class OwnerTalks : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetGameYearCounter(1);
        SetAutoAdvanceWeeks(0);
        SetAllOwnerTalkFlags(0);
        talkEvents.OwnerTalkWeekFlag = 0;
    }
};

// Ordinary owners of Kanto and Kansai, the first n of them, friends of the player.
std::vector<uint32_t> TalkOwners(size_t n, uint32_t friendship = 40)
{
    uint16_t owners[kOwnerNone + 1];
    const uint32_t count = QueryOwners(0xB0000000, nullptr, owners);
    std::vector<uint32_t> found;
    for (uint32_t i = 0; i < count && found.size() < n; ++i)
        if (!IsNotOrdinaryOwner(owners[i])) {
            SetOwnerFriendship(owners[i], friendship);
            found.push_back(owners[i]);
        }
    return found;
}

// The visit with the draws given (checked used up exactly): the messages spoken.
std::vector<uint32_t> Visit(uint32_t owner, std::vector<uint16_t> draws, const std::string& transcript = "")
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.rightClickWindows = {kVisitScreenId};
    UseTestDraws(draws.data(), uint32_t(draws.size()));
    RunOwnerVisit(owner);
    EXPECT_TRUE(EndTestDraws()) << "owner " << owner;
    EXPECT_TRUE(responder.Failures().empty());
    if (!transcript.empty()) {
        WriteTranscript("owner_talk_" + transcript, responder.transcript);
        // The texts as the player read them (Shift-JIS).
        std::ofstream texts(TestOutputPath("owner_talk_" + transcript + "_texts.txt"));
        for (const std::string& text : responder.texts) texts << text << "\n\n";
    }
    return SpokenMessages(responder);
}

// A draw that never forces small talk, and one that always does with at least one owner talked to.
constexpr uint16_t kNoSmallTalk = 99, kSmallTalk = 0;

}  // namespace

// The talk state's setters refuse what the state cannot hold.
TEST_F(OwnerTalks, SettersRefuseValuesOutOfRange)
{
    SetLastTalkOwner(12);
    SetLastTalkTopic(5);
    SetTalkRepeatCount(2);
    EXPECT_EQ(SetLastTalkOwner(239), 0);
    EXPECT_EQ(SetLastTalkTopic(18), 0);
    EXPECT_EQ(SetTalkRepeatCount(4), 0);
    EXPECT_EQ(GetLastTalkOwner(), 12u);
    EXPECT_EQ(GetLastTalkTopic(), 5u);
    EXPECT_EQ(GetTalkRepeatCount(), 2u);
}

// The year's first week: the greeting and the new year's wishes, nothing drawn.
TEST_F(OwnerTalks, FirstWeekOfTheYearIsOnlyTheNewYearTalk)
{
    SetDate({1, 1});
    const uint32_t owner = TalkOwners(1)[0];
    EXPECT_EQ(Visit(owner, {}), (std::vector<uint32_t>{msg::kOwnerTalkGreeting, msg::kNewYearTalk}));
    EXPECT_EQ(GetLastTalkOwner(), owner);
    EXPECT_EQ(IsOwnerTalkedThisWeek(owner), 1u);
}

// Fan-vote week: owner A's horse leads the vote, owner B's is fourth. A's talk starts the chain,
// B's follows it up; a small talk in between breaks it, so that the next owner starts again.
TEST_F(OwnerTalks, FanVoteChainRunsOverTheWeekAndSmallTalkBreaksIt)
{
    SetDate({6, 2});
    const std::vector<uint32_t> owners = TalkOwners(4);
    ASSERT_EQ(owners.size(), 4u);
    uint16_t topIds[3], ids[10], wins[10];
    uint32_t topVotes[3], positions[3], votes[10];
    uint8_t states[10];
    GetFanVoteLeaders(0x6668, topIds, topVotes, positions, ids, votes, states, wins, 0);
    for (uint32_t i = 0; i < 10; ++i) ASSERT_LT(ids[i], 10000);
    for (uint32_t i = 0; i < 10; ++i) SetRaceHorseOwner(ids[i], 200);
    SetRaceHorseOwner(ids[0], owners[0]);
    SetRaceHorseOwner(ids[3], owners[1]);
    SetRaceHorseOwner(ids[5], owners[3]);
    const uint32_t friendshipA = GetOwnerFriendship(owners[0]), friendshipB = GetOwnerFriendship(owners[1]);

    const uint32_t base = msg::kFanVoteSummerOwnerLeads;
    EXPECT_EQ(Visit(owners[0], {kNoSmallTalk}, "fan_vote_first"), (std::vector<uint32_t>{msg::kOwnerTalkGreeting, base + 0}));
    EXPECT_EQ(GetLastTalkTopic(), 1u);
    EXPECT_EQ(GetTalkRepeatCount(), 1u);
    EXPECT_EQ(GetOwnerFriendship(owners[0]), friendshipA + 1);

    EXPECT_EQ(Visit(owners[1], {kNoSmallTalk}, "fan_vote_follow_up"), (std::vector<uint32_t>{msg::kOwnerTalkGreeting, base + 5}));
    EXPECT_EQ(GetTalkRepeatCount(), 2u);
    EXPECT_EQ(GetOwnerFriendship(owners[1]), friendshipB + 2);
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 4u);

    // Talked to already this week: small talk, whatever the draw; the chain is over.
    const std::vector<uint32_t> small = Visit(owners[0], {kNoSmallTalk, 99, 2, 0});
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[1], msg::kSmallTalkWeather);
    EXPECT_EQ(GetLastTalkTopic(), 0u);
    EXPECT_EQ(GetTalkRepeatCount(), 0u);

    EXPECT_EQ(Visit(owners[3], {kNoSmallTalk}, "fan_vote_after_small_talk"),
              (std::vector<uint32_t>{msg::kOwnerTalkGreeting, base + 4}));
    EXPECT_EQ(GetTalkRepeatCount(), 1u);
}

// The small-talk draw: n owners talked to this week give a chance of n x 2 percent; none give no
// chance at all.
TEST_F(OwnerTalks, SmallTalkChanceGrowsWithTheOwnersTalkedTo)
{
    SetDate({2, 3});
    const std::vector<uint32_t> owners = TalkOwners(6, 5);
    ASSERT_EQ(owners.size(), 6u);
    struct Case {
        uint32_t talked;
        uint16_t draw;
        bool smallTalk;
    };
    for (const Case& c : std::vector<Case>{{0, 0, false}, {5, 9, true}, {5, 10, false}}) {
        SetAllOwnerTalkFlags(0);
        for (uint32_t i = 0; i < c.talked; ++i) SetOwnerTalkedThisWeek(owners[i], 1);
        const uint32_t owner = owners[5];
        // No month topic, no race; a shared taste of February (sire choice) gives 58043.
        SetOwnerPrefSireFeeWeight(owner, 2), SetOwnerPrefSireFeeWeight(kPlayerOwner, 2);
        SetOwnerPrefSireSpeedWeight(owner, 2), SetOwnerPrefSireSpeedWeight(kPlayerOwner, 2);
        std::vector<uint16_t> draws = {c.draw};
        // Small talk: step 3's draw fails, step 4 picks 2, then 0: the weather.
        if (c.smallTalk) draws.insert(draws.end(), {99, 2, 0});
        const std::vector<uint32_t> said = Visit(owner, draws);
        ASSERT_EQ(said.size(), 2u) << c.talked;
        EXPECT_EQ(said[1], c.smallTalk ? msg::kSmallTalkWeather : msg::kSharedSireChoice) << c.talked << " " << c.draw;
    }
}

// The order of the topics: the month's topic first, then a shared taste, then small talk.
TEST_F(OwnerTalks, MonthTopicThenSharedTasteThenSmallTalk)
{
    SetDate({3, 1});  // March's first week: the race in Europe
    const uint32_t owner = TalkOwners(1, 25)[0];
    uint16_t horses[kRaceHorseNone + 1];
    ASSERT_GT(QueryRaceHorses(1u << 31 | 1u << 29 | 1u << 28, nullptr, horses), 0u);
    const uint32_t horse = horses[0];
    SetRaceHorsePlace(horse, 0);  // at its stable, where it may be entered
    SetOwnerPrefDamQualityWeight(owner, 2), SetOwnerPrefDamQualityWeight(kPlayerOwner, 2);
    SetOwnerPrefDamSpeedWeight(owner, 2), SetOwnerPrefDamSpeedWeight(kPlayerOwner, 2);
    struct Case {
        bool runnerAbroad;
        bool sharedTaste;
        uint32_t message;
        std::vector<uint16_t> draws;
    };
    const std::vector<Case> cases = {
        {true, true, msg::kOverseasOwnerRunner, {kNoSmallTalk}},
        {false, true, msg::kSharedDamChoice, {kNoSmallTalk}},
        {false, false, msg::kSmallTalkFoals, {kNoSmallTalk, 99, 2, 3}},
    };
    for (const Case& c : cases) {
        SetAllOwnerTalkFlags(0);
        SetRaceHorseOwner(horse, owner);
        SetRaceHorseNextRace(horse, c.runnerAbroad ? 0x3238 : 0xFFFF, 1);
        ASSERT_EQ(ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(horse))), ClearRaceCodeAge(c.runnerAbroad ? 0x3238 : 0xFFFF));
        SetOwnerPrefDamQualityWeight(owner, c.sharedTaste ? 2 : 1);
        const std::vector<uint32_t> said = Visit(owner, c.draws);
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[1], c.message);
    }
}

// Likeness of taste: 15 is like, 14 is not.
TEST_F(OwnerTalks, TasteLikenessNeedsFifteen)
{
    const uint32_t owner = TalkOwners(1)[0];
    static constexpr int (*kSetters[6])(uint32_t, uint32_t) = {
        SetOwnerPrefSpeedWeight, SetOwnerPrefStaminaType, SetOwnerPrefHealthFlexWeight,
        SetOwnerPrefGutsTemperWeight, SetOwnerPrefPedigreeWeight, SetOwnerPrefValueWeight};
    struct Case {
        uint32_t differences[6];
        int32_t score;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 0, 0, 2, 3}, 15}, {{0, 0, 0, 1, 2, 2}, 14}, {{5, 4, 3, 2, 1, 0}, 0}}) {
        for (uint32_t k = 0; k < 6; ++k) {
            kSetters[k](kPlayerOwner, 0);
            kSetters[k](owner, c.differences[k]);
        }
        EXPECT_EQ(TasteLikenessScore(owner), c.score);
        EXPECT_EQ(IsOwnerTasteLikePlayer(owner), c.score >= 15 ? 1 : 0);
    }
}

// The same G1 this week: a friend follows the chain, a stranger's remark always comes.
TEST_F(OwnerTalks, SameRaceAnswersBelowTwentyWithTheCoolRemark)
{
    const uint32_t owner = TalkOwners(1)[0];
    struct Case {
        uint32_t friendship, count, mark;
        int32_t message;
        uint32_t countAfter;
    };
    for (const Case& c : std::vector<Case>{{19, 0, 0, int32_t(msg::kSameRaceCool), 0},
                                           {20, 0, 0, int32_t(msg::kSameRace), 1},
                                           {20, 1, 17, int32_t(msg::kSameRace) + 1, 2},
                                           {20, 1, 3, int32_t(msg::kSameRaceCool), 0},
                                           {20, 3, 17, int32_t(msg::kSameRaceCool), 0}}) {
        SetTalkRepeatCount(c.count);
        SetLastTalkTopic(c.mark);
        EXPECT_EQ(TalkSameRace(owner, c.friendship, 1, 2, 0x3238), c.message) << c.friendship << " " << c.count;
        EXPECT_EQ(GetTalkRepeatCount(), c.countAfter);
    }
}

// The series leader: four steps over one week, the fourth closing the chain on its mark.
TEST_F(OwnerTalks, SeriesLeaderChainClosesAtCountThree)
{
    SetDate({12, 3});
    uint16_t horses[kRaceHorseNone + 1];
    ASSERT_GT(QueryRaceHorses(1u << 31 | 1u << 29 | 1u << 28, nullptr, horses), 0u);
    SetRaceHorseOwner(horses[0], kPlayerOwner);
    for (uint32_t k = 0; k < kWorldSeriesLegs; ++k) {
        const uint16_t leg = GetWorldSeriesLegCode(k);
        SetResultRunnerCount(leg, 0, 8);
        for (uint32_t i = 0; i < 8; ++i) SetResultHorse(leg, i, 0, i == 0 ? horses[0] : 9999 - i);
    }
    const uint32_t owner = TalkOwners(1)[0];
    const uint32_t before = GetOwnerFriendship(owner);
    ASSERT_EQ(GetWorldSeriesLeader(nullptr), horses[0]);
    ASSERT_TRUE(IsPlayerHorse(horses[0]));
    const std::vector<int32_t> expected = {int32_t(msg::kTalkSeriesLeader), int32_t(msg::kTalkSeriesLeader) + 1,
                                           int32_t(msg::kTalkSeriesLeader) + 2, int32_t(msg::kTalkSeriesLeaderClose),
                                           int32_t(msg::kTalkSeriesLeader)};
    for (int32_t m : expected) EXPECT_EQ(TalkSeriesLeader(owner), m);
    EXPECT_EQ(GetOwnerFriendship(owner), before + 1 + 2 + 3 + 4 + 1);
    EXPECT_EQ(GetLastTalkTopic(), 13u);
}

// The player's winner of last week: the chain's third step gains 2, not 3.
TEST_F(OwnerTalks, PlayerWinnerChainThirdStepGainsTwo)
{
    SetDate({5, 2});
    uint16_t horses[kRaceHorseNone + 1];
    ASSERT_GT(QueryRaceHorses(1u << 31 | 1u << 29 | 1u << 28 | 1u << 19, nullptr, horses), 0u);
    const uint32_t horse = horses[0];
    SetRaceHorseOwner(horse, kPlayerOwner);
    const uint16_t code = LastWeekRace(GetRaceHorseAge(horse), [](uint16_t c) { return !IsRaceCodeGraded(c); });
    ASSERT_NE(code, 0xFFFF);
    PlantResult(horse, code, 0, 0);
    const uint32_t owner = TalkOwners(1, 40)[0];
    SetTalkRepeatCount(2);
    SetLastTalkTopic(15);
    const uint32_t before = GetOwnerFriendship(owner);
    EXPECT_EQ(TalkPlayerHorseResult(owner, 40, horse, code, 0), int32_t(msg::kPlayerWin) + 2);
    EXPECT_EQ(GetOwnerFriendship(owner), before + 2);
    EXPECT_EQ(GetTalkRepeatCount(), 3u);
    // The chain cannot go on: no win of the owner's last week, the cool remark.
    EXPECT_EQ(TalkPlayerHorseResult(owner, 40, horse, code, 0), int32_t(msg::kPlayerWinCool));
    EXPECT_EQ(GetTalkRepeatCount(), 0u);
}

// ---- The club proposal ----------------------------------------------------------------------------------

namespace {

class ClubProposal : public OwnerTalks {
protected:
    void SetUp() override
    {
        OwnerTalks::SetUp();
        partner = TalkOwners(1, 60)[0];
        SetLastOfferOwner(partner);
        talkEvents.SetEventDone(5, 9, 1);
        SetDate({3, 2});
        for (uint32_t k = 0; k < 6; ++k) SetOrganizationRelation(k, 10);
        SetOrganizationRelation(2, 60);
        SetOrganizationRelation(4, 80);
    }

    // The visit with the answers; what was said.
    std::vector<uint32_t> Propose(std::vector<ScriptedAnswer> answers, const std::string& transcript = "")
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue.assign(answers.begin(), answers.end());
        talkEvents.OwnerVisitEventRan = 0;
        talkEvents.SetVisitedOwner(partner);
        talkEvents.RunEventsFrom(9, 0);
        EXPECT_TRUE(responder.Failures().empty());
        if (!transcript.empty()) WriteTranscript("club_proposal_" + transcript, responder.transcript);
        return SpokenMessages(responder);
    }

    uint32_t partner = 0;
};

}  // namespace

TEST_F(ClubProposal, WaitsOutsideItsDatesAndWithoutAWarmOrganisation)
{
    talkEvents.SetVisitedOwner(partner);
    talkEvents.OwnerVisitEventRan = 0;
    EXPECT_EQ(talkEvents.TestEvent(9, 0), 1);
    for (PlayerDate d : {PlayerDate{1, 1}, PlayerDate{8, 1}, PlayerDate{12, 2}}) {
        SetDate(d);
        EXPECT_EQ(talkEvents.TestEvent(9, 0), 0) << int(d.month);
    }
    SetDate({1, 2});
    EXPECT_EQ(talkEvents.TestEvent(9, 0), 1);
    // No organisation to name: the list could not be left, so the proposal waits.
    SetOrganizationRelation(2, 49);
    SetOrganizationRelation(4, 10);
    EXPECT_EQ(talkEvents.TestEvent(9, 0), 0);
    // Another owner visited: the talk, not the proposal.
    SetOrganizationRelation(2, 60);
    talkEvents.SetVisitedOwner(TalkOwners(2)[1]);
    EXPECT_EQ(talkEvents.TestEvent(9, 0), 0);
}

TEST_F(ClubProposal, EveryWayOfAnswering)
{
    using A = ScriptedAnswer;
    struct Case {
        const char* name;
        bool weekFlag;
        std::vector<ScriptedAnswer> answers;
        bool done;
        uint32_t organisation;
    };
    const std::vector<Case> cases = {
        {"shown_this_week", true, {}, false, 7},
        {"left_for_later", false, {A::No(), A::Yes()}, false, 7},
        {"thought_again", false, {A::No(), A::No(), A::Popup(1), A::Yes()}, true, 4},
        {"chose_again", false, {A::Yes(), A::Popup(1), A::No(), A::Popup(0), A::Yes()}, true, 2},
        {"accepted", false, {A::Yes(), A::Popup(0), A::Yes()}, true, 2},
    };
    for (const Case& c : cases) {
        talkEvents.SetEventDone(9, 0, 0);
        SetProposedClubOrganization(7);
        talkEvents.OwnerTalkWeekFlag = c.weekFlag;
        const std::vector<uint32_t> said = Propose(c.answers, c.name);
        EXPECT_EQ(talkEvents.IsEventDone(9, 0), c.done ? 1 : 0) << c.name;
        EXPECT_EQ(GetProposedClubOrganization(), c.organisation) << c.name;
        if (c.weekFlag) {
            // The proposal says nothing this week; the talk comes instead.
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said.front(), msg::kOwnerTalkGreeting) << c.name;
            continue;
        }
        EXPECT_EQ(talkEvents.OwnerTalkWeekFlag, 1u) << c.name;
        EXPECT_EQ(talkEvents.OwnerVisitEventRan, 1u) << c.name;
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), msg::kClubProposalOpen) << c.name;
        EXPECT_EQ(said.back(), c.done ? msg::kClubProposalAgreed : msg::kClubProposalLater) << c.name;
    }
}

// Owner 23 talks to music of his own, and the music before the talk comes back after it.
TEST_F(OwnerTalks, OwnerTwentyThreeTalksToHisOwnMusic)
{
    SetDate({5, 2});
    for (uint32_t owner : {23u, TalkOwners(1)[0]}) {
        EventTalk::ChangeMusic(4);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.rightClickWindows = {kVisitScreenId};
        std::vector<int> during;
        // The talk's prompts, not the farewell's after it.
        responder.onScreen = [&](const std::string&, Shown) {
            const std::vector<uint32_t> said = responder.Messages();
            if (said.empty() || said.back() != msg::kVisitOwnerFarewell) during.push_back(g_AudioSystem.GetCurrentBgm());
        };
        RunOwnerVisit(owner);
        ASSERT_FALSE(during.empty());
        for (int music : during) EXPECT_EQ(music, owner == 23 ? 8 : 4) << owner;
        EXPECT_EQ(g_AudioSystem.GetCurrentBgm(), 4) << owner;
    }
}
