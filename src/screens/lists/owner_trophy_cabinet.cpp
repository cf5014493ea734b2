// The owner's trophy cabinet: the cabinet picture with the won trophies, an overlay with the
// leave icon and the hover names, and the trophy card.
#include "screens/lists/owner_trophy_cabinet.h"

#include <algorithm>

#include "database/big_races.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/pixel_kernels.h"
#include "screens/info/command_icons.h"
#include "screens/info/info_window.h"
#include "screens/lists/trophy_room.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {

// The card's id doubles as a command: CabinetTrophyCard::OnNotify compares it with the low bits of
// the event's result to recognise a press on the card itself.
constexpr uint16_t kCabinetId = 240, kCabinetOverlayId = 241, kCabinetCardId = 242;
constexpr uint16_t kCabinetStyle = 0xA088;
constexpr int32_t kCabinetPicture = 463, kCabinetCardPicture = 1744;
constexpr int32_t kCabinetLeaveIcon = 3;
constexpr uint16_t kCabinetCloseButton = 1792;
constexpr int32_t kCabinetClosePictures[2] = {3332, 3333};
constexpr int32_t kCabinetWhite = 0x7FFF, kCabinetOutline = 1057;
// The modal result of a press outside the card, which sets it apart from a cancel by the close
// button or button 2.
constexpr int32_t kCabinetOutside = 10;

// Takes a place in the cabinet, not a race id; GetBigRaceId turns the one into the other.
const char* CabinetRaceName(int32_t k) { return GetRaceShortName(GetBigRaceId(uint32_t(k))); }

// The card of one trophy, run in a modal loop of its own by ShowCabinetTrophyCard. Its handlers
// only set the modal globals; the window is taken down by Close after the loop has returned.
class CabinetTrophyCard : public Window {
public:
    uint32_t owner = 0;
    int32_t place = 0;

    CabinetTrophyCard(uint32_t o, int32_t k) : owner(o), place(k) {}

    void Open(const Point& mouse)
    {
        const Point at = CabinetCardCorner(mouse);
        Create(g_MainWindowHandle, kCabinetCardId, kCabinetStyle, at.x, at.y, 246, 368, 0xFFFF);
        close_ = new PictureButton(kCabinetCloseButton, 168, 291, 64, 64, kCabinetClosePictures[0], kCabinetClosePictures[1], 0xFFFF);
        AddChild(close_);
        Show();
    }
    void Close() override
    {
        // The button is taken out of the window before it is deleted, so the child list never
        // holds a dead pointer. Clearing the pointer lets Close be called again.
        if (close_) {
            RemoveChild(close_);
            delete close_;
            close_ = nullptr;
        }
        Window::Close();
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(kCabinetCardPicture, 0, 0, DrawModeTransparent, this, 1);
        // Each place has two neighbouring pictures: the even one here and the odd one in the
        // cabinet. Place 3 gives 506 on the card and 507 in CabinetScreen::Draw.
        g_ImageCache.DrawImage(500 + 2 * place, 20, 64, DrawModeTransparent, this, 1);
        DrawOutlinedShadowTextFit(this, 16, 16, CabinetRaceName(place), 14, kCabinetWhite, kCabinetOutline);
        char text[16];
        FormatToBuffer(text, "%3w", GetOwnerBigRaceWins(owner, uint32_t(place)));
        DrawOutlinedShadowText(this, 156, 40, text, kCabinetWhite, kCabinetOutline);
        // The fill and the card picture have just painted over the button's area, so it is redrawn
        // last.
        if (close_) close_->Redraw();
    }
    int OnButton1(Event& e) override
    {
        // The event's position is compared in screen coordinates, hence ScreenRect and not the
        // window's own 246 by 368.
        if (!PointInRect(Point(e.x, e.y), ScreenRect())) {
            g_ModalResult = kCabinetOutside;
            return 0;
        }
        return Window::OnButton1(e);
    }
    int OnButton2(Event&) override
    {
        g_ModalCancel = 1;
        return 1;
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        // The low 12 bits carry the id of what was pressed. The close button's 1792 is 0x700 and
        // fits; a new id above 0xFFF would never match.
        const uint16_t command = uint16_t(e.result & 0x0FFF);
        if (command == kCabinetCloseButton) g_ModalCancel = 1;
        else if (command == kCabinetCardId) DragMove();
    }

private:
    PictureButton* close_ = nullptr;
};

// A layer over the whole cabinet that takes the input and draws the hover names. A name can be
// wiped by filling this layer with 0, without drawing the trophies below again.
class CabinetOverlay : public Window {
public:
    uint32_t owner = 0;
    uint16_t hovered = kCabinetNoPlace;

