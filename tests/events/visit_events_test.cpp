// The farm and trainer visits: the one event each visit runs, what the farm's manager and the
// trainer talk about, the random draws each branch makes, and what the visits change.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/farm_visit_events.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "events/trainer_visit_events.h"
#include "framework/random.h"
#include "management/visits.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

EventManager& visitEvents = g_EventManager;

class VisitEvents : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetGameYearCounter(1);
        SetAutoAdvanceWeeks(0);
    }
};

// A visit with the draws given (used up exactly): the messages said.
// Without draws given, the generator draws.
template <typename Visit>
std::vector<uint32_t> VisitWith(Visit visit, std::vector<uint16_t> draws, const char* transcript = nullptr, bool given = true)
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    if (given) UseTestDraws(draws.data(), uint32_t(draws.size()));
    visit();
    if (given) {
        EXPECT_TRUE(EndTestDraws());
    }
    EXPECT_TRUE(responder.Failures().empty());
    if (transcript) WriteTranscript(transcript, responder.transcript);
    return SpokenMessages(responder);
}

// A Hokkaido breeding farm that is not the player's, with a manager.
uint32_t BreedingFarm()
{
    uint16_t farms[99];
    const uint32_t n = QueryFarms(1u << 31 | 1u << 29 | 1u << 19 | 1u << 18 | 1u << 15, nullptr, farms);
    EXPECT_GT(n, 0u);
    return farms[0];
}

// The farm the best earner of Hokkaido's breeding farms, or the player's farm in its place.
void MakeTopEarner(uint32_t farm, bool top)
{
    for (uint32_t f = 0; f < 48; ++f)
        if (!IsFarmSlotFree(f)) SetFarmPrizeMoney(f, 0);
    SetFarmPrizeMoney(top ? farm : kPlayerFarm, 1000);
}

}  // namespace

// ---- Farm visits ---------------------------------------------------------------------------------------------

// A farm never visited: the manager's small talk, and the farm is known afterwards.
TEST_F(VisitEvents, FirstVisitToAFarmRatesItOne)
{
    SetDate({5, 2});
    const uint32_t farm = BreedingFarm();
    SetFarmRating(farm, 0);
    const std::vector<uint32_t> said = VisitWith([&] { RunFarmVisit(farm); }, {99, 99, 99}, "farm_visit_first");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0], msg::kFarmTalkGreeting);
    EXPECT_EQ(GetFarmRating(farm), 1u);
    EXPECT_EQ(visitEvents.FarmVisitEventRan, 1u);
}

// The small talk's branches at a breeding farm and the draws each makes, in the order written: the
// top farm (one draw), the farm's facilities (two), the goals (three), nothing more (three). In
// January the top farm is never told, though its draw is made.
TEST_F(VisitEvents, BreedingFarmSmallTalkDrawsOnlyWhatItReaches)
{
    const uint32_t farm = BreedingFarm();
    SetFarmRating(farm, 10);
    struct Case {
        PlayerDate date;
        bool top;
        bool richer;
        std::vector<uint16_t> draws;
        uint32_t said;  // 0: nothing after the greeting
    };
    const std::vector<Case> cases = {
        {{5, 2}, true, false, {0}, msg::kFarmTalkTopFarm},
        {{5, 2}, false, true, {0, 0}, msg::kFarmTalkFacilities},
        {{5, 2}, false, false, {0, 99, 0}, msg::kFarmTalkGoals},
        {{5, 2}, false, true, {99, 99, 99}, 0},
        {{1, 2}, true, false, {0, 99, 99}, 0},
    };
    for (const Case& c : cases) {
        SetDate(c.date);
        MakeTopEarner(farm, c.top);
        SetFarmSpaLevel(farm, 0);
        if (c.richer) {
            SetFarmSpaLevel(farm, 2);
            SetFarmVetLevel(farm, 2);
            SetFarmScale(farm, 3);
            for (uint32_t k = 0; k < 3; ++k) SetGameGoalAchieved(k, 0);
        }
        const uint32_t playerTotal = GetFarmFacilityTotal(kPlayerFarm);
        if (!c.richer) {
            SetFarmVetLevel(farm, 0);
            SetFarmScale(farm, 0);
            SetFarmPastureLevel(farm, 0), SetFarmSlopeLevel(farm, 0), SetFarmTrackLevel(farm, 0);
            SetFarmNurseryLevel(farm, 0), SetFarmStallionBarnLevel(farm, 0), SetFarmRestBarnLevel(farm, 0);
            SetFarmTourismLevel(farm, 0);
        }
        ASSERT_EQ(GetFarmFacilityTotal(farm) > playerTotal, c.richer);
        const std::vector<uint32_t> said = VisitWith([&] { RunFarmVisit(farm); }, c.draws);
        const std::vector<uint32_t> expected =
            c.said ? std::vector<uint32_t>{msg::kFarmTalkGreeting, c.said} : std::vector<uint32_t>{msg::kFarmTalkGreeting};
        EXPECT_EQ(said, expected) << int(c.date.month) << " " << c.draws.size();
    }
}

