// The trophy room: the room picture with the earned trophies, a transparent panel over it that
// carries the hover labels and the two command icons, the trophy card and the big race's film.
#include "screens/lists/trophy_room.h"

#include <algorithm>
#include <cstring>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "events/help_messages.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/pixel_kernels.h"
#include "framework/utility.h"
#include "screens/info/command_icons.h"
#include "screens/info/info_window.h"
#include "screens/lists/conquest_rates.h"
#include "screens/lists/trophy_spots.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"

namespace {

// The panel and the card both have id 241; the card's OnNotify compares a command with it to tell
// a press on the card itself from one on a button.
constexpr uint16_t kRoomId = 240, kRoomPanelId = 241, kRoomCardId = 241;
constexpr uint16_t kRoomLayerStyle = 0x0080;  // composition 4: colour 0 shows the room
constexpr uint16_t kRoomCardStyle = 0xA088;
constexpr int32_t kRoomPicture = 462;
constexpr int32_t kRoomLeaveIcon = 3, kRoomRatesIcon = 7, kRoomRatesIconX = 638;
constexpr uint16_t kRoomRatesCommand = 167;
constexpr uint16_t kRoomCloseButton = 1792, kRoomMovieButton = 1794;
constexpr int32_t kRoomClosePictures[2] = {3332, 3333};
constexpr int32_t kRoomMoviePictures[2] = {3334, 3335};
constexpr int32_t kRoomCardPicture = 1744, kRoomShortCardPicture = 1745;
constexpr int32_t kRoomWhite = 0x7FFF, kRoomOutline = 0x0421;
constexpr int32_t kRoomCardResult = 10;
// Labels are wiped by clearing the panel from y 0 down to this height, so a label drawn lower
// would stay on the screen.
constexpr int32_t kRoomLabelLayerH = 510;
const Rect kRoomFilmRect(160, 72, 480, 360);


// Spots from 10 on are the big races in order: spot 10 is big race 0 and spot 51 is big race 41. A
// lower spot would wrap to a huge number, so callers rule those out first.
uint32_t RoomSpotBigRace(int32_t spot) { return uint32_t(spot - kFirstBigRaceSpot); }

const char* RoomSpotTitle(int32_t spot)
{
    return spot < kFirstBigRaceSpot ? GetHonourName(uint32_t(spot)) : GetRaceShortName(GetBigRaceId(RoomSpotBigRace(spot)));
}

void DrawRoomTrophies(Canvas* canvas)
{
    // What is earned is looked up at each drawing; a spot not yet earned just leaves the bare room
    // picture.
    for (int32_t s = 0; s < kTrophySpots; ++s)
        if (IsTrophySpotEarned(s)) {
            const Rect r = TrophySpotRect(s);
            g_ImageCache.DrawImage(TrophySmallPicture(s), r.x, r.y, DrawModeTransparent, canvas, 1);
        }
}

// The card of one trophy. ShowTrophyRoomCard opens it, runs the modal loop and then calls Close,
// which frees the buttons; the handlers end that loop by setting g_ModalResult or g_ModalCancel.
class TrophyRoomCard : public Window {
public:
    int32_t spot = 0;

    explicit TrophyRoomCard(int32_t s) : spot(s) {}

    void Open(const Point& mouse)
    {
        const Point at = TrophyCardCorner(mouse);
        // A conquest award has no count line, so its card is 24 pixels shorter: height 344 instead
        // of 368, close button at y 267 instead of 291, and in Draw the large picture at y 40
        // instead of 64.
        const bool award = IsConquestAwardSpot(spot);
        Create(g_MainWindowHandle, kRoomCardId, kRoomCardStyle, at.x, at.y, 248, award ? 344 : 368, 0xFFFF);
        close_ = new PictureButton(kRoomCloseButton, 168, award ? 267 : 291, 64, 64, kRoomClosePictures[0], kRoomClosePictures[1], 0xFFFF);
        AddChild(close_);
        // Only big races have a film. For the other spots movie_ stays null, which Close and Draw
        // test for.
        if (spot >= kFirstBigRaceSpot) {
            movie_ = new PictureButton(kRoomMovieButton, 88, 291, 64, 64, kRoomMoviePictures[0], kRoomMoviePictures[1], 0xFFFF);
            AddChild(movie_);
        }
        Show();
    }

