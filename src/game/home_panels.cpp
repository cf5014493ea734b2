/*
 * Builds and runs the panels of the home screen: date and money, the command toggles, the horse
 * and person lists, the two drawers at the foot and the news ticker. Constructors set the geometry
 * and decide from the calendar which buttons are available, so a later date counts only for a
 * panel built after it. Clicks arrive in OnNotify as EventButton1, the ticks follow the cursor,
 * and OnSlideDone answers the end of a slide. Code that draws just a part of a panel calls
 * DrawIfOwed first, since the full drawing may have been put off. The end-of-week drawer passes
 * its answer on through g_ModalResult.
 */
#include "game/home_panels.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/game_state.h"
#include "events/event_manager.h"
#include "events/help_messages.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "newspaper/news_ticker.h"
#include "newspaper/newspaper.h"
#include "ui/frames.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kHomePanelStyle = 0x8080;  // transparent, not raised by a click
constexpr int32_t kHomePanelTextColour = 1057;
constexpr int kHomePanelClickSound = 30;
constexpr int kEndWeekSound = 25, kBackSound = 26;
// Frames each picture of a click animation stays up, for the drawer tabs and the newspaper icon
// alike: three pictures take nine frames.
constexpr int32_t kTabFrameWait = 3;
constexpr int32_t kCharacterEventGroup = 2;
// The end-of-week question beside its drawer: a window id of the home screen's family, the
// notices' frame and text place, and its distance from the drawer and the tabs.
constexpr uint16_t kEndWeekQuestionId = 233;
constexpr int32_t kQuestionFrame = 2;
// The x of 24 is half of the 48 that ShowQuestion adds to the text width, which keeps the margins
// equal; change the two together.
const Point kQuestionTextAt(24, 20);
constexpr int32_t kQuestionGap = 6;

// Creates the panel at its hidden position B, where the home screen's panels start.
void CreateHomePanel(Panel& panel, uint16_t id, int32_t w, int32_t h, Point shown, Point hiddenA, Point hiddenB,
                     int32_t stepA, int32_t stepB, int32_t keepOnTop, bool startShown = false)
{
    PanelMotion motion;
    // The names are those of the motion's slots and not of what is seen. For the lists and drawers
    // hiddenA is the place where the panel lies open, while shown is the closed list or the
    // drawer's resting height.
    motion.hiddenA = hiddenA;
    motion.shown = shown;
    motion.hiddenB = hiddenB;
    motion.stepA = stepA;
    motion.stepB = stepB;
    motion.keepOnTop = keepOnTop;
    const Point start = startShown ? shown : hiddenB;
    panel.Panel::Create(id, kHomePanelStyle, start.x, start.y, w, h, motion, 0xFFFF);
    // No slide brings the panel here, so its state has to be set by hand to match the position it
    // was created at.
    if (startShown) panel.state = kPanelShown;
    // Its drawing reads only what it was built with: off the screen it waits until it slides in,
    // which the home screen borrowed as a backdrop and the automatic weeks never do.
    panel.drawWhenSeen = !startShown;
}

// Whether the cursor lies on a drawn pixel of the window inside its area `part`.
bool IsCursorOnDrawnPixel(const Window& window, const Rect& part)
{
    // Without a display context or a pixel buffer there is nothing to hit, and the answer is
    // false.
    DisplayContext* dc = g_App.FindDisplayContext(window.osWindow);
    if (!dc || !window.dib.pixels) return false;
    Point cursor;
    dc->GetMousePoint(cursor);
    const Rect at = window.ScreenRect();
    // The cursor is made relative to the window's corner: with the window at (524, 528), a cursor
    // at (570, 540) tests pixel (46, 12).
    const int32_t x = cursor.x - at.x, y = cursor.y - at.y;
    // The part may be larger than the bitmap, so the upper bounds are tested apart before the
    // pixel is read. Negative offsets are left to the part, which must therefore not start below
    // zero.
    if (!PointInRect(Point(x, y), part) || x >= window.dib.width || y >= window.dib.height) return false;
    // Pixel value 0 counts as not drawn, so the cursor passes through the gaps around a panel's
    // picture.
    return *window.dib.At(x, y) != 0;
}

