/*
 * Loads one track's record from the course file into g_CourseTables, then places the marker on the
 * map and tells whether the course has a race of a given surface and distance. LoadCourseFile
 * fills the tables that the other functions read, so a load has to come first. LoadRaceCourseData
 * also puts the marker at its first point in g_RaceScene; DrawTrackMarker moves it on from there,
 * keeping its place between frames.
 */
#include "race_view/course_data.h"

#include <cstring>

#include "database/race_calendar.h"
#include "database/world_tables.h"
#include "framework/file.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race_view/race_graphics.h"
#include "race_view/race_graphics_layout.h"
#include "race_view/race_scene.h"

CourseTables g_CourseTables;

namespace {

constexpr int32_t kMapX = 514, kMapY = 430;
constexpr int32_t kMarkerX = 510, kMarkerY = 426;
constexpr int32_t kMarkerSize = 8;

// Reads `count` records of `size` bytes at `offset` when they lie wholly inside the file;
// otherwise nothing (0).
uint32_t ReadPart(File& file, uint32_t fileSize, uint32_t offset, uint32_t count, uint32_t size, uint8_t* out)
{
    // Summed in 64 bits because offset and count come from the file: offset 0xFFFFFFF0 plus 800
    // bytes would wrap to 784 in 32 bits and pass the test.
    const uint64_t end = uint64_t(offset) + uint64_t(count) * size;
    if (count == 0 || end > fileSize) return 0;
    return file.ReadAt(offset, out, count * size) == count * size ? count : 0;
}

int16_t Signed16(const uint8_t* p) { return int16_t(ReadLittleEndian16(p)); }

}  // namespace

int LoadCourseFile(uint32_t track)
{
    CourseTables& t = g_CourseTables;
    // Emptied before anything can fail, so no points or segments of an earlier track stay
    // reachable.
    t.pathCount = t.segmentCount = 0;
    std::memset(t.start, kNoCourseEntry, sizeof t.start);
    if (track >= kCourseFileTracks) return 0;
    File file;
    if (!file.bOpen(kCourseFileName, File::kModeRead)) FatalFileOpenError();
    const uint32_t fileSize = file.GetSize();
    uint8_t header[kCourseHeaderBytes] = {};
    if (ReadPart(file, fileSize, track * kCourseHeaderBytes, 1, kCourseHeaderBytes, header)) {
        // Serves both record kinds: 100 points take 800 bytes, 50 segments only 200.
        uint8_t buffer[kMaxPathPoints * kPathPointBytes];
        const uint32_t points =
            ReadPart(file, fileSize, ReadLittleEndian32(header), MinUInt(ReadLittleEndian32(header + 4), kMaxPathPoints),
                     kPathPointBytes, buffer);
        for (uint32_t i = 0; i < points; ++i) {
            const uint8_t* p = buffer + i * kPathPointBytes;
            t.path[i] = MarkerPathPoint{Signed16(p), Signed16(p + 2), Signed16(p + 4), ReadLittleEndian16(p + 6)};
        }
        t.pathCount = points;
        const uint32_t segments =
            ReadPart(file, fileSize, ReadLittleEndian32(header + 8), MinUInt(ReadLittleEndian32(header + 12), kMaxSegments),
                     kSegmentBytes, buffer);
        for (uint32_t i = 0; i < segments; ++i) {
            const uint8_t* p = buffer + i * kSegmentBytes;
            t.segments[i] = CourseSegment{Signed16(p), p[2], p[3]};
        }
        t.segmentCount = segments;
        // A short read may have written part of the table, so a failure puts 255 back everywhere.
        if (!ReadPart(file, fileSize, ReadLittleEndian32(header + 16), 1, kStartTableBytes, t.start))
            std::memset(t.start, kNoCourseEntry, sizeof t.start);
    }
    file.Close();
    return 1;
}

uint32_t GetCourseFirstPoint(uint32_t surface, uint32_t distanceIndex)
{
    // For surface 1 and distance index 3 the offset is 56 + 6 = 62: the point is byte 62, the
    // segment byte 63.
    return g_CourseTables.start[StartTableOffset(surface, distanceIndex)];
}

