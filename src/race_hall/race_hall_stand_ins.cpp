// Standing in, recording their calls, until the trial titles and the trial runner page are built:
// no title is ever awarded, the title picker, the held titles and the records do nothing, and the
// runner page runs the own horse in its natural style.
#include "database/stand_ins.h"
#include "race_hall/race_hall.h"

void OpenTrialTitlePicker() { RecordStandInCall("OpenTrialTitlePicker"); }
void CloseTrialTitlePicker() { RecordStandInCall("CloseTrialTitlePicker"); }
int32_t HitHeldTitleRow(const Point&) { return -1; }
void ToggleHeldMark(uint32_t slot) { RecordStandInCall("ToggleHeldMark", slot); }
int IsHeldMarked(uint32_t) { return 0; }
void DrawHeldTitles() { RecordStandInCall("DrawHeldTitles"); }
void TakeMarkedTitles() { RecordStandInCall("TakeMarkedTitles"); }
void ReturnMarkedTitles() { RecordStandInCall("ReturnMarkedTitles"); }
void ShowTrialRecords() { RecordStandInCall("ShowTrialRecords"); }

int32_t PickAwardTitle()
{
    RecordStandInCall("PickAwardTitle");
    return kTrialNoTitle;
}

void AwardTrialTitle(int32_t title) { RecordStandInCall("AwardTrialTitle", uint32_t(title)); }

const char* GetTrialTitleText(int32_t) { return ""; }

void PrepareTrialRunnerChoice()
{
    RecordStandInCall("PrepareTrialRunnerChoice");
    if (RaceHallScreen* s = GetRaceHallScreen()) {
        s->trial.runnerMode = 1;
        s->trial.runningStyle = int32_t(s->trial.horse.card.GetDefaultStyle());
        s->trial.styleSelectable = 1;
    }
}

void FinishTrialRunnerPage()
{
    RecordStandInCall("FinishTrialRunnerPage");
    if (RaceHallScreen* s = GetRaceHallScreen()) g_HallEntrants.records[0] = s->trial.horse;
}