    void Close() override
    {
        for (PictureButton** b : {&close_, &movie_}) {
            if (!*b) continue;
            // The button leaves the window's children before it is deleted, so that the window
            // keeps no pointer to freed memory.
            RemoveChild(*b);
            delete *b;
            *b = nullptr;
        }
        Window::Close();
    }

    void Draw() override
    {
        ScreenUpdate update;
        const bool award = IsConquestAwardSpot(spot);
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(award ? kRoomShortCardPicture : kRoomCardPicture, 0, 0, DrawModeTransparent, this, 1);
        g_ImageCache.DrawImage(TrophyLargePicture(spot), 20, award ? 40 : 64, DrawModeTransparent, this, 1);
        // Race names are limited to 14 here, as in the hover label; honour and award names get
        // 0xFFFF, in effect no limit.
        DrawOutlinedShadowTextFit(this, 20, 16, RoomSpotTitle(spot), spot < kFirstBigRaceSpot ? 0xFFFF : 14, kRoomWhite, kRoomOutline);
        if (!award) {
            // The awards are already excluded, so a spot that is not below 7 is a big race here:
            // spot 12 asks for the wins of big race 2.
            const uint32_t count = spot < 7 ? GetHonourCount(uint32_t(spot)) : GetBigRaceWinCount(RoomSpotBigRace(spot));
            char text[16];
            FormatToBuffer(text, "%3w", count);
            DrawOutlinedShadowText(this, 156, 40, text, kRoomWhite, kRoomOutline);
        }
        for (PictureButton* b : {close_, movie_})
            if (b) b->Redraw();
    }

    // A left press outside the card closes it at once; one that no button takes drags it.
    int OnButton1(Event& e) override
    {
        if (!PointInRect(Point(e.x, e.y), ScreenRect())) {
            g_ModalResult = kRoomCardResult;
            return 0;
        }
        return Window::OnButton1(e);
    }
    int OnButton2(Event&) override
    {
        g_ModalResult = kRoomCardResult;
        return 1;
    }

    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        // The low 12 bits hold the control's id. InitControl cuts ids to the same 12 bits, so
        // button ids must stay below 4096 to be recognised here.
        const uint16_t command = uint16_t(e.result & 0x0FFF);
        if (command == kRoomCloseButton) {
            g_ModalCancel = 1;
            return;
        }
        if (command == kRoomMovieButton && spot >= kFirstBigRaceSpot) PlayTrophyMovie(RoomSpotBigRace(spot));
        else if (command != kRoomCardId) return;
        DragMove();
    }

private:
    PictureButton* close_ = nullptr;
    PictureButton* movie_ = nullptr;
};

// Hovering repaints just this layer: labels are drawn and wiped here while the room picture
// beneath stays as it is. The hovered field is the spot whose label is up, kTrophyNoSpot when
// there is none.
class TrophyRoomPanel : public Screen {
public:
    uint32_t domesticRate = 0, overseasRate = 0;
    uint16_t hovered = kTrophyNoSpot;

    void Open()
    {
        hovered = kTrophyNoSpot;
        // Both rates are computed once per opening and kept for the rates icon.
        domesticRate = GetDomesticConquestRate();
        overseasRate = GetOverseasConquestRate();
        Create(g_MainWindowHandle, kRoomPanelId, kRoomLayerStyle, 0, 0, 800, 600, 0xFFFF);
        close_ = new CommandIconButton(kRoomLeaveIcon, kCloseIconX, 1);
        rates_ = new CommandIconButton(kRoomRatesIcon, kRoomRatesIconX, 1);
        AddChild(close_);
        AddChild(rates_);
        OpenAnimated(*this, 0);
    }

    void CloseScreen()
    {
        // The closing animation runs while the icons are still children of the panel; after it
        // they are removed and deleted. Open must have created both.
        CloseAnimated(*this, 0);
        for (CommandIconButton** b : {&close_, &rates_}) {
            RemoveChild(*b);
            delete *b;
            *b = nullptr;
        }
    }

    void Draw() override
    {
        // The layer is cleared before the backgrounds are captured, so that no leftover label ends
        // up in them.
        ClearLabels();
        CaptureButtonBackgrounds(*this);
    }

