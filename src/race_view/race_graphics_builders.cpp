// The builders of the race graphics: the course's scenery, the runners' walking and galloping
// sprites, their straight-view and small sprites with the course strip, and the turn view's
// panorama. They run on the loader thread (the parade builds the scenery and the walking sprites
// on the user-interface thread): they touch only their archive, the buffers, the loader's record
// and the scene's flag word, and draw no random numbers.
#include <atomic>
#include <cstring>

#include "database/race_calendar.h"
#include "framework/formatted_print.h"
#include "framework/packed_archive.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics.h"
#include "race_view/race_graphics_entries.h"
#include "race_view/race_scene.h"

namespace {

using S = SceneryLayout;
using P = SpriteLayout;

constexpr uint16_t kNameColour = 0x7FFF;
constexpr int32_t kNameY = 116, kNameCellWidth = 8;
constexpr int32_t kNearBandOnStartTop = 13, kLowerBandOnStraightTop = 20;
constexpr uint32_t kTurnViewGroups = 5;
constexpr int32_t kPanoramaClearRows = 248;
constexpr int32_t kNearPartY = 248, kMiddleY = 168, kDirtBandY = 160;

// Work areas of each step (the steps never run at once).
struct WalkingWork {
    // Offsets into the sprite buffer, chained so that each area starts where the one before ends.
    // The three sheets stay loaded while the runners are drawn; what lies at kEntry is replaced by
    // each later read.
    static constexpr uint32_t kWalkSheet = P::kWork;
    static constexpr uint32_t kGallopSheet = kWalkSheet + GraphicsRoleBytes(kRoleWalkSheet);
    static constexpr uint32_t kSilks = kGallopSheet + GraphicsRoleBytes(kRoleGallopSheet);
    static constexpr uint32_t kEntry = kSilks + GraphicsRoleBytes(kRoleRiderSilks);  // a body set, a cloth, the pony
    static constexpr uint32_t kWalkRiders = kEntry;  // the rider sheets, once the cloths are drawn
    static constexpr uint32_t kGallopRiders = kWalkRiders + GraphicsRoleBytes(kRoleWalkRiders);
    static constexpr uint32_t kEnd = kEntry + GraphicsRoleBytes(kRoleLeadPony);
};
// kEnd is measured by the lead pony's entry, but the two rider sheets share its space, so their
// end has to be checked against kEnd as well.
static_assert(WalkingWork::kEnd <= P::kEnd && WalkingWork::kGallopRiders + GraphicsRoleBytes(kRoleGallopRiders) <= WalkingWork::kEnd);
struct GallopWork {
    // Unlike the walking step, the galloping step keeps its rider sheets apart from kEntry,
    // because one pass of its loop reads a runner's cloth and then builds the same runner's riders
    // from those sheets.
    static constexpr uint32_t kSmallSheet = P::kWork;
    static constexpr uint32_t kStraightSheet = kSmallSheet + GraphicsRoleBytes(kRoleSmallSheet);
    static constexpr uint32_t kSilks = kStraightSheet + GraphicsRoleBytes(kRoleStraightSheet);
    static constexpr uint32_t kStraightRiders = kSilks + GraphicsRoleBytes(kRoleStraightSilks);
    static constexpr uint32_t kSmallRiders = kStraightRiders + GraphicsRoleBytes(kRoleGallopRiders);
    static constexpr uint32_t kEntry = kSmallRiders + GraphicsRoleBytes(kRoleSmallRiders);  // a body set, a cloth
    static constexpr uint32_t kEnd = kEntry + GraphicsRoleBytes(kRoleGallopBodies);
    // The strip's pictures, once the runners are done.
    static constexpr uint32_t kStripTops = P::kWork;
    // The strip's areas start at kWork again and overwrite the marking sheets and silks, so no
    // runner can be drawn once they have been read.
    static constexpr uint32_t kStripPiece = kStripTops + GraphicsRoleBytes(kRoleStripTop);
    static constexpr uint32_t kStripSurface = kStripPiece + GraphicsRoleBytes(kRoleLowerBand);
    static constexpr uint32_t kStripBottom = kStripSurface + GraphicsRoleBytes(kRoleStripSurface);
    static constexpr uint32_t kStripEnd = kStripBottom + GraphicsRoleBytes(kRoleStripBottom);
};
static_assert(GallopWork::kEnd <= P::kEnd && GallopWork::kStripEnd <= P::kEnd, "the galloping step's work");
struct SceneryWork {
    // The scenery's raw pictures are unpacked in the sprite buffer's work area although the
    // results go to the scenery buffer, so this step needs both buffers and must not run beside
    // another step.
    static constexpr uint32_t kPanel = P::kWork;
    static constexpr uint32_t kStartTile = kPanel + GraphicsRoleBytes(kRoleLeftPanel);
    static constexpr uint32_t kStraightTile = kStartTile + GraphicsRoleBytes(kRoleStartTile);
    static constexpr uint32_t kLowerBand = kStraightTile + GraphicsRoleBytes(kRoleStraightTile);
    static constexpr uint32_t kMap = kLowerBand + GraphicsRoleBytes(kRoleLowerBand);
    static constexpr uint32_t kEnd = kMap + GraphicsRoleBytes(kRoleCourseMap);
};
static_assert(SceneryWork::kEnd <= P::kEnd, "the scenery's work");
// Every 16-bit picture and every colour table lies on an even offset.
static_assert(S::kNearBand % 2 == 0 && S::kLowerBand % 2 == 0 && S::kFarBand % 2 == 0 && S::kStartPole % 2 == 0 &&
              S::kFinishPole % 2 == 0 && S::kDistancePoles % 2 == 0 && S::kSpriteSheet % 2 == 0 && S::kCourseMap % 2 == 0 &&
              P::kPonyTable % 2 == 0 && P::kWork % 2 == 0 && P::kPanorama % 2 == 0 && P::kRunnerBytes % 2 == 0);

// Set on one thread and called on the one that builds, so the pointer is atomic; null means that
// nobody listens.
std::atomic<void (*)(uint32_t, uint32_t)> g_readProbe{nullptr};

RaceScene& Scene() { return g_RaceScene; }
bool Mirror() { return Scene().SceneFlags.Has(kMirrorCourse); }

// The race's course as the choices take it, with the scene's direction.
GraphicsConditions Conditions()
{
    const RaceConditions& c = RaceDescriptor::conditions;
    GraphicsConditions g;
    g.track = c.Track;
    g.surface = c.TrackSurface;
    g.going = c.Going;
    // The race's own mirror bit is dropped and the scene's put in its place. The entries chosen
    // from these conditions then face the same way as those taken through ByDirection and as the
    // pieces placed with Mirror().
    g.courseFlags = (c.CourseFlags & ~kGraphicsMirrorFlag) | (Mirror() ? kGraphicsMirrorFlag : 0);
    return g;
}

bool BuffersReady()
{
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    // The scenery's size is tested because the buffer is the image cache's and comes with whatever
    // size that has. The sprite buffer is allocated with a fixed size, so its presence is enough.
    return b.Scenery && b.ScenerySize >= S::kEnd && b.Sprites;
}
uint8_t* Scenery(uint32_t offset) { return g_RaceGraphics.Scenery + offset; }
uint8_t* Sprites(uint32_t offset) { return g_RaceGraphics.Sprites + offset; }
// The address must be even for 16-bit reads. The buffers' even offsets see to that, together with
// pictures whose pixel count before the table is even.
const uint16_t* Table(const uint8_t* at) { return reinterpret_cast<const uint16_t*>(at); }

// The entry, unpacked whole into its place, which holds what its reader takes. An entry of
// another size is a damaged file.
bool Read(PackedArchive& archive, const GraphicsRead& read, uint8_t* place)
{
    const uint32_t expected = GraphicsRoleBytes(read.role);
    // The size is compared before anything is unpacked, because the entry is written whole and a
    // larger one would run past its place. The second test catches an entry that unpacks to
    // another length than it announced.
    if (archive.GetEntrySize(int(read.entry)) != expected || archive.ReadEntry(int(read.entry), place) != expected) {
        ReportGraphicsFileError();
        return false;
    }
    // The probe hears only of entries that were read whole; a damaged one has already returned.
    if (auto probe = g_readProbe.load(std::memory_order_acquire)) probe(read.entry, read.role);
    return true;
}
bool Read(PackedArchive& archive, uint32_t entry, uint32_t role, uint8_t* place)
{
    return Read(archive, GraphicsRead{entry, role}, place);
}

// 8-bit frames (index 0 transparent) to 16-bit ones through a table.
void Convert(const uint8_t* from, uint32_t pixels, const uint16_t* table, uint8_t* to)
{
    for (uint32_t i = 0; i < pixels; ++i) {
        // Index 0 becomes the value 0 whatever the table holds at 0, so transparent pixels stay
        // recognisable in the 16-bit frames. The low byte goes first: a table colour of 0x1234 is
        // stored as 0x34, 0x12. The output takes twice the bytes of the input, so the two must not
        // overlap.
        const uint16_t c = from[i] ? table[from[i]] : 0;
        to[2 * i] = uint8_t(c);
        to[2 * i + 1] = uint8_t(c >> 8);
    }
}

void CopyRows16(const uint8_t* from, int32_t fromWidth, int32_t w, int32_t h, uint8_t* to, int32_t toWidth, int32_t x, int32_t y)
{
    // Widths and positions are in pixels and doubled for bytes. Nothing is clipped, so the caller
    // must pass a rectangle that lies wholly inside the target.
    for (int32_t row = 0; row < h; ++row)
        std::memcpy(to + 2 * ((y + row) * toWidth + x), from + 2 * row * fromWidth, size_t(2 * w));
}

// A 16-bit picture onto another, skipping 0 and the two key colours.
void DrawKeyed16(const uint8_t* from, int32_t w, int32_t h, uint8_t* to, int32_t toWidth, int32_t x, int32_t y)
{
    for (int32_t row = 0; row < h; ++row)
        for (int32_t col = 0; col < w; ++col) {
            const uint8_t* p = from + 2 * (row * w + col);
            const uint16_t v = uint16_t(p[0] | p[1] << 8);
            // A skipped pixel keeps what was drawn there before, so the order in which pictures
            // are laid over one another decides what is seen.
            if (v == 0 || v == 0x03E0 || v == 0x7C1F) continue;
            std::memcpy(to + 2 * ((y + row) * toWidth + x + col), p, 2);
        }
}

// An 8-bit picture with its table (the table after the pixels) onto a 16-bit one; index 0 skipped.
void DrawIndexed(const uint8_t* picture, int32_t w, int32_t h, uint8_t* to, int32_t toWidth, int32_t toHeight, int32_t x, int32_t y)
{
    const uint16_t* table = Table(picture + Pixels(w, h));
    // The loops clip at the right and lower edges only; x and y must not be negative.
    for (int32_t row = 0; row < h && y + row < toHeight; ++row)
        for (int32_t col = 0; col < w && x + col < toWidth; ++col) {
            const uint8_t v = picture[row * w + col];
            if (!v) continue;
            const uint16_t c = table[v];
            uint8_t* q = to + 2 * ((y + row) * toWidth + x + col);
            q[0] = uint8_t(c);
            q[1] = uint8_t(c >> 8);
        }
}

// ---- The scenery -------------------------------------------------------------------------------

// The course map in 16-bit with the track's name in its bar.
void BuildCourseMap(const uint8_t* map)
{
    uint8_t* out = Scenery(S::kCourseMap);
    Convert(map, Pixels(kCourseMapWidth, kCourseMapHeight), Table(map + Pixels(kCourseMapWidth, kCourseMapHeight)), out);
    // The bar is wiped after the conversion and before the text, so that whatever the map's
    // picture has there does not show behind the name.
    std::memset(out + 2 * kCourseMapBarY * kCourseMapWidth, 0, 2 * size_t(kCourseMapBarHeight) * kCourseMapWidth);
    char name[64];
    const char* track = GetTrackName(RaceDescriptor::conditions.Track);
    const RaceDescriptor* d = Scene().Descriptor;
    // Without a descriptor, or for a race outside Japan, the bare track name is printed with no
    // suffix.
    if (d && d->IsInJapan()) FormatToBuffer(name, sizeof name, "%s競馬場", track);
    else FormatToBuffer(name, sizeof name, "%s", track);
    Surface surface;
    // The surface works directly on the finished map in the scenery buffer, so the printed name
    // needs no copying back.
    surface.Init(kCourseMapWidth, kCourseMapHeight, SurfaceTopDown16, out);
    surface.foreground = kNameColour;
    surface.textMode = 4;
    // The name is centred by counting 8 pixels for each unit of StrLen: a length of 10 takes 80
    // pixels and starts 40 to the left of the middle.
    surface.PrintAt((kCourseMapWidth - kNameCellWidth * int32_t(StrLen(name))) / 2, kNameY, name);
}

// The start area's top (four start tiles under the near band) and the straight's (four straight
// tiles, the lower band drawn in when the course has it there).
void BuildTops(const SceneryEntries& e)
{
    // The two tiles must already be in the work area and the two bands in the scenery buffer,
    // which is why BuildRaceScenery calls this after its fourth group of reads.
    uint8_t* start = Scenery(S::kStartTop);
    uint8_t* straight = Scenery(S::kStraightTop);
    for (int32_t x = 0; x < kBandWidth; x += kTileWidth) {
        CopyRows16(Sprites(SceneryWork::kStartTile), kTileWidth, kTileWidth, kStartTileHeight, start, kBandWidth, x, 0);
        CopyRows16(Sprites(SceneryWork::kStraightTile), kTileWidth, kTileWidth, kStraightTileHeight, straight, kBandWidth, x, 0);
    }
    // The band goes on after the tiles, since its index 0 lets them show through. It starts at row
    // 13 and is cut off at the tile's height if it reaches further.
    DrawIndexed(Scenery(S::kNearBand), kBandWidth, kBandHeight, start, kBandWidth, kStartTileHeight, 0, kNearBandOnStartTop);
    if (e.straightTopLowerBand)
        DrawIndexed(Scenery(S::kLowerBand), kBandWidth, kBandHeight, straight, kBandWidth, kStraightTileHeight, 0,
                    kLowerBandOnStraightTop);
}

// The left panel: the standing and running pictures, each over its view's lower left picture.
void BuildPanels()
{
    const uint8_t* panel = Sprites(SceneryWork::kPanel);
    // The entry holds the standing picture and, directly after it, the running one, both of this
    // size.
    const uint32_t pictureBytes = Picture16Bytes(kPanelWidth, kPanelHeight);
    std::memcpy(Scenery(S::kStanding), panel, pictureBytes);
    std::memcpy(Scenery(S::kRunning), panel + pictureBytes, pictureBytes);
    // Only the upper picture of each view's panel is filled here. BuildRaceScenery reads the lower
    // one to the place one picture's bytes further on, so the two form one tall picture.
    std::memcpy(Scenery(S::kStartPanel), panel, pictureBytes);
    std::memcpy(Scenery(S::kStraightPanel), panel + pictureBytes, pictureBytes);
}

// ---- The runners ----------------------------------------------------------------------------------

const RunnerCard& Card(uint32_t runner) { return RunnerField::Card(runner); }
// Capped at the number of runner places, so that the loops over the field never reach past them in
// the buffers.
uint32_t RunnerCount() { return MinUInt(RunnerField::data.RunnerCount, kRunnerSlots); }
uint32_t Variant(uint32_t runner) { return GetPaceVariant(RunnerField::data.GateClasses[ClampRunnerIndex(runner)]); }
// A coat group beyond the last counts as the last, which keeps it inside the colour tables and the
// small sheet's parts.
uint32_t Group(uint32_t runner) { return MinUInt(Card(runner).CoatGroup, kCoatGroups - 1); }

// The frames of a set in the sprite or scenery buffer.
struct BodySet {
    // Points into one of the race's buffers and owns nothing. The frames are 16-bit and lie one
    // after another, width and height being in pixels.
    uint8_t* frames;
    int32_t width, height;
    uint32_t count;
};

// Markings and gear of the runner onto a set, with the sheet's pieces of the set (and variant).
void DrawMarkingsAndGear(uint32_t runner, const BodySet& set, uint32_t markingSet, const uint8_t* sheet, uint32_t variant)
{
    const RunnerCard& card = Card(runner);
    // The straight view has its own rule for mirroring, so the set is passed along with the
    // course's direction. The result flips the piece's rectangle within the frame and also picks
    // the leg slots.
    const bool mirror = SetMirrored(markingSet == kSetStraight, Mirror());
    const MarkingSetLayout& layout = kMarkingSetLayouts[markingSet];
    // Gear colours count from 1, and 0 means a natural marking. A gear colour of 3, for example,
    // moves the piece's grey range onto the ramp at kGearStepBase[2] and uses the gear table,
    // while 0 leaves the indexes alone and uses the marking table.
    auto draw = [&](uint32_t piece, uint32_t gearColour) {
        const PieceRect r = PieceRectFor(MarkingPieceRect(markingSet, piece), layout.frameWidth, mirror);
        const ColourRamp ramp = gearColour ? ColourRamp{kGearSource, kGearSteps, kGearStepBase[gearColour - 1]} : ColourRamp{};
        ComposeFrames(set.width, set.height, set.count, set.frames, r.x, r.y, r.w, r.h,
                      sheet + MarkingPieceOffset(markingSet, piece, variant), ramp,
                      gearColour ? GetGearColourTable() : GetMarkingColourTable());
    };
    const uint32_t group = Group(runner);
    // Bandages take the place of the leg markings, so the two are never both drawn. Coat group 0
    // gets no natural markings, yet its gear is still drawn.
    if (const uint32_t gear = card.GetGearColour(2)) {
        draw(kPieceBandages, gear);
    } else if (group != 0) {
        // Where the pieces of two legs overlap, the later one covers the earlier, so this order is
        // part of the picture.
        for (uint32_t leg : {1u, 0u, 3u, 2u})
            if (card.HasLegMarking(leg)) draw(kPieceLeg0 + LegPieceSlot(leg, mirror), 0);
    }
    // A hood likewise replaces the face marking. Face groups count from 1, so group 1 takes
    // kPieceFace1 itself and group 3 the piece two further on.
    if (const uint32_t gear = card.GetGearColour(1)) draw(kPieceHood, gear);
    else if (group != 0 && card.GetFaceMarkingGroup() != 0) draw(kPieceFace1 + card.GetFaceMarkingGroup() - 1, 0);
    // The nose band comes last and so lies over a hood or a face marking where they meet.
    if (const uint32_t gear = card.GetGearColour(3)) draw(kPieceNoseBand, gear);
}

// The saddle cloth's pieces of a set onto its frames, through the cloth's table.
void DrawCloth(const uint8_t* cloth, uint32_t offset, const PieceRect& rect, const BodySet& set, bool straight = false)
{
    // One cloth entry carries the pieces for the walking, galloping and straight views at
    // different offsets, with a single colour table for them. The rectangle is flipped within the
    // body frame's width, so this serves full-size bodies and not the small ones.
    const PieceRect r = PieceRectFor(rect, kBodyWidth, SetMirrored(straight, Mirror()));
    ComposeFrames(set.width, set.height, set.count, set.frames, r.x, r.y, r.w, r.h, cloth + offset, ColourRamp{},
                  Table(cloth + kClothTableOffset));
}

// A rider set copied from its sheet, recoloured to the runner's silks and bracket, with the
// pieces of its silks patterns.
void BuildRider(uint32_t runner, uint8_t* frames, const uint8_t* sheet, uint32_t bytes, uint32_t silksSet, const uint8_t* silks,
                bool small)
{
    const RunnerCard& card = Card(runner);
    const uint32_t bracket = RunnerField::data.Brackets[ClampRunnerIndex(runner)];
    // The sheet is shared by the whole field, so the runner gets a copy first and the recolouring
    // works in place on that.
    std::memcpy(frames, sheet, bytes);
    // Silks colours 2 and 3 dye the rider's two ground colours; colours 0 and 1 are kept for the
    // body and sleeve patterns below.
    if (small) RecolourSixStep(frames, bytes, card.GetSilksColour(2), card.GetSilksColour(3), bracket);
    else RecolourNineStep(frames, bytes, card.GetSilksColour(2), card.GetSilksColour(3), bracket);
    const SilksSetLayout& l = kSilksSetLayouts[silksSet];
    // The layout gives no height, so it comes from the size: 80,000 bytes in 8 frames of 100
    // pixels' width would give 100 rows. This holds only when bytes covers exactly l.frames whole
    // frames.
    const int32_t height = int32_t(bytes / (l.frames * uint32_t(l.frameWidth)));
    // Part 0 is the body and part 1 the sleeves. The patterns go on after the recolouring because
    // their indexes already sit on their final ramp, and a recolouring afterwards could move them
    // a second time.
    for (uint32_t part = 0; part < 2; ++part) {
        const uint32_t pattern = card.GetSilksPattern(part);
        // Patterns count from 1. With 0, or a number beyond the pieces in the sheet, this part
        // stays in its plain ground colour.
        if (pattern == 0 || pattern > kSilksPatterns) continue;
        const uint32_t slot = SilksColourSlot(card.GetSilksColour(part));
        const ColourRamp ramp = small ? ColourRamp{kSmallBody, kSixSteps, kSixStepBase[slot]}
                                      : ColourRamp{kRiderBody, kNineSteps, kNineStepBase[slot]};
        const PieceRect r = PieceRectFor(part ? l.sleeves : l.body, l.frameWidth, SetMirrored(silksSet == kSilksStraight, Mirror()));
        // No table is given, so the rider's frames stay 8-bit with the silks as colour indexes,
        // unlike the bodies, which are already 16-bit.
        ComposeFrames(l.frameWidth, height, l.frames, frames, r.x, r.y, r.w, r.h, silks + SilksPieceOffset(silksSet, part, pattern),
                      ramp, nullptr);
    }
}

// These accessors take a runner and give the place of its frames, so DecodeOrCopy can reach both
// the runner's own set and the one it copies from. The straight view's bodies lie in the scenery
// buffer, the other three sets in the sprite buffer.
BodySet WalkBodies(uint32_t i) { return {Sprites(P::Runner(i) + P::kWalkBodies), kBodyWidth, kBodyHeight, kWalkFrames}; }
BodySet GallopBodies(uint32_t i) { return {Sprites(P::Runner(i) + P::kGallopBodies), kBodyWidth, kBodyHeight, kGallopFrames}; }
BodySet StraightBodies(uint32_t i) { return {Scenery(S::StraightBodies(i)), kBodyWidth, kBodyHeight, kGallopFrames}; }
BodySet SmallBodies(uint32_t i)
{
    return {Sprites(P::Runner(i) + P::kSmallBodies), kSmallBodyWidth, kSmallBodyHeight, kGallopFrames};
}

// The first runner before `runner` for which `same` holds, or `runner` itself.
template <typename Same>
uint32_t FirstLike(uint32_t runner, Same same)
{
    // Getting the runner's own number back means that nobody before it has the set. With coat
    // groups 2, 0, 2 the runners 0 and 1 get themselves, and runner 2 gets 0.
    for (uint32_t j = 0; j < runner; ++j)
        if (same(j)) return j;
    return runner;
}

// A runner's body set: decoded from its entry (through the coat group's table) by the first
// runner that needs it, copied from that runner's frames by the others. False when the entry is
// damaged.
template <typename Same>
bool DecodeOrCopy(PackedArchive& archive, uint32_t runner, Same same, uint32_t entry, uint32_t role, uint8_t* work,
                  BodySet (*frames)(uint32_t))
{
    const uint32_t first = FirstLike(runner, same);
    // The size assumes full-size body frames, so the small bodies cannot go through here.
    const uint32_t bytes = kBodyFrame16 * frames(runner).count;
    if (first != runner) {
        // The source must still be a bare body. That is why the callers decode or copy the whole
        // field in one loop and draw markings and cloths in a second one; drawn in between, the
        // first runner's markings would be copied to the others.
        std::memcpy(frames(runner).frames, frames(first).frames, bytes);
        return true;
    }
    if (!Read(archive, entry, role, work)) return false;
    // The 16-bit size halved is the number of 8-bit pixels to convert. The coat group picks the
    // colours, so a caller's `same` must compare it in any case, or a runner would copy frames of
    // another coat.
    Convert(work, bytes / 2, GetCoatColourTable(Group(runner)), frames(runner).frames);
    return true;
}

}  // namespace

