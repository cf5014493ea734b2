// The course data: loading a track's record (the room of the tables, parts outside the file, a
// track past the last, a missing file), the marker over the map (at the start before the race,
// between points, at a point, never back, past the finish, without a start, not in the parade)
// and the race hall's course test with its decimetres, its bad links and its loops.
#include <gtest/gtest.h>

#include <vector>

#include "database/world_tables.h"
#include "framework/software_surface.h"
#include "platform/headless/headless.h"
#include "race/race_descriptor.h"
#include "course_model.h"
#include "race_graphics_support.h"
#include "race_view/course_data.h"
#include "race_view/race_scene.h"
#include "race_view_fixture.h"

namespace hl = plat::headless;

namespace {

using Bytes = std::vector<uint8_t>;

// A course file whose every track has no points and no segments but `track`; with its header's
// counts and offsets changed where asked.
struct RecordParts : race_graphics::CourseRecord {
    uint32_t pointCount = 0xFFFFFFFF, segmentCount = 0xFFFFFFFF;
    uint32_t pathOffset = 0, startOffset = 0;
};
Bytes CourseFile(uint32_t track, const RecordParts& r)
{
    std::vector<race_graphics::CourseRecord> records(kCourseFileTracks);
    records[track] = r;
    Bytes b = race_graphics::WriteCourseFile(records);
    auto patch = [&](uint32_t field, uint32_t v) {
        if (v == 0xFFFFFFFF || v == 0) return;
        uint8_t* p = b.data() + track * kCourseHeaderBytes + field;
        p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
    };
    patch(0, r.pathOffset);
    patch(4, r.pointCount);
    patch(12, r.segmentCount);
    patch(16, r.startOffset);
    return b;
}

}  // namespace

class CourseData : public RaceViewTest {};

