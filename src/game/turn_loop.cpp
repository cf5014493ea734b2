#include "game/turn_loop.h"

#include "database/calendar.h"
#include "database/game_state.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "game/auto_advance.h"
#include "game/close_question.h"
#include "game/home_screen.h"
#include "game/monthly_turn.h"
#include "game/weekly_hooks.h"
#include "race_week/race_newspaper.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "year_end/award_ceremony.h"
#include "year_end/year_change.h"

TurnLoopObserver* g_TurnLoopObserver = nullptr;

namespace {
constexpr uint32_t kLastPeriod = 12;
constexpr uint32_t kEndingYear = 10000;
constexpr uint32_t kLastYearWithChange = 9999;
}  // namespace

void SetTurnLoopObserver(TurnLoopObserver* observer) { g_TurnLoopObserver = observer; }

void RunTurnLoop()
{
    GameCloseScope closes;
    SetQuitRequested(0);
    for (;;) {
        const uint32_t phase = GetWeekPhase();
        if (phase == 0) {
            RunHomeTurn();
            // A game loaded from the home screen plays its own phase next: the week that was
            // left gets no hooks, no calendar step and no end check.
            if (GetHomeTurnRestart()) continue;
            if (IsQuitRequested()) break;
            RunTurnPhase(kPhaseHooks, RunWeeklyHooks);
        } else {
            RunTurnPhase(kPhaseRaceDay, RunRaceNewspaper);
            if (phase == 2) {
                if (IsAutoAdvanceActive()) PlayAutoAdvanceResults();
                if (IsLastWeekOfMonth()) {
                    RunTurnPhase(kPhaseMonthEnd, RunMonthlyTurn);
                    if (IsQuitRequested()) break;
                }
            }
        }
        AdvanceCalendar();
        if (g_TurnLoopObserver) g_TurnLoopObserver->AfterAdvanceCalendar();
        if (CheckGameEnd() && IsQuitRequested()) break;
    }
    g_AudioSystem.StopBgm(0);
    closes.End();
}

void AdvanceCalendar()
{
    if (GetWeekPhase() == 2) AdvanceCalendarWeek();
    AdvanceWeekPhase();
}

void AdvanceCalendarWeek()
{
    if (GetCurrentWeek() == 3) AdvanceCalendarPeriod();
    AdvanceWeek();
    // A home screen still up from the year change stays into the new year's first turn; its
    // date panel was drawn before the calendar moved.
    g_HomeScreen.RedrawMoneyBar();
}

void AdvanceCalendarPeriod()
{
    if (GetCurrentPeriod() == kLastPeriod) {
        RunTurnPhase(kPhaseYearEnd, [] {
            RunAwardsCeremony();
            // The last year only counts on: the world is not moved into a year that ends the game.
            if (GetGameYearMod10000() >= kLastYearWithChange)
                IncGameYearCounter();
            else
                RunYearChange();
        });
    }
    AdvancePeriod();
}

int CheckGameEnd()
{
    if (GetGameYearCounter() != kEndingYear) return 0;
    if (IsAutoAdvanceActive()) CancelAutoAdvance();
    CloseHomeScreenToBackdrop(1, 0);
    g_AudioSystem.StopBgm(0);
    ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(msg::kGameEndNotice), g_MainWindowHandle);
    SetQuitRequested(1);
    return 1;
}