// ---- The tables -----------------------------------------------------------------------------------

struct ToggleLayout {
    uint16_t id;
    // In the panel's own coordinates.
    Rect area;
    int32_t onList[8];   // from the off picture to the on picture: played when switched on
    int32_t offList[8];  // from the on picture back
    int32_t offHover, onHover;
    // Zero-based first-year date that must have passed before the toggle is available; see
    // IsPastFirstYearDate.
    uint8_t month, week;
};
// The order fixes the index used for toggles[] and available[] in CommandPanel, and the ids here
// are what its OnNotify matches. Each onList starts with the off picture, which Draw also uses
// under the greyed one.
const ToggleLayout kToggles[kCommandToggles] = {
    {kHorseListsToggle, {23, 30, 64, 56}, {3358, 3281, 3282, 3283, 3284, 3285, 3351, -1},
     {3351, 3286, 3287, 3288, 3289, 3290, 3358, -1}, 3365, 3366, 0, 2},
    {kPersonListsToggle, {23, 86, 64, 56}, {3359, 3291, 3292, 3293, 3294, 3295, 3352, -1},
     {3352, 3296, 3297, 3298, 3299, 3300, 3359, -1}, 3367, 3368, 0, 0},
    {kRaceProgrammeToggle, {23, 142, 64, 56}, {3360, 3301, 3302, 3303, 3304, 3305, 3353, -1},
     {3353, 3306, 3307, 3308, 3309, 3310, 3360, -1}, 3369, 3370, 0, 1},
};
constexpr int32_t kToggleGreyed = 3379;
// Picture 3470 stands twice so that it is held for two steps. The -1 ends the list.
constexpr int32_t kEventList[12] = {3464, 3465, 3466, 3467, 3468, 3469, 3470, 3470, 3471, 3472, 3473, -1};
constexpr int32_t kEventPressed = 3465;
const Rect kEventArea(28, 202, 56, 40);

using ButtonLayout = ButtonListPanel::ButtonLayout;

// Base picture, ten frames, the base again.
#define HOME_LIST_FRAMES(base, first)                                                                              \
    {                                                                                                               \
        base, first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7, first + 8, first + 9, \
            base, -1                                                                                                \
    }
// Two columns of five, filled downwards: button 7 is in the second column, row 2, at (107, 91).
// Rows are 39 apart but 48 high, so neighbouring areas overlap by 9.
Rect HorseListArea(int32_t i) { return Rect(i < 5 ? 21 : 107, 13 + 39 * (i % 5), 88, 48); }
const ButtonLayout kHorseListLayouts[kHorseListButtons] = {
    {512, HorseListArea(0), HOME_LIST_FRAMES(3778, 3516), 3788, 1, 0},
    {513, HorseListArea(1), HOME_LIST_FRAMES(3779, 3526), 3789, 1, 0},
    {514, HorseListArea(2), HOME_LIST_FRAMES(3780, 3536), 3790, 1, 0},
    {515, HorseListArea(3), HOME_LIST_FRAMES(3781, 3546), 3791, 1, 0},
    {516, HorseListArea(4), HOME_LIST_FRAMES(3782, 3556), 3792, 1, 0},
    {517, HorseListArea(5), HOME_LIST_FRAMES(3783, 3566), 3793, 0, 2},
    {518, HorseListArea(6), HOME_LIST_FRAMES(3751, 3576), 3794, 1, 0},
    {519, HorseListArea(7), HOME_LIST_FRAMES(3752, 3586), 3795, 1, 0},
    {520, HorseListArea(8), HOME_LIST_FRAMES(3753, 3596), 3796, 0, 2},
    {521, HorseListArea(9), HOME_LIST_FRAMES(3754, 3606), 3797, 1, 0},
};
// One column with the same spacing as the horse lists: row 3 starts at y = 12 + 117 = 129.
Rect PersonListArea(int32_t row) { return Rect(19, 12 + 39 * row, 88, 48); }
const ButtonLayout kPersonListLayouts[kPersonListButtons] = {
    {768, PersonListArea(0), HOME_LIST_FRAMES(3776, 3496), 3786, 1, 0},
    {769, PersonListArea(1), HOME_LIST_FRAMES(3771, 3716), 3812, 0, 0},
    {770, PersonListArea(2), HOME_LIST_FRAMES(3774, 3476), 3784, 0, 1},
    {771, PersonListArea(3), {3777, 3496, 3507, 3508, 3509, 3510, 3511, 3512, 3513, 3514, 3515, 3777, -1}, 3787, 0, 2},
};
#undef HOME_LIST_FRAMES
constexpr int32_t kListGreyed = 3821;

