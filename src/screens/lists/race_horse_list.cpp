/*
 * Supplies the race-horse table with its columns, cell texts and sort keys, and runs it as a
 * choosing or a browsing list. RaceHorseListView answers per column and id: Text gives what is
 * drawn, while Key, KeyText and SecondPassKey give what is sorted. RaceHorseListWindow sets that
 * view under header panels that follow the current row. The id arrays must close with
 * kRaceHorseListEnd, since RunRaceHorseList and BrowseHorseList find the length by looking for it.
 */
#include "screens/lists/race_horse_list.h"

#include <algorithm>
#include <cstdio>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/formatted_print.h"
#include "screens/info/info_window.h"
#include "screens/info/race_horse_window.h"
#include "ui/list_texts.h"

ListViewState g_RaceHorseListState;

namespace {

// The values are indexes: kRaceHorseColumns is laid out in this order and the page tables name
// columns by these numbers, so all three must be changed together.
enum RaceHorseColumn : int32_t {
    kHorseNameColumn, kHorseAgeColumn, kHorseClassColumn, kHorseTrainerColumn, kHorseOwnerColumn,
    kHorseNextRaceColumn, kHorseSireColumn, kHorseSireLineColumn, kHorseJockeyColumn, kHorseAcquisitionColumn,
    kHorsePriceColumn, kHorseDamColumn,
};

// The last value of an entry has to match the method that answers for the column: KeyText for the
// two text kinds, Key for kListNumericKey.
const ListColumn kRaceHorseColumns[12] = {
    {5386, 22, kListShortTextKey}, {5395, 4, kListNumericKey},   {5397, 8, kListNumericKey},
    {5406, 16, kListLongTextKey},  {5415, 16, kListLongTextKey}, {5425, 23, kListNumericKey},
    {5435, 18, kListShortTextKey}, {5440, 18, kListShortTextKey}, {5424, 16, kListLongTextKey},
    {5404, 8, kListNumericKey},    {5413, 12, kListNumericKey},  {5439, 18, kListShortTextKey},
};

// Mode 0's three pages, then mode 1's two.
const ListPage kRaceHorsePages[5] = {
    {5, {0, 1, 2, 3, 4}, {20, 237, 323, 437, 615}, {72, 233, 327, 481, 659}, {72, 40, 56, 40, 40}, {294, 408, 586}},
    {4, {0, 5, 6, 7}, {20, 214, 465, 619}, {72, 314, 517, 671}, {72, 40, 40, 40}, {456, 610}},
    {5, {0, 4, 9, 10, 11}, {20, 223, 389, 483, 609}, {72, 267, 381, 503, 661}, {72, 40, 72, 56, 40}, {362, 464, 590}},
    {5, {0, 1, 2, 5, 8}, {20, 223, 280, 367, 629}, {72, 219, 285, 467, 673}, {72, 40, 56, 40, 40}, {266, 352, 614}},
    {4, {0, 3, 6, 7}, {20, 232, 408, 600}, {72, 276, 460, 652}, {72, 40, 40, 40}, {380, 572}},
};

constexpr int32_t kRaceHorseDefaultSort = kHorseClassColumn;
constexpr uint32_t kClassEarningsSpan = 1000000;

// One buffer for the composed cell texts: a returned pointer keeps its text only until the next
// such cell is formatted, so copy it to hold two at once.
char g_RaceHorseCellText[64];

uint32_t RequestedJockey(uint16_t horse) { return GetManagedHorseJockey(ManagedHorseSlot(horse)); }

}  // namespace

const char* RaceHorseNextRaceText(uint32_t horse)
{
    char* out = g_RaceHorseCellText;
    // The order of the tests decides what is shown: a horse not yet in its stable, or at pasture,
    // shows that state even if it has a next race.
    if (IsRaceHorseBeforeStableEntry(horse)) {
        FormatToBuffer(out, sizeof g_RaceHorseCellText, "入  厩  前");
        return out;
    }
    if (IsRaceHorseAtPasture(horse)) {
        const uint32_t ailment = GetRaceHorseAilment(horse);
        const uint32_t weeks = GetRaceHorseRestWeeks(horse);
        // Ailments 0 and 1 show the length of the rest instead of an injury name. From 4 weeks up
        // it is given in months of 4 weeks, rounded down: 7 weeks reads as 1 month, 8 as 2.
        if (ailment != 0 && ailment != 1)
            FormatToBuffer(out, sizeof g_RaceHorseCellText, "放牧  %s", GetInjuryName(int32_t(ailment)));
        else if (weeks < 4)
            FormatToBuffer(out, sizeof g_RaceHorseCellText, "放牧  %y週間", weeks);
        else
            FormatToBuffer(out, sizeof g_RaceHorseCellText, "放牧  %yカ月", weeks / 4);
        return out;
    }
    const uint16_t code = uint16_t(GetRaceHorseNextRace(horse));
    if (!IsRaceCodeValid(code)) {
        FormatToBuffer(out, sizeof g_RaceHorseCellText, "未定");
        return out;
    }
    uint32_t month = 0, week = 0;
    WeekToMonthWeek(GetRaceCodePeriod(code), GetRaceCodeWeek(code), &month, &week);
    const uint32_t track = GetRaceCodeTrack(code);
    const char* race = GetRaceShortName(RaceCodeToIndex(code));
    // A non-central race shows its country if overseas and its track otherwise, without the
    // weekday and race number of the central form.
    if (IsRaceCodeNonCentral(code)) {
        const char* place = IsRaceCodeOverseas(code) ? GetCountryShortName(int32_t(GetTrackCountry(track))) : GetTrackName(track);
        std::snprintf(out, sizeof g_RaceHorseCellText, "%2u/%u%-12s%s", month + 1, week + 1, place, race);
        return out;
    }
    FormatToBuffer(out, sizeof g_RaceHorseCellText, "%2d/%d%s%s曜%yR %s", int32_t(month + 1), int32_t(week + 1),
                   GetTrackName(track), GetRaceDayName(int32_t(GetRaceCodeDay(code))),
                   int32_t(GetRaceCodeNumber(code) + 1), race);
    return out;
}

