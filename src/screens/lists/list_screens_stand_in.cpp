// Standing in, each recording its call, until the list screens exist: a list of the names in
// the order given, and screens that open and close.
#include "screens/lists/list_screens.h"

#include "breeding/new_crop.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <functional>
#include <vector>

#include "database/hall_of_fame.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/stand_ins.h"
#include "framework/application.h"
#include "screens/info/info_windows.h"
#include "screens/info/race_horse_window.h"
#include "ui/list_box.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kListScreenId = 243;
constexpr uint16_t kBackdrop = 0x0842;
constexpr int32_t kTitleColour = 0x7FFF;
constexpr int32_t kNameColumn = 0;
constexpr int32_t kNameHeader = 5392, kNameHeaderHovered = 5452;

// One column of names, in the order of the ids.
class NameListView : public ListView {
public:
    EntityKind kind;
    const uint16_t* ids;
    ListRowColour colour = nullptr;  // the caller's colours of the rows, by their marks

    NameListView(EntityKind k, const uint16_t* idList) : kind(k), ids(idList) {}
    ~NameListView() override { ListView::Close(); }

    int32_t ColumnCount(int32_t) override { return 1; }
    int32_t ColumnAt(int32_t, int32_t) override { return kNameColumn; }
    void CellOrigin(Point& out, int32_t, int32_t, int32_t visibleRow) override
    {
        out = Point(20, 68 + kListRowHeight * visibleRow);
    }
    int32_t HeaderPicture(int32_t, int32_t, Rect& out, int32_t hovered) override
    {
        out = Rect(72, 38, 72, 24);
        return hovered ? kNameHeaderHovered : kNameHeader;
    }
    const char* CellText(int32_t, int32_t row, int32_t& fitWidth) override
    {
        fitWidth = 0;
        return row >= 0 && row < view.rowCount ? EntityName(kind, ids[row]) : "";
    }
    uint32_t SortKey(int32_t, int32_t row) override { return uint32_t(row); }
    void SeparatorOrigin(Point& out, int32_t, int32_t) override { out = Point(290, 34); }
    // The order stays the caller's.
    void Sort(int32_t) override {}
    uint16_t RowColour(uint16_t mark, int32_t row) override
    {
        return colour && row >= 0 && row < view.rowCount ? colour(mark, ids[row]) : ListView::RowColour(mark, row);
    }
};

// The full-screen window behind a list, with the list's title.
class ListHostScreen : public Window {
public:
    const char* title;
    explicit ListHostScreen(const char* text) : title(text)
    {
        Create(g_MainWindowHandle, kListScreenId, 0x2088, 0, 0, 800, 600, 0xFFFF);
    }
    ~ListHostScreen() override { Window::Close(); }
    void Draw() override
    {
        FillRect(0, 0, w, h, 0, 0, kBackdrop);
        SetTextColour(4, kTitleColour, 0);
        PrintText(24, 24, title, 40);
    }
    void OnTick(Event& e) override { TickChildPanels(*this, e); }
};

// The list shown until a row is chosen (its position), done (-2) or cancelled (-1).
int32_t RunNameList(const char* title, EntityKind kind, const uint16_t* ids, ListViewState& state,
                    ListRowColour colour = nullptr)
{
    ListHostScreen screen(title);
    NameListView list(kind, ids);
    list.colour = colour;
    list.Open(state);
    screen.AddChild(&list);
    OpenAnimated(screen, 1);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    CloseAnimated(screen, 1);
    screen.RemoveChild(&list);
    list.Close();
    return result < 0 && result != kListDoneResult ? -1 : result;
}

int32_t RunKindList(const char* name, const char* title, EntityKind kind, uint16_t* ids, int32_t count,
                    ListViewState& state)
{
    RecordStandInCall(name, count);
    state.rowCount = count;
    state.maximumMarks = 1;
    state.marks = g_ListMarks;
    state.flags |= kListShowCancel;
    const int32_t row = RunNameList(title, kind, ids, state);
    return row >= 0 && row < count ? row : -1;
}

int32_t CountIds(const uint16_t* ids, uint32_t none)
{
    int32_t n = 0;
    while (ids && n < int32_t(kListMarkCount) && ids[n] < none) ++n;
    return n;
}

}  // namespace

