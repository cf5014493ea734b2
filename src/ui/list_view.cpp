/*
 * Runs a sortable list on a private copy of the caller's record: Open copies it in and builds the
 * windows, events change it, and Close copies it back and frees the parts. Drawing and hit tests
 * ask the derived family for columns, texts and rectangles, and a visible row becomes a data row
 * by adding view.topRow. OnNotify sorts presses into scrolling, page tabs, headers and rows, while
 * OnTick follows the mouse. Results leave through g_ModalResult and g_ModalCancel. Scrolling,
 * sorting and page changes first put back the pixels under the highlight, then redraw, then set
 * the highlight again.
 */
#include "ui/list_view.h"

#include <algorithm>
#include <cstdlib>

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

constexpr uint16_t kListViewId = 160;
constexpr uint16_t kRowWindowId = 161;
constexpr uint16_t kListStyle = 0xA080;
constexpr int32_t kListWidth = 800, kListHeight = 344;
constexpr int32_t kHiddenY = 600;
constexpr int32_t kRowWidth = 751;
constexpr int32_t kViewRowsLeft = 16;
constexpr int32_t kLastVisibleRow = kListVisibleRows - 1;
// Nine rows move by one: the row window's pixels from y 68 one row down, or from y 92 one up.
constexpr int32_t kScrollCopyTop = 68, kScrollCopyBelow = 92, kScrollCopyHeight = 216;

constexpr int32_t kTabPictures[2] = {1742, 1743};
constexpr int32_t kTabMarker = 741;
constexpr int32_t kSeparatorImage = 183;
constexpr int32_t kButtonFrameImage = 88;
constexpr int kTabSound = 34;

struct ButtonLayout {
    uint16_t id;
    int32_t flag;
    Rect area;
    int32_t normal, pressed;
};
// The two cancel buttons occupy the same rectangle, so setting both flags would lay one over the
// other.
const ButtonLayout kButtons[3] = {
    {kListCancelId, kListShowCancel, {712, 308, 56, 24}, 1069, 1073},
    {kListCancel2Id, kListShowCancel2, {712, 308, 56, 24}, 1070, 1074},
    {kListDoneId, kListShowDone, {648, 308, 56, 24}, 1068, 1072},
};

// The tabs start at x 689, 717 and 745; 23 of each 28 pixels react, which leaves a gap of five
// between them.
Rect PageTabRect(int32_t i) { return Rect(689 + i * 28, 13, 23, 19); }

}  // namespace

ListView::~ListView() { ListView::Close(); }

int32_t ListView::VisibleRowCount() const { return std::min(kListVisibleRows, std::max(0, view.rowCount)); }

uint16_t ListView::GetMark(int32_t row) const {
    return view.marks && row >= 0 && row < view.rowCount ? view.marks[row] : 0;
}

uint16_t ListView::RowColour(uint16_t mark, int32_t) { return mark ? kListMarkedColour : kListTextColour; }

