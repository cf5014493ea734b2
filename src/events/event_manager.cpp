#include "events/event_manager.h"

#include "database/stand_ins.h"

void SetUpEventManager() { RecordStandInCall("SetUpEventManager"); }
