/*
 * Holds the archive of race pictures and the course file to what the race code asks of them, and
 * gathers each broken rule as a named fault with its detail. For the archive, the entry choosers
 * are run over the race conditions to learn which entries are read in which roles, and the sizes
 * are compared. For the course file, each track's offsets are bounded first, then its points,
 * segments and starts are walked in the raw bytes and compared with the game's loader. The starts
 * and the calendar then name the courses whose ground pictures are judged by colour. Lookups that
 * take no track answer for the course loaded last, so a load must come before them.
 */
#include "race_graphics_checks.h"

#include <functional>
#include <map>
#include <set>

#include "database/race_calendar.h"
#include "database/race_eligibility.h"
#include "framework/file.h"
#include "framework/packed_archive.h"
#include "race_view/course_data.h"
#include "race_view/race_graphics_entries.h"

namespace {

// Map and sets fold the many repeated reads together, so an entry is checked once for each
// different role however many conditions choose it.
struct Reads {
    std::map<uint32_t, std::set<uint32_t>> roles;  // entry: the roles it is read as
    void Add(const GraphicsRead& r)
    {
        // A chooser's read that is not valid asks nothing of the archive and is dropped.
        if (r.Valid()) roles[r.entry].insert(r.role);
    }
    // Goes through the other Add, so the same validity test applies to entries named by number.
    void Add(uint32_t entry, uint32_t role) { Add(GraphicsRead{entry, role}); }
};

// Every read of a course's builders and of every runner's, for both directions.
Reads AllReads()
{
    Reads reads;
    // The flags are none, mirrored, special and both, so a track gets 2 * 4 * 4 = 32 conditions;
    // track 50 skips the two without the special flag and gets 16.
    for (uint32_t track = 0; track < kCourseFileTracks; ++track)
        for (uint32_t surface = 0; surface < 2; ++surface)
            for (uint32_t going = 0; going < 4; ++going)
                for (uint32_t flags : {0u, kGraphicsMirrorFlag, kGraphicsSpecialFlag, kGraphicsMirrorFlag | kGraphicsSpecialFlag}) {
                    // Track 50 always has the alternate scenery.
                    if (track == 50 && !(flags & kGraphicsSpecialFlag)) continue;
                    const GraphicsConditions c{track, surface, going, flags};
                    // The fields are listed by hand here and for the two choosers below. A picture
                    // field added to one of these structs must be added to its list too, or the
                    // size of its entries goes unchecked.
                    const SceneryEntries s = ChooseSceneryEntries(c);
                    for (const GraphicsRead& r : {s.startPole, s.leftPanel, s.nearBand, s.startTile, s.startLowerLeft, s.straightTile,
                                                  s.straightLowerLeft, s.lowerBand, s.courseMap})
                        reads.Add(r);
                    const StripEntries t = ChooseStripEntries(c);
                    for (const GraphicsRead& r : {t.tops, t.piece, t.surface, t.bottom, t.farBand, t.frame, t.finishPole, t.distancePoles})
                        reads.Add(r);
                    const TurnViewEntries v = ChooseTurnViewEntries(c);
                    for (const GraphicsRead& r : {v.silks, v.nearPart, v.middlePart, v.sky, v.dirtBand, v.standBig, v.standPair, v.standLow,
                                                  v.riderSheet, v.silksPieces, v.pieceSheet})
                        reads.Add(r);
                }
    for (bool mirror : {false, true}) {
        for (uint32_t group = 0; group < kCoatGroups; ++group) {
            for (uint32_t variant = 0; variant < kPaceVariants; ++variant)
                reads.Add(GetWalkingBodyEntry(variant, group, mirror), kRoleWalkBodies);
            // Gallop and straight bodies share one role, so their entries must have the same size;
            // the turn's bodies have their own.
            reads.Add(GetGallopBodyEntry(group, mirror), kRoleGallopBodies);
            reads.Add(GetStraightBodyEntry(group, mirror), kRoleGallopBodies);
            reads.Add(GetTurnBodyEntry(group, mirror), kRoleTurnBodies);
        }
        for (uint32_t variant = 0; variant < kPaceVariants; ++variant)
            for (uint32_t runner = 0; runner < kRunnerSlots; ++runner)
                reads.Add(GetSaddleClothEntry(variant, runner, mirror), kRoleSaddleCloth);
        // These base numbers are written out, so a change in the archive's layout has to be made
        // here as well. Bases 186 and 190 share the gallop riders' role and so its size.
        reads.Add(ByDirection(50, mirror), kRoleWalkSheet);
        reads.Add(ByDirection(52, mirror), kRoleGallopSheet);
        reads.Add(ByDirection(54, mirror), kRoleStraightSheet);
        reads.Add(ByDirection(164, mirror), kRoleRiderSilks);
        reads.Add(ByDirection(166, mirror), kRoleStraightSilks);
        reads.Add(ByDirection(168, mirror), kRoleSmallSheet);
        reads.Add(ByDirection(184, mirror), kRoleWalkRiders);
        reads.Add(ByDirection(186, mirror), kRoleGallopRiders);
        reads.Add(ByDirection(188, mirror), kRoleSmallRiders);
        reads.Add(ByDirection(190, mirror), kRoleGallopRiders);
        reads.Add(ByDirection(569, mirror), kRoleLeadPony);
        reads.Add(ByDirection(571, mirror), kRoleLapRider);
    }
    // Speakers and the sprite sheet have no mirrored form, so they are added once, outside the
    // direction loop.
    for (uint32_t speaker = 563; speaker <= 567; ++speaker) reads.Add(speaker, kRoleSpeaker);
    reads.Add(568, kRoleSpriteSheet);
    // The paddock's: the ring, the base frames of every pose and coat, the grooms, the standing
    // pose's pieces.
    reads.Add(573, kRolePaddockBackdrop);
    for (uint32_t pose = 0; pose < kPaddockPoses; ++pose) {
        for (uint32_t group = 0; group < kCoatGroups; ++group) reads.Add(GetPaddockBodyEntry(pose, group), kRolePaddockBodies);
        // The grooms of poses 0 and 1 are read in one role and those of the later poses in the
        // taller one, so the size expected changes at pose 2.
        reads.Add(GetPaddockGroomEntry(pose), pose < 2 ? kRolePaddockGroom : kRolePaddockGroomTall);
    }
    // No single role fits these pieces, so it is looked up from the entry number of each.
    for (uint32_t piece = 0; piece < kMarkingPieceKinds; ++piece)
        reads.Add(CallPieceEntry(piece), GraphicsEntryRole(CallPieceEntry(piece)));
    return reads;
}

// The cast brings back the sign: 0xFFFF reads as -1, which lets the tests for negative coordinates
// work.
int16_t Signed16(const uint8_t* p) { return int16_t(ReadLittleEndian16(p)); }

// The share of a 16-bit picture's ground that is dirt: of its pixels of a racing surface's
// colours, the brown ones (red over green over blue) against the green ones. The left panel is
// ground alone; the bend's parts show their track among grass and stands.
double DirtShare(PackedArchive& archive, uint32_t entry)
{
    std::vector<uint8_t> bytes(archive.GetEntrySize(int(entry)));
    // -1 stands for no answer: an empty entry, a failed read or, at the end, a picture without a
    // pixel of either colour. It lies outside the range of real shares, and the caller rejects it
    // for both surfaces.
    if (bytes.empty() || !archive.ReadEntry(int(entry), bytes.data())) return -1;
    uint32_t brown = 0, green = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Five bits a colour, red highest. 0x5186 gives r = 20, g = 12, b = 6 and counts as brown.
        const uint32_t w = ReadLittleEndian16(&bytes[i]), r = w >> 10 & 31, g = w >> 5 & 31, b = w & 31;
        // Red must reach 12, so a dark brown such as 8, 6, 3 counts for neither side. Green has no
        // such floor.
        if (r > g && g > b && r >= 12) ++brown;
        else if (g > r && g > b) ++green;
    }
    // Other colours do not weigh in: 30 brown and 70 green pixels give 0.3 however much sky the
    // picture has.
    return brown + green ? double(brown) / double(brown + green) : -1;
}

