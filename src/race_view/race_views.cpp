// The race views (race_views.h): the layers of each phase, the gate, the side view with its
// overview strip and leader numbers, the turn view from the stands and the final straight, with
// the sounds their drawing carries.
#include <algorithm>
#include <cstring>

#include "framework/software_surface.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view/course_data.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_views.h"
#include "race_view/turn_view_model.h"

namespace {

using S = SceneryLayout;
using P = SpriteLayout;

constexpr int32_t kPoleY = 360;
constexpr int32_t kStraightCheer = 2500;
// The strip with its frame is 88 pixels high, so -87 is the first top at which a row of it shows;
// at -88 it lies wholly above the picture.
constexpr int32_t kOverviewShown = -87, kOrderStripSlide = 8, kCameraShowsStrip = 999;
// The tick runs from 0 to 32 and back to 0, so of 33 draws the numbers show in 20 and are hidden
// in 13.
constexpr uint32_t kLeaderNumbersShown = 20, kLeaderNumbersCycle = 32;
constexpr int32_t kTurnScroll = 400;

RaceScene& Sc() { return g_RaceScene; }
bool Mirrored() { return Sc().SceneFlags.Has(kMirrorCourse); }
int Moving() { return Sc().SceneFlags.Has(kViewMoving) ? 1 : 0; }
const uint16_t* Words(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }

// A picture of the scenery buffer, none before the race graphics took it.
const uint8_t* Scenery(uint32_t offset)
{
    // The size is tested against the end of the whole layout, not against the offset, so one test
    // covers each part of it. The sprite buffer below is tested for null only.
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    return b.Scenery && b.ScenerySize >= S::kEnd ? b.Scenery + offset : nullptr;
}
const uint8_t* Sprites(uint32_t offset) { return g_RaceGraphics.Sprites ? g_RaceGraphics.Sprites + offset : nullptr; }

// An 8-bit picture with its table after its pixels.
void DrawPicture8(Surface& surface, const uint8_t* picture, int32_t w, int32_t h, int32_t x, int32_t y)
{
    if (!picture) return;
    // The colour table belongs to the surface and is shared with the other drawing, so it is put
    // back after the blit.
    const ColourWord* saved = surface.colourTable;
    surface.SetColourTable(Words(picture + Pixels(w, h)));
    surface.BlitIndexedTransparent(x, y, w, h, w, picture);
    surface.SetColourTable(saved);
}

void DrawStartPole(Surface& surface, int32_t x)
{
    DrawPicture8(surface, Scenery(S::kStartPole), kStartPoleWidth, kStartPoleHeight, x, 0);
}

// The left panel's upper picture (standing or running) over the panel's tile.
void SetPanelTop(uint32_t panel, uint32_t picture)
{
    // The copy replaces the tile inside the scenery buffer, the same bytes SetUpPhaseLayers passes
    // to LeftBand, so no band is set up again. The tile's earlier picture is lost.
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    if (b.Scenery && b.ScenerySize >= S::kEnd) std::memcpy(b.Scenery + panel, b.Scenery + picture, Picture16Bytes(kPanelWidth, kPanelHeight));
}

// The cheer's volume by the race's rank: the race hall, a top race, another graded race, others.
uint32_t CheerVolume(uint32_t hall, uint32_t top, uint32_t graded, uint32_t other)
{
    const RaceScene& s = Sc();
    // Races outside game mode are settled before the descriptor is looked at; a game race without
    // a descriptor counts as an ordinary one.
    if (RaceDescriptor::conditions.Mode != kRaceModeGame) return hall;
    if (!s.Descriptor) return other;
    return s.Descriptor->IsTopGrade() ? top : s.Descriptor->IsGraded() ? graded : other;
}

// The distance poles' pictures: 600 m and 400 m (40 x 108), then 200 m and 100 m (40 x 106).
const uint8_t* DistancePole(uint32_t k)
{
    const uint32_t side = Picture8Bytes(kPoleWidth, kSidePoleHeight), straight = Picture8Bytes(kPoleWidth, kStraightPoleHeight);
    // The two pairs differ in height and so in bytes: k = 3 lies after both side poles and one
    // straight pole.
    return Scenery(S::kDistancePoles + (k < 2 ? k * side : 2 * side + (k - 2) * straight));
}

// The side view's cheer follows the stands of the course strip.
void FollowStands()
{
    RaceScene& s = Sc();
    // kCheerPlaying remembers the last state, so the loop starts once when the stands come into
    // view and fades once when they leave, not on each draw. DrawStraightView tests the same flag
    // before its own cheer.
    const bool stands = s.CourseStrip.StandsInView != 0, playing = s.SceneFlags.Has(kCheerPlaying);
    if (stands && !playing) {
        PlayLooping(7, 130, CheerVolume(48, 60, 48, 30));
        s.SceneFlags.Set(kCheerPlaying);
    } else if (!stands && playing) {
        FadeOutChannel(7, 3);
        s.SceneFlags.Clear(kCheerPlaying);
    }
}

// The overview strip's frame: the bottom edge, the two sides and the top edge, on the strip.
void DrawStripFrame(Surface& surface, int32_t top)
{
    const uint8_t* frame = Scenery(S::kStripFrame);
    if (!frame) return;
    const Rect saved = surface.clip;
    Rect c = surface.clip;
    // The clip ends at the frame's lower edge and moves with it: at top -80 only rows 0 to 7 can
    // be drawn. It narrows the caller's clip, which is restored at the end.
    c.Intersect(Rect(0, 0, 800, top + 88));
    surface.clip = c;
    const uint32_t edge = Picture16Bytes(kStripEdgeWidth, kStripEdgeHeight), side = Picture16Bytes(kStripSideWidth, kStripSideHeight);
    surface.Blit16(0, top + 80, kStripEdgeWidth, kStripEdgeHeight, kStripEdgeWidth, Words(frame + edge));
    surface.Blit16(0, top, kStripSideWidth, kStripSideHeight, kStripSideWidth, Words(frame + 2 * edge));
    surface.Blit16(792, top, kStripSideWidth, kStripSideHeight, kStripSideWidth, Words(frame + 2 * edge + side));
    // In the buffer the top edge comes first, then the bottom edge and the two sides. It is drawn
    // last so that it lies over the sides at the upper corners.
    surface.Blit16(0, top, kStripEdgeWidth, kStripEdgeHeight, kStripEdgeWidth, Words(frame));
    surface.clip = saved;
}

// The five stand overlays of the turn view, each through its own table.
void DrawStandOverlays(Surface& surface, int32_t g)
{
    const bool m = Mirrored();
    const int32_t x1 = m ? 880 : 0, x2 = m ? 832 : 0, x3 = m ? 808 : 0;
    const uint8_t* pair = Sprites(P::kStandPair);
    const uint8_t* low = Sprites(P::kStandLow);
    const uint8_t* big = Sprites(P::kStandBig);
    // All three are checked before the first is drawn, so the stands appear complete or not at
    // all.
    if (!pair || !low || !big) return;
    DrawPicture8(surface, pair, kStandPairWidth, kStandPairHeights[0], x1 - g, 216);
    DrawPicture8(surface, low, kStandLowWidth, kStandLowHeights[0], x2 - g, 216);
    DrawPicture8(surface, big, kStandBigWidth, kStandBigHeight, x3 - g, 180);
    // The second picture of a pair follows the first one's pixels and table, hence the step of one
    // whole Picture8Bytes.
    DrawPicture8(surface, low + Picture8Bytes(kStandLowWidth, kStandLowHeights[0]), kStandLowWidth, kStandLowHeights[1], x2 - g, 180);
    DrawPicture8(surface, pair + Picture8Bytes(kStandPairWidth, kStandPairHeights[0]), kStandPairWidth, kStandPairHeights[1], x1 - g,
                 184);
}

// The layers of the finish's side of the track (the straight, the parade, the lap).
void SetUpFinishLayers(int32_t speed, int32_t nearSpeed, int32_t reverse)
{
    RaceScene& s = Sc();
    s.TopBand.SetupBand(0, 0, kBandWidth, kStraightTileHeight, kBandWidth, speed, reverse, Scenery(S::kStraightTop));
    // The panel and the lower picture behind it in the buffer form one tile; SetPanelTop later
    // replaces only its upper kPanelHeight rows.
    s.LeftBand.SetupBand(0, 104, kPanelWidth, kPanelHeight + kStraightLowerHeight, kBandWidth, speed, reverse,
                         Scenery(S::kStraightPanel));
    s.NearBand.SetupBand(0, s.SceneFlags.Has(kLowNearBand) ? 518 : 459, kBandWidth, kBandHeight, kBandWidth, nearSpeed, reverse,
                         Scenery(S::kNearBand));
    // The far band uses the near band's picture again, higher up and at the slower speed of the
    // background.
    s.FarBand.SetupBand(0, 73, kBandWidth, kBandHeight, kBandWidth, speed, reverse, Scenery(S::kNearBand));
}

}  // namespace

