// Standing in, each recording its call, until the rest of the newspaper exists: the ticker has
// one line naming the week; the schedule and milestone stories find nothing and write no
// headline.
#include "database/calendar.h"
#include "database/stand_ins.h"
#include "framework/formatted_print.h"
#include "newspaper/newspaper.h"
#include "newspaper/newspaper_pages.h"
#include "newspaper/newspaper_viewer.h"

int32_t BuildTickerLines(char (*lines)[kNewsLineSize])
{
    RecordStandInCall("BuildTickerLines");
    FormatToBuffer(lines[0], "%u年目　%u月第%u週のニュース", GetGameYear() + 1, GetCurrentMonth() + 1,
                   GetCurrentWeekOfMonth() + 1);
    return 1;
}

int IsRaceNewsSlotAvailable(NewspaperViewer&, int32_t slot)
{
    RecordStandInCall("IsRaceNewsSlotAvailable", slot);
    return 1;
}


void GatherMeetingFeature(NewspaperViewer&, uint32_t track, uint32_t meeting, uint32_t, uint32_t, uint32_t, uint32_t,
                          uint32_t, uint32_t, uint32_t)
{
    RecordStandInCall("GatherMeetingFeature", track * 10 + meeting);
}

void GatherDebutSeasonFeature(NewspaperViewer&, uint32_t variant, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                              uint32_t, uint32_t, uint32_t, uint32_t, uint32_t index)
{
    RecordStandInCall("GatherDebutSeasonFeature", variant * 10 + index);
}

int GatherWinMilestoneStory(NewspaperViewer&)
{
    RecordStandInCall("GatherWinMilestoneStory");
    return 0;
}
