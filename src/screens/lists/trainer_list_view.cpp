/*
 * Shows trainers in a sortable list and lets the player pick one or several of them.
 * TrainerListView turns a trainer id into cell texts and sort keys, and SelectionScreen sets it
 * beside panels that follow the current row. RunMultiSelect switches between this list and the
 * trainer windows opened from a clicked row until a choice, the done button or a cancel. The
 * choice itself is left in the shared g_ListMarks, from which the run functions read a position, a
 * count or an id, so it must be read before another list changes the marks.
 */
#include "screens/lists/trainer_list_view.h"

#include <algorithm>

#include "database/enum_texts.h"
#include "database/list_queries.h"
#include "database/trainers.h"
#include "framework/formatted_print.h"
#include "screens/info/info_window.h"
#include "screens/info/person_window.h"
#include "screens/info/trainer_window.h"

// Lives outside the view, which is made anew for each opening, so that a reopened list can take up
// its former state.
ListViewState g_TrainerListState;

namespace {

// The values index kTrainerListColumns, so both must keep the same order; the unused one holds
// place 6.
enum TrainerListColumn : int32_t {
    kTrainerNameColumn, kTrainerFriendshipColumn, kTrainerRegionColumn, kTrainerPolicyColumn, kTrainerWinsColumn,
    kTrainerStableColumn, kTrainerUnusedColumn, kTrainerOpeningColumn,
};

// Column 7 has no header and no cell: the opening order, by reading like column 0 but another
// column, so that the first click on the name header sorts ascending again.
const ListColumn kTrainerListColumns[8] = {
    {5392, 16, kListLongTextKey}, {5438, 6, kListNumericKey}, {5411, 10, kListNumericKey},
    {5402, 12, kListNumericKey},  {5420, 6, kListNumericKey}, {5433, 6, kListNumericKey},
    {-1, 0, kListNumericKey},     {-1, 0, kListLongTextKey},
};

// Lists columns 0 to 5 only, so the opening order in column 7 never appears on the page.
const ListPage kTrainerListPage = {
    6, {0, 1, 2, 3, 4, 5}, {20, 227, 315, 439, 589, 694}, {72, 231, 336, 468, 580, 690}, {72, 40, 40, 40, 66, 56},
    {290, 414, 554, 664}};

// Friendship and policy are kept only by the detailed table.
bool IsDetailedTrainer(uint16_t id) { return id < kTrainerCount; }

// Counting only: the player's horses in training with the trainer.
constexpr uint32_t kPlayerHorsesInTraining = 0x30000000;

// Shared by the number columns: a text returned from here lasts only until the next number is
// formatted.
char g_TrainerListCellText[32];

}  // namespace

uint32_t CountPlayerHorsesWithTrainer(uint32_t trainer)
{
    return ListManagedHorsesOfTrainer(kPlayerHorsesInTraining, trainer, nullptr);
}

TrainerListView::TrainerListView() : FamilyListView(kTrainerListColumns, kTrainerNone, 1) { pages = &kTrainerListPage; }

TrainerListView::~TrainerListView() { ListView::Close(); }

void TrainerListView::Init(const ListSetup& setup, uint16_t* idList, int32_t count, TrainerRowColourCallback rowColour)
{
    colour = rowColour;
    FamilyListView::Init(g_TrainerListState, setup, idList, count, 1, kTrainerOpeningColumn);
}

const char* TrainerListView::Text(int32_t column, uint16_t id)
{
    char* out = g_TrainerListCellText;
    const uint32_t size = sizeof g_TrainerListCellText;
    // Ids from kTrainerNone up are no trainers and give an empty cell. Those from kTrainerCount up
    // to it are trainers without details: friendship shows 0 and policy stays empty.
    if (id >= kTrainerNone) return "";
    const bool detailed = IsDetailedTrainer(id);
    switch (column) {
        case kTrainerNameColumn: return GetTrainerFullName(id);
        case kTrainerFriendshipColumn:
            FormatToBuffer(out, size, "%3w", int32_t(detailed ? GetTrainerFriendship(id) : 0));
            return out;
        case kTrainerRegionColumn: return GetRegionName(int32_t(GetTrainerRegion(id)));
        case kTrainerPolicyColumn: return detailed ? GetTrainerPolicyName(int32_t(GetTrainerPolicy(id))) : "";
        case kTrainerWinsColumn:
            FormatToBuffer(out, size, "%3d", int32_t(GetTrainerFinishCount(id, 0)));
            return out;
        case kTrainerStableColumn:
            FormatToBuffer(out, size, "%3d", int32_t(CountPlayerHorsesWithTrainer(id)));
            return out;
        default: return "";
    }
}

// The name and opening columns give the same reading, so both sort alike; the others sort by
// number through Key.
const char* TrainerListView::KeyText(int32_t column, uint16_t id)
{
    return column == kTrainerNameColumn || column == kTrainerOpeningColumn ? GetTrainerReadingKey(id) : "";
}

