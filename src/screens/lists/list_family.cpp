/*
 * Holds what the sortable id lists have in common: a view that answers questions about pages,
 * headers and cells from tables, a window that owns the view and its panels, sorts by text or
 * number, and helpers that read the marks once a list has closed. A derived view supplies texts
 * and keys, and Sort turns the keys into a new order of ids and marks together.
 * RunFamilyListWindow takes a window that is already open through the modal loop and closes it.
 * Marks are stored by row in one global array shared by the lists.
 */
#include "screens/lists/list_family.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/merge_sorter.h"
#include "framework/application.h"
#include "framework/utility.h"
#include "ui/list_texts.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kFamilyListWindowId = 240;
constexpr uint16_t kFamilyListDim = 0x0842;
constexpr int32_t kFamilyHeaderY = 38, kFamilyHeaderHeight = 24;
constexpr int32_t kFamilyDividerY = 34;
constexpr int32_t kFamilyRowTextY = 68;

}  // namespace

// ---- The view ------------------------------------------------------------------------------------

FamilyListView::~FamilyListView() { ListView::Close(); }

void FamilyListView::Init(ListViewState& state, const ListSetup& setup, uint16_t* idList, int32_t count,
                          int32_t pageCount, int32_t defaultSortColumn)
{
    // A kept opening changes only this flag and the row count below: sort column, direction, top
    // row and maximum marks stay as the last opening left them, and the setup's values for them
    // are ignored.
    if (setup.flags & kListKeepMarks) {
        state.flags |= kListKeepMarks;
    } else {
        state.flags = int32_t(setup.flags);
        state.pageCount = pageCount;
        state.page = 0;
        state.rowCount = count;
        state.topRow = 0;
        state.maximumMarks = int32_t(setup.maximumMarks);
        state.markedCount = 0;
        state.initialSortColumn = setup.initialSortColumn == -1 ? defaultSortColumn : setup.initialSortColumn;
        // No column counts as sorted yet; the wanted one is in initialSortColumn.
        state.sortColumn = -1;
        state.descending = 0;
        state.marks = g_ListMarks;
        state.skin = skin;
    }
    // The kept state of another caller's list may count other rows: the ids are this caller's.
    state.rowCount = std::min(count, int32_t(kListMarkCount));
    // Set before Open, since the view's row and sort methods read the ids through this member.
    ids = idList;
    Open(state);
}

// Defaults for views that sort without text, number or second pass: the keys are all equal, and
// false from SecondPassKey skips the extra sort.
const char* FamilyListView::KeyText(int32_t, uint16_t) { return ""; }
uint32_t FamilyListView::Key(int32_t, uint16_t) { return 0; }
bool FamilyListView::SecondPassKey(int32_t, uint16_t, uint32_t&) { return false; }

uint32_t FamilyListView::RowEntity(int32_t row)
{
    return row >= 0 && row < view.rowCount && ids ? ids[row] : kNoRowEntity;
}

uint16_t FamilyListView::IdAt(int32_t row) const
{
    // 0xFFFF is above the id limit of a list such as the jockeys' 400, so callers can treat it
    // like any id out of range.
    return row >= 0 && row < view.rowCount && ids ? ids[row] : uint16_t(0xFFFF);
}

const ListColumn* FamilyListView::Column(int32_t column) const
{
    return column >= 0 && column < columnCount ? &columns[column] : nullptr;
}

int32_t FamilyListView::ColumnCount(int32_t page)
{
    // Without a page table the view reports one column, and ColumnAt names it column 0.
    if (!pages || page < 0 || page >= view.pageCount) return 1;
    return pages[page].count;
}

int32_t FamilyListView::ColumnAt(int32_t page, int32_t position)
{
    if (!pages || page < 0 || page >= view.pageCount || position < 0 || position >= pages[page].count) return 0;
    return pages[page].columns[position];
}

namespace {

// The position of a column on a page; -1 when the page does not show it.
int32_t FamilyPositionOf(const ListPage& page, int32_t column)
{
    // A column's number is not its place on the page: in the jockey list's rider mode column 9
    // stands at position 3, and the coordinate arrays are indexed by that position.
    for (int32_t i = 0; i < page.count; ++i)
        if (page.columns[i] == column) return i;
    return -1;
}

}  // namespace

