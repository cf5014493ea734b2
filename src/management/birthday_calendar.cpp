/*
 * Runs a modal calendar on which a month and then a day are clicked, and stores the pair once the
 * player has confirmed it. EnterBirthday lends two local variables to the window, which writes
 * them only on a yes in Confirm, so a cancel changes nothing. Clicks arrive in OnNotify, which
 * either handles a button or turns the point into a month or day through the same rectangles that
 * place the marks. Months and days count from 0 throughout and gain 1 only in the text of the
 * question.
 */
#include "management/birthday_calendar.h"

#include "database/game_state.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "management/registration_card.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kBackground = 1842, kFirstMonthPage = 339, kMark = 741, kOkTop = 4257;
constexpr int32_t kOkFrames[] = {4258, 4259, 4260, 4261, 4262, 4263, 4264, 4265, 4266, 4267, 4257, -1};
constexpr int32_t kCancelFrames[] = {4269, 4270, 4271, 4272, 4273, 4274, 4275, 4276, 4277, 4278, 4268, -1};
const Point kPagePlace{20, 88};
const Rect kOkRect{164, 218, 64, 64}, kCancelRect{228, 218, 64, 64};
constexpr uint32_t kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

PersonId Clerk() { return OrganizationToPersonId(0); }

}  // namespace

// The 0 for a month out of range makes the check in OnNotify turn down every day.
uint32_t BirthdayMonthDays(uint32_t month) { return month < 12 ? kMonthDays[month] : 0; }

// Two rows of six: month 8 is column 2 of the second row, so its corner is at 108, 40.
Rect BirthdayMonthRect(uint32_t month)
{
    const int32_t i = int32_t(month % 6);
    return Rect(12 + 48 * i, month < 6 ? 8 : 40, 36, 32);
}

// Rows of seven cells: day 16 is column 2 of row 2, so its corner is at 92, 136.
Rect BirthdayDayRect(uint32_t day)
{
    if (day >= 28) return Rect(12 + 40 * int32_t(day - 28), 192, 40, 28);
    return Rect(12 + 40 * int32_t(day % 7), 80 + 28 * int32_t(day / 7), 40, 28);
}

// The buttons are 36 wide at steps of 48, so a click in the gap between two of them gives -1.
int32_t BirthdayMonthAt(const Point& p)
{
    for (uint32_t m = 0; m < 12; ++m)
        if (PointInRect(p, BirthdayMonthRect(m))) return int32_t(m);
    return -1;
}

// Tests all 31 cells without regard to the month; OnNotify compares the result with the month's
// length.
int32_t BirthdayDayAt(const Point& p)
{
    for (uint32_t d = 0; d < 31; ++d)
        if (PointInRect(p, BirthdayDayRect(d))) return int32_t(d);
    return -1;
}

// The call names its class because virtual dispatch in the base destructor no longer reaches this
// Close, which frees the buttons.
BirthdayCalendar::~BirthdayCalendar() { BirthdayCalendar::Close(); }

void BirthdayCalendar::Open(uint32_t* monthResult, uint32_t* dayResult, int32_t cancelFlag)
{
    monthOut = monthResult;
    dayOut = dayResult;
    // Each opening starts with the first month marked and no day, whatever was chosen before.
    month = 0;
    day = kNoBirthDay;
    monthChosen = 1;
    dayChosen = 0;
    withCancel = cancelFlag;
    const Rect& r = kBirthdayCalendarRect;
    Create(g_MainWindowHandle, kBirthdayCalendarId, 0xA088, r.x, r.y, r.w, r.h, 0xFFFF);
    okButton = new AnimatedButton(kBirthdayOk, kOkRect, Rect(0, 0, 64, 64), 0xFFFF, 1, kOkFrames, -1);
    AddChild(okButton);
    if (withCancel) {
        cancelButton = new AnimatedButton(kBirthdayCancel, kCancelRect, Rect(0, 0, 64, 64), 0xFFFF, 1, kCancelFrames, -1);
        AddChild(cancelButton);
    }
    Window::Show();
}

