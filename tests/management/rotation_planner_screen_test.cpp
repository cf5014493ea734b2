// The planner screen: the trainer's refusals before it opens, an empty plan decided (refused,
// except for a horse of eight in December, whose plan is cleared), closing after a change
// answered no and then yes, and the saved-plan list's scrolling bounds, run headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "framework/screen_surface.h"
#include "management/rotation_planner.h"
#include "platform/headless/headless.h"
#include "screens/info/race_horse_window.h"
#include "support/answering.h"
#include "support/dialogue_recorder.h"
#include "support/pump_steps.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

hl::Script PlannerScreenClick(int x, int y, int button = 1)
{
    return hl::Script().Wait(100).MoveTo(x, y).Wait(60).Press(x, y, button).Wait(60).Release(x, y, button).Wait(600);
}

// The planner on top with its own modal loop the innermost (no one-shot message over it).
bool PlannerScreenIdle()
{
    RotationPlannerScreen* top = answering::TopAs<RotationPlannerScreen>();
    const std::string loops = ModalLoop::DescribeOpenLoops();
    const size_t at = loops.rfind("0x");
    const uint16_t innermost = at == std::string::npos ? 0 : uint16_t(std::strtoul(loops.c_str() + at + 2, nullptr, 16) & 0x0FFF);
    return top && innermost == kPlannerScreenId && hl::ScriptDone() && g_Screen.nesting == 0 && !g_MessageWindow.IsShown() &&
           !answering::IsClickPrompt();
}

const Point kScreenClose(333 + 356 + 32, 25 + 314 + 32);

class PlannerScreen : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        for (uint16_t h : TakeOverPlayerHorses(2))
            if (horse >= 10000) horse = h;
        ASSERT_LT(horse, 10000u);
        for (uint32_t k = 0; k < 128; ++k) SetHelpShown(k);
    }
    size_t Heard(const DialogueRecorder& r, uint32_t m) const
    {
        const std::vector<uint32_t> said = r.Messages();
        return size_t(std::count(said.begin(), said.end(), m));
    }
    uint32_t horse = 10000;
};

}  // namespace

// Before its stable entry 2009, at pasture 2008: the planner does not open.
TEST_F(PlannerScreen, RefusedBeforeTheStableAndAtPasture)
{
    {
        SetRaceHorsePlace(horse, 1);
        DialogueRecorder responder;
        EXPECT_EQ(RunRotationPlanner(horse), 0);
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlannerAtPasture});
        SetRaceHorsePlace(horse, 0);
    }
    RotationPlan().Commit(horse);
    SetRaceHorseEnteredStable(horse, 0);
    SetRaceHorseLastRace(horse, 0xFFFF);
    ASSERT_TRUE(IsRaceHorseBeforeStableEntry(horse));
    DialogueRecorder responder;
    EXPECT_EQ(RunRotationPlanner(horse), 0);
    EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlannerNotInStable});
}

// The decide and close commands on a plan panel of their own (the screen's modal loop is read
// through its result and cancel flags).
class PlannerCommands : public PlannerScreen {
protected:
    void SetUp() override
    {
        PlannerScreen::SetUp();
        panel.horse = horse;
        panel.slot = ManagedHorseSlot(horse);
        panel.current.LoadFromSlot(panel.slot);
        g_ModalResult = -1;
        g_ModalCancel = 0;
    }
    PlanPanel panel;
};

