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
inline constexpr uint16_t kWeeklyChartPanelId = 203;
inline constexpr uint16_t kWeeklyChartOverlayId = 204;
inline constexpr int32_t kChartWidth = 664;
inline constexpr int32_t kChartHeight = 332;
// The check boxes in the panel's coordinates, one a series.
inline const Rect kChartCheckBoxes[kChartSeriesCount] = {{584, 136, 58, 16}, {584, 160, 58, 16}, {584, 184, 58, 16}};

struct ChartSeries {
    int32_t values[kChartPoints];
    int32_t scale = 1;
    uint16_t colour = 0;

    // Every point none.
    void Create(int32_t newScale, uint16_t newColour);
};

// Series drawn on a canvas: point j at x = plot x + step j, y = plot bottom - scale x value.
class LineChart {
public:
    Canvas canvas;
    Rect plot;
    int32_t points = kChartPoints;
    int32_t step = kChartPointStep;

    // The points joined by lines 3 pixels wide, skipping points that are none; one point alone
    // is a dot.
    void DrawSeries(const ChartSeries& series);
    Point PointAt(const ChartSeries& series, int32_t j) const;
};

class WeeklyChartPanel : public Panel {
public:
    LineChart chart;
    ChartSeries series[kChartSeriesCount];
    uint16_t horse = 0;
    uint16_t weeklyRaceCodes[kChartWeeks];  // entry k for k weeks ago, 0xFFFF none
    Window* overlay = nullptr;

    // Built and created at its hidden place right of the screen, not shown; the owner fills the
    // series and the weekly race codes.
    explicit WeeklyChartPanel(uint16_t horseId, int mostDerived = 1);
    ~WeeklyChartPanel() override;

    void OnNotify(Event& e) override;
    void Draw() override;
    // The overlay: next race, week markers, check marks and lines.
    void DrawChart();

private:
    void Create();
};

// The month numbers and markers of the 24 weeks up to the current one, right to left.
void DrawChartMonthScale(Canvas* canvas);

inline constexpr uint16_t kPageSelectPanelId = 205;
inline constexpr uint16_t kPageButtonIds[2] = {278, 280};
inline constexpr int32_t kPageSelectBackdrop = 1754;

class PageSelectPanel : public Panel {
public:
    ToggleButton* buttons[2] = {};  // index 0 the button of id 278, 1 of id 280
    uint16_t horse = 0;

    // The button of `index` starts on (an index outside 0..1 is taken as 0), without animation.
    PageSelectPanel(uint16_t horseId, int32_t index, int mostDerived = 1);
    ~PageSelectPanel() override;

    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
};
