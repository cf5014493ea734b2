/*
 * Runs a modal full-screen view of one race: its conditions on top and, below them, a scrolling
 * pane with either the entries or the results. ShowRaceDetail builds the screen, waits in the
 * modal loop and tears it down. Build fixes the mode, the opening page and the archive year, and
 * drawing then follows g_RaceDetailPage. Drawing the rows also fills rowCount and the horse
 * arrays, which scrolling, hovering and clicking read afterwards, so a page must be drawn before
 * its rows can be used. The handlers end the loop through g_ModalResult or g_ModalCancel.
 */
#include "screens/lists/race_detail.h"

#include <algorithm>
#include <cstring>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "game/entry_candidates.h"
#include "race/weight_rules.h"
#include "screens/info/command_icons.h"
#include "screens/info/race_horse_window.h"
#include "screens/lists/list_screens.h"
#include "ui/buttons.h"
#include "ui/font_table.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

// 0 shows the entries, 1 the results. The value also serves as the index of the lit toggle in the
// panel, so the two numberings must stay the same.
uint8_t g_RaceDetailPage = 0;

namespace {

constexpr uint16_t kDetailRowsId = 0x0B29;
constexpr uint16_t kDetailPanelId = 0x0B2A;
constexpr uint16_t kDetailBackdrop = 0x0842;
constexpr uint16_t kDetailText = 0x0421;
constexpr uint16_t kDetailMarked = 0x6800;
constexpr uint16_t kDetailPlayerRow = 0x6108;
constexpr uint16_t kDetailGreyRow = 0x5AD6;
constexpr uint16_t kDetailPlayerGreyRow = 0x72F7;
// The rows' paper: the dark row texts stay readable on it.
constexpr uint16_t kDetailRowPaper = 0x77BD;
constexpr int32_t kRowsX = 41, kRowsY = 248, kRowsW = 551, kRowsH = 336;
// Ids from here up get no highlight and are left out when browsing from row to row.
constexpr uint32_t kDetailedHorseLimit = 4500;
// Stands for "no horse": Build caps larger ids to it, RowHorse returns it past the last row, and
// BrowseStart ends its list with it.
constexpr uint32_t kNoHorse = 10000;
constexpr uint32_t kArchiveYearsAgo = 5;
// Caps the runner count read from a result, and bounds the search over horse numbers in
// BuildFieldAsRun.
constexpr uint32_t kResultRunners = 18;
// Used to tell whether an id in an old result can still mean the same horse: it must have been at
// least this old when the race was run.
constexpr uint32_t kFirstRacingAge = 3;
// Frame lists end with -1. The "on" list of a toggle holds the same two frames as its "off" list,
// in reverse order.
constexpr int32_t kEntriesOffFrames[] = {3375, 3376, -1};
constexpr int32_t kEntriesOnFrames[] = {3376, 3375, -1};
constexpr int32_t kResultsOffFrames[] = {3377, 3378, -1};
constexpr int32_t kResultsOnFrames[] = {3378, 3377, -1};

// A running week number with four weeks to a period: period 5, week 2 gives 22. Build computes the
// race's week the same way, so the two can be compared directly.
uint32_t DetailWeekOfYear() { return GetCurrentPeriod() * 4 + GetCurrentWeek(); }

}  // namespace

// A past race opens on its results, and a race not yet run on its entries. For a programme race
// already run, the results come first until 24 weeks have passed: a race of week 10 opens on
// results in week 33 and on entries from week 34.
int32_t FirstDetailPage(int32_t mode, uint32_t raceWeekOfYear, uint32_t currentWeekOfYear, bool beforeNow)
{
    if (mode == kDetailPastRace) return 1;
    if (mode != kDetailFromProgramme || !beforeNow) return 0;
    return currentWeekOfYear >= raceWeekOfYear + 24 ? 0 : 1;
}

// ---- The toggle panel ------------------------------------------------------------------------------