// The introduction of a farm abroad: fame of 8000 for each one already known, and the visited
// farm's rating decides whether the introduced farm becomes a friend.
TEST_F(VisitEvents, ForeignFarmIntroductionNeedsFameAndRating)
{
    SetDate({5, 2});
    // A rival player's farm, made up for the visit when no rival plays.
    const uint32_t visited = 25;
    if (IsFarmSlotFree(visited)) {
        ASSERT_TRUE(SetFarmName(visited, "アオバ"));
        ASSERT_TRUE(SetFarmManager(visited, GetFarmManager(BreedingFarm())));
        SetFarmSuffixKind(visited, 1);
    }
    SetFarmLocation(visited, 0);
    SetFarmVetLevel(visited, 1);  // no organisation's talk about a vet instead
    SetFarmScale(kPlayerFarm, 2);
    uint16_t foreign[99];
    const uint32_t n = QueryFarms(1u << 31 | 0xFu << 25, nullptr, foreign);
    ASSERT_GE(n, 4u);
    std::vector<uint32_t> candidates;
    for (uint32_t i = 0; i < n; ++i) {
        SetFarmRating(foreign[i], i < 3 ? 5 : 0);
        if (i >= 3 && ListStallionsAtFarm(0, foreign[i], nullptr) > 0) candidates.push_back(foreign[i]);
    }
    ASSERT_FALSE(candidates.empty());
    struct Case {
        uint32_t fame, rating;
        uint32_t lastSaid;
        bool befriended;
    };
    for (const Case& c : std::vector<Case>{{23999, 80, 0, false},
                                           {24000, 79, msg::kForeignFarmMiddle, false},
                                           {24000, 49, msg::kForeignFarmLow, false},
                                           {24000, 80, msg::kForeignFarmAdvisor, true}}) {
        for (uint32_t i = 3; i < n; ++i) SetFarmRating(foreign[i], 0);
        SetOwnerFame(kPlayerOwner, c.fame);
        SetFarmRating(visited, c.rating);
        uint32_t rated = 0;
        for (uint32_t i = 0; i < n; ++i) rated += GetFarmRating(foreign[i]) != 0;
        ASSERT_EQ(rated, 3u);
        ASSERT_EQ(GetOwnerFame(kPlayerOwner), c.fame);
        const std::vector<uint32_t> said =
            VisitWith([&] { RunFarmVisit(visited); }, {}, c.befriended ? "farm_visit_foreign" : nullptr, false);
        ASSERT_FALSE(said.empty());
        if (!c.lastSaid) {
            EXPECT_EQ(said[0], msg::kFarmTalkGreeting) << c.fame;
            continue;
        }
        EXPECT_EQ(said.front(), msg::kForeignFarmIntro);
        EXPECT_EQ(said.back(), c.lastSaid) << c.rating;
        uint32_t befriended = 0;
        for (uint32_t f : candidates) befriended += GetFarmRating(f) == 100;
        EXPECT_EQ(befriended, c.befriended ? 1u : 0u) << c.rating;
        EXPECT_EQ(visitEvents.IsEventDone(8, 0), 0);
    }
}