// Always there: a date before the first week.
constexpr uint8_t kAlways = 0xFF;
// EndWeekPanel::OnNotify plays these as buttons[0] and buttons[1], so the order matters. Unlike
// the list buttons' frames, these do not return to the base picture at the end; the panel must
// redraw the button itself.
const ButtonLayout kEndWeekLayouts[2] = {
    {kEndWeekButton, {14, 88, 64, 32}, {3768, 3696, 3697, 3698, 3699, 3700, -1}, 3810, kAlways, kAlways},
    {kEndWeekBackButton, {14, 118, 64, 32}, {3769, 3701, 3702, 3703, 3704, 3705, -1}, 3811, kAlways, kAlways},
};
// These frames also end without the base picture; SystemPanel::OnSlideDone puts the buttons back
// to state 0.
const ButtonLayout kSystemLayouts[kSystemButtons] = {
    {kSystemButton, {13, 93, 56, 56}, {3759, 3651, 3652, 3653, 3654, 3655, -1}, 3801, kAlways, kAlways},
    {kRecordsButton, {69, 93, 56, 56}, {3758, 3646, 3647, 3648, 3649, 3650, -1}, 3800, kAlways, kAlways},
    {kFacilitiesButton, {13, 149, 56, 56}, {3761, 3661, 3662, 3663, 3664, 3665, -1}, 3803, 1, 1},
    {kAutoAdvanceButton, {69, 149, 56, 56}, {3760, 3656, 3657, 3658, 3659, 3660, -1}, 3802, 5, 3},
};
constexpr int32_t kSystemGreyed = 3822;

// Only the month is tested for kAlways. Without that test 255 would be compared as a real month
// and the button would stay greyed through the first year.
bool IsAvailable(uint8_t month, uint8_t week) { return month == kAlways || IsPastFirstYearDate(month, week); }

}  // namespace

// Strictly later than the given date, with month and week counted from 0. For (0, 2) the answer is
// still false in month 0, week 2, and turns true in week 3. Once the year counter is above 0 the
// date no longer matters.
bool IsPastFirstYearDate(uint32_t month, uint32_t week)
{
    if (GetGameYearCounter() > 0) return true;
    const uint32_t m = GetCurrentMonth();
    return m > month || (m == month && GetCurrentWeekOfMonth() > week);
}

// Splits an amount counted in units of 10,000 yen into pieces for fixed columns and returns how
// many were filled, from 1 to 3. 25000 gives 2億, 5000万 and 円; 20000 leaves out the 万 piece and its
// column stays empty; 0 gives 円 alone. Entries past the returned count are not written.
int32_t FormatMoneyPieces(uint32_t money, MoneyPiece (&pieces)[3])
{
    int32_t n = 0;
    if (money >= 10000) {
        pieces[n].x = 14;
        FormatToBuffer(pieces[n++].text, "%4w億", money / 10000);
    }
    if (money % 10000 > 0) {
        pieces[n].x = 94;
        FormatToBuffer(pieces[n++].text, "%4w万", money % 10000);
    }
    pieces[n].x = 174;
    FormatToBuffer(pieces[n++].text, "円");
    return n;
}

// ---- Date and money ---------------------------------------------------------------------------------

