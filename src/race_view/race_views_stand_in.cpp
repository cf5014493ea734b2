// Standing in until the race views are painted (see race_views.h). The pictures are the built race
// graphics: the view's top picture, its left panel laid across the ground, the near band, the
// start and finish poles, and each runner's body and rider frames where the view places it. The
// layers of each phase are set up as the views will use them.
#include <cstring>

#include "framework/software_surface.h"
#include "framework/utility.h"
#include "race/runner_field.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_views.h"

namespace {

using S = SceneryLayout;
using P = SpriteLayout;

constexpr ColourWord kSky = 0x5EFF, kTurf = 0x1A26, kFinishRed = 0x7C00;
constexpr int32_t kGroundSpeed = 4;

RaceScene& Sc() { return g_RaceScene; }
bool Mirrored() { return Sc().SceneFlags.Has(kMirrorCourse); }
bool Loaded(uint16_t bit)
{
    const RaceGraphicsBuffers& b = g_RaceGraphics;
    return Sc().SceneFlags.Has(bit) && b.Scenery && b.ScenerySize >= S::kEnd && b.Sprites;
}
const uint8_t* Scenery(uint32_t offset) { return g_RaceGraphics.Scenery + offset; }
const uint8_t* Sprites(uint32_t offset) { return g_RaceGraphics.Sprites + offset; }
const uint16_t* Words(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }

// A 16-bit tile repeated across the screen, moved with the camera.
void DrawTiles(Surface& surface, const uint8_t* tile, int32_t w, int32_t h, int32_t y, int32_t scroll)
{
    int32_t x = -(((Mirrored() ? -scroll : scroll) % w + w) % w);
    for (; x < 800; x += w) surface.Blit16(x, y, w, h, w, Words(tile));
}

// An 8-bit band through its own table, index 0 left.
void DrawBand8(Surface& surface, const uint8_t* band, int32_t w, int32_t h, int32_t y)
{
    const ColourWord* saved = surface.colourTable;
    surface.SetColourTable(Words(band + Pixels(w, h)));
    surface.BlitIndexedTransparent(0, y, w, h, w, band);
    surface.SetColourTable(saved);
}

// The start area or the straight: the top picture, the left panel across the ground, the near band.
void DrawGround(Surface& surface, bool straight)
{
    RaceScene& s = Sc();
    if (!Loaded(kSceneryLoaded)) {
        surface.FillRect(0, 0, 800, 104, kSky);
        surface.FillRect(0, 104, 800, 496, kTurf);
        return;
    }
    const int32_t scroll = kGroundSpeed * s.Camera;
    if (straight) {
        surface.Blit16(0, 0, kBandWidth, kStraightTileHeight, kBandWidth, Words(Scenery(S::kStraightTop)));
        DrawTiles(surface, Scenery(S::kStraightPanel), kPanelWidth, kPanelHeight + kStraightLowerHeight, kStraightTileHeight,
                  -scroll);
        DrawBand8(surface, Scenery(S::kNearBand), kBandWidth, kBandHeight, 73);
    } else {
        surface.Blit16(0, 0, kBandWidth, kStartTileHeight, kBandWidth, Words(Scenery(S::kStartTop)));
        DrawTiles(surface, Scenery(S::kStartPanel), kPanelWidth, kPanelHeight + kStartLowerHeight, kStartTileHeight, scroll);
    }
}

void DrawNearBands(Surface& surface, bool straight)
{
    if (!Loaded(kSceneryLoaded)) return;
    const bool low = Sc().SceneFlags.Has(kLowNearBand);
    DrawBand8(surface, Scenery(S::kNearBand), kBandWidth, kBandHeight, straight ? (low ? 518 : 459) : 403);
    if (!straight && Sc().SceneFlags.Has(kHasLowerBand)) DrawBand8(surface, Scenery(S::kLowerBand), kBandWidth, kBandHeight, 453);
}

// An 8-bit picture with its table after the pixels.
void DrawPicture8(Surface& surface, const uint8_t* picture, int32_t w, int32_t h, int32_t x, int32_t y)
{
    const ColourWord* saved = surface.colourTable;
    surface.SetColourTable(Words(picture + Pixels(w, h)));
    surface.BlitIndexedTransparent(x, y, w, h, w, picture);
    surface.SetColourTable(saved);
}

void DrawStartPole(Surface& surface, int32_t x)
{
    if (Loaded(kSceneryLoaded)) DrawPicture8(surface, Scenery(S::kStartPole), kStartPoleWidth, kStartPoleHeight, x, 0);
}

// A runner's body frame (16-bit, keyed) and its rider frame (8-bit through the rider table).
void DrawRunner(Surface& surface, const uint8_t* body, int32_t x, int32_t y, const uint8_t* rider, int32_t rw, int32_t rh,
                int32_t rx, int32_t ry)
{
    surface.Blit16Keyed(x, y, kBodyWidth, kBodyHeight, kBodyWidth, Words(body));
    const ColourWord* saved = surface.colourTable;
    surface.SetColourTable(GetRiderColourTable());
    surface.BlitIndexedTransparent(rx, ry, rw, rh, rw, rider);
    surface.SetColourTable(saved);
}

int32_t LaneY(int32_t lane) { return 17 * (lane / 10) + (17 * (lane % 10)) / 10; }

// x of a distance (decimetres) in the side view and in the straight, under the camera.
int32_t SideX(int32_t d)
{
    const int32_t x = (Sc().Camera - d) * 5;
    return Mirrored() ? x : 672 - x;
}
int32_t StraightX(int32_t d)
{
    const int32_t x = (Sc().Camera - d) * 5 + 2;
    return Mirrored() ? 672 - x : x;
}

// The finish post where the view puts the finish.
template <typename PlaceX>
void DrawFinishPost(Surface& surface, PlaceX placeX, int32_t top, int32_t bottom)
{
    const int32_t x = placeX(Sc().Engine.RaceLength) + kBodyWidth / 2;
    if (x > -8 && x < 800) surface.FillRect(x, top, 6, bottom - top, kFinishRed);
}

// The layers of the finish's side of the track (the straight, the parade, the lap): the top, the
// left panel, the far band at one speed, the near band at its own.
void SetUpFinishLayers(int32_t speed, int32_t nearSpeed, int32_t reverse)
{
    RaceScene& s = Sc();
    s.TopBand.SetupBand(0, 0, 800, 104, 800, speed, reverse, nullptr);
    s.LeftBand.SetupBand(0, 104, 200, 496, 800, speed, reverse, nullptr);
    s.NearBand.SetupBand(0, s.SceneFlags.Has(kLowNearBand) ? 518 : 459, 800, 35, 800, nearSpeed, reverse, nullptr);
    s.FarBand.SetupBand(0, 73, 800, 35, 800, speed, reverse, nullptr);
}

}  // namespace