// Call this on entering a phase, before its first draw. Each case sets up only what changes: the
// running phase adds the far band and the course strip, and the side view goes on with the top,
// left, near and lower bands of the start. A phase without a case, such as the bend, leaves
// everything as it is.
void SetUpPhaseLayers(uint32_t phase)
{
    RaceScene& s = Sc();
    // Forward: Reverse = 1 when the course is not mirrored; backward the opposite.
    const int32_t forward = Mirrored() ? 0 : 1, backward = 1 - forward;
    switch (phase) {
        case kPhaseStart:
            s.TopBand.SetupBand(0, 0, kBandWidth, kStartTileHeight, kBandWidth, 4, forward, Scenery(S::kStartTop));
            s.LeftBand.SetupBand(0, 48, kPanelWidth, kPanelHeight + kStartLowerHeight, kBandWidth, 4, forward, Scenery(S::kStartPanel));
            s.NearBand.SetupBand(0, 403, kBandWidth, kBandHeight, kBandWidth, 4, forward, Scenery(S::kNearBand));
            if (s.SceneFlags.Has(kHasLowerBand))
                s.LowerBand.SetupBand(0, 453, kBandWidth, kBandHeight, kBandWidth, 3, forward, Scenery(S::kLowerBand));
            // The bands stand still until DrawSideView sees the camera leave the gate and sets the
            // flag again.
            s.SceneFlags.Clear(kViewMoving);
            SetFrameDeadline(35);
            break;
        case kPhaseRunning: {
            const RaceConditions& c = RaceDescriptor::conditions;
            s.FarBand.SetupBand(0, 52, kBandWidth, kFarBandHeight, kBandWidth, 3, forward, Scenery(S::kFarBand));
            s.CourseStrip.SetupCourseStrip(Rect(0, 8, kStripWidth, kStripHeight), kBandWidth, forward, Scenery(S::kStripTiles),
                                           GetCourseFirstSegment(c.TrackSurface, c.DistanceIndex), s.Engine.RaceLength);
            break;
        }
        case kPhaseStraight:
            SetUpFinishLayers(5, 12, backward);
            // Values above 1 go back to 0, while 0 and 1 are kept: 3 becomes 0, 1 stays 1.
            for (RaceRunnerSprite& r : s.Runners) r.Urging = r.Urging > 1 ? 0 : r.Urging;
            break;
        case kPhaseParade:
            SetUpFinishLayers(1, 2, forward);
            SetFrameDeadline(33);
            break;
        case kPhaseWinnersLap:
            SetUpFinishLayers(4, 8, backward);
            // DrawStraightView clears the flag when the camera reaches the finish, so the lap has
            // to set it again for the bands to move.
            s.SceneFlags.Set(kViewMoving);
            SetFrameDeadline(33);
            break;
        default: break;
    }
}

