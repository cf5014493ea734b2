/*
 * Supplies the stallion, broodmare and young horse lists with their columns, pages, cell texts,
 * sort keys and row colours. For each list a view answers the base list's questions by column and
 * id, and a window places that view under a set of panels that follow the current row. The Run
 * functions show a list alone, while the Browse functions also open the detail windows for clicked
 * rows and share their marks. Id arrays end with the list's end id, and the same value serves as
 * the answer for no horse. The views' cell texts share one buffer.
 */
#include "screens/lists/breeding_lists.h"

#include <algorithm>
#include <cstdio>

#include "database/broodmares.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/person_names.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "framework/formatted_print.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/foal_card.h"
#include "screens/info/stallion_panels.h"
#include "screens/info/stallion_window.h"
#include "ui/list_texts.h"

// One state for each kind of list, handed to the view's Init at every opening. It outlives the
// windows and is shared by all modes of that list.
ListViewState g_StallionListState;
ListViewState g_BroodmareListState;
ListViewState g_FoalListState;

namespace {

// Farm ids from 98 up stand for no farm: they are shown as dashes and are not looked up.
constexpr uint32_t kBreedingFarmNone = 98;
constexpr uint32_t kBreedingLastOwner = 237;
constexpr const char* kBreedingFarmDashes = "－－－－－－－－－－";
constexpr uint16_t kBreedingGrey = 0x5AD6;

// Shared by the Text methods of all three views. A formatted cell is valid only until the next
// formatted one overwrites it, so it has to be drawn or copied before another is asked for.
char g_BreedingCellText[64];

// The player first (-1), then the club (-2), then the others (0), largest first on the first click.
constexpr uint32_t kBreedingPlayerKey = 0xFFFFFFFFu;
// As unsigned numbers -1 is 4294967295 and -2 is 4294967294, so both stand above the 0 of
// everybody else.
constexpr uint32_t kBreedingClubKey = 0xFFFFFFFEu;

const char* BreedingFarmText(uint32_t farm)
{
    return farm < kBreedingFarmNone ? GetFarmNameWithShortSuffix(farm) : kBreedingFarmDashes;
}

const char* BreedingFarmReading(uint32_t farm)
{
    // Farms are ordered by the reading unpacked from the name, not by the characters shown. No
    // farm gives an empty text here, where the cell shows dashes.
    return farm < kBreedingFarmNone ? UnpackPersonReading(GetFarmPackedName(farm)) : "";
}

// Farms know only two groups, the player's and all others; the club's key is used for owners
// alone.
uint32_t BreedingPlayerFarmKey(uint32_t farm) { return IsPlayerFarm(farm) ? kBreedingPlayerKey : 0; }

// The inbreeding key of a pairing: the largest shared-ancestor value of their foal's 30 ancestors.
uint32_t BreedingInbreedingKey(uint32_t stallion, uint32_t mare)
{
    // A pairing needs two real horses. An id at or past either end gives 0, the lowest key, and
    // keeps the pedigree tables from being read out of range.
    if (stallion >= kStallionListEnd || mare >= kBroodmareListEnd) return 0;
    uint16_t ancestors[30] = {};
    // Pedigrees that yield no ancestors count like a pairing without inbreeding.
    if (!PedigreeAncestors(GetStallionPedigree(stallion), GetBroodmarePedigree(mare), ancestors, 1)) return 0;
    return GetMaxInbreeding(ancestors);
}

bool BreedingIsNick(uint32_t stallion, uint32_t mare)
{
    if (stallion >= kStallionListEnd || mare >= kBroodmareListEnd) return false;
    const uint32_t a = GetStallionSireLine(stallion), b = GetBroodmareSireLine(mare);
    // A nick counts only when it is also known. An undiscovered one therefore looks the same as
    // none in the cell, and it sorts the same too.
    return IsSireLineNickKnown(a, b) && IsSireLineNick(a, b);
}

bool BreedingIsInbred(uint32_t stallion, uint32_t mare)
{
    // Answers only whether an ancestor is shared, which is all the cell shows. The sort key above
    // grades the pairing, so rows with the same circle can still be ordered by degree.
    return stallion < kStallionListEnd && mare < kBroodmareListEnd && HasCommonAncestor(stallion, mare);
}

// The entity of a row in a breeding list's panels: the picture (the first panel) with the row's
// mark seal, the others by id.
void ShowBreedingRow(FamilyListWindow& window, int32_t position, int32_t panelCount)
{
    const uint16_t id = window.list->IdAt(position);
    // The casts are unchecked: the first panel must be the picture and the others must be info
    // panels, as each window's Open creates them. The mark is passed along with the id because the
    // seal belongs to the row, not to the horse.
    static_cast<BreedingPicturePanel*>(window.panels[0])->SetHorse(id, window.list->GetMark(position) ? 1 : 0);
    for (int32_t i = 1; i < panelCount; ++i) static_cast<InfoPanel*>(window.panels[i])->SetId(id);
}

// The browse of a breeding list: the list window run with its own arguments, each clicked row
// browsed by `windows(count, position, flags, marked)` with the list's marks; a list that could
// be left only by choosing gets the second cancel button.
template <class ListWindow, class Windows, class... Extra>
int32_t BrowseBreedingList(uint16_t* ids, uint16_t none, int32_t browseFlags, int32_t chooseFlag, ListSetup& setup,
                           Windows windows, const Extra&... extra)
{
    // Counted once, up to the end id, and used for both the list and the detail windows. The count
    // that BrowseFamilyList offers to the second callback is ignored for this one. The callbacks
    // hold references to this function's arguments, so they must not be kept after it returns.
    const int32_t count = CountIdsBefore(ids, none);
    return BrowseFamilyList(
        ids, none, browseFlags, chooseFlag, kListShowCancel2, setup,
        [&](const ListSetup& s) { return RunListWindow<ListWindow>(ids, s, count, extra...); },
        [&](int32_t, int32_t& position, int32_t flags, int32_t* marked) {
            return windows(count, position, flags, marked);
        });
}

}  // namespace

