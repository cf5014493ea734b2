// The ticket purchase window: the betting slip of the mode with its marks, the five command
// buttons at the right and the ticket list that folds out below.
#include <algorithm>
#include <memory>

#include "database/game_state.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/text_renderer.h"
#include "race_week/bet_purchase.h"
#include "race_week/bet_tickets.h"
#include "race_week/race_day_state.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"
#include "ui/popup_box.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

// Shows the betting slip in a movable modal window and passes presses to a BetPurchaseModel, which
// decides what they do. RunPurchase settles whether the window opens, runs the modal loop and then
// tears the window down. While it is open, OnNotify sorts events into scrolling, command buttons
// and marks, and the slip is redrawn from the model's flags. The ticket list is read from the held
// tickets on each draw, so a purchase appears in it without a separate copy.
constexpr uint16_t kScreenId = 246, kScreenStyle = 0xA000;
// The unfolded window ends exactly at the bottom of a 600-line screen when its top is at kTallY:
// 152 + 448.
constexpr int32_t kScreenX = 136, kScreenY = 172, kScreenW = 528, kShortH = 256, kTallH = 448, kTallY = 152;
constexpr uint16_t kCloseId = 264, kListId = 265, kModeId = 266, kClearId = 267, kBuyId = 268;
constexpr int32_t kSelectedPicture = 424, kColumnPicture = 419, kListPicture = 420;
// Indexed by mode, as is kModeBackground, so the order must follow normal, box, wheel.
constexpr int32_t kModePictures[kBetModes] = {1635, 1637, 1636};
constexpr int32_t kModeBackground[kBetModes] = {418, 418, 417};
// The five rows start at y 320 and stand 24 apart, so they fall inside this area, which ends at
// 440.
const Rect kListArea(176, 312, 316, 128);
constexpr uint32_t kListRows = 5;
constexpr int32_t kTextColour = 1057, kClickSound = 34, kNoticeStyle = 4;
constexpr uint32_t kMsgNoMoney = 15021, kMsgLimitNotice = 15022, kMsgOverLimit = 15030;

// The place and the two pictures of a button in the right-hand column; x and size are the same for
// the five and are given in Open.
struct CommandButton {
    uint16_t id;
    int32_t y, normal, pressed;
};
constexpr CommandButton kCommands[5] = {
    {kListId, 14, 757, 758}, {kModeId, 60, 759, 760}, {kClearId, 110, 761, 762}, {kBuyId, 158, 763, 764}, {kCloseId, 206, 765, 766},
};

// Owns its child controls through raw pointers, so CloseScreen has to run before the object goes
// out of scope.
class BetPurchaseScreen : public Window {
public:
    BetPurchaseModel model;
    bool ListShown = false;
    // ListFirst is the index of the ticket in the top row. The count is read afresh for drawing
    // and scrolling, because a purchase can change it.
    uint32_t ListFirst = 0, ListCount = 0;

    void Open(bool preset, uint32_t type, uint32_t first, uint32_t second)
    {
        model.LoadCurrentRace();
        model.Mode = kBetModeNormal;
        model.Reset();
        // Preset sets its flags without the press test and resets the slip itself, so it has to
        // come after the reset above.
        if (preset) model.Preset(type, first, second);
        Create(g_MainWindowHandle, kScreenId, kScreenStyle, kScreenX, kScreenY, kScreenW, kShortH, 0xFFFF);
        SetTextColour(4, kTextColour, kTextColour);
        for (uint32_t k = 0; k < 5; ++k) {
            buttons_[k] = new PictureButton(kCommands[k].id, 456, kCommands[k].y, 64, 32, kCommands[k].normal, kCommands[k].pressed, 0xFFFF);
            AddChild(buttons_[k]);
        }
        Show();
    }

    // Each control is taken out of the window before it is deleted, so the window keeps no pointer
    // to a freed child. Cleared pointers make a second call skip them.
    void CloseScreen()
    {
        DeleteScrollBar();
        for (PictureButton*& b : buttons_) {
            if (!b) continue;
            RemoveChild(b);
            delete b;
            b = nullptr;
        }
        background_.reset();
        Close();
    }

