// The owner and jockey story lines: owner 11's horse chosen and followed, owner 23's rivalry from
// the challenge to the verdict, the partner jockey from January's introduction to the G1 win that
// ends the partnership; what each talk says, who says it and what it changes, and the faults of
// the draws that never ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/last_week_races.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "events/story_lines.h"
#include "framework/random.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

EventManager& storyEvents = g_EventManager;

class StoryLines : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetGameYearCounter(1);
        SetAutoAdvanceWeeks(0);
        storyEvents.ClearWeekFlags();
    }
};

// The world's active race horses of the age, from the n-th found, not the player's.
std::vector<uint32_t> HorsesOfAge(uint32_t age, size_t count)
{
    std::vector<uint32_t> found;
    for (uint32_t h = 0; h < 2900 && found.size() < count; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == age && !IsPlayerHorse(h) &&
            GetRaceHorseOwner(h) != 23 && GetRaceHorseOwner(h) != 37)
            found.push_back(h);
    return found;
}

// The horse becomes the player's, in a managed slot.
void GiveHorseToPlayer(uint32_t horse)
{
    SetRaceHorseOwner(horse, kPlayerOwner);
    SetRaceHorsePlace(horse, 0);  // at its stable, where it may race
    ASSERT_LT(AcquireManagedHorseSlot(horse), 36u);
}

// Starts and wins as the horse's record counts them (turf).
void SetRecord(uint32_t horse, uint32_t starts, uint32_t wins)
{
    ClearRaceHorseTurfFinishes(horse);
    ClearRaceHorseDirtFinishes(horse);
    SetRaceHorseTurfFinishes(horse, 0, wins);
    SetRaceHorseTurfFinishes(horse, 3, starts - wins);
}

// A race of the week n weeks from now for a horse of the age (a Kanto or Kansai tenth race).
uint16_t RaceInWeeks(int32_t n, uint32_t age)
{
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(n, &period, &week);
    for (uint32_t kind : {0u, 1u})
        for (uint32_t day = 0; day < 2; ++day) {
            const uint16_t code = MakeRaceCode(period, week, day, kind, 9, age);
            if (IsRaceCodeValid(code)) return code;
        }
    return 0xFFFF;
}

bool AnyRace(uint16_t) { return true; }
bool GradedRace(uint16_t code) { return IsRaceCodeGraded(code); }
bool UngradedRace(uint16_t code) { return !IsRaceCodeGraded(code); }

// A date whose last week held a race of the test for a horse of the age: the race.
template <typename Test>
uint16_t DateAfterRace(uint32_t age, Test test, uint32_t fromWeek = 8)
{
    for (uint32_t w = fromWeek; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        if (IsToday(PlayerDate{6, 1}) || IsToday(PlayerDate{12, 4})) continue;
        const uint16_t code = LastWeekRace(age, test);
        if (code != 0xFFFF) return code;
    }
    return 0xFFFF;
}

}  // namespace

// ---- Owner 11 ------------------------------------------------------------------------------------------------

// The first week a horse of the player runs, owner 11 introduces himself; slot 29's win talk
// cannot run in the same week.
TEST_F(StoryLines, Owner11MeetsThePlayerTheWeekHisHorseRuns)
{
    const uint32_t horse = HorsesOfAge(3, 1)[0];
    GiveHorseToPlayer(horse);
    SetDate({5, 2});
    const uint16_t code = RaceInWeeks(0, 3);
    ASSERT_NE(code, 0xFFFF);
    SetRaceHorseNextRace(horse, code, 1);
    ASSERT_TRUE(RunsThisWeek(horse));
    SetOwnerFriendship(11, 0);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(storyEvents.TryRunEvent(1, 27), 1);
    EXPECT_EQ(storyEvents.IsEventDone(1, 27), 1);
    const std::vector<TranscriptLine> told = {{OwnerSpeaker(11), msg::kOwner11HorseRunning},
                                              {OwnerSpeaker(11), msg::kOwner11HorseRunningMore},
                                              {AdvisorSpeaker(), msg::kOwner11HorseRunningAdvisor}};
    EXPECT_EQ(Spoken(responder), told);
    EXPECT_EQ(GetOwnerFriendship(11), 10u);
    EXPECT_TRUE(storyEvents.IsWeekFlagSet(0));
    EXPECT_EQ(storyEvents.TestEvent(1, 29), 0);
    WriteTranscript("owner11_first_meeting", responder.transcript);
}