// Drawn from back to front: the near and lower bands come after the runners and the pole and so
// cover their feet. Mode 3 leaves the runners out, which gives the introduction pages an empty
// start area.
void DrawGateView(Surface& surface, int mode)
{
    RaceScene& s = Sc();
    const int32_t c = s.Camera, b = 5 * c;
    s.LeftBand.DrawBand(surface, c, Moving());
    s.TopBand.DrawBand(surface, c, Moving());
    if (mode != 3)
        for (uint32_t k = 0; k < s.RunnerCount() && k < kMaxRunners; ++k) DrawGateRunner(surface, s.DrawOrder[k], mode == 0);
    // The two positions add up to 648, so they mirror each other: camera 100 gives b = 500 and x =
    // 484 or 164. DrawSideView uses the same positions, so the pole doesn't jump when the views
    // change.
    DrawStartPole(surface, Mirrored() ? b - 16 : 648 - (b - 16));
    s.NearBand.DrawBandIndexed(surface, c, Moving());
    if (s.SceneFlags.Has(kHasLowerBand)) s.LowerBand.DrawBandIndexed(surface, c, Moving());
    DrawParticles(surface, 1, 0);
}

// The camera is updated first because the bands, the poles and the start pole all take their place
// from it. The strip slides only after it has been drawn, so its new position counts from the next
// draw.
void DrawSideView(Surface& surface)
{
    RaceScene& s = Sc();
    UpdateCamera();
    // This happens once, on the first draw with the camera off the gate, and before LeftBand is
    // drawn so that the running picture shows at once.
    if (!s.SceneFlags.Has(kViewMoving) && s.Camera != kGateCamera) {
        SetPanelTop(S::kStartPanel, S::kRunning);
        s.SceneFlags.Set(kViewMoving);
    }
    const int32_t b = 5 * s.Camera, f = s.Engine.RaceLength;
    const bool m = Mirrored();
    s.LeftBand.DrawBand(surface, s.Camera, Moving());
    // LeftBand begins at row 48. From a top of -40 the strip reaches down to that row and takes
    // the top band's place.
    if (s.OrderStripTop + 88 < 48) s.TopBand.DrawBand(surface, s.Camera, Moving());
    FollowStands();
    for (uint32_t k = 0; k < s.RunnerCount() && k < kMaxRunners; ++k) DrawSideRunner(surface, s.DrawOrder[k]);
    // At b = 816 the mirrored pole stands at x = 800, just past the right edge; beyond that it
    // need not be drawn.
    if (b - 800 <= 16) DrawStartPole(surface, m ? b - 16 : 664 - b);
    if (s.OrderStripTop >= kOverviewShown) {
        // The offsets 8 and 52 from the strip's top are the heights SetUpPhaseLayers gave the
        // strip and the far band for a top of 0. Both must be moved before they are drawn.
        s.CourseStrip.MoveTo(s.OrderStripTop + 8);
        s.CourseStrip.DrawCourseStrip(surface, f - s.MarkerDistance);
        for (uint32_t k = 0; k < s.RunnerCount() && k < kMaxRunners; ++k) DrawSmallRunner(surface, s.DrawOrder[k], s.OrderStripTop + 8);
        s.FarBand.MoveTo(s.OrderStripTop + 52);
        s.FarBand.DrawBandIndexed(surface, s.MarkerDistance / 2, Moving());
    }
    int32_t x = 0;
    for (uint32_t k : {kPole600m, kPole400m})
        if (PlacePole(k, b, f, m, x)) DrawPicture8(surface, DistancePole(k), kPoleWidth, kSidePoleHeight, x, kPoleY);
    s.NearBand.DrawBandIndexed(surface, s.Camera, Moving());
    if (s.SceneFlags.Has(kHasLowerBand)) s.LowerBand.DrawBandIndexed(surface, s.Camera, Moving());
    DrawParticles(surface, 1, 0);
    if (s.OrderStripTop >= kOverviewShown) DrawStripFrame(surface, s.OrderStripTop);
    // Eight pixels a draw: from -88 the strip is fully down after 11 steps, and the minimum stops
    // it at 0. The test below then already sees the new value.
    if (s.Camera > kCameraShowsStrip && s.OrderStripTop < 0) s.OrderStripTop = std::min(s.OrderStripTop + kOrderStripSlide, 0);
    if (s.OrderStripTop >= 0) DrawLeaderNumbers(surface);
}

