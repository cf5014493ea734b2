/*
 * Shows the chronology entries as a full-screen list, twenty rows at a time, with the year and
 * month printed only where they change. RunChronologyScreen opens the backdrop, which opens the
 * list window over itself, and the modal loop then runs until a close command or the second button
 * sets g_ModalCancel. The entry in the first row, top, drives all drawing. Arrow scrolls change it
 * by a few rows, move the pixels already drawn and draw just the uncovered rows, while the thumb,
 * page and wheel scrolls redraw the list.
 */
#include "screens/lists/chronology_screen.h"

#include <algorithm>
#include <cstdlib>

#include "database/chronology.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "screens/info/command_icons.h"
#include "screens/info/info_window.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

constexpr uint16_t kChronoBackdropFill = 0x0842;
constexpr int32_t kChronoText = 0x0421;
// Row r has its text at 36 + 24 * r and its picture 4 higher, so twenty rows fill 32 to 512, the
// span of the moved area and the scroll bar.
constexpr int32_t kChronoRowHeight = 24, kChronoFirstRowY = 36;
constexpr int32_t kChronoYearX = 20, kChronoMonthX = 100, kChronoTextX = 164, kChronoPictureX = 710;
constexpr int32_t kChronoCloseCommand = 163;
constexpr int32_t kChronoRows = kChronologyVisibleRows;
// The list area, and within it the part right of the date column that arrow scrolls move as
// pixels: the bands of the twenty rows, each from its picture's top (the pictures are 24 high,
// so that no row reaches into the next one's band).
const Rect kChronoListArea{4, 24, 763, 496};
const Rect kChronoMovedArea{163, 32, 603, kChronologyVisibleRows * 24};

struct ChronoDate {
    uint32_t year, month;
};
ChronoDate ChronoDateOf(uint32_t entry)
{
    const ChronologyEntry* e = GetChronologyEntry(entry);
    return {GetChronologyEntryYear(e), GetChronologyEntryMonth(e)};
}

}  // namespace

// Walks down from the top row, because a mark depends on the row above it on the screen. The
// 0xFFFF start values make the first row show both parts. With year/month rows 3/5, 3/5, 3/6, 4/6,
// row 1 gets no mark, row 2 the month and row 3 both, since a new year repeats the month.
ChronologyDateMarks ChronologyDateMarksOf(uint32_t top, int32_t row)
{
    ChronologyDateMarks marks;
    uint32_t lastYear = 0xFFFF, lastMonth = 0xFFFF;
    for (int32_t r = 0; r <= row; ++r) {
        const ChronoDate d = ChronoDateOf(top + uint32_t(r));
        marks.year = d.year != lastYear;
        marks.month = marks.year || d.month != lastMonth;
        lastYear = d.year;
        lastMonth = d.month;
    }
    return marks;
}

// A held arrow speeds up: counts 0 and 1 move one row, 2 moves two, 7 moves four.
int32_t ChronologyArrowStep(uint32_t repeatCount) { return int32_t(repeatCount / 2 + 1); }

// ---- The backdrop -------------------------------------------------------------------------------------

void ChronologyBackdrop::Open()
{
    keyColour = kChronoBackdropFill;
    blendLevel = 0;
    Create(g_MainWindowHandle, kChronologyScreenId, 0x80A8, 0, 0, 800, 600, 0xFFFF);
    Show();
    ScreenUpdate update;
    window = new ChronologyWindow;
    window->Open();
}

void ChronologyBackdrop::Close()
{
    if (window) {
        ChronologyWindow* closing = window;
        // The member is cleared first, so a second Close finds no window to delete again.
        window = nullptr;
        closing->Close();
        delete closing;
    }
    Window::Close();
}

void ChronologyBackdrop::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, 800, 600, 0, 0, kChronoBackdropFill);
    g_PictureArchive6.DrawPicture(79, 0, 0, 4, this);
    if (!captured_) {
        captured_ = true;
        CaptureButtonBackgrounds(*this);
    }
}

// ---- The chronology window ---------------------------------------------------------------------------

