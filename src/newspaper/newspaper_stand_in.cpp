// Standing in, each recording its call, until the results-abroad page exists.
#include "database/stand_ins.h"
#include "newspaper/newspaper_pages.h"
#include "newspaper/newspaper_viewer.h"

int IsRaceNewsSlotAvailable(NewspaperViewer&, int32_t slot)
{
    RecordStandInCall("IsRaceNewsSlotAvailable", slot);
    return 1;
}
