// Standing in, recording its call, until the race days are built: no race is run.
#include "race_week/race_newspaper.h"

#include "database/game_state.h"
#include "database/stand_ins.h"

void RunRaceNewspaper() { RecordStandInCall("RunRaceNewspaper", GetWeekPhase()); }