// June's first week: the player picks the second horse; it becomes owner 11's at price 0, a
// private purchase, and the story horse. Each offer's speed lies in its window.
TEST_F(StoryLines, Owner11GetsTheHorseThePlayerChose)
{
    // Owner 37's three-year-olds: three, none in the first window, two in the second.
    const std::vector<uint32_t> stable = HorsesOfAge(3, 3);
    ASSERT_EQ(stable.size(), 3u);
    uint16_t listed[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorsesOfOwner(1u << 19, 37, listed);
    for (uint32_t i = 0; i < n; ++i) SetRaceHorseOwner(listed[i], 12);
    const uint32_t speeds[3] = {70, 57, 58};
    for (size_t i = 0; i < 3; ++i) SetRaceHorseOwner(stable[i], 37), SetRaceHorseSpeed(stable[i], speeds[i]);
    SetOwnerFriendship(11, 10);
    SetDate({6, 1});
    ASSERT_EQ(storyEvents.TestEvent(1, 28), 1);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Popup(1)};
    storyEvents.RunEventBody(1, 28);
    EXPECT_TRUE(responder.Failures().empty());
    EXPECT_EQ(storyEvents.IsEventDone(1, 28), 1);
    const uint32_t chosen = GetStoryHorse(kOwner11StoryHorse);
    ASSERT_LT(chosen, kRaceHorseNone);
    EXPECT_EQ(GetRaceHorseOwner(chosen), 11u);
    EXPECT_EQ(GetRaceHorseAcquisition(chosen), 2u);
    EXPECT_EQ(GetRaceHorsePrice(chosen), 0u);
    // The second offer is one of the two in 55..60; the first was made to fit 50..55.
    EXPECT_TRUE(chosen == stable[1] || chosen == stable[2]);
    uint32_t fitted = 0;
    for (uint32_t h : stable) fitted += GetRaceHorseSpeed(h) >= 50 && GetRaceHorseSpeed(h) <= 55;
    EXPECT_EQ(fitted, 1u);
    EXPECT_EQ(GetOwnerFriendship(11), 20u);
    const std::vector<uint32_t> said = SpokenMessages(responder);
    EXPECT_EQ(said, (std::vector<uint32_t>{msg::kOwner11ChoiceAsk, msg::kOwner11ChoiceThanks, msg::kOwner11ChoiceLook,
                                           msg::kOwner11ChoicePick, msg::kOwner11ChoiceMade}));
    WriteTranscript("owner11_choice", responder.transcript);
}

// Declining closes the line and the injured champion's talk; with one horse to offer the talk
// waits without a word or its flag.
TEST_F(StoryLines, Owner11ChoiceDeclinedOrWithoutHorses)
{
    SetOwnerFriendship(11, 10);
    SetDate({6, 1});
    uint16_t listed[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorsesOfOwner(1u << 19, 37, listed);
    for (uint32_t i = 0; i < n; ++i) SetRaceHorseOwner(listed[i], 12);
    SetRaceHorseOwner(HorsesOfAge(3, 1)[0], 37);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        EXPECT_EQ(storyEvents.TryRunEvent(1, 28), 1);
        EXPECT_TRUE(responder.transcript.empty());
        EXPECT_EQ(storyEvents.IsEventDone(1, 28), 0);
        EXPECT_FALSE(storyEvents.IsWeekFlagSet(0));
    }
    SetRaceHorseOwner(HorsesOfAge(3, 1)[0], 37);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::No()};
    EXPECT_EQ(storyEvents.TryRunEvent(1, 28), 1);
    EXPECT_EQ(SpokenMessages(responder), (std::vector<uint32_t>{msg::kOwner11ChoiceAsk, msg::kOwner11ChoiceDeclined}));
    EXPECT_EQ(storyEvents.IsEventDone(1, 28), 1);
    EXPECT_EQ(storyEvents.IsEventDone(1, 25), 1);
    EXPECT_TRUE(IsStoryHorseEmpty(kOwner11StoryHorse));
}

