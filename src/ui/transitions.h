// Timed transitions of whole windows, each step paced by the tick count and every wait pumping
// messages (a close request during one ends the program in order): a 4 x 4 block wipe into
// transparency, a nine-step fade through the blend levels, an eighteen-step sliding cross-fade
// of two windows and a nine-step cross-dissolve. A delay factor d is d x 5 ms a step.
// Also the layout rectangles of the full-screen pages.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

class Window;

// The nine levels of every fade, from opaque (90 %) to nearly gone (10 %).
inline constexpr int32_t kFadeLevels[9] = {3, 4, 5, 6, 1, 7, 8, 9, 10};
// The offsets inside each 4 x 4 block in the order the wipe clears them.
inline const Point kWipeOrder[16] = {{1, 1}, {3, 3}, {2, 0}, {1, 3}, {3, 0}, {0, 0}, {2, 2}, {0, 2},
                                         {3, 1}, {0, 3}, {1, 0}, {3, 2}, {0, 1}, {2, 3}, {2, 1}, {1, 2}};
inline constexpr int32_t kStepMsPerDelay = 5;

// Layout rectangles of the full-screen pages.
inline const Rect kFullFrameRect{0, 0, 800, 600};
inline const Rect kPicturePaneRect{74, 12, 652, 512};
inline const Rect kSecondPaneRect{77, 12, 652, 512};
inline const Rect kCaptionBoxRect{516, 528, 180, 64};
inline const Rect kChoiceButtonRects[3] = {{530, 536, 48, 48}, {582, 536, 48, 48}, {634, 536, 48, 48}};
inline const Rect kVerticalStripRect{592, 248, 16, 336};

// Pumps messages until the tick count reaches the value.
void WaitUntilTick(uint32_t tick);
// The window's composition mode (0..6).
void SetCompositionMode(Window& window, int32_t mode);

// Sixteen steps, each clearing one offset of every 4 x 4 block of the window's own pixels; the
// window ends fully transparent (the caller closes it).
void BlockWipe(Window& window, int32_t d);
// Nine blend levels, out from 90 % to 10 % or in from 10 % to 90 %; a hidden window fading in is
// shown on the first step.
void FadeWindow(Window& window, int fadeIn, int32_t d);
// Eighteen steps: both windows move by (dx, 0) each step, the leaving one (and the third, when
// given) fading out and the entering one fading in, a level every two steps.
void SlideCrossFade(Window& leaving, Window& entering, int32_t dx, int32_t d, Window* third = nullptr);
// Nine steps: the old window fades out while the new one fades in over it.
void CrossDissolve(Window& newWindow, Window& oldWindow, int32_t d);