// Stored with release order to pair with the acquiring load in Read, so what the caller wrote
// before setting the probe is visible to the builder thread.
void SetGraphicsReadProbe(void (*probe)(uint32_t, uint32_t)) { g_readProbe.store(probe, std::memory_order_release); }

void BuildRaceScenery(PackedArchive& archive)
{
    // The stop is tested first, so a waiting request is acknowledged even when the buffers are
    // missing and nothing can be built.
    if (LoaderStopRequested(kStopSceneryStart) || !BuffersReady()) return;
    RaceScene& s = Scene();
    const SceneryEntries e = ChooseSceneryEntries(Conditions());
    if (!Read(archive, e.startPole, Scenery(S::kStartPole)) || !Read(archive, e.leftPanel, Sprites(SceneryWork::kPanel))) return;
    BuildPanels();
    if (!Read(archive, e.nearBand, Scenery(S::kNearBand)) || !Read(archive, e.startTile, Sprites(SceneryWork::kStartTile)) ||
        !Read(archive, e.startLowerLeft, Scenery(S::kStartPanel + Picture16Bytes(kPanelWidth, kPanelHeight))))
        return;
    // Assigned for both outcomes, so a flag left from the previous race does not survive into this
    // one.
    s.SceneFlags.Assign(kHasLowerBand, e.hasLowerBand);
    if (!Read(archive, e.straightTile, Sprites(SceneryWork::kStraightTile)) ||
        !Read(archive, e.straightLowerLeft, Scenery(S::kStraightPanel + Picture16Bytes(kPanelWidth, kPanelHeight))))
        return;
    s.SceneFlags.Assign(kLowNearBand, e.lowNearBand);
    if (!Read(archive, e.lowerBand, Sprites(SceneryWork::kLowerBand))) return;
    // Only the band itself, with the table DrawIndexed expects after its pixels, is copied to the
    // scenery. Going through the work area keeps anything further in the entry from spilling over
    // the scenery's next picture.
    std::memcpy(Scenery(S::kLowerBand), Sprites(SceneryWork::kLowerBand), Picture8Bytes(kBandWidth, kBandHeight));
    BuildTops(e);
    if (!Read(archive, e.courseMap, Sprites(SceneryWork::kMap))) return;
    BuildCourseMap(Sprites(SceneryWork::kMap));
    // Picture 0 reads entry 563 and any higher number reads 564.
    if (!Read(archive, 563 + MinUInt(s.AnnouncerPicture, 1), kRoleSpeaker, Scenery(S::kAnnouncer))) return;
    // Commentators 0 to 2 read entries 565 to 567. For a higher index nothing is read, and the
    // commentator's place keeps its earlier contents.
    if (s.CommentatorIndex < 3 && !Read(archive, 565 + s.CommentatorIndex, kRoleSpeaker, Scenery(S::kCommentator))) return;
    if (!Read(archive, 568, kRoleSpriteSheet, Scenery(S::kSpriteSheet))) return;
    // No work is left to skip, so the result is unused; the call is there to acknowledge a stop
    // that came during the last reads.
    LoaderStopRequested(kStopSceneryEnd);
}

