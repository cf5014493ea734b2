/*
 * Runs the picture buttons of a command bar and a full-screen form that closes with one of them.
 * CreateIcon builds the panel, OnTick changes between the resting and the lit picture by testing
 * the cursor against the icon's own pixels, and OnNotify plays the press frames before it leaves
 * the command in the event's result. The hover field is shared by OnTick and OnNotify, while
 * enabled gates input, ticks and drawing. Picture, Command and RaisedWhenPressed are virtual, so
 * the back icon runs the same steps with its own pictures and command. ClosableScreen owns its
 * close icon and turns that command into a modal result.
 */
#include "screens/info/command_icons.h"

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kIconWidth = 64;
constexpr int32_t kIconHeight = 72;
constexpr uint16_t kIconStyle = 0x8080;  // transparent, not raised by a click
constexpr int32_t kRiseStep = 18;        // 72 pixels in four ticks
constexpr int32_t kPressFrameWait = 3;
constexpr int kClickSound = 30;

// The first of each icon's four pictures: normal, lit, and the two press frames.
constexpr int32_t kCommandPictures[kCommandIconCount] = {3380, 3392, 3396, 3400, 3408, 3412, 3416, 3420,
                                                         3428, 3432, 4131, 4135, 4139, 3444, 3396, 3424,
                                                         3894, 3898, 3902, 3906, 3448, 3452, 3456};
// Indexed by BackIconButton::look; the frame is added to the entry, so look 1 when lit is 3436 + 1
// = 3437.
constexpr int32_t kBackLookPictures[3] = {3412, 3436, 3440};

// Frames 0 normal, 1 lit, 2 and 3 the press frames, 4 normal again after them.
int32_t FramePicture(int32_t first, int32_t frame) { return frame >= 4 ? first : first + frame; }

}  // namespace

// ---- CommandIconButton ----------------------------------------------------------------------------

CommandIconButton::CommandIconButton(int32_t iconIndex, int32_t x, int slide) : index(iconIndex)
{
    CreateIcon(uint16_t(kFirstIconCommand + iconIndex), x, slide);
}

// Side A has no travel, since hiddenA equals shown; with the slide flag side B lies 72 pixels
// lower. Without the flag the three positions coincide. This also resets hover and enabled, so a
// constructor that wants a disabled icon must clear enabled after the call.
void CommandIconButton::CreateIcon(uint16_t panelId, int32_t x, int slide)
{
    PanelMotion motion;
    motion.hiddenA = motion.shown = Point(x, kCommandBarY);
    motion.hiddenB = Point(x, slide ? kCommandBarHiddenY : kCommandBarY);
    motion.stepA = slide ? 100 : 1;
    motion.stepB = slide ? kRiseStep : 1;
    motion.keepOnTop = 1;
    Panel::Create(panelId, kIconStyle, x, slide ? kCommandBarHiddenY : kCommandBarY, kIconWidth, kIconHeight, motion,
                  0xFFFF);
    hover = 0;
    enabled = 1;
}

int32_t CommandIconButton::Picture(int32_t frame) const
{
    if (index < 0 || index >= kCommandIconCount) return -1;
    return FramePicture(kCommandPictures[index], frame);
}

void CommandIconButton::SetEnabled(int flag)
{
    // Stored before the redraw, because Draw chooses its branch by this field.
    enabled = flag;
    ScreenUpdate update;
    Redraw();
}

void CommandIconButton::SetAttention(int flag)
{
    attention = flag ? 1 : 0;
    ScreenUpdate update;
    Redraw();
}

int CommandIconButton::OnButton1(Event& e) { return enabled ? Panel::OnButton1(e) : 0; }
int CommandIconButton::OnButton2(Event& e) { return enabled ? Window::OnButton2(e) : 0; }
int CommandIconButton::OnKey(Event& e) { return enabled ? Window::OnKey(e) : 0; }
int CommandIconButton::OnWheel(Event& e) { return enabled ? Window::OnWheel(e) : 0; }
int CommandIconButton::DrawPressed(int pressed) { return enabled || shownWhenDisabled ? Window::DrawPressed(pressed) : 0; }

void CommandIconButton::ShowPicture(int32_t frame)
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(Picture(frame), 0, 0, 0, this, 0);
}

// Subtracts the icon's screen origin from the cursor, so with the icon at (736, 528) a cursor at
// (750, 540) tests pixel (14, 12). Pixel value 0 counts as not drawn. The bounds are checked
// against both the window and the bitmap because the pixel is read directly.
bool CommandIconButton::IsCursorOnIcon() const
{
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc || !dib.pixels) return false;
    Point cursor;
    dc->GetMousePoint(cursor);
    const Rect at = ScreenRect();
    const int32_t lx = cursor.x - at.x, ly = cursor.y - at.y;
    if (lx < 0 || ly < 0 || lx >= w || ly >= h || lx >= dib.width || ly >= dib.height) return false;
    return *dib.At(lx, ly) != 0;
}