RaceDetailTogglePanel::RaceDetailTogglePanel()
{
    // The panel is 104 wide, so at x 696 it ends flush with the 800-pixel screen, and at x 800 it
    // lies wholly outside it.
    const PanelMotion motion{{696, 287}, {696, 287}, {800, 287}, 100, 26, 0};
    Create(kDetailPanelId, 0x8080, 800, 287, 104, 216, motion, 118);
    toggles[0] = new ToggleButton(kDetailEntriesToggle, Rect(23, 86, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 1,
                                  kEntriesOffFrames, kEntriesOnFrames, -1, -1);
    toggles[1] = new ToggleButton(kDetailResultsToggle, Rect(23, 142, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 1,
                                  kResultsOffFrames, kResultsOnFrames, -1, -1);
    for (ToggleButton* t : toggles) {
        t->offFlag = 0;
        AddChild(t);
    }
}

RaceDetailTogglePanel::~RaceDetailTogglePanel()
{
    for (ToggleButton*& t : toggles) {
        if (!t) continue;
        RemoveChild(t);
        delete t;
        t = nullptr;
    }
}

// An index of 0 or 1 changes that toggle alone; 2 or more changes both. The flags are written
// directly, without going through SetOn.
void RaceDetailTogglePanel::SetTwoButtonsOn(int32_t i, int on)
{
    for (int32_t k = 0; k < 2; ++k) {
        if (i < 2 && k != i) continue;
        if (on)
            toggles[k]->flags |= kControlPressed;
        else
            toggles[k]->flags &= uint8_t(~kControlPressed);
        toggles[k]->frameIndex = -1;
    }
    Redraw();
}

void RaceDetailTogglePanel::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // Any other sender gives -1 and is ignored. With two toggles, 1 - index below is always the
    // other one.
    const int32_t index = e.result == kDetailEntriesToggle ? 0 : e.result == kDetailResultsToggle ? 1 : -1;
    if (index < 0) return;
    // The lit toggle takes no press: one page is always shown.
    if (!toggles[index]->IsOn()) toggles[index]->SetOn(1);
    if (toggles[1 - index]->IsOn()) toggles[1 - index]->SetOn(0);
}

void RaceDetailTogglePanel::OnTick(Event& e)
{
    Panel::OnTick(e);
    for (ToggleButton* t : toggles)
        if (t && (t->flags & kControlAnimationBits)) t->TrackHover();
}

void RaceDetailRows::Draw()
{
    if (screen) screen->DrawRows();
}

// ---- The screen ---------------------------------------------------------------------------------------

RaceDetailScreen::RaceDetailScreen()
{
    // One element more than the capacity, so that a full list still has room for its end mark. The
    // mark is set at once, which makes the list a valid empty one before the first draw.
    horses = new uint16_t[kEntryListCapacity + 1];
    jockeys = new uint16_t[kEntryListCapacity + 1];
    horses[0] = uint16_t(kEntryListEnd);
}

RaceDetailScreen::~RaceDetailScreen()
{
    delete[] horses;
    delete[] jockeys;
}

// Two modes have no slot at all, whatever the race. Otherwise the second argument tells a race of
// the current week (1) from one of another week (0). DrawEntryRow uses the slot to decide whether
// a carried weight can be computed.
uint32_t RaceDetailScreen::EntrySlot() const
{
    if (mode == kDetailFromEntryScreen || mode == kDetailPlain) return kRaceEntrySlotNone;
    const bool thisWeek = GetRaceCodePeriod(raceCode) == GetCurrentPeriod() && GetRaceCodeWeek(raceCode) == GetCurrentWeek();
    return GetRaceEntrySlot(raceCode, thisWeek ? 1 : 0);
}

void RaceDetailScreen::Build(uint16_t code, int32_t detailMode, uint32_t horseId)
{
    givenCode = code;
    // Both forms are kept: the code with its age cleared finds the race, its entries and its
    // results, while the code as given goes to the eligibility check, the weight computation and
    // the planner.
    raceCode = ClearRaceCodeAge(code);
    race = RaceCodeToIndex(raceCode);
    horse = uint16_t(horseId < kNoHorse ? horseId : kNoHorse);
    mode = uint8_t(std::clamp(detailMode, 0, 5));
    resultsAllowed = 1;
    const uint32_t group = GetRaceTrialGroup(race);
    trialRace = group <= 2;
    centralOpenRace = IsRaceCodeCentral(raceCode) && IsRaceOpenClass(race) && group != 3;
    // These two arrays live in pools and belong to the chunks, which Close frees. DrawEntryRows
    // checks both pointers before use.
    keys = AlignedPoolArray<uint32_t>(g_SmallPool, kEntryListCapacity + 1, keysChunk);
    standings = AlignedPoolArray<uint32_t>(g_WorkPool, kEntryListCapacity + 1, standingsChunk);
    rowCount = topRow = 0;
    highlightedRow = -1;
    const uint32_t period = GetRaceCodePeriod(raceCode), week = GetRaceCodeWeek(raceCode);
    const bool beforeNow = IsBeforeCurrentDate(period, week) != 0;
    g_RaceDetailPage = uint8_t(FirstDetailPage(mode, period * 4 + week, DetailWeekOfYear(), beforeNow));
    // A race of an earlier year of the horse lies in the archive's slot of that year, as its
    // history walk finds it; one older than the archive keeps no result to show.
    yearsAgo = 0;
    // For a horse now 6 and a code holding age 4 this gives 2, the archive slot of two years ago.
    // In the other modes it stays 0, this year's result.
    if (mode == kDetailPastRace && horse < kNoHorse && GetRaceCodeAge(code) < GetRaceHorseAge(horse))
        yearsAgo = GetRaceHorseAge(horse) - GetRaceCodeAge(code);
    // With results disallowed DrawRows paints bare paper, and rowCount stays 0, so there is
    // nothing to scroll or click.
    if (yearsAgo > kArchiveYearsAgo) resultsAllowed = 0;
    // A race of this year already run has no planned horses but its field: its entries page
    // shows the field as it ran.
    fieldAsRun = mode == kDetailFromProgramme && beforeNow && !IsResultEmpty(raceCode, 0);
    Create(g_MainWindowHandle, kRaceDetailScreenId, 0x8000, 0, 0, 800, 600, 0xFFFF);
    // Only a programme race already run has both pages to choose from; elsewhere the opening page
    // stays for the life of the screen.
    const bool panelWanted = mode == kDetailFromProgramme && beforeNow;
    const bool planWanted = mode == kDetailForPlanner && horse < kNoHorse && IsHorseEligibleForRace(code, horse, 0);
    if (panelWanted) {
        panel = new RaceDetailTogglePanel;
        AddChild(panel);
        // The panel starts with neither toggle set by its constructor, so the opening page has to
        // be lit here.
        panel->SetTwoButtonsOn(g_RaceDetailPage, 1);
    }
    ScreenUpdate update;
    closeIcon = new CommandIconButton(mode == kDetailForPlanner ? 4 : 3, 714, 1);
    AddChild(closeIcon);
    if (planWanted) {
        planIcon = new CommandIconButton(5, 638, 1);
        AddChild(planIcon);
    }
    rows = new RaceDetailRows;
    rows->screen = this;
    rows->Create(g_MainWindowHandle, kDetailRowsId, 0x8000, kRowsX, kRowsY, kRowsW, kRowsH, 0xFFFF);
    AddChild(rows);
    OpenAnimated(*this, 0);
}

// Entered twice in one closing: the outer call sets closing_ and starts the slide-out, and the
// nested call only closes the window. The outer call then frees the children and the pool chunks,
// so the object must not be deleted before it returns.
void RaceDetailScreen::Close()
{
    // The slide-out ends with this slot again: then the window itself is closed.
    if (closing_) {
        Window::Close();
        return;
    }
    closing_ = 1;
    highlightSave.Free();
    CloseAnimated(*this, 0);
    if (closeIcon) {
        // Each icon is unlinked first, then its picture is released while the pointer to it can
        // still be read, and only then is it deleted.
        RemoveChild(closeIcon);
        g_Screen.ReleaseWindowDib(closeIcon->dib);
        delete closeIcon;
        closeIcon = nullptr;
    }
    if (rows) {
        RemoveChild(rows);
        rows->Window::Close();
        delete rows;
        rows = nullptr;
    }
    if (panel) {
        RemoveChild(panel);
        delete panel;
        panel = nullptr;
    }
    if (planIcon) {
        RemoveChild(planIcon);
        g_Screen.ReleaseWindowDib(planIcon->dib);
        delete planIcon;
        planIcon = nullptr;
    }
    if (barShown) {
        RemoveChild(&scrollBar);
        barShown = 0;
    }
    // The chunk handles are cleared together with the arrays inside them, so another Close would
    // not free them a second time.
    if (keysChunk) g_SmallPool.Free(keysChunk);
    if (standingsChunk) g_WorkPool.Free(standingsChunk);
    keysChunk = standingsChunk = nullptr;
    keys = standings = nullptr;
    closing_ = 0;
}

void RaceDetailScreen::Draw()
{
    FillRect(0, 0, w, h, 0, 0, kDetailBackdrop);
    DrawConditions();
    DrawPage();
}

// Draws the upper part, which depends on the race alone and not on the page. Meeting, month, week
// and race numbers are stored from 0 and printed with 1 added.
void RaceDetailScreen::DrawConditions()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(48, 24, 4, 4, this);
    SetTextColour(4, kDetailText, 0);
    const uint16_t code = raceCode;
    const uint32_t period = GetRaceCodePeriod(code), week = GetRaceCodeWeek(code);
    uint32_t month = 0, weekOfMonth = 0;
    WeekToMonthWeek(period, week, &month, &weekOfMonth);
    const uint32_t track = GetRaceCodeTrack(code);
    if (IsRaceCodeCentral(code)) {
        PrintAt(this, 48, 9, "第%y回%s", GetMeetingOrdinal(GetRaceCodeKind(code), period, week) + 1, GetTrackName(track));
        PrintAt(this, 144, 9, "%y月%y週　%s曜%yＲ", month + 1, weekOfMonth + 1,
                GetRaceDayName(int32_t(GetRaceCodeDay(code))), GetRaceCodeNumber(code) + 1);
    } else {
        PrintAt(this, 48, 9, "%s競馬場 %y月%y週", GetTrackName(track), month + 1, weekOfMonth + 1);
    }
    const char* name = GetRaceName(race);
    SetTextColour(4, GetRaceNameColour(race), 0);
    // The length is in bytes, not characters. A name under 45 bytes gets the special font; a
    // longer one is fitted to 44 in the default font.
    if (std::strlen(name) < 45) {
        SelectFont(9);
        PrintText(56, 38, name, 0xFFFF);
        RestoreDefaultFont();
    } else {
        PrintTextFit(56, 40, name, 44);
    }
    SetTextColour(4, kDetailText, 0);
    PrintAt(this, 108, 75, "%s%dm", GetRaceSurfaceText(race), GetRaceDistance(race));
    PrintText(260, 75, GetRaceGradeShortName(int32_t(GetRaceGrade(race))), 0xFFFF);
    char conditions[64];
    FormatEntryConditions(IsRaceCodeCentral(code) != 0, GetRaceOpenness(race), GetRaceSexCondition(race),
                          IsRaceMixed(race) != 0, conditions);
    PrintText(428, 75, conditions, 0xFFFF);
    PrintText(108, 103, GetRaceAgeConditionText(race), 0xFFFF);
    PrintAt(this, 260, 103, "%y頭", GetRaceFieldSize(race));
    // 0xFFFF means the race is no trial for another; otherwise the target's name is shown with the
    // number of places that earn priority.
    const uint16_t target = TrialTargetRace(GetRaceTrialTarget(race));
    if (target != 0xFFFF) {
        PrintText(428, 103, GetRaceShortName(target), 0xFFFF);
        PrintAt(this, 548, 103, "(%y着)", TrialPriorityPlaces(GetRaceGrade(race)));
    }
    // Prizes of the first five places stand 88 pixels apart, from x 112 to x 464.
    for (uint32_t place = 0; place < 5; ++place)
        PrintAt(this, 112 + 88 * int32_t(place), 132, "%5d万", GetRacePrize(race, place));
    const uint32_t rule = GetRaceWeightRule(race);
    // The written-out rules run over several lines, 26 pixels apart.
    if (rule > 3) lineStep = 26;
    PrintText(104, 160, rule == 3 ? "別定" : GetWeightRuleName(int32_t(rule)), 0xFFFF);
    // The line step belongs to the whole window, so it is put back before further text is printed.
    lineStep = 20;
    if (GetWorldSeriesLegOfRaceId(race) != kWorldSeriesLegs) PrintAt(this, 104, 187, "%s対象レース", GetHonourName(4));
    if (const uint32_t quota = ConditionsForeignBredQuota(race, GetGameYearCounter()))
        PrintAt(this, 104, 187, "外国産馬出走枠　%y頭", quota);
}

