/*
 * Shows two modal list screens and gathers the invitees for one of them. Each screen looks up its
 * horses' main wins once while it is built, so drawing works from stored arrays. The fan vote's
 * Draw also saves the form's pixels under the rows, and a scroll puts them back and draws the
 * visible rows again instead of the whole form. The first visible position and the scroll bar's
 * position must be kept equal, whichever of them moved first. The vote list is borrowed and has to
 * outlive its screen.
 */
#include "game/special_race_screens.h"

#include <algorithm>
#include <cstring>

#include "database/japan_records.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "game/special_races.h"
#include "screens/info/command_icons.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

constexpr uint16_t kTextColour = 1057, kMareColour = 18499, kColtColour = 3313;
constexpr int32_t kRowHeight = 24;
constexpr uint32_t kNameBytes = 18, kRaceNameBytes = 14;
constexpr const char* kNoGradedWin = "－－－－－－－";

// Narrowed to 16 bits so that a horse without a win can be tested against 0xFFFF.
uint16_t MainWin(uint32_t horse) { return uint16_t(GetRaceHorseMainWin(horse)); }

// Name, age and sex, and the main graded win at the given columns; a negative column is left out.
void DrawHorseColumns(Window& w, int32_t y, uint32_t horse, uint16_t win, int32_t nameX, int32_t ageX, int32_t winX)
{
    w.SetTextColour(4, kTextColour, 0);
    w.PrintText(nameX, y, GetRaceHorseName(horse, 0), kNameBytes);
    char text[32];
    FormatToBuffer(text, "%y%s", GetRaceHorseAge(horse), GetRaceHorseSexText(horse));
    w.SetTextColour(4, GetRaceHorseSex(horse) == 0 ? kColtColour : kMareColour, 0);
    w.PrintText(ageX, y, text, sizeof text);
    if (win == 0xFFFF) {
        w.SetTextColour(4, kTextColour, 0);
        w.PrintText(winX, y, kNoGradedWin, 64);
    } else {
        w.SetTextColour(4, IsRaceGradeHidden(win) ? kMareColour : GetRaceNameColour(win), 0);
        w.PrintText(winX, y, GetRaceShortName(win), kRaceNameBytes);
    }
    // The plain colour is put back because DrawRows prints the owner's name straight after this
    // without setting one.
    w.SetTextColour(4, kTextColour, 0);
}

// ---- The invitees ------------------------------------------------------------------------------

constexpr uint32_t kSundayRows = 10, kSaturdayRows = 8;
constexpr int32_t kInviteeFormX = 28, kInviteeFormY = 126;
constexpr uint32_t kInviteeForm = 62;
// Home regions 2..21.
constexpr int32_t kRegionFlags[] = {5068, 5040, 5035, 5041, 5046, 5037, 5036, 5067, 5060, 5051,
                                    5050, 5052, 5053, 5062, 5065, 5059, 5042, 5056, 5058, 5057};

bool IsLocalTrackHorse(uint32_t h) { return h >= 9400 && h < 10000; }

class InviteeListScreen : public ClosableScreen {
public:
    void Build()
    {
        // Index 0 is the Sunday list and index 1 the Saturday list. Both arrays have ten places,
        // though the Saturday list fills eight at most.
        counts_[0] = CollectInvitees(false, ids_[0]);
        counts_[1] = CollectInvitees(true, ids_[1]);
        for (uint32_t s = 0; s < 2; ++s)
            for (uint32_t i = 0; i < counts_[s]; ++i) wins_[s][i] = MainWin(ids_[s][i]);
        Open(kInviteeScreenId);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_PictureArchive6.DrawPicture(kInviteeForm, kInviteeFormX, kInviteeFormY, 4, this);
        static constexpr int32_t kColumnX[2] = {20, 380};
        for (uint32_t s = 0; s < 2; ++s)
            for (uint32_t i = 0; i < counts_[s]; ++i) {
                const int32_t x = kInviteeFormX + kColumnX[s], y = kInviteeFormY + 96 + kRowHeight * int32_t(i);
                const uint32_t horse = ids_[s][i];
                DrawHorseColumns(*this, y, horse, wins_[s][i], x, x + 150, x + 230);
                const uint32_t region = GetRaceHorseRegion(horse);
                // The table starts at region 2, so region 2 takes entry 0 and region 21 the last;
                // a horse of another region gets no flag.
                if (region >= 2 && region < 22) g_ImageCache.DrawImage(kRegionFlags[region - 2], x + 192, y, 4, this, 1);
            }
    }

private:
    uint16_t ids_[2][kSundayRows] = {};
    uint16_t wins_[2][kSundayRows] = {};
    uint32_t counts_[2] = {};
};

