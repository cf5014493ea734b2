// The runner sprites, the bands and the course strip, the poles and the turn view's projection and
// scroll: placement of every view with its markers, mirrored and not; the frame sets' draws; the hit
// test; the bands' tile counts, fast scroll and first tile; the course strip's walks and stands;
// the projection's edges, tenths, missing neighbours, mirror and damaged input; the scroll g.
#include <gtest/gtest.h>

#include <vector>

#include "framework/random.h"
#include "framework/software_surface.h"
#include "race/runner_field.h"
#include "race_view/course_data.h"
#include "race_view/race_graphics_layout.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_sprites.h"
#include "race_view/race_views.h"
#include "race_view/turn_view_model.h"
#include "support/framework_fixture.h"

namespace {

struct PlacementCase {
    uint32_t view;
    bool mirror;
    RunnerPlacement place;
    int32_t playerX, playerY;  // the player's marker
    bool speech;
    int32_t speechX, speechY;
};

}  // namespace

TEST(RaceSprites, EveryViewPlacesTheRunnerItsRiderAndItsMarkers)
{
    // Camera 130, distance 120, lane 3.5, marker distance 140, strip top -40.
    const PlacementCase cases[] = {
        {kViewGate, true, {530, 284, 572, 284}, 546, 268, false, 0, 0},
        {kViewGate, false, {142, 284, 204, 284}, 238, 268, false, 0, 0},
        {kViewSide, true, {50, 276, 50, 272}, 66, 260, true, 82, 246},
        {kViewSide, false, {622, 276, 678, 272}, 718, 260, true, 694, 246},
        {kViewSmall, true, {50, -23, 56, -22}, 54, -43, true, 74, -39},
        {kViewSmall, false, {678, -23, 708, -22}, 730, -43, true, 710, -39},
        {kViewStraight, true, {620, 105, 676, 101}, 716, 89, false, 0, 0},
        {kViewStraight, false, {52, 105, 52, 101}, 68, 89, false, 0, 0},
        {kViewParadeWalk, true, {530, 105, 572, 105}, 546, 89, false, 0, 0},
        {kViewParadeWalk, false, {142, 105, 204, 105}, 238, 89, false, 0, 0},
        {kViewParadeTrot, true, {530, 105, 530, 101}, 546, 89, false, 0, 0},
        {kViewParadeTrot, false, {142, 105, 198, 101}, 238, 89, false, 0, 0},
        {kViewWinnersLap, true, {530, 97, 530, 93}, 546, 81, false, 0, 0},
        {kViewWinnersLap, false, {142, 97, 198, 93}, 238, 81, false, 0, 0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << (c.mirror ? " mirrored" : ""));
        const RunnerPlacement p = PlaceRunner(c.view, 130, 120, 35, 140, -40, c.mirror);
        EXPECT_EQ(p.x, c.place.x);
        EXPECT_EQ(p.y, c.place.y);
        EXPECT_EQ(p.riderX, c.place.riderX);
        EXPECT_EQ(p.riderY, c.place.riderY);
        const int32_t w = c.view == kViewSmall ? kSmallBodyWidth : kBodyWidth;
        const MarkerPlacement player = PlacePlayerMarker(c.view, p.x, p.y, w, c.mirror, 6);
        EXPECT_EQ(player.x, c.playerX);
        EXPECT_EQ(player.y, c.playerY);
        EXPECT_EQ(player.picture, kSheetPlayerMarkers + 2);  // the frame counter modulo 4
        const MarkerPlacement speech = PlaceSpeechMarker(c.view, p.x, p.y, w, c.mirror, 6);
        EXPECT_EQ(speech.shown, c.speech);
        if (c.speech) {
            EXPECT_EQ(speech.x, c.speechX);
            EXPECT_EQ(speech.y, c.speechY);
            EXPECT_EQ(speech.picture, (c.view == kViewSide ? kSheetSpeechBig : kSheetSpeechSmall) + 1);  // modulo 5
            EXPECT_EQ(speech.size, c.view == kViewSide ? 24 : 16);
        }
    }
}

