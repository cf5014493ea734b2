// The views of the display phases, drawn once per full frame into the screen's back buffer: the
// start area with the gate, the side view with its overview strip, the turn view of the final bend
// seen from the stands and the final straight; and the layers each phase sets up. The views carry
// their sounds: the cheer by the stands, the straight's cheer, the volumes of the hooves and the
// crowd in the bend and the straight.
#pragma once

#include <cstdint>

class Surface;

// Gate view modes: 0 animated runners, 2 still runners, 3 no runners.
void DrawGateView(Surface& surface, int mode);
void DrawSideView(Surface& surface);
void DrawTurnView(Surface& surface);
// Straight view modes: 0 animated, 2 the photo finish's still.
void DrawStraightView(Surface& surface, int mode);
// The poles: 600 m and 400 m in the side view, 200 m and 100 m and the finish post in the straight.
enum RacePole : uint32_t { kPole600m, kPole400m, kPole200m, kPole100m, kFinishPost, kPoles };
// Whether the pole is in the picture for b (5 x Camera) and the finish f (decimetres), and its x.
bool PlacePole(uint32_t pole, int32_t b, int32_t f, bool mirror, int32_t& x);
// The numbers of the first three, 20 frames of every 33.
void DrawLeaderNumbers(Surface& surface);

struct TurnProjection {
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0, offset = 0;
    uint32_t segment = 0, sizeRow = 0;
};
// The turn view's screen point (the frame's top left on the panorama) of a distance past the bend
// start and a lane in tenths, with the frame's size and offset, its segment (the depth index) and
// size row; false when there is none (before the first point, at or past the end, a lane off the
// picture or outside 0..17).
bool ProjectTurnView(int32_t distance, int32_t lane, TurnProjection& out);
// The turn view's scroll g (0..400) for the leader at p past the bend start, projected at x0.
int32_t TurnViewScroll(int32_t p, int32_t x0, bool mirror);

// The layers of a phase (and its few other settings: the gate's frame deadline, the moving view).
void SetUpPhaseLayers(uint32_t phase);