// ---- Sort texts ----------------------------------------------------------------------------------------

const char* GetStallionFarmSortText(uint32_t stallion)
{
    const uint32_t farm = GetStallionFarm(stallion);
    // Stallions without a farm sort by the dashes themselves, not by the empty text that
    // broodmares and young horses use.
    return farm < kBreedingFarmNone ? BreedingFarmReading(farm) : kBreedingFarmDashes;
}
const char* GetBroodmareFarmSortText(uint32_t mare) { return BreedingFarmReading(GetBroodmareFarm(mare)); }
const char* GetFoalOwnerSortText(uint32_t foal)
{
    const uint32_t owner = GetFoalOwner(foal);
    // An owner id above 237 and a horse consigned for sale both have no owner's reading to sort
    // by, so they share the empty text.
    if (owner > kBreedingLastOwner || IsSaleConsignmentOwner(owner)) return "";
    return GetOwnerReading(owner);
}
const char* GetFoalBreederSortText(uint32_t foal) { return BreedingFarmReading(GetFoalBreederFarm(foal)); }
const char* GetFoalFarmSortText(uint32_t foal) { return BreedingFarmReading(GetFoalFarm(foal)); }

// ---- Stallions ------------------------------------------------------------------------------------------

namespace {

// The order is binding: a value is the index into kStallionListColumns and the number by which the
// pages name their columns. A column inserted in the middle shifts all of them.
enum StallionListColumn : int32_t {
    kStallionNameCol, kStallionAgeCol, kStallionFeeCol, kStallionSireCol, kStallionLineCol, kStallionFarmCol,
    kStallionDistanceCol, kStallionSurfaceCol, kStallionTemperCol, kStallionGrowthCol, kStallionNickCol,
    kStallionInbreedCol, kStallionValueCol,
};

// The key kind decides which method has to know the column: text columns have a case in KeyText,
// numeric ones in Key. The long text column, the farm, is also the one that SecondPassKey answers,
// so that the player's farms can be set apart. The other two lists follow the same pattern.
const ListColumn kStallionListColumns[13] = {
    {5388, 22, kListShortTextKey}, {5396, 4, kListNumericKey},  {5399, 8, kListNumericKey},
    {5435, 18, kListShortTextKey}, {5440, 18, kListShortTextKey}, {5407, 22, kListLongTextKey},
    {5427, 10, kListNumericKey},   {5428, 6, kListNumericKey},  {5429, 4, kListNumericKey},
    {5430, 4, kListNumericKey},    {5444, 2, kListNumericKey},  {5445, 2, kListNumericKey},
    {5412, 12, kListNumericKey},
};

// Page 1 of every mode, then page 2 of modes 0, 1 and 2.
const ListPage kStallionListPages[4] = {
    {5, {0, 1, 2, 3, 4}, {20, 230, 326, 428, 608}, {72, 226, 310, 478, 658}, {72, 40, 72, 40, 40}, {280, 404, 584}},
    {6, {0, 5, 6, 7, 8, 9}, {20, 222, 425, 544, 634, 701}, {72, 282, 428, 532, 630, 697}, {72, 56, 72, 72, 40, 56},
     {408, 515, 614, 681}},
    {8, {0, 5, 6, 7, 8, 9, 10, 11}, {20, 212, 396, 496, 568, 624, 688, 736}, {72, 272, 400, 484, 564, 612, 676, 724},
     {72, 56, 72, 72, 40, 56, 40, 40}, {388, 476, 556, 604, 668, 716}},
    {6, {0, 12, 6, 7, 8, 9}, {20, 262, 425, 544, 634, 701}, {72, 282, 428, 532, 630, 697}, {72, 56, 72, 72, 40, 56},
     {408, 515, 614, 681}},
};

// Each mode's two pages, copied together so that the view can index them.
ListPage g_StallionModePages[3][2];

}  // namespace