TEST(RaceSprites, EachSetDrawsItsFirstFrameOnceAndKindFourDrawsNothing)
{
    RunnerField::data = RunnerFieldData{};
    RunnerField::data.RunnerCount = 4;
    const uint32_t counts[8] = {12, 8, 8, 8, 0, 12, 8, 8};
    RandomSeed(4321);
    const uint16_t fresh = RandomBelow(1000);
    for (uint32_t kind = 0; kind < 8; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(SpriteSetFrameCount(kind), counts[kind]);
        RandomSeed(4321);
        const uint32_t expected = counts[kind] ? RandomBelow(uint16_t(counts[kind])) : 0;
        const uint16_t after = RandomBelow(1000);
        RaceRunnerSprite r;
        ResetRunnerSprite(r, 2);
        r.DisplayDistance = 77;
        r.Lane = 35;
        r.Urging = r.Backing = 1;
        r.LastBody = r.LastSmall = reinterpret_cast<const uint8_t*>(&r);
        RandomSeed(4321);
        SetSpriteSet(r, kind);
        EXPECT_EQ(r.Frame, expected);
        EXPECT_EQ(RandomBelow(1000), counts[kind] ? after : fresh);
        EXPECT_EQ(r.DisplayDistance, 77);
        EXPECT_EQ(r.Lane, 35);
        EXPECT_EQ(r.Urging + r.Backing, 0u);
        EXPECT_EQ(r.LastBody, nullptr);
        EXPECT_EQ(r.LastSmall, nullptr);
        EXPECT_TRUE(r.BodyRect.IsEmpty() && r.SmallRect.IsEmpty());
    }
    RaceRunnerSprite r;
    r.Frame = 0;
    StepFrameBack(r, 12);
    EXPECT_EQ(r.Frame, 11u);
    StepFrame(r, 12);
    EXPECT_EQ(r.Frame, 0u);
}

TEST(RaceSprites, TheHitTestNeedsAFrameDrawnAndReadsItsPixel)
{
    RaceRunnerSprite r;
    EXPECT_EQ(HitTest(r, 1, Point(10, 10)), 0);  // never drawn
    std::vector<uint16_t> body(size_t(kBodyWidth) * kBodyHeight, 0);
    body[size_t(5) * kBodyWidth + 7] = 0x1234;
    r.LastBody = reinterpret_cast<const uint8_t*>(body.data());
    r.BodyRect = Rect(100, 200, kBodyWidth, kBodyHeight);
    EXPECT_EQ(HitTest(r, 1, Point(107, 205)), 1);
    EXPECT_EQ(HitTest(r, 1, Point(108, 205)), 0);
    EXPECT_EQ(HitTest(r, 1, Point(99, 205)), 0);
    // The turn view's frames are 8-bit: the byte decides.
    std::vector<uint8_t> turn(40 * 25, 0);
    turn[3 * 40 + 4] = 9;
    r.LastBody = turn.data();
    r.BodyRect = Rect(10, 10, 40, 25);
    EXPECT_EQ(HitTest(r, kPhaseBend, Point(14, 13)), 1);
    EXPECT_EQ(HitTest(r, kPhaseBend, Point(15, 13)), 0);
    // Outside the body, the small body drawn last.
    std::vector<uint16_t> small(size_t(kSmallBodyWidth) * kSmallBodyHeight, 0x2222);
    r.LastSmall = reinterpret_cast<const uint8_t*>(small.data());
    r.SmallRect = Rect(300, 0, kSmallBodyWidth, kSmallBodyHeight);
    EXPECT_EQ(HitTest(r, 1, Point(310, 10)), 1);
}

class RaceBands : public FrameworkTest {};

