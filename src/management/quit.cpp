/*
 * These are two dialogs that each run to their end before returning: a list that replays earned
 * endings, and the question before quitting. Rows of the list are not goal numbers, because goals
 * not yet achieved are left out. The row's label and the replay both translate a row with the same
 * search, so they cannot disagree.
 */
#include "database/calendar.h"
#include "database/game_state.h"
#include "events/event_conditions.h"
#include "framework/audio_system.h"
#include "framework/application.h"
#include "management/player_menus.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/list_box.h"
#include "ui/save_screens.h"

namespace {
constexpr uint32_t kGameGoals = 3;
const char* const kGoalLabels[kGameGoals] = {"国内ＧⅠ全制覇", "主要海外ＧⅠ全制覇", "牧場拡張完了"};

// The goal of the position-th achieved one; -1 past them.
int32_t AchievedGoal(int32_t position)
{
    // The goal test comes first in the &&, so position counts down on achieved goals alone. With
    // goals 0 and 2 achieved, position 1 passes goal 0, skips goal 1 and returns 2.
    for (uint32_t k = 0; k < kGameGoals; ++k)
        if (IsGameGoalAchieved(k) && position-- == 0) return int32_t(k);
    return -1;
}
}  // namespace

const char* EndingListItemText(int32_t position)
{
    const int32_t goal = AchievedGoal(position);
    return goal >= 0 ? kGoalLabels[goal] : "";
}

int32_t RunEndingViewer()
{
    int32_t count = 0;
    for (uint32_t k = 0; k < kGameGoals; ++k) count += IsGameGoalAchieved(k) ? 1 : 0;
    const int musicOn = IsMusicOn();
    for (;;) {
        const int32_t item = RunListPopup(-1, -1, count, nullptr, EndingListItemText, 1, 0, g_MainWindowHandle, 0, 4, 1);
        if (item < 0 || item >= count) return -1;
        g_AudioSystem.StopBgm(0);
        ReplayGoalScene(AchievedGoal(item));
        // The music setting was read before the list opened, so the season's tune returns after a
        // replay only if music was on then.
        if (musicOn) g_AudioSystem.PlayBgm(int(GetCurrentSeason()), 1, 0);
        else g_AudioSystem.StopBgm(0);
    }
}

void ConfirmQuit()
{
    const PersonId secretary = GetSelectedSpecialPersonId();
    g_MessageWindow.Open(secretary, nullptr, g_MainWindowHandle);
    if (!g_MessageWindow.Ask(GetMessageText(msg::kQuitAsk), kYesNoStyle, 1)) {
        g_MessageWindow.Close();
        return;
    }
    const int saveFirst = g_MessageWindow.Ask(GetMessageText(msg::kQuitSaveFirstAsk), kYesNoStyle, 1);
    g_MessageWindow.Close();
    // A save that failed keeps the game: the player was told, and what was played is not lost.
    if (saveFirst && RunSaveScreen(secretary) == kSaveScreenFailed) return;
    SetQuitRequested(1);
}
