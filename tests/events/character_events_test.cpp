// The character events of the home screen: the rules their conditions share, the befriended
// owners' notices and offers, the rivalry's weekly family, the rival players, the first
// acquaintances and the staff; what each says, to whom, and what it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "events/character_events.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "events/story_lines.h"
#include "framework/random.h"
#include "platform/platform.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

EventManager& charEvents = g_EventManager;
constexpr int32_t kCharGroup = 2;

class CharacterEvents : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetGameYearCounter(1);
        SetAutoAdvanceWeeks(0);
        charEvents.ClearWeekFlags();
        for (int32_t k = 0; k < 95; ++k) charEvents.SetEventDone(kCharGroup, k, 0);
    }
};

// The race horses of the world of the age, not the player's, from the first found.
std::vector<uint32_t> WorldHorses(uint32_t age, size_t count, uint32_t from = 0)
{
    std::vector<uint32_t> found;
    for (uint32_t h = from; h < 2900 && found.size() < count; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == age && !IsPlayerHorse(h))
            found.push_back(h);
    return found;
}

void GiveToPlayer(uint32_t horse)
{
    SetRaceHorseOwner(horse, kPlayerOwner);
    SetRaceHorsePlace(horse, 0);
    ASSERT_LT(AcquireManagedHorseSlot(horse), 36u);
}

// A young horse of the age made the player's, at the player's farm, with the coat, speed and
// value given.
uint32_t PlayerFoal(uint32_t age, uint32_t coat, uint32_t speed, uint32_t value, uint32_t skip = 0)
{
    for (uint32_t f = 0; f < kFoalNone; ++f) {
        if (IsFoalIdFree(f) || GetFoalOwner(f) == kPlayerOwner || FindFoalSlotAny(f) < kFoalSlotCount) continue;
        if (skip-- > 0) continue;
        SetFoalOwner(f, kPlayerOwner);
        SetFoalFarm(f, kPlayerFarm);
        SetFoalBreederFarm(f, kPlayerFarm);
        SetFoalAge(f, age);
        SetFoalCoatColour(f, coat);
        SetFoalSpeed(f, speed);
        SetFoalValueCode(f, value / 100);
        if (AcquireFoalSlot(f) >= kFoalSlotCount) return kFoalNone;
        return f;
    }
    return kFoalNone;
}

// The horse won the race last week (eight runners).
void WinLastWeek(uint32_t horse, uint16_t code) { PlantResult(horse, code, 0, LastWeekYearsBack()); }

bool G1Race(uint16_t code) { return IsRaceCodeG1(code) != 0; }

// A date from March on whose last week held at least `count` races of the test for a horse of
// the age (every race number of the Kanto and Kansai days): those races, lowest codes not first.
template <typename Test>
std::vector<uint16_t> DateWithRaces(uint32_t age, Test test, size_t count)
{
    std::vector<uint16_t> codes;
    for (uint32_t w = 8; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        codes.clear();
        uint32_t period = 0, week = 0;
        AddWeeksToCurrentDate(-1, &period, &week);
        for (uint32_t kind : {0u, 1u})
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t number = 0; number < 11; ++number) {
                    const uint16_t code = MakeRaceCode(period, week, day, kind, number, age);
                    if (IsRaceCodeValid(code) && test(code)) codes.push_back(code);
                }
        if (codes.size() >= count) return codes;
    }
    return {};
}

}  // namespace

// ---- The shared rules -------------------------------------------------------------------------------------

