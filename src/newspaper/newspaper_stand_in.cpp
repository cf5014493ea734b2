// Standing in, each recording its call, until the newspaper exists: the viewer opens and
// closes, and the ticker has one line naming the week.
#include "database/calendar.h"
#include "database/stand_ins.h"
#include "framework/formatted_print.h"
#include "newspaper/newspaper.h"
#include "screens/lists/list_screens.h"

void RunNewspaper()
{
    RecordStandInCall("RunNewspaper");
    OpenAndCloseStandInScreen("新聞");
}

int32_t BuildTickerLines(char (*lines)[kNewsLineSize])
{
    RecordStandInCall("BuildTickerLines");
    FormatToBuffer(lines[0], "%u年目　%u月第%u週のニュース", GetGameYear() + 1, GetCurrentMonth() + 1,
                   GetCurrentWeekOfMonth() + 1);
    return 1;
}
