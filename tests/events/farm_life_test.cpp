// Farm life and young horses: the interest in the best two-year-old (who takes part, in which
// order, with what chance), the rare incidents forced by a scripted draw and what they change,
// the resting champions at each tourism level, the trainers' form talks at their edges; and what
// every body of the story lines and farm life does in automatic advance, run directly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/farm_life.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "events/story_lines.h"
#include "framework/random.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

EventManager& farmEvents = g_EventManager;

class FarmLife : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetGameYearCounter(1);
        SetAutoAdvanceWeeks(0);
        farmEvents.ClearWeekFlags();
        for (uint32_t k = 0; k < 6; ++k) SetOrganizationRelation(k, 0);
        for (uint32_t o : {7u, 13u, 23u}) SetOwnerFriendship(o, 0);
    }
};

// A young horse of the world made the player's, of the age, at his farm, in a foal slot.
uint32_t PlayerFoal(uint32_t age, uint32_t skip = 0)
{
    uint16_t foals[kFoalNone + 1];
    const uint32_t n = ListFoals(1u << 31, foals);
    for (uint32_t i = 0; i < n; ++i) {
        if (GetFoalOwner(foals[i]) == kPlayerOwner || skip-- > 0) continue;
        const uint32_t f = foals[i];
        SetFoalAge(f, age);
        SetFoalOwner(f, kPlayerOwner);
        SetFoalFarm(f, kPlayerFarm);
        EXPECT_LT(AcquireFoalSlot(f), kFoalSlotCount);
        return f;
    }
    return kFoalNone;
}

// The draws given, in order; they must all be used.
struct Draws {
    explicit Draws(std::vector<uint16_t> v) : values(std::move(v)) { UseTestDraws(values.data(), uint32_t(values.size())); }
    ~Draws() { EXPECT_TRUE(EndTestDraws()); }
    std::vector<uint16_t> values;
};

}  // namespace

// ---- Interest in the best two-year-old ---------------------------------------------------------

// Two organisations take part and one is drawn; the club's partner never takes part though it
// would; with no organisation, owners 23, 13 and 7 in that order by their tastes.
TEST_F(FarmLife, TheInterestedPartiesAndTheirOrder)
{
    const uint32_t foal = PlayerFoal(2);
    ASSERT_LT(foal, kFoalNone);
    // Markings (handler 3, organisation 1), a mendable weak point (5, organisation 3), bred at
    // the farm (0, organisation 2) but organisation 2 is the club's partner.
    SetFoalFaceMarking(foal, 13);
    for (uint32_t k = 0; k < 4; ++k) SetFoalLegMarking(foal, k, 1);
    SetFoalHealth2(foal, 0);
    SetFoalBreederFarm(foal, kPlayerFarm);
    SetFoalValueCode(foal, 50);  // 5000: neither modest nor high
    SetFoalStamina(foal, 90);
    for (uint32_t org : {1u, 2u, 3u}) SetOrganizationRelation(org, 60);
    SetClubOrganization(2);
    for (uint16_t draw : {uint16_t(0), uint16_t(1)}) {
        Draws d({draw});
        EXPECT_EQ(ChooseFoalInterestHandler(foal), draw == 0 ? 3 : 5);
    }
    // A relation below 50 keeps an organisation out.
    SetOrganizationRelation(3, 49);
    EXPECT_EQ(ChooseFoalInterestHandler(foal), 3);
    for (uint32_t org : {1u, 3u}) SetOrganizationRelation(org, 0);

    const struct {
        const char* name;
        uint32_t coat, sex, temper2;
        uint32_t friendly;  // the owner met
        int32_t handler;
    } cases[] = {
        {"dark colt, owner 23", 4, 0, 0, 23, 6},   {"dark filly, owner 23", 4, 1, 0, 23, -1},
        {"grey filly, owner 13", 7, 1, 0, 13, 7},  {"grey colt, owner 13", 7, 0, 0, 13, -1},
        {"chestnut, owner 7", 2, 0, 2, 7, 8},      {"chestnut, hot, owner 7", 3, 1, 1, 7, -1},
        {"dark colt, owner 23 not met", 1, 0, 0, 13, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t o : {7u, 13u, 23u}) SetOwnerFriendship(o, o == c.friendly ? 20 : 19);
        SetFoalCoatColour(foal, c.coat);
        SetFoalSex(foal, c.sex);
        SetFoalTemperament2(foal, c.temper2);
        EXPECT_EQ(ChooseFoalInterestHandler(foal), c.handler);
    }
}