// Highest, else the first, and random among the best over one list each, with the draw scripted.
TEST(CharacterRules, ChoosingAmongCandidates)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> values;
        uint32_t highest, elseFirst;
    };
    const Case cases[] = {
        {"first of equals", {5, 7, 7, 2}, 1, 1},
        {"zero never taken", {0, 0, 0}, 3, 0},
        {"later zero passed over", {0, 4, 0}, 1, 1},
        {"first kept when none greater", {6, 6, 1}, 0, 0},
        {"empty", {}, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> ids(c.values.size());
        for (size_t i = 0; i < ids.size(); ++i) ids[i] = uint16_t(i);
        auto value = [&](uint32_t id) { return c.values[id]; };
        EXPECT_EQ(PickHighest(ids.data(), uint32_t(ids.size()), value), c.highest) << c.what;
        EXPECT_EQ(PickHighestElseFirst(ids.data(), uint32_t(ids.size()), value), c.elseFirst) << c.what;
    }
    // Random among the best draws one of the equals only: with values 3, 9, 9, 1, 9 the draw is
    // over three, and draw 2 takes the third of them, index 4.
    const uint32_t values[] = {3, 9, 9, 1, 9};
    const uint16_t draw[] = {2};
    UseTestDraws(draw, 1);
    EXPECT_EQ(PickRandomAmongBestValues(values, 5, false), 4u);
    EXPECT_TRUE(EndTestDraws());
    // The least, from 3: values 2, 1, 1 draw over the two ones.
    const uint32_t scales[] = {2, 1, 1};
    const uint16_t first[] = {0};
    UseTestDraws(first, 1);
    EXPECT_EQ(PickRandomAmongBestValues(scales, 3, true), 1u);
    EXPECT_TRUE(EndTestDraws());
    // Nothing at 3 or below: no choice, no draw.
    const uint32_t big[] = {4, 5};
    EXPECT_EQ(PickRandomAmongBestValues(big, 2, true), 2u);
}

// The lowest race code wins among the candidates; a list keeps 16 (36 where widened), so a
// lower code beyond the room is not seen.
TEST_F(CharacterEvents, LowestRaceCodeWithinTheRoom)
{
    for (uint32_t room : {kCandidateRoom, kWideCandidateRoom}) {
        RaceCodeCandidates candidates(room);
        for (uint32_t i = 0; i < 40; ++i) candidates.Add(100 + i, uint16_t(0x5000 - i));
        EXPECT_EQ(candidates.Count(), room);
        EXPECT_EQ(candidates.Lowest(), 100 + room - 1) << room;
    }
    RaceCodeCandidates ties;
    ties.Add(7, 0x3000);
    ties.Add(8, 0x2000);
    ties.Add(9, 0x2000);
    EXPECT_EQ(ties.Lowest(), 8u);
    RaceCodeCandidates none;
    EXPECT_EQ(none.Lowest(), kNoCandidate);
}

// The leading sale candidates are those sharing the top value: 900, 900, 850 tests only two.
TEST_F(CharacterEvents, LeadingSaleCandidatesShareTheTopValue)
{
    static std::vector<uint32_t> tested;
    tested.clear();
    uint32_t foals[3] = {};
    const uint32_t values[3] = {900, 900, 850};
    for (uint32_t i = 0; i < 3; ++i) {
        foals[i] = PlayerFoal(1, 6, 50, values[i], i);
        ASSERT_LT(foals[i], kFoalNone);
        charEvents.RankIds[i] = uint16_t(foals[i]);
    }
    charEvents.RankCount = 3;
    EXPECT_EQ(FindLeadingSaleCandidate([](uint32_t f) {
                  tested.push_back(f);
                  return false;
              }),
              kFoalNone);
    EXPECT_EQ(tested, (std::vector<uint32_t>{foals[0], foals[1]}));
    EXPECT_EQ(FindLeadingSaleCandidate([](uint32_t) { return true; }), foals[0]);
    charEvents.RankCount = 0;
    EXPECT_EQ(FindLeadingSaleCandidate([](uint32_t) { return true; }), kFoalNone);
}

// The feature race looked back at is named by the date; January's first week reads last week's
// results a year back.
TEST_F(CharacterEvents, FeatureRaceDatesAndLastYearsResults)
{
    const struct {
        PlayerDate date;
        uint32_t index;
    } weeks[] = {{{4, 3}, 2}, {{4, 4}, 3}, {{5, 2}, 4}, {{5, 5}, 5}, {{6, 1}, 6}, {{10, 5}, 8}, {{11, 1}, 7}};
    for (const auto& w : weeks) {
        SetDate(w.date);
        const uint16_t code = FeatureRaceCode(w.index);
        SetResultRunnerCount(code, 0, 8);
        SetResultHorse(code, 0, 0, 1234);
        uint16_t winner = 0;
        EXPECT_EQ(GetLastWeekFeatureRace(&winner), 1) << int(w.date.month) << "/" << int(w.date.week);
        EXPECT_EQ(winner, 1234u);
    }
    SetDate({4, 1});
    uint16_t winner = 77;
    EXPECT_EQ(GetLastWeekFeatureRace(&winner), 0);
    EXPECT_EQ(winner, 77u);
    SetDate({1, 1});
    EXPECT_EQ(LastWeekYearsBack(), 1u);
    SetDate({1, 2});
    EXPECT_EQ(LastWeekYearsBack(), 0u);
}

