#include "screens/lists/trainer_list_view.h"

#include <cstring>
#include <vector>

#include "database/enum_texts.h"
#include "database/merge_sorter.h"
#include "database/trainers.h"
#include "framework/utility.h"
#include "screens/info/trainer_panels.h"
#include "ui/list_texts.h"
#include "ui/multi_select.h"
#include "ui/screen_update.h"

TrainerRowColourCallback g_TrainerRowColourCallback = nullptr;

uint16_t TrainerListRowColour(uint16_t mark, uint32_t trainer) {
    if (g_TrainerRowColourCallback) return g_TrainerRowColourCallback(mark, trainer);
    return mark ? kListMarkedColour : kListTextColour;
}

namespace {

constexpr int32_t kNameEntrySize = 33;

// What survives between runs of the list: the order the ids were left in and the top row.
ListViewState g_TrainerListState;

struct ColumnLayout {
    int32_t column;
    Rect header;
    int32_t normalPicture, hoveredPicture;
    int32_t textX;
    int32_t fitBytes;
};
const ColumnLayout kColumns[2] = {
    {kTrainerNameColumn, {72, 38, 72, 24}, 5392, 5452, 20, 16},
    {kTrainerRegionColumn, {336, 38, 40, 24}, 5411, 5471, 315, 10},
};

const ColumnLayout& LayoutOf(int32_t column) { return column == kTrainerRegionColumn ? kColumns[1] : kColumns[0]; }

}  // namespace

TrainerListView::TrainerListView(int32_t flags, uint16_t* idList, int32_t count, int32_t maximumMarks, int32_t family,
                                 int32_t page, int)
    : ids(idList), familyValue(family), pageValue(page) {
    ListViewState& s = g_TrainerListState;
    s.pageCount = 1;
    s.page = 0;
    s.rowCount = count;
    s.maximumMarks = maximumMarks;
    s.flags = flags;
    s.initialSortColumn = kTrainerNameColumn;
    s.marks = g_ListMarks;
    s.skin = 1;
    if (!(flags & kListKeepMarks)) {
        s.topRow = 0;
        s.sortColumn = -1;
        s.descending = 0;
    }
    Open(s);
}

TrainerListView::~TrainerListView() { ListView::Close(); }

int32_t TrainerListView::ColumnCount(int32_t) { return 2; }

int32_t TrainerListView::ColumnAt(int32_t, int32_t position) { return kColumns[position & 1].column; }

void TrainerListView::CellOrigin(Point& out, int32_t, int32_t column, int32_t visibleRow) {
    out = Point(LayoutOf(column).textX, 68 + kListRowHeight * visibleRow);
}

int32_t TrainerListView::HeaderPicture(int32_t, int32_t column, Rect& out, int32_t hovered) {
    const ColumnLayout& c = LayoutOf(column);
    out = c.header;
    return hovered ? c.hoveredPicture : c.normalPicture;
}

const char* TrainerListView::CellText(int32_t column, int32_t row, int32_t& fitWidth) {
    fitWidth = LayoutOf(column).fitBytes;
    const uint16_t id = row >= 0 && row < view.rowCount ? ids[row] : kTrainerIdNone;
    if (column == kTrainerRegionColumn) return GetRegionName(int32_t(GetTrainerRegion(id)));
    return GetTrainerFullName(id);
}

uint32_t TrainerListView::SortKey(int32_t column, int32_t row) {
    const uint16_t id = row >= 0 && row < view.rowCount ? ids[row] : kTrainerIdNone;
    return column == kTrainerRegionColumn ? GetTrainerRegion(id) : row;
}

void TrainerListView::SeparatorOrigin(Point& out, int32_t, int32_t) { out = Point(290, 34); }

void TrainerListView::Sort(int32_t column) {
    const uint32_t n = uint32_t(view.rowCount);
    if (n < 2) return;
    std::vector<uint32_t> keys(n);
    std::vector<uint8_t> names;
    if (column == kTrainerRegionColumn) {
        for (uint32_t i = 0; i < n; ++i) keys[i] = SortKey(column, int32_t(i));
        MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids, view.marks, n, view.descending ? 0 : 1,
                                                     CompareUnsigned);
        return;
    }
    names.assign(size_t(n) * kNameEntrySize, 0);
    for (uint32_t i = 0; i < n; ++i) {
        keys[i] = i;
        StrCopyN(reinterpret_cast<char*>(&names[size_t(i) * kNameEntrySize]), GetTrainerFullName(ids[i]),
                 kNameEntrySize - 1);
    }
    SetNameCompareTable(names.data());
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids, view.marks, n, view.descending ? 0 : 1,
                                                 CompareNames33);
    ClearNameCompareTable();
}

uint16_t TrainerListView::RowColour(uint16_t mark, int32_t row) {
    return TrainerListRowColour(mark, row >= 0 && row < view.rowCount ? ids[row] : kTrainerIdNone);
}

// ---- The selection screen's close ---------------------------------------------------------------

void SelectionScreen::Close() {
    // CloseAnimated closes the window through this slot again: that call is the plain close.
    if (closing_) {
        Window::Close();
        return;
    }
    closing_ = true;
    if (style & kStyleShown) CloseAnimated(*this, secondBrowseValue);
    if (list) {
        RemoveChild(list);
        list->Close();
    }
    for (Window* panel : {static_cast<Window*>(panelA), static_cast<Window*>(panelB), static_cast<Window*>(panelC)}) {
        if (!panel) continue;
        RemoveChild(panel);
        delete panel;
    }
    delete list;
    list = nullptr;
    panelA = nullptr;
    panelB = nullptr;
    panelC = nullptr;
    closing_ = false;
}
