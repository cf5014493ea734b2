// The weekly chart panel of the horse information window: its building, the month scale and the
// overlay with the next race, the week markers and the line series.
#include <algorithm>
#include <cstdlib>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/managed_horses.h"
#include "database/race_history.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/text_renderer.h"
#include "ui/info_panel_controls.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {
constexpr uint16_t kChartTextColour = 0x0421;
constexpr int32_t kMonthMarkerImage = 33;
constexpr int32_t kRaceWeekImage = 32;
constexpr uint16_t kNoRaceCode = 0xFFFF;

// The scale is in pixels per unit of value; the colour is used for the line and for the
// single-point marker.
struct SeriesPlan {
    int32_t scale;
    uint16_t colour;
};
// In the order Fill writes the series: condition, fatigue, weight.
constexpr SeriesPlan kSeriesPlans[kChartSeriesCount] = {{5, 0x1979}, {2, 0x0DA4}, {3, 0x6800}};
}  // namespace

// Leaves a full-length series with no points, so PlotSeries draws nothing until values are stored.
void GraphSeries::Create(int32_t newScale, uint16_t newColour)
{
    for (int32_t& v : values) v = kChartNoPoint;
    scale = newScale;
    colour = newColour;
    count = kChartPoints;
}

// The count is clamped before the copy, so the source needs to hold no more than kChartPoints
// values. A null source changes the length, scale and colour but keeps the old values.
void GraphSeries::Set(int32_t n, int32_t newScale, uint16_t newColour, const int32_t* source)
{
    count = std::clamp(n, 0, kChartPoints);
    scale = newScale;
    colour = newColour;
    if (source) std::copy(source, source + count, values);
}

// An index outside the current count reads as 0, and SetValue ignores such an index.
int32_t GraphSeries::GetValue(int32_t i) const { return i >= 0 && i < count ? values[i] : 0; }

void GraphSeries::SetValue(int32_t i, int32_t v)
{
    if (i >= 0 && i < count) values[i] = v;
}

// Values grow upwards from the plot's bottom row. With the plot set in Create that row is 33 + 250
// - 1 = 282, so a value of 10 at scale 5 lands on y 232.
Point LineGraph::PointAt(const GraphSeries& series, int32_t j) const
{
    return Point(plot.x + step * j, plot.y + plot.h - 1 - series.GetValue(j) * series.scale);
}

// Takes no colour of its own: DrawThickLine sets the canvas text colour before the first dot.
void LineGraph::DrawPenDot(int32_t x, int32_t y)
{
    static const uint8_t kPen[3] = {0x40, 0xE0, 0x40};
    canvas.DrawBitmap1(x - 1, y - 1, 8, 3, 4, kPen);
}

// Three overlapping rectangles, 5 x 5, 7 x 3 and 3 x 7, make a rounded spot 7 pixels across,
// centred on the point.
void LineGraph::DrawMarker(int32_t x, int32_t y, uint16_t colour)
{
    canvas.FillRect(x - 2, y - 2, 5, 5, 0, 0, colour);
    canvas.FillRect(x - 3, y - 1, 7, 3, 0, 0, colour);
    canvas.FillRect(x - 1, y - 3, 3, 7, 0, 0, colour);
}

// Straight lines are a bar three pixels thick with one more pixel beyond each end. Two equal
// points take the vertical branch and give a small cross. Other lines step along the longer axis
// with an integer error term and put a pen dot at each step.
void LineGraph::DrawThickLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour)
{
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (x1 == x2) {
        const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
        canvas.FillRect(x1 - 1, top, 3, dy + 1, 0, 0, colour);
        canvas.fillMode = 0;
        canvas.SetPixel(x1, top - 1, colour);
        canvas.SetPixel(x1, bottom + 1, colour);
        return;
    }
    if (y1 == y2) {
        const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
        canvas.FillRect(left, y1 - 1, dx + 1, 3, 0, 0, colour);
        canvas.fillMode = 0;
        canvas.SetPixel(left - 1, y1, colour);
        canvas.SetPixel(right + 1, y1, colour);
        return;
    }
    canvas.SetTextColour(4, colour, 0);
    if (dx > dy) {
        // Along x from the left end.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // Taken after the swap, so the sign belongs to the left-to-right direction. From (0, 0) to
        // (4, 2) the error starts at 2 and y rises after x 1 and x 3, which ends the line exactly
        // on y 2.
        const int32_t sy = y2 > y1 ? 1 : -1;
        int32_t error = dx / 2;
        for (int32_t x = x1, y = y1; x <= x2; ++x) {
            DrawPenDot(x, y);
            error -= dy;
            if (error < 0) {
                y += sy;
                error += dx;
            }
        }
    } else {
        // Along y from the upper end.
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // Lines at exactly 45 degrees come here too: with dx equal to dy the error falls below
        // zero at each step, so x moves with every y.
        const int32_t sx = x2 > x1 ? 1 : -1;
        int32_t error = dy / 2;
        for (int32_t y = y1, x = x1; y <= y2; ++y) {
            DrawPenDot(x, y);
            error -= dx;
            if (error < 0) {
                x += sx;
                error += dy;
            }
        }
    }
}