    void Draw() override
    {
        ScreenUpdate update;
        DrawSlip();
        if (ListShown) DrawListPanel();
    }

    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1 && e.type != EventButton2 && e.type != 0) return;
        const int32_t result = e.result;
        // Compared as a whole value before the id is cut out of the low twelve bits, so a scroll
        // code is not mistaken for a button.
        if (result >= kScrollUp && result <= kScrollReleased) return OnScroll(result);
        const uint32_t id = uint32_t(result & 0x0FFF);
        // Scrolling is also accepted from the other event types let through above; commands and
        // marks need the first button.
        if (e.type != EventButton1) return;
        switch (id) {
        case kCloseId:
            PlaySoundEffect(kClickSound, 0);
            // The window is not closed from inside its own handler. The flag is for the modal
            // loop, and RunPurchase calls CloseScreen once the loop has returned.
            g_ModalCancel = 1;
            return;
        case kListId:
            PlaySoundEffect(kClickSound, 0);
            ToggleList();
            return;
        case kModeId:
        case kClearId:
            PlaySoundEffect(kClickSound, 0);
            if (id == kModeId) model.NextMode();
            else model.Reset();
            Redraw();
            return;
        case kBuyId:
            PlaySoundEffect(kClickSound, 0);
            BuyTickets();
            return;
        case kScreenId: {
            // The slip itself: dragged while the button is held, then the press is a mark's.
            const Point at(e.x, e.y);
            DragMove();
            const int32_t button = BetButtonAt(model.Mode, at);
            if (button < 0) return;
            // The slip is drawn again even after a refusal, because a refused bet-type press still
            // clears the numbers.
            Notice(model.Press(uint32_t(button)));
            ScreenUpdate update;
            DrawSlip();
            // A mark changes only the upper 256 lines, so an unfolded list need not be refreshed.
            AddDirty(Rect(0, 0, w, kShortH));
            return;
        }
        default: return;
        }
    }

    // A right press anywhere closes the slip.
    int OnButton2(Event&) override
    {
        g_ModalCancel = 1;
        return 1;
    }