void BuildWalkingSprites(PackedArchive& archive, int parade)
{
    using W = WalkingWork;
    if (LoaderStopRequested(kStopWalkingStage) || !BuffersReady()) return;
    const bool mirror = Mirror();
    // Such entries come in pairs, one for each direction of the course, and ByDirection picks from
    // the pair that starts at the given number.
    if (!Read(archive, ByDirection(50, mirror), kRoleWalkSheet, Sprites(W::kWalkSheet)) ||
        !Read(archive, ByDirection(52, mirror), kRoleGallopSheet, Sprites(W::kGallopSheet)) ||
        !Read(archive, ByDirection(164, mirror), kRoleRiderSilks, Sprites(W::kSilks)))
        return;
    const uint32_t n = RunnerCount();
    // The bodies: one decoding for each pace variant and coat group, one for each coat group's
    // galloping set; the runners after the first copy its frames.
    for (uint32_t i = 0; i < n; ++i) {
        if (LoaderStopRequested(kStopWalkingRunner + i)) return;
        const uint32_t variant = Variant(i), group = Group(i);
        // Walking frames depend on pace variant and coat group, galloping ones on the group alone.
        // Two runners of group 1 with variants 0 and 2 therefore cost two walking decodings but
        // one galloping one. Both sets may share kEntry, as the first is converted before the
        // second is read.
        if (!DecodeOrCopy(archive, i, [&](uint32_t j) { return Variant(j) == variant && Group(j) == group; },
                          GetWalkingBodyEntry(variant, group, mirror), kRoleWalkBodies, Sprites(W::kEntry), WalkBodies) ||
            !DecodeOrCopy(archive, i, [&](uint32_t j) { return Group(j) == group; }, GetGallopBodyEntry(group, mirror),
                          kRoleGallopBodies, Sprites(W::kEntry), GallopBodies))
            return;
    }
    if (LoaderStopRequested(kStopWalkingStage + 1)) return;
    // Markings, gear and the saddle cloth.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t variant = Variant(i);
        // The walking pieces are chosen by the same pace variant as the body, so that they follow
        // its steps; the galloping set has one form and takes 0.
        DrawMarkingsAndGear(i, WalkBodies(i), kSetWalking, Sprites(W::kWalkSheet), variant);
        DrawMarkingsAndGear(i, GallopBodies(i), kSetGallop, Sprites(W::kGallopSheet), 0);
        // The cloth depends on the runner's number and variant, so it is read anew for each runner
        // and must be drawn on both sets before the next read replaces it. It goes on after the
        // markings and gear and covers them where they meet.
        if (!Read(archive, GetSaddleClothEntry(variant, i, mirror), kRoleSaddleCloth, Sprites(W::kEntry))) return;
        DrawCloth(Sprites(W::kEntry), kClothWalkOffset, kWalkClothRect, WalkBodies(i));
        DrawCloth(Sprites(W::kEntry), kClothGallopOffset, kGallopClothRect, GallopBodies(i));
    }
    if (LoaderStopRequested(kStopWalkingStage + 2)) return;
    // The riders.
    if (!Read(archive, ByDirection(184, mirror), kRoleWalkRiders, Sprites(W::kWalkRiders)) ||
        !Read(archive, ByDirection(186, mirror), kRoleGallopRiders, Sprites(W::kGallopRiders)))
        return;
    // The riders are kept as separate frames beside the bodies and are not drawn onto them. The
    // silks entry holds the walking pieces first and the galloping ones directly after, hence the
    // added offset in the second call.
    for (uint32_t i = 0; i < n; ++i) {
        BuildRider(i, Sprites(P::Runner(i) + P::kWalkRider), Sprites(W::kWalkRiders), kWalkRiderFrame * kWalkFrames, kSilksWalking,
                   Sprites(W::kSilks), false);
        BuildRider(i, Sprites(P::Runner(i) + P::kGallopRider), Sprites(W::kGallopRiders), kRiderSetBytes, kSilksGallop,
                   Sprites(W::kSilks) + SilksSetBytes(kSilksWalking), false);
    }
    // The lead pony is needed for the parade alone, so a race's loading ends here.
    if (!parade) return;
    // The lead pony in the first coat table, its outrider and the pony's own table kept.
    if (LoaderStopRequested(kStopWalkingStage + 3)) return;
    // This overwrites the walking riders' sheet, which starts at the same place, so it has to come
    // after the last rider is built.
    if (!Read(archive, ByDirection(569, mirror), kRoleLeadPony, Sprites(W::kEntry))) return;
    Convert(Sprites(W::kEntry), kBodyFrame8 * kWalkFrames, GetCoatColourTable(0), Sprites(P::kPony));
    // The outrider stays 8-bit and so needs its colour table later. One copy takes both, because
    // the table follows the rider's frames in the entry.
    std::memcpy(Sprites(P::kPonyRider), Sprites(W::kEntry + kPonyRiderOffset), kWalkRiderFrame * kWalkFrames + kColourTableBytes);
}

