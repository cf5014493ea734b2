// Standing in, each recording its call, until the stories and records of the paper exist: the
// schedule, milestone, race-news and results blocks draw nothing; each record section
// shows its heading, so the records page already stacks its five sections.
#include "database/stand_ins.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "newspaper/newspaper_sections.h"
#include "newspaper/newspaper_viewer.h"

namespace {

constexpr int32_t kStandInSectionHeight = 40;

int32_t DrawStandInSectionHeading(NewspaperViewer& viewer, int32_t y, int32_t image)
{
    g_ImageCache.DrawImage(image, 8, y, 4, viewer.PageCanvas(), 0);
    return kStandInSectionHeight;
}

}  // namespace

int32_t DrawScheduleBlock(NewspaperViewer&, int32_t y)
{
    RecordStandInCall("DrawScheduleBlock", uint32_t(y));
    return 0;
}

int32_t DrawWinMilestoneBlock(NewspaperViewer&, int32_t y)
{
    RecordStandInCall("DrawWinMilestoneBlock", uint32_t(y));
    return 0;
}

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

int32_t DrawHorseRecordsSection(NewspaperViewer& viewer, int32_t y)
{
    RecordStandInCall("DrawHorseRecordsSection", uint32_t(y));
    return DrawStandInSectionHeading(viewer, y, 278);
}

int32_t DrawStallionRecordsSection(NewspaperViewer& viewer, int32_t y)
{
    RecordStandInCall("DrawStallionRecordsSection", uint32_t(y));
    return DrawStandInSectionHeading(viewer, y, 279);
}

int32_t DrawYearRecordsSectionA(NewspaperViewer& viewer, int32_t y)
{
    RecordStandInCall("DrawYearRecordsSectionA", uint32_t(y));
    return DrawStandInSectionHeading(viewer, y, 280);
}

int32_t DrawYearRecordsSectionB(NewspaperViewer& viewer, int32_t y)
{
    RecordStandInCall("DrawYearRecordsSectionB", uint32_t(y));
    return DrawStandInSectionHeading(viewer, y, 281);
}

int32_t DrawPayoutRecordsSection(NewspaperViewer& viewer, int32_t y)
{
    RecordStandInCall("DrawPayoutRecordsSection", uint32_t(y));
    return DrawStandInSectionHeading(viewer, y, 282);
}
