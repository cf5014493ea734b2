// Page 5 of the trial races: the running-style lock, the runner choice with substitutes taken
// from and given back to the carried titles, and the runner made for the race.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/random.h"
#include "platform/headless/headless.h"
#include "race/race_descriptor.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_runner_page.h"
#include "race_hall/trial_titles.h"
#include "support/dialogue_recorder.h"
#include "support/window_notices.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "race_hall_fixture.h"

namespace {

namespace hl = plat::headless;

const std::string kRunnerOut = [] {
    std::filesystem::create_directories(FURLONGA_TEST_OUTPUT_DIR "/race_hall/");
    return std::string(FURLONGA_TEST_OUTPUT_DIR "/race_hall/");
}();

TEST(TrialRunningStyle, LockedAtFifteenAndByDrawFromTwentyOne)
{
    struct Case {
        int32_t level, style;
        std::vector<uint16_t> draws;
        int32_t selectable, after;
    } const cases[] = {
        {14, 0, {49}, 0, 2},  {14, 1, {50}, 0, 3},  {14, 2, {10}, 0, 0},  {14, 3, {99}, 0, 1},
        {20, 1, {19, 0}, 0, 2}, {48, 2, {19, 60}, 0, 1}, {20, 1, {20}, 1, 1}, {35, 3, {99}, 1, 3},
        {13, 0, {}, 1, 0},    {49, 1, {}, 1, 1},    {0, 2, {}, 1, 2},     {19, 3, {}, 1, 3},
    };
    for (const Case& c : cases) {
        TrialRun run;
        run.level = c.level;
        run.runningStyle = c.style;
        UseTestDraws(c.draws.data(), uint32_t(c.draws.size()));
        DecideTrialRunningStyle(run);
        EXPECT_TRUE(EndTestDraws()) << c.level << " " << c.style;
        EXPECT_EQ(run.styleSelectable, c.selectable) << c.level << " " << c.style;
        EXPECT_EQ(run.runningStyle, c.after) << c.level << " " << c.style;
    }
}

class TrialRunnerPage : public HallPageTest {
protected:
    void TearDown() override
    {
        ClearHallEntrantList(g_HallEntrants);
        HallPageTest::TearDown();
    }
    static void Click(RaceHallScreen& s, int32_t x, int32_t y) { NotifyWindow(s, s.id, x, y); }
    static void ClickRow(RaceHallScreen& s, int32_t row) { Click(s, 200, 168 + 24 * row + 4); }
};

TEST_F(TrialRunnerPage, OwnSubstituteOtherSubstituteOwnAgainAndReset)
{
    RaceHallScreen screen;
    screen.Init();
    ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 3), 1);
    screen.trial.horse = g_HallEntrants.records[0];
    screen.trial.ClearHeldTitles();
    for (int32_t t : {12, 20, 5}) screen.trial.PushHeldTitle(t);
    screen.trial.level = 3;
    screen.ShowPage(5);
    EXPECT_EQ(screen.trial.runnerMode, 0);
    EXPECT_EQ(CountRunnerChoices(screen.trial), 4);
    EXPECT_FALSE(screen.FindButton(kHallConfirmRunnerButton)->enabled);
    // Next without a runner: the speaker says so and the page stays.
    {
        DialogueRecorder r;
        g_ModalResult = -1;
        NotifyWindow(screen, kHallNextButton);
        EXPECT_EQ(g_ModalResult, -1);
        EXPECT_EQ(r.Messages(), std::vector<uint32_t>{msg::kHallNoHorseChosen});
    }
    // The own horse, with no question.
    ClickRow(screen, 0);
    EXPECT_EQ(screen.trialRunnerRow, 0);
    EXPECT_TRUE(screen.FindButton(kHallConfirmRunnerButton)->enabled);
    {
        DialogueRecorder r;
        NotifyWindow(screen, kHallConfirmRunnerButton);
        EXPECT_TRUE(r.Messages().empty());
    }
    EXPECT_EQ(screen.trial.runnerMode, 1);
    EXPECT_EQ(screen.trialRunnerRow, kTrialNoRunnerRow);
    EXPECT_TRUE(screen.FindButton(kHallResetRunnerButton)->enabled);
    // A substitute: asked first, the title leaves the carried ones.
    ClickRow(screen, 2);
    {
        DialogueRecorder r;
        r.answers = {1};
        NotifyWindow(screen, kHallConfirmRunnerButton);
        EXPECT_EQ(r.Messages(), std::vector<uint32_t>{msg::kTrialChangeRunnerAsk});
    }
    EXPECT_EQ(screen.trial.runnerMode, 2);
    EXPECT_EQ(screen.trial.substituteTitle, 20);
    EXPECT_EQ(HeldTitles(screen.trial), (std::vector<int32_t>{12, 5}));
    EXPECT_TRUE(hl::WriteFrontBufferPng(kRunnerOut + "trial_runner_substitute.png"));
    // Declining the question changes nothing.
    ClickRow(screen, 1);
    {
        DialogueRecorder r;
        r.answers = {0};
        NotifyWindow(screen, kHallConfirmRunnerButton);
    }
    EXPECT_EQ(screen.trial.substituteTitle, 20);
    // Another substitute: the first comes back at the end.
    ClickRow(screen, 1);
    ClickRow(screen, 1);
    EXPECT_EQ(screen.trialRunnerRow, 1);
    {
        DialogueRecorder r;
        NotifyWindow(screen, kHallConfirmRunnerButton);
    }
    EXPECT_EQ(screen.trial.substituteTitle, 12);
    EXPECT_EQ(HeldTitles(screen.trial), (std::vector<int32_t>{5, 20}));
    // The own horse again: the title back at the end.
    ClickRow(screen, 0);
    {
        DialogueRecorder r;
        NotifyWindow(screen, kHallConfirmRunnerButton);
    }
    EXPECT_EQ(screen.trial.runnerMode, 1);
    EXPECT_EQ(HeldTitles(screen.trial), (std::vector<int32_t>{5, 20, 12}));
    // A substitute, then reset: no runner, the title back.
    ClickRow(screen, 3);
    {
        DialogueRecorder r;
        NotifyWindow(screen, kHallConfirmRunnerButton);
    }
    EXPECT_EQ(screen.trial.substituteTitle, 12);
    NotifyWindow(screen, kHallResetRunnerButton);
    EXPECT_EQ(screen.trial.runnerMode, 0);
    EXPECT_EQ(HeldTitles(screen.trial), (std::vector<int32_t>{5, 20, 12}));
    EXPECT_FALSE(screen.FindButton(kHallResetRunnerButton)->enabled);
    // A right click does nothing on this page.
    Event right;
    right.type = EventButton2;
    g_ModalCancel = 0;
    screen.OnNotify(right);
    EXPECT_EQ(g_ModalCancel, 0);
    screen.ClosePage();
}