DateMoneyPanel::DateMoneyPanel()
{
    // Shown and hiddenA are the same point, and the panel starts there instead of at hiddenB above
    // the screen.
    CreateHomePanel(*this, kDateMoneyPanelId, 208, 64, Point(16, 16), Point(16, 16), Point(16, -64), 100, 20, 0, true);
}

void DateMoneyPanel::Draw()
{
    g_ImageCache.DrawImage(1727, 0, 0, 0, this, 0);
    SetTextColour(4, kHomePanelTextColour, 0);
    char text[32];
    // Year, month and week are counted from 0 and shown from 1, hence the added 1 in all three
    // texts.
    FormatToBuffer(text, "%4w年目", GetGameYearMod10000() + 1);
    PrintText(14, 10, text, sizeof text);
    FormatToBuffer(text, "%2w月", GetCurrentMonth() + 1);
    PrintText(110, 10, text, sizeof text);
    FormatToBuffer(text, "%w週", GetCurrentWeekOfMonth() + 1);
    PrintText(158, 10, text, sizeof text);
    // The amount is read once, so drawnMoney holds exactly what the picture shows.
    drawnMoney = GetMoney();
    MoneyPiece pieces[3];
    const int32_t n = FormatMoneyPieces(drawnMoney, pieces);
    for (int32_t i = 0; i < n; ++i) PrintText(pieces[i].x, 34, pieces[i].text, sizeof pieces[i].text);
}

// ---- Buttons ---------------------------------------------------------------------------------------

HomeButton::HomeButton(uint16_t id, const Rect& area, const int32_t* frames, int32_t pressed, int32_t clickSound)
    : AnimatedButton(id, area, Rect(0, 0, area.w, area.h), 0xFFFF, clickSound, list, pressed)
{
    // The base class received the address of list before this body fills it, so the frames must be
    // in place before the button is first drawn or played. Terminating at the start leaves a
    // valid, empty list when frames begins with -1.
    list[0] = -1;
    // Writes the end mark after every copied frame, so the list is closed wherever the copy stops.
    // At most 15 frames are taken, which needs room for 16 entries.
    for (int32_t i = 0; i < 15 && frames[i] != -1; ++i) list[i] = frames[i], list[i + 1] = -1;
}

// ---- Command panel ----------------------------------------------------------------------------------

CommandPanel::CommandPanel(int32_t offeredEvent) : eventIndex(offeredEvent)
{
    CreateHomePanel(*this, kCommandPanelId, 104, 242, Point(696, 287), Point(696, 287), Point(800, 287), 100, 26, 1);
    for (int32_t i = 0; i < kCommandToggles; ++i) {
        const ToggleLayout& t = kToggles[i];
        toggles[i] = new ToggleButton(t.id, t.area, Rect(0, 0, t.area.w, t.area.h), 0xFFFF, 1, t.onList, t.offList,
                                      t.offHover, t.onHover);
        // Every toggle is created, but only an available one becomes a child. The others exist
        // just so that toggles[] has no gaps; Draw paints their greyed pictures.
        available[i] = IsPastFirstYearDate(t.month, t.week);
        if (available[i]) AddChild(toggles[i]);
    }
    // A negative index means that no event is offered, and eventButton is then not created.
    if (eventIndex >= 0) {
        eventButton = new HomeButton(kEventButton, kEventArea, kEventList, kEventPressed, 1);
        AddChild(eventButton);
    }
}

CommandPanel::~CommandPanel()
{
    for (ToggleButton*& t : toggles) {
        // The button leaves the child list before it is deleted, so the panel is not left holding
        // a pointer to freed memory.
        RemoveChild(t);
        delete t;
        t = nullptr;
    }
    RemoveChild(eventButton);
    delete eventButton;
    eventButton = nullptr;
}