void ListView::Open(ListViewState& state) {
    PanelMotion motion;
    motion.hiddenA = Point(0, kListShownY);
    motion.shown = Point(0, kListShownY);
    motion.hiddenB = Point(0, kHiddenY);
    motion.stepA = 100;
    // The way from y 600 to y 248 is 352 pixels, exactly four times this step.
    motion.stepB = 88;
    motion.keepOnTop = 1;
    Panel::Create(kListViewId, kListStyle, 0, kHiddenY, kListWidth, kListHeight, motion, 0xFFFF);
    Panel::state = kPanelHiddenB;

    rowWindow = new Window;
    rowWindow->Create(osWindow, kRowWindowId, kListStyle, 0, 0, kListWidth, kListHeight, 0xFFFF);
    AddChild(rowWindow);
    for (int i = 0; i < 3; ++i) {
        const ButtonLayout& b = kButtons[i];
        // All three are made, but only those the flags ask for become children; Close tells the
        // two cases apart by the owner.
        buttons[i] = new PictureButton(b.id, b.area, b.normal, b.pressed, 0xFFFF);
        if (state.flags & b.flag) AddChild(buttons[i]);
    }

    callerState = &state;
    view = state;
    view.rowCount = std::max(0, view.rowCount);
    if (view.flags & kListKeepMarks) {
        view.markedCount = 0;
        for (int32_t i = 0; view.marks && i < view.rowCount; ++i) {
            // With a limit of one, the row picked in the last run is cleared: left marked, it
            // would use up the limit, and a click on it would unmark it instead of reporting it.
            if (view.maximumMarks == 1) view.marks[i] = 0;
            if (view.marks[i]) ++view.markedCount;
        }
    } else {
        for (int32_t i = 0; view.marks && i < view.rowCount; ++i) view.marks[i] = 0;
        view.markedCount = 0;
        SortBy(view.initialSortColumn);
    }
    // A kept top row from a longer list must still show a full page.
    view.topRow = std::max(0, std::min(view.topRow, view.rowCount - kListVisibleRows));

    if (view.rowCount > kListVisibleRows) {
        scrollBar = new VScrollBar;
        scrollBar->minimum = 0;
        scrollBar->maximum = view.rowCount;
        scrollBar->pageSize = kListVisibleRows;
        scrollBar->position = view.topRow;
        scrollBar->SetKind(3);
        scrollBar->Place(Rect(768, 36, 16, 268));
        AddChild(scrollBar);
    }
    // The area covers only rows that exist, for example 96 pixels for four rows, so the empty
    // places below a short list lie outside it.
    highlight.Init(rowWindow, Point(kRowWidth, kListRowHeight),
                   Rect(kViewRowsLeft, kListHighlightTop, kRowWidth, VisibleRowCount() * kListRowHeight), kListRowHeight);
    hoveredHeader = -1;
    rowPointedAt_ = false;
    // Set last, because OnNotify and OnTick use it to ignore events until the parts exist.
    opened_ = true;
}

void ListView::Close() {
    if (opened_) {
        opened_ = false;
        highlight.Release();
        if (callerState) {
            ListViewState& s = *callerState;
            s.pageCount = view.pageCount;
            s.page = view.page;
            s.rowCount = view.rowCount;
            s.topRow = view.topRow;
            s.maximumMarks = view.maximumMarks;
            s.markedCount = view.markedCount;
            s.flags = view.flags;
            s.initialSortColumn = view.initialSortColumn;
            s.sortColumn = view.sortColumn;
            s.marks = view.marks;
            s.descending = view.descending;
            s.skin = view.skin;
        }
        if (scrollBar) {
            RemoveChild(scrollBar);
            delete scrollBar;
            scrollBar = nullptr;
        }
        if (rowWindow) {
            RemoveChild(rowWindow);
            delete rowWindow;
            rowWindow = nullptr;
        }
        for (PictureButton*& b : buttons) {
            if (!b) continue;
            // A button whose flag was not set was never added, so it is deleted without being
            // removed.
            if (b->owner == this) RemoveChild(b);
            delete b;
            b = nullptr;
        }
    }
    Window::Close();
}

void ListView::SortBy(int32_t column) {
    if (column == view.sortColumn)
        view.descending ^= 1;
    else
        view.descending = 0;
    // Sort goes by view.descending, so the direction is settled first. Clicking a new column 3
    // three times running gives ascending, descending, ascending; column 5 then starts ascending
    // again.
    Sort(column);
    view.sortColumn = column;
}

// ---- Drawing -----------------------------------------------------------------------------------