private:
    PictureButton* buttons_[5] = {};
    // Exists only while the list is unfolded.
    VScrollBar* bar_ = nullptr;
    // The empty list area as it looks before any row is printed on it; its Data may be null when
    // the pool gave no block.
    std::unique_ptr<WorkPoolArray<uint16_t>> background_;
    // Set before the block is requested, so a failed request is not repeated on later draws.
    bool backgroundTaken_ = false;

    // The slip of the mode, the command buttons and the marks, the selected ones filled.
    void DrawSlip()
    {
        const uint32_t mode = model.Mode;
        const BetModeLayout& l = GetBetModeLayout(mode);
        g_ImageCache.DrawImage(kModeBackground[mode], 0, 0, 0, this, 1);
        // The picture's y equals the layout's d, 12 for the wheel and 48 otherwise, which keeps
        // the printed slip and the marks aligned.
        g_ImageCache.DrawImage(kModePictures[mode], 7, mode == kBetModeWheel ? 12 : 48, 0, this, 1);
        g_ImageCache.DrawImage(kColumnPicture, 448, 0, 0, this, 1);
        DrawTypeCaptions();
        for (PictureButton* b : buttons_)
            if (b) b->Redraw();
        // Drawn last so that the marks lie on top of the slip. The picture starts 4 pixels left of
        // the hit area, which begins at x + 16.
        for (uint32_t b = 0; b < l.count; ++b) {
            const BetButton& bb = l.buttons[b];
            g_ImageCache.DrawImage(model.Selected[b] ? kSelectedPicture : bb.picture, bb.x + 12, bb.y + l.d, 4, this, 1);
        }
    }

    // The bet types' names above their marks: the box and the wheel have three of the five.
    void DrawTypeCaptions()
    {
        // Each name must take exactly four bytes, as two double-byte or four half-width characters
        // do in Shift-JIS, because it is cut after the second byte below. A longer encoding would
        // split characters.
        static const char* const kNames[5] = {"単勝", "複勝", "枠連", "馬連", "ﾜｲﾄﾞ"};
        const BetModeLayout& l = GetBetModeLayout(model.Mode);
        SetTextColour(4, 0x5085, 0);
        for (uint32_t b = 0; b < l.types; ++b) {
            const BetButton& bb = l.buttons[b];
            // Looked up by bet type rather than by button, so the first caption in the box and the
            // wheel is the third name.
            const char* name = kNames[BetTypeOfButton(model.Mode, b)];
            // Two characters stacked over the mark.
            char top[3] = {name[0], name[1], 0}, bottom[3] = {name[2], name[3], 0};
            PrintAt(this, bb.x + 12, bb.y + l.d - 34, "%s", top);
            PrintAt(this, bb.x + 12, bb.y + l.d - 18, "%s", bottom);
        }
        SetTextColour(4, kTextColour, 0);
    }

    void DrawListPanel()
    {
        g_ImageCache.DrawImage(kListPicture, 0, kShortH, 0, this, 1);
        // Taken after the panel's picture and before the first rows, so the copy holds no text. It
        // serves for as long as the window is open, even when the list is folded and unfolded.
        if (!backgroundTaken_) {
            backgroundTaken_ = true;
            // 316 x 128 makes 40448 pixels.
            background_ = std::make_unique<WorkPoolArray<uint16_t>>(uint32_t(kListArea.w * kListArea.h));
            if (uint16_t* area = background_->Data()) ReadPixels(kListArea.x, kListArea.y, kListArea.w, kListArea.h, area);
        }
        SetTextColour(4, kTextColour, 0);
        PrintAt(this, 271, 273, "%4d", model.Limit);
        PrintAt(this, 432, 273, "%4d", SumBetStakes());
        const uint32_t counts[5] = {CountWinBets(), CountPlaceBets(), CountBracketQuinellaBets(), CountQuinellaBets(), CountWideBets()};
        for (uint32_t k = 0; k < 5; ++k) PrintAt(this, 104, 322 + 24 * int32_t(k), "%3d", counts[k]);
        DrawListRows();
    }

    // The rows over the saved background; without it (the pool refused the block) over the
    // list's picture, the panel's figures with it.
    void DrawListRows()
    {
        uint16_t* area = background_ ? background_->Data() : nullptr;
        if (area) {
            // Putting the area back wipes the old rows; without it the new text would be printed
            // over them when the list scrolls.
            DrawImage16(kListArea.x, kListArea.y, kListArea.w, kListArea.h, 0, area, 1);
        } else {
            g_ImageCache.DrawImage(kListPicture, 0, kShortH, 0, this, 1);
            SetTextColour(4, kTextColour, 0);
            PrintAt(this, 271, 273, "%4d", model.Limit);
            PrintAt(this, 432, 273, "%4d", SumBetStakes());
            const uint32_t counts[5] = {CountWinBets(), CountPlaceBets(), CountBracketQuinellaBets(), CountQuinellaBets(), CountWideBets()};
            for (uint32_t k = 0; k < 5; ++k) PrintAt(this, 104, 322 + 24 * int32_t(k), "%3d", counts[k]);
        }
        SetTextColour(4, kTextColour, 0);
        const uint32_t n = CountBetTickets();
        // Stops at five rows or at the last ticket, whichever comes first, so a short list leaves
        // its lower rows blank.
        for (uint32_t i = 0; i < kListRows && ListFirst + i < n; ++i) BetTicketText(this, 320 + 24 * int32_t(i), ListFirst + i);
        if (bar_) bar_->Redraw();
    }

    // Called when the list unfolds and again after a purchase made with it open. The bar is
    // created once and then only adjusted, and the list returns to its top.
    void PlaceScrollBar()
    {
        ListCount = CountBetTickets();
        ListFirst = 0;
        if (!bar_) {
            bar_ = new VScrollBar;
            bar_->SetKind(0);
            AddChild(bar_);
        }
        bar_->minimum = 0;
        bar_->maximum = int32_t(ListCount);
        bar_->pageSize = int32_t(kListRows);
        bar_->position = 0;
        // Laid out and taking presses only when the list does not fit its five rows.
        if (ListCount > kListRows) {
            bar_->flags |= kControlEnabled;
            bar_->Place(Rect(496, 312, 16, 128));
        } else {
            // With five tickets or fewer the bar stays a child but has no height and takes no
            // presses; the sixth ticket brings it back.
            bar_->flags &= uint8_t(~kControlEnabled);
            bar_->Place(Rect(496, 312, 16, 0));
        }
    }

    void DeleteScrollBar()
    {
        if (!bar_) return;
        RemoveChild(bar_);
        delete bar_;
        bar_ = nullptr;
    }

    void ToggleList()
    {
        ScreenUpdate update;
        if (!ListShown) {
            // Set before the redraw at the end, since Draw shows the panel by this flag.
            ListShown = true;
            Resize(kScreenW, kTallH);
            // At the opening position 172 + 448 is 620, so the window moves up by 20. One dragged
            // to y 100 ends at 548 and stays. Folding in does not move it back.
            if (position.y + kTallH > 600) MoveBy(Point(0, kTallY - position.y));
            PlaceScrollBar();
        } else {
            ListShown = false;
            DeleteScrollBar();
            Resize(kScreenW, kShortH);
        }
        Redraw();
        // The screen under the list is composited again when it folds in.
        if (!ListShown) RefreshRect(Rect(0, 0, kScreenW, kTallH));
    }

    void OnScroll(int32_t result)
    {
        if (!ListShown) return;
        const uint32_t n = CountBetTickets();
        const uint32_t before = ListFirst;
        switch (result) {
        case kScrollUp: ListFirst = ListFirst > 0 ? ListFirst - 1 : 0; break;
        case kScrollDown:
            // Stops when the last ticket is in the fifth row: with 7 tickets the top row goes no
            // further than index 2.
            if (ListFirst + kListRows < n) ++ListFirst;
            break;
        case kScrollPageUp: ListFirst = ListFirst > kListRows ? ListFirst - kListRows : 0; break;
        // The last page stays full: with 12 tickets and the top row at 5, the next is 7, not 10.
        case kScrollPageDown: ListFirst = n > kListRows ? std::min(ListFirst + kListRows, n - kListRows) : 0; break;
        case kScrollThumbV:
            if (bar_) ListFirst = uint32_t(std::max(0, bar_->position));
            break;
        default: return;
        }
        // Written back so that the thumb follows the arrow and page presses too.
        if (bar_) bar_->position = int32_t(ListFirst);
        // A press at either end changes nothing and needs no drawing. A thumb drag is drawn even
        // when the top row stays the same.
        if (ListFirst == before && result != kScrollThumbV) return;
        ScreenUpdate update;
        DrawListRows();
        AddDirty(Rect(0, 0, w, h));
    }

    void Notice(int32_t notice)
    {
        const uint32_t message = BetNoticeMessage(notice);
        if (message == 0) return;
        char text[256];
        // This message takes the limit as its number. The others go through %s, so a percent sign
        // in their text is printed as it stands.
        if (notice == kBetNoticeOverLimit) FormatToBuffer(text, GetMessageText(message), model.Limit);
        else FormatToBuffer(text, "%s", GetMessageText(message));
        ShowNoticeBox(text, kNoticeStyle, osWindow);
    }

    void BuyTickets()
    {
        // The model's copy dates from the opening or the last purchase, so it is read again before
        // Buy compares it with the cost.
        model.Money = GetMoney();
        uint32_t cost = 0;
        const int32_t notice = model.Buy(&cost);
        if (notice == kBetNoticeBought) {
            // Buy lowered only the model's copy; the player's money is taken here, once, by the
            // cost it reported.
            SubMoney(cost);
            // New tickets can change the number of rows, so the bar's range is set again before
            // the redraw.
            if (ListShown) PlaceScrollBar();
        }
        Notice(notice);
        Redraw();
    }
};

void RunPurchase(bool preset, uint32_t type, uint32_t first, uint32_t second)
{
    RaceDayState& s = g_RaceDayState;
    // Slot 0 holds the money and slot 1 the limit; each is filled before the text that may use it
    // is fetched.
    g_MessageEngine.SetNumber(GetMoney(), 0);
    // A limit of 0 is what keeps the window shut; the money itself is not tested here.
    if (s.BetLimit == 0) {
        ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(kMsgNoMoney), g_MainWindowHandle);
        return;
    }
    if (!s.IsBetNoticeShown()) {
        g_MessageEngine.SetNumber(s.BetLimit, 1);
        ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(kMsgLimitNotice), g_MainWindowHandle);
        // Marked after the notice has been shown, so later openings go straight to the slip while
        // the flag stands.
        s.SetBetNoticeShown(1);
    }
    BetPurchaseScreen screen;
    screen.Open(preset, type, first, second);
    ModalLoop::Run(g_MainWindowHandle);
    screen.CloseScreen();
}

}  // namespace

void RunBetPurchase() { RunPurchase(false, 0, 0, 0); }
void RunBetPurchasePreset(uint32_t type, uint32_t first, uint32_t second) { RunPurchase(true, type, first, second); }
