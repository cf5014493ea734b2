/*
 * Shows jockeys as a sortable table with panels for the highlighted one, and wraps it in calls
 * that return a marked row, a number of marks or a chosen id. JockeyListView supplies cell texts
 * and sort keys to the shared list code, while JockeyListWindow holds the view and keeps the
 * panels on the highlighted row. The mode picks the page of columns and the header's stamp.
 * Sorting reorders the caller's id array in place, so a returned row refers to the array as it
 * stands afterwards. That array must end with an id of 400 or more.
 */
#include "screens/lists/jockey_list.h"

#include <algorithm>

#include "database/enum_texts.h"
#include "database/jockeys.h"
#include "framework/formatted_print.h"
#include "screens/info/jockey_window.h"
#include "screens/info/person_window.h"

// One state serves all openings of this list: with kListKeepMarks an opening continues from it,
// otherwise Init overwrites it.
ListViewState g_JockeyListState;

namespace {

// These values index kJockeyListColumns, fill the page tables and select the cases of Text and
// Key, so a new column needs an entry in all of them.
enum JockeyListColumn : int32_t {
    kJockeyNameColumn, kJockeyAgeColumn, kJockeyFriendshipColumn, kJockeyRegionColumn, kJockeyYearWinsColumn,
    kJockeyCareerWinsColumn, kJockeyRunningColumn, kJockeyStalkingColumn, kJockeyClosingColumn,
    kJockeyVenueColumn, kJockeyStatusColumn,
};

// The entries stand in the order of the enum. Only the name sorts by text; the others sort by the
// number from Key, even where the cell shows a word, as the region and the venue do.
const ListColumn kJockeyListColumns[11] = {
    {5393, 16, kListLongTextKey}, {5403, 4, kListNumericKey},  {5438, 6, kListNumericKey},
    {5410, 10, kListNumericKey},  {5421, 6, kListNumericKey},  {5434, 6, kListNumericKey},
    {5441, 2, kListNumericKey},   {5442, 2, kListNumericKey},  {5443, 2, kListNumericKey},
    {5436, 4, kListNumericKey},   {5437, 6, kListNumericKey},
};

// One page per mode: the friendship column, where each jockey rides this week, the year's change.
const ListPage kJockeyListPages[3] = {
    {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {20, 223, 277, 343, 445, 526, 615, 673, 731},
     {80, 218, 281, 362, 441, 515, 603, 661, 719}, {56, 40, 40, 40, 56, 70, 40, 40, 40},
     {264, 330, 428, 502, 590, 648, 706}},
    {9, {0, 1, 3, 9, 4, 5, 6, 7, 8}, {20, 220, 272, 385, 454, 533, 620, 676, 732},
     {80, 216, 292, 365, 450, 522, 608, 664, 720}, {56, 40, 40, 72, 56, 70, 40, 40, 40},
     {260, 356, 438, 510, 596, 652, 708}},
    {9, {0, 1, 10, 3, 4, 5, 6, 7, 8}, {20, 223, 277, 343, 445, 526, 615, 673, 731},
     {80, 218, 281, 362, 441, 515, 603, 661, 719}, {56, 40, 40, 40, 56, 70, 40, 40, 40},
     {264, 330, 428, 502, 590, 648, 706}},
};

// Used when the setup's initialSortColumn is -1.
constexpr int32_t kJockeyListDefaultSort = kJockeyNameColumn;
// Only the detailed table keeps age, friendship, career wins and the year's change.
constexpr uint32_t kJockeyListDetailed = 240;

// One buffer serves all formatted cells, so a returned text holds only until the next formatted
// cell is made.
char g_JockeyListCellText[32];

bool IsDetailedJockey(uint16_t id) { return id < kJockeyListDetailed; }

}  // namespace

JockeyListView::JockeyListView() : FamilyListView(kJockeyListColumns, kJockeyListEnd, 1) {}

JockeyListView::~JockeyListView() { ListView::Close(); }