StallionListView::StallionListView() : FamilyListView(kStallionListColumns, kStallionListEnd) {}

// The qualified name calls exactly ListView's Close, without virtual dispatch.
StallionListView::~StallionListView() { ListView::Close(); }

void StallionListView::Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
                            ListRowColourCallback rowColour, uint16_t mare)
{
    // An unknown mode such as -1 or 3 falls back to 0, which also keeps the index into the page
    // table in range.
    mode = listMode >= 0 && listMode <= 2 ? listMode : 0;
    colour = rowColour;
    broodmare = mare;
    g_StallionModePages[mode][0] = kStallionListPages[0];
    // The first page is common to all modes and the second depends on the mode: mode 2 takes entry
    // 3 of the table. The two are not neighbours there, so they are copied side by side into
    // static storage, which stays valid for as long as the view points to it.
    g_StallionModePages[mode][1] = kStallionListPages[1 + mode];
    pages = g_StallionModePages[mode];
    // Called last, so that mode, colour, mare and pages are in place for whatever the base asks of
    // this view.
    FamilyListView::Init(g_StallionListState, setup, idList, count, 2, kStallionFeeCol);
}

const char* StallionListView::Text(int32_t column, uint16_t id)
{
    char* out = g_BreedingCellText;
    const uint32_t size = sizeof g_BreedingCellText;
    // Comes before any table is read, so an end id in the list gives an empty cell.
    if (id >= kStallionListEnd) return "";
    switch (column) {
        case kStallionNameCol: return GetStallionName(id);
        case kStallionAgeCol: FormatToBuffer(out, size, "%2w", int32_t(GetStallionAge(id))); return out;
        case kStallionFeeCol:
            // Mode 1 shows a full book in place of the fee. Key and RowColour make the same test,
            // so the text, the sort order and the grey row agree.
            if (mode == 1 && IsStallionBookFull(id)) return "BOOKFULL";
            FormatToBuffer(out, size, "%6k円", int32_t(GetStallionStudFee(id)));
            return out;
        case kStallionSireCol: return GetPedigreeName(GetStallionSire(id));
        case kStallionLineCol: return GetSireLineName(GetStallionSireLine(id));
        case kStallionFarmCol: return BreedingFarmText(GetStallionFarm(id));
        case kStallionDistanceCol: return GetStallionDistanceAptitudeText(id);
        case kStallionSurfaceCol: return GetSurfaceAptitudeName(int32_t(GetStallionSurfaceAptitude(id)));
        case kStallionTemperCol: return GetTemperamentName(int32_t(GetStallionTemperament(id)));
        case kStallionGrowthCol: return GetGrowthTypeName(int32_t(GetStallionGrowthType(id)));
        // Judged for the mare given to Init. If that id is no real broodmare, the nick column
        // shows the dash and the inbreeding column the cross on every row.
        case kStallionNickCol: return BreedingIsNick(id, broodmare) ? "○" : "－";
        case kStallionInbreedCol: return BreedingIsInbred(id, broodmare) ? "○" : "×";
        case kStallionValueCol: FormatToBuffer(out, size, "%10k円", int32_t(ComputeStallionValuation(id))); return out;
        default: return "";
    }
}

const char* StallionListView::KeyText(int32_t column, uint16_t id)
{
    switch (column) {
        case kStallionNameCol: return ListStallionName(id);
        case kStallionSireCol: return ListStallionSire(id);
        case kStallionLineCol: return ListStallionSireLineName(id);
        // The farm goes through its reading, so the order follows pronunciation and not the
        // written name.
        case kStallionFarmCol: return GetStallionFarmSortText(id);
        default: return "";
    }
}

uint32_t StallionListView::Key(int32_t column, uint16_t id)
{
    if (id >= kStallionListEnd) return 0;
    switch (column) {
        case kStallionAgeCol: return GetStallionAge(id);
        // A full stallion counts as free in mode 1, which gathers such rows at the low end of the
        // fee order whatever their real fee is.
        case kStallionFeeCol: return mode == 1 && IsStallionBookFull(id) ? 0 : GetStallionStudFee(id);
        case kStallionDistanceCol: return GetStallionDistanceAptitude(id);
        case kStallionSurfaceCol: return GetStallionSurfaceAptitude(id);
        case kStallionTemperCol: return GetStallionTemperament(id);
        case kStallionGrowthCol: return GetStallionGrowthType(id);
        case kStallionNickCol: return BreedingIsNick(id, broodmare) ? 1 : 0;
        // Sorts by the strength of the inbreeding, although the cell shows only a circle or a
        // cross.
        case kStallionInbreedCol: return BreedingInbreedingKey(id, broodmare);
        case kStallionValueCol: return ComputeStallionValuation(id);
        default: return 0;
    }
}

bool StallionListView::SecondPassKey(int32_t column, uint16_t id, uint32_t& key)
{
    // Only the farm column has a second key. For the others the result is false and key is left as
    // it was, so the caller must look at the result first.
    if (column != kStallionFarmCol) return false;
    key = id < kStallionListEnd ? BreedingPlayerFarmKey(GetStallionFarm(id)) : 0;
    return true;
}

