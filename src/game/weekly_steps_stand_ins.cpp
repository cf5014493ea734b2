// Standing in, each recording its call, until the weekly steps of their modules are built.
#include "database/stand_ins.h"
#include "game/horse_care.h"
#include "game/monthly_turn.h"
#include "game/special_races.h"
#include "game/young_horse_distribution.h"

void RunHorseCarePass() { RecordStandInCall("RunHorseCarePass"); }
void ReportAilingHorses() { RecordStandInCall("ReportAilingHorses"); }
void ApplyPlannedRests() { RecordStandInCall("ApplyPlannedRests"); }
void DistributeFoals() { RecordStandInCall("DistributeFoals"); }
void DistributeYoungHorses() { RecordStandInCall("DistributeYoungHorses"); }
void RunMonthlyTurn() { RecordStandInCall("RunMonthlyTurn"); }
void SelectPointsInvitee() { RecordStandInCall("SelectPointsInvitee"); }
void SelectOverseasInvitees() { RecordStandInCall("SelectOverseasInvitees"); }
void RunFanVoteA() { RecordStandInCall("RunFanVoteA"); }
void RunFanVoteB() { RecordStandInCall("RunFanVoteB"); }
