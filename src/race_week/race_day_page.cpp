/*
 * Runs the window shared by the newspaper pages: Show builds the icons and tab bar, Draw paints
 * background and headers, and Close takes everything down again. OnNotify turns button events into
 * the global modal state: watch and skip set g_ModalResult, while a new tab stores RequestedPage
 * and sets g_ModalCancel. Show and Close are entered a second time by the animation helpers, and
 * opening_ and closing_ tell the inner call from the outer one.
 */
#include "race_week/race_day_page.h"

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/race_calendar.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "race_week/bet_purchase.h"
#include "race_week/race_coverage.h"
#include "race_week/paddock_page.h"
#include "race_week/running_style_window.h"
#include "race_week/race_day_state.h"
#include "screens/info/command_icons.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/screen_base.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kPageStyle = 0xA000;
constexpr int32_t kTextColour = 1057, kHeaderColour = 27366;
constexpr int32_t kTabBarX = 696, kTabBarY = 229, kTabBarHiddenX = 800;
constexpr int32_t kIconIndices[4] = {16, 17, 18, 19};
constexpr int32_t kIconX[4] = {486, 562, 638, 714};
constexpr uint32_t kMsgWatchAsk = 15033, kMsgSkipAsk = 15035;

// Element 0 the state's picture; no animation between the states.
constexpr int32_t kTabFrames[kRaceDayPages][2][2] = {
    {{3883, -1}, {3884, -1}}, {{3885, -1}, {3886, -1}}, {{3887, -1}, {3888, -1}}, {{3889, -1}, {3890, -1}}};

// The advisor's yes to a question of the command bar.
bool AdvisorSaysYes(uint32_t message)
{
    OpenAdvisorMessage(kAdvisorPerson);
    // Only an answer of exactly 1 counts as yes, and the advisor is closed again before the caller
    // acts on it.
    const int yes = g_MessageWindow.Ask(GetMessageText(message), kYesNoStyle, 1);
    CloseAdvisorMessage(0);
    return yes == 1;
}

}  // namespace

// ---- The tab bar ------------------------------------------------------------------------------------

PageTabBar::PageTabBar(int slide)
{
    const PanelMotion motion{{kTabBarX, kTabBarY}, {kTabBarX, kTabBarY}, {kTabBarHiddenX, kTabBarY}, 100, 26, 0};
    // A sliding bar starts at 800 and has 104 pixels to cover, which is four ticks at 26 each.
    Create(kPageTabBarId, 0x8080, slide ? kTabBarHiddenX : kTabBarX, kTabBarY, 104, 312, motion, 118);
    // A bar that does not slide is already in place, so its state is set to shown here.
    if (!slide) state = kPanelShown;
    for (uint32_t k = 0; k < kRaceDayPages; ++k) {
        tabs[k] = new ToggleButton(uint16_t(kFirstPageTabId + k), Rect(21, 55 + 56 * int32_t(k), 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 1,
                                   kTabFrames[k][0], kTabFrames[k][1], -1, -1);
        tabs[k]->offFlag = 0;
        AddChild(tabs[k]);
    }
}

PageTabBar::~PageTabBar()
{
    for (ToggleButton*& tab : tabs) {
        RemoveChild(tab);
        delete tab;
        tab = nullptr;
    }
}

void PageTabBar::SetTabOn(uint32_t i, int on)
{
    // An index of 4 or more matches every tab. Switching one tab on leaves the others as they are;
    // keeping a single tab lit is up to OnNotify.
    for (uint32_t k = 0; k < kRaceDayPages; ++k) {
        if (i < kRaceDayPages && k != i) continue;
        if (on) tabs[k]->flags |= kControlPressed;
        else tabs[k]->flags &= uint8_t(~kControlPressed);
        tabs[k]->Redraw();
    }
}

int PageTabBar::IsTabOn(uint32_t i) const { return i < kRaceDayPages && tabs[i]->IsOn(); }

void PageTabBar::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // The low 12 bits hold the control id. The subtraction is unsigned, so an id below 260 wraps
    // to a huge number and fails the same range test as one above 263.
    const uint32_t t = uint32_t(e.result & 0x0FFF) - kFirstPageTabId;
    if (t >= kRaceDayPages || IsTabOn(t)) return;
    for (uint32_t k = 0; k < kRaceDayPages; ++k)
        if (k != t && IsTabOn(k)) SetTabOn(k, 0);
    SetTabOn(t, 1);
}