// An empty plan: deciding is refused (2012); a horse of eight in December decides it and its next
// race and planned races are cleared.
TEST_F(PlannerCommands, DecidingAnEmptyPlan)
{
    panel.current.Clear(0);
    {
        DialogueRecorder responder;
        panel.OnDecide();
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlannerDecideEmpty});
        EXPECT_EQ(g_ModalResult, -1);
        EXPECT_NE(GetRaceHorseNextRace(horse), 0xFFFFu);
    }
    SetRaceHorseAgeField(horse, 5);
    SetCurrentPeriod(12);
    SetCurrentWeek(0);
    ASSERT_EQ(GetCurrentMonth(), 11u);
    const uint32_t slot = ManagedHorseSlot(horse);
    SetManagedHorsePlannedRace(slot, 1, MakeRaceCode(3, 1, 0, kRaceKindKanto, 10, 8));
    DialogueRecorder responder;
    panel.OnDecide();
    EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlannerDecided});
    EXPECT_EQ(g_ModalResult, 1);
    EXPECT_EQ(GetRaceHorseNextRace(horse), 0xFFFFu);
    for (uint32_t k = 1; k < 10; ++k) EXPECT_EQ(GetManagedHorsePlannedRace(slot, k), 0xFFFFu) << k;
}

// Unchanged, closing closes at once; after a change 2010 is asked: no keeps the screen with the
// changed plan, yes says 2011 and closes; the horse keeps its plan either way.
TEST_F(PlannerCommands, ClosingAfterAChange)
{
    const RotationPlan before(panel.slot);
    {
        DialogueRecorder responder;
        panel.OnClose();
        EXPECT_TRUE(responder.Messages().empty());
        EXPECT_EQ(g_ModalCancel, 1);
    }
    g_ModalCancel = 0;
    panel.current.Clear(0);
    panel.changed = 1;
    {
        DialogueRecorder responder;
        responder.answers = {0};
        panel.OnClose();
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kPlannerCloseAsk});
        EXPECT_EQ(g_ModalCancel, 0);
        EXPECT_EQ(panel.current.count, 0u);
    }
    {
        DialogueRecorder responder;
        responder.answers = {1};
        panel.OnClose();
        EXPECT_EQ(responder.Messages(), (std::vector<uint32_t>{msg::kPlannerCloseAsk, msg::kPlannerClosed}));
        EXPECT_EQ(g_ModalCancel, 1);
    }
    g_ModalCancel = 0;
    const RotationPlan after(panel.slot);
    EXPECT_EQ(std::vector<uint16_t>(after.steps, after.steps + after.count),
              std::vector<uint16_t>(before.steps, before.steps + before.count));
}

// The list shows ten of the 30 plans: its top stays within 0..20; a page down from 15 goes to 20;
// the wheel scrolls by the wheel's line count.
TEST_F(PlannerScreen, TheSavedPlanListScrolls)
{
    DialogueRecorder responder;
    PumpSteps s;
    responder.onPump = [&] { s.Pump(); };
    std::vector<int32_t> tops;
    s.Add(PlannerScreenIdle, [&] {
        SavedPlanList& list = *answering::TopAs<RotationPlannerScreen>()->list;
        list.ScrollTo(25);
        tops.push_back(list.top);
        list.ScrollTo(15);
        Event e;
        e.type = EventButton1;
        e.result = kScrollPageDown;
        list.OnNotify(e);
        tops.push_back(list.top);
        e.result = kScrollUp;
        list.OnNotify(e);
        tops.push_back(list.top);
        list.ScrollTo(-4);
        tops.push_back(list.top);
        hl::Play(hl::Script().Wait(100).MoveTo(150, 200).Wait(60).Wheel(-120).Wait(300));
    });
    s.Add([] { return PlannerScreenIdle() && answering::TopAs<RotationPlannerScreen>()->list->top != 0; }, [&] {
        tops.push_back(answering::TopAs<RotationPlannerScreen>()->list->top);
        std::filesystem::create_directories(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/management");
        hl::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/management/saved-list-scrolled.png");
        hl::Play(PlannerScreenClick(kScreenClose.x, kScreenClose.y));
    });
    EXPECT_EQ(RunRotationPlanner(horse), 0);
    EXPECT_TRUE(s.Done());
    const int32_t lines = g_App.scrollLines >= 1 && g_App.scrollLines <= 9 ? g_App.scrollLines : 10;
    EXPECT_EQ(tops, (std::vector<int32_t>{20, 20, 19, 0, std::min(lines, 20)}));
}