uint16_t StallionListView::RowColour(uint16_t mark, int32_t row)
{
    const uint16_t id = IdAt(row);
    // Grey for a full book wins over the mark and over the caller's colour, which are consulted
    // only when this test fails.
    if (mode == 1 && id < kStallionListEnd && IsStallionBookFull(id)) return kBreedingGrey;
    return FamilyListView::RowColour(mark, row);
}

void StallionListWindow::Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                              ListRowColourCallback colour, uint16_t broodmare)
{
    // A window already shown is left as it is; going on would create a second view and a second
    // set of panels.
    if (style & kStyleShown) return;
    auto* view = new StallionListView;
    view->Init(setup, ids, count, mode, colour, broodmare);
    // The view is initialised before this call because the callback reads the row's mark from it.
    // The callback fills the panels for the starting row, with the picture in slot 0 where
    // ShowBreedingRow expects it.
    OpenList(view, setup, kStallionListEnd, [&](uint16_t stallion, int32_t position) {
        panels[0] = new StallionPicturePanel(stallion, 0, view->GetMark(position) ? 1 : 0);
        panels[1] = new StallionNamePanel(stallion);
        panels[2] = new StallionBadgePanel(stallion);
        panels[3] = new StallionAptitudePanel(stallion, 64);
        panels[4] = new StallionSireLinePanel(stallion);
        panels[5] = new StallionFeePanel(stallion, 164, 148);
    });
}

void StallionListWindow::ShowRow(int32_t position)
{
    // Six is the number of panels Open creates. A panel added there must be counted here too, or
    // it would keep showing the first stallion.
    ShowBreedingRow(*this, position, 6);
}

int32_t RunStallionListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                              ListRowColourCallback colour, uint16_t broodmare)
{
    return RunListWindow<StallionListWindow>(ids, setup, count, mode, colour, broodmare);
}

int32_t RunStallionList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour,
                        uint16_t broodmare)
{
    // The array has to end with kStallionListEnd, since the count is found by looking for it.
    const int32_t count = CountIdsBefore(ids, kStallionListEnd);
    const int32_t result = RunStallionListWindow(ids, setup, count, mode, colour, broodmare);
    // The window's own result is not returned as it is: together with the ids it is turned into
    // the row that was marked.
    return FirstMarkedRowOfRun(result, ids, kStallionListEnd);
}

int32_t BrowseStallionList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                           ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark,
                           uint16_t broodmare)
{
    // The windows browse without the pair view: the mare is the list's only.
    auto windows = [&](int32_t count, int32_t& position, int32_t flags, int32_t* marked) {
        // The three low flags are set whatever the caller passed, and the browse's own flags are
        // added to them. The mark limit, the marked count and the two callbacks go along, so
        // marking in a window obeys the same rules as marking in the list.
        return BrowseStallionWindows(count, position, ids, flags | 0x7, int32_t(setup.windowArgument),
                                     int32_t(setup.instant), kBroodmareListEnd, int32_t(setup.maximumMarks), marked,
                                     canMark, unmark);
    };
    // The last three arguments are the list window's own. They are passed on unchanged each time
    // the list is run, so it comes back in the same mode and colours after a stallion was looked
    // at.
    return BrowseBreedingList<StallionListWindow>(ids, kStallionListEnd, browseFlags, kStallionChooseMode, setup,
                                                  windows, mode, colour, broodmare);
}

// ---- Broodmares -----------------------------------------------------------------------------------------

namespace {

// Like the stallions' enum, this must stay in step with the column table and with the column
// numbers in the pages.
enum BroodmareListColumn : int32_t {
    kMareNameCol, kMareAgeCol, kMarePriceCol, kMareSireCol, kMareLineCol, kMarePregnancyCol, kMareMateCol,
    kMareFarmCol, kMareDistanceCol, kMareSurfaceCol, kMareTemperCol, kMareGrowthCol, kMareValueCol,
};

const ListColumn kBroodmareListColumns[13] = {
    {5389, 22, kListShortTextKey}, {5396, 4, kListNumericKey},   {5398, 11, kListNumericKey},
    {5435, 18, kListShortTextKey}, {5440, 18, kListShortTextKey}, {5416, 6, kListNumericKey},
    {5418, 18, kListShortTextKey}, {5407, 20, kListLongTextKey},  {5427, 10, kListNumericKey},
    {5428, 6, kListNumericKey},    {5429, 4, kListNumericKey},   {5430, 4, kListNumericKey},
    {5412, 12, kListNumericKey},
};

// Modes 0 and 2, then mode 1.
const ListPage kBroodmareListPages[2][3] = {
    {
        {5, {0, 1, 2, 3, 4}, {20, 230, 302, 428, 608}, {72, 226, 318, 478, 658}, {72, 40, 56, 40, 40}, {280, 404, 584}},
        {4, {0, 5, 6, 7}, {20, 248, 364, 564}, {72, 236, 384, 624}, {72, 72, 104, 56}, {332, 532}},
        {6, {0, 7, 8, 9, 10, 11}, {20, 222, 425, 544, 634, 701}, {72, 282, 428, 532, 630, 697},
         {72, 56, 72, 72, 40, 56}, {408, 515, 614, 681}},
    },
    {
        {5, {0, 1, 2, 3, 4}, {20, 230, 302, 428, 608}, {72, 226, 318, 478, 658}, {72, 40, 56, 40, 40}, {280, 404, 584}},
        {4, {0, 5, 6, 12}, {20, 248, 364, 604}, {72, 236, 384, 624}, {72, 72, 104, 56}, {332, 532}},
        {6, {0, 12, 8, 9, 10, 11}, {20, 262, 425, 544, 634, 701}, {72, 282, 428, 532, 630, 697},
         {72, 56, 72, 72, 40, 56}, {408, 515, 614, 681}},
    },
};

bool MareInFoalOrUnconfirmed(uint32_t mare)
{
    const uint32_t state = GetBroodmarePregnancy(mare);
    // States 1 and 3 are treated alike in both places that ask: the mate is named for them, and
    // mode 2 greys the row.
    return state == 1 || state == 3;
}

}  // namespace

