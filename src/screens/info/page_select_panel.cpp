// The page column's own slots: its backdrop, the switch between its two buttons and the hover
// pictures.
#include "framework/image_cache.h"
#include "ui/info_panel_controls.h"
#include "ui/screen_update.h"

void PageSelectPanel::Draw()
{
    g_ImageCache.DrawImage(kPageSelectBackdrop, 0, 0, 0, this, 1);
    CaptureButtonBackgrounds(*this);
}

void PageSelectPanel::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const int32_t index = e.result == kPageButtonIds[0] ? 0 : e.result == kPageButtonIds[1] ? 1 : -1;
    if (index < 0) return;
    ToggleButton* button = buttons[index];
    ToggleButton* other = buttons[1 - index];
    if (!button->IsOn()) {
        button->SetOn(1);
        if (other->IsOn()) other->SetOn(0);
    } else {
        button->SetOn(0);
    }
}

void PageSelectPanel::OnTick(Event& e)
{
    Panel::OnTick(e);
    for (HotSpot* c = firstChild; c;) {
        HotSpot* next = c->link2;
        if (Window* child = c->AsWindow())
            child->OnTick(e);
        else if (MaskButton* button = dynamic_cast<MaskButton*>(c); button && (button->flags & kControlAnimationBits))
            button->TrackHover();
        c = next;
    }
}