void CommandIconButton::OnTick(Event& e)
{
    Panel::OnTick(e);
    // The base tick has already run, so a disabled icon skips just the hover test. Below, a
    // picture is painted on a change of state and not on each tick.
    if (!enabled || hover == 2) return;
    const bool on = IsCursorOnIcon();
    if (on && hover == 0) {
        ShowPicture(1);
        hover = 1;
    } else if (!on && hover == 1) {
        ShowPicture(RestingFrame());
        hover = 0;
    }
}

void CommandIconButton::OnNotify(Event& e)
{
    if (!enabled || hover == 2 || e.type != EventButton1) return;
    // The range is tested before the mask, since 0x100A3 has the same low twelve bits as id 163
    // (0x0A3) and would otherwise match. Bits 12 to 15 are ignored, so 0x80A3 is accepted.
    if (e.result < 0 || e.result > 0xFFFF || (e.result & 0x0FFF) != (id & 0x0FFF)) return;
    // In front of its neighbours while it plays, shown at once.
    if (RaisedWhenPressed()) BringToFront();
    // For icon 3 this shows 3402, 3403 and then 3400 again, with a wait after each, so the command
    // is not reported until the animation has ended.
    for (int32_t frame = 2; frame <= 4; ++frame) {
        ShowPicture(frame);
        DelayFrames(kPressFrameWait);
    }
    PlaySoundEffect(kClickSound, 1);
    // Frame 4 left the normal picture on the icon, so one that calls for attention must be lit
    // again. With hover at 0, the next tick lights the icon if the cursor is still on it.
    if (attention) ShowPicture(1);
    hover = 0;
    e.result = Command();
}

// The dimming mask drops the lowest bit of each five-bit channel, so the shift moves nothing into
// the neighbouring channel. Each channel becomes half its value plus 8, at most 23, and cannot
// overflow: 0x7FFF turns into 0x5EF7.
void CommandIconButton::Draw()
{
    if (enabled) {
        g_ImageCache.DrawImage(Picture(RestingFrame()), 0, 0, 0, this, 0);
    } else if (shownWhenDisabled) {
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(Picture(0), 0, 0, 0, this, 0);
        // Halfway to grey; a drawn pixel stays non-zero, so the icon keeps its shape.
        if (dib.pixels)
            for (int32_t y = 0; y < h && y < dib.height; ++y)
                for (int32_t x = 0; x < w && x < dib.width; ++x)
                    if (uint16_t* p = dib.At(x, y); *p != 0) *p = uint16_t(((*p & 0x7BDE) >> 1) + 0x2108);
    } else {
        FillRect(0, 0, w, h, 0, 0, 0);
    }
}

// ---- BackIconButton --------------------------------------------------------------------------------

BackIconButton::BackIconButton(int32_t iconLook, int32_t x) : look(iconLook)
{
    index = -1;
    CreateIcon(kBackIconId, x, 1);
    // Must follow CreateIcon, which sets enabled to 1 whatever the look is.
    enabled = look >= 0 && look < 3 ? 1 : 0;
}

int32_t BackIconButton::Picture(int32_t frame) const
{
    if (look < 0 || look >= 3) return -1;
    return FramePicture(kBackLookPictures[look], frame);
}

void BackIconButton::SetLook(int32_t newLook)
{
    // Both fields change before the redraw: Draw reads enabled, and Picture reads look.
    enabled = newLook >= 0 && newLook < 3 ? 1 : 0;
    look = newLook;
    ScreenUpdate update;
    Redraw();
}

// ---- ClosableScreen --------------------------------------------------------------------------------

namespace {
constexpr int32_t kCloseIcon = 3, kCommandCloseIconX = 736;
constexpr uint16_t kCloseCommand = kFirstIconCommand + kCloseIcon;
}  // namespace

void ClosableScreen::Prepare(uint16_t screenId)
{
    Create(g_MainWindowHandle, screenId, 0x8000, 0, 0, 800, 600, 0);
    close_ = new CommandIconButton(kCloseIcon, kCommandCloseIconX, 1);
    AddChild(close_);
}

void ClosableScreen::Open(uint16_t screenId)
{
    Prepare(screenId);
    OpenAnimated(*this, 0);
}

// The icon is detached and its bitmap released before it is deleted. Clearing the pointer lets a
// second call skip this block and go straight to the base.
void ClosableScreen::Close()
{
    if (close_) {
        RemoveChild(close_);
        g_Screen.ReleaseWindowDib(close_->dib);
        delete close_;
        close_ = nullptr;
    }
    Window::Close();
}

int ClosableScreen::OnButton2(Event&)
{
    g_ModalResult = 1;
    return 1;
}

void ClosableScreen::OnNotify(Event& e)
{
    // The close icon's id and its command are both 163, so the masked result matches either.
    if ((e.result & 0x0FFF) == kCloseCommand) g_ModalResult = 1;
}

void CommandIconButton::SnapToShown()
{
    // Moving the window alone would leave the panel marked as hidden, so the state is set along
    // with the bounds.
    if (!enabled || state != kPanelHiddenB) return;
    SetBounds(shownPosition.x, shownPosition.y, w, h);
    state = kPanelShown;
}

void CommandIconButton::BringToFront()
{
    if (!owner) return;
    owner->SetChildOrder(this, 0);
    RefreshRect(Rect(0, 0, w, h));
}