// The story horse's first win, graded, is slot 29's; a later graded win is slot 31's; five starts
// without a win are slot 30's, six are not; December of its four-year-old year ends the line.
TEST_F(StoryLines, Owner11FollowsHisHorse)
{
    const uint32_t horse = HorsesOfAge(3, 1)[0];
    SetRaceHorseOwner(horse, 11);
    SetStoryHorse(kOwner11StoryHorse, horse);
    const uint16_t graded = DateAfterRace(3, GradedRace);
    ASSERT_NE(graded, 0xFFFF);
    PlantResult(horse, graded, 0, 0);
    SetRecord(horse, 3, 1);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        storyEvents.RunEventsFrom(1, 27);
        const std::vector<uint32_t> said = SpokenMessages(responder);
        EXPECT_EQ(said, (std::vector<uint32_t>{msg::kOwner11StoryWin, msg::kOwner11StoryWinMore})) << said.size();
        EXPECT_EQ(storyEvents.IsEventDone(1, 29), 1);
        EXPECT_EQ(storyEvents.IsEventDone(1, 31), 0);
    }
    storyEvents.ClearWeekFlags();
    SetRecord(horse, 4, 2);
    EXPECT_EQ(storyEvents.TestEvent(1, 31), 1);
    // No win last week: nothing to say.
    PlantResult(horse, graded, 1, 0);
    EXPECT_EQ(storyEvents.TestEvent(1, 31), 0);

    SetRecord(horse, 5, 0);
    EXPECT_EQ(storyEvents.TestEvent(1, 30), 1);
    SetRecord(horse, 6, 0);
    EXPECT_EQ(storyEvents.TestEvent(1, 30), 0);
    SetRecord(horse, 5, 1);
    EXPECT_EQ(storyEvents.TestEvent(1, 30), 0);

    SetDate({12, 4});
    EXPECT_EQ(storyEvents.TestEvent(1, 32), 0);  // three years old
    SetRaceHorseAgeField(horse, 1);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(storyEvents.TryRunEvent(1, 32), 1);
    EXPECT_TRUE(responder.transcript.empty());
    EXPECT_TRUE(IsStoryHorseEmpty(kOwner11StoryHorse));
    for (int32_t slot : {29, 30, 31, 32}) EXPECT_EQ(storyEvents.IsEventDone(1, slot), 1) << slot;
}

// ---- Owner 23 -----------------------------------------------------------------------------------------------

// His first word tells the place of the player's horse in its race.
TEST_F(StoryLines, Owner23ReadsThePlaceOfTheRace)
{
    const uint32_t horse = HorsesOfAge(4, 1)[0];
    GiveHorseToPlayer(horse);
    const uint16_t code = DateAfterRace(4, AnyRace);
    ASSERT_NE(code, 0xFFFF);
    PlantResult(horse, code, 4, 0);
    SetOwnerFriendship(23, 0);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(storyEvents.TryRunEvent(1, 36), 1);
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 5u);
    EXPECT_EQ(SaidBy(responder, OwnerSpeaker(23)),
              (std::vector<uint32_t>{msg::kOwner23MeetGreeting, msg::kOwner23MeetPlace, msg::kOwner23MeetBoast}));
    EXPECT_EQ(GetOwnerFriendship(23), 10u);
    EXPECT_EQ(storyEvents.TestEvent(1, 36), 0);  // met now
}

