// Standing in, each recording its call, until the facilities are built: the screen opens and
// closes.
#include "database/stand_ins.h"
#include "management/facilities.h"
#include "screens/lists/list_screens.h"

void UpdateFacilitiesWeekly() { RecordStandInCall("UpdateFacilitiesWeekly"); }

void RunFacilitiesScreen(int complete)
{
    RecordStandInCall("RunFacilitiesScreen", complete);
    OpenAndCloseStandInScreen("施設");
}
