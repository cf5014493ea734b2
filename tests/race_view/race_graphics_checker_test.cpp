// The race graphics and the course file the build made, held to every rule of the checks through
// the game's own readers; the checks trusted because each fails on files with its fault planted;
// and the generator's output the same when it paints again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive_writer.h"
#include "framework/packed_archive.h"
#include "platform/platform.h"
#include "race_graphics_checks.h"
#include "race_graphics_support.h"
#include "race_graphics_writer.h"
#include "race_view/course_data.h"
#include "race_view_fixture.h"
#include "support/checker_faults.h"
#include "race_view/race_graphics_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The name is resolved by PutProgramFile, the same helper for either data file, so a later open by
// that name meets these bytes.
void Put(const char* name, const Bytes& bytes) { PutProgramFile(name, bytes); }

// A course file's record of a track: where its points and start table lie.
struct Record {
    // Path and start are byte offsets from the beginning of the file, while points is a count.
    uint32_t path, points, start;
};
// Headers lie one after another at the head of the file, so the track number alone finds one. The
// words at 8 and 12, where the segments lie and how many there are, are passed over. The file must
// hold the track's whole header.
Record RecordOf(const Bytes& file, uint32_t track)
{
    const uint8_t* h = file.data() + track * kCourseHeaderBytes;
    return {ReadLittleEndian32(h), ReadLittleEndian32(h + 4), ReadLittleEndian32(h + 16)};
}

}  // namespace

class RaceGraphicsChecks : public RaceViewTest {
protected:
    // Opens the archive anew at each call, so it sees a file that a test has just put in place.
    std::vector<GraphicsFault> CheckArchive()
    {
        PackedArchive archive;
        EXPECT_TRUE(archive.bOpen("FRLDATAC.FRL"));
        return CheckGraphicsArchive(archive);
    }
    std::vector<GraphicsFault> CheckCourses(const Bytes& file)
    {
        // CheckCourseFile walks the bytes it is given but also has the game load its own course
        // file, so both must hold the same data.
        Put("FRLDATAE.FRL", file);
        PackedArchive archive;
        EXPECT_TRUE(archive.bOpen("FRLDATAC.FRL"));
        return CheckCourseFile(file, archive, true);
    }
};

TEST_F(RaceGraphicsChecks, TheBuiltFilesKeepEveryRule)
{
    for (const GraphicsFault& f : CheckArchive()) ADD_FAILURE() << f.Text();
    for (const GraphicsFault& f : CheckCourses(ReadBuiltFile("FRLDATAE.FRL"))) ADD_FAILURE() << f.Text();
}

