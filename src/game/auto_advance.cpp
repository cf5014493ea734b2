#include "game/auto_advance.h"

#include "database/stand_ins.h"

void CloseAutoAdvancePanel() { RecordStandInCall("CloseAutoAdvancePanel"); }