// A dirt ground is at least this share dirt, a turf one at most this (the bend's turf parts keep
// a little brown of their crowd and paths; its dirt parts a lot of green of their infield).
constexpr double kDirtGround = 0.2, kTurfGround = 0.12;

// A course a race is run on: its track, surface and whether it has the alternate scenery.
uint32_t CourseKey(uint32_t track, uint32_t surface, bool alternate) { return track << 2 | surface << 1 | (alternate ? 1 : 0); }

// Every race of the loaded calendar with its track (one of the course file's).
void ForEachCalendarRace(const std::function<void(uint32_t id, uint32_t track)>& visit)
{
    // Tries all 6 * 13 * 4 * 2 * 15 = 9360 slots of the calendar. The visitors gather into sets,
    // so a race or course met more than once does no harm.
    for (uint32_t kind = 0; kind <= 5; ++kind)
        for (uint32_t period = 0; period < 13; ++period)
            for (uint32_t week = 0; week < 4; ++week)
                for (uint32_t day = 0; day < 2; ++day)
                    for (uint32_t number = 0; number < 15; ++number) {
                        const uint16_t id = GetOpenRaceId(kind, period, week, day, number);
                        // An empty slot has id 0xFFFF. It is given a track one past the last,
                        // which the next test drops along with any meeting held on a track the
                        // course file lacks.
                        const uint32_t track = id == 0xFFFF ? kCourseFileTracks : GetMeetingTrack(kind, period, week, day, number);
                        if (track < kCourseFileTracks) visit(id, track);
                    }
}