void PageTabBar::OnTick(Event& e) { Panel::OnTick(e); }

void PageTabBar::Draw()
{
    g_ImageCache.DrawImage(1724, 0, 0, 0, this, 1);
    CaptureButtonBackgrounds(*this);
    for (ToggleButton* tab : tabs) tab->Redraw();
}

// ---- The page -------------------------------------------------------------------------------------------

RaceDayPage::~RaceDayPage() { DeleteBars(); }

uint32_t RaceDayPage::BackgroundPicture() const
{
    // Pages 2 and 3 keep the picture of the front page they were reached from: with LastFrontPage
    // 1 they use the paddock picture, otherwise the day picture. Page 0 ignores LastFrontPage.
    const bool paddock = pageIndex_ == 1 || (pageIndex_ >= 2 && LastFrontPage == 1);
    return paddock ? GetPaddockDayPicture() : GetDayPicture();
}

void RaceDayPage::Show()
{
    if (IsOnScreen()) return;
    // OpenAnimated puts the created window on screen through this same operation.
    if (opening_) return Window::Show();
    opening_ = true;
    Create(g_MainWindowHandle, kRaceDayPageId, kPageStyle, 0, 0, 800, 600, 0xFFFF);
    SetTextColour(4, kTextColour, kTextColour);
    for (uint32_t k = 0; k < 4; ++k) {
        CommandIcons[k] = new CommandIconButton(kIconIndices[k], kIconX[k], FirstShow);
        AddChild(CommandIcons[k]);
    }
    // Without a runner of the player the style icon stays in the bar but takes no clicks.
    CommandIcons[0]->shownWhenDisabled = 1;
    if (!HasPlayerRunner()) CommandIcons[0]->SetEnabled(0);
    TabBar = new PageTabBar(FirstShow);
    AddChild(TabBar);
    // The lit tab follows RequestedPage, not pageIndex_, so RequestedPage has to be set before
    // Show; left at 0 it lights the first tab on any page.
    TabBar->SetTabOn(RequestedPage, 1);
    OpenAnimated(*this, !FirstShow);
    opening_ = false;
}

void RaceDayPage::DeleteBars()
{
    // Both Close and the destructor come here. Clearing each pointer makes the second pass do
    // nothing, and the dib is released first because it is read from the object about to be
    // deleted.
    for (CommandIconButton*& icon : CommandIcons) {
        if (!icon) continue;
        RemoveChild(icon);
        g_Screen.ReleaseWindowDib(icon->dib);
        delete icon;
        icon = nullptr;
    }
    if (TabBar) {
        RemoveChild(TabBar);
        g_Screen.ReleaseWindowDib(TabBar->dib);
        delete TabBar;
        TabBar = nullptr;
    }
}

void RaceDayPage::Close()
{
    // CloseAnimated takes the window off the screen through this same operation.
    if (closing_) return Window::Close();
    // A window that was never created, or is closed already, has nothing to animate.
    if (!IsCreated()) return;
    closing_ = true;
    {
        // The update object spans both the closing animation and the removal of the bars, and ends
        // before closing_ is cleared. The bars are deleted only after CloseAnimated returns.
        ScreenUpdate update;
        CloseAnimated(*this, 1);
        DeleteBars();
    }
    closing_ = false;
}

void RaceDayPage::Draw()
{
    g_PictureArchive6.DrawPicture(BackgroundPicture(), 0, 0, 0, this);
    DrawRaceDayRaceLine(this);
    DrawRaceDayDateLine(this);
}

void RaceDayPage::OnTick(Event& e)
{
    // While a nested window is open the page and its children stand still.
    if (Busy) return;
    Window::OnTick(e);
    for (HotSpot* c = firstChild; c;) {
        // The next link is read before the child ticks, so the walk survives a child that unlinks
        // itself.
        HotSpot* next = c->link2;
        if (Window* child = c->AsWindow()) child->OnTick(e);
        c = next;
    }
}

