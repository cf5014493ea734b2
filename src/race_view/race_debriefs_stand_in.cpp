// Standing in, each recording its call with the race code, until the debriefs exist: nothing is
// said and no picture is shown.
#include "database/stand_ins.h"
#include "race/race_descriptor.h"
#include "race/race_settlement.h"
#include "race_view/race_debriefs.h"

void ShowWinnerDebrief(const SettlementContext& context) { RecordStandInCall("ShowWinnerDebrief", context.descriptor.GetRaceCode()); }
void ShowRunnerDebrief(const SettlementContext& context) { RecordStandInCall("ShowRunnerDebrief", context.descriptor.GetRaceCode()); }
