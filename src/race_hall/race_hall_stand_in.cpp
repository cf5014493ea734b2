// Standing in, recording its call, until the race hall is built: it goes straight back.
#include "race_hall/race_hall.h"

#include "database/stand_ins.h"

void RunRaceHall() { RecordStandInCall("RunRaceHall"); }
