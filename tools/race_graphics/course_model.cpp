#include "course_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "archive_writer.h"
#include "race_sources.h"
#include "raster.h"
#include "race_view/course_data.h"
#include "race_view/race_graphics_entries.h"

namespace race_graphics {

namespace {

constexpr float kCoursePi = 3.14159265f;
constexpr uint32_t kDistances[kCourseDistances] = {1000, 1100, 1200, 1300, 1400, 1450, 1500, 1600, 1700, 1800,
                                                   1850, 1900, 1950, 2000, 2100, 2200, 2300, 2400, 2500, 2600,
                                                   2700, 2800, 3000, 3100, 3200, 3300, 3600, 4000};
constexpr float kCentreX = 116, kCentreY = 52;
constexpr float kDirtInset = 9;
// The stands stretch along the home straight to this far from the finish, and 100 m past it.
constexpr int32_t kStandsMaxMetres = 400, kPastThePost = 100, kStandEnd = 50;

uint32_t DistanceIndexOf(uint32_t metres)
{
    for (uint32_t i = 0; i < kCourseDistances; ++i)
        if (kDistances[i] == metres) return i;
    return kCourseDistances;
}

// The shape of a map: an oval of two straights and two bends.
struct Shape {
    float a = 70;      // half the straight
    float r = 38;      // the outer course's radius
    bool turf = false, dirt = false;
    float finish = 0.8f;  // where the finish lies along the home straight, from its right end
    bool lake = false;
    float Radius(uint32_t surface) const { return surface == 1 && turf ? r - kDirtInset : r; }
};

// The tracks of a map.
std::vector<uint32_t> TracksOfMap(uint32_t entry)
{
    std::vector<uint32_t> out;
    for (uint32_t t = 0; t < kCourseFileTracks; ++t)
        if (GetCourseMapEntry(t) == entry) out.push_back(t);
    return out;
}

Shape ShapeOf(uint32_t entry, const std::vector<TrackSource>& tracks)
{
    Shape s;
    const uint32_t k = entry - 499;
    // Within the map: the bends' outer rails at most 114 pixels from the middle.
    s.a = 54.0f + float((k * 7) % 5) * 4.5f;
    s.r = 34.0f + float((k * 5) % 5) * 2.0f;
    s.lake = k % 3 == 0;
    bool anyRight = false, anyLeft = false;
    for (uint32_t t : TracksOfMap(entry)) {
        for (uint32_t surface = 0; surface < 2; ++surface) {
            if (!tracks[t].course[surface]) continue;
            (surface ? s.dirt : s.turf) = true;
            (tracks[t].right[surface] ? anyRight : anyLeft) = true;
        }
    }
    if (!s.turf && !s.dirt) s.turf = true;
    // Right-handed courses run right to left past the stands and finish near the left end; left-
    // handed ones the other way. A map shared by both puts the finish in the middle.
    s.finish = anyRight && anyLeft ? 0.5f : anyLeft ? 0.2f : 0.8f;
    return s;
}

// A point of the oval, by its length q (pixels) clockwise on the screen from the lower right
// corner: the lower straight leftwards, the left bend, the upper straight, the right bend.
Vec2 OvalPoint(const Shape& s, float radius, float q)
{
    const float straight = 2 * s.a, bend = kCoursePi * radius, total = 2 * straight + 2 * bend;
    q = std::fmod(std::fmod(q, total) + total, total);
    if (q < straight) return {kCentreX + s.a - q, kCentreY + radius};
    q -= straight;
    if (q < bend) {
        const float th = kCoursePi / 2 + q / radius;
        return {kCentreX - s.a + radius * std::cos(th), kCentreY + radius * std::sin(th)};
    }
    q -= bend;
    if (q < straight) return {kCentreX - s.a + q, kCentreY - radius};
    q -= straight;
    const float th = -kCoursePi / 2 + q / radius;
    return {kCentreX + s.a + radius * std::cos(th), kCentreY + radius * std::sin(th)};
}
float OvalLength(const Shape& s, float radius) { return 4 * s.a + 2 * kCoursePi * radius; }

// The course of a track's surface on its map.
struct Course {
    Shape shape;
    float radius = 0;
    bool right = true;
    float finishQ = 0;        // the finish's q
    float metresPerPixel = 1;
    float lapMetres = 0;
    // The map point with `metres` still to run.
    Vec2 PointAt(float metres) const
    {
        const float d = metres / metresPerPixel;
        return OvalPoint(shape, radius, right ? finishQ - d : finishQ + d);
    }
    // The corners and the bends' steps of the oval, as distances from the finish along the
    // course (pixels, 0..length).
    std::vector<float> Vertices() const
    {
        std::vector<float> qs;
        const float straight = 2 * shape.a, bend = kCoursePi * radius;
        for (int i = 0; i < 6; ++i) {
            qs.push_back(straight + bend * float(i) / 6);
            qs.push_back(2 * straight + bend + bend * float(i) / 6);
        }
        const float total = OvalLength(shape, radius);
        std::vector<float> out;
        for (float q : qs) {
            float d = right ? finishQ - q : q - finishQ;
            d = std::fmod(std::fmod(d, total) + total, total);
            out.push_back(d);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

Course CourseOf(const std::vector<TrackSource>& tracks, uint32_t track, uint32_t surface)
{
    Course c;
    c.shape = ShapeOf(GetCourseMapEntry(track), tracks);
    c.radius = c.shape.Radius(surface);
    c.right = tracks[track].right[surface];
    const float straight = 2 * c.shape.a;
    c.finishQ = c.shape.finish * straight;
    // Pixels of the home straight: from the last bend to the finish.
    const float homePixels = c.right ? c.finishQ : straight - c.finishQ;
    c.metresPerPixel = float(std::max<uint32_t>(tracks[track].straight[surface], 200)) / homePixels;
    c.lapMetres = OvalLength(c.shape, c.radius) * c.metresPerPixel;
    return c;
}

// ---- FRLDATAE ----

void Put16(Bytes& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// One surface's chain of points from the longest race's start to the finish, and its segments.
void AddSurface(CourseRecord& record, const std::vector<TrackSource>& tracks, uint32_t track, uint32_t surface)
{
    const std::vector<uint32_t> distances = CourseDistances(tracks, track, surface);
    if (distances.empty()) return;
    const Course c = CourseOf(tracks, track, surface);
    const uint32_t longest = *std::max_element(distances.begin(), distances.end());
    // The points: the starts, the finish, the oval's corners and bend steps on every lap run.
    std::set<int32_t, std::greater<int32_t>> metres(distances.begin(), distances.end());
    metres.insert(0);
    const float lapPixels = OvalLength(c.shape, c.radius);
    for (float lap = 0; lap * c.metresPerPixel * lapPixels < float(longest); lap += 1)
        for (float d : c.Vertices()) {
            const int32_t m = int32_t(std::lround((d + lap * lapPixels) * c.metresPerPixel));
            if (m > 0 && m < int32_t(longest)) metres.insert(m);
        }
    const uint32_t first = uint32_t(record.path.size());
    for (int32_t m : metres) {
        const Vec2 p = c.PointAt(float(m));
        MarkerPathPoint point;
        point.x = int16_t(std::lround(p.x));
        point.y = int16_t(std::lround(p.y));
        point.distance = int16_t(m);
        point.next = uint16_t(record.path.size() + 1);
        record.path.push_back(point);
    }
    record.path.back().next = kNoMarkerPoint;
    // The segments: plain from beyond the longest start, the stands along the home straight and
    // past the post on each pass of it.
    const int32_t stands = std::min<int32_t>(int32_t(tracks[track].straight[surface]) * 9 / 10, kStandsMaxMetres);
    const bool mirror = tracks[track].right[surface];
    const uint8_t downstream = mirror ? kSegmentStandsEnd : kSegmentStandsOtherEnd;
    const uint8_t upstream = mirror ? kSegmentStandsOtherEnd : kSegmentStandsEnd;
    std::vector<CourseSegment> segments;
    segments.push_back({int16_t(longest + 120), kSegmentPlain, 0});
    const int32_t lap = int32_t(std::lround(c.lapMetres));
    for (int32_t pass = 0; pass * lap - kPastThePost < int32_t(longest); ++pass) {
        const int32_t at = pass * lap;
        segments.push_back({int16_t(at + stands + kStandEnd), upstream, 0});
        segments.push_back({int16_t(at + stands), kSegmentStands, 0});
        segments.push_back({int16_t(at - kPastThePost + kStandEnd), downstream, 0});
        segments.push_back({int16_t(at - kPastThePost), kSegmentPlain, 0});
    }
    std::sort(segments.begin(), segments.end(), [](const CourseSegment& x, const CourseSegment& y) { return x.position > y.position; });
    segments.erase(std::unique(segments.begin(), segments.end(),
                               [](const CourseSegment& x, const CourseSegment& y) { return x.position == y.position; }),
                   segments.end());
    const uint32_t firstSegment = uint32_t(record.segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        segments[i].next = i + 1 < segments.size() ? uint8_t(firstSegment + i + 1) : kNoCourseEntry;
        record.segments.push_back(segments[i]);
    }
    if (record.path.size() > kMaxPathPoints || record.segments.size() > kMaxSegments)
        throw PaintError("track " + std::to_string(track) + " needs more than 100 points or 50 segments");
    // The start table: the race's point, and the segment the strip starts from (the first whose
    // position is within the strip's reach of the start).
    for (uint32_t d : distances) {
        const uint32_t index = DistanceIndexOf(d);
        uint32_t point = first;
        while (record.path[point].distance != int32_t(d)) ++point;
        uint32_t segment = firstSegment;
        while (segment + 1 < record.segments.size() && int32_t(record.segments[segment].position) * 10 > int32_t(d) * 10 + 799) ++segment;
        record.start[StartTableOffset(surface, index)] = uint8_t(point);
        record.start[StartTableOffset(surface, index) + 1] = uint8_t(segment);
    }
}

// ---- The map picture ----

float SpineDistance(const Shape& s, float x, float y)
{
    const float cx = std::clamp(x, kCentreX - s.a, kCentreX + s.a);
    return std::hypot(x - cx, y - kCentreY);
}

}  // namespace

std::vector<TrackSource> ReadTracks(const std::filesystem::path& racesFolder)
{
    world::RaceSource source(racesFolder, "tracks.tsv", {"id", "name", "kind", "turf", "dirt", "turf_metres", "dirt_metres"});
    std::vector<TrackSource> tracks;
    for (const world::SourceLine& row : source.Rows()) {
        TrackSource t;
        t.name = source.Text(row, "name");
        t.kind = source.Number(row, "kind", 8);
        const char* courses[2] = {"turf", "dirt"};
        const char* metres[2] = {"turf_metres", "dirt_metres"};
        for (uint32_t s = 0; s < 2; ++s) {
            const std::string& course = source.Text(row, courses[s]);
            if (world::IsNone(course)) continue;
            const std::vector<std::string> words = world::SplitText(course, ' ');
            t.course[s] = true;
            t.right[s] = words.front() == "R";
            t.straight[s] = uint32_t(std::stoul(words.back()));
            for (const std::string& m : source.List(row, metres[s])) t.metres[s].push_back(uint32_t(std::stoul(m)));
        }
        tracks.push_back(t);
    }
    if (tracks.size() != kCourseFileTracks) throw PaintError("tracks.tsv does not give 67 tracks");
    return tracks;
}

std::vector<uint32_t> CourseDistances(const std::vector<TrackSource>& tracks, uint32_t track, uint32_t surface)
{
    const TrackSource& t = tracks[track];
    if (!t.course[surface]) return {};
    std::set<uint32_t> out(t.metres[surface].begin(), t.metres[surface].end());
    // The race hall's classes run at home over these.
    if (track <= 9 || track >= 51) {
        const std::vector<uint32_t> hall = surface ? std::vector<uint32_t>{1200, 1600, 2000}
                                                   : std::vector<uint32_t>{1200, 1600, 2000, 2400, 3200};
        out.insert(hall.begin(), hall.end());
    }
    std::vector<uint32_t> v;
    for (uint32_t m : out)
        if (DistanceIndexOf(m) < kCourseDistances) v.push_back(m);
    return v;
}

CourseRecord::CourseRecord() { std::fill(std::begin(start), std::end(start), kNoCourseEntry); }

Bytes WriteCourseFile(const std::vector<CourseRecord>& records)
{
    Bytes out;
    uint32_t offset = uint32_t(records.size()) * kCourseHeaderBytes;
    for (const CourseRecord& r : records) {
        const uint32_t path = offset, segments = path + uint32_t(r.path.size()) * kPathPointBytes;
        const uint32_t start = segments + uint32_t(r.segments.size()) * kSegmentBytes;
        for (uint32_t v : {path, uint32_t(r.path.size()), segments, uint32_t(r.segments.size()), start}) archive::PutLE32(out, v);
        offset = start + kStartTableBytes;
    }
    for (const CourseRecord& r : records) {
        for (const MarkerPathPoint& p : r.path)
            for (uint32_t v : {uint32_t(uint16_t(p.x)), uint32_t(uint16_t(p.y)), uint32_t(uint16_t(p.distance)), uint32_t(p.next)})
                Put16(out, v);
        for (const CourseSegment& s : r.segments) {
            Put16(out, uint16_t(s.position));
            out.push_back(s.kind);
            out.push_back(s.next);
        }
        out.insert(out.end(), std::begin(r.start), std::end(r.start));
    }
    return out;
}

Bytes BuildCourseFile(const std::vector<TrackSource>& tracks)
{
    std::vector<CourseRecord> records(kCourseFileTracks);
    for (uint32_t t = 0; t < kCourseFileTracks; ++t)
        for (uint32_t surface = 0; surface < 2; ++surface) AddSurface(records[t], tracks, t, surface);
    return WriteCourseFile(records);
}

Bytes PaintCourseMap(uint32_t entry, const std::vector<TrackSource>& tracks)
{
    const Shape s = ShapeOf(entry, tracks);
    IndexedPicture pic(kCourseMapWidth, kCourseMapHeight);
    const art::Rgb infield{46, 104, 56}, turf{104, 178, 88}, dirt{178, 138, 92}, rail{246, 246, 246};
    const art::Rgb lake{70, 130, 196}, stand{170, 172, 182}, roof{70, 80, 110}, red{226, 40, 40};
    const float outer = s.r + 3.5f, inner = s.turf && s.dirt ? s.r - kDirtInset - 3.5f : s.r - 3.5f;
    for (int y = 0; y < kCourseMapBarY; ++y)
        for (int x = 0; x < kCourseMapWidth; ++x) {
            const float d = SpineDistance(s, float(x) + 0.5f, float(y) + 0.5f);
            if (d > outer + 1) continue;
            art::Rgb c = infield;
            if (s.turf && std::fabs(d - s.r) <= 3.5f) c = turf;
            if (s.dirt && std::fabs(d - s.Radius(1)) <= 3.0f) c = dirt;
            if (std::fabs(d - outer) <= 0.8f || std::fabs(d - inner) <= 0.7f) c = rail;
            if (d < inner - 0.7f) {
                c = art::Shade(infield, 0.9f + 0.2f * float((x / 6 + y / 6) % 2));
                if (s.lake) {
                    const float lx = (float(x) - kCentreX) / (s.a * 0.7f), ly = (float(y) - kCentreY) / (inner * 0.45f);
                    if (lx * lx + ly * ly < 1) c = lake;
                }
            }
            pic.SetRgb(x, y, c);
        }
    // The finish: a red line across the home straight, the stands below it.
    const float fx = kCentreX + s.a - s.finish * 2 * s.a;
    for (int y = int(kCentreY + inner) - 1; y <= int(kCentreY + outer) + 1; ++y)
        for (int x = int(fx) - 1; x <= int(fx); ++x) pic.SetRgb(x, y, red);
    const int top = int(kCentreY + outer) + 3;
    pic.FillRect(int(fx) - 34, top, 56, 7, stand);
    pic.FillRect(int(fx) - 34, top, 56, 2, roof);
    for (int x = int(fx) - 30; x < int(fx) + 20; x += 8) pic.FillRect(x, top + 3, 4, 3, art::Rgb{90, 96, 120});
    Bytes out;
    pic.AppendTo(out);
    return out;
}

}  // namespace race_graphics