// ---- Owner 11's hundredth win ---------------------------------------------------------------------------

// 98 wins before the week and three last week: offered; 100 before and one more: closed
// without a scene; a lower slot offered leaves it untried.
TEST_F(CharacterEvents, HundredWinsOfferedOrClosedWhenTried)
{
    // A G1 and two other races last week.
    const std::vector<uint16_t> g1 = DateWithRaces(4, G1Race, 1);
    ASSERT_FALSE(g1.empty());
    const std::vector<uint16_t> others = DateWithRaces(4, [&](uint16_t c) { return c != g1[0]; }, 2);
    ASSERT_GE(others.size(), 2u);
    const uint16_t codes[3] = {g1[0], others[0], others[1]};
    uint16_t listed[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorsesOfOwner(0xB0000000, 11, listed);
    for (uint32_t i = 0; i < n; ++i) SetRaceHorseOwner(listed[i], 60);
    const std::vector<uint32_t> his = WorldHorses(4, 3);
    ASSERT_EQ(his.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SetRaceHorseOwner(his[i], 11);
        SetRaceHorseBestClass3(his[i], 0);
        SetRaceHorseBestClassOlder(his[i], 0);
        SetRaceHorseBestClassAbroad(his[i], 0);
        WinLastWeek(his[i], codes[i]);
    }
    SetOwnerFriendship(11, 10);
    SetOwnerWins(11, 101);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 1), 1);
    EXPECT_EQ(charEvents.IsEventDone(kCharGroup, 1), 0);
    // One win last week, 100 before it: the notice is past. While slot 0 is offered (his G1
    // winner won last week) slot 1 is not tried and stays open.
    SetRaceHorseBestClassOlder(his[0], 3);
    SetRaceHorseLastRace(his[1], 0xFFFF);
    SetRaceHorseLastRace(his[2], 0xFFFF);
    EXPECT_EQ(charEvents.FindEligibleEvent(kCharGroup, 0), 0);
    EXPECT_EQ(charEvents.IsEventDone(kCharGroup, 1), 0);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 1), 0);
    EXPECT_EQ(charEvents.IsEventDone(kCharGroup, 1), 1);
    EXPECT_TRUE(responder.transcript.empty());
}

// ---- The collectors --------------------------------------------------------------------------------------

// Two of the player's greys took their first G1 on one weekend: the lower race code is named.
TEST_F(CharacterEvents, FirstG1OfTwoGreysNamesTheLowerRaceCode)
{
    std::vector<uint16_t> codes = DateWithRaces(4, G1Race, 2);
    ASSERT_GE(codes.size(), 2u);
    const std::vector<uint32_t> greys = WorldHorses(4, 2);
    for (size_t i = 0; i < 2; ++i) {
        GiveToPlayer(greys[i]);
        SetRaceHorseCoatColour(greys[i], 7);
        SetRaceHorseBestClassOlder(greys[i], 3);
        SetRaceHorseG1Wins(greys[i], 1);
    }
    // The first horse's race has the higher code.
    std::sort(codes.begin(), codes.end());
    WinLastWeek(greys[0], codes[1]);
    WinLastWeek(greys[1], codes[0]);
    SetOwnerFame(13, GetOwnerFame(kPlayerOwner));
    ASSERT_EQ(charEvents.TestEvent(kCharGroup, 5), 1);
    EXPECT_EQ(charEvents.EventHorse, greys[1]);
}

namespace {

// The purchase offer of owner 13 set up: May's first week of the second year, a grey
// two-year-old of speed 57 worth 3500.
uint32_t SetUpOwner13Offer()
{
    SetGameYearCounter(1);
    SetDate({5, 1});
    const uint32_t foal = PlayerFoal(2, 8, 57, 3500);
    SetOwnerFriendship(13, 10);
    return foal;
}

}  // namespace

