// Contact sheets of the built race graphics, to look at: each runner's frames with its rider in
// every set, the scenery of courses on turf and dirt at each going and of the alternate scenery
// laid out as the views lay it, the course maps with the marker's path, the speakers. Written
// under test-output/race/; the checks here are only that the pictures are there.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/packed_archive.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_graphics_support.h"
#include "race_view/course_data.h"
#include "race_view/race_graphics_entries.h"
#include "race_view/race_scene.h"
#include "race_view_fixture.h"

namespace {

using S = SceneryLayout;
using P = SpriteLayout;

// Read as five bits a channel, the green is 6, 17, 6 and the grey 10, 10, 10; neither is one of
// the values that Blit16 leaves out as a key.
constexpr uint16_t kGreen = 0x1A26, kGrey = 0x294A;

// The pointer is taken from g_RaceGraphics at the call, so it holds only while the GraphicsBuffers
// that lent the memory is alive, and must be fetched again after the next one is made.
const uint8_t* Scn(uint32_t offset) { return g_RaceGraphics.Scenery + offset; }
const uint8_t* Spr(uint32_t offset) { return g_RaceGraphics.Sprites + offset; }
// The colours are read in the machine's own byte order, while Blit16 joins its bytes low first;
// the two agree on a little-endian machine. The address has to be even.
const uint16_t* Table(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }
// SetUpGraphicsRace sets this flag from the course's direction, so the answer is meaningful only
// after it has run.
bool Mirror() { return g_RaceScene.SceneFlags.Has(kMirrorCourse); }

// A body frame and its rider where the views put the rider.
void DrawRunner(Picture& pic, int x, int y, const uint8_t* body, int bw, int bh, const uint8_t* rider, int rw, int rh, int rx,
                int ry, const uint16_t* riderTable)
{
    // The body goes down first and the rider over it. Index 0 of the rider is not drawn, so the
    // horse shows through around him; in the other order the body would cover his legs.
    pic.Blit16(x, y, bw, bh, body, true);
    pic.Blit8(x + rx, y + ry, rw, rh, rider, riderTable);
}

// Every runner's frames: walking with the upright rider, galloping riding and urging, the
// straight view's, the small ones of the overview strip.
void RunnerSheets(const std::string& name)
{
    // Runners take the rows, 88 pixels apart, and frames the columns, 132 apart. With 18 runners
    // the walking sheet is 12 * 132 + 8 = 1592 pixels wide and 18 * 88 + 8 = 1592 high.
    const uint32_t n = RunnerField::data.RunnerCount;
    const bool m = Mirror();
    Picture walk(12 * 132 + 8, int(n) * 88 + 8, kGreen), gallop(16 * 132 + 8, int(n) * 88 + 8, kGreen);
    Picture straight(16 * 132 + 8, int(n) * 88 + 8, kGreen);
    for (uint32_t i = 0; i < n; ++i) {
        const int y = 8 + int(i) * 88;
        // On a mirrored course the rider's offset is reflected within the body: what was the gap
        // on his left becomes the gap on his right, hence width minus offset minus rider width.
        for (uint32_t f = 0; f < kWalkFrames; ++f)
            DrawRunner(walk, 8 + int(f) * 132, y, Spr(P::Runner(i) + P::kWalkBodies + f * kBodyFrame16), kBodyWidth, kBodyHeight,
                       Spr(P::Runner(i) + P::kWalkRider + f * kWalkRiderFrame), kWalkRiderWidth, kWalkRiderHeight,
                       m ? kBodyWidth - kWalkRiderX - kWalkRiderWidth : kWalkRiderX, 0, GetRiderColourTable());
        // Row 0 is the riding set in columns 0 to 7 and row 1 the urging set in columns 8 to 15.
        // The eight body frames are the same in both; only the rider changes.
        for (uint32_t row = 0; row < 2; ++row)
            for (uint32_t f = 0; f < kGallopFrames; ++f) {
                // The sheet puts the second set to the right of the first: row 1, frame 0 lands at
                // 8 + 8 * 132 = 1064. The 8 here has to match kGallopFrames, or the sets would
                // overlap or part.
                const int x = 8 + int(row * 8 + f) * 132;
                // The urging frames follow the riding frames directly, so row 1 starts
                // kGallopFrames rider frames on. The same offset serves the gallop rider and the
                // straight view's rider.
                const uint32_t riderFrame = (row * kGallopFrames + f) * kRiderFrame;
                DrawRunner(gallop, x, y, Spr(P::Runner(i) + P::kGallopBodies + f * kBodyFrame16), kBodyWidth, kBodyHeight,
                           Spr(P::Runner(i) + P::kGallopRider + riderFrame), kRiderWidth, kRiderHeight, m ? 0 : kRiderX, kRiderY,
                           GetRiderColourTable());
                // The straight view faces the other way.
                DrawRunner(straight, x, y, Scn(S::StraightBodies(i) + f * kBodyFrame16), kBodyWidth, kBodyHeight,
                           Spr(P::Runner(i) + P::kStraightRider + riderFrame), kRiderWidth, kRiderHeight, m ? kRiderX : 0, kRiderY,
                           GetRiderColourTable());
            }
    }
    // EXPECT rather than ASSERT lets the remaining sheets be written when one of them fails.
    EXPECT_TRUE(walk.Write(name + "_walking"));
    EXPECT_TRUE(gallop.Write(name + "_galloping"));
    EXPECT_TRUE(straight.Write(name + "_straight"));
    // Close-ups of the first runners' first frames.
    EXPECT_TRUE(walk.Zoomed(0, 0, 4 * 132 + 8, 5 * 88 + 8, 3).Write(name + "_walking_closeup"));
    EXPECT_TRUE(gallop.Zoomed(0, 0, 4 * 132 + 8, 5 * 88 + 8, 3).Write(name + "_galloping_closeup"));
    // This starts at column 8, the first urging frame, and at row 5: runners 5 to 10, four frames
    // each, in a square of 536 pixels that becomes 1608 at three times the size.
    EXPECT_TRUE(gallop.Zoomed(8 * 132, 5 * 88, 4 * 132 + 8, 6 * 88 + 8, 3).Write(name + "_urging_closeup"));
    // Runners 10 to 15 are shown here, so the field needs at least 16 for the cut to be full; rows
    // past the sheet's end would come out black.
    EXPECT_TRUE(straight.Zoomed(0, 10 * 88, 4 * 132 + 8, 6 * 88 + 8, 3).Write(name + "_straight_closeup"));
    // The overview strip's runners have their own bodies, riders and colour table, and the cells
    // shrink to 80 by 52.
    Picture small(8 * 80 + 8, int(n) * 52 + 8, kGreen);
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t f = 0; f < kGallopFrames; ++f)
            DrawRunner(small, 8 + int(f) * 80, 8 + int(i) * 52, Spr(P::Runner(i) + P::kSmallBodies + f * kSmallBodyFrame16),
                       kSmallBodyWidth, kSmallBodyHeight, Spr(P::Runner(i) + P::kSmallRider + f * kSmallRiderFrame),
                       kSmallRiderWidth, kSmallRiderHeight, m ? kSmallBodyWidth - kSmallRiderX - kSmallRiderWidth : kSmallRiderX,
                       kSmallRiderY, GetSmallRiderColourTable());
    EXPECT_TRUE(small.Write(name + "_small"));
    // The lead pony with its outrider, and the winner's lap rider over the first runner's gallop.
    Picture parade(12 * 132 + 8, 2 * 88 + 8, kGreen);
    // The pony's frames are in the sprite buffer only when BuildGraphics was called with parade
    // set. Its rider takes his colours from a table stored with the pony, not from the runners'
    // rider table.
    for (uint32_t f = 0; f < kWalkFrames; ++f)
        DrawRunner(parade, 8 + int(f) * 132, 8, Spr(P::kPony + f * kBodyFrame16), kBodyWidth, kBodyHeight,
                   Spr(P::kPonyRider + f * kWalkRiderFrame), kWalkRiderWidth, kWalkRiderHeight,
                   m ? kBodyWidth - kWalkRiderX - kWalkRiderWidth : kWalkRiderX, 0, Table(Spr(P::kPonyTable)));
    PackedArchive archive;
    // A fatal check leaves this function but not the test that called it, so the caller still goes
    // on to its next course.
    ASSERT_TRUE(archive.bOpen("FRLDATAC.FRL"));
    std::vector<uint8_t> lap(GraphicsRoleBytes(kRoleLapRider));
    ASSERT_EQ(archive.ReadEntry(int(ByDirection(571, m)), lap.data()), lap.size());
    // In the first runner's colours, as the lap will wear them.
    const RunnerCard& card = RunnerField::Card(0);
    // The plain recolouring has to come before the patterns, which are composed over its result.
    // Silks colours 2 and 3 and the bracket go in here; colours 0 and 1 belong to the patterns
    // below.
    RecolourNineStep(lap.data(), kRiderSetBytes, card.GetSilksColour(2), card.GetSilksColour(3), RunnerField::data.Brackets[0]);
    const SilksSetLayout& l = kSilksSetLayouts[kSilksGallop];
    // Part 0 is the body and part 1 the sleeves. With the field of SetUpGraphicsRace the first
    // runner has body pattern 0, which is skipped, and sleeve pattern 1 in silks colour 9.
    for (uint32_t part = 0; part < 2; ++part) {
        const uint32_t pattern = card.GetSilksPattern(part);
        // Patterns count from 1 and 0 means a plain part. A number above kSilksPatterns is passed
        // over too, since its offset would run past the stored patterns.
        if (pattern == 0 || pattern > kSilksPatterns) continue;
        const PieceRect r = PieceRectFor(part ? l.sleeves : l.body, kRiderWidth, m);
        // A pattern takes w * h bytes of its part's rectangle, so pattern 3 starts 2 * w * h bytes
        // into the block. The patterns and the rider frames they are laid on lie in the same lap
        // buffer, at different offsets.
        ComposeFrames(kRiderWidth, kRiderHeight, kGallopFrames, lap.data(), r.x, r.y, r.w, r.h,
                      lap.data() + (part ? kLapPattern1Offset : kLapPattern0Offset) + uint32_t(r.w * r.h) * (pattern - 1),
                      ColourRamp{kRiderBody, kNineSteps, kNineStepBase[SilksColourSlot(card.GetSilksColour(part))]}, nullptr);
    }
    // The second row of the sheet, at 8 + 88 = 96. The lap rider can use the runners' common rider
    // table because he was recoloured like one of them.
    for (uint32_t f = 0; f < kGallopFrames; ++f)
        DrawRunner(parade, 8 + int(f) * 132, 96, Spr(P::Runner(0) + P::kGallopBodies + f * kBodyFrame16), kBodyWidth, kBodyHeight,
                   lap.data() + f * kRiderFrame, kRiderWidth, kRiderHeight, m ? 0 : kRiderX, kRiderY, GetRiderColourTable());
    // Half of the pony's twelve columns and six of the lap's eight fit the cut: 6 * 132 + 8 = 800
    // pixels, doubled to 1600.
    EXPECT_TRUE(parade.Zoomed(0, 0, 6 * 132 + 8, 2 * 88 + 8, 2).Write(name + "_pony_and_lap"));
}

