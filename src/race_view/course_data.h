// The course data of FRLDATAE.FRL: the marker's path over the course map and the scenery
// segments of the course strip, loaded for the race's track. Standing in until the course data
// is built: nothing is read, the marker has no path and the map is not drawn.
#pragma once

#include <cstdint>

class Surface;

inline constexpr uint32_t kNoMarkerPoint = 255;

// A point of the marker's path on the 232 x 132 course map.
struct MarkerPathPoint {
    int16_t x = 0, y = 0;
    int16_t distance = 0;  // metres still to run
    uint16_t next = 0;
};

// The race's track record and the marker's first point; on the user-interface thread while the
// loader runs.
void LoadRaceCourseData();
// The course map with the marker, in the bottom panel on full frames.
void DrawTrackMarker(Surface& surface);
