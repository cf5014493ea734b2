// The story lines and farm life as the player meets them: a game of the headless years' setup,
// saved and loaded as the title loads it, played week by week without automatic advance. In
// June's first week's turn owner 11 has the player choose his horse; July's champion rests at the
// farm before its visitors; an incident comes with its one-in-a-thousand draw; in October the
// rivalry's verdict brings the gift into a foal slot; the next January the partner jockey is
// introduced; between, owner 23's challenge is accepted and the neighbour farm agrees to watch it.
// Transcripts and pictures under test-output/events/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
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
#include "database/race_horses.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "events/story_lines.h"
#include "framework/random.h"
#include "game/weekly_turn.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"

namespace {

const std::string kStoryOut = FURLONGA_TEST_OUTPUT_DIR "/events/";

void SetWeek(uint32_t month, uint32_t week)
{
    const uint32_t w = MonthWeekToWeekIndex(month - 1, week - 1);
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
}

bool Heard(const std::vector<uint32_t>& said, uint32_t id) { return std::find(said.begin(), said.end(), id) != said.end(); }

// The week's world turn without automatic advance, its questions answered from the queue; the
// first picture of each talk named is written when it first shows.
std::vector<uint32_t> PlayWeek(std::deque<ScriptedAnswer> answers, const std::string& picture, uint32_t pictureOf)
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = std::move(answers);
    bool saved = false;
    responder.onScreen = [&](const std::string&, Shown) {
        const std::vector<uint32_t> said = responder.Messages();
        if (!saved && !picture.empty() && Heard(said, pictureOf)) responder.SaveFrameSoon(kStoryOut + picture), saved = true;
    };
    SetAutoAdvanceHold(0);
    SetAutoAdvanceWeeks(0);
    RunWeeklyTurn();
    std::ofstream out(kStoryOut + (picture.empty() ? "week" : picture.substr(0, picture.size() - 4)) + ".txt");
    for (const TranscriptLine& l : responder.transcript) out << l.speaker << ' ' << l.message << '\n';
    return responder.Messages();
}

// The week's events alone, as the weekly turn runs them, with the draws given.
std::vector<uint32_t> RunWeekEventsWithDraws(std::vector<uint16_t> draws, const std::string& picture, uint32_t pictureOf)
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    bool saved = false;
    responder.onScreen = [&](const std::string&, Shown) {
        if (!saved && Heard(responder.Messages(), pictureOf)) responder.SaveFrameSoon(kStoryOut + picture), saved = true;
    };
    g_EventManager.ClearWeekFlags();
    UseTestDraws(draws.data(), uint32_t(draws.size()));
    g_EventManager.RunEventsFrom(1, 0);
    EXPECT_TRUE(EndTestDraws());
    return responder.Messages();
}

}  // namespace