// The ground the race view shows for each course (in the start area, the straight and the photo
// finish: the left panel; in the bend: its near and middle parts), at every going and in both
// directions, is of the course's surface.
void CheckGroundOfEachCourse(PackedArchive& archive, const std::set<uint32_t>& courses, std::vector<GraphicsFault>& faults)
{
    // Many courses share pictures, so each share is worked out once and kept; reading and counting
    // an entry for every condition would repeat the same work.
    std::map<uint32_t, double> shares;
    auto share = [&](uint32_t entry) {
        auto it = shares.find(entry);
        return it != shares.end() ? it->second : shares[entry] = DirtShare(archive, entry);
    };
    // The detail names neither going nor direction, so one picture chosen under several of them is
    // reported once for its course.
    std::set<std::string> seen;
    for (const uint32_t course : courses) {
        const uint32_t track = course >> 2, surface = course >> 1 & 1;
        for (uint32_t going = 0; going < 4; ++going)
            for (const uint32_t mirror : {0u, kGraphicsMirrorFlag}) {
                // Undoes CourseKey: the lowest bit becomes the special flag, to which the
                // direction is added.
                const GraphicsConditions c{track, surface, going, mirror | ((course & 1) ? kGraphicsSpecialFlag : 0u)};
                const struct {
                    const char* what;
                    uint32_t entry;
                } grounds[] = {{"left panel", ChooseSceneryEntries(c).leftPanel.entry},
                               {"bend's near part", ChooseTurnViewEntries(c).nearPart.entry},
                               {"bend's middle part", ChooseTurnViewEntries(c).middlePart.entry}};
                for (const auto& ground : grounds) {
                    const double dirt = share(ground.entry);
                    // The test for 0 or more belongs to the turf side alone, because -1 would
                    // otherwise pass as very little dirt; on the dirt side it already falls below
                    // the limit. A picture without an answer is therefore a fault, shown as -100%
                    // dirt.
                    if (surface ? dirt >= kDirtGround : dirt <= kTurfGround && dirt >= 0) continue;
                    const std::string detail = "track " + std::to_string(track) + (surface ? " dirt" : " turf") +
                                               ((course & 1) ? " (alternate scenery)" : "") + ": the " + ground.what + " " +
                                               std::to_string(ground.entry) + " is " + std::to_string(int(dirt * 100)) + "% dirt";
                    if (seen.insert(detail).second) faults.push_back({"ground of another surface", detail});
                }
            }
    }
}

}  // namespace