BroodmareListView::BroodmareListView() : FamilyListView(kBroodmareListColumns, kBroodmareListEnd) {}

BroodmareListView::~BroodmareListView() { ListView::Close(); }

void BroodmareListView::Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
                             ListRowColourCallback rowColour)
{
    mode = listMode >= 0 && listMode <= 2 ? listMode : 0;
    colour = rowColour;
    // Mode 2 uses the pages of mode 0 and differs only in its row colours. Mode 1 puts the value
    // column where the others have the farm.
    pages = kBroodmareListPages[mode == 1 ? 1 : 0];
    FamilyListView::Init(g_BroodmareListState, setup, idList, count, 3, kMarePriceCol);
}

const char* BroodmareListView::Text(int32_t column, uint16_t id)
{
    char* out = g_BreedingCellText;
    const uint32_t size = sizeof g_BreedingCellText;
    if (id >= kBroodmareListEnd) return "";
    switch (column) {
        case kMareNameCol: return GetBroodmareName(id);
        case kMareAgeCol: FormatToBuffer(out, size, "%2w", int32_t(GetBroodmareAge(id))); return out;
        // Text and key both take the shown price, so the order agrees with the figures the player
        // sees.
        case kMarePriceCol: FormatToBuffer(out, size, "%9k円", int32_t(GetShownBroodmarePrice(id))); return out;
        case kMareSireCol: return GetPedigreeName(GetBroodmareSire(id));
        case kMareLineCol: return GetSireLineName(GetBroodmareSireLine(id));
        case kMarePregnancyCol: return GetPregnancyStateName(int32_t(GetBroodmarePregnancy(id)));
        case kMareMateCol: {
            const uint32_t mate = GetBroodmareMate(id);
            // A mate is named only while the mare is in state 1 or 3 and the stored id is a real
            // stallion. In other states the cell reads none, even if a mate is still recorded.
            return MareInFoalOrUnconfirmed(id) && mate < kStallionListEnd ? GetStallionName(mate) : "なし";
        }
        case kMareFarmCol: return BreedingFarmText(GetBroodmareFarm(id));
        case kMareDistanceCol: return GetBroodmareDistanceAptitudeText(id);
        case kMareSurfaceCol: return GetSurfaceAptitudeName(int32_t(GetBroodmareSurfaceAptitude(id)));
        case kMareTemperCol: return GetTemperamentName(int32_t(GetBroodmareTemperament(id)));
        case kMareGrowthCol: return GetGrowthTypeName(int32_t(GetBroodmareGrowthType(id)));
        case kMareValueCol: FormatToBuffer(out, size, "%10k円", int32_t(GetBroodmareDisplayValue(id))); return out;
        default: return "";
    }
}

const char* BroodmareListView::KeyText(int32_t column, uint16_t id)
{
    switch (column) {
        case kMareNameCol: return ListBroodmareName(id);
        case kMareSireCol: return ListBroodmareSire(id);
        case kMareLineCol: return ListBroodmareSireLineName(id);
        case kMareMateCol: return ListBroodmareMateName(id);
        case kMareFarmCol: return GetBroodmareFarmSortText(id);
        default: return "";
    }
}

uint32_t BroodmareListView::Key(int32_t column, uint16_t id)
{
    if (id >= kBroodmareListEnd) return 0;
    switch (column) {
        case kMareAgeCol: return GetBroodmareAge(id);
        case kMarePriceCol: return GetShownBroodmarePrice(id);
        // Orders by the number of the state, not by its name, so equal states stand together.
        case kMarePregnancyCol: return GetBroodmarePregnancy(id);
        case kMareDistanceCol: return GetBroodmareDistanceAptitude(id);
        case kMareSurfaceCol: return GetBroodmareSurfaceAptitude(id);
        case kMareTemperCol: return GetBroodmareTemperament(id);
        case kMareGrowthCol: return GetBroodmareGrowthType(id);
        case kMareValueCol: return GetBroodmareDisplayValue(id);
        default: return 0;
    }
}

