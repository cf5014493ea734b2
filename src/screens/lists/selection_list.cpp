/*
 * Lets the player look through a list of candidate horses and mark one or several.
 * RunHorseSelection alternates between the list window and the browsing window: a clicked row
 * opens the browser at that position, and the list then comes back with its marks kept, until the
 * player finishes, cancels or chooses. Marks live in g_ListMarks, by row position, and the id
 * array ends at 10000. The list view replaces the texts and sort keys that differ for these horses
 * and leaves the other columns to RaceHorseListView.
 */
#include "screens/lists/selection_list.h"

#include <algorithm>

#include "database/race_horses.h"
#include "screens/info/selection_window.h"

ListViewState g_SelectionListState;

namespace {

constexpr int32_t kCandidateNameColumn = 0, kCandidateTrainerColumn = 3, kCandidateOwnerColumn = 4;
constexpr int32_t kCandidateStableColumn = 5, kCandidateJockeyColumn = 8;
constexpr uint32_t kCandidateNameKeyBytes = 20;
constexpr uint16_t kCandidateEnd = 10000;

// Shared by Text and KeyText, so a name returned by either lasts only until the next name is asked
// for.
char g_CandidateName[48];

class SelectionListWindow : public FamilyListWindow {
public:
    void Open(uint16_t* ids, const HorseSelectionSetup& setup, int32_t count, int32_t pageMode,
              ListRowColourCallback colour)
    {
        if (style & kStyleShown) return;
        auto* view = new SelectionHorseListView;
        view->Init(setup, ids, count, pageMode, colour);
        // A kept opening shows its top row's candidate; a fresh one the first.
        const bool kept = (setup.flags & kListKeepMarks) != 0;
        // The view must be initialised before this, as the row count and kept top row come from
        // it. The clamp holds an old top row inside a list that may now be shorter: top row 12
        // with 5 rows becomes 4.
        const int32_t position =
            kept && view->view.rowCount > 0 ? std::clamp(view->view.topRow, 0, view->view.rowCount - 1) : 0;
        // With no rows the end marker stands in for a horse, so ids is not read at a position that
        // does not exist.
        const uint16_t horse = view->view.rowCount > 0 ? ids[position] : kCandidateEnd;
        CreateSelectionHeaderPanels(panels, horse, view->GetMark(position) ? 1 : 0);
        OpenWith(view, setup.overlay);
    }
    void ShowRow(int32_t position) override
    {
        ShowSelectionInHeaderPanels(panels, list->IdAt(position), list->GetMark(position) ? 1 : 0);
    }
};

}  // namespace

SelectionHorseListView::~SelectionHorseListView() { ListView::Close(); }

void SelectionHorseListView::Init(const HorseSelectionSetup& setup, uint16_t* idList, int32_t count, int32_t pageMode,
                                  ListRowColourCallback rowColour)
{
    ListSetup list;
    list.flags = setup.flags;
    list.maximumMarks = setup.maximumMarks;
    list.instant = setup.overlay;
    list.initialSortColumn = setup.firstSortColumn;
    // The state object is a global rather than part of the view, so it outlives each window that
    // RunHorseSelection opens and closes.
    InitOn(g_SelectionListState, list, idList, count, pageMode, rowColour);
}

const char* SelectionHorseListView::Text(int32_t column, uint16_t id)
{
    switch (column) {
        case kCandidateNameColumn: return SelectionProvisionalName(id, g_CandidateName, sizeof g_CandidateName);
        case kCandidateTrainerColumn:
        case kCandidateOwnerColumn:
        case kCandidateJockeyColumn: return "－－－－－－－－";
        case kCandidateStableColumn: return "入  厩  前";
        default: return RaceHorseListView::Text(column, id);
    }
}

