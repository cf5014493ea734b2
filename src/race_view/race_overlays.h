// What is drawn over the race views: the bottom panel with the commentary and the track marker,
// refreshed on every pass of a race loop; the label naming the runner under the mouse; and the
// photo finish after a close race, which replays the last ten metres slowly and freezes on the
// line under a grid.
#pragma once

#include <cstdint>

class Surface;
struct Point;

// The bottom panel over the views (screen pixels). The turn view's crowd lies under it and is
// painted in the shade there: the stipple lets a quarter of its pixels through.
inline constexpr int32_t kBottomPanelX = 46, kBottomPanelY = 428, kBottomPanelW = 708, kBottomPanelH = 148;

// On full frames the panel darkened (translucent in the parade, stippled otherwise), the track
// marker, the speaker, and the commentary's background saved; on the others put back; then the
// commentary types and is shown.
void ComposeBottomPanel(Surface& surface, int full);
// The runner at the point (18 none): nothing below row 599; the front-most hit in the phase.
uint32_t RunnerAtPoint(Point point);
// The runner under the mouse, read into MousePoint (pumping one message).
uint32_t RunnerUnderMouse();
// Where the label of the width stands for the mouse at p: right of and above the pointer, kept
// inside the screen.
Point PlaceHoverLabel(Point mouse, int32_t width);
// The label of the runner under the mouse; its text is drawn again only for another runner.
void UpdateHoverLabel(Surface& surface);
// After the leader reaches the line within this many steps of 10 dm from 10 m out, a replay that
// gets no nearer stops (a damaged keyframe's speed of 0).
inline constexpr int32_t kPhotoFinishStepLimit = 10 + 40;
void ShowPhotoFinish(Surface& surface);