void DrawLeaderNumbers(Surface& surface)
{
    RaceScene& s = Sc();
    if (s.OrderStripTick < kLeaderNumbersShown)
        for (uint32_t place = 0; place < 3 && place < s.RunnerCount(); ++place) {
            // The run order holds runner numbers; one past the table is skipped and its place in
            // the column stays empty.
            const uint32_t runner = s.RunOrder[place];
            if (runner < kMaxRunners) DrawSheetPicture(surface, kSheetBadges + runner, 8, 8 + 24 * int32_t(place));
        }
    s.OrderStripTick = s.OrderStripTick >= kLeaderNumbersCycle ? 0 : s.OrderStripTick + 1;
}

// Gives a pole's left edge for camera pixels b = 5 * camera. At 50 pixels a metre, one camera unit
// is a tenth of a metre. False means not yet in view and leaves x untouched. There is no far
// limit: a pole once passed still returns true with x running off the picture.
bool PlacePole(uint32_t pole, int32_t b, int32_t f, bool mirror, int32_t& x)
{
    // Where each pole comes into the picture: 5 f less its distance's pixels (less 20).
    static constexpr int32_t kThresholds[kPoles] = {-29980, -19980, -9980, -4980, 124};
    if (pole >= kPoles) return false;
    // With f = 16000 the 600 m pole has 80000 - 29980 = 50020. At b = 50120 it has run 100 pixels:
    // x = 660, or 100 when mirrored.
    const int32_t threshold = 5 * f + kThresholds[pole];
    if (b < threshold) return false;
    const int32_t run = b - threshold;
    if (pole == kFinishPost) x = mirror ? 552 - run : run;
    else if (pole <= kPole400m) x = mirror ? run : 760 - run;  // the side view
    else x = mirror ? 760 - run : run;                            // the straight, seen from the other side
    return true;
}