    void OnTick(Event& e) override
    {
        DisplayContext* dc = g_App.FindDisplayContext(osWindow);
        // A point off the panel stands for an unknown mouse position when there is no display
        // context.
        Point mouse(-1, -1);
        if (dc) dc->GetMousePoint(mouse);
        const uint16_t spot = TrophySpotAt(mouse);
        if (spot == kTrophyNoSpot) {
            if (hovered != kTrophyNoSpot) {
                hovered = kTrophyNoSpot;
                ScreenUpdate update;
                ClearLabels();
            }
            Screen::OnTick(e);
            return;
        }
        // Nothing is redrawn while the mouse rests on one spot. Moving straight from one spot to
        // another wipes the old label before the new one is drawn.
        if (spot == hovered) return;
        hovered = spot;
        ScreenUpdate update;
        ClearLabels();
        const char* label = TrophySpotLabel(spot);
        const Rect r = TrophySpotRect(spot);
        // The length is cut to the same limit as the drawn text, so that centring uses what is
        // visible: a race name of 20 bytes counts as 14 and starts 56 pixels left of the spot's
        // middle.
        const int32_t bytes = int32_t(std::min<size_t>(std::strlen(label), spot < kFirstBigRaceSpot ? 0xFFFF : 14));
        DrawOutlinedShadowTextFit(this, TrophyLabelX(spot, bytes), r.y + r.h, label, spot < kFirstBigRaceSpot ? 0xFFFF : 14,
                                  kRoomWhite, kRoomOutline);
    }

    int OnButton2(Event&) override
    {
        g_ModalCancel = 1;
        return 1;
    }

    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        const uint16_t command = uint16_t(e.result & 0x0FFF);
        if (command == kInfoCloseCommand) {
            g_ModalCancel = 1;
            return;
        }
        if (command == kRoomRatesCommand) {
            ShowConquestRatesHelp();
            ClearLabelsNow();
            ShowConquestRates(domesticRate, overseasRate);
        }
        // The label is wiped before a card can open, so it does not remain on the panel behind the
        // card.
        ClearLabelsNow();
        SpotClick(Point(e.x, e.y));
    }

private:
    CommandIconButton* close_ = nullptr;
    CommandIconButton* rates_ = nullptr;

    void ClearLabels()
    {
        FillRect(0, 0, 800, kRoomLabelLayerH, 0, 0, 0);
        AddDirty(Rect(0, 0, 800, kRoomLabelLayerH));
    }
    // Forgetting the hovered spot makes the next tick draw the label again if the mouse is still
    // there; otherwise OnTick would take it as already shown.
    void ClearLabelsNow()
    {
        ScreenUpdate update;
        ClearLabels();
        hovered = kTrophyNoSpot;
    }

    void SpotClick(const Point& at)
    {
        // The spot comes from the place of the press, before the wait, so moving the mouse with
        // the button held does not change the choice. The wait ends the press before the card's
        // own loop starts. An unearned spot has a label but opens no card.
        const uint16_t spot = TrophySpotAt(at);
        WaitButtonsReleased(osWindow);
        if (spot != kTrophyNoSpot && IsTrophySpotEarned(spot)) ShowTrophyRoomCard(spot);
    }
};

// The room picture with the panel on top. The panel opens after the room, so that it lies above
// it, and closes before it.
class TrophyRoomScreen : public Screen {
public:
    TrophyRoomPanel panel;

    void Open()
    {
        Create(g_MainWindowHandle, kRoomId, 0, 0, 0, 800, 600, 0xFFFF);
        Show();
        panel.Open();
    }
    void CloseScreen()
    {
        panel.CloseScreen();
        ScreenUpdate update;
        Window::Close();
    }
    void Draw() override
    {
        ScreenUpdate update;
        g_ImageCache.DrawImage(kRoomPicture, 0, 0, DrawModeCopy, this, 1);
        DrawRoomTrophies(this);
    }
};

}  // namespace

Rect TrophySpotRect(int32_t spot)
{
    // An unknown spot gets an empty rectangle instead of a read outside the table.
    if (spot < 0 || spot >= kTrophySpots) return Rect(0, 0, 0, 0);
    const int16_t* r = kTrophySpotRects[spot];
    return Rect(r[0], r[1], r[2], r[3]);
}

uint16_t TrophySpotAt(const Point& p)
{
    for (int32_t s = 0; s < kTrophySpots; ++s)
        if (PointInRect(p, TrophySpotRect(s))) return uint16_t(s);
    return kTrophyNoSpot;
}

