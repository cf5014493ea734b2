/*
 * Shows a horse's planned and past races as one list with seven rows visible, frames the row under
 * the mouse and opens a race's detail on a press. Fill rebuilds the two arrays from the game data;
 * RowAt joins them under one row number, which drawing and presses reach by adding firstRow to the
 * visible row. The text is printed on a child window whose own Draw calls back into DrawAllRows.
 * Fill and ScrollTo take the highlight's frame off before the rows change, then bring the scroll
 * bar and marker into line with the new state.
 */
#include "screens/info/race_schedule_panel.h"

#include <algorithm>
#include <cstdio>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/text_renderer.h"
#include "screens/lists/list_screens.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

constexpr int32_t kRowHeight = 24;
// Text starts at 60, the strip that is cleared and copied at 59 (kScheduleRowClearY) and the
// highlight's area at 56 (kScheduleRowsY). All three step by the same 24 pixels, so kRowHeight has
// to stay equal to kScheduleRowHeight.
constexpr int32_t kFirstRowY = 60;
constexpr int32_t kRowText = 1057;
constexpr int32_t kJockeyColour = 10;
constexpr int32_t kMarkerImage = 30;
constexpr int32_t kTurfColour = 3492, kDirtColour = 17696;
constexpr int32_t kPlanRaceDetail = 4, kPastRaceDetail = 5;

}  // namespace

uint32_t ScheduleYear(uint32_t gameYear, uint32_t codeAge, uint32_t horseAge)
{
    // The code's age counts one below the horse's age, hence the 1 in 101; the 100 keeps the
    // unsigned sum from dropping below zero. For a horse of 4 in 2000, codeAge 1 gives 0 + 1 + 101
    // - 4 = 98, and codeAge 3 gives 100, printed as 00, the current year.
    return (gameYear % 100 + codeAge + 101 - horseAge % 100) % 100;
}

namespace {

// The row window draws its rows through the panel, so that a redraw of the panel brings them back.
class ScheduleRowsWindow : public Window {
public:
    RaceSchedulePanel* panel = nullptr;
    void Draw() override
    {
        if (panel) panel->DrawAllRows();
    }
};

// The marker only shows: presses and the wheel over it belong to the rows below.
class ScheduleMarkerWindow : public Window {
public:
    void Draw() override { g_ImageCache.DrawImage(kMarkerImage, 0, 0, 0, this, 1); }
    int OnButton1(Event&) override { return 0; }
    int OnButton2(Event&) override { return 0; }
    int OnWheel(Event&) override { return 0; }
};

constexpr int32_t kScheduleRowClearY = 59;
constexpr int32_t kScheduleRowsWidth = 632;

}  // namespace

RaceSchedulePanel::RaceSchedulePanel(uint16_t horse, int32_t viewOnlyFlag)
    : InfoPanel(horse, kRaceSchedulePanelId, 632, 240, {72, 304}, {800, 304})
{
    viewOnly = viewOnlyFlag;
    auto* rowWindow = new ScheduleRowsWindow;
    rowWindow->panel = this;
    // The row window lies at 0,0 with the panel's full size, so a point has the same coordinates
    // on both.
    rowWindow->Create(osWindow, kScheduleRowsId, 0x8080, 0, 0, kScheduleRowsWidth, 240, 0xFFFF);
    rows = rowWindow;
    AddChild(rows);
    marker = new ScheduleMarkerWindow;
    // Created at y -16, exactly its own height above the panel, so it stays out of sight until
    // PlaceMarker moves it.
    marker->Create(osWindow, kScheduleMarkerId, 0x8080, 4, -16, 16, 16, 0xFFFF);
    AddChild(marker);
    // Must be set up before Fill, which already calls Restore and sets the area.
    highlight.Init(rows, Point(kScheduleRowsW, kScheduleRowHeight),
                   Rect(kScheduleRowsX, kScheduleRowsY, kScheduleRowsW, kScheduleRowHeight), kScheduleRowHeight);
    if (viewOnly) highlight.active = 0;
    Fill();
}

RaceSchedulePanel::~RaceSchedulePanel() { Release(); }