// Finds the table segment that holds the distance, then interpolates the runner's upper left
// corner along it and between lanes. The lane is in tenths: 93 is lane 9 and three tenths towards
// lane 10. Use out only when the result is true, since an empty frame size returns false with out
// already filled.
bool ProjectTurnView(int32_t distance, int32_t lane, TurnProjection& out)
{
    const TurnViewModel& m = GetTurnViewModel();
    // A distance or lane outside the tables (a damaged keyframe) has no projection.
    if (distance < m.points[0].distance || distance >= m.points[kTurnPoints - 1].distance) return false;
    if (lane < 0 || lane / 10 >= int32_t(kTurnLanes)) return false;
    uint32_t s = 0;
    while (s + 1 < kTurnSegments && m.points[s + 1].distance <= distance) ++s;
    const uint32_t n = uint32_t(lane / 10), r = uint32_t(lane % 10), row = TurnSizeRow(n);
    const TurnFrameSize& size = m.sizes[s][row];
    // The last segment has no successor, so it takes its own size and the size correction becomes
    // 0.
    const TurnFrameSize& next = m.sizes[std::min(s + 1, kTurnSegments - 1)][row];
    const TurnTrackPoint &p = m.points[s], &q = m.points[s + 1];
    const int32_t span = q.distance - p.distance, t = distance - p.distance;
    auto at = [&](uint32_t ln, int32_t& x, int32_t& y) {
        if (p.x[ln] == kTurnNone || q.x[ln] == kTurnNone || span <= 0) return false;
        // The frame keeps one size through the segment, so half the size difference is added to
        // let its centre, not its corner, run evenly to the next point. From x 100, width 40 to x
        // 120, width 60, halfway gives 100 + 30 / 2 = 115: centre 135, midway between 120 and 150.
        x = p.x[ln] + ((int32_t(next.width) - int32_t(size.width)) / 2 + q.x[ln] - p.x[ln]) * t / span;
        y = p.y[ln] + ((int32_t(next.height) - int32_t(size.height)) / 2 + q.y[ln] - p.y[ln]) * t / span;
        return true;
    };
    int32_t x, y, x2, y2;
    if (!at(n, x, y)) return false;
    // Towards the next lane by the tenths; a neighbour off the picture (or past lane 17) leaves the lane's own point.
    if (r && n + 1 < kTurnLanes && at(n + 1, x2, y2)) {
        x += (x2 - x) * int32_t(r) / 10;
        y += (y2 - y) * int32_t(r) / 10;
    }
    x += kTurnShiftX;
    // The tables hold the mirrored course. Flipping turns the left edge into the right one, hence
    // the width in the subtraction.
    if (!Mirrored()) x = kTurnMirrorSum - int32_t(size.width) - x;
    out.x = x;
    out.y = y;
    out.width = size.width;
    out.height = size.height;
    out.offset = int32_t(size.offset);
    out.segment = s;
    out.sizeRow = row;
    return size.width != 0 && size.height != 0;
}