uint32_t RaceHorseNextRaceKey(uint32_t horse)
{
    // The subtraction is unsigned: ailment 0 gives 0xFFFFFFF9 and ailment 7 gives 0. Pasture is
    // tested first, so a race code still set does not affect the key.
    if (IsRaceHorseAtPasture(horse)) return GetRaceHorseAilment(horse) - 7;
    const uint16_t code = uint16_t(GetRaceHorseNextRace(horse));
    if (!IsRaceCodeValid(code)) return 0xFFFFFFFFu;
    // Codes are 16 bits wide, so adding 65535 puts a race of next year after those of this year:
    // code 100 gives 65635.
    if (IsRaceCodeBeforeNow(code)) return uint32_t(code) + 65535;
    return code;
}

RaceHorseListView::RaceHorseListView() : FamilyListView(kRaceHorseColumns, kRaceHorseListIdLimit) {}

RaceHorseListView::~RaceHorseListView() { ListView::Close(); }

void RaceHorseListView::Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
                             ListRowColourCallback rowColour)
{
    InitOn(g_RaceHorseListState, setup, idList, count, listMode, rowColour);
}

void RaceHorseListView::InitOn(ListViewState& state, const ListSetup& setup, uint16_t* idList, int32_t count,
                               int32_t listMode, ListRowColourCallback rowColour)
{
    // Modes other than 1 are treated as 0. The first page and the page count must agree: three
    // pages from index 0, or two from index 3.
    mode = listMode == 1 ? 1 : 0;
    colour = rowColour;
    pages = mode == 1 ? &kRaceHorsePages[3] : &kRaceHorsePages[0];
    FamilyListView::Init(state, setup, idList, count, mode == 1 ? 2 : 3, kRaceHorseDefaultSort);
}

const char* RaceHorseListView::Text(int32_t column, uint16_t id)
{
    char* out = g_RaceHorseCellText;
    const size_t size = sizeof g_RaceHorseCellText;
    if (id >= kRaceHorseListIdLimit) return "";
    switch (column) {
        case kHorseNameColumn: return GetRaceHorseName(id, 0);
        case kHorseAgeColumn:
            FormatToBuffer(out, uint32_t(size), "%y%s", int32_t(GetRaceHorseAge(id)), GetRaceHorseSexText(id));
            return out;
        case kHorseClassColumn: return GetHorseClassName(int32_t(GetRaceHorseClass(id)));
        case kHorseTrainerColumn: {
            const uint32_t trainer = GetRaceHorseTrainer(id);
            std::snprintf(out, size, "%s・%s厩舎", GetRegionName(int32_t(GetRaceHorseRegion(id))),
                          GetTrainerShortName(trainer));
            return out;
        }
        case kHorseOwnerColumn: return GetOwnerDisplayName(GetRaceHorseOwner(id));
        case kHorseNextRaceColumn: return RaceHorseNextRaceText(id);
        case kHorseSireColumn: return GetStallionName(GetRaceHorseSire(id));
        case kHorseSireLineColumn: return GetSireLineName(GetRaceHorseSireLine(id));
        case kHorseJockeyColumn: {
            const uint32_t jockey = RequestedJockey(id);
            return jockey < kJockeyNone ? GetJockeyFullName(jockey) : "";
        }
        case kHorseAcquisitionColumn: return GetAcquisitionName(int32_t(GetRaceHorseAcquisition(id)));
        case kHorsePriceColumn:
            FormatToBuffer(out, uint32_t(size), "%10k円", int32_t(GetRaceHorsePrice(id)));
            return out;
        case kHorseDamColumn: return GetBroodmareName(GetRaceHorseDam(id));
        default: return "";
    }
}