void FamilyListView::CellOrigin(Point& out, int32_t page, int32_t column, int32_t visibleRow)
{
    out = Point(0, 0);
    // A bad page, column or row leaves the origin at 0, 0, so callers get a defined point.
    if (!pages || page < 0 || page >= view.pageCount || visibleRow < 0 || visibleRow >= kListVisibleRows) return;
    const int32_t at = FamilyPositionOf(pages[page], column);
    if (at < 0) return;
    out = Point(pages[page].textX[at], kFamilyRowTextY + kListRowHeight * visibleRow);
}

int32_t FamilyListView::HeaderPicture(int32_t page, int32_t column, Rect& out, int32_t hovered)
{
    out = Rect(0, 0, 0, 0);
    const ListColumn* info = Column(column);
    if (!pages || !info || page < 0 || page >= view.pageCount) return -1;
    const int32_t at = FamilyPositionOf(pages[page], column);
    if (at < 0) return -1;
    out = Rect(pages[page].headerX[at], kFamilyHeaderY, pages[page].headerWidth[at], kFamilyHeaderHeight);
    // The highlighted header is a separate picture, a fixed distance after the normal one.
    return info->header + (hovered ? kListHeaderHighlight : 0);
}

const char* FamilyListView::CellText(int32_t column, int32_t row, int32_t& fitWidth)
{
    const ListColumn* info = Column(column);
    // The width is set even when the row is out of range and the text is empty.
    fitWidth = info ? info->limit : 0;
    if (!info || row < 0 || row >= view.rowCount) return "";
    return Text(column, ids[row]);
}

uint32_t FamilyListView::SortKey(int32_t column, int32_t row)
{
    const ListColumn* info = Column(column);
    // Text columns give 0 here; their order comes from KeyText inside Sort.
    if (!info || info->key != kListNumericKey || row < 0 || row >= view.rowCount) return 0;
    return Key(column, ids[row]);
}

void FamilyListView::SeparatorOrigin(Point& out, int32_t page, int32_t index)
{
    out = Point(0, 0);
    // A page has two dividers fewer than columns: with nine columns the valid indexes are 0 to 6.
    if (!pages || page < 0 || page >= view.pageCount || index < 0 || index > pages[page].count - 3) return;
    out = Point(pages[page].dividerX[index], kFamilyDividerY);
}

namespace {

// Carries the view and column through the plain function pointer that SortIdsByKeyText takes. It
// lives on Sort's stack, which is enough because the sort is finished before Sort returns.
struct FamilyKeyContext {
    FamilyListView* view;
    int32_t column;
};

const char* FamilyKeyTextOf(void* context, uint16_t id)
{
    auto* c = static_cast<FamilyKeyContext*>(context);
    return c->view->KeyText(c->column, id);
}

}  // namespace

void FamilyListView::Sort(int32_t column)
{
    const ListColumn* info = Column(column);
    const uint32_t n = uint32_t(std::max(view.rowCount, 0));
    // Fewer than two rows need no sorting, and this also keeps ids[0] below from being read in an
    // empty list.
    if (!info || n < 2 || !ids) return;
    WaitButtonsReleased(osWindow);
    if (info->key == kListNumericKey) {
        std::vector<uint32_t> keys(n);
        // Keys are built in the present order of the ids, so key i belongs to row i when the sort
        // starts; the marks are passed along to stay with their ids.
        for (uint32_t i = 0; i < n; ++i) keys[i] = Key(column, ids[i]);
        SortIdsByKeys(keys.data(), ids, view.marks, n, view.descending);
        return;
    }
    FamilyKeyContext context{this, column};
    SortIdsByKeyText(ids, view.marks, n, info->key == kListShortTextKey ? kListShortKeySlot : kListLongKeySlot,
                     idLimit, view.descending, FamilyKeyTextOf, &context);
    std::vector<uint32_t> keys(n);
    uint32_t key = 0;
    // The first id decides for the whole column, so an override must answer alike for every id; a
    // later false would just leave that row's key at 0.
    if (!SecondPassKey(column, ids[0], key)) return;
    // These keys must be read after the text sort, because it has moved the ids. The text order
    // survives among equal second keys only as long as MergeSortArray keeps ties in place.
    for (uint32_t i = 0; i < n; ++i) {
        keys[i] = 0;
        SecondPassKey(column, ids[i], keys[i]);
    }
    SortIdsByKeys(keys.data(), ids, view.marks, n, view.descending);
}