// Changes state only; the caller redraws. The saved highlight pixels are dropped without being put
// back, because they belong to the page being left.
void RaceDetailScreen::SetPage(int32_t page)
{
    g_RaceDetailPage = uint8_t(page);
    rowCount = 0;
    topRow = 0;
    highlightedRow = -1;
    highlightSave.Free();
}

void RaceDetailScreen::DrawPage()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(g_RaceDetailPage ? 47 : 49, 24, 220, 4, this);
    // The rows come first because drawing them sets rowCount, which both the head count below and
    // the scroll bar need.
    DrawRows();
    if (g_RaceDetailPage == 0) {
        SetTextColour(4, kDetailText, 0);
        // Printed at the same spot as the field size in DrawConditions, now with the number of
        // listed horses in brackets.
        PrintAt(this, 260, 103, "%y頭(%y頭)", GetRaceFieldSize(race), rowCount);
    }
    UpdateBar();
}

void RaceDetailScreen::UpdateBar()
{
    // The bar appears once there is at least one row more than fits. This method never takes it
    // away: a page switch or Close does that.
    if (rowCount >= uint32_t(kDetailVisibleRows) + 1 && !barShown) {
        scrollBar.SetKind(0);
        scrollBar.Place(Rect(592, 248, 16, 336));
        AddChild(&scrollBar);
        barShown = 1;
    }
    if (!barShown) return;
    scrollBar.minimum = 0;
    scrollBar.maximum = int32_t(rowCount);
    scrollBar.pageSize = kDetailVisibleRows;
    scrollBar.position = int32_t(topRow);
    scrollBar.Redraw();
}

