// Standing in, recording their calls, until the trial races are built: the trial run has no
// state and the trial races go straight back.
#include "database/stand_ins.h"
#include "race_hall/race_hall.h"

void InitTrialRun() { RecordStandInCall("InitTrialRun"); }
void RunTrialRaces() { RecordStandInCall("RunTrialRaces"); }