void ListView::DrawRow(int32_t visibleRow) {
    if (!rowWindow) return;
    ScreenUpdate update;
    // The band is cleared before the range check, so a place without a row ends up blank. Visible
    // row 2 starts at 2 * 24 + 66 = 114.
    rowWindow->FillRect(0, visibleRow * kListRowHeight + kListRowsTop, kListWidth, kListRowHeight, 0, 0, 0);
    const int32_t row = view.topRow + visibleRow;
    if (row < 0 || row >= view.rowCount) return;
    const int32_t columns = ColumnCount(view.page);
    for (int32_t position = 0; position < columns; ++position) {
        const int32_t column = ColumnAt(view.page, position);
        int32_t fit = 0;
        // Each text is printed before the next one is asked for, so a family may return a name
        // from a shared, rotating buffer.
        const char* text = CellText(column, row, fit);
        Point at;
        CellOrigin(at, view.page, column, visibleRow);
        rowWindow->SetTextColour(4, RowColour(GetMark(row), row), 0);
        if (fit)
            rowWindow->PrintTextFit(at.x, at.y, text ? text : "", uint32_t(fit));
        else
            rowWindow->PrintText(at.x, at.y, text ? text : "", 0xFFFF);
    }
}

void ListView::DrawAllRows() {
    if (!rowWindow) return;
    ScreenUpdate update;
    rowWindow->FillRect(0, kListHighlightTop, kListWidth, kListVisibleRows * kListRowHeight, 0, 0, 0);
    for (int32_t v = 0; v < VisibleRowCount(); ++v) DrawRow(v);
}

void ListView::DrawHeader(int32_t column, int32_t hovered) {
    Rect r;
    const int32_t image = HeaderPicture(view.page, column, r, hovered);
    g_ImageCache.DrawImage(image, r.x, r.y, 0, this, 0);
}

void ListView::Draw() {
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(view.skin == 1 ? 78 : 70, 0, 0, 0, this);
    if (view.pageCount == 2 || view.pageCount == 3) {
        g_ImageCache.DrawImage(kTabPictures[view.pageCount - 2], 684, 8, 0, this, 0);
        g_ImageCache.DrawImage(kTabMarker, 684 + view.page * 28 - 6, 6, 4, this, 0);
    }
    const int32_t columns = ColumnCount(view.page);
    for (int32_t position = 0; position < columns; ++position) DrawHeader(ColumnAt(view.page, position), 0);
    // Gives columns - 2 separators: five columns have three, and two or fewer have none.
    for (int32_t i = 0; i <= columns - 3; ++i) {
        Point at;
        SeparatorOrigin(at, view.page, i);
        g_ImageCache.DrawImage(kSeparatorImage, at.x, at.y, 4, this, 0);
    }
    DrawAllRows();
    if (view.flags & kListShowCancel) g_ImageCache.DrawImage(kButtonFrameImage, 710, 306, 4, this, 0);
    if (view.flags & kListShowCancel2) g_ImageCache.DrawImage(kButtonFrameImage, 710, 306, 4, this, 0);
    if (view.flags & kListShowDone) g_ImageCache.DrawImage(kButtonFrameImage, 646, 306, 4, this, 0);
    CaptureButtonBackgrounds(*this);
}

// ---- Scrolling -----------------------------------------------------------------------------------

template <typename Change>
void ListView::KeepHighlight(Change change) {
    // The highlight's pixels are written back first, so that the change draws on clean rows.
    ScreenUpdate update;
    // This is a place on screen, not a data row: after scrolling, the highlight stays put and
    // another row is under it.
    const int32_t kept = highlight.row;
    highlight.Restore();
    change();
    highlight.SetRow(kept);
}

// The callers have already limited top to the valid range and found it different from the current
// one, so neither is tested here.
void ListView::ScrollTo(int32_t top) {
    KeepHighlight([&] {
        view.topRow = top;
        DrawAllRows();
        if (scrollBar) {
            scrollBar->position = top;
            scrollBar->Redraw();
        }
    });
}

void ListView::ScrollByOne(int32_t direction) {
    if (!rowWindow) return;
    KeepHighlight([&] {
        // Moved before drawing because DrawRow reads it: going down from 5, the copy leaves place
        // 9 to be filled with row 6 + 9 = 15.
        view.topRow += direction;
        if (direction < 0) {
            rowWindow->CopyRect(0, kScrollCopyTop, kListWidth, kScrollCopyHeight, 0, kScrollCopyBelow);
            DrawRow(0);
        } else {
            rowWindow->CopyRect(0, kScrollCopyBelow, kListWidth, kScrollCopyHeight, 0, kScrollCopyTop);
            DrawRow(kLastVisibleRow);
        }
        if (scrollBar) {
            scrollBar->position = view.topRow;
            scrollBar->Redraw();
        }
    });
}