void RaceDetailScreen::DrawRows()
{
    if (!rows) return;
    ScreenUpdate update;
    rows->FillRect(0, 0, kRowsW, kRowsH, 0, 0, kDetailRowPaper);
    if (g_RaceDetailPage == 0)
        DrawEntryRows();
    else if (resultsAllowed)
        DrawResultRows();
    // The fill above has wiped the frame, so the saved pixels no longer match the pane. They are
    // dropped here, and the next tick can frame the row again.
    if (highlightedRow >= 0) {
        highlightedRow = -1;
        highlightSave.Free();
    }
}

void RaceDetailScreen::DrawEntryRows()
{
    if (!keys || !standings) {
        // Without its arrays the page stays empty.
        rowCount = 0;
        return;
    }
    // The list is built anew on each draw, scrolling included. The builder writes into the
    // screen's own arrays, so horses, jockeys, keys and standings share one row index.
    EntryOrderList list{horses, jockeys, keys, standings, 0};
    rowCount = fieldAsRun ? BuildFieldAsRun() : BuildEntryCandidates(raceCode, mode, list);
    for (uint32_t i = topRow; i < rowCount && int32_t(i - topRow) * kDetailRowHeight < kRowsH; ++i)
        DrawEntryRow(int32_t(i - topRow) * kDetailRowHeight, i);
}

