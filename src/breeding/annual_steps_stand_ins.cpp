// Standing in, each recording its call, until the conception checks are built.
#include "breeding/annual_steps.h"

#include "database/stand_ins.h"

void RunMonthlyConceptionStep(uint32_t kind) { RecordStandInCall("RunMonthlyConceptionStep", kind); }