void BuildGallopSprites(PackedArchive& archive)
{
    using W = GallopWork;
    if (LoaderStopRequested(kStopGallopStage) || !BuffersReady()) return;
    const bool mirror = Mirror();
    // These five stay in the work area until the last runner is finished, since the loops below
    // draw from them for the whole field.
    if (!Read(archive, ByDirection(168, mirror), kRoleSmallSheet, Sprites(W::kSmallSheet)) ||
        !Read(archive, ByDirection(54, mirror), kRoleStraightSheet, Sprites(W::kStraightSheet)) ||
        !Read(archive, ByDirection(166, mirror), kRoleStraightSilks, Sprites(W::kSilks)) ||
        !Read(archive, ByDirection(190, mirror), kRoleGallopRiders, Sprites(W::kStraightRiders)) ||
        !Read(archive, ByDirection(188, mirror), kRoleSmallRiders, Sprites(W::kSmallRiders)))
        return;
    const uint32_t n = RunnerCount();
    // The straight view's bodies, one decoding for each coat group; the small bodies from the
    // coat group's part of the small sheet.
    for (uint32_t i = 0; i < n; ++i) {
        if (LoaderStopRequested(kStopGallopRunner + i)) return;
        const uint32_t group = Group(i);
        if (!DecodeOrCopy(archive, i, [&](uint32_t j) { return Group(j) == group; }, GetStraightBodyEntry(group, mirror),
                          kRoleGallopBodies, Sprites(W::kEntry), StraightBodies))
            return;
        // The small sheet holds the groups' bodies one after another, so group 2 starts two full
        // sets in. As the sheet is already in memory, every runner is converted directly instead
        // of copying from an earlier one.
        Convert(Sprites(W::kSmallSheet) + group * kSmallBodyFrame8 * kGallopFrames, kSmallBodyFrame8 * kGallopFrames,
                GetCoatColourTable(group), SmallBodies(i).frames);
    }
    if (LoaderStopRequested(kStopGallopStage + 1)) return;
    for (uint32_t i = 0; i < n; ++i) {
        DrawMarkingsAndGear(i, StraightBodies(i), kSetStraight, Sprites(W::kStraightSheet), 0);
        // The small view's markings and gear lie in the same entry behind the bodies.
        DrawMarkingsAndGear(i, SmallBodies(i), kSetSmall, Sprites(W::kSmallSheet) + kSmallPiecesOffset, 0);
        // The walking step's copy of the cloth is long overwritten, so the entry is read again for
        // its straight-view piece. The small bodies get no cloth.
        if (!Read(archive, GetSaddleClothEntry(Variant(i), i, mirror), kRoleSaddleCloth, Sprites(W::kEntry))) return;
        DrawCloth(Sprites(W::kEntry), kClothStraightOffset, kGallopClothRect, StraightBodies(i), true);
        BuildRider(i, Sprites(P::Runner(i) + P::kStraightRider), Sprites(W::kStraightRiders), kRiderSetBytes, kSilksStraight,
                   Sprites(W::kSilks), false);
        // The small riders use the six-step ramps, and their silks pieces follow the straight
        // view's in the same entry.
        BuildRider(i, Sprites(P::Runner(i) + P::kSmallRider), Sprites(W::kSmallRiders), kSmallRiderSetBytes, kSilksSmall,
                   Sprites(W::kSilks) + SilksSetBytes(kSilksStraight), true);
    }
    if (LoaderStopRequested(kStopGallopStage + 2)) return;
    // The course strip's six pictures: the top, the rail piece through its table, the surface
    // and the bottom.
    const StripEntries e = ChooseStripEntries(Conditions());
    // From here the work area belongs to the strip, and the sheets read at the start are gone.
    if (!Read(archive, e.tops, Sprites(W::kStripTops)) || !Read(archive, e.piece, Sprites(W::kStripPiece)) ||
        !Read(archive, e.surface, Sprites(W::kStripSurface)) || !Read(archive, e.bottom, Sprites(W::kStripBottom)))
        return;
    // The rail piece lies behind a whole band picture in its entry and brings its own table, which
    // DrawIndexed finds after the piece's pixels.
    const uint8_t* piece = Sprites(W::kStripPiece) + Picture8Bytes(kBandWidth, kBandHeight);
    for (int32_t p = 0; p < kStripPictures; ++p) {
        uint8_t* tile = Scenery(S::kStripTiles + uint32_t(p) * Picture16Bytes(kStripWidth, kStripHeight));
        // Each of the strip's pictures has a top of its own, taken in order, while the surface,
        // the bottom and the rail piece are the same for them all.
        std::memcpy(tile, Sprites(W::kStripTops) + uint32_t(p) * Picture16Bytes(kStripWidth, kStripTopHeight),
                    Picture16Bytes(kStripWidth, kStripTopHeight));
        // Picture16Bytes of the strip's width and a row number gives the byte offset of that row,
        // so full-width parts can be copied in one block.
        std::memcpy(tile + Picture16Bytes(kStripWidth, kStripSurfaceY), Sprites(W::kStripSurface),
                    Picture16Bytes(kStripWidth, kStripSurfaceHeight));
        std::memcpy(tile + Picture16Bytes(kStripWidth, kStripBottomY), Sprites(W::kStripBottom),
                    Picture16Bytes(kStripWidth, kStripBottomHeight));
        // The rail goes on last because it is laid over the finished ground, whose pixels show
        // wherever its index is 0.
        DrawIndexed(piece, kStripWidth, kStripPieceHeight, tile, kStripWidth, kStripHeight, 0, kStripPieceY);
    }
    if (!Read(archive, e.farBand, Scenery(S::kFarBand)) || !Read(archive, e.frame, Scenery(S::kStripFrame)) ||
        !Read(archive, e.finishPole, Scenery(S::kFinishPole)))
        return;
    // Nothing follows that depends on this entry, and a failure has already been reported inside
    // Read, so the result is not used.
    Read(archive, e.distancePoles, Scenery(S::kDistancePoles));
}