std::vector<GraphicsFault> CheckGraphicsArchive(PackedArchive& archive)
{
    std::vector<GraphicsFault> faults;
    // A wrong count does not end the check, so the size faults are still listed with it.
    if (archive.GetEntryCount() != int(kGraphicsEntryCount))
        faults.push_back(GraphicsFault{"entry count", std::to_string(archive.GetEntryCount()) + " entries"});
    const Reads reads = AllReads();
    for (const auto& [entry, roles] : reads.roles) {
        std::set<uint32_t> sizes;
        for (uint32_t role : roles) sizes.insert(GraphicsRoleBytes(role));
        // This fault lies in the roles and not in the archive: no size could suit two readers that
        // want different lengths. Two roles of equal length are fine.
        if (sizes.size() > 1) faults.push_back(GraphicsFault{"read at two sizes", "entry " + std::to_string(entry)});
        const uint32_t size = archive.GetEntrySize(int(entry));
        // One fault for each role that disagrees, since the detail names the length that reader
        // takes.
        for (uint32_t role : roles)
            if (size != GraphicsRoleBytes(role))
                faults.push_back(GraphicsFault{"entry size", "entry " + std::to_string(entry) + " holds " + std::to_string(size) +
                                                                 " bytes, its reader takes " + std::to_string(GraphicsRoleBytes(role))});
    }
    return faults;
}

