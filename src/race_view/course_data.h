// The course data of FRLDATAE.FRL: for each racecourse the path of the marker over the course map
// and the scenery segments of the course strip, with a start table that says where a race of a
// surface and distance enters both chains; the loaded track's tables, the marker over the map in
// the bottom panel, and the course test of the race hall.
//
// FRLDATAE.FRL, little-endian: 67 track headers of 20 bytes (path offset, path count, segment
// offset, segment count, start table offset; offsets from the file's start), then the records.
// A path point is 8 bytes (x, y on the 232 x 132 map, metres still to run, index of the next
// point); a segment 4 (position in metres still to run, kind, index of the next segment, 255 the
// end); the start table 112 (for surface s and distance index d, bytes 56 s + 2 d: the first path
// point and the first segment of the race, 255 none).
#pragma once

#include <cstdint>

class Surface;

inline constexpr uint32_t kCourseFileTracks = 67;
inline constexpr uint32_t kCourseHeaderBytes = 20;
inline constexpr uint32_t kPathPointBytes = 8, kSegmentBytes = 4;
inline constexpr uint32_t kCourseDistances = 28;
inline constexpr uint32_t kStartTableBytes = 2 * 2 * kCourseDistances;  // 112
inline constexpr uint32_t kMaxPathPoints = 100, kMaxSegments = 50;
inline constexpr uint32_t kNoMarkerPoint = 255;
inline constexpr uint8_t kNoCourseEntry = 255;
inline constexpr const char* kCourseFileName = "FRLDATAE.FRL";

// A point of the marker's path on the 232 x 132 course map.
struct MarkerPathPoint {
    int16_t x = 0, y = 0;
    int16_t distance = 0;  // metres still to run
    uint16_t next = 0;
};

// Scenery segment kinds: plain (the strip's own pictures by position) and the grandstand's ends
// and middle; other kinds name a strip picture.
enum CourseSegmentKind : uint8_t { kSegmentPlain = 0, kSegmentStandsEnd = 3, kSegmentStands = 4, kSegmentStandsOtherEnd = 5 };

struct CourseSegment {
    int16_t position = 0;  // metres still to run where the segment begins
    uint8_t kind = kSegmentPlain;
    uint8_t next = kNoCourseEntry;
};

// The loaded track's tables.
struct CourseTables {
    MarkerPathPoint path[kMaxPathPoints];
    CourseSegment segments[kMaxSegments];
    uint32_t pathCount = 0;
    uint32_t segmentCount = 0;
    uint8_t start[kStartTableBytes] = {};
};
extern CourseTables g_CourseTables;

inline constexpr uint32_t StartTableOffset(uint32_t surface, uint32_t distanceIndex)
{
    return 56 * (surface ? 1 : 0) + 2 * (distanceIndex < kCourseDistances ? distanceIndex : 0);
}

// The track's record into the tables: 0 for a track of 67 or more (nothing read, the tables
// empty); otherwise 1,
// the program ending through FatalFileOpenError when the file is missing. A record that claims
// more than 100 points or 50 segments gives its first 100 and 50; a part that lies outside the
// file is not read (no points, no segments, every start 255).
int LoadCourseFile(uint32_t track);
// The race's track record and the marker at its first point; on the user-interface thread while
// the loader runs.
void LoadRaceCourseData();
// The start table's first path point and first segment of a surface and distance (255 none).
uint32_t GetCourseFirstPoint(uint32_t surface, uint32_t distanceIndex);
uint32_t GetCourseFirstSegment(uint32_t surface, uint32_t distanceIndex);
// The course map with the marker, in the bottom panel on full frames.
void DrawTrackMarker(Surface& surface);
// Whether the loaded course has the race: its segment chain from the race's first segment
// reaches one whose position (in decimetres) is at most the distance's decimetres plus 799. A
// link at or past the segment count ends the chain.
int IsCourseDistanceAvailable(uint32_t surface, uint32_t distanceIndex);