// Owner 36's talk needs a young horse from the farm bought above 10,000; owner 37's above 20,000.
TEST_F(VisitEvents, FarmOwnersTalkAboutTheirExpensiveYoungHorses)
{
    SetDate({5, 2});
    struct Case {
        uint32_t owner, price;
        bool talks;
    };
    uint16_t foals[kFoalNone + 1];
    const uint32_t n = ListFoals(0, foals);
    ASSERT_GT(n, 0u);
    const uint32_t foal = foals[0];
    SetFoalOwner(foal, kPlayerOwner);
    ASSERT_LT(AcquireFoalSlot(foal), 40u);
    for (const Case& c : std::vector<Case>{{36, 10000, false}, {36, 10100, true}, {37, 20000, false}, {37, 20100, true}}) {
        const uint32_t farm = GetOwnerFarm(c.owner);
        ASSERT_LT(farm, 98u);
        SetFarmRating(farm, 1);
        SetOwnerFriendship(c.owner, 0);
        SetFoalBreederFarm(foal, farm);
        ASSERT_TRUE(SetFoalPurchasePrice(foal, c.price));
        visitEvents.SetEventDone(8, 1, 0);
        visitEvents.SetEventDone(8, 2, 0);
        visitEvents.SetVisitedFarm(farm);
        visitEvents.FarmVisitEventRan = 0;
        EXPECT_EQ(visitEvents.TestEvent(8, c.owner == 36 ? 1 : 2), c.talks ? 1 : 0) << c.owner << " " << c.price;
        if (!c.talks) continue;
        const uint32_t first = c.owner == 36 ? msg::kOwner36FarmTalk : msg::kOwner37FarmTalk;
        EXPECT_EQ(VisitWith([&] { visitEvents.RunEventBody(8, c.owner == 36 ? 1 : 2); }, {}),
                  (std::vector<uint32_t>{first, first + 1, first + 2}));
        EXPECT_EQ(GetOwnerFriendship(c.owner), 5u);
    }
}

// ---- Trainer visits ------------------------------------------------------------------------------------------

namespace {

// The player's horses trained by the trainer, of the age, as many as asked (not the player's before).
std::vector<uint32_t> PlayerHorsesWith(uint32_t trainer, uint32_t age, size_t count)
{
    std::vector<uint32_t> found;
    for (uint32_t h = 0; h < 2900 && found.size() < count; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == age && !IsPlayerHorse(h)) {
            SetRaceHorseOwner(h, kPlayerOwner);
            SetRaceHorseTrainer(h, trainer);
            SetRaceHorsePlace(h, 0);
            EXPECT_LT(AcquireManagedHorseSlot(h), 36u);
            found.push_back(h);
        }
    return found;
}

// A race of this week for a horse of the age: Saturday's (day 0) or Sunday's (day 1) tenth race.
uint16_t RaceThisWeek(uint32_t age, uint32_t day)
{
    for (uint32_t kind : {0u, 1u}) {
        const uint16_t code = MakeRaceCode(GetCurrentPeriod(), GetCurrentWeek(), day, kind, 9, age);
        if (IsRaceCodeValid(code)) return code;
    }
    return 0xFFFF;
}

void SetStarts(uint32_t horse, uint32_t starts)
{
    ClearRaceHorseTurfFinishes(horse);
    ClearRaceHorseDirtFinishes(horse);
    SetRaceHorseTurfFinishes(horse, 3, starts);
}

class TrainerVisits : public VisitEvents {
protected:
    void SetUp() override
    {
        VisitEvents::SetUp();
        SetDate({5, 2});
        // A trainer of Kanto or Kansai with two jockeys and none of the player's horses.
        uint16_t trainers[kTrainerNone + 1], mine[37];
        const uint32_t n = QueryTrainers(1u << 31 | 1u << 29 | 1u << 28, nullptr, trainers);
        for (uint32_t i = 0; i < n; ++i) {
            trainer = trainers[i];
            if (ListManagedHorsesOfTrainer(0, trainer, mine) == 0 && GetTrainerStableJockey(trainer) < 400 &&
                GetTrainerSubJockey(trainer, 0) < 400)
                break;
        }
        SetTrainerFriendship(trainer, 20);
        for (uint32_t j : {GetTrainerStableJockey(trainer), GetTrainerSubJockey(trainer, 0), GetTrainerSubJockey(trainer, 1)})
            if (j < 400) SetJockeyFriendship(j, 10);
    }

