#include "race_week/race_venue_picture.h"

#include "framework/picture_archive.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"

void DrawRaceVenuePicture(Canvas* canvas)
{
    // The race just run, as the engine saw it; the weekly game's before any race has run.
    const RaceDescriptor& race = g_RaceEngine.Descriptor ? *g_RaceEngine.Descriptor : g_GameRaceDescriptor;
    const RaceConditions& c = RaceDescriptor::conditions;
    uint32_t picture = 14;
    if (race.IsInJapan()) picture = (c.CourseFlags & kCourseAlternateScene) ? 16 : 15;
    else if (race.IsInNorthAmerica()) picture = 18;
    else if (c.Track == 50) picture = 17;
    g_PictureArchive6.DrawPicture(picture, 0, 0, 0, canvas);
}