// Lists the runners by horse number by searching the places for each number in turn, and stores
// the finishing place in keys. If places 0, 1, 2 carry numbers 2, 0, 1, keys becomes 1, 2, 0.
// Numbers that nobody carried are skipped.
uint32_t RaceDetailScreen::BuildFieldAsRun()
{
    const uint32_t runners = std::min(GetResultRunnerCount(raceCode, 0), kResultRunners);
    uint32_t n = 0;
    for (uint32_t number = 0; number < kResultRunners && n < runners; ++number)
        for (uint32_t place = 0; place < runners; ++place) {
            if (GetResultHorseNumber(raceCode, place, 0) != number) continue;
            horses[n] = uint16_t(GetResultHorse(raceCode, place, 0));
            jockeys[n] = uint16_t(GetResultJockey(raceCode, place, 0));
            keys[n++] = place;
            break;
        }
    // The list keeps the same end mark as one built from candidates.
    horses[n] = uint16_t(kEntryListEnd);
    return n;
}

void RaceDetailScreen::DrawEntryRow(int32_t y, uint32_t position)
{
    RaceDetailRows& c = *rows;
    const uint32_t h = horses[position];
    const uint32_t slot = EntrySlot();
    const bool central = IsRaceCodeCentral(raceCode) != 0;
    const bool domestic = IsDomesticHorseId(h);
    const bool player = IsPlayerHorse(h) != 0;
    const uint32_t field = GetRaceFieldSize(race);
    // keys has two meanings: a finishing place for the field as it ran, otherwise flags. The
    // fieldAsRun test must therefore come before the priority bit is read. A standing is shown
    // only for a domestic horse without priority in a central race.
    const bool standingShown = !fieldAsRun && !(keys[position] & kEntryKeyPriority) && domestic && central;
    // Grey marks horses whose standing puts them beyond the field size; the player's own keep a
    // tint of their own in grey too.
    const bool grey = standingShown && IsEntryRowBeyondField(h, standings[position], field);
    c.FillRect(0, y, kRowsW, kDetailRowHeight, 0, 0, kDetailRowPaper);
    c.SetTextColour(4, grey ? (player ? kDetailPlayerGreyRow : kDetailGreyRow) : (player ? kDetailPlayerRow : kDetailText), 0);
    const int32_t ty = y + 4;
    c.PrintTextFit(28, ty, GetRaceHorseName(h, 0), 18);
    // The field as it ran is listed by horse number, each with the weight it carried.
    const uint32_t place = fieldAsRun ? keys[position] : 0;
    if (fieldAsRun)
        PrintAt(&c, 2, ty, "%y", GetResultHorseNumber(raceCode, place, 0) + 1);
    else if (keys[position] & kEntryKeyPriority)
        c.PrintText(2, ty, trialRace ? "優" : "－", 0xFFFF);
    else if (standingShown)
        PrintAt(&c, 2, ty, "%y", standings[position] + 1);
    else
        c.PrintText(2, ty, "－", 0xFFFF);
    PrintAt(&c, 194, ty, "%y%s ", GetRaceHorseAge(h), GetSexName(int32_t(GetRaceHorseSex(h))));
    const bool realSlot = !fieldAsRun && IsRaceEntrySlot(slot) != 0;
    if (fieldAsRun)
        PrintAt(&c, 235, ty, "%dKg", GetResultCarriedWeight(raceCode, place, 0));
    else if (realSlot)
        PrintAt(&c, 235, ty, "%dKg", ComputeRaceWeight(slot, givenCode, h, horses, rowCount));
    else
        c.PrintText(235, ty, "－－", 0xFFFF);
    uint32_t jockey = kRaceEntryJockeyNone;
    // The jockey comes from the first source that applies: the list itself, the bookings of the
    // entry screen, the player's managed horse, or the horse's own record. Numbers from 400 up
    // print as undecided.
    if (realSlot || fieldAsRun) {
        jockey = jockeys[position];
    } else if (mode == kDetailFromEntryScreen && GetEntryCandidates()) {
        jockey = GetEntryCandidates()->booked[h];
    } else if (player && ManagedHorseSlot(h) < kManagedHorseCount) {
        jockey = GetManagedHorseJockey(ManagedHorseSlot(h));
    } else {
        jockey = GetRaceHorseJockey(h);
    }
    c.PrintText(276, ty, jockey < 400 ? GetJockeyFullName(jockey) : "未定", 0xFFFF);
    if (domestic)
        PrintAt(&c, 364, ty, "%s・%s厩舎", GetRaceHorseRegion(h) ? "栗" : "美", GetTrainerShortName(GetRaceHorseTrainer(h)));
    else
        c.PrintText(364, ty, GetRegionName(int32_t(GetRaceHorseRegion(h))), 0xFFFF);
    if (domestic)
        PrintAt(&c, 482, ty, "%6d万", GetRaceHorseClassEarnings(h));
    else
        c.PrintText(482, ty, "－－－－", 0xFFFF);
    c.SetTextColour(4, kDetailText, 0);
}