// Yes: twice the value to the money and the month's sales, the horse owner 13's at his farm, a
// farm-gate deal at 7000; the scene as the transcript shows it.
TEST_F(CharacterEvents, PurchaseOfferAcceptedAndDeclined)
{
    const uint32_t foal = SetUpOwner13Offer();
    ASSERT_LT(foal, kFoalNone);
    ASSERT_EQ(charEvents.FindEligibleEvent(kCharGroup, 0), 4);
    EXPECT_EQ(charEvents.EventFoal, foal);
    const uint32_t money = GetMoney(), sales = GetMonthlyYoungHorseSales(), friendship = GetOwnerFriendship(13);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::No()};
        charEvents.RunEventBody(kCharGroup, 4);
        EXPECT_TRUE(responder.Failures().empty());
        const std::vector<TranscriptLine> told = {{OwnerSpeaker(13), msg::kCharOwner13Offer},
                                                  {OwnerSpeaker(13), msg::kCharOwner13OfferAsk},
                                                  {OwnerSpeaker(13), msg::kCharOwner13OfferNo}};
        EXPECT_EQ(Spoken(responder), told);
        WriteTranscript("owner13_offer_declined", responder.transcript);
    }
    EXPECT_EQ(GetMoney(), money);
    EXPECT_EQ(GetFoalOwner(foal), kPlayerOwner);
    EXPECT_EQ(GetOwnerFriendship(13), friendship);
    EXPECT_EQ(charEvents.IsEventDone(kCharGroup, 4), 0);
    // Flag 5 holds back the other purchase offers this week.
    EXPECT_TRUE(charEvents.IsWeekFlagSet(5));
    const uint32_t dark = PlayerFoal(2, 4, 57, 3000, 1);
    SetOwnerFriendship(23, 10);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 19), 0);
    charEvents.ClearWeekFlags();
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 19), 1);
    EXPECT_EQ(charEvents.EventFoal, dark);

    ASSERT_EQ(charEvents.TestEvent(kCharGroup, 4), 1);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::Yes()};
        charEvents.RunEventBody(kCharGroup, 4);
        EXPECT_TRUE(responder.Failures().empty());
        const std::vector<TranscriptLine> told = {{OwnerSpeaker(13), msg::kCharOwner13Offer},
                                                  {OwnerSpeaker(13), msg::kCharOwner13OfferAsk},
                                                  {OwnerSpeaker(13), msg::kCharOwner13OfferYes}};
        EXPECT_EQ(Spoken(responder), told);
        WriteTranscript("owner13_offer_accepted", responder.transcript);
    }
    EXPECT_EQ(GetMoney(), money + 7000);
    EXPECT_EQ(GetMonthlyYoungHorseSales(), sales + 7000);
    EXPECT_EQ(GetFoalOwner(foal), 13u);
    EXPECT_EQ(GetFoalFarm(foal), GetOwnerFarm(13));
    EXPECT_EQ(GetFoalAcquisition(foal), 2u);
    EXPECT_EQ(GetFoalPurchasePrice(foal), 7000u);
    EXPECT_EQ(FindFoalSlot(foal), uint32_t(kFoalSlotCount));
    EXPECT_EQ(GetOwnerFriendship(13), friendship + 10);
}

// The drawn farm of owners 23 and 7: a mid-scale breeding farm; without one any breeding farm
// but the player's; never none while the world holds one.
TEST_F(CharacterEvents, CollectorsFarmIsNeverNone)
{
    uint16_t farms[99];
    const uint32_t n = QueryFarms(0xA00C8000, nullptr, farms);
    ASSERT_GT(n, 0u);
    for (int i = 0; i < 20; ++i) {
        const uint32_t farm = DrawCollectorFarm();
        ASSERT_LT(farm, 98u);
        EXPECT_TRUE(GetFarmScale(farm) == 1 || GetFarmScale(farm) == 2);
        EXPECT_NE(farm, kPlayerFarm);
    }
    for (uint32_t i = 0; i < n; ++i) SetFarmScale(farms[i], 3);
    for (int i = 0; i < 20; ++i) {
        const uint32_t farm = DrawCollectorFarm();
        EXPECT_TRUE(std::find(farms, farms + n, farm) != farms + n);
    }
}

