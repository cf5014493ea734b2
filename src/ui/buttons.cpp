/*
 * Draws the game's buttons and follows the mouse on them. A press reaches OnButton1, which refuses
 * it with 0 or takes it; the look comes from DrawState, which each family of buttons supplies for
 * itself. Picture and caption buttons redraw their whole face, while mask buttons lay frames over
 * a saved background and take presses only where the owner's pixels are not 0. For those,
 * CaptureBackground has to run before frames are drawn, and a click only starts an animation that
 * StepAnimation or PlayToEnd then carries on.
 */
#include "ui/buttons.h"

#include <cstring>
#include <string>

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kBevelDark = 0x1979;
constexpr uint16_t kBevelLight = 0x7FFF;
constexpr uint16_t kCaptionBackground = 1057;
constexpr uint32_t kFirstRepeatMs = 500;
constexpr int32_t kEndOfList = -1;
// As the first entry of a frame list, it makes the idle state show the background alone and the
// pressed state the last picture of the list.
constexpr int32_t kNoIdlePicture = -2;

// A control that is not in a window yet falls back to the main window's context. The result can
// still be null, and callers test for it.
DisplayContext* ContextOf(HotSpot& element) {
    const Window* root = element.GetRootWindow();
    return g_App.FindDisplayContext(root ? root->osWindow : g_MainWindowHandle);
}

// The last picture of a frame list (the one before its -1).
int32_t LastFrame(const int32_t* list) {
    // A list of -2, 310, 311, -1 gives 311. A list holding just the end mark gives -1, which
    // DrawFrame does not draw.
    int32_t last = list[0];
    for (const int32_t* p = list; *p != kEndOfList; ++p) last = *p;
    return last;
}

void PrintCaption(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption, int32_t pressed,
                  uint16_t colour, bool shaded) {
    if (!canvas || !caption || !*caption) return;
    // Characters are 8 pixels wide and 16 high. A caption wider than the button is left out
    // entirely, not cut. Six characters take 48 pixels, so on a button 80 wide they start 16
    // pixels in, or 17 when pressed.
    const int32_t width = int32_t(std::strlen(caption)) * 8;
    if (width > w) return;
    const int32_t shift = pressed ? 1 : 0;
    canvas->SetTextColour(4, colour, kCaptionBackground);
    // A disabled caption is printed through the renderer's shading escapes.
    const std::string text = shaded ? std::string("\x1bN1") + caption + "\x1bN0" : std::string(caption);
    canvas->PrintText(x + (w - width) / 2 + shift, y + (h - 16) / 2 + shift, text.c_str(), 0xFFFF);
}

}  // namespace

// The flags are cleared, so kControlEnabled has to be set after this call, as the constructors
// below do.
void InitControl(Control& control, uint16_t id, const Rect& area, uint16_t key) {
    control.HotSpotWithRect(id & 0x0FFF, area, key);
    control.SetArea(area);
    control.flags = 0;
}

// Answers 0, not covered, when the control has no root window or no display context. The control's
// position is relative to its owner, so the owner's screen position is added before the windows
// above the root are checked.
int IsControlCovered(Control& control) {
    Window* root = control.GetRootWindow();
    DisplayContext* dc = ContextOf(control);
    if (!root || !dc) return 0;
    Rect screen(control.x, control.y, control.w, control.h);
    if (control.owner) {
        const Rect o = control.owner->ScreenRect();
        screen.x += o.x;
        screen.y += o.y;
    }
    return dc->IsRectCoveredAbove(screen, root);
}

// Changes one flag and redraws nothing. A picture button without this flag is neither drawn nor
// pressed; the separate enabled field keeps the button visible but shows its disabled picture.
void EnableButton(Control* button, bool on) {
    if (on)
        button->flags |= kControlEnabled;
    else
        button->flags &= uint8_t(~kControlEnabled);
}

// ---- Bevelled frames and captions ------------------------------------------------------------

void DrawBevelFrame(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t fill, int32_t pressed) {
    if (!canvas) return;
    canvas->FillRect(x, y, w, h, 0, 0, fill);
    canvas->FillRect(x, y, w, h, 1, 0, kBevelDark);
    // Pressed, the inner top and left lines turn dark and the extra dark lines at the bottom and
    // right are left out, so the button looks sunken.
    const uint16_t light = pressed ? kBevelDark : kBevelLight;
    canvas->DrawLine(x + 1, y + 1, x + w - 1, y + 1, 0xFFFF, 0, light);
    canvas->DrawLine(x + 1, y + 1, x + 1, y + h - 1, 0xFFFF, 0, light);
    if (!pressed) {
        canvas->DrawLine(x + w - 1, y + h - 1, x + 2, y + h - 1, 0xFFFF, 0, kBevelDark);
        canvas->DrawLine(x + w - 1, y + h - 1, x + w - 1, y + 2, 0xFFFF, 0, kBevelDark);
    }
}

