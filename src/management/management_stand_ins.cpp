// Standing in, each recording its call, until the facilities, the visits and the system menu's
// screens are built: those screens open and close.
#include "database/stand_ins.h"
#include "management/facilities.h"
#include "management/player_menus.h"
#include "management/visits.h"
#include "screens/lists/list_screens.h"

void UpdateFacilitiesWeekly() { RecordStandInCall("UpdateFacilitiesWeekly"); }
void RunFarmVisit(uint32_t farm) { RecordStandInCall("RunFarmVisit", farm); }
void RunTrainerVisit(uint32_t trainer) { RecordStandInCall("RunTrainerVisit", trainer); }
void RunOwnerVisit(uint32_t owner) { RecordStandInCall("RunOwnerVisit", owner); }

void RunFacilitiesScreen(int complete)
{
    RecordStandInCall("RunFacilitiesScreen", complete);
    OpenAndCloseStandInScreen("施設");
}

void RunOwnerDataScreen()
{
    RecordStandInCall("RunOwnerDataScreen");
    OpenAndCloseStandInScreen("馬主データ");
}

void RunSettingsScreen()
{
    RecordStandInCall("RunSettingsScreen");
    OpenAndCloseStandInScreen("環境設定");
}

void RunEndingViewer()
{
    RecordStandInCall("RunEndingViewer");
    OpenAndCloseStandInScreen("エンディング");
}