namespace {

// The player's unraced three-year-old of the speed, two weeks from its debut.
uint32_t DebutantOfThePlayer(uint32_t speed)
{
    const uint32_t horse = HorsesOfAge(3, 1)[0];
    GiveHorseToPlayer(horse);
    SetRaceHorseSpeed(horse, speed);
    SetRecord(horse, 0, 0);
    SetRaceHorseNextRace(horse, RaceInWeeks(2, 3), 1);
    return horse;
}

// Owner 23's three-year-olds go to another owner.
void EmptyOwner23sStable()
{
    uint16_t listed[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorsesOfOwner(1u << 19, 23, listed);
    for (uint32_t i = 0; i < n; ++i) SetRaceHorseOwner(listed[i], 12);
}

}  // namespace

// The rival: owner 23's unraced horse within five of the player's speed that races soonest; else
// a horse of another stable, taken and named with his crown name; none when the world has none.
TEST_F(StoryLines, TheRivalSearch)
{
    SetDate({5, 1});
    EmptyOwner23sStable();
    const std::vector<uint32_t> horses = HorsesOfAge(3, 6);
    ASSERT_EQ(horses.size(), 6u);
    // 0: too slow; 1: in the window, racing in five weeks; 2: in the window, in three; 3: raced.
    const uint32_t speeds[4] = {54, 65, 56, 60};
    for (uint32_t i = 0; i < 4; ++i) {
        SetRaceHorsePlace(horses[i], 0);  // in training: a horse at pasture takes no race
        SetRaceHorseOwner(horses[i], 23);
        SetRaceHorseSpeed(horses[i], speeds[i]);
        SetRecord(horses[i], i == 3 ? 1 : 0, 0);
    }
    SetRaceHorseNextRace(horses[1], RaceInWeeks(5, 3), 1);
    SetRaceHorseNextRace(horses[2], RaceInWeeks(3, 3), 1);
    EXPECT_EQ(FindRivalHorse(60), horses[2]);
    // Only the speed window's edges: 55 and 65 both in for 60.
    SetRaceHorseNextRace(horses[1], RaceInWeeks(2, 3), 1);
    EXPECT_EQ(FindRivalHorse(60), horses[1]);

    // Nobody of owner 23: of the horses two to nine weeks from their race, the unraced one in the
    // window is taken; with none in the window, one of the others, never the player's.
    EmptyOwner23sStable();
    for (uint32_t i : {1u, 2u}) ClearRaceHorseNextRace(horses[i]);  // the first half's candidates
    SetOwnerCrownName(23, 0, AddUserName("クロガネ"));
    for (uint32_t i : {4u, 5u}) SetRaceHorsePlace(horses[i], 0);
    SetRaceHorseSpeed(horses[4], 90);
    SetRecord(horses[4], 0, 0);
    SetRaceHorseNextRace(horses[4], RaceInWeeks(4, 3), 1);
    SetRaceHorseSpeed(horses[5], 58);
    SetRecord(horses[5], 0, 0);
    SetRaceHorseNextRace(horses[5], RaceInWeeks(8, 3), 1);
    for (uint32_t i : {4u, 5u}) ASSERT_TRUE(IsRaceCodeValid(uint16_t(GetRaceHorseNextRace(horses[i])))) << i;
    SetRaceHorseNextRace(horses[0], RaceInWeeks(1, 3), 1);  // too soon
    GiveHorseToPlayer(horses[3]);
    SetRaceHorseNextRace(horses[3], RaceInWeeks(4, 3), 1);  // the player's
    const uint32_t taken = FindRivalHorse(60);
    ASSERT_EQ(taken, horses[5]);
    EXPECT_EQ(GetRaceHorseOwner(taken), 23u);
    SetRaceHorseOwner(horses[5], 12);
    SetRaceHorseSpeed(horses[5], 30);
    for (int draw = 0; draw < 4; ++draw) {
        const uint32_t other = FindRivalHorse(60);
        EXPECT_TRUE(other == horses[4] || other == horses[5]) << other;
        SetRaceHorseOwner(other, 12);
    }
    EXPECT_EQ(GetRaceHorseNamePart(taken, 0), GetOwnerCrownName(23, 0));
    EXPECT_STREQ(GetRaceHorseName(taken, 0), GetRaceHorseSex(taken) == 0 ? "クロガネキング" : "クロガネクイーン");
}

// Accepted, the rivalry fills the story slots; declined, it closes its own slots and the
// home screen's rivalry scenes. Without any horse to take the challenge waits, saying nothing.
TEST_F(StoryLines, TheChallengeAcceptedDeclinedOrWaiting)
{
    SetDate({5, 1});
    EmptyOwner23sStable();
    const uint32_t mine = DebutantOfThePlayer(60);
    const uint32_t rival = HorsesOfAge(3, 3)[2];
    SetRaceHorseOwner(rival, 23);
    SetRaceHorseSpeed(rival, 62);
    SetRecord(rival, 0, 0);
    ASSERT_EQ(storyEvents.TestEvent(1, 37), 1);
    ASSERT_EQ(storyEvents.EventHorse, mine);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::Yes()};
        storyEvents.RunEventBody(1, 37);
        EXPECT_TRUE(responder.Failures().empty());
        EXPECT_EQ(GetStoryHorse(kRivalryPlayerHorse), mine);
        EXPECT_EQ(GetStoryHorse(kRivalryRivalHorse), rival);
        EXPECT_EQ(storyEvents.IsEventDone(1, 36), 1);
        EXPECT_EQ(storyEvents.IsEventDone(1, 37), 1);
        WriteTranscript("owner23_challenge", responder.transcript);
    }
    ClearStoryHorse(kRivalryPlayerHorse);
    ClearStoryHorse(kRivalryRivalHorse);
    storyEvents.SetEventDone(1, 36, 0);
    storyEvents.ClearWeekFlags();
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::No()};
        storyEvents.RunEventBody(1, 37);
        EXPECT_TRUE(IsStoryHorseEmpty(kRivalryPlayerHorse));
        for (int32_t slot : {36, 38, 39}) EXPECT_EQ(storyEvents.IsEventDone(1, slot), 1) << slot;
        for (int32_t slot = 9; slot <= 16; ++slot) EXPECT_EQ(storyEvents.IsEventDone(2, slot), 1) << slot;
        EXPECT_EQ(SaidBy(responder, OwnerSpeaker(23)).back(), msg::kOwner23ChallengeRefusedMore);
    }
    // A world without a three-year-old to take: no word, no flag, the slot waits.
    storyEvents.ClearWeekFlags();
    EmptyOwner23sStable();
    uint16_t all[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorses(1u << 19, all);
    for (uint32_t i = 0; i < n; ++i)
        if (all[i] != mine) ClearRaceHorseNextRace(all[i]);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    storyEvents.SetEventDone(1, 37, 0);
    storyEvents.RunEventBody(1, 37);
    EXPECT_TRUE(responder.transcript.empty());
    EXPECT_EQ(storyEvents.IsEventDone(1, 37), 0);
    EXPECT_FALSE(storyEvents.IsWeekFlagSet(2));
}