void DrawButtonCaption(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption, int32_t pressed,
                       uint16_t colour, bool shaded) {
    PrintCaption(canvas, x, y, w, h, caption, pressed, colour, shaded);
}

void DrawCaptionedButton(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, const char* caption, uint16_t fill,
                         int32_t pressed, uint16_t colour) {
    // One update spans the frame and the caption, so they are drawn as a single step.
    ScreenUpdate update;
    DrawBevelFrame(canvas, x, y, w, h, fill, pressed);
    DrawButtonCaption(canvas, x, y, w, h, caption, pressed, colour);
}

// ---- Picture buttons ---------------------------------------------------------------------------

PictureButton::PictureButton(uint16_t id, const Rect& area, int32_t normal, int32_t pressed, uint16_t key,
                             int32_t disabled, int32_t transparentFlag)
    : normalPicture(normal),
      pressedPicture(pressed),
      disabledPicture(disabled == -1 ? normal : disabled),
      transparent(transparentFlag) {
    // This must follow InitControl, which clears the flags.
    InitControl(*this, id, area, key);
    flags |= kControlEnabled;
}

PictureButton::PictureButton(uint16_t id, int32_t bx, int32_t by, int32_t bw, int32_t bh, int32_t normal,
                             int32_t pressed, uint16_t key, int32_t disabled, int32_t transparentFlag)
    : PictureButton(id, Rect(bx, by, bw, bh), normal, pressed, key, disabled, transparentFlag) {}

void PictureButton::DrawState(int pressed) {
    if (!(flags & kControlEnabled)) return;
    // The disabled picture wins over the pressed one. When none was given, the constructor has put
    // the normal picture in its place.
    const int32_t picture = !enabled ? disabledPicture : pressed ? pressedPicture : normalPicture;
    g_ImageCache.DrawImage(picture, 0, 0, transparent ? 4 : 0, this, 0);
}

int PictureButton::OnButton1(Event& e) {
    if (!enabled || !(flags & kControlEnabled) || IsControlCovered(*this)) return 0;
    return TrackPress(e);
}

RepeatButton::RepeatButton(uint16_t id, const Rect& area, int32_t normal, int32_t pressed, uint16_t key,
                           int32_t intervalMs, int32_t disabled, int32_t transparentFlag)
    : PictureButton(id, area, normal, pressed, key, disabled, transparentFlag), repeatInterval(intervalMs) {}

// Holds control until the button is released and sends its reports straight to the root window.
// With an interval of 100 ms they go out at about 0, 500, 600 and 700 ms. During a report,
// repeatCount is the number of reports before it, so a handler can tell the first (0) from
// repeats; it stops at 0xFFFF instead of wrapping.
int RepeatButton::OnButton1(Event& e) {
    DisplayContext* dc = ContextOf(*this);
    if (!dc || !PointInRect(Point(e.x, e.y), *this)) return 0;
    repeatCount = 0;
    uint32_t delay = kFirstRepeatMs;
    flags |= kControlPressed;
    DrawState(1);
    Point p;
    int32_t b1 = 0, b2 = 0;
    dc->GetMouseStateLocal(p, b1, b2);
    // The press reports at least once, also for a tap whose release already waits behind it.
    do {
        e.x = p.x;
        e.y = p.y;
        // The time is taken before the report, so the time the handler needs counts towards the
        // delay.
        const uint32_t t0 = plat::GetTickCount();
        e.type = EventButton1;
        e.result = id;
        if (Window* root = GetRootWindow()) root->Notify(e);
        while (dc->IsButton1Down() && plat::GetTickCount() - t0 < delay) {}
        if (repeatCount < 0xFFFF) ++repeatCount;
        delay = uint32_t(repeatInterval);
        dc->GetMouseStateLocal(p, b1, b2);
    } while (b1);
    flags &= uint8_t(~kControlPressed);
    DrawState(0);
    repeatCount = 0;
    // The reports have already gone out, so the event is handed back without the press in it,
    // though the return value still says it was taken.
    e.type = 0;
    e.result = 0xE00F;
    return 1;
}