// Flag 2 set by group 1 this week holds back the rivalry (9..16) and owner 23's (19..22).
TEST_F(CharacterEvents, Owner23FamilyHeldBackByItsWeeklyFlag)
{
    const std::vector<uint32_t> pair = WorldHorses(4, 2);
    SetStoryHorse(kRivalryPlayerHorse, pair[0]);
    SetStoryHorse(kRivalryRivalHorse, pair[1]);
    SetDate({4, 4});  // month 3 week 3: the spring talk of a four-year-old
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 15), 1);
    charEvents.SetWeekFlag(2);
    for (int32_t slot : {9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22}) EXPECT_EQ(charEvents.TestEvent(kCharGroup, slot), 0) << slot;
}

// ---- Rival players ---------------------------------------------------------------------------------------

namespace {

void UseRival(uint32_t owner, uint32_t rankLastYear)
{
    SetOwnerFamilyName(owner, "大和田");
    SetOwnerRankHistory(owner, 0, rankLastYear);
}

}  // namespace

// The new-rival scenes come only for a rival without a rank last year; a rival without a farm
// is no candidate of the farm and broodmare scenes.
TEST_F(CharacterEvents, NewRivalScenesNeedANewRival)
{
    for (uint32_t o = 40; o < 48; ++o) SetOwnerFamilyName(o, "");
    UseRival(41, 3);
    SetDate({2, 2});
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 37), 0);
    UseRival(42, 255);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 37), 1);
    SetDate({3, 2});
    SetOwnerFarm(42, 98);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 38), 0);
    SetOwnerFarm(42, 20);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 38), 1);
    // The next year it has a rank: no more.
    SetOwnerRankHistory(42, 0, 5);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 38), 0);
}

// A rival's first G1: group 1's notice of a graded win is closed for every such rival.
TEST_F(CharacterEvents, RivalFirstG1ClosesTheRunnersNotice)
{
    const std::vector<uint16_t> codes = DateWithRaces(4, G1Race, 2);
    ASSERT_GE(codes.size(), 2u);
    const std::vector<uint32_t> horses = WorldHorses(4, 2);
    for (uint32_t i : {0u, 2u}) {
        const uint32_t owner = 40 + i, horse = horses[i / 2];
        UseRival(owner, 4);
        SetRaceHorseOwner(horse, owner);
        SetRaceHorseBestClassOlder(horse, 3);
        SetOwnerG1Wins(owner, 1);
        WinLastWeek(horse, codes[i / 2]);
        charEvents.SetEventDone(1, 62 + int32_t(i), 0);
    }
    charEvents.BuildCandidateLists();
    ASSERT_EQ(charEvents.TestEvent(kCharGroup, 45), 1);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    charEvents.RunEventBody(kCharGroup, 45);
    EXPECT_EQ(charEvents.IsEventDone(1, 62), 1);
    EXPECT_EQ(charEvents.IsEventDone(1, 64), 1);
    EXPECT_EQ(charEvents.IsEventDone(1, 63), 0);
    EXPECT_EQ(SaidBy(responder, AdvisorSpeaker()), (std::vector<uint32_t>{msg::kCharRivalFirstG1Closing}));
}

// ---- First acquaintances -------------------------------------------------------------------------------

// Event 53 with four foreign-bred two-year-olds counts the player's among those four; the
// meeting raises the owner 0 to 5 and his unmet trainers 0 to 1, never lowering.
TEST_F(CharacterEvents, ForeignTwoYearOldsAcquaintance)
{
    SetDate({12, 4});
    SetOwnerFriendship(30, 0);
    std::vector<uint32_t> abroad;
    for (uint32_t f = 0; f < kFoalNone; ++f) {
        if (IsFoalIdFree(f) || GetFoalAge(f) != 2) continue;
        if (IsForeignDetailedFarmId(GetFoalBreederFarm(f))) {
            if (abroad.size() < 4) abroad.push_back(f);
            else SetFoalBreederFarm(f, 5);
        }
    }
    ASSERT_EQ(abroad.size(), 4u);
    for (uint32_t f : abroad) SetFoalOwner(f, 60);
    SetFoalOwner(abroad[0], kPlayerOwner);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 53), 0);
    SetFoalOwner(abroad[3], kPlayerOwner);
    ASSERT_EQ(charEvents.TestEvent(kCharGroup, 53), 1);
    const uint32_t t0 = GetOwnerTrainer(30, 0), t1 = GetOwnerTrainer(30, 1);
    SetTrainerFriendship(t0, 0);
    if (t1 != t0 && t1 < kTrainerNone) SetTrainerFriendship(t1, 7);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    charEvents.RunEventBody(kCharGroup, 53);
    EXPECT_EQ(charEvents.IsEventDone(kCharGroup, 53), 1);
    EXPECT_EQ(GetOwnerFriendship(30), 5u);
    if (t0 < 100) {
        EXPECT_EQ(GetTrainerFriendship(t0), 1u);
    }
    if (t1 != t0 && t1 < 100) {
        EXPECT_EQ(GetTrainerFriendship(t1), 7u);
    }
    EXPECT_TRUE(charEvents.IsWeekFlagSet(9));
    EXPECT_EQ(SpokenMessages(responder),
              (std::vector<uint32_t>{msg::kCharAcquaintanceGreeting, msg::kCharMeet30, msg::kCharMeet30More, msg::kCharAcquaintanceClosing}));
}