// An 8-bit band through its own table, repeated across the width.
void Band(Picture& pic, int x0, int y, int width, const uint8_t* band, int bw, int bh)
{
    // A band's colour table follows its last pixel directly, which is why the table's address is
    // the band plus its pixel count.
    for (int x = x0; x < x0 + width; x += bw) pic.Blit8(x, y, std::min(bw, x0 + width - x), bh, band, Table(band + Pixels(bw, bh)));
}

// The start area and the side view as the views compose them: the top, the left panel across
// the ground, runners in their lanes, the start pole, the near band and the lower band.
void SideView(Picture& pic, int ox, int oy)
{
    const bool m = Mirror();
    // The top and the panel are copied without a key, so black in them is painted as black and
    // covers what was there.
    for (int x = 0; x < 800; x += kBandWidth) pic.Blit16(ox + x, oy, kBandWidth, kStartTileHeight, Scn(S::kStartTop), false);
    // Panel and lower ground lie one after the other in the buffer at the same width, so a single
    // copy with the two heights added draws both.
    for (int x = 0; x < 800; x += kPanelWidth)
        pic.Blit16(ox + x, oy + 48, kPanelWidth, kPanelHeight + kStartLowerHeight, Scn(S::kStartPanel), false);
    const uint32_t n = RunnerField::data.RunnerCount;
    // The field is drawn from the last runner down to runner 0, because higher numbers stand
    // higher in the picture and so farther away; nearer runners then cover them. The test before
    // the decrement keeps the unsigned counter from wrapping.
    for (uint32_t k = n; k-- > 0;) {
        const int lane = int(k);
        // Six runners make a group, and the next group is shifted 18 to the right. Runner 11
        // stands at x = 40 + 5 * 110 + 18 = 608 and y = 335 - 17 * 11 = 148.
        const int x = ox + 40 + int(k % 6) * 110 + int(k / 6) * 18, y = oy + 335 - 17 * lane;
        // Body and rider take the same frame number so that their strides match. Runners 0, 3, 6
        // and so on are urging: runner 9 shows body frame 1 with urging frame 1.
        DrawRunner(pic, x, y, Spr(P::Runner(k) + P::kGallopBodies + (k % 8) * kBodyFrame16), kBodyWidth, kBodyHeight,
                   Spr(P::Runner(k) + P::kGallopRider + ((k % 3 == 0 ? kGallopFrames : 0) + k % 8) * kRiderFrame), kRiderWidth,
                   kRiderHeight, m ? 0 : kRiderX, kRiderY, GetRiderColourTable());
    }
    // Drawn after the runners, the start pole stands in front of them.
    pic.Blit8(ox + 620, oy, kStartPoleWidth, kStartPoleHeight, Scn(S::kStartPole), Table(Scn(S::kStartPole) + Pixels(kStartPoleWidth, kStartPoleHeight)));
    Band(pic, ox, oy + 403, 800, Scn(S::kNearBand), kBandWidth, kBandHeight);
    // SetUpGraphicsRace clears the scene's flags, so this one is set only if the building or
    // loading after it did so; without it the lower band is left out.
    if (g_RaceScene.SceneFlags.Has(kHasLowerBand)) Band(pic, ox, oy + 453, 800, Scn(S::kLowerBand), kBandWidth, kBandHeight);
    // The overview strip over the top: the strip's pictures, the small runners, the far band, the frame.
    for (int p = 0; p < kStripPictures; ++p)
        pic.Blit16(ox + p * 134 - 20, oy + 8, 134, kStripHeight, Scn(S::kStripTiles + uint32_t(p) * Picture16Bytes(kStripWidth, kStripHeight)), false);
    // Small runners stop at eight, the last at x = 60 + 7 * 70 = 550. Their heights cycle through
    // 28, 24 and 20 so that the riders do not stand in one line.
    for (uint32_t k = 0; k < std::min(n, 8u); ++k)
        DrawRunner(pic, ox + 60 + int(k) * 70, oy + 8 + 20 - int(k % 3) * 4, Spr(P::Runner(k) + P::kSmallBodies + (k % 8) * kSmallBodyFrame16),
                   kSmallBodyWidth, kSmallBodyHeight, Spr(P::Runner(k) + P::kSmallRider + (k % 8) * kSmallRiderFrame), kSmallRiderWidth,
                   kSmallRiderHeight, m ? kSmallBodyWidth - kSmallRiderX - kSmallRiderWidth : kSmallRiderX, kSmallRiderY,
                   GetSmallRiderColourTable());
    // The far band comes after the small runners and covers whatever of them reaches below 52.
    Band(pic, ox, oy + 52, 800, Scn(S::kFarBand), kBandWidth, kFarBandHeight);
    // The frame's four pictures lie back to back: the upper edge, the lower edge, the left side,
    // the right side. They go on last, over the strip's borders.
    const uint8_t* frame = Scn(S::kStripFrame);
    pic.Blit16(ox, oy, kStripEdgeWidth, kStripEdgeHeight, frame, false);
    pic.Blit16(ox, oy + 80, kStripEdgeWidth, kStripEdgeHeight, frame + Picture16Bytes(kStripEdgeWidth, kStripEdgeHeight), false);
    pic.Blit16(ox, oy, kStripSideWidth, kStripSideHeight, frame + 2 * Picture16Bytes(kStripEdgeWidth, kStripEdgeHeight), false);
    pic.Blit16(ox + 792, oy, kStripSideWidth, kStripSideHeight,
               frame + 2 * Picture16Bytes(kStripEdgeWidth, kStripEdgeHeight) + Picture16Bytes(kStripSideWidth, kStripSideHeight), false);
}