uint16_t FamilyListView::RowColour(uint16_t mark, int32_t row)
{
    // The list's own callback is given the id, not the row, so its colours follow a jockey or
    // horse through a sort.
    if (colour && row >= 0 && row < view.rowCount) return colour(mark, ids[row]);
    return ListView::RowColour(mark, row);
}

// ---- The sorts -----------------------------------------------------------------------------------

void SortIdsByKeyText(uint16_t* ids, uint16_t* marks, uint32_t count, uint32_t slotSize, uint32_t idLimit,
                      int32_t descending, const char* (*keyOf)(void* context, uint16_t id), void* context)
{
    // The caller's ids and marks are reordered together. The name table is global while the sort
    // runs, so keyOf must not start another text sort.
    if (count < 2 || !ids) return;
    // One slot per id of the kind and one past them for every id out of range, built once.
    std::vector<uint8_t> table(size_t(idLimit + 1) * slotSize, 0);
    // With a limit of 400, slots 0 to 399 belong to ids and slot 400 holds this text. The copy
    // stops a byte short, so the zero fill ends the string.
    std::memcpy(&table[size_t(idLimit) * slotSize], kListOutOfRangeText,
                std::min<size_t>(std::strlen(kListOutOfRangeText), slotSize - 1));
    std::vector<uint32_t> keys(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t id = ids[i];
        if (id >= idLimit) {
            // Keys are slot numbers, not texts: the comparators look the text up in the table.
            // Every id out of range shares the last slot and compares as equal.
            keys[i] = idLimit;
            continue;
        }
        keys[i] = id;
        const char* text = keyOf(context, id);
        char* slot = reinterpret_cast<char*>(&table[size_t(id) * slotSize]);
        StrCopyN(slot, text ? text : "", slotSize - 1);
    }
    SetNameCompareTable(table.data());
    // The comparators' flag 1 takes the right entry first when it is the smaller: ascending.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids, marks, count, descending ? 0 : 1,
                                                 slotSize == kListShortKeySlot ? CompareNames21 : CompareNames33);
    // The global pointer must be dropped before the local table is destroyed at the end of this
    // function.
    ClearNameCompareTable();
}

void SortIdsByKeys(uint32_t* keys, uint16_t* ids, uint16_t* marks, uint32_t count, int32_t descending)
{
    if (count < 2) return;
    // The direction flag is the reverse of the one in SortIdsByKeyText (1 for descending here), so
    // the comparators cannot be exchanged without turning it round.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, ids, marks, count, descending ? 1 : 0, CompareUnsigned);
}

// ---- The window --------------------------------------------------------------------------------------

FamilyListWindow::~FamilyListWindow() { FamilyListWindow::Close(); }

void FamilyListWindow::OpenWith(FamilyListView* view, uint32_t instantFlag)
{
    // Returns without taking the view, which then still belongs to the caller. Past this point the
    // window owns it, and Close deletes it.
    if (style & kStyleShown) return;
    instant = instantFlag;
    list = view;
    if (instant) {
        // Draw fills the window with this same colour, so in instant mode the whole backdrop is
        // key colour.
        keyColour = kFamilyListDim;
        blendLevel = 0;
    }
    Create(g_MainWindowHandle, kFamilyListWindowId, instant ? 0x80A8 : 0x8088, 0, 0, 800, 600, 0xFFFF);
    // The panels must be set before this call, since empty entries are skipped and the animation
    // starts with the children already attached.
    for (Panel* p : panels)
        if (p) AddChild(p);
    AddChild(list);
    OpenAnimated(*this, instant ? 1 : 0);
}

