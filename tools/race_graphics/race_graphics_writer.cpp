/*
 * Turns entry numbers into finished picture bytes and packs them into an archive. Each number is
 * mapped to a role, the role picks the painter, and the result must have exactly the size the role
 * prescribes. Worker threads share one counter and write into a vector ordered by entry number, so
 * the order in which they finish does not matter; packing starts only once all of them are done. A
 * second, simpler path fills entries of the same sizes with plain values for the tests and keeps
 * its packed archive for the whole process.
 */
#include "race_graphics_writer.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "pictures.h"

namespace race_graphics {

Bytes PaintGraphicsEntry(uint32_t entry, const std::vector<TrackSource>& tracks)
{
    const uint32_t role = GraphicsEntryRole(entry);
    Bytes out;
    switch (role) {
        // The number splits into two sets of 15, each three groups of five: entry 22 gives group
        // 22 % 15 / 5 = 1, member 22 % 5 = 2, and false for the second set.
        case kRoleWalkBodies: out = PaintWalkBodies(entry % 15 / 5, entry % 5, entry < 15); break;
        case kRoleGallopBodies:
            // 40..44 are the straight view's with MirrorCourse clear: those runners face left.
            out = entry < 40 ? PaintGallopBodies(entry % 5, entry < 35, false)
                             : PaintGallopBodies(entry % 5, SetMirrored(true, entry >= 45), true);
            break;
        case kRoleWalkSheet: out = PaintMarkingSheet(kSetWalking, entry == 50); break;
        case kRoleGallopSheet: out = PaintMarkingSheet(kSetGallop, entry == 52); break;
        case kRoleStraightSheet: out = PaintMarkingSheet(kSetStraight, SetMirrored(true, entry == 54)); break;
        case kRoleSaddleCloth: {
            // The first 54 cloths are the mirrored ones, and both halves use the same three runs
            // of 18. Entry 130 gives k = 74, so mirror = 0 and within = 20, which is run 1, cloth
            // 2.
            const uint32_t k = entry - 56, mirror = k < 54 ? 1 : 0, within = k % 54;
            out = PaintSaddleCloth(within / 18, within % 18, mirror != 0);
            break;
        }
        case kRoleRiderSilks: out = PaintRiderSilks(entry == 164); break;
        case kRoleStraightSilks: out = PaintStraightSilks(entry == 166); break;
        case kRoleSmallSheet: out = PaintSmallSheet(entry == 168); break;
        case kRoleWalkRiders:
        case kRoleGallopRiders:
        case kRoleSmallRiders: out = PaintRiders(role, entry, entry % 2 == 0); break;
        case kRoleCourseMap: out = PaintCourseMap(entry, tracks); break;
        case kRoleSpeaker: out = PaintSpeaker(entry); break;
        case kRoleSpriteSheet: out = PaintSpriteSheet(); break;
        case kRoleLeadPony: out = PaintLeadPony(entry == 569); break;
        case kRoleLapRider: out = PaintLapRider(entry == 571); break;
        case kRolePaddockBackdrop: out = PaintPaddockBackdrop(); break;
        case kRolePaddockBodies: out = PaintPaddockBodies((entry - 574) / kCoatGroups); break;
        case kRolePaddockGroom:
        case kRolePaddockGroomTall: out = PaintGroomOverlay(entry - 594); break;
        case kRoleCallGear:
        case kRoleCallFaces:
        case kRoleCallLegs: out = PaintCallPieces(entry); break;
        case kRoleTurnBodies:
        case kRoleTurnRiderSheet:
        case kRoleTurnPieceSheet:
        case kRoleTurnSilks:
        case kRoleTurnSilksPieces:
        case kRoleTurnNear:
        case kRoleTurnMiddle:
        case kRoleTurnSky:
        case kRoleTurnStandBig:
        case kRoleTurnStandPair:
        case kRoleTurnDirtBand:
        case kRoleTurnStandLow: out = PaintTurnViewScenery(entry, tracks); break;
        // Roles not listed above go to the scenery painter, which throws PaintError itself for a
        // role it does not know.
        default: out = PaintSceneryEntry(entry); break;
    }
    // A painter that adds or drops a picture is stopped here, with the entry named, before its
    // bytes can reach the archive.
    if (out.size() != GraphicsRoleBytes(role))
        throw PaintError("entry " + std::to_string(entry) + " came out " + std::to_string(out.size()) + " bytes, not " +
                         std::to_string(GraphicsRoleBytes(role)));
    return out;
}

std::vector<Bytes> PaintGraphicsEntries(const std::vector<TrackSource>& tracks, int threads)
{
    std::vector<Bytes> entries(kEntryCount);
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of one. A
    // negative request is treated like 0.
    const unsigned count = threads > 0 ? unsigned(threads) : std::max(1u, std::thread::hardware_concurrency());
    std::atomic<uint32_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        // fetch_add hands each number to one worker only, so slow entries do not hold up a fixed
        // share. Each worker stops at its first number past the end.
        for (uint32_t e; (e = next.fetch_add(1)) < kEntryCount;) {
            try {
                // Needs no lock: the vector already has its full length and no two workers get the
                // same element.
                entries[e] = PaintGraphicsEntry(e, tracks);
            } catch (...) {
                // An exception leaving a thread's function would terminate the process, so it is
                // stored instead. The first one caught is kept, and the workers still go through
                // the remaining entries.
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too; with a count of 1 no thread is
    // created.
    for (unsigned t = 1; t < count; ++t) pool.emplace_back(work);
    work();
    // Joining must come before failure is read without its lock and before the entries are
    // returned.
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    return entries;
}

archive::Bytes BuildGraphicsArchive(const std::vector<TrackSource>& tracks, int threads)
{
    archive::PackOptions options;
    options.threads = threads;
    return archive::PackArchive(PaintGraphicsEntries(tracks, threads), options);
}

// Entry 569 is 0x239 and gives 0x4239. Ten bits keep the colours distinct for entries up to 1023.
uint16_t FixtureColour(uint32_t entry)
{
    // Never 0 nor a key colour: bit 14 set, the entry in the low bits.
    return uint16_t(0x4000 | (entry & 0x3FF));
}

std::vector<Bytes> FixtureEntries()
{
    std::vector<Bytes> entries;
    for (uint32_t e = 0; e < kEntryCount; ++e) {
        const uint32_t size = GraphicsRoleBytes(GraphicsEntryRole(e));
        Bytes b(size, 0);
        const uint16_t colour = FixtureColour(e);
        // 16-bit roles: every word the colour; 8-bit ones: pixels 1 and tables giving index 1 the
        // colour (the tables sit at the picture's end, so every 512-byte run ending a picture is
        // written as a table).
        switch (GraphicsEntryRole(e)) {
            case kRoleLeftPanel: case kRoleStartTile: case kRoleStartLowerLeft: case kRoleStraightTile:
            case kRoleStraightLowerLeft: case kRoleStripSurface: case kRoleStripBottom: case kRoleStripTop:
            case kRoleStripFrame: case kRoleTurnNear: case kRoleTurnMiddle: case kRoleTurnSky: case kRoleSpeaker:
            case kRolePaddockBackdrop:
                // Words are stored low byte first, so 0x4239 becomes 0x39, 0x42.
                for (uint32_t i = 0; i + 1 < size; i += 2) {
                    b[i] = uint8_t(colour);
                    b[i + 1] = uint8_t(colour >> 8);
                }
                break;
            default:
                std::fill(b.begin(), b.end(), 1);
                break;
        }
        entries.push_back(std::move(b));
    }
    return entries;
}

archive::Bytes PackFixtureEntries(const std::vector<Bytes>& entries)
{
    // One thread: the bytes do not depend on the count, and in a ThreadSanitizer build every
    // worker costs far more than it saves.
    archive::PackOptions options;
    options.threads = 1;
    return archive::PackArchive(entries, options);
}

const archive::Bytes& FixtureArchive()
{
    // Packed once per process; the tests write it afresh for each case.
    static const archive::Bytes packed = PackFixtureEntries(FixtureEntries());
    return packed;
}

}  // namespace race_graphics
