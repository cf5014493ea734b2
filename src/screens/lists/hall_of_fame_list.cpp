#include "screens/lists/hall_of_fame_list.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "database/hall_of_fame.h"
#include "database/merge_sorter.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/utility.h"
#include "screens/info/hall_of_fame_card.h"
#include "ui/list_texts.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel.h"
#include "ui/screen_update.h"

ListViewState g_HallOfFameListState;

namespace {

constexpr int32_t kHofListKeySize = 21;
constexpr uint16_t kHofListDim = 0x0842;

struct HofListColumn {
    int32_t column;
    Rect header;
    int32_t normalPicture, hoveredPicture;
    int32_t textX;
    int32_t fitBytes;
};
const HofListColumn kHofListColumns[5] = {
    {kHallOfFameNameColumn, {72, 38, 72, 24}, 5394, 5454, 20, 18},
    {kHallOfFameTitleColumn, {310, 38, 40, 24}, 5405, 5465, 219, 28},
    {kHallOfFameStatueColumn, {486, 38, 24, 24}, 5414, 5474, 466, 8},
    {kHallOfFameCareerColumn, {593, 38, 40, 24}, 5423, 5483, 553, 15},
    {kHallOfFameG1Column, {696, 38, 60, 24}, 5432, 5492, 702, 12},
};
constexpr int32_t kHofListDividers[3] = {451, 538, 681};

const HofListColumn& HofListLayout(int32_t column)
{
    return kHofListColumns[column >= 0 && column < 5 ? column : 0];
}

uint32_t HofListSlot(const HallOfFameListView& v, int32_t row)
{
    return row >= 0 && row < v.view.rowCount ? v.ids[row] : kHallOfFameNone;
}

int32_t CountHofSlotIds(const uint16_t* ids)
{
    int32_t n = 0;
    while (ids && n <= int32_t(kHallOfFameCount) && ids[n] < kHallOfFameNone) ++n;
    return n;
}

}  // namespace

const char* HallOfFameStatueText(uint32_t kind)
{
    static char text[16];
    const char* material = GetMedalName(kind);
    if (!material[0]) return "";
    std::snprintf(text, sizeof text, "%sの像", material);
    return text;
}

HallOfFameListView::HallOfFameListView(uint16_t* slotIds, int32_t count, const HallOfFameListSetup& setup)
    : ids(slotIds)
{
    ListViewState& s = g_HallOfFameListState;
    if (setup.flags & kListKeepMarks) {
        s.flags |= kListKeepMarks;
    } else {
        s = ListViewState{};
        s.pageCount = 1;
        s.page = 0;
        s.rowCount = count;
        s.topRow = 0;
        s.maximumMarks = setup.maximumMarks;
        s.flags = setup.flags;
        s.initialSortColumn = setup.initialSortColumn < 0 ? kHallOfFameNameColumn : setup.initialSortColumn;
        s.sortColumn = -1;
        s.descending = 0;
        s.marks = g_ListMarks;
        s.skin = 0;
    }
    Open(s);
}

HallOfFameListView::~HallOfFameListView() { ListView::Close(); }

int32_t HallOfFameListView::ColumnCount(int32_t page) { return page == 0 ? 5 : 1; }

int32_t HallOfFameListView::ColumnAt(int32_t page, int32_t position)
{
    return page == 0 && position >= 0 && position < 5 ? kHofListColumns[position].column : kHallOfFameNameColumn;
}

void HallOfFameListView::CellOrigin(Point& out, int32_t, int32_t column, int32_t visibleRow)
{
    out = Point(HofListLayout(column).textX, 68 + kListRowHeight * visibleRow);
}

int32_t HallOfFameListView::HeaderPicture(int32_t page, int32_t column, Rect& out, int32_t hovered)
{
    if (page != 0 || column < 0 || column >= 5) {
        out = Rect(0, 0, 0, 0);
        return -1;
    }
    const HofListColumn& c = HofListLayout(column);
    out = c.header;
    return hovered ? c.hoveredPicture : c.normalPicture;
}

const char* HallOfFameListView::CellText(int32_t column, int32_t row, int32_t& fitWidth)
{
    fitWidth = HofListLayout(column).fitBytes;
    if (row < 0 || row >= view.rowCount) return "";
    const uint32_t slot = ids[row];
    static char text[32];
    switch (column) {
        case kHallOfFameNameColumn: return GetHallOfFameHorseName(slot);
        case kHallOfFameTitleColumn: return HasHallOfFameTitle(slot) ? GetHallOfFameTitle(slot) : "称号名なし";
        case kHallOfFameStatueColumn: return HallOfFameStatueText(GetHallOfFameMedal(slot));
        case kHallOfFameCareerColumn:
            std::snprintf(text, sizeof text, "%3u-%3u-%3u-%3u", GetHallOfFameWins(slot), GetHallOfFameSeconds(slot),
                          GetHallOfFameThirds(slot), GetHallOfFameOthers(slot));
            return text;
        case kHallOfFameG1Column: std::snprintf(text, sizeof text, "%3u", GetHallOfFameG1Wins(slot)); return text;
        default: return "";
    }
}

uint32_t HallOfFameListView::SortKey(int32_t column, int32_t row)
{
    if (row < 0 || row >= view.rowCount) return 0;
    const uint32_t slot = HofListSlot(*this, row);
    switch (column) {
        case kHallOfFameTitleColumn: return GetHallOfFameTitleIndex(slot);
        case kHallOfFameStatueColumn: return GetHallOfFameMedal(slot);
        case kHallOfFameCareerColumn:
            return ((GetHallOfFameWins(slot) * 256 + GetHallOfFameSeconds(slot)) * 256 + GetHallOfFameThirds(slot)) * 256 +
                   (255 - GetHallOfFameOthers(slot));
        case kHallOfFameG1Column: return GetHallOfFameG1Wins(slot);
        default: return 0;
    }
}