namespace {

// The rivalry set up with the neighbour farm: the player's horse and the rival, four years old.
struct Rivalry {
    uint32_t mine, rival, farm;
};

Rivalry SetUpRivalry()
{
    const std::vector<uint32_t> horses = HorsesOfAge(4, 2);
    Rivalry r{horses[0], horses[1], kFarmNone};
    GiveHorseToPlayer(r.mine);
    SetRaceHorseOwner(r.rival, 23);
    SetStoryHorse(kRivalryPlayerHorse, r.mine);
    SetStoryHorse(kRivalryRivalHorse, r.rival);
    SetDate({9, 1});
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    storyEvents.TryRunEvent(1, 38);
    r.farm = GetStoryFarm(kRivalryFarm);
    storyEvents.ClearWeekFlags();
    return r;
}

}  // namespace

// The neighbour farm: the largest rated domestic breeding farm, its rating raised by 5.
TEST_F(StoryLines, TheNeighbourFarmWatches)
{
    const Rivalry r = SetUpRivalry();
    ASSERT_LT(r.farm, kFarmNone);
    EXPECT_NE(r.farm, kPlayerFarm);
    EXPECT_GT(GetFarmRating(r.farm), 5u);
    for (uint32_t f = 0; f < 48; ++f)
        if (f != kPlayerFarm && (f < 33 || f > 40) && !IsFarmSlotFree(f) && GetFarmRating(f) > 0 &&
            (GetFarmSuffixKind(f) == 1 || GetFarmSuffixKind(f) == 2) && GetFarmLocation(f) < 7) {
            EXPECT_LE(GetFarmScale(f), GetFarmScale(r.farm)) << f;
        }
    EXPECT_EQ(storyEvents.IsEventDone(1, 38), 1);
}