void RaceSchedulePanel::Release()
{
    // The highlight was set up on the row window, so it is released before that window is deleted.
    // The pointers are nulled below, so the destructor finds no windows left after an explicit
    // Release.
    highlight.Release();
    RemoveScrollBar();
    for (Window** w : {&rows, &marker}) {
        if (!*w) continue;
        RemoveChild(*w);
        delete *w;
        *w = nullptr;
    }
}

void RaceSchedulePanel::RemoveScrollBar()
{
    if (!scrollBar) return;
    RemoveChild(scrollBar);
    delete scrollBar;
    scrollBar = nullptr;
}

void RaceSchedulePanel::Fill()
{
    const uint16_t horse = entity;
    // The frame's pixels go back before the rows change under it.
    highlight.Restore();
    // One planned row at least is always added below, so plannedCount is never 0 once Fill has
    // run.
    plannedCount = pastCount = 0;
    firstRow = 0;
    const bool atPasture = IsRaceHorseAtPasture(horse);
    if (IsPlayerHorse(horse) && ManagedHorseSlot(horse) < kManagedHorseCount) {
        const uint32_t slot = ManagedHorseSlot(horse);
        if (atPasture) {
            planned[plannedCount++] = kPastureRowCode;
        } else {
            // Steps run from 9 down to 0, which puts step 0, the nearest race, in the last planned
            // row, next to the past. With only steps 0 and 2 set, row 0 is step 2 and row 1 is
            // step 0. Ten steps fill planned exactly.
            for (int32_t step = 9; step >= 0; --step) {
                const uint16_t code = uint16_t(GetManagedHorsePlannedRace(slot, uint32_t(step)));
                if (code != kRaceCodeNone) planned[plannedCount++] = code;
            }
            // An empty plan still gets a row, which DrawPlannedRow prints as undecided.
            if (plannedCount == 0) planned[plannedCount++] = kRaceCodeNone;
        }
    } else {
        // Other horses show a single planned row, their next race or the pasture.
        planned[plannedCount++] = atPasture ? kPastureRowCode : uint16_t(GetRaceHorseNextRace(horse));
    }
    WalkHorseHistory(horse, kSchedulePastMax, [&](uint32_t, uint16_t code, uint32_t, uint32_t yearsAgo) {
        past[pastCount] = code;
        pastYearsAgo[pastCount++] = uint8_t(yearsAgo);
        // A nonzero return stops the walk, which keeps pastCount within the two arrays.
        return pastCount >= kSchedulePastMax ? 1 : 0;
    });
    // These three depend on the new counts and on firstRow, so they come last.
    UpdateScrollBar();
    SetHighlightArea();
    PlaceMarker();
}

void RaceSchedulePanel::SetHighlightArea()
{
    if (!rows) return;
    const int32_t shown = std::min(RowCount(), kScheduleVisibleRows);
    highlight.SetArea(Rect(kScheduleRowsX, kScheduleRowsY, kScheduleRowsW, shown * kScheduleRowHeight));
}

void RaceSchedulePanel::UpdateScrollBar()
{
    // The bar exists only while there is something to scroll; changing to a horse with seven rows
    // or fewer deletes it.
    if (RowCount() > kScheduleVisibleRows) {
        if (!scrollBar) {
            scrollBar = new VScrollBar;
            scrollBar->SetKind(0);
            scrollBar->Place(Rect(600, 28, 16, 196));
            AddChild(scrollBar);
        }
        scrollBar->minimum = 0;
        scrollBar->maximum = RowCount();
        scrollBar->pageSize = kScheduleVisibleRows;
        scrollBar->position = firstRow;
        scrollBar->Redraw();
    } else {
        RemoveScrollBar();
    }
}

void RaceSchedulePanel::PlaceMarker()
{
    if (!marker) return;
    const int32_t y = MarkerY();
    if (y != marker->position.y) marker->MoveBy(Point(0, y - marker->position.y));
}

void RaceSchedulePanel::SetId(uint16_t horse)
{
    entity = horse;
    Fill();
    Window::Redraw();
}

bool RaceSchedulePanel::RowAt(int32_t row, uint16_t& code, bool& isPlanned, uint32_t& yearsAgo) const
{
    // On false the output arguments are left unset, so callers must test the result first. With 3
    // planned rows, row 4 is past[1].
    if (row < 0 || row >= RowCount()) return false;
    isPlanned = row < plannedCount;
    code = isPlanned ? planned[row] : past[row - plannedCount];
    yearsAgo = isPlanned ? 0 : pastYearsAgo[row - plannedCount];
    return true;
}

