// Standing in, recording its calls, until the trial runner page is built: the runner page runs
// the own horse in its natural style.
#include "database/stand_ins.h"
#include "race_hall/race_hall.h"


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