// The verdict in October of the rival's four-year-old year: equal earnings are the player's, and
// the gift goes into a foal slot at the player's farm; a loss gives none; with twenty yearlings
// the winner hears he has no room for one.
TEST_F(StoryLines, TheVerdictByEarnings)
{
    const struct {
        const char* name;
        uint32_t mine, rival;  // earnings
        bool fullYearlings;
        std::vector<uint32_t> said23;
        bool gift;
    } cases[] = {
        {"tie", 5000, 5000, false, {msg::kRivalryVerdictOpen, msg::kRivalryVerdictRecord, msg::kRivalryVerdictConceded}, true},
        {"loss", 4999, 5000, false,
         {msg::kRivalryVerdictOpen, msg::kRivalryVerdictRecord, msg::kRivalryVerdictWon, msg::kRivalryVerdictNextTime}, false},
        {"full", 6000, 5000, true, {msg::kRivalryVerdictOpen, msg::kRivalryVerdictRecord, msg::kRivalryVerdictConceded}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFramework();
        ASSERT_TRUE(StartNewGameWorld());
        SetGameYearCounter(1);
        SetAutoAdvanceWeeks(0);
        storyEvents.ClearWeekFlags();
        const Rivalry r = SetUpRivalry();
        ASSERT_LT(r.farm, kFarmNone);
        SetRaceHorseTotalEarnings(r.mine, c.mine);
        SetRaceHorseTotalEarnings(r.rival, c.rival);
        // Spring's foals: young horses of the world made one-year-olds, three of the gift's speed
        // at the neighbour farm.
        uint16_t yearlings[kFoalNone + 1];
        const uint32_t all = ListFoals(1u << 31, yearlings);
        ASSERT_GE(all, 30u);
        for (uint32_t i = 0; i < 30; ++i) {
            SetFoalAge(yearlings[i], 1);
            SetFoalSpeed(yearlings[i], i < 3 ? 62 : 40);
            if (i < 3) SetFoalFarm(yearlings[i], r.farm), SetFoalOwner(yearlings[i], 12);
        }
        const uint32_t n = ListFoals(1u << 31 | 1u << 26, yearlings);
        uint32_t given = 0;
        for (uint32_t i = 0; i < n && c.fullYearlings && given < 20; ++i)
            if (GetFoalOwner(yearlings[i]) != kPlayerOwner) {
                SetFoalOwner(yearlings[i], kPlayerOwner);
                if (AcquireFoalSlot(yearlings[i]) < kFoalSlotCount) ++given;
            }
        const uint32_t rating = GetFarmRating(r.farm);
        SetDate({10, 5});
        ASSERT_EQ(storyEvents.TestEvent(1, 39), 1);
        uint16_t before[41];
        const uint32_t foalsBefore = ListPlayerFoals(1u << 26, before);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        storyEvents.RunEventBody(1, 39);
        EXPECT_EQ(SaidBy(responder, OwnerSpeaker(23)), c.said23);
        uint16_t after[41];
        const uint32_t foalsAfter = ListPlayerFoals(1u << 26, after);
        EXPECT_EQ(foalsAfter, foalsBefore + (c.gift ? 1 : 0));
        if (c.gift && foalsAfter > foalsBefore) {
            uint32_t gift = kFoalNone;
            for (uint32_t i = 0; i < foalsAfter; ++i)
                if (std::find(before, before + foalsBefore, after[i]) == before + foalsBefore) gift = after[i];
            ASSERT_LT(gift, kFoalNone);
            EXPECT_EQ(GetFoalSpeed(gift), 62u);
            EXPECT_EQ(GetFoalFarm(gift), kPlayerFarm);
            EXPECT_EQ(GetFoalOwner(gift), kPlayerOwner);
            EXPECT_EQ(GetFoalPurchasePrice(gift), 0u);
            EXPECT_EQ(GetFoalAcquisition(gift), 2u);
            EXPECT_EQ(GetFarmRating(r.farm), rating + 10);
            WriteTranscript("rivalry_verdict_gift", responder.transcript);
        }
        if (c.fullYearlings) {
            const std::vector<uint32_t> all = SpokenMessages(responder);
            EXPECT_NE(std::find(all.begin(), all.end(), msg::kRivalryVerdictNoGift), all.end());
            EXPECT_EQ(all.back(), msg::kRivalryVerdictNoGiftAdvisor);
        }
        EXPECT_TRUE(IsStoryHorseEmpty(kRivalryPlayerHorse));
        EXPECT_TRUE(IsStoryHorseEmpty(kRivalryRivalHorse));
        EXPECT_TRUE(IsStoryFarmEmpty(kRivalryFarm));
    }
}

// ---- The partner jockey ----------------------------------------------------------------------------------

// This year's debutants: ids 116..119 in year 0 and again in year 60.
TEST_F(StoryLines, TheDebutRotation)
{
    for (uint32_t year : {0u, 60u, 1u}) {
        SetGameYearCounter(year);
        const uint32_t first = (year * 4 + 116) % 240;
        for (uint32_t j = 0; j < 240; ++j) EXPECT_EQ(IsYearRotationJockey(j), j >= first && j <= first + 3) << year << " " << j;
    }
}

namespace {

// Jockey 5 a friend of the player's; the debut rotation's best the debutant.
struct Jockeys {
    uint32_t veteran, rookie;
};

Jockeys SetUpJockeys()
{
    for (uint32_t j = 0; j < 240; ++j) SetJockeyFriendship(j, 0);
    SetJockeyFriendship(5, 60);
    const uint32_t first = (GetGameYearCounter() * 4 + 116) % 240;
    for (uint32_t k = 0; k < 4; ++k) {
        SetJockeyRetired(first + k, 0);
        SetJockeyRegion(first + k, k % 2);
        SetJockeyAbility0(first + k, 50);
        SetJockeyAbility1(first + k, 50);
        SetJockeyAbility2(first + k, k == 2 ? 60 : 50);
    }
    return {5, first + 2};
}

}  // namespace

// January's first week: accepted, the debutant becomes the partner; refused, the friend's
// friendship falls by ten but never below one, and the offer comes again next January.
TEST_F(StoryLines, ThePartnerProposed)
{
    SetDate({1, 1});
    Jockeys j = SetUpJockeys();
    ASSERT_EQ(storyEvents.TestEvent(1, 42), 1);
    EXPECT_EQ(storyEvents.EventJockey, j.veteran);
    EXPECT_EQ(storyEvents.EventJockey2, j.rookie);
    SetJockeyFriendship(j.veteran, 50);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::No()};
        storyEvents.RunEventBody(1, 42);
        EXPECT_EQ(storyEvents.IsEventDone(1, 42), 0);
        EXPECT_EQ(GetJockeyFriendship(j.veteran), 40u);
        EXPECT_EQ(GetJockeyFriendship(j.rookie), 1u);
        EXPECT_TRUE(IsStoryJockeyEmpty(kPartnerJockeySlot));
    }
    // The veteran below the friends' mark: nobody to introduce.
    EXPECT_EQ(storyEvents.TestEvent(1, 42), 0);
    SetJockeyFriendship(j.veteran, 70);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes()};
    storyEvents.ClearWeekFlags();
    ASSERT_EQ(storyEvents.TestEvent(1, 42), 1);
    storyEvents.RunEventBody(1, 42);
    EXPECT_EQ(storyEvents.IsEventDone(1, 42), 1);
    EXPECT_EQ(GetStoryJockey(kPartnerJockeySlot), j.rookie);
    EXPECT_EQ(GetJockeyFriendship(j.veteran), 75u);
    EXPECT_EQ(GetJockeyFriendship(j.rookie), 11u);
    const std::vector<TranscriptLine> told = {
        {JockeyToPersonId(j.veteran), msg::kPartnerFriendGreeting}, {JockeyToPersonId(j.rookie), msg::kPartnerRookieGreeting},
        {JockeyToPersonId(j.veteran), msg::kPartnerFriendAsk},      {JockeyToPersonId(j.rookie), msg::kPartnerRookieThanks},
        {JockeyToPersonId(j.veteran), msg::kPartnerFriendAccepted}, {AdvisorSpeaker(), msg::kPartnerAdvisorAccepted}};
    EXPECT_EQ(Spoken(responder), told);
    WriteTranscript("partner_proposed", responder.transcript);
}

