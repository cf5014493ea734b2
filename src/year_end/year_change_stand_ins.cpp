// Standing in, each recording its call, until the year change's steps of the other year-end
// modules are built.
#include "database/stand_ins.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

uint16_t GetYearChangeNameWord(uint32_t) { return 0xFFFF; }

void ClearYearEndSlots() { RecordStandInCall("ClearYearEndSlots"); }

void ShowYearEndStudLists() { RecordStandInCall("ShowYearEndStudLists"); }
void ChooseYoungHorsesToKeep() { RecordStandInCall("ChooseYoungHorsesToKeep"); }
void OfferBroodmaresToPlayer() { RecordStandInCall("OfferBroodmaresToPlayer"); }
void OfferStallionsToPlayer() { RecordStandInCall("OfferStallionsToPlayer"); }
void ThinPlayerMares() { RecordStandInCall("ThinPlayerMares"); }
void ThinPlayerStallions() { RecordStandInCall("ThinPlayerStallions"); }
void RunYearChangePersons() { RecordStandInCall("RunYearChangePersons"); }
void ChoosePlayerTrainers() { RecordStandInCall("ChoosePlayerTrainers"); }
void AssignYoungHorseTrainers() { RecordStandInCall("AssignYoungHorseTrainers"); }
void RetireRivalOwners() { RecordStandInCall("RetireRivalOwners"); }
void GainRearingExperience() { RecordStandInCall("GainRearingExperience"); }