// Sets one toggle, or all of them for kAllToggles. A toggle already in the wanted state is left
// alone, so its switching pictures are not played again.
void CommandPanel::SetToggle(int32_t i, int on)
{
    // The panel's own picture must be there first, or a later full drawing would come on top of
    // what the toggle draws.
    DrawIfOwed();
    for (int32_t k = 0; k < kCommandToggles; ++k) {
        if ((i != kAllToggles && i != k) || !toggles[k]) continue;
        // Both sides are reduced to true or false, so any nonzero value counts as on.
        if ((toggles[k]->IsOn() != 0) != (on != 0)) toggles[k]->SetOn(on);
    }
}

void CommandPanel::SwitchTogglesOff() { SetToggle(kAllToggles, 0); }

void CommandPanel::RunOfferedEvent()
{
    g_EventManager.RunEventBody(kCharacterEventGroup, eventIndex);
    // Cleared after the event body has used it, so the panel no longer records an offer.
    eventIndex = -1;
    ScreenUpdate update;
    // The event button's picture is part of the panel's pixels. Removing the child does not take
    // it away, so the area is wiped and the panel drawn anew without it.
    FillRect(0, 0, w, h, 0, 0, 0);
    if (eventButton) {
        RemoveChild(eventButton);
        delete eventButton;
        eventButton = nullptr;
    }
    Redraw();
}

void CommandPanel::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // A click on the panel itself, outside its buttons, carries the panel's id and switches all
    // the toggles off.
    if (e.result == id) {
        SwitchTogglesOff();
        return;
    }
    for (int32_t k = 0; k < kCommandToggles; ++k) {
        if (e.result != kToggles[k].id) continue;
        if (toggles[k]->IsOn()) {
            SetToggle(k, 0);
        } else {
            // Keeps at most one toggle on. A click on toggle 1 while it is off sets 0 off, 1 on
            // and 2 off, in that order.
            for (int32_t j = 0; j < kCommandToggles; ++j) SetToggle(j, j == k);
        }
    }
}

void CommandPanel::Draw()
{
    g_ImageCache.DrawImage(1751, 0, 0, 0, this, 0);
    for (int32_t i = 0; i < kCommandToggles; ++i) {
        if (available[i]) continue;
        const Rect& a = kToggles[i].area;
        // An unavailable toggle is no child and does not draw itself, so its off picture goes down
        // here with the greyed one over it.
        g_ImageCache.DrawImage(kToggles[i].onList[0], a.x, a.y, 4, this, 0);
        g_ImageCache.DrawImage(kToggleGreyed, a.x, a.y, 4, this, 0);
    }
    // Comes last, so that the backgrounds are taken from the finished picture.
    CaptureButtonBackgrounds(*this);
}

// ---- Lists of buttons ---------------------------------------------------------------------------------

void ButtonListPanel::CreateButtons(const ButtonLayout* table, int32_t count, int clickSound)
{
    // Only the pointer is kept, and Draw reads the table again later, so it must outlive the
    // panel. The tables passed here are constants of the whole program.
    layouts = table;
    buttonCount = count;
    for (int32_t i = 0; i < count; ++i) {
        buttons[i] = new HomeButton(table[i].id, table[i].area, table[i].frames, table[i].pressed, clickSound);
        // Fixed at creation. An unavailable button is built but not made a child, so the panel
        // draws it greyed instead.
        available[i] = IsAvailable(table[i].month, table[i].week);
        if (available[i]) AddChild(buttons[i]);
    }
}

ButtonListPanel::~ButtonListPanel()
{
    for (int32_t i = 0; i < buttonCount; ++i) {
        RemoveChild(buttons[i]);
        delete buttons[i];
        buttons[i] = nullptr;
    }
}

void ButtonListPanel::Draw()
{
    g_ImageCache.DrawImage(background, 0, 0, 0, this, 0);
    for (int32_t i = 0; i < buttonCount; ++i) {
        if (available[i]) continue;
        g_ImageCache.DrawImage(layouts[i].frames[0], layouts[i].area.x, layouts[i].area.y, 4, this, 0);
        g_ImageCache.DrawImage(greyed, layouts[i].area.x, layouts[i].area.y, 4, this, 0);
    }
    CaptureButtonBackgrounds(*this);
}

