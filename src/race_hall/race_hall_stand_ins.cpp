// Standing in, recording their calls, until the trial races and their titles are built: the trial
// run keeps only the horse and course class chosen on page 4, no level is run, and the title
// picker, the held titles and the records do nothing.
#include "database/game_state.h"
#include "database/stand_ins.h"
#include "framework/application.h"
#include "race_hall/race_hall.h"
#include "ui/modal_loop.h"

void InitTrialRun()
{
    RecordStandInCall("InitTrialRun");
    if (RaceHallScreen* s = GetRaceHallScreen()) s->trial = TrialRun{};
}

void RunTrialRaces()
{
    RecordStandInCall("RunTrialRaces");
    RaceHallScreen* screen = GetRaceHallScreen();
    if (!screen) return;
    // A custom race's field survives the visit.
    const HallEntrantList kept = g_HallEntrants;
    ClearHallEntrantList(g_HallEntrants);
    screen->trial.speaker = uint16_t(GetSelectedSpecialPerson());
    screen->ShowPage(4);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    screen->ClosePage();
    if (result != -1 && g_HallEntrants.count) screen->trial.horse = g_HallEntrants.records[0];
    g_HallEntrants = kept;
}

void OpenTrialTitlePicker() { RecordStandInCall("OpenTrialTitlePicker"); }
void CloseTrialTitlePicker() { RecordStandInCall("CloseTrialTitlePicker"); }
int32_t HitHeldTitleRow(const Point&) { return -1; }
void ToggleHeldMark(uint32_t slot) { RecordStandInCall("ToggleHeldMark", slot); }
int IsHeldMarked(uint32_t) { return 0; }
void DrawHeldTitles() { RecordStandInCall("DrawHeldTitles"); }
void TakeMarkedTitles() { RecordStandInCall("TakeMarkedTitles"); }
void ReturnMarkedTitles() { RecordStandInCall("ReturnMarkedTitles"); }
void ShowTrialRecords() { RecordStandInCall("ShowTrialRecords"); }
