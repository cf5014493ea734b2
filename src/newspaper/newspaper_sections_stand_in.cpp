// Standing in, each recording its call, until the results abroad exist: their blocks draw nothing.
#include "database/stand_ins.h"
#include "newspaper/newspaper_sections.h"
#include "newspaper/newspaper_viewer.h"

int32_t DrawPage5FirstBlock(NewspaperViewer&, int32_t y)
{
    RecordStandInCall("DrawPage5FirstBlock", uint32_t(y));
    return 0;
}

int32_t DrawPage5SecondBlock(NewspaperViewer&, int32_t y)
{
    RecordStandInCall("DrawPage5SecondBlock", uint32_t(y));
    return 0;
}