void BuildTurnViewPanorama(PackedArchive& archive)
{
    if (!BuffersReady()) {
        // Called for its acknowledgement alone, so that a thread waiting for the loader to stop is
        // answered even when there is nothing to build.
        LoaderStopRequested(kStopTurnViewRunner);
        return;
    }
    const bool mirror = Mirror();
    // The body sets of the coat groups the field has, at most five.
    uint32_t groups = 0, seen = 0;
    for (uint32_t i = 0; i < RunnerCount() && groups < kTurnViewGroups; ++i) {
        if (LoaderStopRequested(kStopTurnViewRunner + i)) return;
        const uint32_t group = Group(i);
        // One bit for each coat group: with groups 1, 3, 1 the mask becomes 2, then 10, and the
        // third runner is passed over.
        if (seen & (1u << group)) continue;
        seen |= 1u << group;
        ++groups;
        // The sets are stored by coat group and not by runner, and stay 8-bit as read, without the
        // conversion the other views' bodies get.
        if (!Read(archive, GetTurnBodyEntry(group, mirror), kRoleTurnBodies, Sprites(P::TurnBodies(group)))) return;
    }
    if (LoaderStopRequested(kStopTurnViewStage)) return;
    const TurnViewEntries e = ChooseTurnViewEntries(Conditions());
    if (!Read(archive, e.silks, Sprites(P::kTurnSilks))) return;
    if (LoaderStopRequested(kStopTurnViewStage + 1)) return;
    // The panorama: the near part, the middle part's two pictures and the sky over it.
    uint8_t* panorama = Sprites(P::kPanorama);
    uint8_t* work = Sprites(P::kWork);
    // The rows above the near part are covered only by pictures that skip pixels, so they are
    // cleared first; otherwise the gaps would show what the buffer held before. The near part
    // itself starts at row 248 and is copied without skipping.
    std::memset(panorama, 0, Picture16Bytes(kPanoramaWidth, kPanoramaClearRows));
    if (!Read(archive, e.nearPart, work)) return;
    // On a mirrored course the wide pictures move right by the side picture's width, which leaves
    // the left edge for the side picture.
    CopyRows16(work, kTurnNearWidth, kTurnNearWidth, kTurnNearHeight, panorama, kPanoramaWidth, mirror ? kTurnSideWidth : 0,
               kNearPartY);
    if (!Read(archive, e.middlePart, work)) return;
    // Each picture of the panorama is unpacked at the same place, so it must be drawn before the
    // next is read. This entry holds two, the middle one and the narrower side one behind it.
    DrawKeyed16(work, kTurnMiddleWidth, kTurnMiddleHeight, panorama, kPanoramaWidth, mirror ? kTurnSideWidth : 0, kMiddleY);
    // The side picture closes the other end: at the left edge when mirrored, otherwise directly to
    // the right of the middle picture.
    DrawKeyed16(work + Picture16Bytes(kTurnMiddleWidth, kTurnMiddleHeight), kTurnSideWidth, kTurnSideHeight, panorama,
                kPanoramaWidth, mirror ? 0 : kTurnMiddleWidth, kMiddleY);
    if (!Read(archive, e.sky, work)) return;
    // The sky comes after the middle part and covers it wherever both have a pixel, its key
    // colours leaving the rest visible.
    DrawKeyed16(work, kTurnSkyWidth, kTurnSkyHeight, panorama, kPanoramaWidth, 0, 0);
    if (LoaderStopRequested(kStopTurnViewStage + 2)) return;
    // The inner dirt track.
    if (e.dirtBand.Valid()) {
        if (!Read(archive, e.dirtBand, work)) return;
        // Drawn over the finished panorama, since its rows from 160 down overlap the middle part
        // and would be hidden if it came earlier.
        DrawIndexed(work, kTurnDirtBandWidth, kTurnDirtBandHeight, panorama, kPanoramaWidth, kPanoramaHeight, 0, kDirtBandY);
    }
    if (LoaderStopRequested(kStopTurnViewStage + 3)) return;
    // The stand overlays and the sheets.
    if (!Read(archive, e.standBig, Sprites(P::kStandBig)) || !Read(archive, e.standPair, Sprites(P::kStandPair)) ||
        !Read(archive, e.standLow, Sprites(P::kStandLow)) || !Read(archive, e.riderSheet, Sprites(P::kTurnRiderSheet)) ||
        !Read(archive, e.silksPieces, Sprites(P::kTurnSilksPieces)))
        return;
    // The last read, so its result has nothing left to decide.
    Read(archive, e.pieceSheet, Sprites(P::kTurnPieceSheet));
}