// ---- Events ----------------------------------------------------------------------------------------

uint32_t ListView::RowEntity(int32_t) { return kNoRowEntity; }

void ListView::SortKeepingTheHighlight(int32_t column) {
    ScreenUpdate update;
    int32_t shown = highlight.row;
    const int32_t row = shown >= 0 ? view.topRow + shown : -1;
    // The first row that stands highlighted before the player has pointed at any is no choice:
    // the highlight stays on the first row of the new order.
    const uint32_t entity = rowPointedAt_ && row >= 0 && row < view.rowCount ? RowEntity(row) : kNoRowEntity;
    highlight.Restore();
    SortBy(column);
    int32_t now = -1;
    for (int32_t r = 0; entity != kNoRowEntity && r < view.rowCount && now < 0; ++r)
        if (RowEntity(r) == entity) now = r;
    // Scrolls just far enough. With top row 5, an entity now at 20 makes the top 11 and shows at
    // place 9; one at 3 makes the top 3 and shows at place 0; one at 8 leaves the top alone. If
    // nothing was found, the top row and the place stay as they were.
    if (now >= 0) {
        if (now < view.topRow)
            view.topRow = now;
        else if (now >= view.topRow + kListVisibleRows)
            view.topRow = now - kListVisibleRows + 1;
        shown = now - view.topRow;
        if (scrollBar) {
            scrollBar->position = view.topRow;
            scrollBar->Redraw();
        }
    }
    DrawAllRows();
    highlight.SetRowInArea(shown);
}

int32_t ListView::HeaderAt(const Point& p) {
    const int32_t columns = ColumnCount(view.page);
    for (int32_t position = 0; position < columns; ++position) {
        const int32_t column = ColumnAt(view.page, position);
        Rect r;
        HeaderPicture(view.page, column, r, 0);
        if (PointInRect(p, r)) return column;
    }
    return -1;
}

bool ListView::ClickPageTab(const Point& p) {
    if (view.pageCount < 2) return false;
    for (int32_t i = 0; i < view.pageCount; ++i) {
        if (!PointInRect(p, PageTabRect(i))) continue;
        // The current tab still counts as taken, so the press is not tried on headers and rows.
        if (i == view.page) return true;
        PlaySoundEffect(kTabSound, 0);
        WaitButtonsReleased(osWindow);
        KeepHighlight([&] {
            view.page = i;
            // The old number belongs to the page just left; OnTick would otherwise repaint that
            // column's header on the new page.
            hoveredHeader = -1;
            Redraw();
        });
        return true;
    }
    return false;
}

void ListView::ClickRow(const Point& p) {
    if (!PointInRect(p, Rect(kViewRowsLeft, kListHighlightTop, kRowWidth, VisibleRowCount() * kListRowHeight))) return;
    WaitButtonsReleased(osWindow);
    // The row under the press: the highlight follows the mouse only on the next tick, so right
    // after the mouse jumps it still marks the row the mouse came from.
    highlight.Track(p);
    const int32_t visibleRow = highlight.row;
    const int32_t row = view.topRow + visibleRow;
    // Without a marks array a click is ignored: there is nowhere to record it, and no result is
    // set.
    if (visibleRow < 0 || row >= view.rowCount || !view.marks) return;
    if (view.marks[row]) {
        view.marks[row] = 0;
        --view.markedCount;
        // Unmarking only redraws the row in its new colour and lets the modal loop go on; marking
        // sets the result instead and draws nothing here.
        KeepHighlight([&] { DrawRow(visibleRow); });
    } else if (view.markedCount < view.maximumMarks) {
        view.marks[row] = 1;
        ++view.markedCount;
        g_ModalResult = row;
    }
}