    std::vector<uint32_t> Visit(std::vector<uint16_t> draws = {}, const char* transcript = nullptr)
    {
        return VisitWith([&] { RunTrainerVisit(trainer); }, draws, transcript);
    }

    uint32_t trainer = 0;
};

}  // namespace

// The first greeting comes at friendship 1 and leaves 5; it does not come again.
TEST_F(TrainerVisits, GreetingOnceAtFriendshipOne)
{
    SetTrainerFriendship(trainer, 1);
    EXPECT_EQ(Visit({}, "trainer_visit_greeting"), (std::vector<uint32_t>{msg::kTrainerGreeting, msg::kTrainerGreetingMore}));
    EXPECT_EQ(GetTrainerFriendship(trainer), 5u);
    const std::vector<uint32_t> again = Visit();
    ASSERT_FALSE(again.empty());
    EXPECT_NE(again[0], msg::kTrainerGreeting);
}

// Last week's winner is talked about before this week's race, and of two runners of one race the
// faster is chosen, even when a faster horse runs in a later race.
TEST_F(TrainerVisits, WinnerFirstThenTheFasterRunnerOfTheFirstRace)
{
    const std::vector<uint32_t> horses = PlayerHorsesWith(trainer, 4, 3);
    ASSERT_EQ(horses.size(), 3u);
    const uint16_t saturday = RaceThisWeek(4, 0), sunday = RaceThisWeek(4, 1);
    ASSERT_NE(saturday, 0xFFFF);
    ASSERT_NE(sunday, 0xFFFF);
    const uint32_t speeds[3] = {70, 75, 90};
    for (uint32_t i = 0; i < 3; ++i) {
        SetRaceHorseSpeed(horses[i], speeds[i]);
        SetStarts(horses[i], 3);
        SetRaceHorseNextRace(horses[i], i < 2 ? saturday : sunday, 1);
        ASSERT_TRUE(RunsThisWeek(horses[i]));
    }
    EXPECT_EQ(Visit(), (std::vector<uint32_t>{msg::kTrainerRaceWeek, msg::kTrainerRaceWeek2}));
    EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(0), horses[1]);

    const uint16_t won = LastWeekRace(4, [](uint16_t) { return true; });
    ASSERT_NE(won, 0xFFFF);
    PlantResult(horses[2], won, 0, 0);
    EXPECT_EQ(Visit({}, "trainer_visit_winner"), (std::vector<uint32_t>{msg::kTrainerWinner, msg::kTrainerWinner2}));
    EXPECT_EQ(g_MessageEngine.GetRaceHorseSubject(0), horses[2]);
}

// The jockey introduction tells whether the jockey is the stable's own (0) or another (1).
TEST_F(TrainerVisits, JockeyIntroductionTellsWhichJockey)
{
    const uint32_t stable = GetTrainerStableJockey(trainer), other = GetTrainerSubJockey(trainer, 0);
    ASSERT_LT(stable, 400u);
    ASSERT_LT(other, 400u);
    struct Case {
        uint32_t jockey, number;
    };
    for (const Case& c : std::vector<Case>{{stable, 0}, {other, 1}}) {
        SetJockeyFriendship(c.jockey, 0);
        EXPECT_EQ(Visit(), (std::vector<uint32_t>{msg::kTrainerJockeyIntro, msg::kTrainerJockeyGreeting, msg::kTrainerJockeyEnd}));
        EXPECT_EQ(g_MessageEngine.GetNumber(0), c.number);
        EXPECT_EQ(GetJockeyFriendship(c.jockey), 5u);
    }
}

