/*
 * Keeps the last hovered face in selection, which picks both the large picture and the framed
 * button. The tick handler follows the mouse and redraws, while a left press fixes the choice and
 * starts the conversation. Only a yes there writes g_ModalResult; after a no the page stays open
 * for another press.
 */
#include "ui/three_choice_window.h"

#include "database/game_state.h"
#include "database/organizations.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"
#include "ui/transitions.h"

int32_t ThreeChoiceWindow::ButtonAt(const Point& p)
{
    for (int32_t i = 0; i < 3; ++i)
        if (PointInRect(p, kChoiceButtonRects[i])) return i;
    return -1;
}

void ThreeChoiceWindow::Show()
{
    selection = 0;
    // The window must exist before the base Show can display it, and selection is set first so
    // that a draw finds a valid index.
    Create(g_MainWindowHandle, kThreeChoiceWindowId, 0xA088, kFullFrameRect.x, kFullFrameRect.y, kFullFrameRect.w,
           kFullFrameRect.h, 0);
    Window::Show();
}

void ThreeChoiceWindow::Draw()
{
    ScreenUpdate update;
    // The pane is clipped to its rectangle, whatever the picture's size.
    const Rect& pane = kPicturePaneRect;
    SetClipRect(pane);
    g_ImageCache.DrawImage(kChoicePanes[selection], pane.x, pane.y, 0, this, 1);
    // Reopens the whole window: the caption and the faces lie below the pane's bottom edge at 524
    // and would otherwise be clipped away.
    SetClipRect(Rect(0, 0, w, h));
    g_ImageCache.DrawImage(kChoiceCaptionImage, kCaptionBoxRect.x, kCaptionBoxRect.y, 4, this, 1);
    for (int32_t i = 0; i < 3; ++i)
        g_ImageCache.DrawImage(kChoiceFaces[i], kChoiceButtonRects[i].x, kChoiceButtonRects[i].y, 0, this, 1);
    const Rect& b = kChoiceButtonRects[selection];
    // The outer rectangle is one pixel larger on each side: for choice 0 it is 50 x 50 at (529,
    // 535) around the 48 x 48 face at (530, 536).
    FillRect(b.x - 1, b.y - 1, b.w + 2, b.h + 2, 1, 0, kChoiceFrameColour);
    FillRect(b.x, b.y, b.w, b.h, 1, 0, kChoiceFrameColour);
}

void ThreeChoiceWindow::OnTick(Event&)
{
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    Point cursor;
    dc->GetMousePointLocal(cursor);
    const int32_t on = ButtonAt(cursor);
    if (on == selection) return;
    // Off the buttons the last person stays selected, so selection remains a valid index for Draw.
    if (on >= 0) selection = on;
    Draw();
}

void ThreeChoiceWindow::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const int32_t button = ButtonAt(Point(e.x, e.y));
    if (button < 0) return;
    WaitButtonsReleased(osWindow);
    selection = button;
    Draw();
    Talk(button);
}

// The present secretary answers; a yes ends the page with the choice.
void ThreeChoiceWindow::Talk(int32_t choice)
{
    g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, osWindow);
    int yes;
    if (uint32_t(choice) == GetSelectedSpecialPerson()) {
        yes = g_MessageWindow.Ask(GetMessageText(msg::kSecretaryKeepAsk), kYesNoStyle, 1);
        if (yes) g_MessageWindow.Say(GetMessageText(msg::kSecretaryKeptThanks), 1, 1);
    } else {
        char text[512];
        FormatToBuffer(text, GetMessageText(msg::kSecretaryHandOverAsk), GetSpecialPersonFullName(uint32_t(choice)));
        yes = g_MessageWindow.Ask(text, kYesNoStyle, 1);
        if (yes) {
            FormatToBuffer(text, GetMessageText(msg::kSecretaryHandsOver), GetSpecialPersonFamilyName(uint32_t(choice)));
            g_MessageWindow.Say(text, 1, 1);
            // Set before the greeting, because SayAs looks the secretary up again and the new one
            // must speak.
            SetSelectedSpecialPerson(uint32_t(choice));
            g_MessageWindow.SayAs(GetSelectedSpecialPersonId(), GetMessageText(msg::kSecretaryGreeting), 1, 1);
        }
    }
    g_MessageWindow.Close();
    if (yes) g_ModalResult = choice;
}
