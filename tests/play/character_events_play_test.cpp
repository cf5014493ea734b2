// The character events as the player meets them on the home screen: a game of the headless
// years' setup, saved and loaded as the title loads it, its home turn played without automatic
// advance. In May's first week of the second year the event button shows; pressed, owner 13
// offers for the player's grey two-year-old with its card, and yes sells it at twice its value.
// Another week the top jockey offers himself for the player's G1 runner and, taken, rides it.
// Transcripts and pictures under test-output/events/.
#include <gtest/gtest.h>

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
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_conditions.h"
#include "events/event_manager.h"
#include "events/event_talk.h"
#include "game/auto_advance.h"
#include "game/home_panels.h"
#include "game/home_screen.h"
#include "game/weekly_turn.h"
#include "play/home_play.h"
#include "race_week/race_newspaper.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"

namespace {

namespace hl = plat::headless;
const std::string kCharacterOut = FURLONGA_TEST_OUTPUT_DIR "/events/";

// A young horse of the world made the player's grey two-year-old, of speed 57 and value 3500.
uint32_t GreyTwoYearOld()
{
    for (uint32_t f = 0; f < kFoalNone; ++f) {
        if (IsFoalIdFree(f) || GetFoalOwner(f) == kPlayerOwner || FindFoalSlotAny(f) < kFoalSlotCount) continue;
        SetFoalOwner(f, kPlayerOwner);
        SetFoalFarm(f, kPlayerFarm);
        SetFoalBreederFarm(f, kPlayerFarm);
        SetFoalAge(f, 2);
        SetFoalCoatColour(f, 7);
        SetFoalSpeed(f, 57);
        SetFoalValueCode(f, 35);
        return AcquireFoalSlot(f) < kFoalSlotCount ? f : kFoalNone;
    }
    return kFoalNone;
}

// The home turn of the week played: the event button pressed when it shows (when `press`), the
// week ended by the right button; the transcript.
struct HomeTurnPlayed {
    std::vector<TranscriptLine> transcript;
    bool buttonShown = false;
    uint32_t moneyShown = 0;
};

HomeTurnPlayed PlayHomeTurn(std::deque<ScriptedAnswer> answers, bool press, const std::string& picture, uint32_t pictureOf)
{
    HomeTurnPlayed played;
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = std::move(answers);
    bool pressed = false, saved = false;
    uint32_t waitedSince = 0;
    responder.onScreen = [&](const std::string&, Shown) {
        const std::vector<uint32_t> said = responder.Messages();
        if (!saved && std::find(said.begin(), said.end(), pictureOf) != said.end())
            responder.SaveFrameSoon(kCharacterOut + picture), saved = true;
    };
    responder.onPump = [&] {
        if (!hl::ScriptDone() || !home_play::HomeWaits() || !g_HomeScreen.commandPanel) return;
        const uint32_t now = hl::Now();
        if (!waitedSince) waitedSince = now;
        if (now - waitedSince < 500) return;
        waitedSince = 0;
        const bool button = g_HomeScreen.commandPanel->eventButton != nullptr;
        if (button) played.buttonShown = true;
        if (button && press && !pressed) {
            pressed = true;
            // The button's area in the command panel: 56 x 40 at (28, 202).
            const Rect panel = g_HomeScreen.commandPanel->ScreenRect();
            hl::Play(home_play::Click(panel.x + 28 + 28, panel.y + 202 + 20));
            return;
        }
        // The week ended by the right button's question (asked again should a click land
        // while the screen was busy).
        played.moneyShown = GetMoney();
        hl::Play(home_play::Click(400, 300, 2));
    };
    SetAutoAdvanceWeeks(0);
    SetJustLoaded(0);
    SetHomeTurnRestart(0);
    // The headless years leave the automatic advance's panel up; the player's week has none.
    CloseAutoAdvancePanel();
    RunHomeTurn();
    for (const std::string& f : responder.Failures()) ADD_FAILURE() << f;
    played.transcript = responder.transcript;
    std::ofstream out(kCharacterOut + picture.substr(0, picture.size() - 4) + ".txt");
    for (const TranscriptLine& l : responder.transcript) out << l.speaker << ' ' << l.message << '\n';
    return played;
}

bool Said(const std::vector<TranscriptLine>& lines, uint32_t id)
{
    for (const TranscriptLine& l : lines)
        if (l.message == id) return true;
    return false;
}

}  // namespace

TEST(CharacterEventsInPlay, Owner13BuysTheGreyFromTheEventButton)
{
    std::filesystem::create_directories(kCharacterOut);
    SimulationOptions options;
    options.weeks = 4;
    options.playerHorses = 2;
    ASSERT_TRUE(Simulate(options).ran);
    SetGameYearCounter(1);
    const uint32_t w = MonthWeekToWeekIndex(4, 0);
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
    const uint32_t foal = GreyTwoYearOld();
    ASSERT_LT(foal, kFoalNone);
    // The week's scripted events of group 1 are past: only the home screen's offer speaks.
    for (int32_t k = 0; k < 160; ++k) g_EventManager.SetEventDone(1, k, 1);
    ASSERT_TRUE(ReloadThroughSlot(0));
    for (int32_t k = 0; k < 160; ++k) g_EventManager.SetEventDone(1, k, 1);
    const uint32_t money = GetMoney();

    const HomeTurnPlayed played = PlayHomeTurn({ScriptedAnswer::Yes(), ScriptedAnswer::Yes()}, true, "owner13_offer_play.png",
                                               msg::kCharOwner13OfferAsk);
    EXPECT_TRUE(played.buttonShown);
    EXPECT_TRUE(Said(played.transcript, msg::kCharOwner13Offer));
    EXPECT_TRUE(Said(played.transcript, msg::kCharOwner13OfferYes));
    EXPECT_EQ(GetFoalOwner(foal), 13u);
    EXPECT_EQ(GetFoalFarm(foal), GetOwnerFarm(13));
    EXPECT_EQ(GetFoalPurchasePrice(foal), 7000u);
    EXPECT_EQ(GetMoney(), money + 7000);
    EXPECT_EQ(played.moneyShown, money + 7000);
    ResetFramework();
}