// A two-year-old of speed 85 draws its chance: below 85 of 100 it holds, from 85 it does not;
// the slot's week is the third of June, August and September only.
TEST_F(FarmLife, TheInterestsChanceIsTheSpeed)
{
    const uint32_t foal = PlayerFoal(2);
    SetFoalSpeed(foal, 85);
    SetFoalCoatColour(foal, 5);
    SetFoalSex(foal, 0);
    SetOwnerFriendship(23, 30);
    SetDate({6, 3});
    {
        Draws d({84});
        EXPECT_EQ(farmEvents.TestEvent(1, 84), 1);
    }
    {
        Draws d({85});
        EXPECT_EQ(farmEvents.TestEvent(1, 84), 0);
    }
    for (PlayerDate date : {PlayerDate{8, 3}, PlayerDate{9, 3}}) {
        SetDate(date);
        Draws d({0});
        EXPECT_EQ(farmEvents.TestEvent(1, 84), 1);
    }
    SetDate({7, 3});
    EXPECT_EQ(farmEvents.TestEvent(1, 84), 0);
    // Slower than 70: no candidate, no draw.
    SetDate({6, 3});
    SetFoalSpeed(foal, 69);
    EXPECT_EQ(farmEvents.TestEvent(1, 84), 0);
}

// Owner 23's handler: the advisor, owner 23's three lines, the advisor; done, and re-armed in
// December.
TEST_F(FarmLife, TheInterestTalkAndItsYearlyCycle)
{
    const uint32_t foal = PlayerFoal(2);
    SetFoalSpeed(foal, 80);
    SetFoalCoatColour(foal, 1);
    SetFoalSex(foal, 0);
    SetOwnerFriendship(23, 30);
    SetDate({8, 3});
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    {
        Draws d({10});
        EXPECT_EQ(farmEvents.TryRunEvent(1, 84), 1);
    }
    EXPECT_EQ(farmEvents.IsEventDone(1, 84), 1);
    const std::vector<TranscriptLine> told = {
        {AdvisorSpeaker(), msg::kInterestOwner23Advisor}, {OwnerSpeaker(23), msg::kInterestOwner23Greeting},
        {OwnerSpeaker(23), msg::kInterestOwner23Reason},  {OwnerSpeaker(23), msg::kInterestOwner23Hope},
        {AdvisorSpeaker(), msg::kInterestOwner23AdvisorEnd}};
    EXPECT_EQ(Spoken(responder), told);
    WriteTranscript("interest_owner23", responder.transcript);
    SetDate({12, 4});
    EXPECT_EQ(farmEvents.TryRunEvent(1, 85), 1);
    EXPECT_EQ(farmEvents.IsEventDone(1, 84), 0);
    EXPECT_EQ(farmEvents.IsEventDone(1, 85), 0);
}

// ---- Incidents -----------------------------------------------------------------------------------------

// A cold in the yearlings' winter, forced by the one-in-a-thousand draw: the yearling grows hardier
// and loses some training, the manager learns; without such a yearling nothing happens.
TEST_F(FarmLife, AYearlingsColdForcedByItsDraw)
{
    SetDate({11, 2});
    SetFarmVetLevel(kPlayerFarm, 1);
    const uint32_t foal = PlayerFoal(1);
    SetFoalHealth2(foal, 0);
    SetFoalGuts2(foal, 0);
    SetFoalExperience(foal, 40);
    SetFoalDevelopment(foal, 50);
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    const uint32_t appraisal = GetFarmManagerAppraisalExp(manager), rearing = GetFarmManagerRearingExp(manager);
    {
        Draws d({1});
        EXPECT_EQ(farmEvents.TestEvent(1, 90), 0);
    }
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    {
        Draws d({0, 3, 2});
        EXPECT_EQ(farmEvents.TryRunEvent(1, 90), 1);
    }
    EXPECT_EQ(SpokenMessages(responder), (std::vector<uint32_t>{msg::kIncidentColdNews, msg::kIncidentColdHardier}));
    EXPECT_EQ(GetFoalGuts2(foal), 1u);
    EXPECT_EQ(GetFoalExperience(foal), 37u);
    EXPECT_EQ(GetFoalDevelopment(foal), 48u);
    EXPECT_EQ(GetFarmManagerAppraisalExp(manager), std::min(appraisal + 5, 100u));
    EXPECT_EQ(GetFarmManagerRearingExp(manager), std::min(rearing + 5, 100u));
    EXPECT_TRUE(farmEvents.IsWeekFlagSet(10));
    EXPECT_EQ(farmEvents.IsEventDone(1, 90), 0);
    WriteTranscript("incident_cold", responder.transcript);
    // Flag 10 keeps the week to one incident; a week with no yearling it could befall draws no
    // chance and has none.
    EXPECT_EQ(farmEvents.TestEvent(1, 90), 0);
    farmEvents.ClearWeekFlags();
    const uint64_t draws = RandomDrawCount();
    EXPECT_EQ(farmEvents.TestEvent(1, 90), 0);
    EXPECT_EQ(RandomDrawCount(), draws);
}

