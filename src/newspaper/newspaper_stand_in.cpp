// Standing in, each recording its call, until the race news exists: it finds nothing and writes
// no headline.
#include "database/stand_ins.h"
#include "newspaper/newspaper_pages.h"
#include "newspaper/newspaper_viewer.h"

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
