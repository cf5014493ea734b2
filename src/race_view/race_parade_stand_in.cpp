// Standing in until the parade and the winner's lap are built: recorded, not shown.
#include "database/stand_ins.h"
#include "race_view/race_parade.h"

void RunRaceParade() { RecordStandInCall("RunRaceParade"); }

void ShowWinnersLap() { RecordStandInCall("ShowWinnersLap"); }