TEST_F(RaceGraphicsChecks, APlantedFaultIsReported)
{
    const Bytes courses = ReadBuiltFile("FRLDATAE.FRL");
    const Record tokyo = RecordOf(courses, 4);
    // Tokyo's 2400 m on turf: its first point, the next one.
    const uint32_t first = courses[tokyo.start + StartTableOffset(0, 17)];
    // An empty or wrong start entry would send the plants below to bytes of something else, so the
    // test stops here instead.
    ASSERT_LT(first, tokyo.points);
    const uint32_t at = tokyo.path + first * kPathPointBytes;
    const uint32_t next = ReadLittleEndian16(&courses[at + 6]);
    ASSERT_LT(next, tokyo.points);
    // Each name must be the exact text CheckCourseFile reports. 2400 is 0x0960, so adding 10 to
    // its low byte gives 2410 without a carry. The rising link gives the next point 2400 + 5 =
    // 2405, more than the point before it.
    const struct {
        const char* check;
        std::function<void(Bytes&)> plant;
    } cases[] = {
        {"start off its distance", [&](Bytes& f) { f[at + 4] += 10; }},
        {"rising link",
         [&](Bytes& f) {
             const uint32_t d = ReadLittleEndian16(&f[at + 4]) + 5;
             f[tokyo.path + next * kPathPointBytes + 4] = uint8_t(d);
             f[tokyo.path + next * kPathPointBytes + 5] = uint8_t(d >> 8);
         }},
        {"too many points", [&](Bytes& f) { f[4 * kCourseHeaderBytes + 4] = 101; }},
        {"point off the course", [&](Bytes& f) { f[tokyo.path + next * kPathPointBytes] = 1; }},
        {"hall test", [&](Bytes& f) { f[tokyo.start + StartTableOffset(0, 17) + 1] = kNoCourseEntry; }},
        {"calendar race without a start", [&](Bytes& f) { f[tokyo.start + StartTableOffset(0, 17)] = kNoCourseEntry; }},
        // No course of 10..50 offers turf 3,200 m.
        {"trial home distance",
         [&](Bytes& f) {
             // Courses outside 10..50 keep their starts, so only the inner half of the rule is
             // broken.
             for (uint32_t track = 10; track <= 50; ++track)
                 f[RecordOf(f, track).start + StartTableOffset(0, 24)] = kNoCourseEntry;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        // Each fault goes into a fresh copy, so no case can pass on the fault of an earlier one.
        Bytes planted = courses;
        c.plant(planted);
        EXPECT_TRUE(ReportsCheck(CheckCourses(planted), c.check));
    }
    // An entry that claims another size (a race's and a paddock's).
    const Bytes built = ReadBuiltFile("FRLDATAC.FRL");
    for (uint32_t entry : {30u, 590u}) {
        SCOPED_TRACE(entry);
        Bytes archive = built;
        // A name before :: is looked up among namespaces and types only, so the local variable
        // does not hide the namespace archive. Only the size in the directory record changes, four
        // bytes with the highest first; the entry's data stays as it was.
        const uint32_t record = archive::kHeaderSize + entry * archive::kDirectoryEntrySize;
        const uint32_t size = archive::GetBE32(&archive[record + 4]) + 2;
        archive[record + 4] = uint8_t(size >> 24), archive[record + 5] = uint8_t(size >> 16);
        archive[record + 6] = uint8_t(size >> 8), archive[record + 7] = uint8_t(size);
        Put("FRLDATAC.FRL", archive);
        EXPECT_TRUE(ReportsCheck(CheckArchive(), "entry size"));
    }
    // The alternate scenery's turf ground painted as its dirt one.
    {
        const std::vector<archive::PackedEntryInfo> listed = archive::ListArchive(built);
        std::vector<Bytes> entries;
        for (const archive::PackedEntryInfo& e : listed) entries.push_back(archive::UnpackEntry(built, e));
        // Entries are addressed by their place in the list, so the repacked archive must keep
        // every entry in its order.
        entries[kAlternateTurfPanel] = entries[204];
        Put("FRLDATAC.FRL", archive::PackArchive(entries, archive::PackOptions{.compress = false}));
        EXPECT_TRUE(ReportsCheck(CheckCourses(courses), "ground of another surface"));
    }
    // The last CheckCourses call wrote the unaltered course file back, which leaves only the
    // archive to restore.
    Put("FRLDATAC.FRL", built);
}

TEST_F(RaceGraphicsChecks, TheGeneratorPaintsTheSameBytesAgain)
{
    const std::vector<race_graphics::TrackSource> tracks = race_graphics::ReadTracks(FURLONGA_RACE_DATA);
    // Comparing inside EXPECT_TRUE reports a plain false on a difference, where EXPECT_EQ would
    // print the bytes.
    EXPECT_TRUE(race_graphics::BuildCourseFile(tracks) == ReadBuiltFile("FRLDATAE.FRL"));
    PackedArchive archive;
    ASSERT_TRUE(archive.bOpen("FRLDATAC.FRL"));
    // An entry of every kind of picture.
    for (uint32_t entry : {0u, 17u, 29u, 30u, 44u, 49u, 50u, 53u, 54u, 56u, 130u, 163u, 164u, 167u, 168u, 170u, 180u, 185u, 186u,
                           189u, 191u, 193u, 196u, 197u, 198u, 204u, 205u, 221u, 231u, 244u, 248u, 256u, 263u, 275u, 281u, 287u,
                           295u, 302u, 303u, 323u, 374u, 389u, 405u, 417u, 423u, 427u, 433u, 438u, 499u, 511u, 563u, 566u, 568u,
                           569u, 572u, 573u, 593u, 597u, 600u, 601u, 603u, 604u}) {
        SCOPED_TRACE(entry);
        // The archive gives the buffer its size, so a painted entry of another length also fails
        // the comparison.
        Bytes built(archive.GetEntrySize(int(entry)));
        ASSERT_EQ(archive.ReadEntry(int(entry), built.data()), built.size());
        EXPECT_TRUE(race_graphics::PaintGraphicsEntry(entry, tracks) == built);
    }
}
