// Standing in, recording its call, until the owner name editor is built: it changes nothing.
#include "database/stand_ins.h"
#include "screens/info/owner_window.h"

void RunOwnerNameEditor(uint32_t owner) { RecordStandInCall("RunOwnerNameEditor", owner); }
