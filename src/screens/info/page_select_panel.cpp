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
    int32_t index = 0;
    while (index < buttonCount && e.result != kPageButtonIds[index]) ++index;
    if (index == buttonCount) return;
    // The lit button takes no press, so one button always stays lit.
    if (buttons[index]->IsOn()) return;
    buttons[index]->SetOn(1);
    for (int32_t i = 0; i < buttonCount; ++i)
        if (i != index && buttons[i]->IsOn()) buttons[i]->SetOn(0);
}

void PageSelectPanel::SelectOnly(int32_t index)
{
    for (int32_t i = 0; i < buttonCount; ++i) {
        if (i == index)
            buttons[i]->flags |= kControlPressed;
        else
            buttons[i]->flags &= uint8_t(~kControlPressed);
        buttons[i]->frameIndex = -1;
    }
    Redraw();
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
