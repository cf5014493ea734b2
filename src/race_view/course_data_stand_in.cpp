// Standing in until the course data of FRLDATAE.FRL is built: the load is recorded and leaves
// the marker without a path; the map is not drawn.
#include "database/stand_ins.h"
#include "race_view/course_data.h"
#include "race_view/race_scene.h"

void LoadRaceCourseData()
{
    RecordStandInCall("LoadRaceCourseData");
    g_RaceScene.MarkerPrevious = nullptr;
    g_RaceScene.MarkerIndex = kNoMarkerPoint;
}

void DrawTrackMarker(Surface&) {}