void RaceDayPage::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const uint32_t id = uint32_t(e.result & 0x0FFF);
    switch (id) {
    case kStyleCommand:
    case kTicketsCommand:
        StopPaddockSounds();
        WaitButtonsReleased(osWindow);
        // Busy is raised before the nested window runs and lowered after it returns, which stops
        // OnTick in between.
        Busy = 1;
        if (id == kStyleCommand) RunRunningStyleWindow();
        else RunBetPurchase();
        Busy = 0;
        return;
    case kWatchCommand:
    case kSkipCommand:
        StopPaddockSounds();
        WaitButtonsReleased(osWindow);
        // On a no, g_ModalResult stays untouched and the page's loop goes on.
        if (AdvisorSaysYes(id == kWatchCommand ? kMsgWatchAsk : kMsgSkipAsk)) g_ModalResult = id == kWatchCommand ? kWatchResult : kSkipResult;
        return;
    case kPageTabBarId:
        // Passing 4, one past the last tab, switches all four off.
        if (TabBar) TabBar->SetTabOn(kRaceDayPages, 0);
        return;
    default: break;
    }
    if (id >= kFirstPageTabId && id < kFirstPageTabId + kRaceDayPages) {
        const uint8_t page = uint8_t(id - kFirstPageTabId);
        // Choosing the page already requested must not cancel the loop, so it returns here.
        if (page == RequestedPage) return;
        // Id 262 gives page 2. The number is stored before the loop is cancelled, because the
        // driver reads it once the loop has ended.
        RequestedPage = page;
        if (TabBar) TabBar->OnNotify(e);
        // The loop ends without a result: the driver shows the requested page.
        g_ModalCancel = 1;
    }
}

// The second button is a shortcut for watching, asked by the selected special person. A click on
// the page counts as handled even when the answer is no; one outside returns 0.
int RaceDayPage::OnButton2(Event& e)
{
    if (!HitTest(e)) return 0;
    StopPaddockSounds();
    if (AskMessage(GetSelectedSpecialPersonId(), GetMessageText(kMsgWatchAsk), kYesNoStyle, osWindow) == 1) g_ModalResult = kWatchResult;
    return 1;
}

// ---- The header lines ---------------------------------------------------------------------------------

void DrawRaceDayRaceLine(Canvas* canvas)
{
    const RaceDayState& s = g_RaceDayState;
    const uint32_t race = GetOpenRaceId(s.GetKind(), s.Period, s.Week, s.DayIndex, s.GetRaceNumber());
    const uint32_t track = s.GetRaceTrack();
    g_ImageCache.DrawImage(1725, 416, 4, 0, canvas, 1);
    canvas->SetTextColour(4, kHeaderColour, 0);
    // Race numbers are stored from 0 and printed from 1.
    PrintAt(canvas, 428, 16, "%s%yＲ　　　%s%4dｍ　%s %s", GetTrackName(track), s.GetRaceNumber() + 1, GetSurfaceName(int32_t(GetRaceSurface(race))),
            GetRaceDistance(race), GetWeatherName(int32_t(GetTrackWeather(track, s.Phase))), GetGoingName(int32_t(s.GetGoing())));
    PrintAt(canvas, 428, 32, "%s", GetRaceName(race));
    // Both header functions put the page's text colour back, so later printing on the canvas does
    // not inherit the header colour.
    canvas->SetTextColour(4, kTextColour, 0);
}

void DrawRaceDayDateLine(Canvas* canvas, uint32_t track)
{
    const RaceDayState& s = g_RaceDayState;
    g_ImageCache.DrawImage(1726, 6, 12, 0, canvas, 1);
    canvas->SetTextColour(4, kHeaderColour, 0);
    uint32_t month = 0, weekOfMonth = 0;
    GetCurrentMonthWeek(&month, &weekOfMonth);
    // Month and week also count from 0, hence the added 1.
    PrintAt(canvas, 22, 24, "%y月%y週 %s曜　%s競馬場", month + 1, weekOfMonth + 1, GetRaceDayName(int32_t(s.DayIndex)), GetTrackName(track));
    canvas->SetTextColour(4, kTextColour, 0);
}

// Without a given track the line follows GetDayTrack, which can differ from the current race's own
// track when that race is not covered.
void DrawRaceDayDateLine(Canvas* canvas) { DrawRaceDayDateLine(canvas, g_RaceDayState.GetDayTrack()); }
