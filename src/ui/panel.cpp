/*
 * Moves child panels between a shown position and two hidden ones, and opens and closes whole
 * windows around those slides. StartSlide turns a distance into a step, a tick count and a target
 * state. OnTick then uses these up, called from a tick passed down by the parent window or from
 * RunSlides, which loops until no child is sliding. SlideIn and the SlideOut methods test the
 * state first, so a request made during a slide does nothing. The remaining functions hand ticks
 * to children and open framed windows.
 */
#include "ui/panel.h"

#include <cstdlib>

#include "database/game_state.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/screen_surface.h"
#include "ui/buttons.h"
#include "ui/frames.h"
#include "ui/screen_update.h"

namespace {
constexpr uint32_t kSlideStepMs = 50;
constexpr int kSlideSound = 31;
}  // namespace

// ---- Panel -------------------------------------------------------------------------------------

void Panel::Create(uint16_t newId, uint16_t newStyle, int32_t px, int32_t py, int32_t pw, int32_t ph,
                   const PanelMotion& motion, uint16_t last) {
    // Slides move by the difference of two motion positions, not to an absolute place. The panel
    // must therefore be created at the hidden position its state names (hiddenB by default), or it
    // ends off by the same error.
    Window::Create(g_MainWindowHandle, newId, uint16_t(newStyle | kStylePressedLook), px, py, pw, ph, last);
    hiddenA = motion.hiddenA;
    shownPosition = motion.shown;
    hiddenB = motion.hiddenB;
    stepA = motion.stepA;
    stepB = motion.stepB;
    keepOnTop = motion.keepOnTop;
}

void Panel::Create(uint16_t newId, uint16_t newStyle, const Rect& r, const PanelMotion& motion, uint16_t last) {
    Create(newId, newStyle, r.x, r.y, r.w, r.h, motion, last);
}

void Panel::SlideIn(int flag) {
    if (state == kPanelHiddenA)
        StartSlide(hiddenA, shownPosition, stepA, kPanelShown, flag);
    else if (state == kPanelHiddenB)
        StartSlide(hiddenB, shownPosition, stepB, kPanelShown, flag);
}

void Panel::SlideOutToA(int flag) {
    if (state == kPanelShown) StartSlide(shownPosition, hiddenA, stepA, kPanelHiddenA, flag);
}

void Panel::SlideOutToB(int flag) {
    if (state == kPanelShown) StartSlide(shownPosition, hiddenB, stepB, kPanelHiddenB, flag);
}

void Panel::RestoreOrderKey() {
    if (owner) owner->SetChildOrder(this, uint8_t(savedOrderKey));
}

void Panel::Redraw() {
    if (drawWhenSeen) {
        // Cleared before the test, so only the first drawing can be put off; later ones go
        // straight through.
        drawWhenSeen = false;
        Rect seen;
        IntersectRects(seen, ScreenRect(), Rect(0, 0, g_Screen.width, g_Screen.height));
        if (seen.IsEmpty()) {
            drawOwed_ = true;
            return;
        }
    }
    drawOwed_ = false;
    Window::Redraw();
}

void Panel::DrawIfOwed() {
    if (!drawOwed_) return;
    drawOwed_ = false;
    Window::Redraw();
}

