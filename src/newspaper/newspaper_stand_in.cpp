// Standing in, each recording its call, until the rest of the newspaper exists: the ticker has
// one line naming the week; the feature page shows the week's title in its block; the other
// pages are blank; the race news, the schedule and
// milestone stories find nothing and write no headline.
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

// The week's story: its title in a frame as tall as its layout's block.
int32_t DrawWeeklyFeaturePage(NewspaperViewer& viewer)
{
    RecordStandInCall("DrawWeeklyFeaturePage");
    if (!viewer.GetCache() || !viewer.IsHeadlineSet(kHeadlineFeature) || viewer.featureHeight <= 0) return kPageAreaH;
    constexpr int32_t kTop = 4;
    Canvas* c = viewer.PageCanvas();
    c->FillRect(8, kTop + 27, 472, viewer.featureHeight - 27, 1, 0, 0x3A6B);
    c->SetTextColour(4, 1057, 1057);
    c->PrintText(16, kTop + 32, viewer.GetCache()->headlineTexts[kHeadlineFeature], 0xFFFF);
    return viewer.featureHeight;
}

int32_t DrawRaceNewsPage(NewspaperViewer&, int32_t page)
{
    RecordStandInCall("DrawRaceNewsPage", page);
    return kPageAreaH;
}

int32_t DrawRaceCalendarPage(NewspaperViewer&)
{
    RecordStandInCall("DrawRaceCalendarPage");
    return kPageAreaH;
}

int32_t DrawHorseListPage(NewspaperViewer&, int32_t page)
{
    RecordStandInCall("DrawHorseListPage", page);
    return kPageAreaH;
}

int32_t DrawRankingPage(NewspaperViewer&, int32_t page)
{
    RecordStandInCall("DrawRankingPage", page);
    return kPageAreaH;
}

int32_t DrawSireLineSharePage(NewspaperViewer&, int32_t page)
{
    RecordStandInCall("DrawSireLineSharePage", page);
    return kPageAreaH;
}

int32_t DrawRecordsPage(NewspaperViewer&)
{
    RecordStandInCall("DrawRecordsPage");
    return kPageAreaH;
}

int32_t DrawWeeklyAbilityRankingPage(NewspaperViewer&)
{
    RecordStandInCall("DrawWeeklyAbilityRankingPage");
    return kPageAreaH;
}

int32_t DrawBlankPage(NewspaperViewer&)
{
    RecordStandInCall("DrawBlankPage");
    return kPageAreaH;
}

void BuildRaceNews(NewspaperViewer& viewer)
{
    RecordStandInCall("BuildRaceNews");
    viewer.MarkListBuilt(1);
}

void BuildSecondNewsList(NewspaperViewer& viewer)
{
    RecordStandInCall("BuildSecondNewsList");
    viewer.MarkListBuilt(2);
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