// The archive must be open, and the bytes must be those of the course file the game itself loads,
// because later steps go through LoadCourseFile. With calendar set, the race calendar must be
// loaded too. The game's loaded course is changed on the way and not put back.
std::vector<GraphicsFault> CheckCourseFile(const std::vector<uint8_t>& file, PackedArchive& archive, bool calendar)
{
    std::vector<GraphicsFault> faults;
    auto fault = [&](const std::string& check, uint32_t track, const std::string& detail) {
        faults.push_back({check, "track " + std::to_string(track) + ": " + detail});
    };
    // Every header must be there before any is read, so a short file ends the check at once.
    if (file.size() < kCourseFileTracks * kCourseHeaderBytes) {
        faults.push_back({"header", "the file is short"});
        return faults;
    }
    std::vector<uint8_t> map(GraphicsRoleBytes(kRoleCourseMap));
    for (uint32_t track = 0; track < kCourseFileTracks; ++track) {
        const uint8_t* h = file.data() + track * kCourseHeaderBytes;
        const uint32_t pathAt = ReadLittleEndian32(h), points = ReadLittleEndian32(h + 4);
        const uint32_t segmentsAt = ReadLittleEndian32(h + 8), segments = ReadLittleEndian32(h + 12);
        const uint32_t startAt = ReadLittleEndian32(h + 16);
        if (points > kMaxPathPoints) fault("too many points", track, std::to_string(points));
        if (segments > kMaxSegments) fault("too many segments", track, std::to_string(segments));
        // The sums are made in 64 bits because 32 would wrap: an offset of 0xFFFFFFF0 and a part
        // of 32 bytes would end at 16 and seem to lie inside the file.
        if (uint64_t(pathAt) + uint64_t(points) * kPathPointBytes > file.size() ||
            uint64_t(segmentsAt) + uint64_t(segments) * kSegmentBytes > file.size() || uint64_t(startAt) + kStartTableBytes > file.size()) {
            fault("offset", track, "a part lies outside the file");
            // The readers below index the file without a test of their own, so a track with a part
            // outside is left here. The later loops over tracks repeat the start table's test for
            // the same reason.
            continue;
        }
        // k must be below points; each caller compares it first. The coordinates and the distance
        // are signed, the link to the next point is not.
        auto point = [&](uint32_t k) {
            const uint8_t* p = file.data() + pathAt + k * kPathPointBytes;
            return MarkerPathPoint{Signed16(p), Signed16(p + 2), Signed16(p + 4), ReadLittleEndian16(p + 6)};
        };
        auto segment = [&](uint32_t k) {
            const uint8_t* p = file.data() + segmentsAt + k * kSegmentBytes;
            return CourseSegment{Signed16(p), p[2], p[3]};
        };
        // ReadEntry is given no buffer length, so the entry must match the map's size exactly
        // before it is read.
        if (archive.GetEntrySize(int(GetCourseMapEntry(track))) == map.size()) archive.ReadEntry(int(GetCourseMapEntry(track)), map.data());
        // Every point on the drawn course.
        for (uint32_t k = 0; k < points; ++k) {
            const MarkerPathPoint p = point(k);
            // The bounds come first, as they keep the lookup inside the map. The map has one byte
            // a pixel, with 0 where no course is drawn, and rows from the bar downward do not
            // count as course.
            if (p.x < 0 || p.y < 0 || p.x >= kCourseMapWidth || p.y >= kCourseMapBarY || map[size_t(p.y) * kCourseMapWidth + p.x] == 0)
                fault("point off the course", track, "point " + std::to_string(k));
        }
        for (uint32_t k = 0; k < segments; ++k) {
            const uint8_t kind = segment(k).kind;
            // Besides plain, the kinds from one stands end to the other are allowed as a range, so
            // those constants must stay consecutive.
            if (kind != kSegmentPlain && (kind < kSegmentStandsEnd || kind > kSegmentStandsOtherEnd))
                fault("segment kind", track, "segment " + std::to_string(k));
        }
        const uint8_t* start = file.data() + startAt;
        for (uint32_t surface = 0; surface < 2; ++surface)
            for (uint32_t d = 0; d < kCourseDistances; ++d) {
                // An entry is a pair of bytes, first point and first segment. An empty mark in the
                // first means that the race is not offered here and nothing more is asked of it.
                const uint32_t first = start[StartTableOffset(surface, d)], firstSegment = start[StartTableOffset(surface, d) + 1];
                const std::string race = (surface ? "dirt " : "turf ") + std::to_string(GetDistanceByIndex(d)) + " m";
                if (first == kNoCourseEntry) continue;
                // The index is tested before the point is read. A start that fails leaves out both
                // walks for this race, as they would begin from a wrong place.
                if (first >= points || point(first).distance != int32_t(GetDistanceByIndex(d))) {
                    fault("start off its distance", track, race);
                    continue;
                }
                // The distances fall along the links to the finish.
                uint32_t k = first, steps = 0;
                // A link at or beyond the count ends the path. A ring of points cannot fall all
                // the way round, so the test inside breaks it, and steps bounds the walk as well.
                while (point(k).next < points && steps++ < points) {
                    // Equal distances are a fault too. With 2400 followed by 2405 the walk stops
                    // at the point of 2400.
                    if (point(point(k).next).distance >= point(k).distance) {
                        fault("rising link", track, race + " at point " + std::to_string(k));
                        break;
                    }
                    k = point(k).next;
                }
                // The path has to end at exactly 0. A walk broken off by a rising link stands at a
                // point short of the finish, so it can report this as well.
                if (point(k).distance != 0) fault("no finish", track, race);
                if (firstSegment >= segments) {
                    fault("no segment", track, race);
                    continue;
                }
                uint32_t g = firstSegment;
                steps = 0;
                // The same walk over the segments, by falling position. No end value is asked of
                // the last one.
                while (segment(g).next < segments && steps++ < segments) {
                    if (segment(segment(g).next).position >= segment(g).position) {
                        fault("rising segment", track, race + " at segment " + std::to_string(g));
                        break;
                    }
                    g = segment(g).next;
                }
            }
        // Through the game's loader: the race hall's test agrees with the start table.
        if (!LoadCourseFile(track)) continue;
        // Both sides now answer for the track just loaded. The first must be exactly 1 or 0, as it
        // is compared with a number and not taken as true or false.
        for (uint32_t surface = 0; surface < 2; ++surface)
            for (uint32_t d = 0; d < kCourseDistances; ++d)
                if (IsCourseDistanceAvailable(surface, d) != (GetCourseFirstPoint(surface, d) != kNoMarkerPoint ? 1 : 0))
                    fault("hall test", track, (surface ? "dirt " : "turf ") + std::to_string(GetDistanceByIndex(d)) + " m");
    }
    // The trial races' strict levels: each course class's home distance on its surface at some
    // course outside ids 10..50 and at some course within them.
    struct HomeRace {
        // Distance is an index into the distance list, not metres: 17 stands for 2400 m and 24 for
        // 3200 m.
        uint32_t surface, distance;
    };
    static constexpr HomeRace kTrialHomeRaces[] = {{0, 2}, {0, 7}, {0, 13}, {0, 17}, {0, 24}, {1, 2}, {1, 7}, {1, 13}};
    for (const HomeRace& race : kTrialHomeRaces) {
        // Two separate marks, because a home distance found only at the outer courses still fails
        // the inner ones, and the other way round.
        bool outer = false, inner = false;
        for (uint32_t track = 0; track < kCourseFileTracks; ++track) {
            const uint32_t startAt = ReadLittleEndian32(file.data() + track * kCourseHeaderBytes + 16);
            if (uint64_t(startAt) + kStartTableBytes > file.size()) continue;
            // Only the first point's byte decides whether the race is offered. Courses 10 and 50
            // both count as inner.
            if (file[startAt + StartTableOffset(race.surface, race.distance)] == kNoCourseEntry) continue;
            (track >= 10 && track <= 50 ? inner : outer) = true;
        }
        const std::string what = (race.surface ? "dirt " : "turf ") + std::to_string(GetDistanceByIndex(race.distance)) + " m";
        if (!outer) faults.push_back({"trial home distance", what + " at no course of 0..9 or 51..66"});
        if (!inner) faults.push_back({"trial home distance", what + " at no course of 10..50"});
    }
    // The courses of the race hall (every surface a track has a start on) and of the calendar.
    std::set<uint32_t> courses;
    for (uint32_t track = 0; track < kCourseFileTracks; ++track) {
        const uint32_t startAt = ReadLittleEndian32(file.data() + track * kCourseHeaderBytes + 16);
        if (uint64_t(startAt) + kStartTableBytes > file.size()) continue;
        for (uint32_t surface = 0; surface < 2; ++surface)
            for (uint32_t d = 0; d < kCourseDistances; ++d)
                if (file[startAt + StartTableOffset(surface, d)] != kNoCourseEntry) courses.insert(CourseKey(track, surface, track == 50));
    }
    if (calendar)
        ForEachCalendarRace([&](uint32_t id, uint32_t track) {
            // A calendar race can ask for the alternate scenery on any track, which adds a second
            // key beside the one from the hall.
            courses.insert(CourseKey(track, GetRaceSurface(id), track == 50 || IsRaceAlternateScene(id)));
        });
    CheckGroundOfEachCourse(archive, courses, faults);
    // The ground has been judged by now with or without a calendar; only the starts of its races
    // remain.
    if (!calendar) return faults;
    // Every race of the calendar starts somewhere on its course.
    std::set<uint32_t> missing;
    ForEachCalendarRace([&](uint32_t id, uint32_t track) {
        // GetCourseFirstPoint takes no track, so the race's own course is loaded before each
        // lookup; calendar order jumps between tracks.
        if (!LoadCourseFile(track)) return;
        if (GetCourseFirstPoint(GetRaceSurface(id), GetRaceDistanceIndex(id)) == kNoMarkerPoint)
            missing.insert(track << 16 | GetRaceSurface(id) << 8 | GetRaceDistanceIndex(id));
    });
    for (uint32_t m : missing)
        fault("calendar race without a start", m >> 16,
              ((m >> 8 & 1) ? "dirt " : "turf ") + std::to_string(GetDistanceByIndex(m & 255)) + " m");
    return faults;
}
