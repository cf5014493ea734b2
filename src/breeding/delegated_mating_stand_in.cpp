// Standing in, recording its call with the kind, until the mating of the player's mares exists:
// nothing is asked and no mare is mated.
#include "breeding/delegated_mating.h"

#include "database/stand_ins.h"

void RunDelegatedMating(uint32_t kind) { RecordStandInCall("RunDelegatedMating", kind); }