// A grey coat lightens: colour 6 becomes 7, guts 0 stays 0 on the half chance, the second
// flexibility rises a step.
TEST_F(FarmLife, TheCoatLightensAndGutsZeroStays)
{
    const uint32_t foal = PlayerFoal(1);
    SetFoalCoatColour(foal, 6);
    SetFoalSpeed(foal, 70);
    SetFoalTemperament(foal, 1);
    SetFoalGuts(foal, 0);
    SetFoalFlexibility2(foal, 1);
    ASSERT_FALSE(IsStallionGreyOrWhite(GetFoalSire(foal)) || IsBroodmareGreyOrWhite(GetFoalDam(foal)));
    SetDate({5, 2});
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    {
        Draws d({0, 10});
        EXPECT_EQ(farmEvents.TryRunEvent(1, 92), 1);
    }
    EXPECT_EQ(GetFoalCoatColour(foal), 7u);
    EXPECT_EQ(GetFoalGuts(foal), 0u);
    EXPECT_EQ(GetFoalFlexibility2(foal), 2u);
    EXPECT_EQ(SpokenMessages(responder),
              (std::vector<uint32_t>{msg::kIncidentCoatNews, msg::kIncidentCoatLighter, msg::kIncidentCoatSteadier}));
}

// ---- Resting champions ----------------------------------------------------------------------------------

// July's second week: a resting G1 winner at the farm, and the manager's words by the tourism.
TEST_F(FarmLife, ARestingChampionOnEachTourismLevel)
{
    uint32_t horse = kRaceHorseNone;
    for (uint32_t h = 0; h < 2900 && horse == kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == 4) horse = h;
    SetRaceHorseFarm(horse, kPlayerFarm);
    SetRaceHorseBestClass3(horse, 3);
    SetRaceHorseAilment(horse, 1);
    SetRaceHorseSpeed(horse, 70);
    SetRaceHorseGrowthReserve(horse, 10);
    SetDate({7, 2});
    const struct {
        uint32_t tourism;
        int32_t slot;
        std::vector<uint32_t> said;
    } cases[] = {
        {0, 22, {msg::kRestingChampion, msg::kRestingChampionQuiet}},
        {1, 23, {msg::kRestingChampion, msg::kRestingChampionFewVisitors}},
        {2, 24, {msg::kRestingChampionCrowd, msg::kRestingChampionCrowdMore}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tourism);
        SetFarmTourismLevel(kPlayerFarm, c.tourism);
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        // The manager's first word over the farm's picture.
        const std::string frame = TestOutputPath("resting_champion_" + std::to_string(c.tourism) + ".png");
        bool saved = false;
        responder.onScreen = [&](const std::string&, Shown) {
            if (!saved) responder.SaveFrameSoon(frame), saved = true;
        };
        farmEvents.RunEventsFrom(1, 22);
        std::vector<uint32_t> said;
        for (const TranscriptLine& l : Spoken(responder))
            if (l.message / 1000 == 45) said.push_back(l.message);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(SaidBy(responder, FarmManagerSpeaker()).size(), 2u);
        EXPECT_EQ(farmEvents.IsEventDone(1, c.slot), 0);
    }
    // Not resting, or no growth left: no champion to show.
    SetRaceHorseGrowthReserve(horse, 0);
    EXPECT_EQ(farmEvents.TestEvent(1, 24), 0);
}

// ---- Form talks -------------------------------------------------------------------------------------------