// Spots 0 to 6 need a count above zero, 7 to 9 have a test each, and the rest ask whether the
// player has won that big race.
bool IsTrophySpotEarned(int32_t spot)
{
    if (spot < 0 || spot >= kTrophySpots) return false;
    if (spot < 7) return GetHonourCount(uint32_t(spot)) > 0;
    if (spot == 7) return HasAllDomesticG1Won() != 0;
    if (spot == 8) return HasAllOverseasG1Won() != 0;
    if (spot == 9) return HasAllGradedRacesWon() != 0;
    return HasPlayerWonRace(GetBigRaceId(RoomSpotBigRace(spot))) != 0;
}

// Pictures come in pairs, the large one just before the small one, hence the steps of 2. Spot 0
// gives 1989, spot 10 gives 501, spot 30 gives 541, spot 39 gives 465 and spot 51 gives 489. The
// two short tables fill the numbers between those runs. An unknown spot gives -1.
int32_t TrophySmallPicture(int32_t spot)
{
    static constexpr int32_t kSpots31[5] = {491, 493, 495, 497, 499};
    static constexpr int32_t kSpots36[3] = {543, 545, 547};
    if (spot < 0 || spot >= kTrophySpots) return -1;
    if (spot < 10) return 1989 + 2 * spot;
    if (spot <= 30) return 501 + 2 * (spot - 10);
    if (spot <= 35) return kSpots31[spot - 31];
    if (spot <= 38) return kSpots36[spot - 36];
    return 465 + 2 * (spot - 39);
}

const char* TrophySpotLabel(int32_t spot) { return spot >= 0 && spot < kTrophySpots ? RoomSpotTitle(spot) : ""; }

int32_t TrophyLabelX(int32_t spot, int32_t labelBytes)
{
    const Rect r = TrophySpotRect(spot);
    // Half of 8 pixels a byte is 4. A race label of 14 bytes on a spot centred at x 30 would start
    // at 30 - 56 = -26; the steps of 4 below bring it to 2.
    int32_t x = r.x + r.w / 2 - 4 * labelBytes;
    if (x >= 0) return x;
    if (spot < kFirstBigRaceSpot) return x + 4;
    while (x < 0) x += 4;
    return x;
}

// The limit of 232 fits the taller card: 232 + 368 = 600, the screen's height. A press at y 500
// therefore opens the card at y 232.
Point TrophyCardCorner(const Point& mouse) { return Point(std::min(mouse.x, 554), std::min(mouse.y, 232)); }

int32_t TrophyMoviePicture(uint32_t bigRace) { return IsRaceInSpecialSet(GetBigRaceId(bigRace)) ? 13 : 12; }

void ShowTrophyRoomCard(int32_t spot)
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    Point mouse(0, 0);
    if (dc) dc->GetMousePoint(mouse);
    TrophyRoomCard card(spot);
    // The mouse position is read before the card opens and becomes its corner; without a display
    // context it is (0, 0).
    card.Open(mouse);
    ModalLoop::Run(g_MainWindowHandle);
    card.Close();
}

// The backdrop covers the whole screen while the film plays inside kRoomFilmRect. Its drawing has
// a scope of its own, so that the ScreenUpdate ends before the film starts.
void PlayTrophyMovie(uint32_t bigRace)
{
    FramedWindow backdrop;
    backdrop.Open(0, 0, 800, 600, 0, 0, 0, g_MainWindowHandle);
    {
        ScreenUpdate update;
        g_PictureArchive6.DrawPicture(uint32_t(TrophyMoviePicture(bigRace)), 0, 0, 0, &backdrop);
        backdrop.FillRect(kRoomFilmRect.x, kRoomFilmRect.y, kRoomFilmRect.w, kRoomFilmRect.h, 0, 0, kRoomOutline);
        backdrop.AddDirty(Rect(0, 0, 800, 600));
    }
    // Films are numbered from 1 and big races from 0, so big race 0 plays film 1.
    g_AudioSystem.PlayMovie(int(bigRace + 1), 0, 1, &kRoomFilmRect);
    {
        ScreenUpdate update;
        backdrop.Close();
    }
    // After the film the music of the current season is started, if music is on.
    if (IsMusicOn()) g_AudioSystem.PlayBgm(int(GetCurrentSeason()), 1, 0);
}

void RunTrophyRoom()
{
    TrophyRoomScreen room;
    room.Open();
    ModalLoop::Run(g_MainWindowHandle);
    room.CloseScreen();
}