namespace {

// The player's horse won last week's race with the partner up.
void WinWithPartner(uint32_t horse, uint16_t code)
{
    const uint32_t back = LastWeekYearsBack();
    PlantResult(horse, code, 0, back);
    SetResultJockey(code, 0, back, GetStoryJockey(kPartnerJockeySlot));
}

}  // namespace

// The first win together closes the partner's word, and his word closes the first win; a G1 win
// together ends the partnership, and January finds a new partner.
TEST_F(StoryLines, ThePartnershipFromFirstWinToG1)
{
    SetDate({1, 1});
    const Jockeys j = SetUpJockeys();
    SetStoryJockey(kPartnerJockeySlot, j.rookie);
    storyEvents.SetEventDone(1, 42, 1);
    const uint32_t horse = HorsesOfAge(4, 1)[0];
    GiveHorseToPlayer(horse);
    SetJockeyCareerWins(j.rookie, 1);
    const uint16_t race = DateAfterRace(4, UngradedRace);
    ASSERT_NE(race, 0xFFFF);
    // Won with another owner's horse: the word (46), which closes 45.
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        storyEvents.RunEventsFrom(1, 42);
        EXPECT_EQ(SpokenMessages(responder), (std::vector<uint32_t>{msg::kPartnerWord}));
        EXPECT_EQ(storyEvents.IsEventDone(1, 45), 1);
        EXPECT_EQ(storyEvents.IsEventDone(1, 46), 1);
    }
    // Won together: the first win (45), which closes 46.
    storyEvents.SetEventDone(1, 45, 0);
    storyEvents.SetEventDone(1, 46, 0);
    storyEvents.ClearWeekFlags();
    WinWithPartner(horse, race);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        storyEvents.RunEventsFrom(1, 42);
        EXPECT_EQ(SpokenMessages(responder), (std::vector<uint32_t>{msg::kPartnerFirstWin, msg::kPartnerFirstWinAdvisor}));
        EXPECT_EQ(storyEvents.IsEventDone(1, 46), 1);
    }
    // A G1 win together.
    storyEvents.ClearWeekFlags();
    const uint16_t g1 = DateAfterRace(4, [](uint16_t c) { return IsRaceCodeG1(c) != 0; });
    ASSERT_NE(g1, 0xFFFF);
    WinWithPartner(horse, g1);
    SetJockeyG1Wins(j.rookie, 1);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        EXPECT_EQ(storyEvents.TryRunEvent(1, 43), 1);
        EXPECT_EQ(SpokenMessages(responder),
                  (std::vector<uint32_t>{msg::kPartnerG1Win, msg::kPartnerG1WinFarewell, msg::kPartnerG1WinAdvisor}));
        EXPECT_EQ(g_MessageEngine.GetRaceSubject(0), RaceCodeToIndex(g1));
        WriteTranscript("partner_g1_win", responder.transcript);
    }
    EXPECT_TRUE(IsStoryJockeyEmpty(kPartnerJockeySlot));
    for (int32_t slot : {42, 43, 45, 46}) EXPECT_EQ(storyEvents.IsEventDone(1, slot), 0) << slot;
    // The next January: a new partner from that year's debutants.
    SetGameYearCounter(2);
    SetDate({1, 1});
    const Jockeys next = SetUpJockeys();
    EXPECT_EQ(storyEvents.TestEvent(1, 42), 1);
    EXPECT_EQ(storyEvents.EventJockey2, next.rookie);
}

