// The player's turn: phase 0 of every week.
#include "database/calendar.h"
#include "database/game_state.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "game/close_question.h"
#include "game/home_screen.h"
#include "game/turn_loop.h"
#include "game/weekly_turn.h"
#include "management/visits.h"
#include "ui/ambient_sounds.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"

namespace {
constexpr int32_t kCharacterEventGroup = 2;
}

void RunHomeTurn()
{
    // The week of a game just loaded already ran before it was saved.
    const bool weekDue = !IsJustLoaded() && !GetHomeTurnRestart();
    if (weekDue) RunTurnPhase(kPhaseWeeklyTurn, RunWeeklyTurn);
    // The search follows the weekly turn, so it sees the state that turn leaves behind. Without a
    // due week, -1 stands for no event.
    int32_t eventIndex = weekDue ? g_EventManager.FindEligibleEvent(kCharacterEventGroup, 0) : -1;
    g_AudioSystem.ChangeBgm(int(GetCurrentSeason()), 1, 0);
    ResetAmbientSounds();
    for (;;) {
        ShowHomeScreen(!IsAutoAdvanceActive(), eventIndex);
        SetJustLoaded(0);
        SetHomeTurnRestart(0);
        // Auto-advance leaves this at 0, so the switch returns after a single pass without waiting
        // for input.
        int32_t result = 0;
        if (IsAutoAdvanceActive()) {
            g_HomeScreen.PinMoneyPanel();
            Panel::HideAllChildPanels(g_HomeScreen, 1, 1);
            AskHeldCloseQuestion();
        } else {
            // The loop started on the next line runs one level deeper than the present one.
            // Afterwards -1 marks that no home loop is running.
            SetHomeLoopDepth(g_ModalDepth + 1);
            result = ModalLoop::Run(g_MainWindowHandle);
            SetHomeLoopDepth(-1);
        }
        CloseHomeScreenToBackdrop(1, 0);
        StopAmbientSounds();
        switch (result) {
        case 0:
            return;
        case 1:
            RunFarmVisit(g_HomeScreen.SelectedFarm);
            break;
        case 2:
            RunTrainerVisit(g_HomeScreen.SelectedTrainer);
            break;
        case 3:
            RunOwnerVisit(g_HomeScreen.SelectedOwner);
            break;
        default:
            // An unknown result simply shows the home screen again.
            break;
        }
        // The event belongs to the first showing; after a visit the screen is built without one.
        eventIndex = -1;
    }
}