void RaceDetailScreen::DrawResultRows()
{
    RaceDetailRows& c = *rows;
    const uint32_t k = yearsAgo;
    // An empty result is shown as a cancelled race, with no rows to scroll or click.
    if (IsResultEmpty(raceCode, k)) {
        c.SetTextColour(4, kDetailMarked, 0);
        c.PrintText(42, 4, "　　中　　　止　　", 0xFFFF);
        c.SetTextColour(4, kDetailText, 0);
        rowCount = 0;
        return;
    }
    rowCount = std::min<uint32_t>(GetResultRunnerCount(raceCode, k), kResultRunners);
    // Filled for all runners and not just the visible ones, because browsing from a clicked row
    // walks the whole list.
    for (uint32_t i = 0; i < rowCount; ++i) resultHorses[i] = uint16_t(GetResultHorse(raceCode, i, k));
    for (uint32_t i = topRow; i < rowCount && int32_t(i - topRow) * kDetailRowHeight < kRowsH; ++i) {
        const int32_t y = int32_t(i - topRow) * kDetailRowHeight, ty = y + 4;
        const uint32_t h = resultHorses[i];
        const bool stopped = IsResultTimeMissing(raceCode, i, k) != 0;
        c.FillRect(0, y, kRowsW, kDetailRowHeight, 0, 0, kDetailRowPaper);
        // A runner of an earlier year whose record has since been given to a younger horse (or
        // freed) is no longer known by its id: the row keeps its place, time and jockey.
        const uint32_t age = GetRaceHorseAge(h);
        // With k = 2 a horse must be at least 5 now to have been 3 then; one aged 4 would have run
        // at 2, so the id belongs to another horse. This year's results need no such test.
        const bool known = k == 0 || (!IsRaceHorseSlotFree(h) && age >= k + kFirstRacingAge);
        c.SetTextColour(4, known && IsPlayerHorse(h) ? kDetailPlayerRow : kDetailText, 0);
        if (stopped)
            c.PrintText(4, ty, "中止", 0xFFFF);
        else
            PrintAt(&c, 4, ty, "%y着", i + 1);
        if (known) {
            c.PrintTextFit(42, ty, GetRaceHorseName(h, 0), 18);
            // The age the horse ran at.
            PrintAt(&c, 210, ty, "%y%s", age - k, GetSexName(int32_t(GetRaceHorseSex(h))));
        } else {
            c.PrintText(42, ty, "－－－－－－", 0xFFFF);
            c.PrintText(210, ty, "－", 0xFFFF);
        }
        PrintAt(&c, 251, ty, "%dKg", GetResultCarriedWeight(raceCode, i, k));
        c.PrintText(291, ty, GetJockeyFullName(GetResultJockey(raceCode, i, k)), 0xFFFF);
        PrintAt(&c, 378, ty, "%y枠%y番%y人", GetResultBracket(raceCode, i, k) + 1, GetResultHorseNumber(raceCode, i, k) + 1,
                GetResultPopularity(raceCode, i, k) + 1);
        // Times are in tenths of a second: 954 gives 954 / 600 = 1 minute, 354 / 10 = 35 seconds
        // and 4 tenths, printed as 1.35.4.
        const int32_t t = GetResultTime(raceCode, i, k);
        if (stopped || t < 0)
            c.PrintText(488, ty, "------", 0xFFFF);
        else
            PrintAt(&c, 488, ty, "%d.%02d.%d", t / 600, t % 600 / 10, t % 10);
    }
    c.SetTextColour(4, kDetailText, 0);
}