HorseListPanel::HorseListPanel()
{
    // Here hiddenA is the place in view: 504 + 296 = 800, so the list ends exactly where its shown
    // and hiddenB positions begin.
    CreateHomePanel(*this, kHorseListPanelId, 296, 232, Point(800, 304), Point(504, 304), Point(800, 304), 90, 100, 0);
    background = 1753;
    greyed = kListGreyed;
    CreateButtons(kHorseListLayouts, kHorseListButtons, 1);
}

PersonListPanel::PersonListPanel()
{
    // Same arrangement as the horse lists, with 592 + 208 = 800.
    CreateHomePanel(*this, kPersonListPanelId, 208, 192, Point(800, 305), Point(592, 305), Point(800, 305), 69, 100, 0);
    background = 1752;
    greyed = kListGreyed;
    CreateButtons(kPersonListLayouts, kPersonListButtons, 1);
}

// ---- Drawers ----------------------------------------------------------------------------------------

void DrawerPanel::CreateDrawer(uint16_t panelId, int32_t x, int32_t width, int32_t height, int32_t openY, int32_t stepA)
{
    // Three heights at one x: 600 out of view, 528 with the top 72 rows showing, and openY for the
    // open drawer. Both drawers choose openY as 600 less their height, so the open panel stands on
    // the foot of the screen.
    CreateHomePanel(*this, panelId, width, height, Point(x, 528), Point(x, openY), Point(x, 600), stepA, 18, 1);
}

// Takes the tab's pictures as a run of four: normal, lit and two opening frames. With 3388 the
// opening plays 3390, 3391 and then 3388, so it ends on the normal tab.
void DrawerPanel::SetTab(Point at, int32_t first)
{
    tab = at;
    tabNormal = first;
    tabLit = first + 1;
    openingFrames[0] = first + 2;
    openingFrames[1] = first + 3;
    openingFrames[2] = first;
}

bool DrawerPanel::IsCursorOnPanel() const { return IsCursorOnDrawnPixel(*this, Rect(0, 0, w, h)); }

void DrawerPanel::DrawTab(int32_t image)
{
    DrawIfOwed();
    ScreenUpdate update;
    g_ImageCache.DrawImage(image, tab.x, tab.y, 0, this, 0);
    // The changed area runs from the tab's left edge to the right edge of the panel, whatever the
    // width of the picture.
    AddDirty(Rect(tab.x, tab.y, w - tab.x, kTabHeight));
}

void DrawerPanel::SlideIn(int flag)
{
    Panel::SlideIn(flag);
    DrawTab(tabNormal);
    // This is what makes the drawer answer to the cursor and to clicks again after it was opened.
    openState = kDrawerNormal;
}

void DrawerPanel::OnTick(Event& e)
{
    Panel::OnTick(e);
    // An open drawer does not light its tab.
    if (openState == kDrawerOpened) return;
    const bool on = IsCursorOnPanel();
    // Draws only when the cursor enters or leaves, not on every tick.
    if (on && openState == kDrawerNormal) {
        DrawTab(tabLit);
        openState = kDrawerLit;
    } else if (!on && openState == kDrawerLit) {
        DrawTab(tabNormal);
        openState = kDrawerNormal;
    }
}

void DrawerPanel::OnNotify(Event& e)
{
    // The click must be on the drawer itself and not on one of its buttons, the drawer must not be
    // open already, and MayOpen must agree.
    if (e.type != EventButton1 || e.result != id || openState == kDrawerOpened || !MayOpen()) return;
    // Open, the drawer is no tab any more: the rest of the double click that opened it lands on
    // nothing (the tab goes up from under the pointer and its buttons come there, as the
    // end-of-week drawer's yes).
    NoteChanged();
    BeforeOpening();
    PlaySoundEffect(kHomePanelClickSound, 1);
    for (int32_t frame : openingFrames) {
        DrawTab(frame);
        DelayFrames(kTabFrameWait);
    }
    // Set before AfterOpening, so the hook already finds the drawer open.
    openState = kDrawerOpened;
    AfterOpening();
}