void FamilyListWindow::Close()
{
    // CloseAnimated closes the window through this slot again: that call is the plain close.
    if (closing_ || !list) {
        Window::Close();
        return;
    }
    closing_ = true;
    // The animation runs while the children are still attached; they are removed and deleted only
    // afterwards.
    if (style & kStyleShown) CloseAnimated(*this, instant ? 1 : 0);
    RemoveChild(list);
    // Deleting the view closes it again from its destructors, so ListView::Close has to tolerate
    // repeated calls.
    list->Close();
    delete list;
    list = nullptr;
    for (Panel*& p : panels) {
        if (!p) continue;
        RemoveChild(p);
        delete p;
        p = nullptr;
    }
    Window::Close();
    closing_ = false;
}

int FamilyListWindow::OnButton1(Event& e)
{
    // A click during a slide is reported as handled and dropped, so no row is chosen while panels
    // are moving.
    if (Panel::IsAnyChildSliding(*this)) return 1;
    return Window::OnButton1(e);
}

int FamilyListWindow::OnButton2(Event& e) { return list ? list->OnButton2(e) : 0; }

void FamilyListWindow::OnTick(Event& e)
{
    // The children get the tick first, so a highlight they change is picked up in the same tick.
    TickChildPanels(*this, e);
    if (!list || !list->highlight.TakeChanged() || list->highlight.row < 0) return;
    // The highlight counts visible rows: with top row 20 and highlight 3 the position is 23. Blank
    // lines below the last row are ignored.
    const int32_t position = list->view.topRow + list->highlight.row;
    if (position < list->view.rowCount) ShowRow(position);
}

// Colour 0 would let the screen below show through around the panels (a line of it stood under
// the name banner at the top left): the backdrop colour fills in both modes, blended in the
// overlay.
void FamilyListWindow::Draw() { FillRect(0, 0, w, h, 0, 0, kFamilyListDim); }

int32_t RunFamilyListWindow(FamilyListWindow& window)
{
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    window.Close();
    // Done is a negative result too (-2), so it must be tested before the other negative values
    // are turned into -1.
    if (result == kListDoneResult) return kListDoneResult;
    return result < 0 ? -1 : result;
}

// ---- Marks -------------------------------------------------------------------------------------------

int32_t CountIdsBefore(const uint16_t* ids, uint32_t none)
{
    // Any id not below none ends the list, and a null array counts as empty. The cap keeps the
    // count within the marks array, even without a terminator.
    int32_t n = 0;
    while (ids && n < int32_t(kListMarkCount) && ids[n] < none) ++n;
    return n;
}

int32_t FindFirstMarkedRow(const uint16_t* ids, uint32_t none)
{
    // Only rows before the terminator are searched, so marks beyond this list's end are ignored.
    // The row fits the ids because sorting moves both together.
    const int32_t n = CountIdsBefore(ids, none);
    for (int32_t i = 0; i < n; ++i)
        if (g_ListMarks[i]) return i;
    return -1;
}

uint16_t FindFirstMarkedId(const uint16_t* ids, uint16_t none)
{
    const int32_t row = FindFirstMarkedRow(ids, none);
    return row < 0 ? none : ids[row];
}

int32_t FirstMarkedRowOfRun(int32_t runResult, const uint16_t* ids, uint32_t none)
{
    // Only -1 means cancelled; the done result and a clicked row both lead to the marks.
    return runResult == -1 ? -1 : FindFirstMarkedRow(ids, none);
}

uint16_t ChosenIdOfBrowse(int32_t browseResult, const uint16_t* ids, uint16_t none)
{
    // The result is a number of marks here, so 0 is no cancel, but the search then finds nothing
    // and gives none as well.
    return browseResult == -1 ? none : FindFirstMarkedId(ids, none);
}

int32_t CountMarkedRows(const uint16_t* ids, uint32_t none)
{
    const int32_t n = CountIdsBefore(ids, none);
    int32_t marked = 0;
    // Any nonzero mark counts as one, whatever its value.
    for (int32_t i = 0; i < n; ++i) marked += g_ListMarks[i] ? 1 : 0;
    return marked;
}