bool BroodmareListView::SecondPassKey(int32_t column, uint16_t id, uint32_t& key)
{
    if (column != kMareFarmCol) return false;
    // Lifts the player's mares above the rest; an id past the end joins the rest.
    key = id < kBroodmareListEnd ? BreedingPlayerFarmKey(GetBroodmareFarm(id)) : 0;
    return true;
}

uint16_t BroodmareListView::RowColour(uint16_t mark, int32_t row)
{
    const uint16_t id = IdAt(row);
    // In mode 2 the mares in foal or unconfirmed are greyed before the common colours are
    // considered. The other modes go straight to those.
    if (mode == 2 && id < kBroodmareListEnd && MareInFoalOrUnconfirmed(id)) return kBreedingGrey;
    return FamilyListView::RowColour(mark, row);
}

void BroodmareListWindow::Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                               ListRowColourCallback colour)
{
    // The same guard as for the stallions: a second call while the window is shown has no effect.
    if (style & kStyleShown) return;
    auto* view = new BroodmareListView;
    view->Init(setup, ids, count, mode, colour);
    // Five panels here, one fewer than for stallions, and again with the picture first. ShowRow
    // has to name the same number.
    OpenList(view, setup, kBroodmareListEnd, [&](uint16_t mare, int32_t position) {
        panels[0] = new MarePicturePanel(mare, 0, view->GetMark(position) ? 1 : 0);
        panels[1] = new MareNamePanel(mare);
        panels[2] = new MareAptitudePanel(mare, 64);
        panels[3] = new MareSireLinePanel(mare);
        panels[4] = new MareValuePanel(mare, 164, 148);
    });
}

void BroodmareListWindow::ShowRow(int32_t position)
{
    ShowBreedingRow(*this, position, 5);
}

int32_t RunBroodmareListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                               ListRowColourCallback colour)
{
    return RunListWindow<BroodmareListWindow>(ids, setup, count, mode, colour);
}

int32_t RunBroodmareList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour)
{
    const int32_t count = CountIdsBefore(ids, kBroodmareListEnd);
    // Both steps use kBroodmareListEnd as the terminator, so the array must end with it even when
    // the list is empty.
    return FirstMarkedRowOfRun(RunBroodmareListWindow(ids, setup, count, mode, colour), ids, kBroodmareListEnd);
}

int32_t BrowseBroodmareList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                            ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark)
{
    auto windows = [&](int32_t count, int32_t& position, int32_t flags, int32_t* marked) {
        // Builds on the same pattern as the stallions but forces 0x100 on as well. The position is
        // a reference, so the list can return to the mare that was browsed to last.
        return BrowseMareWindows(count, position, ids, flags | 0x107, int32_t(setup.windowArgument),
                                 int32_t(setup.instant), nullptr, int32_t(setup.maximumMarks), marked, canMark, unmark);
    };
    return BrowseBreedingList<BroodmareListWindow>(ids, kBroodmareListEnd, browseFlags, kMareChooseMode, setup, windows,
                                                   mode, colour);
}

uint16_t ChooseBroodmareFromList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                                 ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark)
{
    // Written into the caller's own setup, and it stays at 1 after the call. A setup used again
    // for a list with several marks has to be given its limit anew.
    setup.maximumMarks = 1;
    // Turns the browse's result into a horse's id; kBroodmareListEnd is the value for no choice,
    // so the caller should test for it before using the id.
    return ChosenIdOfBrowse(BrowseBroodmareList(ids, browseFlags, setup, mode, colour, canMark, unmark), ids,
                            kBroodmareListEnd);
}

// ---- Young horses ---------------------------------------------------------------------------------------