TEST_F(RaceBands, TilesCoverTheBandAndTheFirstTileFollowsPositionModeAndDirection)
{
    ScrollBand band;
    band.SetupBand(0, 0, 800, 48, 800, 4, 0, nullptr);
    EXPECT_EQ(band.TileCount, 2);  // a tile as wide as the band: the wrap is covered
    band.SetupBand(0, 0, 200, 48, 800, 4, 0, nullptr);
    EXPECT_EQ(band.TileCount, 5);
    band.SetupBand(0, 0, 0, 0, 800, 4, 0, nullptr);
    EXPECT_EQ(band.TileCount, 800);
    EXPECT_EQ(band.TileWidth, 1);
    EXPECT_EQ(band.TileHeight, 1);

    ScrollBand fast;
    fast.SetupBand(0, 0, 800, 48, 800, 4, 0, nullptr);
    fast.EnterFastScroll(25, 10);
    EXPECT_EQ(fast.FastDiv, 2);
    EXPECT_EQ(fast.FastStep, 40);
    EXPECT_EQ(fast.FastOffset, 40);
    EXPECT_EQ(fast.ScrollSpeed, 2);

    // (position, moving, reverse) to the first tile's x, on a 200-wide tile at speed 4.
    const struct {
        int32_t position;
        int moving;
        int32_t reverse;
        int32_t x;
    } cases[] = {{30, 1, 0, 720}, {30, 1, 1, 680}, {250, 1, 0, 600}, {30, 0, 0, 600}};
    for (const auto& c : cases) {
        ScrollBand b;
        b.SetupBand(0, 0, 200, 48, 800, 4, c.reverse, nullptr);
        EXPECT_EQ(b.FirstTileX(c.moving ? c.position : b.LastPosition), c.x) << c.position << " " << c.moving << " " << c.reverse;
    }
    // The fast scroll adds its offset, which advances by (div - 1) x step each time.
    EXPECT_EQ(fast.FirstTileX(100), 360);
    EXPECT_EQ(fast.FastOffset, 80);
    EXPECT_EQ(fast.FirstTileX(100), 320);

    // Drawing puts the tile's pixels there, the band remembering the position; standing still
    // redraws at it.
    Surface surface;
    surface.CreateOwnDib(800, 600, 1);
    std::vector<uint16_t> tile(200 * 2, 0x0111);
    tile[0] = 0x7FFF;  // the tile's first column, top row
    ScrollBand drawn;
    drawn.SetupBand(0, 10, 200, 2, 800, 4, 0, reinterpret_cast<const uint8_t*>(tile.data()));
    drawn.DrawBand(surface, 30, 1);
    auto at = [&](int32_t x, int32_t y) { return *reinterpret_cast<const uint16_t*>(surface.PixelAddress(x, y)); };
    for (int32_t x : {720, 520, 320, 120}) EXPECT_EQ(at(x, 10), 0x7FFF) << x;
    EXPECT_EQ(at(721, 10), 0x0111);
    EXPECT_EQ(at(721, 12), 0);  // the band is the tile's height
    EXPECT_EQ(drawn.LastPosition, 30);
    drawn.DrawBand(surface, 999, 0);
    EXPECT_EQ(drawn.LastPosition, 30);
    surface.ReleaseOwnDib();
}

namespace {

// A course's segments: position (metres still to run), kind, next.
void SetSegments(std::initializer_list<CourseSegment> segments)
{
    CourseTables& t = g_CourseTables;
    t.segmentCount = 0;
    for (const CourseSegment& s : segments) t.segments[t.segmentCount++] = s;
}

}  // namespace

TEST_F(RaceBands, TheStripWalksToItsSegmentAndShowsTheStandsByDirection)
{
    CourseStripBand strip;
    SetSegments({{2000, 0, 1}, {1600, 3, 2}, {1200, 4, 3}, {800, 5, 4}, {0, 0, 255}});
    // No first segment: no strip, no stands.
    strip.SetupCourseStrip(Rect(0, 8, 500, 72), 800, 0, nullptr, 255, 12000);
    EXPECT_EQ(strip.Segment, 255u);
    Surface surface;
    surface.CreateOwnDib(800, 600, 1);
    strip.DrawCourseStrip(surface, 11000);
    EXPECT_EQ(strip.StandsInView, 0u);
    // The walk stops at the first segment within f + 799 decimetres.
    strip.SetupCourseStrip(Rect(0, 8, 500, 72), 800, 0, nullptr, 0, 12000);
    EXPECT_EQ(strip.Segment, 2u);
    strip.SetupCourseStrip(Rect(0, 8, 500, 72), 800, 0, nullptr, 0, 15201);
    EXPECT_EQ(strip.Segment, 1u);
    strip.SetupCourseStrip(Rect(0, 8, 500, 72), 800, 0, nullptr, 0, 15200);
    EXPECT_EQ(strip.Segment, 2u);
    // The end of the stands: kind 3 going forwards, kind 5 backwards.
    const struct {
        int32_t reverse, f, p;
        uint32_t stands;
    } cases[] = {{0, 12000, 7700, 1}, {1, 12000, 7700, 0}, {0, 15201, 15300, 0}, {1, 15201, 15300, 1}, {0, 12000, 3000, 0}};
    for (const auto& c : cases) {
        strip.SetupCourseStrip(Rect(0, 8, 500, 72), 800, c.reverse, nullptr, 0, c.f);
        strip.DrawCourseStrip(surface, c.p);
        EXPECT_EQ(strip.StandsInView, c.stands) << c.reverse << " " << c.p;
    }
    // Links that run in a circle, or out of the table, end every walk.
    SetSegments({{2000, 0, 1}, {1900, 4, 0}});
    strip.SetupCourseStrip(Rect(0, 8, 500, 72), 800, 0, nullptr, 0, 1000);
    EXPECT_LT(strip.Segment, 2u);
    strip.DrawCourseStrip(surface, 100);
    SetSegments({{2000, 0, 7}});
    strip.SetupCourseStrip(Rect(0, 8, 500, 72), 800, 0, nullptr, 0, 1000);
    EXPECT_EQ(strip.Segment, 0u);
    strip.DrawCourseStrip(surface, 100);
    EXPECT_EQ(strip.StandsInView, 0u);
    EXPECT_EQ(StripSceneryPicture(3000), 2u);   // entry 6
    EXPECT_EQ(StripSceneryPicture(99999), 0u);  // past the table: its last entry
    g_CourseTables.segmentCount = 0;
    surface.ReleaseOwnDib();
}