namespace {

// An older horse of the player's at its stable.
uint32_t VeteranOfThePlayer(uint32_t age)
{
    for (uint32_t h = 0; h < 2900; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == age) {
            SetRaceHorseOwner(h, kPlayerOwner);
            SetRaceHorsePlace(h, 0);
            EXPECT_LT(AcquireManagedHorseSlot(h), 36u);
            return h;
        }
    return kRaceHorseNone;
}

void SetStarts(uint32_t horse, uint32_t starts, uint32_t wins)
{
    ClearRaceHorseTurfFinishes(horse);
    ClearRaceHorseDirtFinishes(horse);
    SetRaceHorseTurfFinishes(horse, 0, wins);
    SetRaceHorseTurfFinishes(horse, 3, starts - wins);
}

// The horse's last races, newest first, each a week before the next: the places given, linked
// back through the results; last week's the graded race given.
void PlantRaces(uint32_t horse, uint16_t lastWeek, const std::vector<uint32_t>& places)
{
    const uint32_t age = GetRaceHorseAge(horse);
    std::vector<uint16_t> codes{lastWeek};
    for (int32_t back = 2; codes.size() < places.size(); ++back) {
        uint32_t period = 0, week = 0;
        AddWeeksToCurrentDate(-back, &period, &week);
        const uint16_t code = MakeRaceCode(period, week, 0, 0, 9, age);
        if (IsRaceCodeValid(code)) codes.push_back(code);
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        PlantResult(horse, codes[i], places[i], 0);
        if (i + 1 < codes.size()) SetResultPrevRace(codes[i], places[i], 0, codes[i + 1]);
    }
    SetRaceHorseLastRace(horse, lastWeek);
}

}  // namespace

// Four wins in a row end with last week's graded win; a loss between them keeps the talk away.
TEST_F(FarmLife, TheFourthWinInARow)
{
    const uint32_t horse = VeteranOfThePlayer(5);
    SetRaceHorseSpeed(horse, 70);
    SetStarts(horse, 12, 4);
    SetDate({10, 2});
    const uint16_t graded = LastWeekRace(5, [](uint16_t c) { return IsRaceCodeGraded(c) != 0; });
    ASSERT_NE(graded, 0xFFFF);
    PlantRaces(horse, graded, {0, 0, 2, 0, 0});
    EXPECT_EQ(farmEvents.TestEvent(1, 106), 0);
    PlantRaces(horse, graded, {0, 0, 0, 0, 3});
    EXPECT_EQ(farmEvents.TestEvent(1, 106), 1);
    SetStarts(horse, 9, 4);
    EXPECT_EQ(farmEvents.TestEvent(1, 106), 0);
    SetStarts(horse, 12, 4);
    const uint32_t trend = 3, condition = GetRaceHorseCondition(horse);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(farmEvents.TryRunEvent(1, 106), 1);
    EXPECT_EQ(SaidBy(responder, TrainerSpeakerOf(horse)), (std::vector<uint32_t>{msg::kFormStreak, msg::kFormStreakMore}));
    EXPECT_EQ(GetRaceHorseConditionTrend(horse), trend);
    EXPECT_GE(GetRaceHorseCondition(horse), condition);
    EXPECT_TRUE(farmEvents.IsWeekFlagSet(10));
    EXPECT_EQ(farmEvents.IsEventDone(1, 106), 0);
}

// The hundredth start ahead: the talk holds at 99 starts only.
TEST_F(FarmLife, TheHundredthStartAhead)
{
    const uint32_t horse = VeteranOfThePlayer(8);
    SetRaceHorseBestClass3(horse, 0);
    SetRaceHorseBestClassAbroad(horse, 0);
    SetRaceHorseBestClassOlder(horse, 1);
    SetRaceHorseClass(horse, 6);
    SetDate({10, 2});
    const uint16_t last = LastWeekRace(8, [](uint16_t) { return true; });
    ASSERT_NE(last, 0xFFFF);
    PlantResult(horse, last, 4, 0);
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(3, &period, &week);
    uint16_t next = 0xFFFF;
    for (uint32_t kind : {0u, 1u})
        for (uint32_t day = 0; day < 2 && next == 0xFFFF; ++day)
            if (IsRaceCodeValid(MakeRaceCode(period, week, day, kind, 9, 8))) next = MakeRaceCode(period, week, day, kind, 9, 8);
    SetRaceHorseNextRace(horse, next, 1);
    ASSERT_TRUE(IsRaceCodeValid(uint16_t(GetRaceHorseNextRace(horse))));
    for (uint32_t starts : {98u, 99u, 100u}) {
        SetStarts(horse, starts, 5);
        EXPECT_EQ(farmEvents.TestEvent(1, 107), starts == 99 ? 1 : 0) << starts;
    }
    SetStarts(horse, 99, 5);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(farmEvents.TryRunEvent(1, 107), 1);
    EXPECT_EQ(GetRaceHorseHealth2(horse), 3u);
    EXPECT_EQ(GetRaceHorseHealth(horse), 3u);
}

// ---- Automatic advance -----------------------------------------------------------------------------------

