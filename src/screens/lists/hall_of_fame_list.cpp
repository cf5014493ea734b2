/*
 * Lists the hall of fame's horses and lets the player open their cards from it.
 * BrowseHallOfFameList runs the list window, shows the card of a clicked row, and opens the list
 * again until a card is selected or the list is finished or cancelled. Marks live in the slot
 * array the caller passes in, so they carry over from one round to the next. Sorting goes by
 * number for all columns but the name, which is compared through a table set only for the length
 * of the sort.
 */
#include "screens/lists/hall_of_fame_list.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "database/hall_of_fame.h"
#include "database/merge_sorter.h"
#include "framework/display_context.h"
#include "framework/utility.h"
#include "screens/info/hall_of_fame_card.h"
#include "ui/multi_select.h"

ListViewState g_HallOfFameListState;

namespace {

// Twenty bytes of name and a closing zero.
constexpr int32_t kHofListKeySize = 21;
constexpr uint16_t kHofListDim = 0x0842;

// The name sorts by its own code (below); the others by their numbers.
const ListColumn kHofListColumns[5] = {
    {5394, 18, kListShortTextKey}, {5405, 28, kListNumericKey}, {5414, 8, kListNumericKey},
    {5423, 15, kListNumericKey},   {5432, 12, kListNumericKey},
};
const ListPage kHofListPage = {
    5, {0, 1, 2, 3, 4}, {20, 219, 466, 553, 702}, {72, 310, 486, 593, 696}, {72, 40, 24, 40, 60}, {451, 538, 681}};

}  // namespace

const char* HallOfFameStatueText(uint32_t kind)
{
    // One buffer for all calls, so the text holds only until the next call. A kind without a
    // material name gives an empty text.
    static char text[16];
    const char* material = GetMedalName(kind);
    if (!material[0]) return "";
    std::snprintf(text, sizeof text, "%sの像", material);
    return text;
}

HallOfFameListView::HallOfFameListView(uint16_t* slotIds, int32_t count, const HallOfFameListSetup& setup)
    : FamilyListView(kHofListColumns, kHallOfFameNone)
{
    pages = &kHofListPage;
    Init(g_HallOfFameListState, setup, slotIds, count, 1, kHallOfFameNameColumn);
}

HallOfFameListView::~HallOfFameListView() { ListView::Close(); }

const char* HallOfFameListView::Text(int32_t column, uint16_t slot)
{
    // Shared by the career and G1 columns, so each result has to be used before the next is asked
    // for.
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

uint32_t HallOfFameListView::Key(int32_t column, uint16_t slot)
{
    switch (column) {
        case kHallOfFameTitleColumn: return GetHallOfFameTitleIndex(slot);
        case kHallOfFameStatueColumn: return GetHallOfFameMedal(slot);
        // Packs the four counts into one number, a byte each, with wins weighing most. The last is
        // turned round so that fewer unplaced runs rank higher: 10-5-3-2 gives 0x0A0503FD. It
        // orders correctly as long as each count fits in a byte.
        case kHallOfFameCareerColumn:
            return ((GetHallOfFameWins(slot) * 256 + GetHallOfFameSeconds(slot)) * 256 + GetHallOfFameThirds(slot)) * 256 +
                   (255 - GetHallOfFameOthers(slot));
        case kHallOfFameG1Column: return GetHallOfFameG1Wins(slot);
        default: return 0;
    }
}

void HallOfFameListView::Sort(int32_t column)
{
    if (column != kHallOfFameNameColumn) {
        FamilyListView::Sort(column);
        return;
    }
    const uint32_t n = uint32_t(view.rowCount);
    if (n < 2) return;
    WaitButtonsReleased(osWindow);
    // The name's own code bytes, one key per slot (the slot is the key's number).
    std::vector<uint32_t> keys(n);
    // One row per slot, found by slot number, with an extra row at the end for entries that have
    // no record. All bytes start at 0, so whatever a name does not fill stays 0.
    std::vector<uint8_t> names(size_t(kHallOfFameCount + 1) * kHofListKeySize, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t slot = ValidHallOfFameSlot(ids[i]);
        keys[i] = slot;
        uint8_t* key = &names[size_t(slot) * kHofListKeySize];
        if (slot >= kHallOfFameCount) {
            // Fills all but the last byte, which stays 0 as the end of the key.
            std::memset(key, 0xFF, kHofListKeySize - 1);
            continue;
        }
        std::memcpy(key, GetHallOfFameRecord(slot) + kHallOfFameHorseNameOffset, kHallOfFameHorseNameSize);
    }
    // The comparison gets only slot numbers and finds the names through this table, so it must be
    // set before the sort. It is cleared afterwards because `names` is gone once the method
    // returns.
    SetNameCompareTable(names.data());
    // The ids and their marks are moved along with the keys, so each mark stays with its horse.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids, view.marks, n, view.descending ? 0 : 1,
                                                 CompareNames21);
    ClearNameCompareTable();
}

// ---- The list window ------------------------------------------------------------------------------------

void HallOfFameListWindow::Open(uint16_t* ids, const HallOfFameListSetup& setup, int32_t count)
{
    // Returns before a view is allocated if the window is already shown.
    if (style & kStyleShown) return;
    windowArgument = setup.windowArgument;
    OpenWith(new HallOfFameListView(ids, count, setup), setup.instant);
}

void HallOfFameListWindow::Draw() { FillRect(0, 0, w, h, 0, 0, instant ? kHofListDim : 0); }

int32_t RunHallOfFameListWindow(uint16_t* slotIds, HallOfFameListSetup& setup, int32_t count)
{
    return RunListWindow<HallOfFameListWindow>(slotIds, setup, count);
}

int32_t BrowseHallOfFameList(uint16_t* slotIds, HallOfFameListSetup& setup)
{
    const int32_t count = CountIdsBefore(slotIds, kHallOfFameNone);
    // The caller's setup is changed here and in the loop below, and the added flags remain in it
    // after the return.
    if (!(setup.flags & kListShowCancel2)) setup.flags |= kListShowDone;
    for (;;) {
        const int32_t result = RunHallOfFameListWindow(slotIds, setup, count);
        // A cancel is passed on as -1, apart from a finished list with no marks, which gives 0.
        if (result == -1) return -1;
        // Done, or a result that is no row, ends the browse. The test also guards the use of the
        // result as an index below.
        if (result == kListDoneResult || result < 0 || result >= count)
            return CountMarkedRows(slotIds, kHallOfFameNone);
        // The row's mark, set by its click, stays: a select keeps it, and a single-choice list
        // clears it when it opens again.
        if (ShowHallOfFameCard(slotIds[result], kHallOfFameListCardFlags) == kHallOfFameCardSelected)
            return CountMarkedRows(slotIds, kHallOfFameNone);
        // Set only after the first round, so the first opening follows the caller's own flags.
        setup.flags |= kListKeepMarks;
    }
}

uint32_t ChooseHallOfFameSlot(uint16_t* slotIds, HallOfFameListSetup& setup)
{
    // Overrides the caller's limit, so that the browse can end with one slot at most.
    setup.maximumMarks = 1;
    return ChosenIdOfBrowse(BrowseHallOfFameList(slotIds, setup), slotIds, kHallOfFameNone);
}
