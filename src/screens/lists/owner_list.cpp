/*
 * Shows owners as a sortable table and lets the caller pick one or browse them. A run builds a
 * window on the stack; its Open creates the view, sorts it from the kept state and hangs four
 * panels over it, and the modal loop then gives back a row, a done result or -1. The view answers
 * the shared list code with cell texts and with sort keys that may differ from what is shown.
 * Browsing repeats such runs, opening the owner window on each clicked row in between.
 */
#include "screens/lists/owner_list.h"

#include <algorithm>

#include "database/farms.h"
#include "database/owners.h"
#include "framework/formatted_print.h"
#include "screens/info/owner_window.h"
#include "screens/info/person_window.h"
#include "ui/multi_select.h"

ListViewState g_OwnerListState;

namespace {

// The values index kOwnerListColumns and are the column numbers in kOwnerListPage, so a new or
// moved column has to change all three together.
enum OwnerListColumn : int32_t {
    kOwnerNameColumn, kOwnerFriendshipColumn, kOwnerFarmColumn, kOwnerPrizeColumn, kOwnerFameColumn, kOwnerG1Column,
};

const ListColumn kOwnerListColumns[6] = {
    {5391, 16, kListLongTextKey}, {5438, 6, kListNumericKey},  {5401, 22, kListLongTextKey},
    {5409, 13, kListNumericKey},  {5419, 6, kListNumericKey},  {5432, 6, kListNumericKey},
};

// Six columns take four dividers: none stands between the name text at 20 and the friendship text
// at 218, and the first, at 272, lies before the farm text at 290.
const ListPage kOwnerListPage = {
    6, {0, 1, 2, 3, 4, 5}, {20, 218, 290, 490, 618, 706}, {80, 222, 342, 482, 622, 694}, {56, 40, 72, 120, 40, 60},
    {272, 476, 600, 676}};

// Ids from 58 to 237 show and sort as 0 in the friendship, fame and G1 columns without their
// getters being called; prize money and farm are read for every id below 238.
constexpr uint32_t kOwnerListDetailed = 58;
// Unsigned keys: the player's -1 and the club's -2 come before every other on the first click.
constexpr uint32_t kOwnerListPlayerKey = 0xFFFFFFFFu, kOwnerListClubKey = 0xFFFFFFFEu;

// One buffer serves all formatted cells, so a returned text holds only until the next formatted
// cell is asked for.
char g_OwnerListCell[48];

bool OwnerListIsPlayerOrClub(uint32_t owner) { return IsPlayerOwner(owner) || IsPlayerClubOwner(owner); }

}  // namespace

// ---- The view ------------------------------------------------------------------------------------------

void PersonListView::Init(const ListSetup& setup, uint16_t* idList, int32_t count, ListRowColourCallback rowColour)
{
    colour = rowColour;
    FamilyListView::Init(kept_, setup, idList, count, 1, 0);
}

// The caller's callback decides alone when there is one. Otherwise a mark outranks the player's
// colour, so a marked player's row looks like any other marked row.
uint16_t PersonListView::RowColour(uint16_t mark, int32_t row)
{
    if (colour) return FamilyListView::RowColour(mark, row);
    if (!mark && IsPlayersRow(IdAt(row))) return kPersonListRowColour;
    return ListView::RowColour(mark, row);
}

OwnerListView::OwnerListView() : PersonListView(kOwnerListColumns, kOwnerListEnd, kOwnerListPage, g_OwnerListState) {}

bool OwnerListView::IsPlayersRow(uint16_t id) const { return OwnerListIsPlayerOrClub(id); }

const char* OwnerListView::Text(int32_t column, uint16_t id)
{
    char* out = g_OwnerListCell;
    const uint32_t size = sizeof g_OwnerListCell;
    // This check stands before the switch because the getters below are indexed by owner id; 238
    // itself is the "none" id.
    if (id >= kOwnerListEnd) return "";
    const bool detailed = id < kOwnerListDetailed;
    switch (column) {
        case kOwnerNameColumn: return GetOwnerDisplayName(id);
        case kOwnerFriendshipColumn:
            if (OwnerListIsPlayerOrClub(id)) return "－－－";
            FormatToBuffer(out, size, "%3w", detailed ? int32_t(GetOwnerFriendship(id)) : 0);
            return out;
        case kOwnerFarmColumn: {
            const uint32_t farm = GetOwnerFarm(id);
            return farm < kFarmNone ? GetFarmNameWithShortSuffix(farm) : "－－－－－－－－－－";
        }
        case kOwnerPrizeColumn: FormatToBuffer(out, size, "%11k円", int32_t(GetOwnerPrizeMoney(id))); return out;
        case kOwnerFameColumn:
            FormatToBuffer(out, size, "%6d", detailed ? int32_t(GetOwnerFame(id)) : 0);
            return out;
        case kOwnerG1Column:
            FormatToBuffer(out, size, "%6d", detailed ? int32_t(GetOwnerG1Wins(id)) : 0);
            return out;
        default: return "";
    }
}

// The keys are not the texts shown: names sort by their reading and farms by their packed name. An
// owner without a farm gives an empty key, which comes before every other text in ascending order.
const char* OwnerListView::KeyText(int32_t column, uint16_t id)
{
    if (column == kOwnerNameColumn) return GetOwnerReading(id);
    if (column == kOwnerFarmColumn) {
        const uint32_t farm = GetOwnerFarm(id);
        return farm < kFarmNone ? GetFarmPackedName(farm) : "";
    }
    return "";
}