void ChronologyWindow::Open()
{
    entryCount = int32_t(std::min<uint32_t>(CountChronologyEntries(), kChronologyEntries));
    top = 0;
    lastYear = lastMonth = 0xFFFF;
    Create(g_MainWindowHandle, kChronologyScreenId, 0x8088, 0, 0, 800, 600, 0xFFFF);
    closeIcon = new CommandIconButton(3, kCloseIconX, 1);
    AddChild(closeIcon);
    // Twenty entries or fewer get no bar, so scrollBar stays null and its users must test for
    // that.
    if (entryCount > kChronoRows) {
        scrollBar = new VScrollBar;
        scrollBar->minimum = 0;
        scrollBar->maximum = entryCount;
        scrollBar->pageSize = kChronoRows;
        scrollBar->position = 0;
        scrollBar->SetKind(3);
        scrollBar->Place(Rect(768, 32, 16, 480));
        AddChild(scrollBar);
    }
    open_ = true;
    OpenAnimated(*this, 0);
}

void ChronologyWindow::Close()
{
    // CloseAnimated closes through this slot again: that call is the plain close.
    if (!open_) {
        Window::Close();
        return;
    }
    // Cleared before the animation, whose call back into Close would otherwise start the whole
    // closing again.
    open_ = false;
    CloseAnimated(*this, 0);
    if (closeIcon) {
        RemoveChild(closeIcon);
        // The dib is reached through the icon, so it has to be released before the delete.
        g_Screen.ReleaseWindowDib(closeIcon->dib);
        delete closeIcon;
        closeIcon = nullptr;
    }
    if (scrollBar) {
        RemoveChild(scrollBar);
        delete scrollBar;
        scrollBar = nullptr;
    }
}

// Draws the text and picture of a screen row, not of an entry number. The date is left to
// DrawDateColumn, and kinds other than 0 and 1 get no picture.
void ChronologyWindow::DrawRowBody(int32_t row)
{
    const uint32_t entry = uint32_t(top + row);
    const ChronologyEntry* e = GetChronologyEntry(entry);
    const int32_t y = kChronoFirstRowY + kChronoRowHeight * row;
    SetTextColour(4, kChronoText, 0);
    PrintText(kChronoTextX, y, GetChronologyEntryText(e), 0xFFFF);
    const uint32_t kind = GetChronologyEntryKind(e);
    if (kind == 1) g_ImageCache.DrawImage(1066, kChronoPictureX, y - 4, 0, this, 1);
    if (kind == 0) g_ImageCache.DrawImage(1067, kChronoPictureX, y - 4, 0, this, 1);
}

// The caller must set lastYear to 0xFFFF first, or a top row of the same year as the last one
// drawn would lack its year. Years and months are stored from 0 and shown from 1.
void ChronologyWindow::DrawDateColumn()
{
    SetTextColour(4, kChronoText, 0);
    const int32_t rows = std::min(kChronoRows, entryCount - top);
    uint32_t monthAbove = 0xFFFF;
    for (int32_t r = 0; r < rows; ++r) {
        const ChronoDate d = ChronoDateOf(uint32_t(top + r));
        const int32_t y = kChronoFirstRowY + kChronoRowHeight * r;
        const bool newYear = d.year != lastYear;
        if (newYear) PrintAt(this, kChronoYearX, y, "%3w年", d.year + 1);
        if (newYear || d.month != monthAbove) PrintAt(this, kChronoMonthX, y, "%2w月", d.month + 1);
        lastYear = uint16_t(d.year);
        lastMonth = uint16_t(d.month);
        monthAbove = d.month;
    }
}

void ChronologyWindow::Draw()
{
    ScreenUpdate update;
    FillRect(kChronoListArea.x, kChronoListArea.y, kChronoListArea.w, kChronoListArea.h, 0, 0, 0);
    const int32_t rows = std::min(kChronoRows, entryCount - top);
    for (int32_t r = 0; r < rows; ++r) DrawRowBody(r);
    lastYear = lastMonth = 0xFFFF;
    DrawDateColumn();
    CaptureButtonBackgrounds(*this);
}

void ChronologyWindow::FollowScrollBar()
{
    if (!scrollBar) return;
    scrollBar->position = top;
    scrollBar->Redraw();
}

