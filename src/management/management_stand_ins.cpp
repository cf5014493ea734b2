// Standing in, each recording its call, until the facilities and the system menu's
// screens are built: those screens open and close.
#include "database/stand_ins.h"
#include "management/facilities.h"
#include "management/player_menus.h"
#include "screens/lists/list_screens.h"

void UpdateFacilitiesWeekly() { RecordStandInCall("UpdateFacilitiesWeekly"); }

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

