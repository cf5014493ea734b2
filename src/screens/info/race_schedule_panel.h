// The race-horse window's schedule and record page: the planned races, furthest first, then the
// past races, latest first, seven rows at a time with a marker between future and past; a row
// opens the race's detail. The rows live on a window of their own, so that a scroll by one row
// moves the six rows that stay and draws only the new one, and the row under the mouse is
// framed without drawing the rows again.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"
#include "ui/row_highlight.h"

class VScrollBar;

inline constexpr uint16_t kRaceSchedulePanelId = 197;
inline constexpr uint16_t kScheduleRowsId = 198;
inline constexpr uint16_t kScheduleMarkerId = 199;
inline constexpr int32_t kScheduleVisibleRows = 7;
inline constexpr int32_t kSchedulePlannedMax = 10;
inline constexpr int32_t kSchedulePastMax = 312;
// The rows' area, in the panel's (and the row window's) coordinates.
inline constexpr int32_t kScheduleRowsX = 16, kScheduleRowsY = 56, kScheduleRowsW = 584;
inline constexpr int32_t kScheduleRowHeight = 24;

// A planned row of a horse at pasture (the rest weeks come from the horse).
inline constexpr uint16_t kPastureRowCode = 0xD000;

// The two-digit year of a race the horse ran (or will run) at `codeAge`, the horse being
// `horseAge` in game year `gameYear`.
uint32_t ScheduleYear(uint32_t gameYear, uint32_t codeAge, uint32_t horseAge);

class RaceSchedulePanel : public InfoPanel {
public:
    uint16_t planned[kSchedulePlannedMax] = {};
    int32_t plannedCount = 0;
    uint16_t past[kSchedulePastMax] = {};
    uint8_t pastYearsAgo[kSchedulePastMax] = {};
    int32_t pastCount = 0;
    int32_t firstRow = 0;
    int32_t viewOnly = 0;
    Window* rows = nullptr;    // the rows are printed here
    Window* marker = nullptr;  // the marker between future and past
    VScrollBar* scrollBar = nullptr;
    RowHighlight highlight;

    RaceSchedulePanel(uint16_t horse, int32_t viewOnlyFlag);
    ~RaceSchedulePanel() override;

    // The rows of the horse, from the first row, redrawn.
    void SetId(uint16_t horse) override;
    void Fill();
    int32_t RowCount() const { return plannedCount + pastCount; }
    // The first visible row, clamped, redrawn; by one row only the new row is drawn.
    void ScrollTo(int32_t row);
    // The highlight back on the first row.
    void ResetHighlight();
    // The row's code and whether it is planned; false outside the rows.
    bool RowAt(int32_t row, uint16_t& code, bool& isPlanned, uint32_t& yearsAgo) const;
    // Where the marker between future and past stands; -16 when it is not shown.
    int32_t MarkerY() const;
    // The row and marker windows, the scroll bar and the highlight given up.
    void Release();

    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    int OnWheel(Event& e) override;

    // Every visible row again (the row window's drawing).
    void DrawAllRows();

private:
    void DrawRow(int32_t visibleRow);
    void DrawPlannedRow(int32_t y, uint16_t code, bool nextRace);
    void DrawPastRow(int32_t y, uint16_t code, uint32_t yearsAgo);
    void DrawRaceColumns(int32_t y, uint16_t code);
    void UpdateScrollBar();
    void RemoveScrollBar();
    void PlaceMarker();
    void SetHighlightArea();
    template <typename Change>
    void KeepHighlight(Change change);
};
