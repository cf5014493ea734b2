// Standing in, each recording its call, until the awards and the year change's steps of the
// other year-end modules are built.
#include "database/stand_ins.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

void RunAwardsCeremony() { RecordStandInCall("RunAwardsCeremony"); }

void ShowYearEndStudLists() { RecordStandInCall("ShowYearEndStudLists"); }
void OfferBroodmaresToPlayer() { RecordStandInCall("OfferBroodmaresToPlayer"); }
void OfferStallionsToPlayer() { RecordStandInCall("OfferStallionsToPlayer"); }
void ThinPlayerMares() { RecordStandInCall("ThinPlayerMares"); }
void ThinPlayerStallions() { RecordStandInCall("ThinPlayerStallions"); }
void RunYearChangePersons() { RecordStandInCall("RunYearChangePersons"); }
void RetireRivalOwners() { RecordStandInCall("RetireRivalOwners"); }
void ChooseCareerRemarks() { RecordStandInCall("ChooseCareerRemarks"); }
void GainRearingExperience() { RecordStandInCall("GainRearingExperience"); }