const char* SelectionHorseListView::KeyText(int32_t column, uint16_t id)
{
    if (column != kCandidateNameColumn) return RaceHorseListView::KeyText(column, id);
    // The candidates have no names yet: they sort by the provisional one.
    SelectionProvisionalName(id, g_CandidateName, sizeof g_CandidateName);
    // Cuts the sort key to its first 20 bytes, so names that differ only after that compare as
    // equal. The buffer is 48 bytes, which keeps the index in range.
    g_CandidateName[kCandidateNameKeyBytes] = '\0';
    return g_CandidateName;
}

uint32_t SelectionHorseListView::Key(int32_t column, uint16_t id)
{
    // Every candidate is before its stable: one key, the order kept.
    if (column == kCandidateStableColumn) return 0xFFFFFFFFu;
    return RaceHorseListView::Key(column, id);
}

// The key argument is left untouched; no column has a second key here.
bool SelectionHorseListView::SecondPassKey(int32_t, uint16_t, uint32_t&) { return false; }

int32_t RunSelectionListScreen(uint16_t* ids, const HorseSelectionSetup& setup, int32_t count, int32_t pageMode,
                               ListRowColourCallback colour)
{
    return RunListWindow<SelectionListWindow>(ids, setup, count, pageMode, colour);
}

int32_t RunHorseSelection(uint16_t* ids, int32_t windowFlags, HorseSelectionSetup& setup, int32_t pageMode,
                          ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark,
                          BrowseHook preview)
{
    const int32_t count = CountIdsBefore(ids, kCandidateEnd);
    // The caller's setup is changed in place and stays changed after the return. Without the
    // second cancel button the list gets Done and the browser its choose mode; with it, choose
    // mode is removed even if the caller passed it.
    if (!(setup.flags & kListShowCancel2)) {
        setup.flags |= kListShowDone;
        windowFlags |= kSelectionChooseMode;
    } else {
        windowFlags &= ~kSelectionChooseMode;
    }
    // Comes after the block above, so it also takes away the Done flag just set there.
    if (setup.maximumMarks == 1) setup.flags &= ~uint32_t(kListShowDone);
    int32_t result = RunSelectionListScreen(ids, setup, count, pageMode, colour);
    if (result == -1) return -1;
    while (result != kListDoneResult) {
        int32_t position = result;
        if (position >= 0 && position < count) {
            // The click marked the row; the window decides.
            g_ListMarks[position] ^= 1;
            int32_t marks = CountMarkedRows(ids, kCandidateEnd);
            const int32_t browsed =
                BrowseSelectionHorses(count, position, ids, windowFlags, int32_t(setup.pedigreeMode),
                                      int32_t(setup.overlay), preview, int32_t(setup.maximumMarks), &marks, canMark,
                                      unmark);
            if (browsed == kInfoChoose) {
                // Choosing in the browser marks the row and ends the selection without showing the
                // list again.
                g_ListMarks[position] = 1;
                break;
            }
        }
        // Set only once the first list has closed, so the first opening follows the caller's flags
        // and the later ones keep the marks and the top row.
        setup.flags |= kListKeepMarks;
        result = RunSelectionListScreen(ids, setup, count, pageMode, colour);
        if (result == -1) return -1;
    }
    // Zero is a possible result and differs from -1, which means the list was cancelled; marks are
    // not cleared here on cancelling.
    return CountMarkedRows(ids, kCandidateEnd);
}

uint32_t ChooseRaceHorse(uint16_t* ids, int32_t windowFlags, HorseSelectionSetup& setup, int32_t pageMode,
                         ListRowColourCallback colour, BrowseHook preview, BrowseCanMark canMark,
                         BrowseUnmarkNotice unmark)
{
    setup.maximumMarks = 1;
    // The callbacks are in a different order here: RunHorseSelection takes preview last, this
    // function takes it first. A negative result gives 10000, the same value that ends the id
    // array, so callers must test for it before using the id.
    if (RunHorseSelection(ids, windowFlags, setup, pageMode, colour, canMark, unmark, preview) < 0)
        return kCandidateEnd;
    return FindFirstMarkedId(ids, kCandidateEnd);
}