void JockeyListView::Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
                          ListRowColourCallback rowColour)
{
    // Clamped because the mode indexes kJockeyListPages: 7 becomes 2 and -1 becomes 0.
    mode = std::clamp(listMode, kJockeyListGeneral, kJockeyListNews);
    colour = rowColour;
    pages = &kJockeyListPages[mode];
    // Comes last, since it ends by opening the list, which needs the page and the row colours
    // already set.
    FamilyListView::Init(g_JockeyListState, setup, idList, count, 1, kJockeyListDefaultSort);
}

const char* JockeyListView::Text(int32_t column, uint16_t id)
{
    char* out = g_JockeyListCellText;
    const uint32_t size = sizeof g_JockeyListCellText;
    // Ids from 400 up are stopped here, before they reach the jockey lookups.
    if (id >= kJockeyListEnd) return "";
    const bool detailed = IsDetailedJockey(id);
    switch (column) {
        case kJockeyNameColumn: return GetJockeyFullName(id);
        case kJockeyAgeColumn:
            // Id 239 still shows an age, while 240 and above show dashes, and Key gives them 0.
            if (!detailed) return "－－";
            FormatToBuffer(out, size, "%w", int32_t(GetJockeyAge(id)));
            return out;
        case kJockeyFriendshipColumn:
            // Jockeys outside the detailed table show 0 here instead of dashes.
            FormatToBuffer(out, size, "%3w", int32_t(detailed ? GetJockeyFriendship(id) : 0));
            return out;
        case kJockeyRegionColumn: return GetRegionName(int32_t(GetJockeyRegion(id)));
        case kJockeyYearWinsColumn:
            FormatToBuffer(out, size, "%3d", int32_t(GetJockeyFinishCount(id, 0)));
            return out;
        case kJockeyCareerWinsColumn:
            if (!detailed) return "-----";
            FormatToBuffer(out, size, "%5d", int32_t(GetJockeyCareerWins(id)));
            return out;
        case kJockeyRunningColumn: return GetJockeyAbility0MarkText(id);
        case kJockeyStalkingColumn: return GetJockeyAbility1MarkText(id);
        case kJockeyClosingColumn: return GetJockeyAbility2MarkText(id);
        case kJockeyVenueColumn: return GetJockeyCurrentVenueText(id);
        case kJockeyStatusColumn: return detailed ? GetJockeyStatusName(int32_t(GetJockeyYearChange(id))) : "";
        default: return "";
    }
}

const char* JockeyListView::KeyText(int32_t column, uint16_t id)
{
    // The cell shows the full name, but the order follows the reading key.
    return column == kJockeyNameColumn ? GetJockeyReadingKey(id) : "";
}

uint32_t JockeyListView::Key(int32_t column, uint16_t id)
{
    if (id >= kJockeyListEnd) return 0;
    // Jockeys without detailed data get key 0, the lowest an unsigned key can be, so they gather
    // at one end of the sorted list together with detailed jockeys whose value really is 0.
    const bool detailed = IsDetailedJockey(id);
    switch (column) {
        case kJockeyAgeColumn: return detailed ? GetJockeyAge(id) : 0;
        case kJockeyFriendshipColumn: return detailed ? GetJockeyFriendship(id) : 0;
        case kJockeyRegionColumn: return GetJockeyRegion(id);
        case kJockeyYearWinsColumn: return GetJockeyFinishCount(id, 0);
        case kJockeyCareerWinsColumn: return detailed ? GetJockeyCareerWins(id) : 0;
        case kJockeyRunningColumn: return GetJockeyAbility0Mark(id);
        case kJockeyStalkingColumn: return GetJockeyAbility1Mark(id);
        case kJockeyClosingColumn: return GetJockeyAbility2Mark(id);
        case kJockeyVenueColumn: return GetJockeyCurrentVenue(id);
        case kJockeyStatusColumn: return detailed ? GetJockeyYearChange(id) : 0;
        default: return 0;
    }
}

// ---- The window --------------------------------------------------------------------------------------