int32_t RunStallionList(uint16_t* ids, int32_t count, ListViewState& state)
{
    return RunKindList("RunStallionList", "種牡馬", kEntityStallion, ids, count, state);
}
int32_t RunBroodmareList(uint16_t* ids, int32_t count, ListViewState& state)
{
    return RunKindList("RunBroodmareList", "繁殖牝馬", kEntityBroodmare, ids, count, state);
}
int32_t RunFoalList(uint16_t* ids, int32_t count, ListViewState& state)
{
    return RunKindList("RunFoalList", "幼駒", kEntityFoal, ids, count, state);
}

namespace {

// A marking list of breeding horses: each chosen row marked when the caller allows it, until done
// or cancelled.
int32_t BrowseMarkingList(const char* name, const char* title, EntityKind kind, uint16_t* ids, int32_t mode,
                          ListViewState& state, ListCanMark canMark, ListUnmark unmark)
{
    RecordStandInCall(name, mode);
    state.rowCount = CountIds(ids, EntityNoneId(kind));
    state.maximumMarks = std::max(state.maximumMarks, 1);
    state.marks = g_ListMarks;
    state.flags |= kListShowCancel | kListShowDone;
    for (;;) {
        const bool keep = (state.flags & kListKeepMarks) != 0;
        std::vector<uint16_t> before(g_ListMarks, g_ListMarks + state.rowCount);
        if (!keep) std::fill(before.begin(), before.end(), uint16_t(0));
        const int32_t result = RunNameList(title, kind, ids, state);
        if (result == -1) return -1;
        if (result == kListDoneResult) return state.markedCount;
        if (result >= 0 && result < state.rowCount) {
            if (g_ListMarks[result] && canMark && !canMark(ids[result])) {
                g_ListMarks[result] = 0;
                --state.markedCount;
            } else if (!g_ListMarks[result] && before[result] && unmark) {
                unmark(ids[result]);
            }
            if (state.maximumMarks == 1 && g_ListMarks[result]) return state.markedCount;
        }
        state.flags |= kListKeepMarks;
    }
}

// A list over the ids until a row is chosen that `accept` takes (none: any): its id, or the
// kind's none id when cancelled; a row refused shows the list again.
uint32_t ChooseFromList(const char* name, const char* title, EntityKind kind, uint16_t* ids, ListRowColour colour,
                        const std::function<bool(uint32_t id)>& accept)
{
    RecordStandInCall(name);
    ListViewState state;
    state.rowCount = CountIds(ids, EntityNoneId(kind));
    state.marks = g_ListMarks;
    state.flags = kListShowCancel;
    for (;;) {
        const int32_t row = RunNameList(title, kind, ids, state, colour);
        if (row < 0 || row >= state.rowCount) return EntityNoneId(kind);
        g_ListMarks[row] = 0;
        if (!accept || accept(ids[row])) return ids[row];
        state.flags |= kListKeepMarks;
    }
}

}  // namespace

int32_t BrowseBroodmareList(uint16_t* ids, int32_t mode, ListViewState& state, ListCanMark canMark, ListUnmark unmark)
{
    return BrowseMarkingList("BrowseBroodmareList", "繁殖牝馬", kEntityBroodmare, ids, mode, state, canMark, unmark);
}
int32_t BrowseFoalList(uint16_t* ids, int32_t mode, ListViewState& state, ListCanMark canMark, ListUnmark unmark)
{
    return BrowseMarkingList("BrowseFoalList", "幼駒", kEntityFoal, ids, mode, state, canMark, unmark);
}
int32_t BrowseStallionList(uint16_t* ids, int32_t mode, ListViewState& state, ListCanMark canMark, ListUnmark unmark)
{
    return BrowseMarkingList("BrowseStallionList", "種牡馬", kEntityStallion, ids, mode, state, canMark, unmark);
}

uint32_t ShowBroodmareListView(uint16_t* ids, ListRowColour colour, ListRowChoice accept)
{
    return ChooseFromList("ShowBroodmareListView", "繁殖牝馬", kEntityBroodmare, ids, colour,
                          [accept](uint32_t id) { return !accept || accept(id) != 0; });
}
uint32_t ShowFoalListView(uint16_t* ids, ListRowColour colour, ListRowChoice accept)
{
    return ChooseFromList("ShowFoalListView", "幼駒", kEntityFoal, ids, colour,
                          [accept](uint32_t id) { return !accept || accept(id) != 0; });
}

void OpenAndCloseStandInScreen(const char* title)
{
    ListHostScreen screen(title);
    {
        ScreenUpdate update;
        screen.Show();
    }
    screen.Close();
}