// The final straight: the top over the stands, the running picture over the straight's lower
// left, the far rail, the poles, runners in their lanes, the near band.
void StraightView(Picture& pic, int ox, int oy)
{
    const bool m = Mirror();
    pic.Blit16(ox, oy, kBandWidth, kStraightTileHeight, Scn(S::kStraightTop), false);
    for (int x = 0; x < 800; x += kPanelWidth)
        pic.Blit16(ox + x, oy + 104, kPanelWidth, kPanelHeight + kStraightLowerHeight, Scn(S::kStraightPanel), false);
    // The near band's picture serves twice in this view: here, before the runners, as the far
    // rail, and again at the end as the near one.
    Band(pic, ox, oy + 73, 800, Scn(S::kNearBand), kBandWidth, kBandHeight);
    // Unlike the start pole, the finish pole is drawn before the runners, so they pass in front of
    // it.
    pic.Blit8(ox + 520, oy, kFinishPoleWidth, kFinishPoleHeight, Scn(S::kFinishPole), Table(Scn(S::kFinishPole) + Pixels(kFinishPoleWidth, kFinishPoleHeight)));
    const uint8_t* poles = Scn(S::kDistancePoles);
    // The block holds two side poles and then two straight poles, each with its colour table
    // behind its pixels. The straight ones therefore start at 2 * side and at 2 * side + straight.
    const uint32_t side = Picture8Bytes(kPoleWidth, kSidePoleHeight), straight = Picture8Bytes(kPoleWidth, kStraightPoleHeight);
    pic.Blit8(ox + 40, oy, kPoleWidth, kStraightPoleHeight, poles + 2 * side, Table(poles + 2 * side + Pixels(kPoleWidth, kStraightPoleHeight)));
    pic.Blit8(ox + 300, oy, kPoleWidth, kStraightPoleHeight, poles + 2 * side + straight,
              Table(poles + 2 * side + straight + Pixels(kPoleWidth, kStraightPoleHeight)));
    const uint32_t n = RunnerField::data.RunnerCount;
    // The lanes run the other way from the side view: runner 0 is farthest at y = 46 and runner 17
    // nearest at 46 + 17 * 17 = 335, so counting upwards already draws far before near.
    for (uint32_t k = 0; k < n; ++k) {
        const int x = ox + 40 + int(k % 6) * 110 + int(k / 6) * 20, y = oy + 46 + 17 * int(k);
        // These bodies come from the scenery buffer, whereas their riders are in the sprite
        // buffer. Odd runners are urging, even ones riding.
        DrawRunner(pic, x, y, Scn(S::StraightBodies(k) + (k % 8) * kBodyFrame16), kBodyWidth, kBodyHeight,
                   Spr(P::Runner(k) + P::kStraightRider + ((k % 2 ? kGallopFrames : 0) + k % 8) * kRiderFrame), kRiderWidth, kRiderHeight,
                   m ? kRiderX : 0, kRiderY, GetRiderColourTable());
    }
    // The rail closes the view over the runners' legs, so it has to be last; kLowNearBand moves it
    // down by 59 pixels.
    Band(pic, ox, oy + (g_RaceScene.SceneFlags.Has(kLowNearBand) ? 518 : 459), 800, Scn(S::kNearBand), kBandWidth, kBandHeight);
}