namespace {

// A central G1 of a week from March on that the horse may run: its code, the date set to that
// week; 0xFFFF when none.
uint16_t WeekOfAG1For(uint32_t horse)
{
    for (uint32_t w = 8; w < 52; ++w)
        for (uint32_t kind : {0u, 1u})
            for (uint32_t day = 0; day < 2; ++day) {
                SetCurrentPeriod(w / 4);
                SetCurrentWeek(w % 4);
                const uint16_t code = MakeRaceCode(w / 4, w % 4, day, kind, 9, GetRaceHorseAge(horse));
                if (!IsRaceCodeValid(code) || !IsRaceCodeG1(code) || !IsRaceCentral(RaceCodeToIndex(code))) continue;
                if (SetRaceHorseNextRace(horse, code, 1) >= 1 && RunsThisWeek(horse)) return code;
            }
    return 0xFFFF;
}

}  // namespace

TEST(CharacterEventsInPlay, TheTopJockeyRidesThePlayersG1Runner)
{
    std::filesystem::create_directories(kCharacterOut);
    SimulationOptions options;
    options.weeks = 4;
    options.playerHorses = 2;
    const SimulationResult run = Simulate(options);
    ASSERT_TRUE(run.ran);
    ASSERT_FALSE(run.playerHorses.empty());
    SetGameYearCounter(1);
    const uint32_t horse = run.playerHorses[0];
    SetRaceHorseSpeed(horse, 75);
    SetRaceHorsePlace(horse, 0);
    const uint16_t code = WeekOfAG1For(horse);
    ASSERT_NE(code, 0xFFFF);
    SetWeekPhase(0);
    // Last year's champion jockey has never ridden for the player; he is of the meeting's region
    // and, the weakest rider of it, booked for none of the race's runners. Every other jockey
    // of Kanto and Kansai is a friend already or ranked low.
    uint16_t jockeys[401];
    const uint32_t n = QueryJockeys(0xB0000000, nullptr, jockeys);
    uint32_t champion = 400;
    for (uint32_t i = 0; i < n; ++i)
        if (GetJockeyRegion(jockeys[i]) == GetRaceCodeKind(code) &&
            (champion == 400 || GetJockeyAbilitySum(jockeys[i]) < GetJockeyAbilitySum(champion)))
            champion = jockeys[i];
    ASSERT_LT(champion, 400u);
    for (uint32_t i = 0; i < n; ++i) SetJockeyRankHistory(jockeys[i], 0, 20 + i % 200), SetJockeyFriendship(jockeys[i], 5);
    SetJockeyRankHistory(champion, 0, 0);
    SetJockeyFriendship(champion, 0);
    for (int32_t k = 0; k < 160; ++k) g_EventManager.SetEventDone(1, k, 1);
    ASSERT_TRUE(ReloadThroughSlot(0));
    for (int32_t k = 0; k < 160; ++k) g_EventManager.SetEventDone(1, k, 1);

    const HomeTurnPlayed played = PlayHomeTurn({ScriptedAnswer::Yes(), ScriptedAnswer::Yes()}, true, "top_jockey_play.png",
                                               msg::kCharTopJockeyAsk);
    EXPECT_TRUE(played.buttonShown);
    ASSERT_TRUE(Said(played.transcript, msg::kCharTopJockeyYes));
    EXPECT_EQ(GetEnteredHorseJockey(horse), champion);

    // The race days in automatic advance: the race, its field filled up with horses of the
    // world, is run with him.
    const uint32_t slot = GetRaceEntrySlot(code, 1);
    uint32_t rider = 100;
    for (uint32_t h = 0; h < 2900 && GetRaceEntryList(slot, nullptr, nullptr) < 10; ++h) {
        if (h == horse || IsRaceHorseSlotFree(h) || !IsRaceHorseActive(h) || GetRaceHorseAge(h) != GetRaceHorseAge(horse) ||
            IsPlayerHorse(h) || FindRaceEntryHorse(slot, h) < GetRaceEntryCapacity(slot))
            continue;
        if (rider == champion) ++rider;
        AddRaceEntryHorse(slot, h, rider++);
    }
    SetAutoAdvanceWeeks(1);
    for (uint32_t phase : {1u, 2u}) {
        SetWeekPhase(phase);
        RunRaceNewspaper();
    }
    bool rode = false;
    for (uint32_t i = 0; i < 18; ++i)
        if (GetResultHorse(code, i, 0) == horse) rode = GetResultJockey(code, i, 0) == champion;
    EXPECT_TRUE(rode);
    ResetFramework();
}