// Positive rows move the picture down, negative ones up. The caller changes top beforehand,
// because the dates are drawn anew from it: a different top row changes which rows carry a date.
// False means no buffer was available and nothing has been drawn yet.
bool ChronologyWindow::MoveRows(int32_t rows)
{
    const Rect& a = kChronoMovedArea;
    WorkPoolArray<uint16_t> pixels(uint32_t(a.w * a.h));
    if (!pixels.Data()) return false;
    ReadPixels(a.x, a.y, a.w, a.h, pixels.Data());
    FillRect(kChronoListArea.x, kChronoListArea.y, kChronoListArea.w, kChronoListArea.h, 0, 0, 0);
    // Put back shifted, clipped to the rows' bands.
    const int32_t shift = rows * kChronoRowHeight;
    const int32_t from = std::max(0, -shift), to = std::min(a.h, a.h - shift);
    if (to > from) DrawImage16(a.x, a.y + from + shift, a.w, to - from, 0, pixels.Data() + size_t(from) * size_t(a.w), 0);
    lastYear = lastMonth = 0xFFFF;
    DrawDateColumn();
    return true;
}

void ChronologyWindow::ScrollUp(int32_t n)
{
    if (top == 0) return;
    // Stops at the first entry: top 5 and n 8 give 5, and rows 0 to 4 are then drawn.
    const int32_t k = std::min({n, top, kChronoRows});
    top -= k;
    FollowScrollBar();
    ScreenUpdate update;
    if (!MoveRows(k)) {
        Draw();
        return;
    }
    for (int32_t r = 0; r < k; ++r) DrawRowBody(r);
}

void ChronologyWindow::ScrollDown(int32_t n)
{
    if (top + kChronoRows >= entryCount) return;
    // Stops with the last entry in the bottom row: 50 entries, top 28 and n 4 give 2, so top
    // becomes 30 and rows 18 and 19 are drawn.
    const int32_t k = std::min({n, entryCount - top - kChronoRows, kChronoRows});
    top += k;
    FollowScrollBar();
    ScreenUpdate update;
    if (!MoveRows(-k)) {
        Draw();
        return;
    }
    for (int32_t r = kChronoRows - k; r < kChronoRows; ++r) DrawRowBody(r);
}

void ChronologyWindow::ScrollTo(int32_t entry)
{
    // Page steps may overshoot either end and are cut here. The inner max keeps the upper bound
    // from falling below 0 in a short list, which clamp does not allow.
    top = std::clamp(entry, 0, std::max(0, entryCount - kChronoRows));
    FollowScrollBar();
    Draw();
}

void ChronologyWindow::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // Just the low twelve bits are compared for the close command, whereas the scroll codes below
    // are matched whole.
    if ((e.result & 0x0FFF) == kChronoCloseCommand) {
        g_ModalCancel = 1;
        return;
    }
    if (!scrollBar) return;
    switch (e.result) {
        case kScrollUp: ScrollUp(ChronologyArrowStep(scrollBar->pendingStep)); return;
        case kScrollDown: ScrollDown(ChronologyArrowStep(scrollBar->pendingStep)); return;
        case kScrollThumbV:
        case 0xE009: ScrollTo(scrollBar->position); return;
        case kScrollPageUp: ScrollTo(top - kChronoRows); return;
        case kScrollPageDown: ScrollTo(top + kChronoRows); return;
        default: return;
    }
}

int ChronologyWindow::OnButton2(Event&)
{
    g_ModalCancel = 1;
    return 1;
}

int ChronologyWindow::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    const int32_t lines = std::abs(g_App.scrollLines);
    // Below twenty entries the last possible top would be negative, so the wheel does nothing
    // here.
    if (entryCount < kChronoRows || lines == 0 || e.wheelSteps == 0) return taken;
    // Two wheel steps at three lines each move six rows.
    const int32_t distance = std::abs(int32_t(e.wheelSteps)) * lines;
    const int32_t before = top;
    // Towards the player (negative steps) the list moves on to later entries.
    const int32_t next = e.wheelSteps < 0 ? std::min(top + distance, entryCount - kChronoRows) : std::max(top - distance, 0);
    if (next != before) ScrollTo(next);
    return taken;
}

void RunChronologyScreen()
{
    ChronologyBackdrop backdrop;
    backdrop.Open();
    ModalLoop::Run(g_MainWindowHandle);
    backdrop.Close();
}
