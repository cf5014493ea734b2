// Standing in, recording its call, until the racing gear editor exists.
#include "breeding/horse_commands.h"
#include "database/stand_ins.h"

void RunGearEditor(uint32_t horse) { RecordStandInCall("RunGearEditor", horse); }