// Takes an index into the whole list, not a line on the screen, so callers add topRow first. The
// array read depends on the page.
uint32_t RaceDetailScreen::RowHorse(uint32_t row) const
{
    if (row >= rowCount) return kNoHorse;
    return g_RaceDetailPage ? resultHorses[row] : horses[row];
}

bool RaceDetailScreen::IsRowHighlightable(uint32_t row) const
{
    // The end mark is no horse: it is never highlighted.
    return RowHorse(row) < kDetailedHorseLimit;
}

// Gathers the horses that can be browsed and returns where the clicked one stands among them. Rows
// with ids 100, 5000, 200 and a click on row 2 give the list 100, 200 and the start 1. The buffer
// needs room for rowCount ids and the end mark.
int32_t RaceDetailScreen::BrowseStart(uint32_t row, uint16_t* browsed, int32_t* count) const
{
    int32_t n = 0, start = 0;
    for (uint32_t i = 0; i < rowCount; ++i) {
        const uint32_t h = RowHorse(i);
        if (h >= kDetailedHorseLimit) continue;
        if (i == row) start = n;
        browsed[n++] = uint16_t(h);
    }
    browsed[n] = uint16_t(kNoHorse);
    *count = n;
    return start;
}

// Puts the saved pixels back over the frame. It must run before topRow changes or the rows are
// repainted, or old pixels would land on new rows. With no row highlighted it only clears the
// state.
void RaceDetailScreen::RemoveRowHighlight()
{
    if (highlightedRow >= 0 && rows) {
        if (uint8_t* p = highlightSave.GetPtr(0))
            rows->DrawImage16(0, highlightedRow * kDetailRowHeight, kRowsW, kDetailRowHeight, 0,
                              reinterpret_cast<uint16_t*>(p), 1);
    }
    highlightSave.Free();
    highlightedRow = -1;
}

void RaceDetailScreen::ScrollTo(int32_t row)
{
    // The last top row that still fills the pane; when all rows fit it is 0 and the list cannot
    // move.
    const int32_t last = std::max(0, int32_t(rowCount) - kDetailVisibleRows);
    row = std::clamp(row, 0, last);
    // Nothing to redraw, but the bar may have been dragged past the limit, so its position is set
    // back.
    if (uint32_t(row) == topRow) {
        if (barShown) {
            scrollBar.position = row;
            scrollBar.Redraw();
        }
        return;
    }
    ScreenUpdate update;
    RemoveRowHighlight();
    topRow = uint32_t(row);
    DrawRows();
    UpdateBar();
}

void RaceDetailScreen::OnTick(Event& e)
{
    Screen::OnTick(e);
    // Rows react to the mouse in these three modes only; OnNotify refuses clicks in the remaining
    // modes 1, 4 and 5, and the two tests must agree.
    if (!IsCreated() || !rows || !(mode == 0 || mode == 2 || mode == 3)) return;
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    int32_t cx = 0, cy = 0;
    dc->GetMousePosition(cx, cy);
    const Rect area = rows->ScreenRect();
    int32_t row = -1;
    if (PointInRect(Point(cx, cy), area)) {
        // A line within the pane, counted from 0 at its top. highlightedRow holds this line and
        // not the list index, so topRow is added wherever a horse is looked up.
        row = (cy - area.y) / kDetailRowHeight;
        if (row >= kDetailVisibleRows || !IsRowHighlightable(topRow + uint32_t(row))) row = -1;
    }
    if (row == highlightedRow) return;
    ScreenUpdate update;
    RemoveRowHighlight();
    // Two bytes a pixel for one row. Without the buffer the frame is not drawn, since it could not
    // be removed again.
    if (row < 0 || !highlightSave.bAlloc(kRowsW * kDetailRowHeight * 2)) return;
    highlightedRow = row;
    const int32_t y = row * kDetailRowHeight;
    // The row is saved before the frame is drawn over it. The two passes below draw nested
    // rectangles, which makes the frame two pixels thick.
    rows->ReadPixels(0, y, kRowsW, kDetailRowHeight, reinterpret_cast<uint16_t*>(highlightSave.GetPtr(0)));
    for (int32_t inset = 0; inset < 2; ++inset) {
        const int32_t x0 = inset, y0 = y + inset, x1 = kRowsW - 1 - inset, y1 = y + kDetailRowHeight - 1 - inset;
        rows->DrawLine(x0, y0, x1, y0, 0xFFFF, 0, kDetailMarked);
        rows->DrawLine(x0, y1, x1, y1, 0xFFFF, 0, kDetailMarked);
        rows->DrawLine(x0, y0, x0, y1, 0xFFFF, 0, kDetailMarked);
        rows->DrawLine(x1, y0, x1, y1, 0xFFFF, 0, kDetailMarked);
    }
}