// Every body of the story lines and farm life in automatic advance, run directly: nothing is
// said, and each returns what its line does then (done, again, or its bookkeeping).
TEST_F(FarmLife, WhatEachBodyDoesInAutomaticAdvance)
{
    SetAutoAdvanceWeeks(8);
    const uint32_t a = 100, b = 101;
    auto rivalry = [&] {
        SetStoryHorse(kRivalryPlayerHorse, a);
        SetStoryHorse(kRivalryRivalHorse, b);
        SetStoryFarm(kRivalryFarm, 3);
    };
    auto partner = [] {
        SetStoryJockey(kPartnerJockeySlot, 120);
        for (int32_t s : {42, 45, 46}) farmEvents.SetEventDone(1, s, 1);
    };
    auto rivalryEmpty = [] { return IsStoryHorseEmpty(kRivalryPlayerHorse) && IsStoryHorseEmpty(kRivalryRivalHorse); };
    auto partnershipEnded = [] {
        return IsStoryJockeyEmpty(kPartnerJockeySlot) && !farmEvents.IsEventDone(1, 42) && !farmEvents.IsEventDone(1, 45) &&
               !farmEvents.IsEventDone(1, 46);
    };
    const struct {
        int32_t slot;
        int32_t done;
        std::function<void()> before;
        std::function<bool()> after;
    } cases[] = {
        {15, 0, nullptr, nullptr},
        {22, 0, nullptr, nullptr},
        {23, 0, nullptr, nullptr},
        {24, 0, nullptr, nullptr},
        {25, 1, nullptr, nullptr},
        {26, 0, [] { farmEvents.SetEventDone(1, 25, 1); }, [] { return !farmEvents.IsEventDone(1, 25); }},
        {27, 0, nullptr, nullptr},
        {28, 0, nullptr, nullptr},
        {29, 1, nullptr, nullptr},
        {30, 1, nullptr, nullptr},
        {31, 1, nullptr, nullptr},
        {32, 1, [] { SetStoryHorse(kOwner11StoryHorse, 100); }, [] { return IsStoryHorseEmpty(kOwner11StoryHorse) != 0; }},
        {33, 1, nullptr, nullptr},
        {34, 1, nullptr, nullptr},
        {36, 0, nullptr, nullptr},
        {37, 1, nullptr, [] { return IsStoryHorseEmpty(kRivalryPlayerHorse) != 0; }},
        {38, 1, rivalry, rivalryEmpty},
        {39, 1, rivalry, [&] { return rivalryEmpty() && IsStoryFarmEmpty(kRivalryFarm); }},
        {42, 0, nullptr, nullptr},
        {43, 0, partner, partnershipEnded},
        {45, 1, partner, [] { return farmEvents.IsEventDone(1, 46) != 0; }},
        {46, 1, partner, [] { return farmEvents.IsEventDone(1, 45) != 0; }},
        {47, 0, partner, partnershipEnded},
        {48, 0, partner, [] { return !IsStoryJockeyEmpty(kPartnerJockeySlot); }},
        {84, 0, nullptr, nullptr},
        {85, 0, [] { farmEvents.SetEventDone(1, 84, 1); }, [] { return !farmEvents.IsEventDone(1, 84); }},
        {90, 0, nullptr, nullptr},  {91, 0, nullptr, nullptr},  {92, 0, nullptr, nullptr},
        {93, 0, nullptr, nullptr},  {94, 0, nullptr, nullptr},  {95, 0, nullptr, nullptr},
        {96, 0, nullptr, nullptr},  {97, 0, nullptr, nullptr},  {98, 0, nullptr, nullptr},
        {99, 0, nullptr, nullptr},  {100, 0, nullptr, nullptr}, {102, 0, nullptr, nullptr},
        {103, 0, nullptr, nullptr}, {105, 0, nullptr, nullptr}, {106, 0, nullptr, nullptr},
        {107, 0, nullptr, nullptr}, {108, 0, nullptr, nullptr}, {109, 0, nullptr, nullptr},
        {110, 0, nullptr, nullptr},
    };
    const uint64_t draws = RandomDrawCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        farmEvents.SetEventDone(1, c.slot, 0);
        if (c.before) c.before();
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        farmEvents.RunEventBody(1, c.slot);
        EXPECT_EQ(farmEvents.IsEventDone(1, c.slot), c.done);
        EXPECT_TRUE(responder.transcript.empty());
        if (c.after) { EXPECT_TRUE(c.after()); }
        for (uint32_t k = 0; k < 11; ++k) EXPECT_FALSE(farmEvents.IsWeekFlagSet(k)) << k;
    }
    // Nothing drawn by the bodies either.
    EXPECT_EQ(RandomDrawCount(), draws);
    SetAutoAdvanceWeeks(0);
}
