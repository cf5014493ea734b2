// Standing in until the race views are painted (see race_views.h). The plain pictures come from
// the standing-in builders; each runner is its plate with its horse number, where the view places
// it. The layers of each phase are set up as the views will use them.
#include <cstring>

#include "framework/formatted_print.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "race/runner_field.h"
#include "race_view/race_graphics.h"
#include "race_view/race_graphics_stand_in.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_views.h"
#include "race_week/bracket_colours.h"

namespace {

constexpr ColourWord kWhite = 0x7FFF, kDark = 0x0421, kSky = 0x5EFF, kTurf = 0x1A26, kInfield = 0x10E3;
constexpr int32_t kTrackTop = 40, kRailY = 372, kPoleWidth = 6;
constexpr int32_t kDistanceLineStep = 100;  // decimetres between the lines

RaceScene& S() { return g_RaceScene; }
bool Mirrored() { return S().SceneFlags.Has(kMirrorCourse); }

ColourWord TurfColour()
{
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    if (!S().SceneFlags.Has(kSceneryLoaded) || !b.Scenery || b.ScenerySize < kStandInTurfColourOffset + 2) return kTurf;
    ColourWord c;
    std::memcpy(&c, b.Scenery + kStandInTurfColourOffset, 2);
    return c ? c : kTurf;
}

// The sky and stands of the view's top picture, the turf, the rail and the infield.
void DrawGround(Surface& surface, uint32_t topOffset)
{
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    if (S().SceneFlags.Has(kSceneryLoaded) && b.Scenery && b.ScenerySize >= topOffset + kStandInTopBytes) {
        surface.Blit16(0, 0, kStandInTopWidth, kStandInTopHeight, kStandInTopWidth, reinterpret_cast<const uint16_t*>(b.Scenery + topOffset));
    } else {
        surface.FillRect(0, 0, 800, kTrackTop, kSky);
    }
    const ColourWord turf = TurfColour();
    surface.FillRect(0, kTrackTop, 800, kRailY - kTrackTop, turf);
    for (int32_t y = kTrackTop + 17; y < kRailY; y += 34) surface.TintRect(0, y, 800, 17, 0x7FFF, 1);
    surface.FillRect(0, kRailY, 800, 6, kWhite);
    surface.FillRect(0, kRailY + 6, 800, 600 - kRailY - 6, kInfield);
}

void DrawPole(Surface& surface, int32_t x, ColourWord colour) { surface.FillRect(x, kTrackTop - 24, kPoleWidth, kRailY - kTrackTop + 30, colour); }

// A line across the track every 10 m of race distance (every 100 m a pole), the finish post in
// red, where the view puts that distance.
template <typename PlaceX>
void DrawDistanceLines(Surface& surface, PlaceX placeX)
{
    const int32_t f = S().Engine.RaceLength;
    for (int32_t d = 0; d <= f; d += kDistanceLineStep) {
        const int32_t x = placeX(d);
        if (x < -kPoleWidth || x > 800) continue;
        if (d == f || (f - d) % 1000 == 0) DrawPole(surface, x, d == f ? 0x7C00 : 0x6318);
        else surface.TintRect(x, kTrackTop, 2, kRailY - kTrackTop, 0x7FFF, 4);
    }
}

// The runner's plate of the set (its bracket's colour while the plates are not loaded) with its
// horse number.
void DrawPlate(Surface& surface, uint32_t runner, int32_t x, int32_t y, uint32_t set, uint16_t loadedBit)
{
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    if (S().SceneFlags.Has(loadedBit) && b.Sprites)
        surface.Blit16(x, y, kPlateWidth, kPlateHeight, kPlateWidth,
                       reinterpret_cast<const uint16_t*>(b.Sprites + StandInPlateOffset(set, runner)));
    else
        surface.FillRect(x, y, kPlateWidth, kPlateHeight, GetBracketColour(RunnerField::data.Brackets[ClampRunnerIndex(runner)]));
    char number[4];
    FormatToBuffer(number, "%d", runner + 1);
    surface.PrintOutlined(x + (kPlateWidth - 8 * int32_t(StrLen(number))) / 2, y + 3, number, kWhite, kDark);
}

int32_t LaneY(int32_t lane) { return 17 * (lane / 10) + (17 * (lane % 10)) / 10; }

// x of a distance (decimetres) in the side view and in the straight, under the camera.
int32_t SideX(int32_t d)
{
    const int32_t x = (S().Camera - d) * 5;
    return Mirrored() ? x : 672 - x;
}
int32_t StraightX(int32_t d)
{
    const int32_t x = (S().Camera - d) * 5 + 2;
    return Mirrored() ? 672 - x : x;
}

// The layers of the finish's side of the track (the straight, the parade, the lap): the top, the
// left panel, the far band at one speed, the near band at its own.
void SetUpFinishLayers(int32_t speed, int32_t nearSpeed, int32_t reverse)
{
    RaceScene& s = S();
    s.TopBand.SetupBand(0, 0, 800, 104, 800, speed, reverse, nullptr);
    s.LeftBand.SetupBand(0, 104, 200, 496, 800, speed, reverse, nullptr);
    s.NearBand.SetupBand(0, s.SceneFlags.Has(kLowNearBand) ? 518 : 459, 800, 35, 800, nearSpeed, reverse, nullptr);
    s.FarBand.SetupBand(0, 73, 800, 35, 800, speed, reverse, nullptr);
}

}  // namespace

