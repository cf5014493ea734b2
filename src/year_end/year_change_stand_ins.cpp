// Standing in, each recording its call, until the awards and the year change's steps of the
// other year-end modules are built. The two filling steps end their departing lists empty, so
// that the steps reading them free nobody.
#include "database/stand_ins.h"
#include "database/stallions.h"
#include "database/broodmares.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

uint16_t GetYearChangeNameWord(uint32_t) { return 0xFFFF; }

void RunAwardsCeremony() { RecordStandInCall("RunAwardsCeremony"); }
void ClearYearEndSlots() { RecordStandInCall("ClearYearEndSlots"); }

void TryFoundSireLine() { RecordStandInCall("TryFoundSireLine"); }
void AgeBroodmares(uint16_t* departing)
{
    RecordStandInCall("AgeBroodmares");
    departing[0] = kBroodmareNone;
}
void AgeStallions(uint16_t* departing)
{
    RecordStandInCall("AgeStallions");
    departing[0] = kStallionNone;
}
void MakeNewBroodmares(const uint16_t*) { RecordStandInCall("MakeNewBroodmares"); }
void MakeNewStallions(const uint16_t*) { RecordStandInCall("MakeNewStallions"); }
void ShowYearEndStudLists() { RecordStandInCall("ShowYearEndStudLists"); }
void ChooseYoungHorsesToKeep() { RecordStandInCall("ChooseYoungHorsesToKeep"); }
void UpdateStallionYear() { RecordStandInCall("UpdateStallionYear"); }
void UpdateBroodmarePrices() { RecordStandInCall("UpdateBroodmarePrices"); }
void OfferBroodmaresToPlayer() { RecordStandInCall("OfferBroodmaresToPlayer"); }
void OfferStallionsToPlayer() { RecordStandInCall("OfferStallionsToPlayer"); }
void ThinPlayerMares() { RecordStandInCall("ThinPlayerMares"); }
void ThinPlayerStallions() { RecordStandInCall("ThinPlayerStallions"); }
void RunYearChangePersons() { RecordStandInCall("RunYearChangePersons"); }
void ChoosePlayerTrainers() { RecordStandInCall("ChoosePlayerTrainers"); }
void AssignYoungHorseTrainers() { RecordStandInCall("AssignYoungHorseTrainers"); }
void RetireRivalOwners() { RecordStandInCall("RetireRivalOwners"); }
void ChooseCareerRemarks() { RecordStandInCall("ChooseCareerRemarks"); }
void GainRearingExperience() { RecordStandInCall("GainRearingExperience"); }