TEST_F(CourseData, ARecordKeepsToTheTablesRoom)
{
    RecordParts many;
    for (uint32_t k = 0; k < 101; ++k) many.path.push_back({int16_t(k), 10, int16_t(2000 - k), uint16_t(k + 1)});
    for (uint32_t k = 0; k < 51; ++k) many.segments.push_back({int16_t(2000 - k), kSegmentPlain, uint8_t(k + 1)});
    RecordParts outside = many;
    outside.pathOffset = 1000000;
    outside.startOffset = 999999;
    const struct {
        const char* what;
        Bytes file;
        uint32_t track;
        int loaded;
        uint32_t points, segments;
    } cases[] = {
        {"101 points and 51 segments", CourseFile(7, many), 7, 1, 100, 50},
        {"the path and the start table outside the file", CourseFile(7, outside), 7, 1, 0, 50},
        {"a track past the last", CourseFile(7, many), 67, 0, 0, 0},
        {"another track's record", CourseFile(7, many), 8, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutProgramFile(kCourseFileName, c.file);
        g_CourseTables.pathCount = g_CourseTables.segmentCount = 77;
        EXPECT_EQ(LoadCourseFile(c.track), c.loaded);
        EXPECT_EQ(g_CourseTables.pathCount, c.points);
        EXPECT_EQ(g_CourseTables.segmentCount, c.segments);
        for (uint32_t d = 0; d < kCourseDistances; ++d) EXPECT_EQ(GetCourseFirstPoint(1, d), kNoMarkerPoint);
    }
    EXPECT_EQ(g_CourseTables.path[99].distance, 2000 - 99);
}

TEST_F(CourseData, AMissingFileEndsTheProgram)
{
    std::remove((plat::ProgramDirectory() + "/" + kCourseFileName).c_str());
    const size_t boxes = hl::Boxes().size();
    EXPECT_EQ(ExitCodeOf([] { LoadCourseFile(3); }), 0);
    ASSERT_EQ(hl::Boxes().size(), boxes + 1);
}

TEST_F(CourseData, TheMarkerFollowsTheLeaderAlongThePath)
{
    // Three points of a 1000 m race on turf: along a straight, then down a bend to the finish.
    RecordParts r;
    r.path = {{20, 30, 1000, 1}, {120, 30, 500, 2}, {200, 80, 0, kNoMarkerPoint}};
    r.segments = {{1100, kSegmentPlain, kNoCourseEntry}};
    r.start[StartTableOffset(0, 0)] = 0;
    r.start[StartTableOffset(0, 0) + 1] = 0;
    PutProgramFile(kCourseFileName, CourseFile(4, r));
    GraphicsBuffers buffers;
    SetUpGraphicsRace(GraphicsCourse{4, 0, 0, false}, 5);
    RaceDescriptor::SetDistanceIndex(0);
    BuildGraphics();
    LoadRaceCourseData();
    RaceScene& s = g_RaceScene;
    ASSERT_EQ(s.MarkerIndex, 0u);
    s.Engine.RaceLength = 10000;
    s.Phase = kPhaseRunning;
    // The marker picture's middle pixel, to be found at (514 + x, 430 + y).
    const uint8_t* sheet = buffers.scenery.data() + SceneryLayout::kSpriteSheet;
    const uint16_t* sheetTable = reinterpret_cast<const uint16_t*>(sheet + kSheetPixels);
    const uint16_t middle = sheetTable[sheet[SheetPictureOffset(kSheetTrackMarker) + 4 * 8 + 4]];
    std::vector<uint16_t> screen(800 * 600);
    auto draw = [&](int32_t clock, int32_t leader) {
        std::fill(screen.begin(), screen.end(), 0);
        Surface surface;
        surface.Init(800, 600, SurfaceTopDown16, screen.data());
        s.Clock = clock;
        s.RunOrder[0] = 0;
        s.Runners[0].DisplayDistance = leader;
        DrawTrackMarker(surface);
    };
    auto markerAt = [&](int32_t x, int32_t y) { return screen[size_t(430 + y) * 800 + size_t(514 + x)] == middle; };
    std::vector<uint16_t> mapOnly;
    {
        s.Phase = kPhaseParade;
        draw(0, 0);
        mapOnly = screen;
        s.Phase = kPhaseRunning;
    }
    const struct {
        const char* what;
        int32_t clock, leader;
        bool drawn;
        int32_t x, y;
        uint32_t index;
    } cases[] = {
        {"before the start: at the first point", 0, 4000, true, 20, 30, 0},
        {"between the first two points", 50, 2500, true, 70, 30, 1},
        {"at the second point", 50, 5000, true, 120, 30, 1},
        {"along the bend", 50, 7500, true, 160, 55, 2},
        {"never back: the leader's distance falls, nothing is drawn", 50, 2500, false, 0, 0, 2},
        {"past the finish: held at the line", 50, 12000, true, 200, 80, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        draw(c.clock, c.leader);
        if (c.drawn) EXPECT_TRUE(markerAt(c.x, c.y));
        else EXPECT_TRUE(screen == mapOnly);
        EXPECT_EQ(s.MarkerIndex, c.index);
    }
    // A race without a start on the course: the map alone.
    RaceDescriptor::SetDistanceIndex(3);
    LoadRaceCourseData();
    EXPECT_EQ(s.MarkerIndex, kNoMarkerPoint);
    draw(0, 0);
    EXPECT_TRUE(screen == mapOnly);
}

TEST_F(CourseData, TheHallsTestCountsDecimetresAndFollowsTheLinks)
{
    RecordParts r;
    r.segments = {
        {1200, kSegmentPlain, 1}, {1080, kSegmentPlain, 2}, {1079, kSegmentStands, 3}, {-100, kSegmentPlain, kNoCourseEntry},
        {1200, kSegmentPlain, 5}, {1080, kSegmentPlain, kNoCourseEntry},  // ends short of 1000 m
        {1200, kSegmentPlain, 77},                                        // a link past the count
        {1300, kSegmentPlain, 8}, {1290, kSegmentPlain, 7},               // a loop out of reach
    };
    auto start = [&](uint32_t surface, uint32_t d, uint8_t segment) { r.start[StartTableOffset(surface, d) + 1] = segment; };
    start(0, 0, 0);  // 1000 m: 1079 m is within 1000 m and 79.9
    start(0, 2, 0);  // 1200 m
    start(1, 0, 4);
    start(1, 1, 6);
    start(1, 2, 7);
    start(1, 3, 200);  // no such segment
    PutProgramFile(kCourseFileName, CourseFile(9, r));
    ASSERT_EQ(LoadCourseFile(9), 1);
    const struct {
        uint32_t surface, d;
        int available;
    } cases[] = {{0, 0, 1}, {0, 2, 1}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(IsCourseDistanceAvailable(c.surface, c.d), c.available) << c.surface << " " << c.d;
    // 1080 m is a decimetre out of reach of 1000 m; the chain still reaches -100 m.
    r.segments[2].position = 1080;
    PutProgramFile(kCourseFileName, CourseFile(9, r));
    LoadCourseFile(9);
    EXPECT_EQ(IsCourseDistanceAvailable(0, 0), 1);
    r.segments[3].position = 1080;
    PutProgramFile(kCourseFileName, CourseFile(9, r));
    LoadCourseFile(9);
    EXPECT_EQ(IsCourseDistanceAvailable(0, 0), 0);
}