void HallOfFameListView::SeparatorOrigin(Point& out, int32_t page, int32_t index)
{
    out = page == 0 && index >= 0 && index < 3 ? Point(kHofListDividers[index], 34) : Point(0, 0);
}

void HallOfFameListView::Sort(int32_t column)
{
    const uint32_t n = uint32_t(view.rowCount);
    if (n < 2) return;
    WaitButtonsReleased(g_MainWindowHandle);
    std::vector<uint32_t> keys(n);
    if (column != kHallOfFameNameColumn) {
        for (uint32_t i = 0; i < n; ++i) keys[i] = SortKey(column, int32_t(i));
        // The first click puts the largest key first.
        MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids, view.marks, n, view.descending ? 1 : 0,
                                                     CompareUnsigned);
        return;
    }
    // The name's own code bytes, one key per slot (the slot is the key's number).
    std::vector<uint8_t> names(size_t(kHallOfFameCount + 1) * kHofListKeySize, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t slot = ValidHallOfFameSlot(ids[i]);
        keys[i] = slot;
        uint8_t* key = &names[size_t(slot) * kHofListKeySize];
        if (slot >= kHallOfFameCount) {
            std::memset(key, 0xFF, kHofListKeySize - 1);
            continue;
        }
        std::memcpy(key, GetHallOfFameRecord(slot) + kHallOfFameHorseNameOffset, kHallOfFameHorseNameSize);
    }
    SetNameCompareTable(names.data());
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids, view.marks, n, view.descending ? 0 : 1,
                                                 CompareNames21);
    ClearNameCompareTable();
}

// ---- The list window ------------------------------------------------------------------------------------

void HallOfFameListWindow::Open(uint16_t* ids, const HallOfFameListSetup& setup, int32_t count)
{
    if (style & kStyleShown) return;
    instant = setup.instant;
    if (instant) {
        keyColour = kHofListDim;
        blendLevel = 0;
    }
    Create(g_MainWindowHandle, kHallOfFameListWindowId, instant ? 0x80A8 : 0x8088, 0, 0, 800, 600, 0xFFFF);
    list = new HallOfFameListView(ids, count, setup);
    AddChild(list);
    OpenAnimated(*this, instant);
}

void HallOfFameListWindow::Close()
{
    // CloseAnimated closes through this slot again: that call is the plain close.
    if (!list) {
        Window::Close();
        return;
    }
    HallOfFameListView* closing = list;
    list = nullptr;
    CloseAnimated(*this, instant);
    RemoveChild(closing);
    closing->ListView::Close();
    delete closing;
}

HallOfFameListWindow::~HallOfFameListWindow() { Close(); }

void HallOfFameListWindow::Draw() { FillRect(0, 0, 800, 600, 0, 0, instant ? kHofListDim : 0); }

void HallOfFameListWindow::OnTick(Event& e) { TickChildPanels(*this, e); }

int HallOfFameListWindow::OnButton1(Event& e)
{
    // Nothing is pressed while the list still slides.
    if (Panel::IsAnyChildSliding(*this)) return 1;
    return Window::OnButton1(e);
}

int HallOfFameListWindow::OnButton2(Event& e) { return list ? list->OnButton2(e) : 1; }

int32_t RunHallOfFameListWindow(uint16_t* slotIds, HallOfFameListSetup& setup, int32_t count)
{
    HallOfFameListWindow window;
    window.Open(slotIds, setup, count);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    window.Close();
    return result;
}

int32_t CountMarkedHallOfFameRows(const uint16_t* slotIds)
{
    int32_t marked = 0;
    for (int32_t i = 0; slotIds && i < int32_t(kListMarkCount) && slotIds[i] < kHallOfFameNone; ++i)
        marked += g_ListMarks[i] != 0;
    return marked;
}

uint32_t FindFirstMarkedHallOfFameSlot(const uint16_t* slotIds)
{
    for (int32_t i = 0; slotIds && i < int32_t(kListMarkCount) && slotIds[i] < kHallOfFameNone; ++i)
        if (g_ListMarks[i]) return slotIds[i];
    return kHallOfFameNone;
}

int32_t BrowseHallOfFameList(uint16_t* slotIds, HallOfFameListSetup& setup)
{
    const int32_t count = CountHofSlotIds(slotIds);
    if (!(setup.flags & kListShowCancel2)) setup.flags |= kListShowDone;
    for (;;) {
        const int32_t result = RunHallOfFameListWindow(slotIds, setup, count);
        if (result == -1) return -1;
        if (result == kListDoneResult || result < 0 || result >= count) return CountMarkedHallOfFameRows(slotIds);
        // The row's mark, set by its click, stays: a select keeps it, and a single-choice list
        // clears it when it opens again.
        if (ShowHallOfFameCard(slotIds[result], kHallOfFameListCardFlags) == kHallOfFameCardSelected)
            return CountMarkedHallOfFameRows(slotIds);
        setup.flags |= kListKeepMarks;
    }
}

uint32_t ChooseHallOfFameSlot(uint16_t* slotIds, HallOfFameListSetup& setup)
{
    setup.maximumMarks = 1;
    if (BrowseHallOfFameList(slotIds, setup) == -1) return kHallOfFameNone;
    return FindFirstMarkedHallOfFameSlot(slotIds);
}
