/*
 * Animates windows by changing their pixels, blend level or position, then waiting out the step.
 * Each step takes its start tick before drawing, so drawing time counts as part of the step. The
 * calls return after the last step and leave the final mode and level on the windows.
 */
#include "ui/transitions.h"

#include "framework/application.h"
#include "framework/utility.h"
#include "framework/window.h"
#include "platform/platform.h"
#include "ui/screen_update.h"

void WaitUntilTick(uint32_t tick)
{
    // The body is skipped when the tick has already come, as after a slow step.
    for (uint32_t now = plat::GetTickCount(); TickBefore(now, tick); now = plat::GetTickCount()) {
        plat::WakeAt(tick);
        g_App.PumpMessage();
    }
}

void SetCompositionMode(Window& window, int32_t mode)
{
    window.style = uint16_t((window.style & ~kStyleCompositionMask) | ((mode << 5) & kStyleCompositionMask));
}

namespace {

// A factor of 4 gives 20 ms a step, so a sixteen-step wipe takes about 320 ms.
uint32_t StepEnd(uint32_t start, int32_t d) { return start + uint32_t(d * kStepMsPerDelay); }

void RefreshWhole(Window& window) { window.RefreshRect(Rect(0, 0, window.w, window.h)); }

void ShowIfHidden(Window& window)
{
    if (!(window.style & kStyleShown)) window.Show();
}

}  // namespace

void BlockWipe(Window& window, int32_t d)
{
    SetCompositionMode(window, 4);
    for (const Point& offset : kWipeOrder) {
        const uint32_t start = plat::GetTickCount();
        if (window.dib.pixels)
            for (int32_t y = offset.y; y < window.dib.height; y += 4)
                for (int32_t x = offset.x; x < window.dib.width; x += 4) *window.dib.At(x, y) = 0;
        RefreshWhole(window);
        WaitUntilTick(StepEnd(start, d));
    }
}

void FadeWindow(Window& window, int fadeIn, int32_t d)
{
    SetCompositionMode(window, 5);
    for (int32_t i = 0; i < 9; ++i) {
        const uint32_t start = plat::GetTickCount();
        // Fading in reads the table backwards, from 10 at step 0 to 3 at step 8.
        window.blendLevel = kFadeLevels[fadeIn ? 8 - i : i];
        // Shown after its level is set, so it does not flash up at an old one.
        if (fadeIn && i == 0) ShowIfHidden(window);
        RefreshWhole(window);
        WaitUntilTick(StepEnd(start, d));
    }
}

void SlideCrossFade(Window& leaving, Window& entering, int32_t dx, int32_t d, Window* third)
{
    if (third) SetCompositionMode(*third, 5);
    SetCompositionMode(leaving, 6);
    SetCompositionMode(entering, 6);
    int32_t level = 0;
    for (int32_t step = 1; step <= 18; ++step) {
        const uint32_t start = plat::GetTickCount();
        {
            ScreenUpdate update;  // both windows move in one picture
            if (third) third->blendLevel = kFadeLevels[level];
            leaving.blendLevel = kFadeLevels[level];
            entering.blendLevel = kFadeLevels[8 - level];
            if (step == 1) ShowIfHidden(entering);
            if (third) RefreshWhole(*third);
            leaving.MoveBy(Point(dx, 0));
            entering.MoveBy(Point(dx, 0));
        }
        WaitUntilTick(StepEnd(start, d));
        // Steps 1 and 2 use level 0, steps 3 and 4 level 1, and steps 17 and 18 level 8; the bound
        // of 16 keeps the index inside the table.
        if (step % 2 == 0 && step <= 16) ++level;
    }
}

void CrossDissolve(Window& newWindow, Window& oldWindow, int32_t d)
{
    // The old window blends in whatever mode it already has.
    SetCompositionMode(newWindow, 5);
    for (int32_t i = 0; i < 9; ++i) {
        const uint32_t start = plat::GetTickCount();
        {
            ScreenUpdate update;
            oldWindow.blendLevel = kFadeLevels[i];
            newWindow.blendLevel = kFadeLevels[8 - i];
            if (i == 0) ShowIfHidden(newWindow);
            RefreshWhole(oldWindow);
            RefreshWhole(newWindow);
        }
        WaitUntilTick(StepEnd(start, d));
    }
}
