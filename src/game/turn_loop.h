// The running game: the phases of each week in turn (the weekdays with the player's turn, the
// Saturday and the Sunday race days), and the calendar carried on after each phase, with the
// month end after the Sunday of a month's last week and the awards and the year change after
// the year's last period. The game ends when the year counter reaches 10000 or on a quit.
#pragma once

#include <cstdint>

// Runs phases until the game ends.
void RunTurnLoop();
// One phase on; from phase 2 the week, from week 3 the period, from period 12 the year.
void AdvanceCalendar();
void AdvanceCalendarWeek();
void AdvanceCalendarPeriod();
// 1 when the year counter is 10000: the ending was announced and the quit request is set.
int CheckGameEnd();

// ---- Watching the loop (the headless runs of whole years; nothing of it is saved) ------------

enum TurnPhase : uint32_t {
    kPhaseWeeklyTurn,  // the world's week, inside the player's turn
    kPhaseRaceDay,     // a Saturday or Sunday
    kPhaseHooks,       // the steps after the player's turn
    kPhaseMonthEnd,
    kPhaseYearEnd,     // the awards and the year change
    kTurnPhases,
};

class TurnLoopObserver {
public:
    virtual ~TurnLoopObserver() = default;
    virtual void BeginPhase(TurnPhase) {}
    virtual void EndPhase(TurnPhase) {}
    // After each calendar step of the loop, before the end check.
    virtual void AfterAdvanceCalendar() {}
};

// At most one observer; null removes it.
void SetTurnLoopObserver(TurnLoopObserver* observer);

// Runs f as the phase, told to the observer.
template <typename F>
void RunTurnPhase(TurnPhase phase, F&& f);

// ---- Implementation detail ---------------------------------------------------------------------

extern TurnLoopObserver* g_TurnLoopObserver;

template <typename F>
void RunTurnPhase(TurnPhase phase, F&& f)
{
    if (g_TurnLoopObserver) g_TurnLoopObserver->BeginPhase(phase);
    f();
    if (g_TurnLoopObserver) g_TurnLoopObserver->EndPhase(phase);
}