// Gives how far the panorama is shifted left so that the leader's x0 stays near the anchor.
// Mirrored, the view begins at 400 and falls as the leader passes left of it: anchor 500 and x0
// 420 give 320. Otherwise it begins at 0 and rises as x0 passes to the right.
int32_t TurnViewScroll(int32_t p, int32_t x0, bool mirror)
{
    const TurnViewModel& m = GetTurnViewModel();
    const int32_t a = mirror ? m.anchorX : kPanoramaWidth - m.anchorWidth - m.anchorX;
    int32_t g;
    if (p <= m.scrollThreshold) {
        if (mirror) g = x0 >= a ? kTurnScroll : x0 - a + kTurnScroll;
        else g = x0 < a ? 0 : x0 - a;
    } else {
        g = x0 - a + (mirror ? kTurnScroll : 0);
    }
    return std::clamp(g, 0, kTurnScroll);
}

// Draws nothing before the leader reaches the bend. The leader's progress drives the scroll and
// both volumes, so they are worked out before any layer.
void DrawTurnView(Surface& surface)
{
    RaceScene& s = Sc();
    const RaceEngine& e = s.Engine;
    if (s.Phase != kPhaseBend || !s.SceneFlags.Has(kHasBendView) || s.LeaderDistance() < e.BendStart) return;
    const TurnViewModel& m = GetTurnViewModel();
    // The last table point itself has no projection, so a leader beyond the bend is held one unit
    // before it.
    const int32_t p = std::min(s.LeaderDistance() - e.BendStart, m.points[kTurnPoints - 1].distance - 1);
    TurnProjection lead;
    // Lane 9 stands for the leader whatever lane he runs in, so changes of lane don't shake the
    // scroll.
    if (!ProjectTurnView(p, 90, lead)) return;
    const int32_t depth = int32_t(lead.segment);
    // Channel 2 rises from 30 in segment 0 to 100 from segment 46. The crowd stays at 5 up to
    // segment 16 and then climbs: segment 32 gives 16 * 65 / 48 + 5 = 26.
    SetChannelVolume(2, uint32_t(std::min(depth * 100 / 65 + 30, 100)));
    if (s.Descriptor) SetCrowdVolume(*s.Descriptor, uint32_t(depth <= 16 ? 5 : (depth - 16) * 65 / 48 + 5));
    const int32_t g = TurnViewScroll(p, lead.x, Mirrored());
    if (const uint8_t* panorama = Sprites(P::kPanorama))
        surface.Blit16(-g, 0, kPanoramaWidth, kPanoramaHeight, kPanoramaWidth, Words(panorama));
    // The runners are drawn in two passes around the stands: what pass 0 draws can be covered by
    // the overlays, what pass 1 draws lies over them.
    for (uint32_t k = 0; k < s.RunnerCount() && k < kMaxRunners; ++k) DrawTurnRunner(surface, s.DrawOrder[k], 0, g);
    DrawStandOverlays(surface, g);
    for (uint32_t k = 0; k < s.RunnerCount() && k < kMaxRunners; ++k) DrawTurnRunner(surface, s.DrawOrder[k], 1, g);
    DrawParticles(surface, 1, 0);
}