void DrawerPanel::Draw()
{
    // The background starts below the tab strip. Unlike the button lists, an unavailable button
    // gets only the greyed picture here, without its base frame.
    g_ImageCache.DrawImage(background, 0, kTabHeight, 0, this, 0);
    for (int32_t i = 0; i < buttonCount; ++i)
        if (!available[i]) g_ImageCache.DrawImage(greyed, layouts[i].area.x, layouts[i].area.y, 4, this, 0);
    g_ImageCache.DrawImage(openState == kDrawerLit ? tabLit : tabNormal, tab.x, tab.y, 0, this, 0);
    CaptureButtonBackgrounds(*this);
}

EndWeekPanel::EndWeekPanel()
{
    CreateDrawer(kEndWeekPanelId, 700, 92, 152, 448, 20);
    // No greyed picture is set, as both buttons are available at any date.
    background = 1729;
    SetTab(Point(14, 0), 3388);
    // Its two buttons have sounds of their own.
    CreateButtons(kEndWeekLayouts, 2, 0);
}

void EndWeekPanel::AfterOpening() { ShowEndWeekHelp(); }

void EndWeekQuestion::Draw()
{
    DrawWindowFrame(this, 0, 0, w, h, kQuestionFrame);
    SetTextColour(4, kHomePanelTextColour, 0);
    PrintText(kQuestionTextAt.x, kQuestionTextAt.y, text, 0xFFFF);
}

void EndWeekPanel::ShowQuestion()
{
    // Needs an owner, because the question becomes a child of the screen and not of the drawer. A
    // second call while it is up does nothing.
    if (!owner || IsQuestionShown()) return;
    FormatToBuffer(question.text, "%s", GetMessageText(msg::kHomeEndWeekAsk));
    // Sized as a notice of the text; left of the open drawer, above the tabs along the foot.
    const BoxTextSize m = MeasureBoxText(question.text);
    // Three lines give 3 * 20 - 4 = 56, plus 32 makes a height of 88. The max keeps an empty text
    // from going negative and leaves 32.
    const int32_t qw = m.width + 48, qh = std::max(m.lines * 20 - 4, 0) + 32;
    // Placed by the drawer's open x and resting y, not by where it is now. For a box of 300 by 88
    // that is x = 700 - 6 - 300 = 394 and y = 528 - 6 - 88 = 434.
    const int32_t x = hiddenA.x - kQuestionGap - qw, y = shownPosition.y - kQuestionGap - qh;
    ScreenUpdate update;
    question.Create(osWindow, kEndWeekQuestionId, kHomePanelStyle, x, y, qw, qh, 0xFFFF);
    owner->AddChild(&question);
    question.Redraw();
}

void EndWeekPanel::HideQuestion()
{
    if (!IsQuestionShown()) return;
    // Owner and area are noted before the removal, so the refresh does not depend on what
    // RemoveChild leaves in the question. The question is a member and can be shown again.
    Window* screen = question.owner;
    const Rect at(question.position.x, question.position.y, question.w, question.h);
    screen->RemoveChild(&question);
    ScreenUpdate update;
    screen->RefreshRect(at);
}

void EndWeekPanel::OnTick(Event& e)
{
    // OnSlideDone tells only of arrivals. This check takes the question down as soon as the drawer
    // starts to leave its open place.
    if (state != kPanelHiddenA) HideQuestion();
    DrawerPanel::OnTick(e);
}

void EndWeekPanel::OnSlideDone(int32_t newState)
{
    // hiddenA is the drawer's open position, so the question appears once the drawer has fully
    // risen.
    if (newState == kPanelHiddenA) ShowQuestion();
    else HideQuestion();
}

