// What every sortable list of entities shares: the caller's record of one opening, a list view
// whose columns, pages, texts and sort keys come from tables, the key-text and numeric sorts
// that move the marks with the ids, and the full-screen window that holds the list under three
// header panels of the entity's information window. A family gives its tables, its texts and
// keys and its header panels; the rest is here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "screens/info/info_window.h"
#include "ui/list_view.h"
#include "ui/multi_select.h"

// The caller's record for opening a list, kept by the caller between openings.
struct ListSetup {
    uint32_t flags = 0;         // kListShowCancel, kListShowCancel2, kListShowDone, kListKeepMarks
    uint32_t maximumMarks = 1;  // 1: a single choice
    uint32_t windowArgument = 0;  // handed unchanged to the browsed information window
    uint32_t instant = 0;       // 1: no slides, the screen below dimmed
    int32_t initialSortColumn = -1;  // -1: the family's default
};

// The colour of a row by its mark and its id.
using ListRowColourCallback = uint16_t (*)(uint16_t mark, uint32_t id);

// How a column sorts: by a 32-bit key (largest first on the first click), or by a key text of
// at most 20 or 32 bytes (smallest first).
enum ListKeyKind : uint8_t { kListNumericKey, kListShortTextKey, kListLongTextKey };
inline constexpr uint32_t kListShortKeySlot = 21;
inline constexpr uint32_t kListLongKeySlot = 33;

struct ListColumn {
    int32_t header;  // the normal header picture; the highlighted one is 60 further
    int32_t limit;   // bytes the cell is fitted into; 0 prints it whole
    ListKeyKind key;
};

inline constexpr int32_t kListMaxPageColumns = 9;
struct ListPage {
    int32_t count;
    int32_t columns[kListMaxPageColumns];
    int32_t textX[kListMaxPageColumns];
    // The header rectangles (24 high at y 38): x and width, the first column's included.
    int32_t headerX[kListMaxPageColumns];
    int32_t headerWidth[kListMaxPageColumns];
    int32_t dividerX[kListMaxPageColumns - 2];
};

inline constexpr int32_t kListHeaderHighlight = 60;
inline constexpr int32_t kListMaxHeaderPanels = 6;

// The list view of a family: the ListView operations answered from the family's tables.
class FamilyListView : public ListView {
public:
    uint16_t* ids = nullptr;
    int32_t mode = 0;
    ListRowColourCallback colour = nullptr;
    const ListPage* pages = nullptr;
    const ListColumn* columns = nullptr;
    int32_t columnCount = 0;
    uint32_t idLimit = 0;  // ids at or above it are out of the kind's range
    int32_t skin = 0;      // the list's background: 0 or 1, given to a fresh state

    ~FamilyListView() override;

protected:
    // A family's view on its column table, the end of its ids' range and its background.
    template <size_t N>
    FamilyListView(const ListColumn (&columnTable)[N], uint32_t limit, int32_t background = 0)
        : columns(columnTable), columnCount(int32_t(N)), idLimit(limit), skin(background)
    {
    }

public:
    // Fills the state for a fresh opening (without kListKeepMarks; with it only that bit is
    // added), then opens the list on it: sorted by the initial column, or as it was left.
    void Init(ListViewState& state, const ListSetup& setup, uint16_t* idList, int32_t count, int32_t pageCount,
              int32_t defaultSortColumn);

    // What a family gives: the cell text, the key text of a text column, the key of a numeric one.
    virtual const char* Text(int32_t column, uint16_t id) = 0;
    virtual const char* KeyText(int32_t column, uint16_t id);
    virtual uint32_t Key(int32_t column, uint16_t id);
    // A numeric pass after the text sort of the column in the same direction (the owner column's
    // player and club first); false when the column has none.
    virtual bool SecondPassKey(int32_t column, uint16_t id, uint32_t& key);

    int32_t ColumnCount(int32_t page) override;
    int32_t ColumnAt(int32_t page, int32_t position) override;
    void CellOrigin(Point& out, int32_t page, int32_t column, int32_t visibleRow) override;
    int32_t HeaderPicture(int32_t page, int32_t column, Rect& out, int32_t hovered) override;
    const char* CellText(int32_t column, int32_t row, int32_t& fitWidth) override;
    uint32_t SortKey(int32_t column, int32_t row) override;
    void SeparatorOrigin(Point& out, int32_t page, int32_t index) override;
    void Sort(int32_t column) override;
    // The caller's colour callback when there is one, else the list's own.
    uint16_t RowColour(uint16_t mark, int32_t row) override;
    // The row's id: a sort keeps the highlight on the entity.
    uint32_t RowEntity(int32_t row) override;

    uint16_t IdAt(int32_t row) const;
    const ListColumn* Column(int32_t column) const;
};

// The key-text sort: each id's key text copied into the slot of its id (ids at or above the
// limit share one slot holding the out-of-range key, and write nothing), then the ids and their
// marks merge-sorted by the texts' unsigned bytes, smallest first unless descending.
void SortIdsByKeyText(uint16_t* ids, uint16_t* marks, uint32_t count, uint32_t slotSize, uint32_t idLimit,
                      int32_t descending, const char* (*keyOf)(void* context, uint16_t id), void* context);
