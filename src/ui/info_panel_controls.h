// The controls of two panels of the horse information window: the weekly chart (the horse's
// next race, the last 24 weeks with their race markers and three line series that three check
// boxes switch on and off for the whole run of the program) and the column of two page buttons
// with which the window's page 0 or 1 is chosen. The chart's building, month scale and overlay
// drawing and the page column's drawing, notify and tick belong to the information windows.
#pragma once

#include <cstdint>

#include "framework/canvas.h"
#include "framework/geometry.h"
#include "ui/buttons.h"
#include "ui/panel.h"

// One flag a line series, 1 at start; not saved.
inline constexpr int32_t kChartSeriesCount = 3;
extern int32_t g_WeeklyChartLineShown[kChartSeriesCount];

inline constexpr int32_t kChartPoints = 25;
inline constexpr int32_t kChartWeeks = 24;
inline constexpr int32_t kChartPointStep = 19;
inline constexpr int32_t kChartNoPoint = -1;
inline constexpr int32_t kChartCheckImage = 743;
inline constexpr uint32_t kChartBackdropPicture = 64;
inline constexpr uint16_t kConditionGraphPanelId = 203;
inline constexpr uint16_t kConditionGraphOverlayId = 204;
inline constexpr int32_t kChartWidth = 664;
inline constexpr int32_t kChartHeight = 332;
// The check boxes in the panel's coordinates, one a series.
inline const Rect kChartCheckBoxes[kChartSeriesCount] = {{584, 136, 58, 16}, {584, 160, 58, 16}, {584, 184, 58, 16}};

// Up to 25 values of one line, -1 where a slot has none, with the pixels a unit and the colour.
struct GraphSeries {
    int32_t values[kChartPoints];
    int32_t scale = 1;
    uint16_t colour = 0;
    int32_t count = kChartPoints;

    // Every value none, all 25 slots counted.
    void Create(int32_t newScale, uint16_t newColour);
    // The count (at most 25), scale and colour, and `n` values copied when given.
    void Set(int32_t n, int32_t newScale, uint16_t newColour, const int32_t* source);
    // 0 at or beyond the count; storing there does nothing.
    int32_t GetValue(int32_t i) const;
    void SetValue(int32_t i, int32_t v);
};

// Series drawn on a canvas: slot j at x = plot x + step j, y = plot bottom - scale x value.
class LineGraph {
public:
    Canvas canvas;
    Rect plot;
    int32_t points = kChartPoints;
    int32_t step = kChartPointStep;

    // The slots with a value joined by thick lines, bridging slots without one; a lone value
    // gets a marker, none draws nothing.
    void PlotSeries(const GraphSeries& series);
    Point PointAt(const GraphSeries& series, int32_t j) const;
    // Upright and level segments as bars three pixels wide with a pixel beyond each end,
    // slanted ones walked pixel by pixel with the pen.
    void DrawThickLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
    // A 7 x 7 rounded square.
    void DrawMarker(int32_t x, int32_t y, uint16_t colour);
    // A three-pixel plus in the text colour centred on the point.
    void DrawPenDot(int32_t x, int32_t y);
};

class ConditionGraphPanel : public Panel {
public:
    LineGraph chart;
    GraphSeries series[kChartSeriesCount];
    uint16_t horse = 0;
    uint16_t weeklyRaceCodes[kChartPoints];  // entry k for k weeks ago, 0xFFFF none
    Window* overlay = nullptr;

    // Built and created at its hidden place right of the screen, not shown; the owner fills the
    // series and the weekly race codes.
    explicit ConditionGraphPanel(uint16_t horseId, int mostDerived = 1);
    ~ConditionGraphPanel() override;

    void OnNotify(Event& e) override;
    void Draw() override;
    // The overlay: next race, week markers, check marks and lines.
    void DrawChart();
    // The player's horse's recorded weeks and races, redrawn; nothing for other horses.
    void SetHorse(uint16_t horseId);
    // The series and race markers from the horse's managed-horse slot and race history.
    void Fill();

private:
    void Create();
};

// The month numbers and markers of the 24 weeks up to the current one, right to left.
void DrawChartMonthScale(Canvas* canvas);

inline constexpr uint16_t kPageSelectPanelId = 205;
// Pedigree, record, and the condition graph of the player's horses.
inline constexpr uint16_t kPageButtonIds[3] = {278, 280, 279};
inline constexpr int32_t kPageSelectBackdrop = 1754;

class PageSelectPanel : public Panel {
public:
    ToggleButton* buttons[3] = {};  // index 0 the button of id 278, 1 of id 280, 2 of id 279
    int32_t buttonCount = 2;
    uint16_t horse = 0;

    // The button of `index` starts on (an index outside the buttons is taken as 0), without
    // animation; with `three` the graph's button 279 stands between the other two.
    PageSelectPanel(uint16_t horseId, int32_t index, int mostDerived = 1, int three = 0);
    // Only this button on, at once (another horse shown on the same page).
    void SelectOnly(int32_t index);
    ~PageSelectPanel() override;

    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
};
