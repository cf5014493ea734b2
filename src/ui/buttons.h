// Buttons: elements drawn on their owner window's surface, not windows of their own.
//   PictureButton  normal, pressed and disabled pictures; a click is a release inside
//   RepeatButton   reports to the owner's root window at the press, after 500 ms, then
//                  every interval while held
//   LatchButton    keeps its pressed look after a click
//   CaptionButton  a bevelled frame with a centred caption
//   MaskButton     clickable where the owner has pixels; plays a frame animation when clicked
//   AnimatedButton a mask button with a hover picture
//   ToggleButton   a mask button that is on or off (page tabs), with a hover picture for each
// A frame list is an array of image ids ended by -1: element 0 the idle picture, the rest the
// click animation. A list starting with -2 has no idle picture: unpressed it shows the saved
// background alone, pressed its last element.
#pragma once

#include <cstdint>

#include "framework/memory_block.h"
#include "framework/window.h"

class Canvas;

// Bits of a control's flags byte.
enum : uint8_t {
    kControlPressed = 0x01,        // pressed, or on
    kControlEnabled = 0x02,        // enabled, or shown
    kControlHoverButton = 0x20,    // animated button with a hover picture
    kControlToggleHover = 0x40,    // two-state hover button
    kControlLatchAtEnd = 0x80,     // the pressed bit latches on when the animation ends
    kControlAnimationBits = 0xE0,
};

// The id (12 bits), the area in the owner and the order key of a new control; flags 0.
void InitControl(Control& control, uint16_t id, const Rect& area, uint16_t key);
// 1 when a window above the control's root window on the window stack overlaps the control.
int IsControlCovered(Control& control);
// Sets or clears the control's enabled bit; the caller redraws.
void EnableButton(Control* button, bool on);

// A bevelled box: fill, a dark border, a light top-left edge and, unless pressed, a shadow.
void DrawBevelFrame(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t fill, int32_t pressed);
// The caption centred in the box (one pixel right and down when pressed), stippled when shaded;
// nothing when it is empty or wider than the box.
void DrawButtonCaption(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption, int32_t pressed,
                       uint16_t colour, bool shaded = false);
// Both in one screen update.
void DrawCaptionedButton(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption, uint16_t fill,
                         int32_t pressed, uint16_t colour);

class PictureButton : public Control {
public:
    int32_t normalPicture;
    int32_t pressedPicture;
    int32_t disabledPicture;
    int32_t transparent;
    int32_t enabled = 1;

    // A disabled picture of -1 is the normal picture.
    PictureButton(uint16_t id, const Rect& area, int32_t normal, int32_t pressed, uint16_t key, int32_t disabled = -1,
                  int32_t transparentFlag = 0);
    PictureButton(uint16_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t normal, int32_t pressed, uint16_t key,
                  int32_t disabled = -1, int32_t transparentFlag = 0);

    virtual void DrawState(int pressed);
    int DrawPressed(int pressed) override {
        DrawState(pressed);
        return 0;
    }
    // When enabled, shown and not covered: follows the press; a release inside reports the id.
    int OnButton1(Event& e) override;
};

class RepeatButton : public PictureButton {
public:
    uint16_t repeatCount = 0;  // presses reported during the hold, saturating
    int32_t repeatInterval;    // milliseconds between the reports after the first 500

    RepeatButton(uint16_t id, const Rect& area, int32_t normal, int32_t pressed, uint16_t key, int32_t intervalMs,
                 int32_t disabled = -1, int32_t transparentFlag = 0);
    // Reports presses while held; after the release the event has type 0 and result 0xE00F.
    int OnButton1(Event& e) override;
};

class LatchButton : public PictureButton {
public:
    using PictureButton::PictureButton;
    // A click leaves the pressed look on; the owner clears it.
    int OnButton1(Event& e) override;
};

// Shares the press handling and the enabled flag of the picture button; draws a caption.
class CaptionButton : public PictureButton {
public:
    const char* caption;
    uint16_t fillColour;
    // Low half the normal text colour; the high half, when above 0xFFFF, the pressed one.
    uint32_t textColours;
    int32_t spare = 0;

    CaptionButton(uint16_t id, const Rect& area, const char* text, uint16_t fill, uint32_t colours, uint16_t key);
    void DrawState(int pressed) override;
    void SetCaption(const char* text);
};

class MaskButton : public Control {
public:
    Rect pictureRect;  // inside the button, where the pictures are drawn
    int32_t frameIndex = -1;  // -1 idle, 0 just clicked, then the animation's frames
    MemoryBlock background;   // the owner's pixels under the picture rectangle
    int32_t clickSound;

    MaskButton(uint16_t id, const Rect& area, const Rect& picture, uint16_t key, int32_t clickSoundFlag);

    virtual const int32_t* AnimationList() const = 0;
    virtual const int32_t* StateList(int pressed) const = 0;
    // Hover handling on a tick; -1 when the button has none.
    virtual int TrackHover() { return -1; }

    // The owner must have drawn what lies under the button.
    void CaptureBackground();
    void ReleaseBackground();
    void DrawState(int pressed);
    int DrawPressed(int pressed) override {
        DrawState(pressed);
        return 0;
    }
    // One frame of a running animation (on every tick).
    void StepAnimation();
    // The animation to its end, a step every three frames.
    void PlayToEnd();
    // Takes a press on a drawn pixel of the picture rectangle of an idle, enabled, unpressed and
    // uncovered button: the click sound, the id, and the animation starts.
    int OnButton1(Event& e) override;

protected:
    void RestoreBackground();
    void DrawFrame(int32_t image);
    // The owner's own pixel at (x, y) of the owner; 0 outside it.
    uint16_t OwnerPixel(int32_t x, int32_t y) const;
    // Hover pictures on and off as the mouse enters and leaves the drawn part of the button.
    void TrackHoverWith(int32_t& hoverState, int32_t hoverPicture, int32_t idlePicture);
};

class AnimatedButton : public MaskButton {
public:
    const int32_t* frames;
    int32_t hoverPicture;  // -1: none
    int32_t hoverState = 0;

    AnimatedButton(uint16_t id, const Rect& area, const Rect& picture, uint16_t key, int32_t clickSoundFlag,
                   const int32_t* frameList, int32_t hover);
    const int32_t* AnimationList() const override { return frames; }
    const int32_t* StateList(int) const override { return frames; }
    // The animation plays to its end before the click is reported.
    int OnButton1(Event& e) override;
    int TrackHover() override;
};

class ToggleButton : public MaskButton {
public:
    const int32_t* offFrames;  // start from the off picture (played when switched on)
    const int32_t* onFrames;   // start from the on picture (played when switched off)
    int32_t offHover;          // hover picture while off; -1 none
    int32_t onHover;           // hover picture while on; -1 none
    int32_t hoverState = 0;
    int32_t offFlag = 1;

    ToggleButton(uint16_t id, const Rect& area, const Rect& picture, uint16_t key, int32_t clickSoundFlag,
                 const int32_t* offList, const int32_t* onList, int32_t offHoverPicture, int32_t onHoverPicture);
    const int32_t* AnimationList() const override { return offFlag ? onFrames : offFrames; }
    const int32_t* StateList(int pressed) const override { return pressed ? onFrames : offFrames; }
    // The animation of the new state plays on the following ticks.
    void SetOn(int on);
    int IsOn() const { return flags & kControlPressed; }
    int TrackHover() override;
};