TEST(RacePoles, TheyComeIntoThePictureAtTheirDistances)
{
    const int32_t f = 20000;  // 2,000 m
    const struct {
        uint32_t pole;
        int32_t b;
        bool mirror, shown;
        int32_t x;
    } cases[] = {
        {kPole600m, 5 * f - 29981, true, false, 0}, {kPole600m, 5 * f - 29980, true, true, 0},
        {kPole600m, 5 * f - 29900, false, true, 680}, {kPole400m, 5 * f - 19970, true, true, 10},
        {kPole200m, 5 * f - 9981, false, false, 0},  {kPole200m, 5 * f - 9900, false, true, 80},
        {kPole100m, 5 * f - 4900, true, true, 680},  {kFinishPost, 5 * f + 123, true, false, 0},
        {kFinishPost, 5 * f + 224, true, true, 452}, {kFinishPost, 5 * f + 224, false, true, 100},
    };
    for (const auto& c : cases) {
        int32_t x = -1;
        EXPECT_EQ(PlacePole(c.pole, c.b, f, c.mirror, x), c.shown) << c.pole << " " << c.b;
        if (c.shown) {
            EXPECT_EQ(x, c.x) << c.pole << " " << c.b;
        }
    }
}

class TurnView : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        g_RaceScene.SceneFlags.Reset();
        g_RaceScene.SceneFlags.Set(kMirrorCourse);
    }
};