int32_t JockeyListWindow::StampAt(int32_t position) const
{
    // A position outside the list gives 0xFFFF from IdAt, which is not below 400 either, so a
    // missing list and a bad position both end in stamp 4 in news mode.
    const uint16_t jockey = list ? list->IdAt(position) : kJockeyListEnd;
    if (mode == kJockeyListNews) return jockey < kJockeyListEnd ? int32_t(GetJockeyYearChange(jockey)) : 4;
    return list && list->GetMark(position) ? 3 : 4;
}

void JockeyListWindow::Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t listMode,
                            ListRowColourCallback colour)
{
    // Must come before the view is created: OpenWith returns on the same condition without storing
    // the view, and nothing would then delete it.
    if (style & kStyleShown) return;
    auto* view = new JockeyListView;
    view->Init(setup, ids, count, listMode, colour);
    // Takes the clamped mode, not the argument, and does so before OpenList because StampAt reads
    // it in the callback.
    mode = view->mode;
    // A kept opening shows its kept top row's jockey; a fresh one the first.
    OpenList(view, setup, kJockeyListEnd, [&](uint16_t jockey, int32_t position) {
        CreateJockeyListPanels(panels, jockey, StampAt(position));
    });
}

void JockeyListWindow::ShowRow(int32_t position)
{
    // Expects an open list and a valid row; OnTick checks both before calling.
    ShowJockeyInListPanels(panels, list->IdAt(position), StampAt(position));
}

int32_t RunJockeyListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                            ListRowColourCallback colour)
{
    return RunListWindow<JockeyListWindow>(ids, setup, count, mode, colour);
}

// ---- Runs and marks ------------------------------------------------------------------------------------

int32_t RunJockeyList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour)
{
    // Counted from the terminator, so {12, 57, 400} gives 2.
    const int32_t count = CountIdsBefore(ids, kJockeyListEnd);
    // The window's result matters only as cancelled or not; the row itself is read from the marks.
    // A list closed with nothing marked therefore also gives -1.
    return FirstMarkedRowOfRun(RunJockeyListWindow(ids, setup, count, mode, colour), ids, kJockeyListEnd);
}

int32_t BrowseJockeyList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                         ListRowColourCallback colour, BrowseHook hook)
{
    // Counted once for every reopening: sorting reorders the ids but adds and drops none.
    const int32_t count = CountIdsBefore(ids, kJockeyListEnd);
    // A list with neither a cancel nor a done button could not be left but by choosing: it gets
    // the cancel button.
    return BrowseFamilyList(
        ids, kJockeyListEnd, browseFlags, kPersonJockeyChoose, kListShowCancel, setup,
        [&](const ListSetup& s) { return RunJockeyListWindow(ids, s, count, mode, colour); },
        [&](int32_t, int32_t& position, int32_t flags, int32_t* marked) {
            // Position is passed by reference, so the jockey window works on the browse's own row.
            // The close icon and both arrows are added whatever flags the caller gave.
            return BrowseJockeyWindows(count, position, ids, flags | kPersonCloseIcon | kPersonPrevious | kPersonNext,
                                       int32_t(setup.instant), hook, int32_t(setup.maximumMarks), marked);
        });
}

uint16_t ChooseJockeyFromList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                              ListRowColourCallback colour, BrowseHook hook)
{
    // Written into the caller's setup, where it remains after the return. With one mark at most,
    // the first marked id is the choice.
    setup.maximumMarks = 1;
    return ChosenIdOfBrowse(BrowseJockeyList(ids, browseFlags, setup, mode, colour, hook), ids, kJockeyListEnd);
}

int32_t BrowseJockeyListSingle(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                               ListRowColourCallback colour, BrowseHook hook)
{
    // Assigned, not added: whatever flags the caller had set are replaced, and the change stays in
    // its setup.
    setup.flags = kListShowCancel2;
    setup.maximumMarks = 1;
    return BrowseJockeyList(ids, browseFlags, setup, mode, colour, hook);
}