int32_t RaceSchedulePanel::MarkerY() const
{
    const int32_t p = plannedCount, r = firstRow;
    // The marker shows only when the boundary lies between two visible rows, not at the top edge
    // or below the last row. With 3 planned rows and firstRow 0 it stands at (3 - 0 + 2) * 24 =
    // 120; being 16 high, it is centred on 128, where the area of row 3 begins.
    if (p && pastCount && r < p && p < r + kScheduleVisibleRows) return (p - r + 2) * kRowHeight;
    return -16;
}

template <typename Change>
void RaceSchedulePanel::KeepHighlight(Change change)
{
    ScreenUpdate update;
    // The highlight counts visible rows, not list rows, so the frame returns to the same place on
    // the screen. It has to be off during the change, or CopyRect would carry its pixels along
    // with the text.
    const int32_t kept = highlight.row;
    highlight.Restore();
    change();
    highlight.SetRow(kept);
}

void RaceSchedulePanel::ScrollTo(int32_t row)
{
    // With 10 rows the last allowed first row is 3; with seven or fewer it is 0.
    row = std::clamp(row, 0, std::max(0, RowCount() - kScheduleVisibleRows));
    if (row == firstRow || !rows) return;
    const int32_t step = row - firstRow;
    KeepHighlight([&] {
        // Set before any drawing, because DrawRow and MarkerY read firstRow.
        firstRow = row;
        if (step == 1) {
            // The six rows that stay move up one row; only the new last row is drawn.
            rows->CopyRect(0, kScheduleRowClearY + kRowHeight, kScheduleRowsWidth, kRowHeight * (kScheduleVisibleRows - 1), 0,
                           kScheduleRowClearY);
            DrawRow(kScheduleVisibleRows - 1);
        } else if (step == -1) {
            rows->CopyRect(0, kScheduleRowClearY, kScheduleRowsWidth, kRowHeight * (kScheduleVisibleRows - 1), 0,
                           kScheduleRowClearY + kRowHeight);
            DrawRow(0);
        } else {
            for (int32_t i = 0; i < kScheduleVisibleRows; ++i) DrawRow(i);
        }
        PlaceMarker();
        if (scrollBar) {
            scrollBar->position = firstRow;
            scrollBar->Redraw();
        }
    });
}

void RaceSchedulePanel::ResetHighlight()
{
    if (!rows || viewOnly) return;
    ScreenUpdate update;
    highlight.Restore();
    highlight.rowRect = Rect(kScheduleRowsX, kScheduleRowsY, kScheduleRowsW, kScheduleRowHeight);
    highlight.SetRow(0);
}

void RaceSchedulePanel::Draw()
{
    ScreenUpdate update;
    g_ImageCache.DrawImage(1669, 0, 0, 0, this, 1);
    uint32_t month = 0, week = 0;
    WeekToMonthWeek(GetCurrentPeriod(), GetCurrentWeek(), &month, &week);
    SetTextColour(4, kRowText, 0);
    PrintAt(this, 20, 4, "%w月%w週", month + 1, week + 1);
}

void RaceSchedulePanel::DrawAllRows()
{
    if (!rows) return;
    ScreenUpdate update;
    // The rows are cleared under the frame: it is drawn again afresh over them.
    const int32_t kept = highlight.row;
    // With no current row, SetRow frames the kept one as new instead of relying on pixels saved
    // before the clearing.
    highlight.row = -1;
    for (int32_t i = 0; i < kScheduleVisibleRows; ++i) DrawRow(i);
    highlight.SetRow(kept);
}

void RaceSchedulePanel::DrawRow(int32_t visibleRow)
{
    const int32_t y = kFirstRowY + kRowHeight * visibleRow;
    // Cleared before the range test, so positions beyond the last row end up blank.
    rows->FillRect(0, kScheduleRowClearY + kRowHeight * visibleRow, kScheduleRowsWidth, kRowHeight, 0, 0, 0);
    uint16_t code;
    bool isPlanned;
    uint32_t yearsAgo;
    if (!RowAt(firstRow + visibleRow, code, isPlanned, yearsAgo)) return;
    rows->SetTextColour(4, kRowText, 0);
    // The jockey belongs to the next race alone. Comparing the code is not enough, since the same
    // code could stand in a further step, so the row must also be the last planned one.
    if (isPlanned)
        DrawPlannedRow(y, code, code == uint16_t(GetRaceHorseNextRace(entity)) && firstRow + visibleRow == plannedCount - 1);
    else
        DrawPastRow(y, code, yearsAgo);
}