// A button that stays down once pressed. A press on one already down is refused, and the pressed
// flag is left set on success, so other code has to clear it before the button can be pressed
// again.
int LatchButton::OnButton1(Event& e) {
    DisplayContext* dc = ContextOf(*this);
    if (!dc || !PointInRect(Point(e.x, e.y), *this) || (flags & kControlPressed) || !enabled ||
        !(flags & kControlEnabled) || IsControlCovered(*this))
        return 0;
    // The press lies inside: a tap whose release already waits behind it still latches.
    flags |= kControlPressed;
    DrawState(1);
    Point p;
    int32_t b1 = 0, b2 = 0;
    dc->GetMouseStateLocal(p, b1, b2);
    while (b1) {
        const int inside = PointInRect(p, *this) ? 1 : 0;
        // Comparing and merging the flag with inside, which is 0 or 1, works only while
        // kControlPressed is bit 0. The button is redrawn just when the mouse crosses its edge.
        if ((flags & kControlPressed) != inside) {
            flags = uint8_t((flags & ~kControlPressed) | inside);
            DrawState(inside);
        }
        dc->GetMouseStateLocal(p, b1, b2);
    }
    // Released outside, the button is already drawn up again and the press counts as not taken.
    if (!(flags & kControlPressed)) return 0;
    e.result = id;
    return 1;
}

CaptionButton::CaptionButton(uint16_t id, const Rect& area, const char* text, uint16_t fill, uint32_t colours,
                             uint16_t key)
    : PictureButton(id, area, -1, -1, key), caption(text), fillColour(fill), textColours(colours) {}

void CaptionButton::DrawState(int pressed) {
    if (!(flags & kControlEnabled)) return;
    ScreenUpdate update;
    // Without a caption this draws just the frame; the text is printed separately below because it
    // may need the disabled shading.
    DrawCaptionedButton(this, 0, 0, w, h, nullptr, fillColour, pressed, 0);
    // The upper 16 bits hold the colour for the pressed state, or 0 to use one colour for both:
    // 0x001F7FFF prints in 0x001F when pressed and in 0x7FFF otherwise.
    const uint16_t colour = uint16_t(pressed && textColours > 0xFFFF ? textColours >> 16 : textColours & 0xFFFF);
    PrintCaption(this, 0, 0, w, h, caption, pressed, colour, !enabled);
}

void CaptionButton::SetCaption(const char* text) {
    caption = text;
    Redraw();
}

// ---- Mask buttons --------------------------------------------------------------------------------

MaskButton::MaskButton(uint16_t id, const Rect& area, const Rect& picture, uint16_t key, int32_t clickSoundFlag)
    : pictureRect(picture), clickSound(clickSoundFlag) {
    InitControl(*this, id, area, key);
    flags |= kControlEnabled;
}

// Saves what lies under the picture, so it must run while no frame is drawn there. The buffer is
// sized once from the control's area at 2 bytes a pixel, 6144 bytes for 64 by 48, and a picture
// rectangle that needs more is not read. If the allocation fails, RestoreBackground does nothing.
void MaskButton::CaptureBackground() {
    if (!background.Data() && !background.bAlloc(uint32_t(w) * uint32_t(h) * 2)) return;
    if (uint32_t(pictureRect.w) * uint32_t(pictureRect.h) * 2 > background.Size()) return;
    ReadPixels(pictureRect.x, pictureRect.y, pictureRect.w, pictureRect.h, reinterpret_cast<uint16_t*>(background.Data()));
}

void MaskButton::ReleaseBackground() {
    if (background.Data()) background.Free();
}

void MaskButton::RestoreBackground() {
    if (!background.Data()) return;
    DrawImage16(pictureRect.x, pictureRect.y, pictureRect.w, pictureRect.h, 0,
                reinterpret_cast<const uint16_t*>(background.Data()), 0);
}

void MaskButton::DrawFrame(int32_t image) {
    // Negative entries such as the end mark and the mark for no idle picture draw nothing.
    if (image >= 0) g_ImageCache.DrawImage(image, pictureRect.x, pictureRect.y, 4, this, 0);
}

// Takes coordinates within the owner. Outside its bitmap, or without one, the answer is 0, which
// click and hover both treat as off the button's shape.
uint16_t MaskButton::OwnerPixel(int32_t px, int32_t py) const {
    if (!owner || !owner->dib.pixels || px < 0 || py < 0 || px >= owner->dib.width || py >= owner->dib.height) return 0;
    return *owner->dib.At(px, py);
}

void MaskButton::DrawState(int pressed) {
    if (!(flags & kControlEnabled)) return;
    ScreenUpdate update;
    // Frames are drawn transparently, so the background goes back first; otherwise the previous
    // frame would show through.
    RestoreBackground();
    const int32_t* list = StateList(pressed);
    if (list[0] != kNoIdlePicture)
        DrawFrame(list[0]);
    else if (pressed)
        DrawFrame(LastFrame(list));
}