// The numeric sort: largest key first unless descending; keys, ids and marks move together.
void SortIdsByKeys(uint32_t* keys, uint16_t* ids, uint16_t* marks, uint32_t count, int32_t descending);

// The full-screen window of a list: the list over a fill, the header panels (three to six) that
// follow the row under the highlight, and the shared press handling.
class FamilyListWindow : public Window {
public:
    // The position the panels show on opening: the kept top row, or the first.
    static int32_t OpeningPosition(const FamilyListView& view)
    {
        return view.view.rowCount > 0 ? std::clamp(view.view.topRow, 0, view.view.rowCount - 1) : 0;
    }

    FamilyListView* list = nullptr;
    Panel* panels[kListMaxHeaderPanels] = {};
    uint32_t instant = 0;
    uint32_t windowArgument = 0;

    ~FamilyListWindow() override;

    // Creates the window (id 240) and shows it with its children, the list added last.
    void OpenWith(FamilyListView* view, uint32_t instantFlag);
    // The opening every list shares: the caller's window argument kept, the header panels made
    // by `makePanels(id, position)` for the entity at the opening position (`none` when the list
    // is empty), then the window opened over the view (filled by the caller).
    template <class MakePanels>
    void OpenList(FamilyListView* view, const ListSetup& setup, uint16_t none, MakePanels makePanels)
    {
        windowArgument = setup.windowArgument;
        list = view;
        const int32_t position = OpeningPosition(*view);
        makePanels(view->view.rowCount > 0 ? view->ids[position] : none, position);
        OpenWith(view, setup.instant);
    }
    // The entity at the list position shown in the header panels.
    virtual void ShowRow(int32_t position) = 0;
    // Slides out, writes the list's state back, deletes the list and the panels.
    void Close() override;

    // A press of button 1 is ignored while a panel still slides.
    int OnButton1(Event& e) override;
    // Button 2 goes to the list.
    int OnButton2(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

private:
    bool closing_ = false;
};

// Runs the window's modal loop: a row position, kListDoneResult or -1 (cancelled).
int32_t RunFamilyListWindow(FamilyListWindow& window);
// One opening of a list: a window of the class opened with the arguments (the ids, the setup,
// the count and the family's own), then its modal loop.
template <class ListWindow, class... OpenArgs>
int32_t RunListWindow(const OpenArgs&... args)
{
    ListWindow window;
    window.Open(args...);
    return RunFamilyListWindow(window);
}

// The first position whose mark is set, scanning up to the end mark; -1 when none.
int32_t FindFirstMarkedRow(const uint16_t* ids, uint32_t none = 10000);
// The id at that position; `none` when no row is marked.
uint16_t FindFirstMarkedId(const uint16_t* ids, uint16_t none);
// A list run once: -1 when the run was cancelled, else the first marked position (-1 when none).
int32_t FirstMarkedRowOfRun(int32_t runResult, const uint16_t* ids, uint32_t none);
// A browse for one mark: `none` when it was cancelled, else the id marked (`none` when none).
uint16_t ChosenIdOfBrowse(int32_t browseResult, const uint16_t* ids, uint16_t none);
// The marks set at the positions of the list up to its end mark.
int32_t CountMarkedRows(const uint16_t* ids, uint32_t none = 10000);
// The ids before the end mark (at most the marks' count).
int32_t CountIdsBefore(const uint16_t* ids, uint32_t none);

// The browse that the lists share: the list run (`run(setup)`: a row position, kListDoneResult
// or -1), each clicked row browsed into the entity's window from that row (`browse(count,
// position, flags, &marked)`: the window's result), until done, a choice or a cancel. Without
// the second cancel button the list gets its done button and the window its choose mode
// (`chooseFlag` in the browse flags); a single choice needs no done button. A list that could
// then be left only by choosing gets `fallbackCancel` (0: none). The marks' count at the end,
// -1 when cancelled.
template <class Run, class Browse>
int32_t BrowseFamilyList(uint16_t* ids, uint16_t none, int32_t browseFlags, int32_t chooseFlag, uint32_t fallbackCancel,
                         ListSetup& setup, Run run, Browse browse)
{
    const int32_t count = CountIdsBefore(ids, none);
    if (setup.flags & kListShowCancel2) {
        browseFlags &= ~chooseFlag;
    } else {
        setup.flags |= kListShowDone;
        browseFlags |= chooseFlag;
    }
    if (setup.maximumMarks == 1) setup.flags &= ~uint32_t(kListShowDone);
    if (fallbackCancel && !(setup.flags & (kListShowCancel | kListShowCancel2 | kListShowDone)))
        setup.flags |= fallbackCancel;
    int32_t result = run(setup);
    if (result == -1) return -1;
    while (result != kListDoneResult) {
        int32_t position = result;
        if (position >= 0 && position < count) {
            // The click marked the row; marking is the window's choice.
            g_ListMarks[position] = 0;
            int32_t marked = CountMarkedRows(ids, none);
            if (browse(count, position, browseFlags, &marked) == kInfoChoose) {
                g_ListMarks[position] = 1;
                break;
            }
        }
        setup.flags |= kListKeepMarks;
        result = run(setup);
        if (result == -1) return -1;
    }
    return CountMarkedRows(ids, none);
}
