// Standing in, recording its call, until the betting tickets exist: no bet was bought, nothing
// is paid and the advisor's window stays as it was.
#include "database/stand_ins.h"
#include "race_week/bet_payout.h"

void ShowBetPayout(void (*)(PersonId)) { RecordStandInCall("ShowBetPayout"); }
