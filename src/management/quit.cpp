#include "database/game_state.h"
#include "framework/application.h"
#include "management/player_menus.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/save_screens.h"

namespace {
constexpr int32_t kYesNo = 2;
}

void ConfirmQuit()
{
    const PersonId secretary = GetSelectedSpecialPersonId();
    g_MessageWindow.Open(secretary, nullptr, g_MainWindowHandle);
    if (!g_MessageWindow.Ask(GetMessageText(msg::kQuitAsk), kYesNo, 1)) {
        g_MessageWindow.Close();
        return;
    }
    const int saveFirst = g_MessageWindow.Ask(GetMessageText(msg::kQuitSaveFirstAsk), kYesNo, 1);
    g_MessageWindow.Close();
    // A save that failed keeps the game: the player was told, and what was played is not lost.
    if (saveFirst && RunSaveScreen(secretary) == kSaveScreenFailed) return;
    SetQuitRequested(1);
}
