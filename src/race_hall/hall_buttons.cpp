/*
 * Draws the race hall's four kinds of button from their current state. Each constructor passes the
 * record's area and pictures to PictureButton and keeps the one or two extra values its kind
 * needs. The setters store a state and redraw at once through DrawState, which draws nothing
 * unless the control flag is set. That flag is separate from `enabled`, which only chooses between
 * the normal and the disabled look.
 */
#include "race_hall/hall_buttons.h"

#include <cstdio>
#include <cstring>

#include "framework/image_cache.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kHighlightColour = 31;
constexpr int32_t kHighlightLevel = 4;
constexpr const char* kUnsetMarker = "－－";
constexpr uint16_t kMarkerTextColour = 0x7FFF;

Rect AreaOf(const HallButtonRecord& r) { return Rect(r.x, r.y, r.w, r.h); }

// The hall's buttons have no picture of their own for the disabled state: the normal one,
// darkened, so that a button that ignores clicks does not look as if it took them.
constexpr int32_t kDisabledShade = 0, kDisabledLevel = 6;
void DrawDisabled(PictureButton& b)
{
    g_ImageCache.DrawImage(b.normalPicture, 0, 0, 0, &b, 0);
    b.BlendFill(0, 0, b.w, b.h, kDisabledShade, kDisabledLevel);
}

}  // namespace

// No disabled picture of its own (0xFFFF) unless a page gives one: disabled, the normal one
// darkened.
HallPictureButton::HallPictureButton(const HallButtonRecord& r)
    : PictureButton(r.id, AreaOf(r), r.normal, r.pressed, 0xFFFF, 0xFFFF), selectionImage(r.third)
{
}

void HallPictureButton::DrawState(int pressed)
{
    if (!(flags & kControlEnabled)) return;
    ScreenUpdate update;
    // Pressed wins over everything else. A selected button without a selection image also ends
    // here, even while disabled, so it is not darkened.
    if (pressed || (selected && selectionImage < 0)) {
        g_ImageCache.DrawImage(pressedPicture, 0, 0, 0, this, 0);
        return;
    }
    if (!enabled && disabledPicture == 0xFFFF) {
        DrawDisabled(*this);
        return;
    }
    g_ImageCache.DrawImage(enabled ? normalPicture : disabledPicture, 0, 0, 0, this, 0);
    // The selection image is not negative here, as that case returned above.
    if (selected) g_ImageCache.DrawImage(selectionImage, 0, 0, 4, this, 0);
}

void HallPictureButton::SetSelected(int on)
{
    selected = on ? 1 : 0;
    DrawState(0);
}

HallHighlightButton::HallHighlightButton(const HallButtonRecord& r)
    : PictureButton(r.id, AreaOf(r), r.normal, r.pressed, 0xFFFF)
{
}

void HallHighlightButton::DrawState(int pressed)
{
    if (!(flags & kControlEnabled)) return;
    ScreenUpdate update;
    if (!enabled) {
        DrawDisabled(*this);
        return;
    }
    // The blend has to follow the picture, which would otherwise paint over it.
    PictureButton::DrawState(pressed);
    if (pressed) BlendFill(0, 0, w, h, kHighlightColour, kHighlightLevel);
}

HallTextButton::HallTextButton(const HallButtonRecord& r)
    : PictureButton(r.id, AreaOf(r), r.normal, r.pressed, 0xFFFF), pressedColour(r.flag)
{
}

void HallTextButton::DrawState(int pressed)
{
    if (!(flags & kControlEnabled)) return;
    ScreenUpdate update;
    if (enabled)
        g_ImageCache.DrawImage(pressed ? pressedPicture : normalPicture, 0, 0, 0, this, 0);
    else
        DrawDisabled(*this);
    // A second colour of 0 means none, so the label keeps its text colour while pressed.
    const uint16_t colour = pressed && pressedColour ? pressedColour : textColour;
    DrawButtonCaption(this, 0, 0, w, h, label, pressed, colour, !enabled);
}

void HallTextButton::SetLabel(const char* text)
{
    // A null text becomes an empty label, and anything beyond 47 bytes is cut. The fixed format
    // keeps percent signs in the text literal.
    std::snprintf(label, sizeof label, "%s", text ? text : "");
    DrawState(0);
}

HallMarkerButton::HallMarkerButton(const HallButtonRecord& r)
    : PictureButton(r.id, AreaOf(r), r.normal, r.pressed, 0xFFFF), markerImage(r.third)
{
}

void HallMarkerButton::DrawState(int pressed)
{
    if (!(flags & kControlEnabled)) return;
    ScreenUpdate update;
    if (enabled)
        PictureButton::DrawState(pressed);
    else
        DrawDisabled(*this);
    // A set marker without an image shows the bare button, not the dashes.
    if (set) {
        if (markerImage >= 0) g_ImageCache.DrawImage(markerImage, 0, 0, 4, this, 0);
        return;
    }
    // Centred even where the dashes are wider than the button: the button clips them.
    SetTextColour(4, kMarkerTextColour, 0);
    // The width is reckoned at 8 pixels a byte and the height at 16, so a button 24 high prints at
    // y 4.
    PrintText((w - int32_t(std::strlen(kUnsetMarker)) * 8) / 2, (h - 16) / 2, kUnsetMarker, 0xFFFF);
}

void HallMarkerButton::SetMarked(int on)
{
    set = on ? 1 : 0;
    DrawState(0);
}
