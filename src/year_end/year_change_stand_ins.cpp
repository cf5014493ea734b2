// Standing in, each recording its call, until the year change's steps of the other year-end
// modules are built.
#include "database/stand_ins.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

void ShowYearEndStudLists() { RecordStandInCall("ShowYearEndStudLists"); }
void OfferBroodmaresToPlayer() { RecordStandInCall("OfferBroodmaresToPlayer"); }
void OfferStallionsToPlayer() { RecordStandInCall("OfferStallionsToPlayer"); }
void ThinPlayerMares() { RecordStandInCall("ThinPlayerMares"); }
void ThinPlayerStallions() { RecordStandInCall("ThinPlayerStallions"); }
void RunYearChangePersons() { RecordStandInCall("RunYearChangePersons"); }
void RetireRivalOwners() { RecordStandInCall("RetireRivalOwners"); }
void GainRearingExperience() { RecordStandInCall("GainRearingExperience"); }
