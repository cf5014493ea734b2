// A race weekend as played: a game of the harness's player, saved and loaded as the title loads,
// with the player's horses entered in two American races of Saturday and a Kanto race of Sunday
// and automatic advance off: on Saturday the advisor's announcement of the races abroad with its
// question (the player stays at home); on Sunday, once the player has won every domestic G1, the
// introduction of the covered Kanto race, the watch question and the word after the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "race/race_descriptor.h"
#include "race_week/race_day_page.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "game/weekly_turn.h"
#include "race_week/race_newspaper.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"


namespace {

const std::string kWeekendOut = FURLONGA_TEST_OUTPUT_DIR "/events/";

// The first week of the year with two American races on its Saturday and Kanto's first race on its
// Sunday.
uint32_t WeekWithRacesAbroad()
{
    for (uint32_t w = 0; w < 52; ++w) {
        uint32_t american = 0;
        for (uint32_t n = 0; n < 15; ++n) american += MakeOpenRaceCode(kRaceKindAmerican, w / 4, w % 4, 0, n) != kRaceCodeNone;
        if (american >= 2 && MakeOpenRaceCode(kRaceKindKanto, w / 4, w % 4, 1, 0) != kRaceCodeNone) return w;
    }
    return 52;
}

bool SaidOnWeekend(const DialogueRecorder& r, uint32_t message)
{
    const std::vector<uint32_t> m = r.Messages();
    return std::find(m.begin(), m.end(), message) != m.end();
}

}  // namespace

TEST(RaceWeekend, TheAnnouncementTheIntroductionAndTheWordAfterTheRace)
{
    std::filesystem::create_directories(kWeekendOut);
    SimulationOptions options;
    options.weeks = 2;
    options.playerHorses = 4;
    const SimulationResult run = Simulate(options);
    ASSERT_TRUE(run.ran);
    ASSERT_GE(run.playerHorses.size(), 3u);
    ASSERT_TRUE(ReloadThroughSlot(2));
    SetAutoAdvanceWeeks(0);

    // The weekend's entries: the player's horses in two American races and in Sunday's first Kanto
    // race with six others (the milestone is the first race's to tell).
    const uint32_t w = WeekWithRacesAbroad();
    ASSERT_LT(w, 52u);
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(1);
    ClearRaceEntries();
    std::vector<uint16_t> american;
    for (uint32_t n = 0; n < 15 && american.size() < 2; ++n) {
        const uint16_t code = MakeOpenRaceCode(kRaceKindAmerican, w / 4, w % 4, 0, n);
        if (code != kRaceCodeNone) american.push_back(code);
    }
    const uint16_t kanto = MakeOpenRaceCode(kRaceKindKanto, w / 4, w % 4, 1, 0);
    const std::vector<uint16_t>& mine = run.playerHorses;
    AddRaceEntryHorse(GetRaceEntrySlot(american[0], 1), mine[0], GetRaceHorseJockey(mine[0]));
    AddRaceEntryHorse(GetRaceEntrySlot(american[1], 1), mine[1], GetRaceHorseJockey(mine[1]));
    const uint32_t kantoSlot = GetRaceEntrySlot(kanto, 1);
    AddRaceEntryHorse(kantoSlot, mine[2], GetRaceHorseJockey(mine[2]));
    for (uint32_t h = 0, n = 0; h < 2900 && n < 6; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && !IsPlayerHorse(h) && GetRaceHorseAge(h) >= 4) {
            AddRaceEntryHorse(kantoSlot, h, GetRaceHorseJockey(h));
            ++n;
        }

    // Abroad: no, then yes to staying at home; on Sunday the Kanto race's newspaper opens and the
    // race is run unseen.
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::No(), ScriptedAnswer::Yes()};
    std::vector<uint16_t> newspapers;
    g_RaceDayPageSeam = [&](RaceDayPage&, int32_t& result) {
        newspapers.push_back(g_GameRaceDescriptor.GetRaceCode());
        result = kSkipResult;
        return true;
    };
    responder.onScreen = [&](const std::string&, Shown what) {
        const std::vector<TranscriptLine>& t = responder.transcript;
        if (t.empty()) return;
        if (what == Shown::Box && t.back().message == msg::kAbroadWatchAsk) responder.SaveFrameSoon(kWeekendOut + "weekend_abroad_question.png", 20);
        if (what == Shown::Prompt && t.back().message == msg::kRaceIntroduction) responder.SaveFrameSoon(kWeekendOut + "weekend_introduction.png", 20);
        if (what == Shown::Prompt && t.back().message == msg::kMilestoneDomesticG1) responder.SaveFrameSoon(kWeekendOut + "weekend_after_race.png", 20);
    };
    RunRaceNewspaper();
    // Between the days the player reaches the milestone: every domestic G1 won.
    SetChronologyMilestoneDone(0);
    SetWeekPhase(2);
    RunRaceNewspaper();

    EXPECT_TRUE(SaidOnWeekend(responder, msg::kAbroadSecondEntry));
    EXPECT_TRUE(SaidOnWeekend(responder, msg::kAbroadSkipConfirmed));
    EXPECT_TRUE(SaidOnWeekend(responder, msg::kRaceIntroduction));
    g_RaceDayPageSeam = nullptr;
    EXPECT_EQ(newspapers, std::vector<uint16_t>{kanto});
    EXPECT_TRUE(SaidOnWeekend(responder, msg::kMilestoneDomesticG1));
    EXPECT_TRUE(responder.queue.empty());
    // The announcement comes first, before any race's word.
    const std::vector<uint32_t> m = responder.Messages();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(*std::find_if(m.begin(), m.end(), [](uint32_t id) { return id / 1000 == 15; }), msg::kAbroadEntry);
    ResetFramework();
}