void DrawGateView(Surface& surface, int mode)
{
    RaceScene& s = Sc();
    DrawGround(surface, false);
    const int32_t b = 5 * s.Camera;
    if (mode != 3 && Loaded(kRunnerSpritesLoaded))
        for (uint32_t k = 0; k < s.RunnerCount(); ++k) {
            const uint32_t i = s.DrawOrder[k];
            RaceRunnerSprite& r = s.Runners[i];
            if (mode == 0) r.Frame = (r.Frame + 1) % kWalkFrames;
            const int32_t x = Mirrored() ? b - r.DisplayDistance : 672 - (b - r.DisplayDistance);
            const int32_t y = 335 - 17 * (r.Lane / 10);
            DrawRunner(surface, Sprites(P::Runner(i) + P::kWalkBodies + r.Frame % kWalkFrames * kBodyFrame16), x, y,
                       Sprites(P::Runner(i) + P::kWalkRider + r.Frame % kWalkFrames * kWalkRiderFrame), kWalkRiderWidth,
                       kWalkRiderHeight, x + (Mirrored() ? 42 : 62), y);
        }
    DrawStartPole(surface, Mirrored() ? b - 16 : 648 - (b - 16));
    DrawNearBands(surface, false);
}

void DrawSideView(Surface& surface)
{
    RaceScene& s = Sc();
    UpdateCamera();
    if (!s.SceneFlags.Has(kViewMoving) && s.Camera != kGateCamera) s.SceneFlags.Set(kViewMoving);
    DrawGround(surface, false);
    if (Loaded(kRunnerSpritesLoaded))
        for (uint32_t k = 0; k < s.RunnerCount(); ++k) {
            const uint32_t i = s.DrawOrder[k];
            RaceRunnerSprite& r = s.Runners[i];
            r.Frame = (r.Frame + 1) % kGallopFrames;
            const int32_t x = SideX(r.DisplayDistance), y = 335 - LaneY(r.Lane);
            const uint32_t row = r.Urging > 1 ? 0 : r.Urging;
            DrawRunner(surface, Sprites(P::Runner(i) + P::kGallopBodies + r.Frame * kBodyFrame16), x, y,
                       Sprites(P::Runner(i) + P::kGallopRider + (row * kGallopFrames + r.Frame) * kRiderFrame), kRiderWidth,
                       kRiderHeight, x + (Mirrored() ? 0 : 56), y - 4);
        }
    const int32_t b = 5 * s.Camera;
    if (b - 800 <= 16) DrawStartPole(surface, Mirrored() ? b - 16 : 664 - b);
    DrawFinishPost(surface, SideX, 48, 437);
    DrawNearBands(surface, false);
}

void DrawTurnView(Surface&) {}

void DrawStraightView(Surface& surface, int mode)
{
    RaceScene& s = Sc();
    if (!s.SceneFlags.Has(kPhotoFinish)) UpdateCamera();
    if (s.SceneFlags.Has(kViewMoving) && s.Camera >= s.Engine.RaceLength + 112) s.SceneFlags.Clear(kViewMoving);
    DrawGround(surface, true);
    DrawFinishPost(surface, StraightX, 104, 459);
    if (mode == 2) surface.TintRect(0, 0, 800, 600, 0, 4);
    if (Loaded(kRunnerSpritesLoaded))
        for (uint32_t k = 0; k < s.RunnerCount(); ++k) {
            const uint32_t i = s.DrawOrder[k];
            RaceRunnerSprite& r = s.Runners[i];
            if (mode == 0) r.Frame = (r.Frame + 1) % kGallopFrames;
            const int32_t x = StraightX(r.DisplayDistance), y = 46 + LaneY(r.Lane);
            const uint32_t row = r.Urging > 1 ? 0 : r.Urging;
            DrawRunner(surface, Scenery(S::StraightBodies(i) + r.Frame % kGallopFrames * kBodyFrame16), x, y,
                       Sprites(P::Runner(i) + P::kStraightRider + (row * kGallopFrames + r.Frame % kGallopFrames) * kRiderFrame),
                       kRiderWidth, kRiderHeight, x + (Mirrored() ? 56 : 0), y - 4);
        }
    if (mode != 2) DrawNearBands(surface, true);
}

bool ProjectTurnView(int32_t, int32_t, TurnProjection&) { return false; }

void SetUpPhaseLayers(uint32_t phase)
{
    RaceScene& s = Sc();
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
