// The year change as the player meets it: a game of the headless years' setup (the player with
// horses of the world's stables) played to December's last week and saved, loaded as the title
// loads it, automatic advance off; after the last Sunday the calendar reaches the year change,
// whose music plays while the advisor asks which horses retire over the list, and which ends on
// the redrawn home screen with the music stopped. Its pictures are written to
// test-output/year_end/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/stand_ins.h"
#include "database/managed_horses.h"
#include "database/race_horses.h"
#include "database/save_slots.h"
#include "framework/audio_system.h"
#include "game/home_screen.h"
#include "game/turn_loop.h"
#include "game/title_flow.h"
#include "platform/headless/headless.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"
#include "year_end/season_honours.h"

namespace hl = plat::headless;

namespace {

const std::string kYearEndOut = FURLONGA_TEST_OUTPUT_DIR "/year_end/";

}  // namespace

TEST(YearEnd, ThePlayersRetirementsAtTheChangeAfterDecembersLastWeek)
{
    std::filesystem::create_directories(kYearEndOut);
    SimulationOptions options;
    options.weeks = 51;
    options.playerHorses = 8;
    const SimulationResult setup = Simulate(options);
    ASSERT_TRUE(setup.ran);
    ASSERT_EQ(GetCurrentWeekIndex(), 51u);
    // Another world in memory between: what follows comes from the slot.
    ASSERT_TRUE(ReloadThroughSlot(0));
    SetAutoAdvanceWeeks(0);
    // The player's horses racing at 4 or more, in slot order: the list's rows. One of them is 8
    // and retires by rule before the list.
    std::vector<uint32_t> rows;
    uint32_t eight = kRaceHorseNone;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        if (!IsDetailedHorseId(h) || GetRaceHorseRetireState(h) != 0 || GetRaceHorseAge(h) < 4) continue;
        if (eight == kRaceHorseNone) {
            eight = h;
            SetRaceHorseAgeField(h, 5);
        } else {
            rows.push_back(h);
        }
    }
    ASSERT_GE(rows.size(), 2u);
    // Both retiring horses are great enough for the empty hall of fame.
    ASSERT_EQ(CountHallOfFameSlots(), 0u);
    for (uint32_t h : {eight, rows[0]}) SetRaceHorseG1Wins(h, 4);
    StandInCalls().clear();
    const uint32_t year = GetGameYearCounter();
    // The week's Sunday has run: its phase ends, and the calendar carries into the year's end.
    SetWeekPhase(2);
    g_AudioSystem.currentBgm = 3;
    std::vector<int> music;
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        responder.lists = {{0, -2}};  // the first row marked, done
        responder.answers = {1};
        responder.onScreen = [&](const std::string&, Shown what) {
            music.push_back(g_AudioSystem.currentBgm);
            switch (what) {
            case Shown::Prompt: responder.SaveFrameSoon(kYearEndOut + "retirement_notice.png"); break;
            case Shown::List: responder.SaveFrameSoon(kYearEndOut + "retirement_list.png", 1500); break;
            case Shown::Box: responder.SaveFrameSoon(kYearEndOut + "retirement_question.png"); break;
            default: break;
            }
        };
        AdvanceCalendar();
        // The retirements, then each inductee in slot order: its announcement, its title when it
        // has one, its card and its statue.
        std::vector<uint32_t> expected = {msg::kRetireChooseHorses, msg::kRetireHorsesAsk};
        ASSERT_EQ(CountHallOfFameSlots(), 2u);
        for (uint32_t slot = 0; slot < 2; ++slot) {
            expected.push_back(msg::kHallOfFameInducted);
            if (HasHallOfFameTitle(slot)) expected.push_back(msg::kHallOfFameTitle);
            const uint32_t deserved = GetDeservedStatueGrade(slot);
            expected.push_back(GetHallOfFameMedal(slot) == deserved || deserved == 4 ? msg::kHallOfFameStatue
                                                                                      : msg::kHallOfFameStatueAffordable);
        }
        // The chronology's and the titles' texts are fetched, not spoken; the stud's offers, the
        // jockeys' and the rivals' news come later in the change and have their own test.
        std::vector<uint32_t> spoken;
        for (const TranscriptLine& line : responder.transcript) {
            if (line.message / 1000 == 34 || line.message / 1000 == 51) continue;
            if ((line.message >= 3128 && line.message <= 3188) || line.message / 1000 == 47) continue;
            spoken.push_back(line.message);
            EXPECT_EQ(line.speaker, int32_t(GetSelectedSpecialPersonId()));
        }
        EXPECT_EQ(spoken, expected);
        EXPECT_TRUE(responder.Failures().empty());
    }
    hl::WriteFrontBufferPng(kYearEndOut + "home_after_change.png");
    // Music 11 through the dialogue, stopped at the end; the new year begins on the home screen.
    ASSERT_FALSE(music.empty());
    for (int m : music) EXPECT_EQ(m, 11);
    EXPECT_EQ(g_AudioSystem.currentBgm, -1);
    EXPECT_TRUE(g_HomeScreen.IsOnScreen());
    EXPECT_EQ(GetGameYearCounter(), year + 1);
    EXPECT_EQ(GetCurrentWeekIndex(), 0u);
    EXPECT_EQ(GetAnnualEventContext(), 0u);
    // The horse of 8 and the one marked have left the world with their slots; the others raced on
    // and are a year older.
    for (uint32_t h : {eight, rows[0]}) {
        EXPECT_TRUE(IsRaceHorseSlotFree(h)) << h;
        EXPECT_EQ(FindManagedHorseSlot(h), uint32_t(kManagedHorseSlotNone)) << h;
    }
    EXPECT_FALSE(IsRaceHorseSlotFree(rows[1]));
    EXPECT_EQ(GetRaceHorseRetireState(rows[1]), 0u);
    EXPECT_TRUE(std::filesystem::exists(kYearEndOut + "retirement_list.png"));
    // Each inductee's card was shown; the hall keeps them.
    uint32_t cards = 0;
    for (const StandInCall& call : StandInCalls()) cards += call.name == "ShowHallOfFameCard";
    EXPECT_EQ(cards, 2u);

    // The hall filled with horses of the world: another great horse of the player replaces the
    // slot the player settles on after a "no" to a slot and a "no" to giving the induction up.
    for (uint32_t s = 2; s < kHallOfFameCount; ++s) StoreHallOfFameHorse(s, 100 + s);
    ASSERT_EQ(CountHallOfFameSlots(), kHallOfFameCount);
    const uint32_t great = rows[1];
    SetRaceHorseRetireState(great, 1);
    SetRaceHorseG1Wins(great, 5);
    std::vector<uint8_t> slot0(kHallOfFameRecordSize), slot3(kHallOfFameRecordSize);
    CopyHallOfFameSlotOut(slot0.data(), 0);
    CopyHallOfFameSlotOut(slot3.data(), 3);
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Given);
        responder.lists = {{3}, {}, {5}};
        responder.answers = {0, 0, 1};
        EXPECT_EQ(InductHallOfFameHorse(great), 1);
        const std::vector<uint32_t> heard = responder.Messages();
        const auto count = [&](uint32_t id) { return std::count(heard.begin(), heard.end(), id); };
        EXPECT_EQ(count(msg::kHallOfFameFull), 3);
        EXPECT_EQ(count(msg::kHallOfFameReplaceAsk), 2);
        EXPECT_EQ(count(msg::kHallOfFameGiveUpAsk), 1);
        EXPECT_TRUE(responder.Failures().empty());
    }
    EXPECT_EQ(CountHallOfFameSlots(), kHallOfFameCount);
    EXPECT_STREQ(GetHallOfFameHorseName(5), GetRaceHorseName(great, 0));
    EXPECT_EQ(GetHallOfFameG1Wins(5), 5u);
    for (auto [slot, before] : {std::pair{0u, &slot0}, std::pair{3u, &slot3}}) {
        std::vector<uint8_t> now(kHallOfFameRecordSize);
        CopyHallOfFameSlotOut(now.data(), slot);
        EXPECT_EQ(now, *before) << slot;
    }
    ResetFramework();
}