const char* RaceHorseListView::KeyText(int32_t column, uint16_t id)
{
    // Trainers, owners and jockeys are sorted by reading instead of the name drawn, because the
    // character codes of kanji do not follow pronunciation.
    switch (column) {
        case kHorseNameColumn: return ListRaceHorseName(id);
        case kHorseTrainerColumn: return GetTrainerReadingKey(GetRaceHorseTrainer(id));
        case kHorseOwnerColumn: return GetOwnerReading(GetRaceHorseOwner(id));
        case kHorseSireColumn: return ListRaceHorseSire(id);
        case kHorseSireLineColumn: return ListRaceHorseSireLineName(id);
        case kHorseJockeyColumn: {
            const uint32_t jockey = RequestedJockey(id);
            return jockey < kJockeyNone ? GetJockeyReadingKey(jockey) : "";
        }
        case kHorseDamColumn: return ListRaceHorseDam(id);
        default: return "";
    }
}

uint32_t RaceHorseListView::Key(int32_t column, uint16_t id)
{
    if (id >= kRaceHorseListIdLimit) return 0;
    switch (column) {
        // Age leads and sex breaks ties, with room for sex values 0 to 3: age 3 and sex 1 give 13,
        // age 4 and sex 0 give 16.
        case kHorseAgeColumn: return GetRaceHorseAge(id) * 4 + GetRaceHorseSex(id);
        case kHorseClassColumn:
            // Earnings are held to 999,999 so that they cannot carry into the class: class 3 with
            // 2,500 gives 3,002,500.
            return GetRaceHorseClass(id) * kClassEarningsSpan +
                   std::min(GetRaceHorseCurrentClassEarnings(id), kClassEarningsSpan - 1);
        case kHorseNextRaceColumn: return RaceHorseNextRaceKey(id);
        case kHorseAcquisitionColumn: return GetRaceHorseAcquisition(id);
        case kHorsePriceColumn: return GetRaceHorsePrice(id);
        default: return 0;
    }
}

bool RaceHorseListView::SecondPassKey(int32_t column, uint16_t id, uint32_t& key)
{
    // The owner column alone has a second key, which sets the player's own horses highest and the
    // player's club next, with the rest tied at 0. Other columns return false and leave key
    // untouched.
    if (column != kHorseOwnerColumn) return false;
    const uint32_t owner = id < kRaceHorseListIdLimit ? GetRaceHorseOwner(id) : 0xFFFF;
    key = owner == kPlayerOwner ? 0xFFFFFFFFu : owner == kPlayerClubOwner ? 0xFFFFFFFEu : 0;
    return true;
}

// ---- The window --------------------------------------------------------------------------------------

void RaceHorseListWindow::Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                               ListRowColourCallback colour)
{
    if (style & kStyleShown) return;
    // The view is handed to OpenList and not deleted here. The callback captures this local by
    // reference, so it is valid only while Open runs.
    auto* view = new RaceHorseListView;
    view->Init(setup, ids, count, mode, colour);
    // A kept opening shows its kept top row's horse; a fresh one the first.
    OpenList(view, setup, kRaceHorseListEnd, [&](uint16_t horse, int32_t position) {
        CreateRaceHorseHeaderPanels(panels, horse, view->GetMark(position) ? 1 : 0);
    });
}

void RaceHorseListWindow::ShowRow(int32_t position)
{
    ShowRaceHorseInHeaderPanels(panels, list->IdAt(position), list->GetMark(position) ? 1 : 0);
}

int32_t RunRaceHorseListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                               ListRowColourCallback colour)
{
    return RunListWindow<RaceHorseListWindow>(ids, setup, count, mode, colour);
}

int32_t RunRaceHorseList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour)
{
    // The count runs to the end mark, so an array without 10000 would be read past its end.
    const int32_t count = CountIdsBefore(ids, kRaceHorseListEnd);
    return FirstMarkedRowOfRun(RunRaceHorseListWindow(ids, setup, count, mode, colour), ids, kRaceHorseListEnd);
}

int32_t BrowseHorseList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                        ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark,
                        BrowseHook hook)
{
    // This count goes to the list window; the second callback's own count parameter hides it, so
    // that one uses the number it is passed.
    const int32_t count = CountIdsBefore(ids, kRaceHorseListEnd);
    // A list with neither a cancel nor a done button could not be left but by choosing a horse
    // (one mark allowed over a single horse): it gets the cancel button.
    return BrowseFamilyList(
        ids, kRaceHorseListEnd, browseFlags, kHorseChooseMode, kListShowCancel2, setup,
        [&](const ListSetup& s) { return RunRaceHorseListWindow(ids, s, count, mode, colour); },
        [&](int32_t count, int32_t& position, int32_t flags, int32_t* marked) {
            return BrowseRaceHorseWindows(count, position, ids, flags | kHorseViewFlags, int32_t(setup.windowArgument),
                                          int32_t(setup.instant), hook, int32_t(setup.maximumMarks), marked, canMark,
                                          unmark);
        });
}

int32_t BrowseHorseListSingle(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                              ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark,
                              BrowseHook hook)
{
    // Assigned, not added: flags set by the caller are lost, and as setup is a reference, the
    // caller's structure keeps both new values afterwards.
    setup.flags = kListShowCancel2;
    setup.maximumMarks = 1;
    return BrowseHorseList(ids, browseFlags, setup, mode, colour, canMark, unmark, hook);
}