    void Open(uint32_t o)
    {
        owner = o;
        hovered = kCabinetNoPlace;
        Create(g_MainWindowHandle, kCabinetOverlayId, kCabinetStyle, 0, 0, 800, 600, 0xFFFF);
        leave_ = new CommandIconButton(kCabinetLeaveIcon, kCloseIconX, 1);
        AddChild(leave_);
        OpenAnimated(*this, 1);
    }
    void CloseOverlay()
    {
        // The closing animation runs while the leave icon is still a child; only then is the icon
        // removed and deleted.
        CloseAnimated(*this, 0);
        if (leave_) {
            RemoveChild(leave_);
            delete leave_;
            leave_ = nullptr;
        }
    }
    void Draw() override
    {
        FillRect(0, 0, 800, 400, 0, 0, 0);
        // Has to follow the fill, so that the backgrounds kept for the buttons are the cleared
        // ones.
        CaptureButtonBackgrounds(*this);
    }
    void OnTick(Event& e) override
    {
        DisplayContext* dc = g_App.FindDisplayContext(osWindow);
        // Without a display context the point stays off the screen, so that a name left from
        // before is wiped.
        Point mouse(-1, -1);
        if (dc) dc->GetMousePoint(mouse);
        Hover(mouse, e);
    }
    int OnButton2(Event&) override
    {
        g_ModalCancel = 1;
        return 1;
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        if (uint16_t(e.result & 0x0FFF) == kInfoCloseCommand) {
            g_ModalCancel = 1;
            return;
        }
        // The place is taken from the position of the press, before the wait, so moving the mouse
        // while holding the button does not change the choice. The wait ends that press before the
        // card's own loop starts.
        const uint16_t k = CabinetPlaceAt(Point(e.x, e.y));
        WaitButtonsReleased(osWindow);
        if (k != kCabinetNoPlace && HasOwnerWonCabinetRace(owner, k)) ShowCabinetTrophyCard(owner, k);
    }

private:
    CommandIconButton* leave_ = nullptr;

    // Repaints only when the place under the mouse changes. Going from place 2 to place 5 wipes
    // the upper 400 rows, then writes the name of 5 if it was won. The child panels are ticked
    // only while the mouse is over no place.
    void Hover(const Point& mouse, Event& e)
    {
        const uint16_t k = CabinetPlaceAt(mouse);
        if (k == kCabinetNoPlace) {
            if (hovered != kCabinetNoPlace) {
                hovered = kCabinetNoPlace;
                ScreenUpdate update;
                FillRect(0, 0, 800, 400, 0, 0, 0);
                AddDirty(Rect(0, 0, 800, 400));
            }
            TickChildPanels(*this, e);
            return;
        }
        if (k == hovered) return;
        // Set before the test for a win, so that resting on an empty place does not wipe and mark
        // the area dirty on every tick.
        hovered = k;
        ScreenUpdate update;
        FillRect(0, 0, 800, 400, 0, 0, 0);
        AddDirty(Rect(0, 0, 800, 400));
        if (!HasOwnerWonCabinetRace(owner, k)) return;
        // The name starts at the lower edge of the place and must end above y 400, or the fills
        // here would not wipe it.
        const Rect r = CabinetPlaceRect(k);
        DrawOutlinedShadowTextFit(this, r.x, r.y + r.h, CabinetRaceName(k), 14, kCabinetWhite, kCabinetOutline);
    }
};

class CabinetScreen : public Window {
public:
    uint32_t owner = 0;
    CabinetOverlay overlay;

    void Open(uint32_t o)
    {
        owner = o;
        Create(g_MainWindowHandle, kCabinetId, kCabinetStyle, 0, 0, 800, 600, 0xFFFF);
        {
            // The inner block ends this update before the overlay starts its opening animation
            // over the finished cabinet.
            ScreenUpdate update;
            Show();
        }
        overlay.Open(o);
    }
    void CloseScreen()
    {
        // The overlay lies on top and goes first, while the cabinet is still there beneath its
        // animation.
        overlay.CloseOverlay();
        ScreenUpdate update;
        Window::Close();
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(kCabinetPicture, 0, 0, DrawModeTransparent, this, 1);
        for (int32_t k = 0; k < kCabinetPlaces; ++k)
            if (HasOwnerWonCabinetRace(owner, k)) {
                const Rect r = CabinetPlaceRect(k);
                g_ImageCache.DrawImage(501 + 2 * k, r.x, r.y, DrawModeTransparent, this, 1);
            }
    }
};

}  // namespace

// The cabinet's places are those of the trophy room's domestic big races.
Rect CabinetPlaceRect(int32_t k) { return k >= 0 && k < kCabinetPlaces ? TrophySpotRect(kFirstBigRaceSpot + k) : Rect(0, 0, 0, 0); }

// Places are tried in rising order, so where two rectangles overlap the lower number wins.
uint16_t CabinetPlaceAt(const Point& p)
{
    for (int32_t k = 0; k < kCabinetPlaces; ++k)
        if (PointInRect(p, CabinetPlaceRect(k))) return uint16_t(k);
    return kCabinetNoPlace;
}

bool HasOwnerWonCabinetRace(uint32_t owner, int32_t k)
{
    // The range test comes first, so a negative or too large place counts as not won and never
    // reaches the owner's data.
    return k >= 0 && k < kCabinetPlaces && GetOwnerBigRaceWins(owner, uint32_t(k)) > 0;
}

Point CabinetCardCorner(const Point& mouse) { return TrophyCardCorner(mouse); }

// Called from the overlay's press handler, so this loop runs nested inside the cabinet's and
// returns to it. The result is kCabinetOutside after a press beside the card.
int32_t ShowCabinetTrophyCard(uint32_t owner, int32_t k)
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    Point mouse(0, 0);
    if (dc) dc->GetMousePoint(mouse);
    CabinetTrophyCard card(owner, k);
    card.Open(mouse);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    card.Close();
    return result;
}

// Blocks until the leave icon or button 2 cancels the loop; the loop's result is not used.
void RunOwnerComparisonScreen(uint32_t owner)
{
    CabinetScreen screen;
    screen.Open(owner);
    ModalLoop::Run(g_MainWindowHandle);
    screen.CloseScreen();
}