void ListView::OnNotify(Event& e) {
    if (e.type != EventButton1 || !opened_) return;
    switch (e.result) {
        case kListCancelId:
        case kListCancel2Id: g_ModalCancel = 1; return;
        // Negative, so it cannot be mistaken for a row index, which ClickRow reports from 0 up.
        case kListDoneId: g_ModalResult = kListDoneResult; return;
        case kScrollUp:
            if (view.topRow > 0) ScrollByOne(-1);
            return;
        case kScrollDown:
            if (view.topRow + kListVisibleRows < view.rowCount) ScrollByOne(1);
            return;
        case kScrollThumbV:
        case 0xE009:
            KeepHighlight([&] {
                // Here the bar has moved itself, so the list copies its position; in ScrollTo the
                // bar is given the list's.
                if (scrollBar) view.topRow = scrollBar->position;
                DrawAllRows();
            });
            return;
        case kScrollPageUp: {
            const int32_t top = std::max(view.topRow - kListVisibleRows, 0);
            if (top != view.topRow) ScrollTo(top);
            return;
        }
        case kScrollPageDown: {
            // With 25 rows, a page down from 8 is cut from 18 to 15, so the last page stays full.
            const int32_t top = std::min(view.topRow + kListVisibleRows, view.rowCount - kListVisibleRows);
            if (top != view.topRow) ScrollTo(top);
            return;
        }
        default: break;
    }
    // Only a press that the list itself or its row window took: what the scroll bar and the
    // buttons took carries their results.
    if (e.result != id && (!rowWindow || e.result != rowWindow->id)) return;
    const Point p(e.x, e.y);
    if (ClickPageTab(p)) return;
    if (const int32_t column = HeaderAt(p); column != -1) {
        SortKeepingTheHighlight(column);
        return;
    }
    ClickRow(p);
}

int ListView::OnButton1(Event& e) { return Window::OnButton1(e); }

// Acts as a cancel only if the list offers a cancel button; the return value is 1 either way.
int ListView::OnButton2(Event&) {
    if (view.flags & (kListShowCancel | kListShowCancel2)) g_ModalCancel = 1;
    return 1;
}

int ListView::OnWheel(Event& e) {
    const int taken = Window::OnWheel(e);
    // Exactly ten rows pass this test, but the limits below then hold the top at 0, so nothing
    // moves.
    if (!taken || view.rowCount <= kListVisibleRows - 1) return taken;
    const int32_t setting = g_App.scrollLines;
    if (setting == 0) return taken;
    // A setting of 1 to 9 is taken as lines per step; any other, except the 0 handled above, means
    // a whole page of ten.
    const int32_t perStep = setting >= 1 && setting <= 9 ? setting : kListVisibleRows;
    const int32_t lines = std::abs(int32_t(e.wheelSteps)) * perStep;
    int32_t top = view.topRow;
    if (e.wheelSteps < 0)
        top = std::min(top + lines, view.rowCount - kListVisibleRows);
    else if (e.wheelSteps > 0)
        top = std::max(top - lines, 0);
    if (top != view.topRow) ScrollTo(top);
    return taken;
}

void ListView::OnTick(Event& e) {
    Panel::OnTick(e);
    if (!opened_ || !rowWindow) return;
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    int32_t cx = 0, cy = 0;
    dc->GetMousePosition(cx, cy);
    // Read anew on each tick because the panel moves while it slides. The highlight works in the
    // row window's coordinates, the headers in the panel's.
    const Rect origin = rowWindow->ScreenRect();
    const Point p(cx - origin.x, cy - origin.y);
    // From now on a sort can follow the entity under the highlight instead of keeping its place.
    if (PointInRect(p, highlight.area)) rowPointedAt_ = true;
    highlight.Track(p);
    const Rect own = ScreenRect();
    const int32_t header = HeaderAt(Point(cx - own.x, cy - own.y));
    if (header == hoveredHeader) return;
    ScreenUpdate update;
    if (hoveredHeader != -1) DrawHeader(hoveredHeader, 0);
    if (header != -1) DrawHeader(header, 1);
    hoveredHeader = header;
}