// Must agree with Text on which ids count as 0. On a first click on friendship the order is the
// player, the club, then for example 80, 35 and 0.
uint32_t OwnerListView::Key(int32_t column, uint16_t id)
{
    if (id >= kOwnerListEnd) return 0;
    const bool detailed = id < kOwnerListDetailed;
    switch (column) {
        case kOwnerFriendshipColumn:
            if (IsPlayerOwner(id)) return kOwnerListPlayerKey;
            if (IsPlayerClubOwner(id)) return kOwnerListClubKey;
            return detailed ? GetOwnerFriendship(id) : 0;
        case kOwnerPrizeColumn: return GetOwnerPrizeMoney(id);
        case kOwnerFameColumn: return detailed ? GetOwnerFame(id) : 0;
        case kOwnerG1Column: return detailed ? GetOwnerG1Wins(id) : 0;
        default: return 0;
    }
}

// Lifts the player's rows to the top after the text sort. All other rows share key 0, so their
// text order lasts only as long as the numeric pass leaves equal keys in place.
bool OwnerListView::SecondPassKey(int32_t column, uint16_t id, uint32_t& key)
{
    if (column == kOwnerNameColumn) {
        key = IsPlayerOwner(id) ? kOwnerListPlayerKey : IsPlayerClubOwner(id) ? kOwnerListClubKey : 0;
        return true;
    }
    if (column == kOwnerFarmColumn) {
        // The range test comes first so that GetOwnerFarm is not called for an id outside the
        // table.
        key = id < kOwnerListEnd && GetOwnerFarm(id) == kPlayerFarm ? kOwnerListPlayerKey : 0;
        return true;
    }
    return false;
}

// ---- The window ---------------------------------------------------------------------------------------

void PersonListWindow::OpenPersonList(FamilyListView* view, const ListSetup& setup, uint16_t none,
                                      PersonHeaderPanel* header, InfoPanel* const (&below)[3])
{
    // OpenList calls this after it has set `list` and before the window is shown, so the fields
    // are set directly. For an empty list the id is `none` and the position 0. ShowRow relies on
    // the header being panel 0 and the others 1 to 3.
    OpenList(view, setup, none, [&](uint16_t id, int32_t position) {
        header->entity = id;
        header->stamp = view->GetMark(position) ? 1 : 0;
        panels[0] = header;
        for (int i = 0; i < 3; ++i) {
            below[i]->entity = id;
            panels[i + 1] = below[i];
        }
    });
}

void OwnerListWindow::Open(uint16_t* ids, const ListSetup& setup, int32_t count, ListRowColourCallback colour)
{
    // A second Open on a shown window would overwrite the list and panel pointers it still has to
    // delete in Close.
    if (style & kStyleShown) return;
    auto* view = new OwnerListView;
    // The view has to be filled before OpenPersonList, which reads its row count, top row and ids
    // to choose the entity for the panels.
    view->Init(setup, ids, count, colour);
    // The header first: the panels are made in their order on the screen.
    auto* header = new OwnerHeaderPanel(0);
    OpenPersonList(view, setup, kOwnerListEnd, header,
                   {new OwnerNamePanel, new OwnerRecordPanel, new OwnerFamePanel});
}

// The casts hold because OpenPersonList put a PersonHeaderPanel first and InfoPanels in the next
// three places.
void OwnerListWindow::ShowRow(int32_t position)
{
    const uint16_t owner = list->IdAt(position);
    static_cast<PersonHeaderPanel*>(panels[0])->SetIdAndStamp(owner, MarkAt(position));
    for (int i = 1; i < 4; ++i) static_cast<InfoPanel*>(panels[i])->SetId(owner);
}

int32_t RunOwnerListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, ListRowColourCallback colour)
{
    return RunListWindow<OwnerListWindow>(ids, setup, count, colour);
}

int32_t RunOwnerList(uint16_t* ids, ListSetup& setup, ListRowColourCallback colour)
{
    // The run's result only tells whether it was cancelled; the position returned is that of the
    // lowest marked row.
    const int32_t result = RunOwnerListWindow(ids, setup, CountIdsBefore(ids, kOwnerListEnd), colour);
    return FirstMarkedRowOfRun(result, ids, kOwnerListEnd);
}

int32_t BrowseOwnerList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, ListRowColourCallback colour,
                        BrowseHook hook)
{
    const int32_t count = CountIdsBefore(ids, kOwnerListEnd);
    // The position is taken by reference, so a change made to it while browsing decides which row
    // BrowseFamilyList marks after a choice. The 0 means that no fallback cancel button is added.
    return BrowseFamilyList(
        ids, kOwnerListEnd, browseFlags, kPersonChoose, 0, setup,
        [&](const ListSetup& s) { return RunOwnerListWindow(ids, s, count, colour); },
        [&](int32_t, int32_t& position, int32_t flags, int32_t* marked) {
            return BrowseOwnerWindows(count, position, ids, flags | kPersonCloseIcon | kPersonPrevious | kPersonNext,
                                      int32_t(setup.instant), hook, int32_t(setup.maximumMarks), marked);
        });
}

int32_t BrowseOwnerListSingle(uint16_t* ids, int32_t browseFlags, ListSetup& setup, ListRowColourCallback colour,
                              BrowseHook hook)
{
    // Assigned, not added: this also drops the kListKeepMarks that an earlier browse left in the
    // caller's setup, so the list opens fresh. The cancel flag in turn makes BrowseFamilyList
    // clear kPersonChoose.
    setup.flags = kListShowCancel2;
    setup.maximumMarks = 1;
    return BrowseOwnerList(ids, browseFlags, setup, colour, hook);
}
