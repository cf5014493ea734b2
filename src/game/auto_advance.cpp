// Standing in, each recording its call, until the auto-advance panel exists.
#include "game/auto_advance.h"

#include "database/stand_ins.h"

void CloseAutoAdvancePanel() { RecordStandInCall("CloseAutoAdvancePanel"); }
void RaiseAutoAdvancePanel() { RecordStandInCall("RaiseAutoAdvancePanel"); }
void PlayAutoAdvanceWeekStart() { RecordStandInCall("PlayAutoAdvanceWeekStart"); }
void PlayAutoAdvanceResults() { RecordStandInCall("PlayAutoAdvanceResults"); }