// Thirty career wins end the partnership without a G1.
TEST_F(StoryLines, ThirtyWinsEndThePartnership)
{
    SetDate({5, 2});
    SetStoryJockey(kPartnerJockeySlot, 120);
    storyEvents.SetEventDone(1, 42, 1);
    storyEvents.SetEventDone(1, 45, 1);
    storyEvents.SetEventDone(1, 46, 1);
    SetJockeyCareerWins(120, 29);
    EXPECT_EQ(storyEvents.TestEvent(1, 47), 0);
    SetJockeyCareerWins(120, 30);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(storyEvents.TryRunEvent(1, 47), 1);
    EXPECT_EQ(SpokenMessages(responder), (std::vector<uint32_t>{msg::kPartnerThirtyWins, msg::kPartnerThirtyWinsFarewell,
                                                                msg::kPartnerThirtyWinsAdvisor}));
    EXPECT_TRUE(IsStoryJockeyEmpty(kPartnerJockeySlot));
    for (int32_t slot : {42, 45, 46, 47}) EXPECT_EQ(storyEvents.IsEventDone(1, slot), 0) << slot;
}

// Last week's G1 races: each week's codes of the week before (last year's last week in the
// first), each a G1; over the year every domestic G1 of a tenth race is among them.
TEST_F(StoryLines, LastWeeksG1Races)
{
    uint32_t found = 0;
    for (uint32_t w = 0; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        uint16_t codes[kLastWeekG1Room];
        const uint32_t n = ListLastWeekG1Races(codes);
        found += n;
        const uint32_t last = w == 0 ? 51 : w - 1;
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_EQ(GetRaceCodePeriod(codes[i]) * 4 + GetRaceCodeWeek(codes[i]), last) << w;
            EXPECT_TRUE(IsRaceCodeG1(codes[i]));
            EXPECT_EQ(GetRaceCodeAge(codes[i]), 3u);
        }
    }
    EXPECT_GT(found, 20u);
}