// Mode 2 draws the near band and the particles first, tints the whole picture and then puts the
// runners on top untinted. In the other modes both come after the runners and lie in front of
// them.
void DrawStraightView(Surface& surface, int mode)
{
    RaceScene& s = Sc();
    const RaceEngine& e = s.Engine;
    const int32_t f = e.RaceLength, lead = s.LeaderDistance(), ss = s.StraightStartCopy;
    if (lead < f) {
        const int32_t span = f - ss - 500;
        // The volume is 50 at the start of the straight and 100 from 50 m before the finish. With
        // f = 16000 and ss = 12500 the span is 3000, and a lead of 14000 gives 75. A straight too
        // short for a span gets 100, which also avoids dividing by 0.
        const uint32_t v = span > 0 ? uint32_t(std::clamp(50 * (lead - ss) / span + 50, 0, 100)) : 100;
        SetChannelVolume(2, v);
        if (s.Descriptor) SetCrowdVolume(*s.Descriptor, v);
    }
    if (!s.SceneFlags.Has(kPhotoFinish)) UpdateCamera();
    // At f + 112 the finish post stands at x = 436, or 116 when mirrored. There the bands stop and
    // the standing picture replaces the running one, once, because the flag is then clear.
    if (s.SceneFlags.Has(kViewMoving) && s.Camera >= f + 112) {
        SetPanelTop(S::kStraightPanel, S::kStanding);
        s.SceneFlags.Clear(kViewMoving);
    }
    const int32_t b = 5 * s.Camera;
    const bool m = Mirrored();
    // The bands here scroll with s.Clock, while the poles follow the camera.
    s.LeftBand.DrawBand(surface, s.Clock, Moving());
    s.TopBand.DrawBand(surface, s.Clock, Moving());
    int32_t x = 0;
    for (uint32_t k : {kPole200m, kPole100m})
        if (PlacePole(k, b, f, m, x)) DrawPicture8(surface, DistancePole(k), kPoleWidth, kStraightPoleHeight, x, 0);
    // 2500 pixels are 500 camera units, the last 50 m. The flag keeps the sound from starting
    // again on each draw.
    if (b >= 5 * f - kStraightCheer && !s.SceneFlags.Has(kCheerPlaying)) {
        PlayOnce(7, 135, CheerVolume(75, 100, 75, 50));
        s.SceneFlags.Set(kCheerPlaying);
    }
    s.FarBand.DrawBandIndexed(surface, s.Clock, Moving());
    if (PlacePole(kFinishPost, b, f, m, x)) DrawPicture8(surface, Scenery(S::kFinishPole), kFinishPoleWidth, kFinishPoleHeight, x, 0);
    if (mode == 2) {
        s.NearBand.DrawBandIndexed(surface, s.Clock, Moving());
        DrawParticles(surface, 0, 0);
        surface.TintRect(0, 0, 800, 600, 0, 4);
    }
    for (uint32_t k = 0; k < s.RunnerCount() && k < kMaxRunners; ++k) DrawStraightRunner(surface, s.DrawOrder[k], mode == 0);
    if (mode != 2) {
        s.NearBand.DrawBandIndexed(surface, s.Clock, Moving());
        DrawParticles(surface, 1, 0);
    }
}