void Panel::StartSlide(const Point& from, const Point& to, int32_t stepPixels, int32_t target, int flag) {
    // The pixels must exist before the panel moves into view.
    DrawIfOwed();
    bool raised = false;
    if (flag && keepOnTop && owner) {
        // Last among the siblings: drawn over them and offered presses first while it slides.
        savedOrderKey = orderKey;
        // The key is changed before the panel is removed and added again, so that AddChild places
        // it by the new key.
        SetOrderKey(0xFFFF);
        Window* o = owner;
        o->RemoveChild(this);
        o->AddChild(this);
        raised = true;
    }
    step = Point();
    // A slide runs along one axis: when the y values differ, any difference in x is ignored.
    const bool horizontal = from.y == to.y;
    const int32_t distance = horizontal ? to.x - from.x : to.y - from.y;
    targetState = target;
    if (distance == 0 || stepPixels <= 0) {
        // No distance, or a step that would never arrive: the panel is where it goes at once.
        if (distance != 0) MoveBy(horizontal ? Point(distance, 0) : Point(0, distance));
        remainingTicks = 0;
    } else {
        const int32_t sign = distance < 0 ? -1 : 1;
        const int32_t d = std::abs(distance);
        (horizontal ? step.x : step.y) = sign * stepPixels;
        // The odd pixels are moved at once and the whole steps are left to the ticks, so the slide
        // ends exactly on its target. For -250 pixels at 100 a tick, the panel jumps -50 here and
        // then takes two ticks of -100.
        remainingTicks = uint32_t(d / stepPixels);
        const int32_t remainder = sign * (d % stepPixels);
        if (remainder) MoveBy(horizontal ? Point(remainder, 0) : Point(0, remainder));
        state = kPanelSliding;
    }
    // Also reached when the distance is shorter than one step: 60 pixels at 100 are covered
    // entirely by the remainder. The slide then ends here, without a tick and without OnSlideDone.
    if (remainingTicks == 0) {
        state = target;
        if (raised && target != kPanelHiddenA) RestoreOrderKey();
    }
}

void Panel::OnTick(Event& e) {
    DrawIfOwed();
    TickButtons(*this, e);
    if (remainingTicks == 0) return;
    MoveBy(step);
    if (--remainingTicks > 0) return;
    // Set before OnSlideDone, so that the hook can start the next slide; SlideIn and SlideOut
    // would refuse while the state is still sliding.
    state = targetState;
    if (keepOnTop && state != kPanelHiddenA) RestoreOrderKey();
    OnSlideDone(state);
}

bool Panel::IsDrawnAt(const Point& at) const {
    // The bounds test comes first because it guards the pixel read. A pixel of value 0 counts as
    // not drawn.
    return PointInRect(at, Rect(0, 0, w, h)) && dib.pixels && *dib.At(at.x, at.y) != 0;
}

int Panel::OnButton1(Event& e) {
    // The hit test reads the panel's pixels, so a drawing still owed must be done first.
    DrawIfOwed();
    if (!Window::OnButton1(e)) return 0;
    if (IsDrawnAt(Point(e.x, e.y))) return 1;
    // A transparent pixel: the press belongs to what lies below.
    e.x += position.x;
    // Puts the event back into the parent's coordinates, so that whatever is offered the press
    // next sees the right point.
    e.y += position.y;
    return 0;
}

Panel* Panel::AsPanel(HotSpot* element) {
    if (!element || !element->IsWindow() || !element->DrawPressed(0)) return nullptr;
    return dynamic_cast<Panel*>(element);
}

int Panel::ShowAllChildPanels(Window& window, int run, int pump) {
    int started = 0;
    for (HotSpot* c = window.firstChild; c; c = c->link2) {
        Panel* p = AsPanel(c);
        if (!p || p->state == kPanelShown) continue;
        // Panels already sliding are not counted, though RunSlides still carries them to their
        // end.
        if (p->state == kPanelHiddenA || p->state == kPanelHiddenB) started = 1;
        p->SlideIn(0);
    }
    if (run) RunSlides(window, pump);
    return started;
}

int Panel::HideAllChildPanels(Window& window, int run, int pump) {
    int started = 0;
    for (HotSpot* c = window.firstChild; c; c = c->link2) {
        Panel* p = AsPanel(c);
        if (!p || p->state == kPanelHiddenB) continue;
        // Only shown panels leave; one resting at hiddenA stays there.
        if (p->state == kPanelShown) started = 1;
        p->SlideOutToB(0);
    }
    if (run) RunSlides(window, pump);
    return started;
}

int Panel::IsAnyChildSliding(Window& window) {
    for (HotSpot* c = window.firstChild; c; c = c->link2)
        if (Panel* p = AsPanel(c); p && p->state == kPanelSliding) return 1;
    return 0;
}