TEST_F(TrialRunnerPage, SubstituteRunsUnderItsTitleWithItsEffect)
{
    RaceHallScreen screen;
    screen.Init();
    ASSERT_EQ(AddHallEntrantFromHorse(g_HallEntrants, 3), 1);
    screen.trial.horse = g_HallEntrants.records[0];
    screen.trial.horse.card.SetSpeed(60);
    screen.trial.ClearHeldTitles();
    screen.trial.PushHeldTitle(26);  // ニゲノカミ: its bonus only for a front runner
    screen.trial.level = 14;
    screen.ShowPage(5);
    EXPECT_EQ(screen.trial.styleSelectable, 0);
    ClickRow(screen, 1);
    {
        DialogueRecorder r;
        NotifyWindow(screen, kHallConfirmRunnerButton);
    }
    EXPECT_TRUE(hl::WriteFrontBufferPng(kRunnerOut + "trial_runner_locked.png"));
    // The style marks do not answer while locked.
    const int32_t style = screen.trial.runningStyle;
    Click(screen, 384 + 16 * ((style + 1) & 3) + 4, 364);
    EXPECT_EQ(screen.trial.runningStyle, style);
    for (int32_t runStyle : {0, 2}) {
        screen.trial.runningStyle = runStyle;
        screen.trial.substituteCount = 7;
        FinishTrialRunnerPage(screen);
        const RunnerCard& c = g_HallEntrants.records[0].card;
        EXPECT_STREQ(c.HorseName, GetTrialTitleText(26));
        EXPECT_EQ(c.Speed, runStyle == 0 ? 70 : 57);  // max(70, 60 + 8), or 60 - 3
        EXPECT_EQ(c.Guts, 3);
        EXPECT_EQ(screen.trial.substituteCount, 8);
    }
    // The count stops at 50; the own horse runs as it is and is not counted.
    screen.trial.substituteCount = 50;
    FinishTrialRunnerPage(screen);
    EXPECT_EQ(screen.trial.substituteCount, 50);
    screen.trial.runnerMode = 1;
    FinishTrialRunnerPage(screen);
    EXPECT_EQ(screen.trial.substituteCount, 50);
    EXPECT_STREQ(g_HallEntrants.records[0].card.HorseName, screen.trial.horse.card.HorseName);
    EXPECT_EQ(g_HallEntrants.records[0].card.Speed, 60);
    // The title is not among the carried ones any more.
    EXPECT_EQ(screen.trial.heldCount, 0);
    screen.ClosePage();
}

}  // namespace