// Empty entries are skipped without breaking the line, so the points on both sides of a gap are
// joined directly. A series with a single point has no line to show and gets a marker instead.
void LineGraph::PlotSeries(const GraphSeries& series)
{
    ScreenUpdate update;
    bool havePoint = false, drewLine = false;
    Point previous;
    for (int32_t j = 0; j < points; ++j) {
        if (series.GetValue(j) == kChartNoPoint) continue;
        const Point p = PointAt(series, j);
        if (havePoint) {
            DrawThickLine(previous.x, previous.y, p.x, p.y, series.colour);
            drewLine = true;
        }
        previous = p;
        havePoint = true;
    }
    if (havePoint && !drewLine) DrawMarker(previous.x, previous.y, series.colour);
}

// The race codes are cleared here and the series in Create. The horse's history is not read until
// Fill runs.
ConditionGraphPanel::ConditionGraphPanel(uint16_t horseId, int)
{
    for (uint16_t& code : weeklyRaceCodes) code = kNoRaceCode;
    horse = horseId;
    Create();
}

void ConditionGraphPanel::Create()
{
    // The 792 pixels between x 800 and x 8 are four steps of 198.
    const PanelMotion motion{{8, 216}, {8, 216}, {800, 216}, 100, 198, 0};
    Panel::Create(kConditionGraphPanelId, 0x8080, 800, 216, kChartWidth, kChartHeight, motion, 117);
    overlay = new Window;
    overlay->WindowWithBounds(g_MainWindowHandle, kConditionGraphOverlayId, 0x8080, 0, 0, kChartWidth, kChartHeight, 0xFFFF);
    AddChild(overlay);
    // The chart's canvas and the overlay are one drawing surface, so the plotted lines land among
    // the texts and images DrawChart puts there.
    chart.canvas.Attach(g_MainWindowHandle, overlay);
    chart.canvas.SetArea(Rect(0, 0, kChartWidth, kChartHeight));
    chart.plot = Rect(45, 33, 482, 250);
    chart.points = kChartPoints;
    chart.step = kChartPointStep;
    for (int32_t i = 0; i < kChartSeriesCount; ++i) series[i].Create(kSeriesPlans[i].scale, kSeriesPlans[i].colour);
}

ConditionGraphPanel::~ConditionGraphPanel()
{
    // Detached before it is deleted, so the panel does not keep a child that no longer exists.
    RemoveChild(overlay);
    delete overlay;
    overlay = nullptr;
}

void DrawChartMonthScale(Canvas* canvas)
{
    ScreenUpdate update;
    // Week of the year from 0 to 51, four weeks to a period. The loop walks back from the current
    // week at the right and labels those that begin a month.
    uint32_t w = GetCurrentPeriod() * 4 + GetCurrentWeek();
    for (int32_t k = 0; k < kChartWeeks; ++k) {
        const int32_t x = 497 - kChartPointStep * k;
        uint32_t month = 0, weekOfMonth = 0;
        WeekToMonthWeek(w / 4, w % 4, &month, &weekOfMonth);
        if (weekOfMonth == 0) {
            g_ImageCache.DrawImage(kMonthMarkerImage, x, 36, 4, canvas, 1);
            canvas->SetTextColour(4, kChartTextColour, 0);
            PrintAt(canvas, x - 16, 293, "%2d月", month + 1);
        }
        // One week back without going below zero: week 0 becomes 51, which is period 12, week 3.
        w = (w + 51) % 52;
    }
}