// ---- Staff ------------------------------------------------------------------------------------------------

namespace {

// The player's horse entered this week in a central G1 with the jockey, and the race's code;
// 0xFFFF when the calendar has no such week.
uint16_t EnterInG1(uint32_t horse, uint32_t jockey)
{
    for (uint32_t w = 8; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        for (uint32_t kind : {0u, 1u})
            for (uint32_t day = 0; day < 2; ++day) {
                const uint16_t code = MakeRaceCode(w / 4, w % 4, day, kind, 9, GetRaceHorseAge(horse));
                if (!IsRaceCodeValid(code) || !IsRaceCodeG1(code) || !IsRaceCentral(RaceCodeToIndex(code))) continue;
                SetRaceHorseNextRace(horse, code, 1);
                if (!RunsThisWeek(horse)) continue;
                const uint32_t slot = GetRaceEntrySlot(code, 1);
                ClearRaceEntrySlot(slot);
                AddRaceEntryHorse(slot, horse, jockey);
                return code;
            }
    }
    return 0xFFFF;
}

}  // namespace

// The top jockey comes only for a runner whose jockey was not in last year's top ten, never
// books one who rides another runner of the race, and yes puts him on the horse.
TEST_F(CharacterEvents, TopJockeyForTheG1Runner)
{
    const uint32_t horse = WorldHorses(4, 1)[0];
    GiveToPlayer(horse);
    SetRaceHorseSpeed(horse, 70);
    uint16_t jockeys[401];
    const uint32_t n = QueryJockeys(0xB0000000, nullptr, jockeys);
    ASSERT_GT(n, 20u);
    for (uint32_t i = 0; i < n; ++i) SetJockeyRankHistory(jockeys[i], 0, 50 + i % 100), SetJockeyFriendship(jockeys[i], 0);
    const uint32_t booked = jockeys[0], top = jockeys[1], second = jockeys[2];
    const uint16_t code = EnterInG1(horse, booked);
    ASSERT_NE(code, 0xFFFF);
    const uint32_t venue = GetRaceCodeDayNumber(code) == 2 ? 2 : 1;
    for (uint32_t j : {top, second}) SetJockeyVenue(j, venue, GetRaceCodeKind(code));
    SetJockeyRankHistory(top, 0, 0);
    SetJockeyRankHistory(second, 0, 4);
    // The booked jockey in last year's top ten: no event.
    SetJockeyRankHistory(booked, 0, 9);
    EXPECT_EQ(charEvents.TestEvent(kCharGroup, 59), 0);
    SetJockeyRankHistory(booked, 0, 10);
    // The best rides another runner: the next best is asked.
    const uint32_t slot = GetRaceEntrySlot(code, 1);
    const uint32_t other = WorldHorses(4, 1, horse + 1)[0];
    AddRaceEntryHorse(slot, other, top);
    ASSERT_EQ(charEvents.TestEvent(kCharGroup, 59), 1);
    EXPECT_EQ(charEvents.EventJockey, second);
    RemoveRaceEntryHorse(slot, other);
    ASSERT_EQ(charEvents.TestEvent(kCharGroup, 59), 1);
    EXPECT_EQ(charEvents.EventJockey, top);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes()};
    charEvents.RunEventBody(kCharGroup, 59);
    const PersonId rider = JockeyToPersonId(top);
    const std::vector<TranscriptLine> told = {
        {AdvisorSpeaker(), msg::kCharTopJockeyNews}, {AdvisorSpeaker(), msg::kCharTopJockeyNewsMore},
        {rider, msg::kCharTopJockeyOffer},           {rider, msg::kCharTopJockeyOfferMore},
        {rider, msg::kCharTopJockeyAsk},             {rider, msg::kCharTopJockeyYes},
        {AdvisorSpeaker(), msg::kCharTopJockeyYesClosing}};
    EXPECT_EQ(Spoken(responder), told);
    WriteTranscript("top_jockey_accepted", responder.transcript);
    EXPECT_EQ(GetEnteredHorseJockey(horse), top);
    EXPECT_EQ(GetManagedHorseJockey(ManagedHorseSlot(horse)), top);
    EXPECT_EQ(GetJockeyFriendship(top), 10u);

    // The horse taken out of the race before the answer: the entry stays as it is, while the
    // request and the friendship still change.
    RemoveRaceEntryHorse(slot, horse);
    AddRaceEntryHorse(slot, other, booked);
    charEvents.EventJockey = uint16_t(second);
    DialogueRecorder again(DialogueRecorder::Mode::Queue);
    again.queue = {ScriptedAnswer::Yes()};
    charEvents.RunEventBody(kCharGroup, 59);
    uint16_t runners[19], riders[19];
    ASSERT_EQ(GetRaceEntryList(slot, runners, riders), 1u);
    EXPECT_EQ(runners[0], other);
    EXPECT_EQ(riders[0], booked);
    EXPECT_EQ(GetManagedHorseJockey(ManagedHorseSlot(horse)), second);
    EXPECT_EQ(GetJockeyFriendship(second), 10u);
}