TEST_F(TurnView, TheProjectionCoversTheViewAndNothingElse)
{
    const TurnViewModel& m = GetTurnViewModel();
    const int32_t first = m.points[0].distance, end = m.points[kTurnPoints - 1].distance;
    TurnProjection p;
    EXPECT_FALSE(ProjectTurnView(first - 1, 90, p));
    EXPECT_FALSE(ProjectTurnView(end, 90, p));
    EXPECT_TRUE(ProjectTurnView(end - 1, 90, p));
    EXPECT_EQ(p.segment, kTurnSegments - 1);
    // A damaged keyframe's lane: no projection, nothing read past the tables.
    EXPECT_FALSE(ProjectTurnView(100, -1, p));
    EXPECT_FALSE(ProjectTurnView(100, 180, p));
    EXPECT_TRUE(ProjectTurnView(100, 179, p));
    // At a point the lane's own point, shifted; the size of its segment and row.
    const uint32_t s = 40;
    ASSERT_TRUE(ProjectTurnView(m.points[s].distance, 40, p));
    EXPECT_EQ(p.x, m.points[s].x[4] + kTurnShiftX);
    EXPECT_EQ(p.y, m.points[s].y[4]);
    EXPECT_EQ(p.segment, s);
    EXPECT_EQ(p.sizeRow, 1u);
    EXPECT_EQ(p.width, m.sizes[s][1].width);
    EXPECT_EQ(p.offset, int32_t(m.sizes[s][1].offset));
    for (uint32_t lane : {0u, 1u, 2u, 7u, 8u, 17u}) {
        ASSERT_TRUE(ProjectTurnView(m.points[s].distance, int32_t(10 * lane), p));
        EXPECT_EQ(p.sizeRow, TurnSizeRow(lane));
        EXPECT_EQ(p.sizeRow, lane <= 1 ? 0u : lane <= 7 ? 1u : 2u);
    }
    // Tenths move towards the next lane.
    TurnProjection a, b, mid;
    ASSERT_TRUE(ProjectTurnView(m.points[s].distance, 40, a));
    ASSERT_TRUE(ProjectTurnView(m.points[s].distance, 50, b));
    ASSERT_TRUE(ProjectTurnView(m.points[s].distance, 45, mid));
    EXPECT_EQ(mid.x, a.x + (b.x - a.x) * 5 / 10);
    EXPECT_EQ(mid.y, a.y + (b.y - a.y) * 5 / 10);
    // Halfway to the next point: half the way there, with the change of size centred.
    const int32_t half = m.points[s].distance + (m.points[s + 1].distance - m.points[s].distance) / 2;
    ASSERT_TRUE(ProjectTurnView(half, 40, mid));
    const int32_t span = m.points[s + 1].distance - m.points[s].distance, t = half - m.points[s].distance;
    const int32_t dw = (int32_t(m.sizes[s + 1][1].width) - int32_t(m.sizes[s][1].width)) / 2;
    EXPECT_EQ(mid.x - kTurnShiftX, m.points[s].x[4] + (dw + m.points[s + 1].x[4] - m.points[s].x[4]) * t / span);
    // The mirror.
    g_RaceScene.SceneFlags.Clear(kMirrorCourse);
    ASSERT_TRUE(ProjectTurnView(m.points[s].distance, 40, b));
    EXPECT_EQ(b.x, kTurnMirrorSum - a.width - a.x);
    EXPECT_EQ(b.y, a.y);
}

TEST_F(TurnView, ALaneOffThePictureHasNoProjectionAndAMissingNeighbourLeavesTheLaneAlone)
{
    const TurnViewModel& m = GetTurnViewModel();
    TurnProjection own, tenths;
    bool off = false;
    for (uint32_t s = 0; s + 1 < kTurnPoints; ++s)
        for (uint32_t n = 0; n < kTurnLanes; ++n) {
            const TurnTrackPoint &p = m.points[s], &q = m.points[s + 1];
            if (p.x[n] == kTurnNone || q.x[n] == kTurnNone) {
                off = true;
                EXPECT_FALSE(ProjectTurnView(p.distance, int32_t(10 * n), own)) << s << " " << n;
                continue;
            }
            // A neighbour off the picture, or past lane 17: the lane's own point.
            if (n + 1 == kTurnLanes || p.x[n + 1] == kTurnNone || q.x[n + 1] == kTurnNone) {
                ASSERT_TRUE(ProjectTurnView(p.distance, int32_t(10 * n), own));
                ASSERT_TRUE(ProjectTurnView(p.distance, int32_t(10 * n + 7), tenths));
                EXPECT_EQ(tenths.x, own.x) << s << " " << n;
                EXPECT_EQ(tenths.y, own.y) << s << " " << n;
            }
        }
    EXPECT_TRUE(off) << "the runners come from off the picture";
}