// The course map with every point of the race's path, the marker at its start and the bar with
// the track's name, as the bottom panel draws it.
void CourseMap(Picture& pic, int ox, int oy)
{
    // The map is drawn with its key colours left out, so the grey has to be laid first or the
    // sheet's background would show through.
    pic.Fill(ox, oy, kCourseMapWidth, kCourseMapHeight, kGrey);
    pic.Blit16(ox, oy, kCourseMapWidth, kCourseMapHeight, Scn(S::kCourseMap), true);
    const RaceConditions& c = RaceDescriptor::conditions;
    const CourseTables& t = g_CourseTables;
    // The walk follows the links and ends at the first index outside the path, which also makes a
    // course without a start draw nothing. The links must not form a ring, or it would not end.
    for (uint32_t k = GetCourseFirstPoint(c.TrackSurface, c.DistanceIndex); k < t.pathCount; k = t.path[k].next)
        pic.Fill(ox + t.path[k].x, oy + t.path[k].y, 1, 1, 0x7FE0);
    const uint32_t first = GetCourseFirstPoint(c.TrackSurface, c.DistanceIndex);
    if (first < t.pathCount) {
        const uint8_t* sheet = Scn(S::kSpriteSheet);
        // Four is half of the marker's eight pixels, so it is centred on the point: a start at
        // (100, 50) puts its corner at (96, 46). All the sheet's pictures share the one table
        // behind the sheet's pixels.
        pic.Blit8(ox + t.path[first].x - 4, oy + t.path[first].y - 4, 8, 8, sheet + SheetPictureOffset(kSheetTrackMarker),
                  Table(sheet + kSheetPixels));
    }
}