namespace {

// Pages list these numbers in their own order, so mode 1 can show column 10, the time, between the
// value and the sire without any change here.
enum FoalListColumn : int32_t {
    kFoalNameCol, kFoalAgeCol, kFoalValueCol, kFoalSireCol, kFoalLineCol, kFoalOwnerCol, kFoalBreederCol,
    kFoalFarmCol, kFoalNickCol, kFoalInbreedCol, kFoalTimeCol, kFoalAcquisitionCol, kFoalPriceCol, kFoalDamCol,
};

// Owner, breeder and farm have long text keys, and these are the three columns for which
// SecondPassKey returns true.
const ListColumn kFoalListColumns[14] = {
    {5387, 22, kListShortTextKey}, {5395, 4, kListNumericKey},   {5398, 11, kListNumericKey},
    {5435, 18, kListShortTextKey}, {5440, 18, kListShortTextKey}, {5415, 16, kListLongTextKey},
    {5426, 20, kListLongTextKey},  {5407, 22, kListLongTextKey},  {5444, 2, kListNumericKey},
    {5445, 2, kListNumericKey},    {5422, 4, kListNumericKey},   {5404, 8, kListNumericKey},
    {5413, 12, kListNumericKey},   {5439, 18, kListShortTextKey},
};

// Mode 0's three pages, then mode 1's two.
const ListPage kFoalListPages[2][3] = {
    {
        {5, {0, 1, 2, 3, 4}, {20, 230, 302, 426, 606}, {80, 226, 318, 478, 658}, {56, 40, 56, 40, 40}, {280, 404, 584}},
        {6, {0, 5, 6, 7, 8, 9}, {20, 212, 348, 516, 694, 738}, {80, 256, 400, 568, 682, 726},
         {56, 40, 56, 56, 40, 40}, {340, 508, 676, 720}},
        {5, {0, 5, 11, 12, 13}, {20, 223, 389, 483, 609}, {80, 267, 381, 503, 661}, {56, 40, 72, 56, 40},
         {362, 464, 590}},
    },
    {
        {6, {0, 1, 2, 10, 3, 4}, {20, 223, 279, 393, 449, 613}, {80, 219, 296, 389, 502, 666},
         {56, 40, 56, 40, 40, 40}, {266, 374, 436, 600}},
        {6, {0, 5, 6, 7, 8, 9}, {20, 212, 348, 516, 694, 738}, {80, 256, 400, 568, 682, 726},
         {56, 40, 56, 56, 40, 40}, {340, 508, 676, 720}},
        {},
    },
};

uint32_t FoalOwnerKey(uint32_t foal)
{
    const uint32_t owner = GetFoalOwner(foal);
    // The player is asked for before his club. Owners get three groups, where farms have two.
    if (IsPlayerOwner(owner)) return kBreedingPlayerKey;
    if (IsPlayerClubOwner(owner)) return kBreedingClubKey;
    return 0;
}

}  // namespace

FoalListView::FoalListView() : FamilyListView(kFoalListColumns, kFoalListEnd) {}

FoalListView::~FoalListView() { ListView::Close(); }

void FoalListView::Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
                        ListRowColourCallback rowColour)
{
    // Any mode other than 1 counts as 0.
    mode = listMode == 1 ? 1 : 0;
    colour = rowColour;
    pages = kFoalListPages[mode];
    // Mode 1 has two pages. The third entry of its row in the table is empty and must stay outside
    // the count given here.
    FamilyListView::Init(g_FoalListState, setup, idList, count, mode == 1 ? 2 : 3, kFoalValueCol);
}

const char* FoalListView::Text(int32_t column, uint16_t id)
{
    char* out = g_BreedingCellText;
    const uint32_t size = sizeof g_BreedingCellText;
    if (id >= kFoalListEnd) return "";
    switch (column) {
        case kFoalNameCol: return GetFoalDisplayName(id);
        case kFoalAgeCol:
            // Age and sex share one cell, which is why the key below packs both into one number.
            // snprintf cuts a text that is too long for the buffer and still ends it with a zero.
            std::snprintf(out, size, "%s%s", GetFoalAgeText(id), GetSexName(int32_t(GetFoalSex(id))));
            return out;
        // The price the card and the value panel show: what the player paid for a horse he bought.
        case kFoalValueCol: FormatToBuffer(out, size, "%9k円", int32_t(FoalCardPrice(id))); return out;
        case kFoalSireCol: return GetStallionName(GetFoalSire(id));
        case kFoalLineCol: return GetSireLineName(GetFoalSireLine(id));
        case kFoalOwnerCol: return FoalOwnerText(id);
        case kFoalBreederCol: return BreedingFarmText(GetFoalBreederFarm(id));
        case kFoalFarmCol: return BreedingFarmText(GetFoalFarm(id));
        // The pairing tested is the horse's own sire and dam, so unlike in the stallion list the
        // result does not depend on a mare chosen elsewhere.
        case kFoalNickCol: return BreedingIsNick(GetFoalSire(id), GetFoalDam(id)) ? "○" : "－";
        case kFoalInbreedCol: return BreedingIsInbred(GetFoalSire(id), GetFoalDam(id)) ? "○" : "×";
        case kFoalTimeCol: {
            const uint32_t time = GetFoalTimeRating(id);
            // The rating is kept in tenths: 653 is split into 65 and 3 and shown as 65.3.
            FormatToBuffer(out, size, "%2d.%d", int32_t(time / 10), int32_t(time % 10));
            return out;
        }
        case kFoalAcquisitionCol: return GetAcquisitionName(int32_t(GetFoalAcquisition(id)));
        case kFoalPriceCol: FormatToBuffer(out, size, "%10k円", int32_t(GetFoalPurchasePrice(id))); return out;
        case kFoalDamCol: return GetBroodmareName(GetFoalDam(id));
        default: return "";
    }
}

