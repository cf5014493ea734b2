#include "database/race_calendar.h"

#include "database/stand_ins.h"

void AllocRaceTables() { RecordStandInCall("AllocRaceTables"); }
void FreeRaceTables() { RecordStandInCall("FreeRaceTables"); }