// A left click that the window does not pass to anything cancels the modal loop, as a right click
// does anywhere.
int RaceDetailScreen::OnButton1(Event& e)
{
    const int taken = Window::OnButton1(e);
    if (!taken) g_ModalCancel = 1;
    return taken;
}

int RaceDetailScreen::OnButton2(Event&)
{
    g_ModalCancel = 1;
    return 1;
}

int RaceDetailScreen::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    if (!taken || !barShown) return taken;
    int32_t lines = g_App.scrollLines;
    if (lines == 0) return taken;
    // A negative setting, or one of a page or more, scrolls one page a step.
    if (lines < 0 || lines >= kDetailVisibleRows) lines = kDetailVisibleRows;
    // Positive steps move toward the top: from row 6, one step of 3 lines leads to row 3. ScrollTo
    // clamps the result at both ends.
    ScrollTo(int32_t(topRow) - e.wheelSteps * lines);
    return taken;
}

void RaceDetailScreen::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    const int32_t id = e.result & 0xFFFF;
    // The command is compared on the low 12 bits, while the scroll bar below is recognised by the
    // top four bits of the 16-bit id.
    if ((id & 0x0FFF) == 163 || (id & 0x0FFF) == 164) {
        g_ModalResult = 0;
        return;
    }
    if ((id & 0x0FFF) == kDetailPlanCommand) {
        // The loop ends with 1 only when the planner took the race; otherwise the screen stays
        // open.
        if (AddRaceToActivePlanner(givenCode)) g_ModalResult = 1;
        return;
    }
    if (id == kDetailEntriesToggle || id == kDetailResultsToggle) {
        const int32_t page = id == kDetailEntriesToggle ? 0 : 1;
        if (page == g_RaceDetailPage) return;
        ScreenUpdate update;
        SetPage(page);
        // The new page may have fewer rows, so the bar is removed here and DrawPage adds it again
        // if it is needed.
        if (barShown) {
            RemoveChild(&scrollBar);
            barShown = 0;
        }
        FillRect(0, 0, w, h, 0, 0, kDetailBackdrop);
        DrawConditions();
        DrawPage();
        // The backdrop fill has covered the whole window, so the panel and the close icon are
        // drawn again on top.
        if (panel) panel->Redraw();
        if (closeIcon) closeIcon->Redraw();
        return;
    }
    if (barShown && (id & 0xF000) == 0xE000) {
        // The bar has already moved to its new position; topRow still holds the old one, which is
        // how ScrollTo sees that rows must be redrawn.
        ScrollTo(scrollBar.position);
        return;
    }
    if (highlightedRow >= 0 && mode != 1 && mode != 4 && mode != 5) {
        const uint32_t row = topRow + uint32_t(highlightedRow);
        WaitButtonsReleased(osWindow);
        uint16_t browsed[kEntryListCapacity + 1];
        int32_t count = 0;
        int32_t position = BrowseStart(row, browsed, &count);
        if (count > 0) BrowseRaceHorseWindows(count, position, browsed, kHorseViewFlags, 1, 1);
    }
}

// Returns 1 when the race was added to the planner and 0 for any other way out. Close must come
// before the delete, because the destructor frees only the horse and jockey arrays and leaves
// children and pool chunks to Close.
int32_t ShowRaceDetail(uint16_t code, int32_t mode, uint32_t horse)
{
    auto* screen = new RaceDetailScreen;
    screen->Build(code, mode, horse);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    screen->Close();
    delete screen;
    return result == 1 ? 1 : 0;
}