// Draws from back to front: the cleared ground, the next race, the race week images, then the
// lines, so a line covers a week image it crosses. A series that is switched off loses both its
// check mark and its line.
void ConditionGraphPanel::DrawChart()
{
    ScreenUpdate update;
    Canvas* c = overlay;
    c->FillRect(0, 0, kChartWidth, kChartHeight, 0, 0, 0);
    c->SetTextColour(4, kChartTextColour, 0);
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    if (IsRaceCodeValid(next)) {
        const uint32_t weeks = WeeksUntilRaceCode(next);
        if (weeks == 0)
            c->PrintText(20, 4, "今週", 0xFFFF);
        else
            PrintAt(c, 20, 4, "%d週後", weeks);
        PrintTextFitAt(c, 84, 4, GetRaceShortName(RaceCodeToIndex(next)), 14);
        c->PutText("出走予定", 0xFFFF);
    } else {
        c->PrintTextFit(20, 4, GetMessageText(msg::kChartNoNextRace), 0xFFFFFFFFu);
    }
    for (int32_t k = 0; k < kChartWeeks; ++k)
        if (IsRaceCodeValid(weeklyRaceCodes[k]))
            g_ImageCache.DrawImage(kRaceWeekImage, 492 - kChartPointStep * k, 32, 4, c, 1);
    for (int32_t i = 0; i < kChartSeriesCount; ++i) {
        if (!g_WeeklyChartLineShown[i]) continue;
        g_ImageCache.DrawImageAt(c, kChartCheckImage, Point(kChartCheckBoxes[i].x, kChartCheckBoxes[i].y), 4, 1);
        chart.PlotSeries(series[i]);
    }
}

void ConditionGraphPanel::SetHorse(uint16_t horseId)
{
    // For a horse that is not the player's, the panel keeps its present horse and chart.
    if (!IsPlayerHorse(horseId)) return;
    horse = horseId;
    Fill();
    ScreenUpdate update;
    Redraw();
}

// Everything is emptied first, so a horse without a managed slot shows an empty chart and not the
// values of the one before it.
void ConditionGraphPanel::Fill()
{
    for (GraphSeries& s : series)
        for (int32_t& v : s.values) v = kChartNoPoint;
    for (uint16_t& code : weeklyRaceCodes) code = kNoRaceCode;
    const uint32_t slot = ManagedHorseSlot(horse);
    if (slot >= kManagedHorseCount) return;
    // A weight equal to the base weight becomes 40, which at scale 3 is 120 pixels above the
    // plot's bottom row.
    const int32_t base = int32_t(GetRaceHorseBaseWeight(horse)) - 40;
    for (uint32_t k = 0; k < uint32_t(kChartPoints); ++k) {
        // The weeks before the first unrecorded one stay empty.
        if (k > 0 && !IsHistoryEntryUsed(slot, k)) break;
        // History entry 0 is the current week and goes to the last point; older weeks run to the
        // left.
        const int32_t j = kChartPoints - 1 - int32_t(k);
        // The minimum of 2 here and the 3 added to fatigue keep both lines off the bottom row:
        // condition stays at least 10 pixels above it, and a fatigue of 0 is drawn 6 above.
        series[0].values[j] = std::max(int32_t(GetHistoryCondition(slot, k)), 2);
        series[1].values[j] = int32_t(GetHistoryFatigue(slot, k)) + 3;
        series[2].values[j] = int32_t(GetHistoryWeight(slot, k)) - base;
    }
    const int32_t age = int32_t(GetRaceHorseAge(horse));
    // Counting 52 weeks for each year of age makes dates in different years comparable. Age 4,
    // period 2, week 1 is 217; a race at age 3, period 12, week 3 is 207, so it was run 10 weeks
    // ago.
    const int32_t now = int32_t(GetCurrentPeriod() * 4 + GetCurrentWeek()) + 52 * age;
    WalkHorseHistory(horse, -1, [&](uint32_t, uint16_t code, uint32_t, uint32_t) {
        const int32_t ran = int32_t(GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code)) + 52 * int32_t(GetRaceCodeAge(code));
        const int32_t w = now - ran;
        // Returns before the write, since a race this old has no place on the chart.
        if (w > kChartPoints - 1) return 1;
        // A race dated after this week (a damaged history) marks nothing.
        if (w >= 0) weeklyRaceCodes[w] = code;
        return 0;
    });
}