// Needs the buffers built and the course file loaded, since the map at the end walks
// g_CourseTables. The two composed views stand side by side, 800 pixels each with 20 between, and
// the raw pictures follow below them.
void ScenerySheet(const std::string& name)
{
    Picture pic(1640, 1300, 0);
    SideView(pic, 0, 0);
    StraightView(pic, 820, 0);
    // The strip's six pictures, the tops and panels, the bands, the map.
    for (int p = 0; p < kStripPictures; ++p)
        pic.Blit16(int(p % 3) * 510, 610 + (p / 3) * 80, kStripWidth, kStripHeight, Scn(S::kStripTiles + uint32_t(p) * Picture16Bytes(kStripWidth, kStripHeight)), false);
    pic.Blit16(0, 780, kBandWidth, kStartTileHeight, Scn(S::kStartTop), false);
    pic.Blit16(0, 840, kBandWidth, kStraightTileHeight, Scn(S::kStraightTop), false);
    pic.Blit16(820, 780, kPanelWidth, kPanelHeight, Scn(S::kStanding), false);
    pic.Blit16(1030, 780, kPanelWidth, kPanelHeight, Scn(S::kRunning), false);
    pic.Blit16(1240, 780, kPanelWidth, kPanelHeight + kStartLowerHeight, Scn(S::kStartPanel), false);
    // The bands have see-through pixels, so they get a plain ground of their own; on the black of
    // the sheet those gaps could not be told from dark paint.
    pic.Fill(0, 950, 800, 120, 0x2D6B);
    Band(pic, 0, 960, 800, Scn(S::kNearBand), kBandWidth, kBandHeight);
    Band(pic, 0, 1000, 800, Scn(S::kLowerBand), kBandWidth, kBandHeight);
    Band(pic, 0, 1040, 800, Scn(S::kFarBand), kBandWidth, kFarBandHeight);
    CourseMap(pic, 0, 1090);
    EXPECT_TRUE(pic.Write(name + "_scenery"));
}

}  // namespace