bool BuildWinnersLapSprites(uint32_t winner)
{
    // The buffers of the race must still be held, so this has to run before ReleaseRaceGraphics
    // gives them back.
    if (!BuffersReady()) return false;
    PackedArchive archive;
    if (!OpenRaceGraphicsArchive(archive)) return false;
    const bool mirror = Mirror();
    uint8_t* work = Sprites(P::kWork);
    const bool read = Read(archive, ByDirection(571, mirror), kRoleLapRider, work);
    // Closed before the result is looked at, so that a damaged entry does not leave the archive
    // open.
    archive.Close();
    if (!read) return false;
    // Runner 0's place is used whoever won, so that runner's own galloping rider is lost until the
    // walking step builds it again.
    uint8_t* frames = Sprites(P::Runner(0) + P::kGallopRider);
    // Only the rider's frames are moved; the pattern pieces behind them stay in the work area and
    // are read from there below.
    std::memcpy(frames, work, kRiderSetBytes);
    const RunnerCard& card = Card(winner);
    RecolourNineStep(frames, kRiderSetBytes, card.GetSilksColour(2), card.GetSilksColour(3),
                     RunnerField::data.Brackets[ClampRunnerIndex(winner)]);
    // The body's piece and the sleeves' piece, each on all eight frames of the riding row.
    struct LapPiece {
        // The position is written out for both directions here, where the other riders have theirs
        // flipped by PieceRectFor. The offset is that of the part's first pattern in the entry.
        uint32_t offset;
        int32_t w, h, xMirrored, x, y;
    };
    static constexpr LapPiece kPieces[2] = {
        {kLapPattern0Offset, kLapBodyPieceSize, kLapBodyPieceSize, 40, 12, 8},
        {kLapPattern1Offset, kLapSleevePieceWidth, kLapSleevePieceHeight, 28, 20, 4},
    };
    for (uint32_t part = 0; part < 2; ++part) {
        const uint32_t pattern = card.GetSilksPattern(part);
        if (pattern == 0 || pattern > kSilksPatterns) continue;
        const LapPiece& piece = kPieces[part];
        // The pieces are 8-bit and stored by pattern, counting from 1: pattern 3 starts two pieces
        // after the first.
        const uint8_t* pixels = work + piece.offset + uint32_t(piece.w * piece.h) * (pattern - 1);
        const ColourRamp ramp{kRiderBody, kNineSteps, kNineStepBase[SilksColourSlot(card.GetSilksColour(part))]};
        // The lap rider has one piece for a pattern, not one for each frame. ComposeFrames would
        // pair frame k with piece k, so it is called with a count of 1 for each frame and given
        // the same pixels again.
        for (uint32_t f = 0; f < kGallopFrames; ++f)
            ComposeFrames(kRiderWidth, kRiderHeight, 1, frames + f * kRiderFrame, mirror ? piece.xMirrored : piece.x, piece.y, piece.w,
                          piece.h, pixels, ramp, nullptr);
    }
    return true;
}