void RaceSchedulePanel::DrawRaceColumns(int32_t y, uint16_t code)
{
    uint16_t race = 0;
    uint32_t month = 0, week = 0;
    GetRaceCodeIndexMonthWeek(code, &race, &month, &week);
    const uint32_t year = ScheduleYear(GetGameYear(), GetRaceCodeAge(code), GetRaceHorseAge(entity));
    PrintAt(rows, 20, y, "%02d %y %y", year, month + 1, week + 1);
    // Races outside the central tracks get dashes for day and race number; overseas ones name the
    // country instead of the track.
    if (IsRaceCodeNonCentral(code)) {
        rows->PrintText(92, y, "－", 0xFFFF);
        rows->PrintText(172, y, "－", 0xFFFF);
        const uint32_t track = GetRaceCodeTrack(code);
        rows->PrintTextFit(116, y, IsRaceCodeOverseas(code) ? GetCountryShortName(int32_t(GetTrackCountry(track)))
                                                      : GetTrackName(track), 8);
    } else {
        rows->PrintText(92, y, GetRaceCodeDay(code) ? "日" : "土", 0xFFFF);
        rows->PrintTextFit(116, y, GetTrackName(GetRaceCodeTrack(code)), 6);
        PrintAt(rows, 172, y, "%y", GetRaceCodeNumber(code) + 1);
    }
    // An index of 2385 or more gets no name, grade or surface.
    if (race < 2385) {
        const int32_t colour = GetRaceNameColour(race);
        rows->SetTextColour(4, colour, 0);
        rows->PrintTextFit(196, y, GetRaceShortName(race), 14);
        // Only graded races carry a grade; the class of the others is in their name.
        if (IsRaceGraded(race) && !IsRaceGradeHidden(race)) rows->PrintTextFit(316, y, GetRaceGradeText(race), 4);
        rows->SetTextColour(4, IsRaceTurf(race) ? kTurfColour : kDirtColour, 0);
        PrintAt(rows, 404, y, "%s%4d", GetRaceSurfaceText(race), GetRaceDistance(race));
    }
    // The row colour is put back because both callers go on printing in it.
    rows->SetTextColour(4, kRowText, 0);
}

void RaceSchedulePanel::DrawPlannedRow(int32_t y, uint16_t code, bool nextRace)
{
    const uint16_t horse = entity;
    if (IsRaceHorseBeforeStableEntry(horse)) {
        rows->PrintText(212, y, "入  厩  前", 0xFFFF);
        return;
    }
    if (code == kRaceCodeNone) {
        rows->PrintText(212, y, "未     定", 0xFFFF);
        return;
    }
    if (code == kPastureRowCode || IsRaceCodeSpecial(code)) {
        const uint32_t ailment = GetRaceHorseAilment(horse);
        // An ailment of 2 or more replaces the length of the rest by the injury's name; values
        // above 5 use the name of 5.
        if (code == kPastureRowCode && ailment >= 2) {
            PrintAt(rows, 204, y, "放牧  %s", GetInjuryName(int32_t(std::min<uint32_t>(ailment, 5))));
            return;
        }
        // A pasture row has no length in its code and asks the horse, while a special code carries
        // its own number of weeks.
        const uint32_t weeks = code == kPastureRowCode ? GetRaceHorseRestWeeks(horse) : GetRaceCodeSpecialNumber(code);
        // Whole months of four weeks are shown, the remainder dropped: 3 prints 3 weeks, 4 prints
        // 1 month, 11 prints 2 months.
        if (weeks < 4)
            PrintAt(rows, 204, y, "放牧  %y週間", weeks);
        else
            PrintAt(rows, 204, y, "放牧  %yカ月", weeks / 4);
        return;
    }
    DrawRaceColumns(y, code);
    rows->PrintText(356, y, "－", 0xFFFF);
    rows->PrintText(380, y, "－", 0xFFFF);
    rows->PrintText(460, y, "-.--.-", 0xFFFF);
    const uint32_t slot = ManagedHorseSlot(horse);
    if (nextRace && IsPlayerHorse(horse) && slot < kManagedHorseCount) {
        rows->SetTextColour(4, kJockeyColour, 0);
        rows->PrintTextFit(516, y, GetJockeyShortName(GetManagedHorseJockey(slot)), 10);
        rows->SetTextColour(4, kRowText, 0);
    } else {
        rows->PrintText(516, y, "－－－－－", 0xFFFF);
    }
}

