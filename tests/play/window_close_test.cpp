// The window's close in a game, from the program's entry: at the home screen the close button
// asks the menu's two quit questions (no keeps the game; yes, save first, saves and ends the
// program), and so does Alt+F4; a close on a race day waits for the next home screen; a
// termination signal ends the game at once without a word. At the title a close ends at once
// (tests/play/entry_test.cpp).
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/save_slots.h"
#include "game/close_question.h"
#include "play/home_play.h"
#include "support/answering.h"
#include "support/framework_fixture.h"
#include "ui/list_box.h"
#include "ui/message_window.h"
#include "ui/popup_box.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

struct Texts : answering::RenderedTexts {
    using RenderedTexts::Listen;
    using RenderedTexts::Take;
    using RenderedTexts::LastText;
};

constexpr const char* kQuitAsk = "ゲームを終了しますか";
constexpr const char* kSaveFirstAsk = "終了する前に、セーブしておきますか";

// The program from its entry with the player; the first box of each quit question (quit?) is
// answered from `quitAnswers` (yes when true, yes when none is left), the later ones (save first?
// and the save's own) by the player, yes. `look` sees every pump first.
struct CloseRun {
    HomePlayer player;
    Texts texts;
    std::deque<bool> quitAnswers;
    uint32_t quitAsked = 0;
    uint32_t askedOffHome = 0;  // questions asked outside the weekdays' turn
    // The boxes of the question now asked, counted as they come up; the first one's answer.
    uint32_t questions = 0, boxes = 0;
    bool asking = false, boxUp = false, answer = true;
    Rect firstBox;  // where the first quit box stood
    std::function<void()> look;
    int code = -1;

    void Run()
    {
        code = RunProgramFromEntry(hl::Script(), [&] {
            texts.Take();
            if (look) look();
            const bool up = answering::TopAs<MessageBox>() != nullptr;
            if (IsCloseQuestionAsked() && !asking) ++questions;
            asking = IsCloseQuestionAsked();
            if (!asking) boxes = 0;
            else if (up && !boxUp) ++boxes;
            boxUp = up;
            if (!hl::ScriptDone()) return;
            const uint32_t now = hl::Now();
            if (player.AnswerTitle(now)) return;
            if (now - player.lastClick < 300) return;
            // The quit box, answered again while it stays (a key that came before its loop).
            if (up && IsCloseQuestionAsked() && boxes == 1) {
                if (quitAsked < questions) {
                    ++quitAsked;
                    if (quitAsked == 1) {
                        hl::WriteFrontBufferPng(kOut + "close_question.png");
                        firstBox = answering::TopAs<MessageBox>()->ScreenRect();
                    }
                    askedOffHome += GetWeekPhase() != 0;
                    answer = quitAnswers.empty() || quitAnswers.front();
                    if (!quitAnswers.empty()) quitAnswers.pop_front();
                }
                player.lastClick = now;
                hl::Script s;
                hl::Play(answering::AnswerBox(s.Wait(100), answer));
                return;
            }
            // The question's words wait for the box, not for a click: a click would land on the
            // box that opens under the pointer.
            if (asking && !up && !answering::IsClickPrompt() && !answering::TopAs<ListBox>()) return;
            if (player.AnswerDialogs(now)) return;
            player.Act(now);
        });
    }
};

}  // namespace

// No keeps the game on its home screen; Alt+F4 then asks again, and yes, save first, saves the
// week in the slot chosen and ends the program (the title does not come back).
TEST(WindowClose, AtTheHomeScreenItAsksAndSavesBeforeTheEnd)
{
    std::filesystem::create_directories(kOut);
    CloseRun run;
    auto& actions = run.player.actions;
    uint32_t week = 99;
    actions.push_back({[] { return true; }, [&] {
        run.texts.Listen();
        week = GetCurrentWeekIndex();
        // The window's close button lies on its frame: the pointer leaves the window for it.
        hl::Play(hl::Script().Wait(200).Leave().Wait(100).CloseRequest());
    }});
    actions.push_back({[&] { return run.quitAsked == 1 && !g_MessageWindow.IsShown(); }, [&] {
        EXPECT_EQ(GetCurrentWeekIndex(), week) << "the game went on without the player";
        EXPECT_FALSE(IsCloseHeld());
        EXPECT_FALSE(run.texts.Saw(kSaveFirstAsk)) << "asked to save after a no";
        hl::WriteFrontBufferPng(kOut + "close_declined.png");
        run.player.popupRows = {0};  // the first save slot
        hl::Play(hl::Script().Wait(200).Chord(plat::vk::Menu, plat::vk::F4));
    }});
    run.quitAnswers = {false, true};
    run.Run();
    EXPECT_EQ(run.player.next, actions.size());
    EXPECT_EQ(run.quitAsked, 2u);
    // With no pointer to stand by, the box stands centred, not in the corner over the date.
    EXPECT_EQ(run.firstBox.x, (800 - run.firstBox.w) / 2);
    Rect overDate;
    IntersectRects(overDate, run.firstBox, Rect(16, 16, 208, 64));
    EXPECT_TRUE(overDate.IsEmpty());
    EXPECT_TRUE(run.texts.SawInOrder({kQuitAsk, kSaveFirstAsk})) << run.texts.All();
    EXPECT_EQ(run.code, 1) << "the program ends through its shutdown";
    EXPECT_FALSE(run.player.titleSeen);
    EXPECT_TRUE(IsSaveSlotComplete(0));
    ResetFramework();
}

// A close while the Saturday's races run waits: the next week's home screen asks (no); then a
// termination signal ends the program at once, asking nothing.
TEST(WindowClose, OnARaceDayItWaitsAndASignalEndsAtOnce)
{
    CloseRun run;
    auto& actions = run.player.actions;
    uint32_t week = 99;
    bool closedOnRaceDay = false, heldOnRaceDay = false;
    actions.push_back({[] { return true; }, [&] {
        run.texts.Listen();
        week = GetCurrentWeekIndex();
        run.player.EndWeekByQuestion();
    }});
    actions.push_back({[&] { return run.quitAsked == 1 && !g_MessageWindow.IsShown(); }, [&] {
        EXPECT_TRUE(heldOnRaceDay) << "the close was not taken on the race day";
        EXPECT_EQ(GetCurrentWeekIndex(), week + 1) << "asked before the next home screen";
        EXPECT_EQ(GetWeekPhase(), 0u);
        hl::Play(hl::Script().Wait(200).EndRequest());
    }});
    run.quitAnswers = {false};
    // The close once a loop of the weekend runs; the question must not come before Monday.
    run.look = [&] {
        if (GetWeekPhase() == 0) return;
        if (closedOnRaceDay && IsCloseHeld() && !heldOnRaceDay) {
            heldOnRaceDay = true;
        }
        if (closedOnRaceDay) return;
        closedOnRaceDay = true;
        hl::Inject(hl::Script().CloseRequest());
    };
    run.Run();
    EXPECT_EQ(run.player.next, actions.size()) << run.texts.All();
    EXPECT_EQ(run.quitAsked, 1u) << run.texts.All();
    EXPECT_EQ(run.askedOffHome, 0u);
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(run.player.titleSeen);
    ResetFramework();
}
