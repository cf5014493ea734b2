// Standing in, recording its call with the race code, until the betting tickets exist: no bet
// was bought, nothing is paid and the advisor's window stays as it was.
#include "database/stand_ins.h"
#include "race/race_descriptor.h"
#include "race_week/bet_payout.h"

void ShowBetPayout(void (*)(PersonId)) { RecordStandInCall("ShowBetPayout", g_GameRaceDescriptor.GetRaceCode()); }