void DrawGateView(Surface& surface, int mode)
{
    RaceScene& s = S();
    DrawGround(surface, kStandInStartTopOffset);
    const int32_t b = 5 * s.Camera;
    if (mode != 3)
        for (uint32_t k = 0; k < s.RunnerCount(); ++k) {
            const uint32_t i = s.DrawOrder[k];
            const RaceRunnerSprite& r = s.Runners[i];
            const int32_t x = Mirrored() ? b - r.DisplayDistance : 672 - (b - r.DisplayDistance);
            DrawPlate(surface, i, x, 335 - 17 * (r.Lane / 10), kWalkingPlates, kRunnerSpritesLoaded);
        }
    DrawPole(surface, Mirrored() ? b - 16 : 648 - (b - 16), kWhite);
}

void DrawSideView(Surface& surface)
{
    RaceScene& s = S();
    UpdateCamera();
    if (!s.SceneFlags.Has(kViewMoving) && s.Camera != kGateCamera) s.SceneFlags.Set(kViewMoving);
    DrawGround(surface, kStandInStartTopOffset);
    DrawDistanceLines(surface, SideX);
    for (uint32_t k = 0; k < s.RunnerCount(); ++k) {
        const uint32_t i = s.DrawOrder[k];
        const RaceRunnerSprite& r = s.Runners[i];
        DrawPlate(surface, i, SideX(r.DisplayDistance), 335 - LaneY(r.Lane), kGallopPlates, kRunnerSpritesLoaded);
    }
    const int32_t b = 5 * s.Camera;
    if (b - 800 <= 16) DrawPole(surface, Mirrored() ? b - 16 : 664 - b, kWhite);
}

void DrawTurnView(Surface&) {}

void DrawStraightView(Surface& surface, int mode)
{
    RaceScene& s = S();
    if (!s.SceneFlags.Has(kPhotoFinish)) UpdateCamera();
    if (s.SceneFlags.Has(kViewMoving) && s.Camera >= s.Engine.RaceLength + 112) s.SceneFlags.Clear(kViewMoving);
    DrawGround(surface, kStandInStraightTopOffset);
    DrawDistanceLines(surface, StraightX);
    if (mode == 2) surface.TintRect(0, 0, 800, 600, 0, 4);
    for (uint32_t k = 0; k < s.RunnerCount(); ++k) {
        const uint32_t i = s.DrawOrder[k];
        const RaceRunnerSprite& r = s.Runners[i];
        DrawPlate(surface, i, StraightX(r.DisplayDistance), 46 + LaneY(r.Lane), kGallopPlates, kRunnerSpritesLoaded);
    }
}

bool ProjectTurnView(int32_t, int32_t, TurnProjection&) { return false; }

void SetUpPhaseLayers(uint32_t phase)
{
    RaceScene& s = S();
    // Forward: Reverse = 1 when the course is not mirrored; backward the opposite.
    const int32_t forward = Mirrored() ? 0 : 1, backward = 1 - forward;
    switch (phase) {
        case kPhaseStart:
            s.TopBand.SetupBand(0, 0, 800, 48, 800, 4, forward, nullptr);
            s.LeftBand.SetupBand(0, 48, 200, 552, 800, 4, forward, nullptr);
            s.NearBand.SetupBand(0, 403, 800, 35, 800, 4, forward, nullptr);
            if (s.SceneFlags.Has(kHasLowerBand)) s.LowerBand.SetupBand(0, 453, 800, 35, 800, 3, forward, nullptr);
            s.SceneFlags.Clear(kViewMoving);
            SetFrameDeadline(35);
            break;
        case kPhaseRunning:
            s.FarBand.SetupBand(0, 52, 800, 18, 800, 3, forward, nullptr);
            s.CourseStrip.SetupBand(0, 8, 500, 72, 800, 1, forward, nullptr);
            s.CourseStrip.Segment = kNoMarkerPoint;
            s.CourseStrip.StandsInView = 0;
            break;
        case kPhaseStraight:
            SetUpFinishLayers(5, 12, backward);
            for (RaceRunnerSprite& r : s.Runners) r.Urging = r.Urging > 1 ? 0 : r.Urging;
            break;
        case kPhaseParade:
            SetUpFinishLayers(1, 2, forward);
            SetFrameDeadline(33);
            break;
        case kPhaseWinnersLap:
            SetUpFinishLayers(4, 8, backward);
            s.SceneFlags.Set(kViewMoving);
            SetFrameDeadline(33);
            break;
        default: break;
    }
}
