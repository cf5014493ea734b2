// Panels: child windows of a screen that slide between a shown position and two hidden ones,
// one step a tick, and the window operations that screens and panels share: opening and
// closing a whole screen with its slides, the per-tick work on a window's children, and a
// plain framed window.
#pragma once

#include <cstdint>

#include "framework/window.h"

enum PanelState : int32_t {
    kPanelHiddenA = 0,
    kPanelShown = 1,
    kPanelHiddenB = 2,
    kPanelSliding = 3,
};

// What Panel::Create copies: both hidden positions, the shown one, the pixels a tick towards
// each hidden position, and whether the panel is raised above its siblings while it slides.
struct PanelMotion {
    Point hiddenA;
    Point shown;
    Point hiddenB;
    int32_t stepA = 100;
    int32_t stepB = 100;
    int32_t keepOnTop = 0;
};

class Panel : public Window {
public:
    Point shownPosition;
    Point hiddenA;
    Point hiddenB;
    int32_t state = kPanelHiddenB;
    Point step;  // movement of each tick of the running slide, along one axis
    uint32_t remainingTicks = 0;
    uint16_t savedOrderKey = 0;
    int32_t keepOnTop = 0;
    int32_t stepA = 100;
    int32_t stepB = 100;
    int32_t targetState = kPanelHiddenB;
    // A panel that waits off the screen when first drawn may put its drawing off until it is
    // first seen or touched: its start of a slide, its tick, a press or its own partial draws
    // (DrawIfOwed) draw it first. Only for panels whose drawing reads nothing but what they were
    // built with, so that the pixels come out the same whenever it is done.
    bool drawWhenSeen = false;

    Panel() = default;

    // Created where (x, y) say, with the pressed-look style bit that marks it as a panel; the
    // state stays what it was.
    void Create(uint16_t newId, uint16_t newStyle, int32_t px, int32_t py, int32_t pw, int32_t ph,
                const PanelMotion& motion, uint16_t last);
    void Create(uint16_t newId, uint16_t newStyle, const Rect& r, const PanelMotion& motion, uint16_t last);

    // From hidden position A or B to the shown position; nothing in the other states. The flag
    // allows the keep-on-top raise.
    virtual void SlideIn(int flag);
    void SlideOutToA(int flag);
    void SlideOutToB(int flag);
    void StartSlide(const Point& from, const Point& to, int32_t stepPixels, int32_t target, int flag);
    // Called when a slide has ended, with the new state.
    virtual void OnSlideDone(int32_t newState) { (void)newState; }

    // The tick: the children's tick work, then one step of a running slide.
    void OnTick(Event& e) override;
    // A press is taken only on the panel's own drawn pixels; elsewhere it goes on below.
    int OnButton1(Event& e) override;
    // Whether a point of the panel's own is on one of its drawn pixels.
    bool IsDrawnAt(const Point& at) const;
    // With drawWhenSeen, the first drawing waits while the panel lies wholly off the screen.
    void Redraw() override;
    // The drawing put off, done now.
    void DrawIfOwed();

    // Operations on the child panels of any window. The run flag runs the started slides to
    // their end; the pump flag paces them at 50 ms a step. 1 when a slide was started.
    static int ShowAllChildPanels(Window& window, int run, int pump);
    static int HideAllChildPanels(Window& window, int run, int pump);
    static void RunSlides(Window& window, int pump);
    static int IsAnyChildSliding(Window& window);
    // The child as a panel; null when it is none.
    static Panel* AsPanel(HotSpot* element);

private:
    void RestoreOrderKey();
    bool drawOwed_ = false;
};

// A screen shown or removed with its panels sliding in or out (50 ms a step, then sound 31);
// at once in one screen update when instant or when window animations are off.
void OpenAnimated(Window& window, int instant);
void CloseAnimated(Window& window, int instant);
// The tick for the children: child windows get it, animated buttons step and follow the mouse.
void TickButtons(Window& window, Event& e);
// TickButtons, then the tick once more to every child window (a screen's own tick).
void TickChildPanels(Window& window, Event& e);
// Every animated button saves what the owner has drawn under it.
void CaptureButtonBackgrounds(Window& window);

// A window that draws a frame of one of the six kinds over itself.
class FramedWindow : public Window {
public:
    int32_t frameFlag = 0;
    int32_t frameKind = 0;
    uint16_t frameId = 0;

    // Created and shown (composition mode 4, modal, not raised by a click) unless it is shown.
    void Open(int32_t px, int32_t py, int32_t pw, int32_t ph, int32_t flag, int32_t kind, uint16_t newId,
              plat::WindowHandle hwnd);
    void Draw() override;
};
