// A new game's opening weeks from the program's entry, played by clicks: the farm has its manager
// from the second week; the facilities menu opens when its button comes in February's third week,
// and the automatic advance dialog when its button comes in July's first week.
#include <gtest/gtest.h>

#include <vector>

#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "game/auto_advance.h"
#include "game/home_screen.h"
#include "play/home_play.h"
#include "support/framework_fixture.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace hl = plat::headless;
using namespace home_play;

namespace {

std::vector<uint32_t> g_Said;

// The system drawer's facilities and automatic-advance buttons (the drawer opened first).
constexpr int kFacilitiesX = 524 + 13 + 28, kAutoAdvanceX = 524 + 69 + 28, kSecondRowY = 392 + 149 + 28;

hl::Script SystemDrawerButton(int x)
{
    return Click(kSystemTabX, kTabY).Wait(900).MoveTo(x, kSecondRowY).Wait(300).Press(x, kSecondRowY).Wait(60).Release(x, kSecondRowY);
}

bool Saw(uint32_t message)
{
    for (uint32_t m : g_Said)
        if (m == message) return true;
    return false;
}

}  // namespace

TEST(OpeningWeeks, TheFarmManagerTheFacilitiesAndAutomaticAdvanceComeAtTheirDates)
{
    SetMessageTextHook([](MessageId id) { g_Said.push_back(id); });
    HomePlayer player;
    const auto date = [](uint32_t month, uint32_t week) {
        return [month, week] { return GetCurrentMonth() == month && GetCurrentWeekOfMonth() == week && !IsAutoAdvanceActive(); };
    };
    const auto then = [&](std::function<bool()> when, std::function<void()> act) { player.actions.push_back({when, act}); };
    const auto endWeek = [&] { player.EndWeekByQuestion(); };
    uint32_t manager = kFarmManagerNone;
    bool dialogSeen = false;

    // January, week 1: no manager yet.
    then(date(0, 0), [&] {
        EXPECT_EQ(GetFarmManager(kPlayerFarm), kFarmManagerNone);
        endWeek();
    });
    // Week 2: the manager of the farm's district has come.
    then(date(0, 1), [&] {
        manager = GetFarmManager(kPlayerFarm);
        EXPECT_LT(manager, kFarmManagerNone);
        // The weeks between pass in automatic advance, as the first years' tests pass them: set
        // without its dialog, which waits for July.
        SetAutoAdvanceWeeks(MonthWeekToWeekIndex(1, 2) - GetCurrentWeekIndex());
        endWeek();
    });
    // February, week 3: the facilities button comes, and the menu opens.
    then(date(1, 2), [&] {
        g_Said.clear();
        hl::Play(SystemDrawerButton(kFacilitiesX));
    });
    then([&] { return CountCalls("RunFacilitiesScreen") > 0 && HomeWaits(); }, [&] {
        EXPECT_FALSE(Saw(msg::kHomeFacilitiesNotYet));
        SetAutoAdvanceWeeks(MonthWeekToWeekIndex(6, 0) - GetCurrentWeekIndex());
        endWeek();
    });
    // July, week 1: the automatic advance button comes, and its dialog opens (and is cancelled).
    then(date(6, 0), [&] {
        EXPECT_EQ(GetFarmManager(kPlayerFarm), manager);
        g_Said.clear();
        hl::Play(SystemDrawerButton(kAutoAdvanceX));
    });
    then([&] { return dialogSeen && HomeWaits(); }, [&] {
        EXPECT_FALSE(Saw(msg::kHomeAutoAdvanceNotYet));
        player.Quit();
    });
    // Every other week ends by the question.
    const auto planned = [] {
        const uint32_t m = GetCurrentMonth(), w = GetCurrentWeekOfMonth();
        return (m == 0 && w <= 1) || (m == 1 && w == 2) || (m == 6 && w == 0);
    };
    uint32_t endedWeek = ~0u;

    const int code = RunProgramFromEntry(hl::Script(), [&] {
        if (!hl::ScriptDone()) return;
        const uint32_t now = hl::Now();
        if (player.AnswerTitle(now)) return;
        // The automatic advance dialog: seen, then cancelled.
        AutoAdvanceDialog* dialog = nullptr;
        for (HotSpot* c = Top() ? Top()->firstChild : nullptr; c && !dialog; c = c->link2) dialog = dynamic_cast<AutoAdvanceDialog*>(c);
        if (dialog && !dialogSeen) {
            dialogSeen = true;
            player.lastClick = now;
            hl::Play(hl::Script().Wait(300).Click(144 + 464, 104 + 382));
            return;
        }
        if (now - player.lastClick < 300 || player.AnswerDialogs(now) || player.Act(now)) return;
        if (HomeWaits() && !planned() && endedWeek != GetCurrentWeekIndex()) {
            endedWeek = GetCurrentWeekIndex();
            player.lastClick = now;
            endWeek();
        }
    });
    SetMessageTextHook(nullptr);
    EXPECT_EQ(player.next, player.actions.size());
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(player.titleSeen);
    EXPECT_EQ(code, 1);
    ResetFramework();
}
