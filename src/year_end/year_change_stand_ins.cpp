// Standing in, each recording its call, until the awards and the year change's steps of the
// other year-end modules are built.
#include "database/stand_ins.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

uint16_t GetYearChangeNameWord(uint32_t) { return 0xFFFF; }

void RunAwardsCeremony() { RecordStandInCall("RunAwardsCeremony"); }
void ClearYearEndSlots() { RecordStandInCall("ClearYearEndSlots"); }

void ChooseYoungHorsesToKeep() { RecordStandInCall("ChooseYoungHorsesToKeep"); }
void ChoosePlayerTrainers() { RecordStandInCall("ChoosePlayerTrainers"); }
void AssignYoungHorseTrainers() { RecordStandInCall("AssignYoungHorseTrainers"); }
void ChooseCareerRemarks() { RecordStandInCall("ChooseCareerRemarks"); }
