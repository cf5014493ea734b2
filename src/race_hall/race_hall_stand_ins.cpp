// Standing in, recording their calls, until the trial races and the replays are built: the
// trial run has no state, the trial races and the replay menu go straight back, and a replay is
// never saved (the player "gave up" its file dialog).
#include "database/stand_ins.h"
#include "race_hall/race_hall.h"

void InitTrialRun() { RecordStandInCall("InitTrialRun"); }
void RunTrialRaces() { RecordStandInCall("RunTrialRaces"); }
void RunReplayMenu() { RecordStandInCall("RunReplayMenu"); }
int SaveReplayFile()
{
    RecordStandInCall("SaveReplayFile");
    return 2;
}