void RaceSchedulePanel::DrawPastRow(int32_t y, uint16_t code, uint32_t yearsAgo)
{
    DrawRaceColumns(y, code);
    const uint32_t place = FindResultPlace(code, entity, yearsAgo);
    // Without a result for this horse only the race columns stay.
    if (place >= kResultPlaces) return;
    PrintAt(rows, 356, y, "%y", GetResultPopularity(code, place, yearsAgo) + 1);
    const uint8_t* result = GetResultRecord(code, yearsAgo);
    const uint32_t going = result ? result_record::Going(result) : 0;
    // The glyph's ink in the place's colour, recoloured before it is drawn: its ink is white.
    DrawTintedIcon(rows, 380, y, int32_t(going & 3), int32_t(place));
    const int32_t time = GetResultTime(code, place, yearsAgo);
    // The time is in tenths of a second: 945 gives 945 / 600 = 1, 94 % 60 = 34 and 5, printed as
    // 1.34.5. A negative time prints nothing.
    if (time >= 0) PrintAt(rows, 460, y, "%d.%02d.%d", time / 600, time / 10 % 60, time % 10);
    rows->SetTextColour(4, kJockeyColour, 0);
    rows->PrintTextFit(516, y, GetJockeyShortName(GetResultJockey(code, place, yearsAgo)), 10);
    rows->SetTextColour(4, kRowText, 0);
}

void RaceSchedulePanel::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    if (scrollBar && (e.result & 0xF000) == 0xE000) {
        // The bar has moved its position already (arrows, page, thumb).
        ScrollTo(scrollBar->position);
        return;
    }
    // Tested after the scroll bar, so a view-only panel still scrolls but opens no race.
    if (viewOnly) return;
    const uint32_t taker = e.result & 0x0FFF;
    if (taker != kScheduleRowsId && taker != kRaceSchedulePanelId) return;
    // The press arrives in the panel's own coordinates (the row window stands at its origin).
    const Point p(e.x, e.y);
    const int32_t shown = std::min(RowCount(), kScheduleVisibleRows);
    if (!PointInRect(p, Rect(kScheduleRowsX, kScheduleRowsY, kScheduleRowsW, shown * kScheduleRowHeight))) return;
    uint16_t code;
    bool isPlanned;
    uint32_t yearsAgo;
    // The rectangle test above guarantees p.y is at least 56: y 130 gives 74 / 24 = visible row 3,
    // to which firstRow is added.
    if (!RowAt(firstRow + (p.y - kScheduleRowsY) / kScheduleRowHeight, code, isPlanned, yearsAgo) ||
        !IsRaceCodeValid(code))
        return;
    WaitButtonsReleased(osWindow);
    ShowRaceDetail(code, isPlanned ? kPlanRaceDetail : kPastRaceDetail, entity);
}

void RaceSchedulePanel::OnTick(Event& e)
{
    Panel::OnTick(e);
    if (!rows || viewOnly) return;
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    int32_t cx = 0, cy = 0;
    dc->GetMousePosition(cx, cy);
    // The mouse position is in screen coordinates, and the highlight works in those of the row
    // window.
    const Rect origin = rows->ScreenRect();
    highlight.Track(Point(cx - origin.x, cy - origin.y));
}

int RaceSchedulePanel::OnWheel(Event& e)
{
    const int taken = Window::OnWheel(e);
    if (!taken || RowCount() <= 6) return taken;
    int32_t lines = g_App.scrollLines;
    if (lines == 0) return taken;
    // A negative setting or one above 6 scrolls a full page of seven rows. Otherwise one step at 3
    // lines takes firstRow 5 to 2, and ScrollTo clamps the result.
    if (lines < 0 || lines > 6) lines = 7;
    ScrollTo(firstRow - e.wheelSteps * lines);
    return taken;
}