// Moves on by one picture; a frameIndex of -1 means no animation is running. With the list 310,
// 311, 312, -1 a click sets index 0, two steps draw 311 and 312, and the third finds the end mark,
// stops and, if kControlLatchAtEnd is set, leaves the button pressed.
void MaskButton::StepAnimation() {
    if (!(flags & kControlEnabled) || frameIndex == -1) return;
    const int32_t* list = AnimationList();
    if (list[frameIndex + 1] == kEndOfList) {
        frameIndex = -1;
        if (flags & kControlLatchAtEnd) flags |= kControlPressed;
        return;
    }
    ++frameIndex;
    ScreenUpdate update;
    RestoreBackground();
    DrawFrame(list[frameIndex]);
}

void MaskButton::PlayToEnd() {
    // A disabled button does not step: its animation would never end.
    while (frameIndex != -1 && (flags & kControlEnabled)) {
        StepAnimation();
        g_App.WaitFrames(3);
    }
}

int MaskButton::OnButton1(Event& e) {
    // The picture's rectangle is relative to the control, so the control's position is added to
    // compare it with the press. A press is also refused while an animation runs or the button is
    // latched.
    const Rect picture(x + pictureRect.x, y + pictureRect.y, pictureRect.w, pictureRect.h);
    if (frameIndex != -1 || !PointInRect(Point(e.x, e.y), picture) || OwnerPixel(e.x, e.y) == 0 ||
        (flags & kControlPressed) || !(flags & kControlEnabled) || IsControlCovered(*this))
        return 0;
    if (clickSound) PlaySoundEffect(30, 1);
    e.result = id;
    frameIndex = 0;
    return 1;
}

// Draws only when the mouse enters or leaves the shape. The caller owns hoverState, which must
// match the picture last drawn, or a change would go unnoticed.
void MaskButton::TrackHoverWith(int32_t& hoverState, int32_t hoverPicture, int32_t idlePicture) {
    DisplayContext* dc = ContextOf(*this);
    if (!dc || !owner) return;
    Point p;
    dc->GetMousePoint(p);
    // The mouse point is brought into the owner's coordinates, which both the control's area and
    // OwnerPixel use.
    const Rect o = owner->ScreenRect();
    p.x -= o.x;
    p.y -= o.y;
    const bool hovering = PointInRect(p, *this) && OwnerPixel(p.x, p.y) != 0;
    if (hovering == (hoverState != 0)) return;
    ScreenUpdate update;
    RestoreBackground();
    DrawFrame(hovering ? hoverPicture : idlePicture);
    hoverState = hovering ? 1 : 0;
}

AnimatedButton::AnimatedButton(uint16_t id, const Rect& area, const Rect& picture, uint16_t key, int32_t clickSoundFlag,
                               const int32_t* frameList, int32_t hover)
    : MaskButton(id, area, picture, key, clickSoundFlag), frames(frameList), hoverPicture(hover) {
    flags |= kControlHoverButton;
}

int AnimatedButton::OnButton1(Event& e) {
    const int taken = MaskButton::OnButton1(e);
    // The whole animation plays before the press is returned, so the owner acts on the click after
    // it has ended.
    if (taken) PlayToEnd();
    return taken;
}

int AnimatedButton::TrackHover() {
    // Here -1 says that the button does not track the mouse; otherwise the result is 1 while
    // hovered and 0 when not.
    if (!(flags & kControlEnabled) || hoverPicture == -1) return -1;
    TrackHoverWith(hoverState, hoverPicture, frames[0]);
    return hoverState;
}

ToggleButton::ToggleButton(uint16_t id, const Rect& area, const Rect& picture, uint16_t key, int32_t clickSoundFlag,
                           const int32_t* offList, const int32_t* onList, int32_t offHoverPicture, int32_t onHoverPicture)
    : MaskButton(id, area, picture, key, clickSoundFlag),
      offFrames(offList),
      onFrames(onList),
      offHover(offHoverPicture),
      onHover(onHoverPicture) {
    flags |= kControlToggleHover;
}

// The pressed flag means on, and offFlag is kept as its opposite. Setting frameIndex to 0 starts
// the animation without drawing, and further presses are refused until the steps reach the end of
// the list.
void ToggleButton::SetOn(int on) {
    if (on)
        flags |= kControlPressed;
    else
        flags &= uint8_t(~kControlPressed);
    offFlag = on ? 0 : 1;
    frameIndex = 0;
    // Switched, it does the other thing: the rest of a double click is not aimed at that.
    NoteChanged();
}

int ToggleButton::TrackHover() {
    // Both hover pictures are needed: if either is -1, the button does not track in either state.
    if (offHover == -1 || onHover == -1) return -1;
    const int on = IsOn();
    // Leaving the button brings back the first picture of the current state's list, so an on
    // button does not fall back to its off look.
    TrackHoverWith(hoverState, on ? onHover : offHover, StateList(on)[0]);
    return hoverState;
}