// One of the player's horses: one draw of the generator even for a single horse.
TEST_F(TrainerVisits, HorseTalkDrawsOnceForASingleHorse)
{
    const std::vector<uint32_t> horses = PlayerHorsesWith(trainer, 5, 1);
    ASSERT_EQ(horses.size(), 1u);
    SetRaceHorseNextRace(horses[0], 0xFFFF, 1);
    // The scene's idle waits draw too: only the talk's draws are counted.
    const int idle = g_IdleRandom;
    g_IdleRandom = 0;
    const uint64_t before = RandomDrawCount();
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    RunTrainerVisit(trainer);
    EXPECT_EQ(RandomDrawCount() - before, 1u);
    g_IdleRandom = idle;
    EXPECT_EQ(SpokenMessages(responder), (std::vector<uint32_t>{msg::kTrainerHorse, msg::kTrainerHorse2}));
}

// The stable's star is the G1 winner that earned the most (the lower id on equal earnings), not
// the one the old rule's wrap-around favoured.
TEST_F(TrainerVisits, StarIsTheBiggestEarnerAmongTheG1Winners)
{
    uint16_t winners[kRaceHorseNone + 1];
    const uint32_t n = QueryRaceHorses(1u << 31 | 1u << 29 | 1u << 28 | 1u << 16, nullptr, winners);
    ASSERT_GE(n, 3u);
    for (uint32_t i = 0; i < n; ++i)
        if (GetRaceHorseTrainer(winners[i]) == trainer) SetRaceHorseTrainer(winners[i], trainer == 0 ? 1 : 0);
    const uint32_t young = winners[0], old = winners[1], older = winners[2];
    for (uint32_t h : {young, old, older}) SetRaceHorseTrainer(h, trainer);
    SetRaceHorseAgeField(young, 0);
    SetRaceHorseAgeField(old, 2);
    SetRaceHorseAgeField(older, 4);
    struct Case {
        uint32_t youngEarnings, oldEarnings, olderEarnings;
        uint32_t star;
    };
    for (const Case& c : std::vector<Case>{{90000, 20000, 15000, young},
                                           {9000, 20000, 25000, older},
                                           {9000, 25000, 25000, std::min(old, older)}}) {
        SetRaceHorseTotalEarnings(young, c.youngEarnings);
        SetRaceHorseTotalEarnings(old, c.oldEarnings);
        SetRaceHorseTotalEarnings(older, c.olderEarnings);
        EXPECT_EQ(FindTrainerStar(trainer), c.star);
    }
    EXPECT_EQ(Visit(), (std::vector<uint32_t>{msg::kTrainerStar, msg::kTrainerStar2}));
}

// November: a trainer with nothing else to tell gives the standing; a trainer outside the Kanto
// and Kansai list has no standing and makes small talk.
TEST_F(TrainerVisits, StandingInNovemberOnlyForTheListedTrainers)
{
    SetDate({11, 2});
    uint16_t winners[kRaceHorseNone + 1];
    const uint32_t n = QueryRaceHorses(1u << 31 | 1u << 29 | 1u << 28 | 1u << 16, nullptr, winners);
    for (uint32_t t : {trainer, 150u}) {
        for (uint32_t i = 0; i < n; ++i)
            if (GetRaceHorseTrainer(winners[i]) == t) SetRaceHorseTrainer(winners[i], trainer == 0 ? 1 : 0);
    }
    ASSERT_GT(TrainerYearStandingOf(trainer), 0u);
    EXPECT_EQ(Visit({}, "trainer_visit_standing"), (std::vector<uint32_t>{msg::kTrainerStanding, msg::kTrainerStanding2}));
    EXPECT_EQ(g_MessageEngine.GetNumber(0), TrainerYearStandingOf(trainer));
    trainer = 150;
    SetTrainerFriendship(trainer, 20);
    EXPECT_EQ(TrainerYearStandingOf(trainer), 0u);
    EXPECT_EQ(Visit(), (std::vector<uint32_t>{msg::kTrainerSmallTalk, msg::kTrainerSmallTalk2}));
}
