// The views of the display phases, drawn once per full frame into the screen's back buffer: the
// start area with the gate, the side view, the turn view of the final bend and the final
// straight; and the layers each phase sets up.
//
// Standing in until the race views are built: the built pictures laid simply (the view's top,
// its left panel across the ground, the near band, the start pole, a finish post) and each runner's
// body and rider frames where the view places it; the turn view has no projection and draws
// nothing.
#pragma once

#include <cstdint>

class Surface;

// Gate view modes: 0 animated runners, 2 still runners, 3 no runners.
void DrawGateView(Surface& surface, int mode);
void DrawSideView(Surface& surface);
void DrawTurnView(Surface& surface);
// Straight view modes: 0 animated, 2 the photo finish's still.
void DrawStraightView(Surface& surface, int mode);

struct TurnProjection {
    int32_t x = 0, y = 0;
    int32_t width = 0, height = 0, offset = 0;
    uint32_t segment = 0, sizeRow = 0;
};
// The turn view's screen point of a distance past the bend start and a lane; false when there is
// none.
bool ProjectTurnView(int32_t distance, int32_t lane, TurnProjection& out);

// The layers of a phase (and its few other settings: the gate's frame deadline, the moving view).
void SetUpPhaseLayers(uint32_t phase);