// Rain on both days at the race's track: codes 2 then 0 are no rain, 3 then 2 are; a track of
// kind 1 reads area 4.
TEST_F(CharacterEvents, RainAdviceReadsTheRaceTracksArea)
{
    // A heavy horse of first health 2 or less: the going worries its trainer.
    uint32_t horse = kRaceHorseNone;
    for (uint32_t h : WorldHorses(4, 400))
        if (GetRaceHorseHealth(h) <= 2) {
            horse = h;
            break;
        }
    ASSERT_LT(horse, kRaceHorseNone);
    GiveToPlayer(horse);
    SetRaceHorseSpeed(horse, 70);
    SetRaceHorseBestClass3(horse, 0);
    SetRaceHorseBestClassOlder(horse, 0);
    SetRaceHorseBestClassAbroad(horse, 0);
    SetRaceHorseG1Wins(horse, 0);
    SetRaceHorseBuildType(horse, 2);
    const uint16_t code = EnterInG1(horse, 0);
    ASSERT_NE(code, 0xFFFF);
    const uint32_t kind = GetTrackKind(GetRaceTrack(RaceCodeToIndex(code)));
    ASSERT_LE(kind, 2u);
    const uint32_t area = kind == 0 ? 2 : kind == 1 ? 4 : 3;
    for (uint32_t a = 0; a < 9; ++a) SetAreaWeather(a, 1, 3), SetAreaWeather(a, 2, 3);
    const struct {
        uint32_t day1, day2;
        int32_t offered;
    } cases[] = {{2, 0, 0}, {3, 2, 1}, {0, 3, 0}, {2, 2, 1}};
    for (const auto& c : cases) {
        SetAreaWeather(area, 1, c.day1);
        SetAreaWeather(area, 2, c.day2);
        EXPECT_EQ(charEvents.TestEvent(kCharGroup, 60), c.offered) << c.day1 << " " << c.day2;
    }
}

// Under automatic advance every body returns at once with its result: 1 for the one-time
// notices 1, 3, 15, 16, 18, 24 and 30, 0 for the others; nothing is said.
TEST_F(CharacterEvents, AutomaticAdvanceResults)
{
    SetAutoAdvanceWeeks(52);
    const std::vector<int32_t> finishing = {1, 3, 15, 16, 18, 24, 30};
    for (int32_t slot = 0; slot <= 65; ++slot) {
        if (slot == 19 || slot == 36) continue;  // these play on
        charEvents.SetEventDone(kCharGroup, slot, 0);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        charEvents.RunEventBody(kCharGroup, slot);
        const int finished = std::find(finishing.begin(), finishing.end(), slot) != finishing.end();
        EXPECT_EQ(charEvents.IsEventDone(kCharGroup, slot), finished) << slot;
        EXPECT_TRUE(responder.transcript.empty()) << slot;
    }
}

