// Standing in, recording its call, until the trainer placement exists.
#include "breeding/trainer_placement.h"
#include "database/stand_ins.h"

void RunTrainerPlacement() { RecordStandInCall("RunTrainerPlacement"); }