// Uses the same values and the same 0 for missing details as Text, so that the order agrees with
// what the cells show.
uint32_t TrainerListView::Key(int32_t column, uint16_t id)
{
    if (id >= kTrainerNone) return 0;
    const bool detailed = IsDetailedTrainer(id);
    switch (column) {
        case kTrainerFriendshipColumn: return detailed ? GetTrainerFriendship(id) : 0;
        case kTrainerRegionColumn: return GetTrainerRegion(id);
        case kTrainerPolicyColumn: return detailed ? GetTrainerPolicy(id) : 0;
        case kTrainerWinsColumn: return GetTrainerFinishCount(id, 0);
        case kTrainerStableColumn:
        case kTrainerOpeningColumn: return CountPlayerHorsesWithTrainer(id);
        default: return 0;
    }
}

// ---- The selection screen ----------------------------------------------------------------------------

ListSetup TrainerListSetup(const MultiSelectOptions& options)
{
    ListSetup setup;
    setup.flags = uint32_t(options.flags);
    // A negative limit becomes 0; the cast alone would turn -1 into 4294967295 allowed marks.
    setup.maximumMarks = uint32_t(std::max(options.maximumMarks, 0));
    setup.windowArgument = uint32_t(options.firstBrowseValue);
    setup.instant = options.secondBrowseValue == 1 ? 1 : 0;
    setup.initialSortColumn = options.initialSortColumn;
    return setup;
}

void SelectionScreen::Open(uint16_t* ids, const MultiSelectOptions& options, int32_t count,
                           TrainerRowColourCallback colour)
{
    // A screen already shown is left as it is, and no second view is made.
    if (style & kStyleShown) return;
    const ListSetup setup = TrainerListSetup(options);
    auto* view = new TrainerListView;
    view->Init(setup, ids, count, colour);
    // A kept opening shows its kept top row's trainer; a fresh one the first.
    OpenList(view, setup, kTrainerIdNone, [&](uint16_t trainer, int32_t position) {
        CreateTrainerListPanels(panels, trainer, view->GetMark(position) ? 1 : 0);
    });
}

void SelectionScreen::ShowRow(int32_t position)
{
    ShowTrainerInListPanels(panels, list->IdAt(position), list->GetMark(position) ? 1 : 0);
}

int32_t RunSelectionScreen(uint16_t* ids, MultiSelectOptions& options, int32_t count, TrainerRowColourCallback colour)
{
    SelectionScreen screen;
    screen.Open(ids, options, count, colour);
    return RunFamilyListWindow(screen);
}

// Gives a position in ids, not a trainer id, or -1 when cancelled.
int32_t RunSingleSelect(uint16_t* ids, MultiSelectOptions& options, TrainerRowColourCallback colour)
{
    if (RunSelectionScreen(ids, options, CountListIds(ids), colour) == -1) return -1;
    return FirstMarkedPosition(ids);
}

// Changes the caller's options: the button flags set here, and kSelectKeep after a return to the
// list, are still there afterwards. The result is the number of marked rows, or -1 on cancel.
int32_t RunMultiSelect(uint16_t* ids, int32_t browseFlags, MultiSelectOptions& options, TrainerRowColourCallback colour)
{
    const int32_t n = CountListIds(ids);
    if (options.flags & kSelectNoDone) {
        browseFlags &= ~kBrowseChoose;
    } else {
        options.flags |= kSelectDone;
        browseFlags |= kBrowseChoose;
    }
    // With one mark allowed, choosing in the trainer window already ends the selection, so the
    // list needs no done button.
    if (options.maximumMarks == 1) options.flags &= ~kSelectDone;
    // A list with neither a cancel nor a done button could not be left but by choosing: it gets
    // the cancel button.
    if (!(options.flags & (kListShowCancel | kSelectNoDone | kSelectDone))) options.flags |= kListShowCancel;
    int32_t result = RunSelectionScreen(ids, options, n, colour);
    if (result == -1) return -1;
    // A result other than the done value is the clicked row; its trainer window opens, and unless
    // the trainer is chosen there the list comes back.
    while (result != kListDoneResult) {
        int32_t position = result;
        if (position >= 0 && position < n) {
            // The click marked the row; marking is the window's choice.
            g_ListMarks[position] = 0;
            int32_t marked = CountMarked(ids);
            const int32_t browsed =
                BrowseTrainerWindows(n, position, ids, browseFlags | kPersonCloseIcon | kPersonPrevious | kPersonNext,
                                     options.secondBrowseValue == 1 ? 1 : 0, options.maximumMarks, &marked);
            if (browsed == kInfoChoose) {
                // Sets again the mark taken away before browsing, so that the count and
                // FirstMarkedId find the chosen trainer.
                g_ListMarks[position] = 1;
                break;
            }
        }
        // Makes the next opening a kept one, which returns the player to the same place in the
        // list instead of a fresh start.
        options.flags |= kSelectKeep;
        result = RunSelectionScreen(ids, options, n, colour);
        if (result == -1) return -1;
    }
    return CountMarked(ids);
}

uint32_t ChooseTrainerFromList(uint16_t* trainers, int32_t browseFlags, MultiSelectOptions& options,
                               TrainerRowColourCallback colour)
{
    // Written into the caller's options; with a limit of one, the first marked id is the whole
    // answer.
    options.maximumMarks = 1;
    if (RunMultiSelect(trainers, browseFlags, options, colour) == -1) return kTrainerIdNone;
    return FirstMarkedId(trainers);
}