// ---- Every scene on a fixture ----------------------------------------------------------------------------

// Each body played on one fixture (the subject fields set, the rival players in play) with
// every question answered yes: who said what, as text, and the window as a picture, under
// test-output/events/character_scenes/ for a person to read. Every scene speaks, the
// advisor's closing lines included, but for the rivals' race scenes, which need the week's races.
TEST_F(CharacterEvents, EveryScenePlaysOnAFixture)
{
    std::filesystem::create_directories(TestOutputPath("character_scenes"));
    const std::vector<uint32_t> horses = WorldHorses(4, 4);
    ASSERT_EQ(horses.size(), 4u);
    GiveToPlayer(horses[0]);
    const std::vector<uint16_t> g1 = DateWithRaces(4, G1Race, 1);
    ASSERT_FALSE(g1.empty());
    WinLastWeek(horses[0], g1[0]);
    SetStoryHorse(kRivalryPlayerHorse, horses[0]);
    SetStoryHorse(kRivalryRivalHorse, horses[1]);
    const uint32_t foal = PlayerFoal(2, 6, 58, 3000);
    ASSERT_LT(foal, kFoalNone);
    uint16_t farms[99];
    const uint32_t farmCount = QueryFarms(0xA00C8000, nullptr, farms);
    ASSERT_GE(farmCount, 8u);
    for (uint32_t i = 0; i < 8; ++i) {
        const uint32_t rival = kFirstRivalPlayer + i;
        UseRival(rival, 255);
        SetOwnerFarm(rival, farms[i]);
        SetOwnerG1Wins(rival, 1 + i % 2);
        for (uint32_t n = 0; n < 34; ++n) SetOwnerPrefField(rival, n, 1);
    }
    // Rival 40's farm without broodmares; two of them at the player's farm.
    uint16_t mares[2311];
    const uint32_t mareCount = ListBroodmaresAtFarm(0, farms[0], mares);
    for (uint32_t i = 0; i < mareCount; ++i) SetBroodmareFarm(mares[i], kPlayerFarm);
    // A yearling at every rival's farm.
    for (uint32_t f = 0, i = 0; f < kFoalNone && i < 8; ++f)
        if (!IsFoalIdFree(f) && f != foal && FindFoalSlotAny(f) >= kFoalSlotCount) SetFoalAge(f, 1), SetFoalFarm(f, farms[i++]);
    SetRaceHorseOwner(horses[2], kFirstRivalPlayer);
    charEvents.BuildCandidateLists();
    for (uint32_t owner : {7u, 11u, 13u, 23u, 35u}) SetOwnerFriendship(owner, 10);

    std::vector<int32_t> silent;
    for (int32_t slot = 0; slot <= 65; ++slot) {
        charEvents.EventHorse = uint16_t(horses[0]);
        charEvents.EventFoal = uint16_t(foal);
        charEvents.EventStallion = 0;
        charEvents.EventJockey = 5;
        charEvents.EventTrainer = 3;
        charEvents.EventRaceId = uint16_t(RaceCodeToIndex(g1[0]));
        DialogueRecorder responder;
        const std::string name = "character_scenes/scene_" + std::to_string(slot);
        bool saved = false;
        responder.onScreen = [&](const std::string&, Shown) {
            if (!saved) responder.SaveFrameSoon(TestOutputPath(name + ".png")), saved = true;
        };
        charEvents.RunEventBody(kCharGroup, slot);
        std::ofstream out(TestOutputPath(name + ".txt"));
        for (const TranscriptLine& line : responder.transcript) out << line.speaker << ' ' << line.message << '\n';
        out << "--\n";
        for (const std::string& text : responder.texts) out << plat::Cp932ToUtf8(text) << "\n\n";
        // The rivals' G1 runners and winners (44..46) come from the week's races, which this
        // fixture does not hold: those bodies find no rival and say nothing.
        const bool racesDecide = slot >= 44 && slot <= 46;
        if (Spoken(responder).empty() != racesDecide) silent.push_back(slot);
    }
    EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
}
