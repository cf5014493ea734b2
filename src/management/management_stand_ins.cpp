// Standing in, each recording its call, until the registration, the facilities, the visits and
// the system menu's screens are built: those screens open and close, and quitting asks with a
// yes/no box. The registration stores what a player registering would: the names, and farm 41
// with a scenery that the home screen's tables know.
#include "database/farms.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/owners.h"
#include "database/stand_ins.h"
#include "framework/application.h"
#include "management/facilities.h"
#include "management/player_menus.h"
#include "management/registration.h"
#include "management/visits.h"
#include "screens/lists/list_screens.h"
#include "ui/popup_box.h"

namespace {
int g_RegistrationResult = 1;
}

void SetRegistrationStandInResult(int result) { g_RegistrationResult = result; }

int StartNewGame()
{
    RecordStandInCall("StartNewGame");
    LoadInitialWorld();
    if (!g_RegistrationResult) return 0;
    SetOwnerFamilyName(kPlayerOwner, "競馬");
    SetOwnerGivenName(kPlayerOwner, "一郎");
    SetOwnerFarm(kPlayerOwner, kPlayerFarm);
    SetFarmName(kPlayerFarm, "ファーロンガ");
    SetFarmScenery(kPlayerFarm, 0);
    return 1;
}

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

void ConfirmQuit()
{
    RecordStandInCall("ConfirmQuit");
    // No text: the yes button comes up under the cursor.
    if (ConfirmBox(nullptr, 2, g_MainWindowHandle)) SetQuitRequested(1);
}