TEST_F(TurnView, TheScrollFollowsTheLeaderBothWaysWithinItsRange)
{
    const TurnViewModel& m = GetTurnViewModel();
    const int32_t a = m.anchorX, t = m.scrollThreshold, ca = 1200 - m.anchorWidth - m.anchorX;
    const struct {
        int32_t p, x0;
        bool mirror;
        int32_t g;
    } cases[] = {
        {0, a + 50, true, 400},      {0, a - 100, true, 300},    {0, a - 900, true, 0},
        {t + 1, a + 30, true, 400},  {t + 1, a - 50, true, 350}, {t, a - 50, true, 350},
        {0, ca - 10, false, 0},      {0, ca + 150, false, 150},  {0, ca + 900, false, 400},
        {t + 1, ca - 10, false, 0},  {t + 1, ca + 10, false, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(TurnViewScroll(c.p, c.x0, c.mirror), c.g) << c.p << " " << c.x0 << " " << c.mirror;
}

TEST_F(TurnView, TheFieldIsDrawnBackToFrontByTheDepthKey)
{
    RaceScene& s = g_RaceScene;
    RunnerField::data = RunnerFieldData{};
    RunnerField::data.RunnerCount = kMaxRunners;
    s.Engine.BendStart = 10000;
    for (bool mirror : {true, false}) {
        s.SceneFlags.Assign(kMirrorCourse, mirror);
        for (uint32_t i = 0; i < kMaxRunners; ++i) {
            // Spread round the bend, one past the view's end without a projection.
            s.Runners[i].DisplayDistance = s.Engine.BendStart + (i == 5 ? 5000 : int32_t(i * 53 % 900) - 300);
            s.Runners[i].Lane = int32_t(i * 37 % 175);
            s.RunOrder[i] = s.DrawOrder[i] = uint8_t(i);
        }
        SortRunners(kPhaseBend);
        auto key = [&](uint32_t runner) -> int64_t {
            TurnProjection p;
            const RaceRunnerSprite& r = s.Runners[runner];
            if (!ProjectTurnView(r.DisplayDistance - s.Engine.BendStart, r.Lane, p)) return 0;
            const int64_t b = int64_t(p.y) + p.height;
            return (!mirror && b < 221) || (mirror && b > 220) ? b * 1200 + p.x : b * 1200 - p.x + 1199;
        };
        EXPECT_EQ(s.DrawOrder[0], 5);  // no projection: key 0, drawn first
        for (uint32_t k = 0; k + 1 < kMaxRunners; ++k)
            EXPECT_LE(key(s.DrawOrder[k]), key(s.DrawOrder[k + 1])) << mirror << " " << k;
        // The far side (frame bottom up to 220) lies behind the near side.
        EXPECT_LT(key(s.DrawOrder[1]), key(s.DrawOrder[kMaxRunners - 1]));
    }
}

TEST(TurnViewModel, SizesNeverShrinkTowardsTheViewerAndTheSetsFitTheirRoom)
{
    const TurnViewModel& m = GetTurnViewModel();
    for (uint32_t row = 0; row < kTurnSizeRows; ++row)
        for (uint32_t s = 0; s + 1 < kTurnSegments; ++s) {
            EXPECT_LE(m.sizes[s][row].width, m.sizes[s + 1][row].width) << s << " " << row;
            EXPECT_LE(m.sizes[s][row].height, m.sizes[s + 1][row].height) << s << " " << row;
            EXPECT_NE(m.sizes[s][row].offset, kNoTurnFrames);
            EXPECT_LE(m.sizes[s][row].offset + kTurnAnimationFrames * m.sizes[s][row].width * m.sizes[s][row].height,
                      m.bodySetBytes);
        }
    for (uint32_t s = 0; s + 1 < kTurnPoints; ++s) EXPECT_LT(m.points[s].distance, m.points[s + 1].distance);
    EXPECT_LE(m.points[0].distance, 0);  // runners behind the leader at the bend's start are seen
    // Five body sets, the panorama and the sheets fit the sprite buffer's layout.
    EXPECT_LE(m.bodySetBytes, kTurnBodySetPixels);
    EXPECT_LE(m.sheetBytes[kTurnSheetRider], kTurnRiderSheetPixels);
    EXPECT_LE(m.sheetBytes[kTurnSheetMarkings], kTurnPieceSheetPixels);
    EXPECT_LE(m.sheetBytes[kTurnSheetSilks], kTurnSilksPixels);
    EXPECT_LE(m.sheetBytes[kTurnSheetOverlay], kTurnSilksPiecePixels);
    EXPECT_LE(SpriteLayout::kEnd, kSpriteBufferBytes);
    // Every piece lies on its frame, and every layer a depth draws has its piece.
    for (uint32_t i = 0; i < m.blockCount; ++i) {
        const TurnPieceBlock& b = m.blocks[i];
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.w, TurnFrameWidth(b.size));
        EXPECT_LE(b.y + b.h, TurnFrameHeight(b.size));
    }
    for (uint32_t s = kTurnRiderDepth + 1; s < kTurnSegments; ++s)
        for (uint32_t row = 0; row < kTurnSizeRows; ++row) EXPECT_TRUE(m.pieces[kTurnLayerRider][s][row].Present()) << s;
    for (uint32_t row = 0; row < kTurnSizeRows; ++row) EXPECT_FALSE(m.pieces[kTurnLayerRider][kTurnRiderDepth][row].Present());
}