// ---- The fan vote --------------------------------------------------------------------------------

constexpr int32_t kOriginX = 68, kOriginY = 64;
constexpr uint32_t kVoteForm = 61;
constexpr int32_t kVisibleRows = 16;
// The form's list area, kept to be put back under the rows.
const Rect kListArea(72, 136, 632, 388);
// These results can come without a move of the bar, so OnNotify also compares the positions before
// it redraws.
constexpr int32_t kScrollResults[] = {0xE001, 0xE002, 0xE005, 0xE006, 0xE008, 0xE009, 0xE00B, 0xE00C};
constexpr int32_t kStatePictures[3] = {5048, 5063, 5055};
constexpr uint16_t kFirstVoteRace = 828;

}  // namespace

uint32_t CollectInvitees(bool saturday, uint16_t* out)
{
    // The caller's array must have this many places. The scan stops once they are filled, so lower
    // ids are taken first and the sorting only orders those taken.
    const uint32_t room = saturday ? kSaturdayRows : kSundayRows;
    uint32_t n = 0;
    auto take = [&](uint32_t first, uint32_t last) {
        for (uint32_t h = first; h <= last && n < room; ++h)
            if (!IsRaceHorseSlotFree(h) && GetRaceHorseAge(h) >= 4 &&
                (saturday ? IsSelectedEntrantB(h) : IsSelectedEntrant(h)))
                out[n++] = uint16_t(h);
    };
    take(2900, 4499);
    take(9300, 9399);
    if (saturday) take(9400, 9999);
    // This order only settles ties: the second sort is stable too, so horses with equal keys stay
    // in name order.
    std::stable_sort(out, out + n, [](uint16_t a, uint16_t b) {
        return std::strcmp(GetRaceHorseName(a, 0), GetRaceHorseName(b, 0)) < 0;
    });
    // Each name part is turned round against 14999, so that a lower id sorts first, and fits in 14
    // bits; a part above 14999 would break the fields. The group sits above those 28 bits: on the
    // Saturday list 0x80000000 puts foreign horses before local-track ones with 0x60000000.
    auto key = [saturday](uint16_t h) {
        uint32_t k = ((14999 - GetRaceHorseNamePart(h, 0)) << 14) | (14999 - GetRaceHorseNamePart(h, 1));
        if (saturday) k |= IsLocalTrackHorse(h) ? 0x60000000u : 0x80000000u;
        return k;
    };
    std::stable_sort(out, out + n, [&](uint16_t a, uint16_t b) { return key(a) > key(b); });
    return n;
}

void FanVoteScreen::Build(uint16_t race, const FanVoteList& list)
{
    race_ = race;
    list_ = &list;
    shown_ = std::min(list.count, kFanVoteShown);
    for (uint32_t i = 0; i < shown_; ++i) wins_[i] = MainWin(list.ids[i]);
    // Made before the screen opens, because Draw fills it. It holds 632 * 388 pixels.
    listArea_ = std::make_unique<WorkPoolArray<uint16_t>>(uint32_t(kListArea.w * kListArea.h));
    Prepare(kFanVoteScreenId);
    bar = new VScrollBar;
    bar->minimum = 0;
    bar->maximum = int32_t(kFanVoteShown);
    bar->pageSize = kVisibleRows;
    bar->position = 0;
    bar->SetKind(0);
    bar->Place(Rect(kOriginX + 632, kOriginY + 48, 16, 412));
    AddChild(bar);
    OpenAnimated(*this, 0);
}