TEST(StoryLinesInPlay, OwnersFarmAndPartnerThroughTheWeeks)
{
    std::filesystem::create_directories(kStoryOut);
    SimulationOptions options;
    options.weeks = 12;
    options.playerHorses = 4;
    const SimulationResult run = Simulate(options);
    ASSERT_TRUE(run.ran);
    // Owner 11 met already (his first word is the running week's); his friend's stable holds two
    // three-year-olds; the second year.
    SetOwnerFriendship(11, 10);
    g_EventManager.SetEventDone(1, 27, 1);
    uint32_t given = 0;
    for (uint32_t h = 0; h < 2900 && given < 2; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) == 3 && !IsPlayerHorse(h))
            SetRaceHorseOwner(h, 37), ++given;
    SetGameYearCounter(1);
    ASSERT_TRUE(ReloadThroughSlot(0));

    // June's first week: owner 11 asks, the player chooses the second horse.
    SetWeek(6, 1);
    // The player's unraced three-year-old debuts in two weeks: owner 23 challenges too, and the
    // player accepts.
    const std::vector<uint32_t> june = PlayWeek({ScriptedAnswer::Yes(), ScriptedAnswer::Popup(1), ScriptedAnswer::Yes()},
                                                "owner11_choice.png", msg::kOwner11ChoicePick);
    EXPECT_TRUE(Heard(june, msg::kOwner23ChallengeAccepted));
    const uint32_t mine = GetStoryHorse(kRivalryPlayerHorse), rival = GetStoryHorse(kRivalryRivalHorse);
    ASSERT_LT(mine, kRaceHorseNone);
    ASSERT_LT(rival, kRaceHorseNone);
    EXPECT_EQ(GetRaceHorseOwner(rival), 23u);
    EXPECT_TRUE(Heard(june, msg::kOwner11ChoiceMade));
    const uint32_t chosen = GetStoryHorse(kOwner11StoryHorse);
    ASSERT_LT(chosen, kRaceHorseNone);
    EXPECT_EQ(GetRaceHorseOwner(chosen), 11u);
    EXPECT_EQ(GetRaceHorsePrice(chosen), 0u);

    // July's second week: a G1 winner of the player's rests at the farm, which has visitors.
    ASSERT_FALSE(run.playerHorses.empty());
    const uint32_t champion = run.playerHorses[0];
    SetRaceHorseFarm(champion, kPlayerFarm);
    SetRaceHorseBestClass3(champion, 3);
    SendRaceHorseToPasture(champion, 6, 1);
    SetRaceHorseSpeed(champion, 75);
    SetRaceHorseGrowthReserve(champion, 10);
    SetFarmTourismLevel(kPlayerFarm, 2);
    SetWeek(7, 2);
    const std::vector<uint32_t> july = PlayWeek({}, "resting_champion_visitors.png", msg::kRestingChampionCrowd);
    EXPECT_TRUE(Heard(july, msg::kRestingChampionCrowdMore));
    // The same week the neighbour farm's manager agrees to watch the rivalry.
    EXPECT_TRUE(Heard(july, msg::kNeighbourFarmAdvisor));
    const uint32_t farm = GetStoryFarm(kRivalryFarm);
    ASSERT_LT(farm, kFarmNone);

    // November: a yearling catches a cold, the week's one-in-a-thousand draw given.
    SetWeek(11, 2);
    SetFarmVetLevel(kPlayerFarm, 0);
    // The spring's foals, made one-year-olds (the weeks between were not played).
    uint16_t foals[kFoalNone + 1];
    const uint32_t young = ListFoals(1u << 31, foals);
    for (uint32_t i = 0; i < young && i < 40; ++i) SetFoalAge(foals[i], 1);
    const uint32_t n = ListFoals(1u << 31 | 1u << 26, foals);
    uint32_t yearling = kFoalNone;
    for (uint32_t i = 0; i < n && yearling == kFoalNone; ++i)
        if (GetFoalOwner(foals[i]) != kPlayerOwner) yearling = foals[i];
    ASSERT_LT(yearling, kFoalNone);
    SetFoalOwner(yearling, kPlayerOwner);
    SetFoalFarm(yearling, kPlayerFarm);
    ASSERT_LT(AcquireFoalSlot(yearling), kFoalSlotCount);
    SetFoalHealth2(yearling, 0);
    SetFoalGuts2(yearling, 0);
    const std::vector<uint32_t> cold = RunWeekEventsWithDraws({0, 2, 1}, "incident_cold.png", msg::kIncidentColdHardier);
    EXPECT_TRUE(Heard(cold, msg::kIncidentColdNews));
    EXPECT_EQ(GetFoalGuts2(yearling), 1u);

    // October's fifth week of the rival's four-year-old year: the player's horse earned more, and
    // the neighbour's yearling comes into a foal slot at the farm.
    SetGameYearCounter(2);
    SetRaceHorseAgeField(mine, 1);
    SetRaceHorseAgeField(rival, 1);
    SetRaceHorseTotalEarnings(mine, 9000);
    SetRaceHorseTotalEarnings(rival, 3000);
    for (uint32_t i = 0; i < n; ++i)
        if (GetFoalOwner(foals[i]) != kPlayerOwner) SetFoalSpeed(foals[i], 62), SetFoalFarm(foals[i], farm);
    const uint32_t rating = GetFarmRating(farm);
    uint16_t before[kFoalSlotCount + 1];
    const uint32_t foalsBefore = ListPlayerFoals(0, before);
    SetWeek(10, 5);
    const std::vector<uint32_t> verdict = PlayWeek({}, "rivalry_verdict.png", msg::kRivalryVerdictRecord);
    EXPECT_TRUE(Heard(verdict, msg::kRivalryVerdictGiftAdvisor));
    uint16_t after[kFoalSlotCount + 1];
    EXPECT_EQ(ListPlayerFoals(0, after), foalsBefore + 1);
    EXPECT_TRUE(IsStoryHorseEmpty(kRivalryRivalHorse));
    EXPECT_EQ(GetFarmRating(farm), std::min(rating + 10, 100u));

    // The next January: a veteran friend brings the year's best debutant.
    SetGameYearCounter(3);
    for (uint32_t j = 0; j < 240; ++j) SetJockeyFriendship(j, 0);
    SetJockeyFriendship(3, 80);
    const uint32_t first = (3 * 4 + 116) % 240;
    for (uint32_t k = 0; k < 4; ++k) {
        SetJockeyRetired(first + k, 0);
        SetJockeyRegion(first + k, 0);
        SetJockeyAbility0(first + k, 60);
        SetJockeyAbility1(first + k, 60);
        SetJockeyAbility2(first + k, 60 + k);
    }
    SetWeek(1, 1);
    const std::vector<uint32_t> january =
        PlayWeek({ScriptedAnswer::Yes()}, "partner_proposal.png", msg::kPartnerFriendAsk);
    EXPECT_TRUE(Heard(january, msg::kPartnerAdvisorAccepted));
    EXPECT_EQ(GetStoryJockey(kPartnerJockeySlot), first + 3);
    ResetFramework();
}
