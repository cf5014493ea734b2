/*
 * Shows farms in a sortable table and keeps the panels above it on the farm of the current row.
 * RunFarmList counts the ids, runs the window and turns its result into a row for the caller.
 * While it runs, the view supplies two separate things for each cell, the text to print and the
 * value to sort by, and the two can differ. The player's own farm is singled out in both. The
 * column numbers, the column table and the order of the panels have to agree with one another.
 */
#include "screens/lists/farm_list.h"

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/list_queries.h"
#include "framework/formatted_print.h"
#include "screens/info/farm_window.h"

// Kept outside the view, which is made anew at each opening, so that the list's state lasts from
// one opening to the next.
ListViewState g_FarmListState;

namespace {

// These values index kFarmListColumns, so both must keep the same order. The two text columns sort
// through KeyText, the four numeric ones through Key.
enum FarmListColumn : int32_t {
    kFarmNameColumn, kFarmManagerColumn, kFarmRatingColumn, kFarmLocationColumn, kFarmStallionsColumn,
    kFarmMaresColumn,
};

// The location keeps its limit of 116 bytes: a location's name never comes near it.
const ListColumn kFarmListColumns[6] = {
    {5390, 22, kListLongTextKey}, {5400, 16, kListLongTextKey}, {5438, 6, kListNumericKey},
    {5408, 116, kListNumericKey}, {5417, 6, kListNumericKey},  {5431, 6, kListNumericKey},
};

const ListPage kFarmListPage = {
    6, {0, 1, 2, 3, 4, 5}, {20, 228, 390, 470, 591, 691}, {80, 264, 394, 482, 586, 680}, {56, 56, 40, 56, 58, 70},
    {372, 448, 564, 658}};

// Farms from this id on have no rating looked up: they show 0 and sort as 0.
constexpr uint32_t kFarmListDetailed = 48;
// The largest 32-bit value, so the player's farm sorts beyond the others.
constexpr uint32_t kFarmListPlayerKey = 0xFFFFFFFFu;

// Shared by the three number columns, so a text returned from it holds only until the next one is
// formatted.
char g_FarmListCell[32];

}  // namespace

FarmListView::FarmListView() : PersonListView(kFarmListColumns, kFarmListEnd, kFarmListPage, g_FarmListState) {}

bool FarmListView::IsPlayersRow(uint16_t id) const { return id == kPlayerFarm; }

const char* FarmListView::Text(int32_t column, uint16_t id)
{
    char* out = g_FarmListCell;
    const uint32_t size = sizeof g_FarmListCell;
    if (id >= kFarmListEnd) return "";
    switch (column) {
        case kFarmNameColumn: return GetFarmNameWithShortSuffix(id);
        case kFarmManagerColumn: return GetFarmManagerName(GetFarmManager(id));
        case kFarmRatingColumn:
            if (id == kPlayerFarm) return "－－－";
            FormatToBuffer(out, size, "%3w", id < kFarmListDetailed ? int32_t(GetFarmRating(id)) : 0);
            return out;
        case kFarmLocationColumn: return GetFarmLocationName(id);
        case kFarmStallionsColumn:
            // Just the number returned is wanted here, so no array is passed for the ids.
            FormatToBuffer(out, size, "%3d", int32_t(ListStallionsAtFarm(0, id, nullptr)));
            return out;
        case kFarmMaresColumn:
            FormatToBuffer(out, size, "%3d", int32_t(ListBroodmaresAtFarm(0, id, nullptr)));
            return out;
        default: return "";
    }
}

// Names sort by their packed form and managers by their reading, not by the text shown in the
// cell.
const char* FarmListView::KeyText(int32_t column, uint16_t id)
{
    if (column == kFarmNameColumn) return GetFarmPackedName(id);
    if (column == kFarmManagerColumn) return GetFarmManagerReading(GetFarmManager(id));
    return "";
}

uint32_t FarmListView::Key(int32_t column, uint16_t id)
{
    if (id >= kFarmListEnd) return 0;
    switch (column) {
        case kFarmRatingColumn:
            if (id == kPlayerFarm) return kFarmListPlayerKey;
            return id < kFarmListDetailed ? GetFarmRating(id) : 0;
        case kFarmLocationColumn: return GetFarmLocation(id);
        case kFarmStallionsColumn: return ListStallionsAtFarm(0, id, nullptr);
        case kFarmMaresColumn: return ListBroodmaresAtFarm(0, id, nullptr);
        default: return 0;
    }
}

// For the two text columns the player's farm gets the top key and all others get 0, so this key
// separates that one farm and says nothing about the rest.
bool FarmListView::SecondPassKey(int32_t column, uint16_t id, uint32_t& key)
{
    if (column != kFarmNameColumn && column != kFarmManagerColumn) return false;
    key = id == kPlayerFarm ? kFarmListPlayerKey : 0;
    return true;
}

void FarmListWindow::Open(uint16_t* ids, const ListSetup& setup, int32_t count, ListRowColourCallback colour)
{
    // A window already shown is left alone, before a second view and set of panels are allocated.
    if (style & kStyleShown) return;
    auto* view = new FarmListView;
    view->Init(setup, ids, count, colour);
    // The header first: the panels are made in their order on the screen.
    auto* header = new FarmHeaderPanel(0);
    // The header is made in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated. Within the braces the order is left to right.
    OpenPersonList(view, setup, kFarmListEnd, header,
                   {new FarmNamePanel, new FarmRecordPanel, new FarmStockPanel});
}

// The casts are unchecked and rely on the order given in Open: header, name, record, stock.
void FarmListWindow::ShowRow(int32_t position)
{
    const uint16_t farm = list->IdAt(position);
    static_cast<PersonHeaderPanel*>(panels[0])->SetIdAndStamp(farm, MarkAt(position));
    static_cast<InfoPanel*>(panels[1])->SetId(farm);
    static_cast<FarmRecordPanel*>(panels[2])->SetIdIfChanged(farm);
    static_cast<FarmStockPanel*>(panels[3])->SetIdIfChanged(farm);
}

int32_t RunFarmListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, ListRowColourCallback colour)
{
    return RunListWindow<FarmListWindow>(ids, setup, count, colour);
}

int32_t RunFarmList(uint16_t* ids, ListSetup& setup, ListRowColourCallback colour)
{
    // The ids must end with kFarmListEnd, since the row count is found by looking for it.
    const int32_t result = RunFarmListWindow(ids, setup, CountIdsBefore(ids, kFarmListEnd), colour);
    return FirstMarkedRowOfRun(result, ids, kFarmListEnd);
}