void Panel::RunSlides(Window& window, int pump) {
    uint32_t next = plat::GetTickCount() + kSlideStepMs;
    while (IsAnyChildSliding(window)) {
        if (pump) {
            g_App.PumpMessage();
            // The signed difference keeps the comparison right when the tick counter wraps: with
            // next at 0x10 and the clock at 0xFFFFFFF0 it gives -32, so the loop waits.
            if (int32_t(plat::GetTickCount() - next) < 0) continue;
            next = plat::GetTickCount() + kSlideStepMs;
        }
        // All the slides of one step are shown in one update.
        ScreenUpdate update;
        Event tick;
        tick.type = EventTick;
        tick.time = plat::GetTickCount();
        for (HotSpot* c = window.firstChild; c;) {
            // Fetched before the tick, which may reorder the panel among its siblings.
            HotSpot* nextChild = c->link2;
            if (Panel* p = AsPanel(c)) p->OnTick(tick);
            c = nextChild;
        }
    }
}

// ---- Screens -------------------------------------------------------------------------------------

void OpenAnimated(Window& window, int instant) {
    if (!instant && IsWindowAnimationOn()) {
        window.Show();
        Panel::ShowAllChildPanels(window, 1, 1);
        PlaySoundEffect(kSlideSound, 0);
        return;
    }
    ScreenUpdate update;
    window.Show();
    Panel::ShowAllChildPanels(window, 1, 0);
}

void CloseAnimated(Window& window, int instant) {
    if (!instant && IsWindowAnimationOn()) {
        // Hidden panels are brought in first because SlideOutToB starts only from the shown state.
        Panel::ShowAllChildPanels(window, 1, 1);
        Panel::HideAllChildPanels(window, 1, 1);
        PlaySoundEffect(kSlideSound, 0);
        window.Close();
        return;
    }
    ScreenUpdate update;
    window.Close();
}

void TickButtons(Window& window, Event& e) {
    for (HotSpot* c = window.firstChild; c;) {
        HotSpot* next = c->link2;
        if (Window* child = c->AsWindow()) {
            child->OnTick(e);
        } else if (MaskButton* button = dynamic_cast<MaskButton*>(c);
                   button && (button->flags & (kControlHoverButton | kControlToggleHover))) {
            button->StepAnimation();
            button->TrackHover();
        }
        c = next;
    }
}

void TickChildPanels(Window& window, Event& e) {
    TickButtons(window, e);
    for (HotSpot* c = window.firstChild; c;) {
        HotSpot* next = c->link2;
        // The second tick moves a sliding panel another step, so it covers two steps in one call.
        if (Window* child = c->AsWindow()) child->OnTick(e);
        c = next;
    }
}

void CaptureButtonBackgrounds(Window& window) {
    // Call this once the owner has drawn its picture, since that is what the buttons save.
    for (HotSpot* c = window.firstChild; c; c = c->link2) {
        if (c->IsWindow()) continue;
        if (MaskButton* button = dynamic_cast<MaskButton*>(c); button && (button->flags & kControlAnimationBits))
            button->CaptureBackground();
    }
}

// ---- Framed window ---------------------------------------------------------------------------------

void FramedWindow::Open(int32_t px, int32_t py, int32_t pw, int32_t ph, int32_t flag, int32_t kind, uint16_t newId,
                        plat::WindowHandle hwnd) {
    // On a window already shown, nothing changes, the frame values included.
    if (style & kStyleShown) return;
    frameFlag = flag;
    frameKind = kind;
    frameId = newId;
    Create(hwnd, newId, 0xA080, px, py, pw, ph, 0xFFFF);
    Show();
}

void FramedWindow::Draw() {
    // With a frameFlag of 0 nothing is drawn, as for OffscreenWindow, which passes 0.
    if (frameFlag) DrawWindowFrame(this, 0, 0, w, h, frameKind);
}