class RaceGraphicsSheets : public RaceViewTest {};

TEST_F(RaceGraphicsSheets, EighteenRunnersInBothDirections)
{
    // The sheet's name comes from the direction alone, so the two courses have to run in opposite
    // directions; otherwise the second would overwrite the first one's pictures.
    for (const GraphicsCourse& course : {GraphicsCourse{4, 0, 0, false}, GraphicsCourse{5, 1, 3, false}}) {
        GraphicsBuffers buffers;
        SetUpGraphicsRace(course, 18);
        // The parade is asked for because RunnerSheets also draws the pony.
        BuildGraphics(true);
        // BuildGraphics returns quietly when the archive does not open. This flag tells that case
        // apart before the empty frames are drawn.
        ASSERT_TRUE(g_RaceScene.SceneFlags.Has(kRunnerSpritesLoaded));
        RunnerSheets(Mirror() ? "runners_mirrored" : "runners");
    }
}

TEST_F(RaceGraphicsSheets, TurfAndDirtAtEachGoingAndTheAlternateScenery)
{
    // The numbers of a course are track, surface, going and the alternate scenery. Goings 0 to 3
    // appear on surface 0 and on surface 1.
    const struct {
        const char* name;
        GraphicsCourse course;
    } cases[] = {
        {"tokyo_turf_good", {4, 0, 0, false}},      {"kyoto_turf_damp", {0, 0, 1, false}},
        {"longchamp_turf_soft", {43, 0, 2, false}}, {"shatin_turf_heavy", {29, 0, 3, false}},
        {"hanshin_dirt_good", {8, 1, 0, false}},    {"churchill_dirt_damp", {10, 1, 1, false}},
        {"nakayama_dirt_soft", {5, 1, 2, false}},   {"mizusawa_dirt_heavy", {62, 1, 3, false}},
        {"ooi_dirt_special", {53, 1, 1, true}},     {"nad_al_sheba", {50, 0, 0, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicsBuffers buffers;
        // Twelve runners make two full groups of six in the composed views.
        SetUpGraphicsRace(c.course, 12);
        BuildGraphics();
        // Loading fills the course tables, which BuildGraphics does not do itself; the map's path
        // needs them.
        LoadCourseFile(c.course.track);
        ScenerySheet(c.name);
    }
}

TEST_F(RaceGraphicsSheets, TheCourseMapsWithTheMarkersPath)
{
    // The grid has room for 6 * 12 = 72 tracks. Track 28 goes to column 4, row 4, with its corner
    // at (960, 560).
    Picture pic(6 * 240, 12 * 140, 0);
    for (uint32_t track = 0; track < kCourseFileTracks; ++track) {
        GraphicsBuffers buffers;
        // Tracks 10 to 28 and from 51 up are set up on surface 1, the others on surface 0.
        SetUpGraphicsRace(GraphicsCourse{track, track >= 51 || (track >= 10 && track <= 28) ? 1u : 0u, 0, false}, 6);
        // The longest race of the course: its path goes round the most.
        LoadCourseFile(track);
        // Distances are tried from the last index down to 0. If none has a start, the index 7 from
        // SetUpGraphicsRace stays and the map is drawn without a path.
        for (uint32_t d = kCourseDistances; d-- > 0;)
            if (GetCourseFirstPoint(RaceDescriptor::conditions.TrackSurface, d) != kNoMarkerPoint) {
                RaceDescriptor::SetDistanceIndex(d);
                break;
            }
        PackedArchive archive;
        ASSERT_TRUE(archive.bOpen("FRLDATAC.FRL"));
        // Only the scenery is built, because the map, the marker and its table are all in that
        // buffer.
        BuildRaceScenery(archive);
        archive.Close();
        CourseMap(pic, int(track % 6) * 240, int(track / 6) * 140);
    }
    EXPECT_TRUE(pic.Write("course_maps"));
}

TEST_F(RaceGraphicsSheets, TheSpeakersWithTheirMouths)
{
    GraphicsBuffers buffers;
    PackedArchive archive;
    ASSERT_TRUE(archive.bOpen("FRLDATAC.FRL"));
    std::vector<uint8_t> block(kSpeakerBytes);
    Picture pic(5 * 140, 3 * 130 + 70, kGrey);
    for (uint32_t k = 0; k < 5; ++k) {
        // ReadEntry is given no length, so the size is compared with the block before the entry is
        // read into it.
        ASSERT_EQ(archive.GetEntrySize(int(563 + k)), kSpeakerBytes);
        archive.ReadEntry(int(563 + k), block.data());
        // Entries 563 and 564 are announcers and 565 to 567 commentators, whose mouths sit at a
        // different x.
        const int mouthX = k < 2 ? kAnnouncerMouthX : kCommentatorMouthX;
        // The face is copied again for each mouth, one below the other, so every mouth is seen in
        // its place on a whole face.
        for (int mouth = 0; mouth < kMouths; ++mouth) {
            const int y = mouth * 130;
            pic.Blit16(int(k) * 140, y, kFaceWidth, kFaceHeight, block.data(), false);
            pic.Blit16(int(k) * 140 + mouthX, y + kMouthY, kMouthSize, kMouthSize,
                       block.data() + kMouthsOffset + uint32_t(mouth) * Picture16Bytes(kMouthSize, kMouthSize), false);
        }
    }
    // The sprite sheet's pictures under them.
    ASSERT_EQ(archive.GetEntrySize(568), GraphicsRoleBytes(kRoleSpriteSheet));
    std::vector<uint8_t> sheet(GraphicsRoleBytes(kRoleSpriteSheet));
    archive.ReadEntry(568, sheet.data());
    int x = 4, y = 3 * 130 + 6;
    for (uint32_t p = 0; p < kSheetPictures; ++p) {
        const int size = SheetPictureSize(p);
        // A picture that would pass x = 696 starts a new row 30 pixels lower: at x = 690 a picture
        // of 8 would end at 698, so it moves to x = 4.
        if (x + size > 5 * 140 - 4) x = 4, y += 30;
        pic.Blit8(x, y, size, size, sheet.data() + SheetPictureOffset(p), Table(sheet.data() + kSheetPixels));
        x += size + 4;
    }
    EXPECT_TRUE(pic.Write("speakers"));
}