void FanVoteScreen::Close()
{
    // The pointer is cleared after the delete, so closing again finds no bar to remove.
    if (bar) {
        RemoveChild(bar);
        delete bar;
        bar = nullptr;
    }
    listArea_.reset();
    ClosableScreen::Close();
}

void FanVoteScreen::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_PictureArchive6.DrawPicture(kVoteForm, kOriginX, kOriginY, 4, this);
    // Read after the form and before the rows; taken later, the saved pixels would contain the
    // first rows, and each scroll would draw over them.
    if (uint16_t* area = KeptListArea())
        ReadPixels(kListArea.x, kListArea.y, kListArea.w, kListArea.h, area);
    const int32_t title = RaceCodeToIndex(race_) == kFirstVoteRace ? 5069 : 5070;
    g_ImageCache.DrawImage(title, kOriginX + 196, kOriginY + 16, 4, this, 1);
    DrawRows();
}

void FanVoteScreen::OnNotify(Event& e)
{
    ClosableScreen::OnNotify(e);
    for (int32_t r : kScrollResults)
        if (e.result == r && bar && bar->position != top) {
            top = bar->position;
            RedrawRows();
            return;
        }
}

int FanVoteScreen::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    if (!taken || !bar) return taken;
    int32_t lines = g_App.scrollLines;
    // A setting of -1 asks for a whole page, and larger settings are held to one page as well.
    if (lines == -1 || lines >= kVisibleRows) lines = kVisibleRows;
    // A positive wheel step moves up: from top 10, one step of three lines gives 7. The last
    // allowed top is 50 - 16 = 34.
    const int32_t next = std::clamp(top - e.wheelSteps * lines, 0, int32_t(kFanVoteShown) - kVisibleRows);
    if (next != top) {
        top = next;
        // The bar follows `top` here, so that OnNotify finds them equal and does not draw the rows
        // a second time.
        bar->position = next;
        RedrawRows();
    }
    return taken;
}

void FanVoteScreen::RedrawRows()
{
    // The kept area goes back under the new rows; without it (the pool had no room) the whole
    // screen is drawn again.
    if (!KeptListArea()) {
        Redraw();
        return;
    }
    ScreenUpdate update;
    DrawImage16(kListArea.x, kListArea.y, kListArea.w, kListArea.h, 0, KeptListArea(), 0);
    DrawRows();
}

void FanVoteScreen::DrawRows()
{
    for (int32_t k = 0; k < kVisibleRows; ++k) {
        const uint32_t pos = uint32_t(top + k);
        if (pos >= shown_) break;
        const int32_t y = kOriginY + 80 + kRowHeight * k;
        const uint32_t horse = list_->ids[pos];
        // The images are consecutive by position, 4968 for the first row and 5017 for the
        // fiftieth.
        g_ImageCache.DrawImage(4968 + int32_t(pos), kOriginX + 18, y, 4, this, 1);
        char text[32];
        FormatToBuffer(text, "%8d票", list_->votes[pos]);
        SetTextColour(4, kTextColour, 0);
        PrintText(kOriginX + 60, y, text, sizeof text);
        DrawHorseColumns(*this, y, horse, wins_[pos], kOriginX + 148, kOriginX + 299, kOriginX + 478);
        PrintText(kOriginX + 341, y, GetOwnerDisplayName(GetRaceHorseOwner(horse)), 16);
        const uint8_t state = list_->states[pos];
        // A state above 2 falls back to the third picture, so the index stays inside the table.
        g_ImageCache.DrawImage(kStatePictures[state < 3 ? state : 2], kOriginX + 596, y, 4, this, 1);
    }
    if (bar) bar->Redraw();
}

void RunInviteeListScreen(void (*say)())
{
    InviteeListScreen screen;
    screen.Build();
    // Run after Build so that the talk appears over the finished screen, and before the modal loop
    // takes control. The callback may be null.
    if (say) say();
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}

void RunFanVoteScreen(uint16_t race, const FanVoteList& list, uint32_t places)
{
    FanVoteScreen screen;
    screen.Build(race, list);
    SayFanVoteComment(race, list, places);
    ModalLoop::Run(g_MainWindowHandle);
    screen.Close();
}
