// The courses: one model gives both the course maps of FRLDATAC.FRL (the tracks from above) and
// the records of FRLDATAE.FRL (the marker's path over the map, the course strip's scenery
// segments and the start table). Each map is a shape of its own, an oval with its straights and
// bends; the tracks that share a map share its shape, each with its own scale from the length of
// its home straight.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures.h"
#include "race_view/course_data.h"

namespace race_graphics {

// A racecourse as data/world/races/tracks.tsv gives it.
struct TrackSource {
    std::string name;
    uint32_t kind = 0;
    bool course[2] = {false, false};  // turf, dirt
    bool right[2] = {true, true};     // right-handed (the course word's direction bit)
    uint32_t straight[2] = {0, 0};    // metres
    std::vector<uint32_t> metres[2];  // the distances raced
};
std::vector<TrackSource> ReadTracks(const std::filesystem::path& racesFolder);
// The race hall's distances a track offers besides its calendar's.
std::vector<uint32_t> CourseDistances(const std::vector<TrackSource>& tracks, uint32_t track, uint32_t surface);

// The course map of an entry (499..562).
Bytes PaintCourseMap(uint32_t entry, const std::vector<TrackSource>& tracks);
// A track's record of the course file: its path, its segments and its start table.
struct CourseRecord {
    std::vector<MarkerPathPoint> path;
    std::vector<CourseSegment> segments;
    uint8_t start[kStartTableBytes];
    CourseRecord();
};
// The file of the 67 records: the headers, then each record's points, segments and start table.
Bytes WriteCourseFile(const std::vector<CourseRecord>& records);
// FRLDATAE.FRL.
Bytes BuildCourseFile(const std::vector<TrackSource>& tracks);

}  // namespace race_graphics
