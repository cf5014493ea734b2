// Standing in, each recording its call, until the weekly steps of their modules are built.
#include "database/stand_ins.h"
#include "game/special_races.h"

void SelectPointsInvitee() { RecordStandInCall("SelectPointsInvitee"); }
void SelectOverseasInvitees() { RecordStandInCall("SelectOverseasInvitees"); }
void RunFanVoteA() { RecordStandInCall("RunFanVoteA"); }
void RunFanVoteB() { RecordStandInCall("RunFanVoteB"); }