void EndWeekPanel::OnNotify(Event& e)
{
    // The base class handles a click on the tab; the two buttons have ids of their own and are
    // handled below.
    DrawerPanel::OnNotify(e);
    if (e.type != EventButton1) return;
    if (e.result == kEndWeekButton) {
        PlaySoundEffect(kEndWeekSound, 1);
        buttons[0]->PlayToEnd();
        // Set last, so the sound has been started and the button's animation played before the
        // result is there.
        g_ModalResult = 0;
    } else if (e.result == kEndWeekBackButton) {
        PlaySoundEffect(kBackSound, 1);
        buttons[1]->PlayToEnd();
        SlideIn(1);
        ScreenUpdate update;
        // The frames end on a pressed picture, so the button is put back to state 0 for the next
        // opening.
        buttons[1]->DrawState(0);
    }
}

SystemPanel::SystemPanel()
{
    CreateDrawer(kSystemPanelId, 524, 140, 208, 392, 34);
    background = 1731;
    greyed = kSystemGreyed;
    SetTab(Point(38, 0), 3380);
    CreateButtons(kSystemLayouts, kSystemButtons, 1);
}

void SystemPanel::OnSlideDone(int32_t newState)
{
    // Reaching shown means the drawer is back at its resting height, where its buttons can be
    // reset out of sight of the open panel.
    if (newState != kPanelShown) return;
    ScreenUpdate update;
    for (int32_t i = 0; i < buttonCount; ++i)
        if (available[i]) buttons[i]->DrawState(0);
}

// ---- News ticker ------------------------------------------------------------------------------------

namespace {
constexpr int32_t kNewspaperIcon = 3404, kNewspaperIconLit = 3405;
// The last picture is the unlit icon, which matches iconLit being cleared after the click.
constexpr int32_t kNewspaperFrames[3] = {3406, 3407, 3404};
const Rect kNewspaperIconArea(416, 0, 42, 42);
}  // namespace

// Flag 0 goes before flag 1: with both set the kind is 2, and with neither it is 4.
int32_t NewsTickerPanel::SpriteKindForNotices()
{
    if (GetWeeklyNoticeFlag(0)) return 2;
    if (GetWeeklyNoticeFlag(1)) return 3;
    return 4;
}

NewsTickerPanel::NewsTickerPanel()
{
    Create(SpriteKindForNotices());
    // BuildNewsTicker fills lines and returns their count, so the text is in place before the
    // count is set.
    SetLineCount(BuildNewsTicker(lines));
    drawWhenSeen = true;
}

void NewsTickerPanel::DrawIcon(int32_t image)
{
    DrawIfOwed();
    ScreenUpdate update;
    g_ImageCache.DrawImage(image, kNewspaperIconArea.x, kNewspaperIconArea.y, 0, this, 0);
    AddDirty(kNewspaperIconArea);
}

void NewsTickerPanel::OnTick(Event& e)
{
    TickerPanel::OnTick(e);
    const bool on = IsCursorOnDrawnPixel(*this, kNewspaperIconArea);
    // Redraws only on a change, with iconLit reduced to true or false for the comparison.
    if (on != (iconLit != 0)) {
        iconLit = on;
        DrawIcon(on ? kNewspaperIconLit : kNewspaperIcon);
    }
}

void NewsTickerPanel::OnNotify(Event& e)
{
    // A click during a slide is dropped, so the icon animation and the newspaper do not start
    // while the ticker is moving.
    if (e.type != EventButton1 || e.result != id || Panel::state == kPanelSliding) return;
    PlaySoundEffect(kHomePanelClickSound, 1);
    for (int32_t frame : kNewspaperFrames) {
        DrawIcon(frame);
        DelayFrames(kTabFrameWait);
    }
    // The animation has left the unlit icon on the panel. With the flag cleared, the next tick
    // lights it again if the cursor is still there.
    iconLit = 0;
    ShowNewspaperHelp();
    RunNewspaper();
}

void NewsTickerPanel::Draw()
{
    // The ticker's own picture goes down first, because the icon lies on top of it.
    TickerPanel::Draw();
    g_ImageCache.DrawImage(iconLit ? kNewspaperIconLit : kNewspaperIcon, kNewspaperIconArea.x, kNewspaperIconArea.y, 0,
                           this, 0);
}
