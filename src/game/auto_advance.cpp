// Standing in, each recording its call, until the auto-advance panel and its dialog exist.
#include "game/auto_advance.h"

#include "database/stand_ins.h"

int OpenAutoAdvancePanel()
{
    RecordStandInCall("OpenAutoAdvancePanel");
    return 0;
}
void CloseAutoAdvancePanel() { RecordStandInCall("CloseAutoAdvancePanel"); }
void RaiseAutoAdvancePanel() { RecordStandInCall("RaiseAutoAdvancePanel"); }
void PlayAutoAdvanceWeekStart() { RecordStandInCall("PlayAutoAdvanceWeekStart"); }
void PlayAutoAdvanceResults() { RecordStandInCall("PlayAutoAdvanceResults"); }

int RunAutoAdvanceDialog()
{
    RecordStandInCall("RunAutoAdvanceDialog");
    return 0;
}