const char* FoalListView::KeyText(int32_t column, uint16_t id)
{
    switch (column) {
        case kFoalNameCol: return ListFoalName(id);
        case kFoalSireCol: return ListFoalSireName(id);
        case kFoalLineCol: return ListFoalSireLineName(id);
        // The owner's reading orders the rows, while the cell shows FoalOwnerText. Horses without
        // a readable owner share the empty text.
        case kFoalOwnerCol: return GetFoalOwnerSortText(id);
        case kFoalBreederCol: return GetFoalBreederSortText(id);
        case kFoalFarmCol: return GetFoalFarmSortText(id);
        case kFoalDamCol: return ListFoalDam(id);
        default: return "";
    }
}

uint32_t FoalListView::Key(int32_t column, uint16_t id)
{
    if (id >= kFoalListEnd) return 0;
    switch (column) {
        // Age decides and sex breaks ties: age 2 with sex 1 gives 9, age 3 with sex 0 gives 12.
        // This holds as long as the sex number stays below 4.
        case kFoalAgeCol: return GetFoalAge(id) * 4 + GetFoalSex(id);
        case kFoalValueCol: return FoalCardPrice(id);
        case kFoalNickCol: return BreedingIsNick(GetFoalSire(id), GetFoalDam(id)) ? 1 : 0;
        // Grades the inbreeding of the horse's own parents, and gives 0 when either parent's id is
        // out of range.
        case kFoalInbreedCol: return BreedingInbreedingKey(GetFoalSire(id), GetFoalDam(id));
        // Inverted so that a lower time gets the higher key: 600 becomes 4294966695 and 650
        // becomes 4294966645. Since the first click puts the largest key on top, the fastest horse
        // leads.
        case kFoalTimeCol: return ~GetFoalTimeRating(id);
        case kFoalAcquisitionCol: return GetFoalAcquisition(id);
        case kFoalPriceCol: return GetFoalPurchasePrice(id);
        default: return 0;
    }
}

bool FoalListView::SecondPassKey(int32_t column, uint16_t id, uint32_t& key)
{
    // An id past the end still returns true for these columns, with key 0, so the row is sorted
    // among the ordinary ones and no table is read for it.
    const bool known = id < kFoalListEnd;
    switch (column) {
        case kFoalOwnerCol: key = known ? FoalOwnerKey(id) : 0; return true;
        case kFoalBreederCol: key = known ? BreedingPlayerFarmKey(GetFoalBreederFarm(id)) : 0; return true;
        case kFoalFarmCol: key = known ? BreedingPlayerFarmKey(GetFoalFarm(id)) : 0; return true;
        default: return false;
    }
}

void FoalListWindow::Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                          ListRowColourCallback colour)
{
    if (style & kStyleShown) return;
    auto* view = new FoalListView;
    view->Init(setup, ids, count, mode, colour);
    // The starting row's mark comes from the view, which is why Init runs first. The order of the
    // panels matters only for the picture in slot 0; the others are all updated by id.
    OpenList(view, setup, kFoalListEnd, [&](uint16_t foal, int32_t position) {
        panels[0] = new FoalPicturePanel(foal, 0, view->GetMark(position) ? 1 : 0);
        panels[1] = new FoalNamePanel(foal);
        panels[2] = new FoalConnectionsPanel(foal, 52);
        panels[3] = new FoalValuePanel(foal);
        panels[4] = new FoalBloodlinePanel(foal);
    });
}

void FoalListWindow::ShowRow(int32_t position)
{
    // Has to equal the number of panels created in Open above.
    ShowBreedingRow(*this, position, 5);
}

int32_t RunFoalListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                          ListRowColourCallback colour)
{
    return RunListWindow<FoalListWindow>(ids, setup, count, mode, colour);
}

int32_t RunFoalList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour)
{
    const int32_t count = CountIdsBefore(ids, kFoalListEnd);
    return FirstMarkedRowOfRun(RunFoalListWindow(ids, setup, count, mode, colour), ids, kFoalListEnd);
}

int32_t BrowseFoalList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                       ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark)
{
    auto windows = [&](int32_t count, int32_t& position, int32_t flags, int32_t* marked) {
        // Clicked rows open the foal cards, with 0x400 forced on besides the three low flags. The
        // ids are the same array the list shows, so a position means the same horse in both.
        return BrowseFoalCards(count, position, ids, flags | 0x407, int32_t(setup.windowArgument),
                               int32_t(setup.instant), nullptr, int32_t(setup.maximumMarks), marked, canMark, unmark);
    };
    return BrowseBreedingList<FoalListWindow>(ids, kFoalListEnd, browseFlags, kFoalChooseMode, setup, windows, mode,
                                              colour);
}

uint16_t ChooseFoalFromList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                            ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark)
{
    // A single mark makes the browse end with one horse. As with the broodmares, this changes the
    // caller's setup for good.
    setup.maximumMarks = 1;
    // The result is kFoalListEnd when nothing was chosen.
    return ChosenIdOfBrowse(BrowseFoalList(ids, browseFlags, setup, mode, colour, canMark, unmark), ids, kFoalListEnd);
}