uint32_t GetCourseFirstSegment(uint32_t surface, uint32_t distanceIndex)
{
    return g_CourseTables.start[StartTableOffset(surface, distanceIndex) + 1];
}

void LoadRaceCourseData()
{
    const RaceConditions& c = RaceDescriptor::conditions;
    LoadCourseFile(c.Track);
    // The pointer refers into the path table that was just refilled, so it must not outlive the
    // load.
    g_RaceScene.MarkerPrevious = nullptr;
    g_RaceScene.MarkerIndex = GetCourseFirstPoint(c.TrackSurface, c.DistanceIndex);
}

void DrawTrackMarker(Surface& surface)
{
    RaceScene& s = g_RaceScene;
    const CourseTables& t = g_CourseTables;
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    if (!s.SceneFlags.Has(kSceneryLoaded) || !b.Scenery || b.ScenerySize < SceneryLayout::kEnd) return;
    surface.Blit16Keyed(kMapX, kMapY, kCourseMapWidth, kCourseMapHeight, kCourseMapWidth,
                        reinterpret_cast<const uint16_t*>(b.Scenery + SceneryLayout::kCourseMap));
    if (s.Phase == kPhaseParade || s.Phase == kPhaseWinnersLap) return;
    // The leader's distance, decimetres up to the finish; nothing run yet while the clock stands.
    const int32_t r = s.Clock == 0 ? 0 : MinInt(MaxInt(s.LeaderDistance(), 0), s.Engine.RaceLength);
    // Metres still to run: in a 1600 m race with the leader at 4005 dm, 1600 - 400 = 1200.
    const int32_t m = int32_t(RaceDescriptor::conditions.Distance) - r / 10;
    // Each step passes a point; a path that comes back on itself is cut off after as many steps
    // as there are points.
    for (uint32_t steps = 0; steps <= t.pathCount; ++steps) {
        // Also catches 255 and a link past the end, since at most 100 points are loaded.
        if (s.MarkerIndex >= t.pathCount) return;
        const MarkerPathPoint& p = t.path[s.MarkerIndex];
        if (m < p.distance) {
            // Points are passed in order: the marker never moves back.
            s.MarkerPrevious = &p;
            s.MarkerIndex = p.next;
            continue;
        }
        int32_t x = p.x, y = p.y;
        if (m > p.distance) {
            const MarkerPathPoint* q = s.MarkerPrevious;
            // Before the first point is reached there is nothing to interpolate from. The range
            // test also keeps the divisor below from being zero.
            if (!q || !(q->distance > m && m > p.distance)) return;
            // With q at x 100 and 1200 m, p at x 120 and 1000 m, and m 1150: 100 + 20 * -50 / -200
            // = 105.
            x = q->x + (p.x - q->x) * (m - q->distance) / (p.distance - q->distance);
            y = q->y + (p.y - q->y) * (m - q->distance) / (p.distance - q->distance);
        }
        const uint8_t* sheet = b.Scenery + SceneryLayout::kSpriteSheet;
        // The sheet has its own colours; the surface's table is put back after the blit.
        const ColourWord* saved = surface.colourTable;
        surface.SetColourTable(reinterpret_cast<const ColourWord*>(sheet + kSheetPixels));
        surface.BlitIndexedTransparent(kMarkerX + x, kMarkerY + y, kMarkerSize, kMarkerSize, kMarkerSize,
                                       sheet + SheetPictureOffset(kSheetTrackMarker));
        surface.SetColourTable(saved);
        return;
    }
}

int IsCourseDistanceAvailable(uint32_t surface, uint32_t distanceIndex)
{
    const CourseTables& t = g_CourseTables;
    // For 1600 m the limit is 16799 dm, so a segment at 1679 m passes and one at 1680 m does not.
    const int32_t limit = int32_t(GetDistanceByIndex(distanceIndex)) * 10 + 799;
    uint32_t k = GetCourseFirstSegment(surface, distanceIndex);
    // Each step goes to another segment; a chain that comes back on itself is cut off after as many
    // steps as there are segments.
    for (uint32_t steps = 0; k < t.segmentCount && steps < t.segmentCount; ++steps) {
        if (int32_t(t.segments[k].position) * 10 <= limit) return 1;
        k = t.segments[k].next;
    }
    return 0;
}