// May run twice, as it does when EnterBirthday closes the calendar and the destructor follows: the
// style test and the null pointers make the second call do nothing.
void BirthdayCalendar::Close()
{
    if (style & kStyleShown) Window::Close();
    for (AnimatedButton** b : {&okButton, &cancelButton}) {
        if (!*b) continue;
        // Taken off the window before deletion, so that no child pointer is left to a freed
        // button.
        RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
}

void BirthdayCalendar::DrawPage()
{
    g_ImageCache.DrawImage(kBackground, 0, 0, 4, this, 1);
    g_ImageCache.DrawImage(kFirstMonthPage + int32_t(month), kPagePlace.x, kPagePlace.y, 4, this, 1);
    if (monthChosen) {
        const Rect m = BirthdayMonthRect(month);
        g_ImageCache.DrawImage(kMark, m.x, m.y, 4, this, 1);
    }
    if (dayChosen && day < 31) {
        const Rect d = BirthdayDayRect(day);
        g_ImageCache.DrawImage(kMark, d.x, d.y, 4, this, 1);
    }
}

void BirthdayCalendar::Draw()
{
    ScreenUpdate update;
    DrawPage();
    CaptureButtonBackgrounds(*this);
}

void BirthdayCalendar::OnTick(Event& e) { TickButtons(*this, e); }

void BirthdayCalendar::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    if (e.result == kBirthdayOk) {
        Confirm();
        return;
    }
    if (e.result == kBirthdayCancel) {
        g_ModalCancel = 1;
        return;
    }
    const Point p(e.x, e.y);
    const int32_t m = BirthdayMonthAt(p), d = BirthdayDayAt(p);
    // A new month drops the chosen day, which it may not have: day 31 picked in January would not
    // exist in April.
    if (m >= 0) {
        month = uint32_t(m);
        monthChosen = 1;
        dayChosen = 0;
        day = kNoBirthDay;
    } else if (d >= 0 && monthChosen && uint32_t(d) < BirthdayMonthDays(month)) {
        // In February cell 28, the 29th, is the last to get here; cells 29 and 30 fail the length
        // test and leave the page as it is.
        day = uint32_t(d);
        dayChosen = 1;
    } else {
        return;
    }
    RedrawPage();
}

// The page and its marks drawn again, and the buttons over them: the page runs under the OK
// button's top edge, whose strip is painted again.
void BirthdayCalendar::RedrawPage()
{
    ScreenUpdate update;
    DrawPage();
    SetClipRect(Rect(kOkRect.x, kOkRect.y, kOkRect.w, 13));
    g_ImageCache.DrawImage(kOkTop, kOkRect.x, kOkRect.y, 4, this, 1);
    // Back to the whole window, or the buttons would be redrawn only within the 13-pixel strip.
    SetClipRect(Rect(0, 0, w, h));
    CaptureButtonBackgrounds(*this);
    for (AnimatedButton* b : {okButton, cancelButton})
        if (b) b->Redraw();
}

void BirthdayCalendar::Confirm()
{
    // OK pressed before a day is picked ends here, and the calendar stays open.
    if (!monthChosen || !dayChosen) {
        ShowMessage(Clerk(), GetMessageText(msg::kBirthdayChooseDay), osWindow);
        return;
    }
    g_MessageWindow.Open(Clerk(), nullptr, osWindow);
    char text[512];
    FormatToBuffer(text, GetMessageText(msg::kBirthdayConfirm), month + 1, day + 1);
    if (g_MessageWindow.Ask(text, kYesNoStyle, 1)) {
        g_MessageWindow.Close();
        if (monthOut) *monthOut = month;
        if (dayOut) *dayOut = day;
        g_ModalResult = 0;
        return;
    }
    g_MessageWindow.Say(GetMessageText(msg::kBirthdayAgain), 1, 1);
    g_MessageWindow.Close();
    // After a no, the choice starts over from the first month with the calendar still open; the
    // caller's variables are untouched.
    month = 0;
    day = kNoBirthDay;
    monthChosen = 1;
    dayChosen = 0;
    RedrawPage();
}

// The message window must already be open, since the question is said without opening it. It is
// closed before the calendar runs because Confirm opens it again for its own question.
void EnterBirthday(int32_t withCancel)
{
    g_MessageWindow.Say(GetMessageText(msg::kBirthdayAsk), 1, 1);
    g_MessageWindow.Close();
    uint32_t month = 0, day = kNoBirthDay;
    BirthdayCalendar calendar;
    calendar.Open(&month, &day, withCancel);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    calendar.Close();
    if (result == -1) return;
    // The month first: the day is checked against the stored month's length.
    SetBirthdayMonth(month);
    SetBirthdayDay(day);
    MarkRegistrationItems(kCardBirthMonth | kCardBirthDay);
}
