// The weekly chart panel of the horse information window: its building, the month scale and the
// overlay with the next race, the week markers and the line series.
#include <cstdlib>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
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

struct SeriesPlan {
    int32_t scale;
    uint16_t colour;
};
// The entries are matched to the panel's series by index. The scale is the number of pixels for
// one unit: in a plot 250 high, a value of 49 at scale 5 lies 245 pixels above the base line.
constexpr SeriesPlan kSeriesPlans[kChartSeriesCount] = {{5, 0x1979}, {2, 0x0DA4}, {3, 0x6800}};
}  // namespace

void ChartSeries::Create(int32_t newScale, uint16_t newColour)
{
    // All points start out empty, so a series that is not filled draws nothing.
    for (int32_t& v : values) v = kChartNoPoint;
    scale = newScale;
    colour = newColour;
}

Point LineChart::PointAt(const ChartSeries& series, int32_t j) const
{
    // Screen y grows downwards, so the value is taken away from the plot's bottom row. With the
    // plot at (45, 33), 250 high, a value of 10 at scale 5 gives y = 33 + 249 - 50 = 232. An empty
    // point is not recognised here; the caller has to skip it.
    return Point(plot.x + step * j, plot.y + plot.h - 1 - series.scale * series.values[j]);
}

namespace {

// A segment 3 pixels wide: level or upright ones as bars one pixel longer at each end, slanted
// ones stamped with a plus-shaped brush along the line.
void DrawThickSegment(Canvas& c, Point a, Point b, uint16_t colour)
{
    if (a.y == b.y) {
        const int32_t x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        // From x 10 to 20 the bar starts at 9 and is 13 wide, covering 9 to 21. The extra pixel at
        // each end closes the joint with the next segment.
        c.FillRect(x0 - 1, a.y - 1, x1 - x0 + 3, 3, 0, 0, colour);
        return;
    }
    if (a.x == b.x) {
        const int32_t y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        c.FillRect(a.x - 1, y0 - 1, 3, y1 - y0 + 3, 0, 0, colour);
        return;
    }
    // Bresenham's line for all directions, with dy kept negative so that one error term serves
    // both axes. From (0, 0) to (4, 2) the error starts at 2 and the brush visits (1, 1), (2, 1),
    // (3, 2) and (4, 2).
    const int32_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int32_t err = dx + dy;
    for (Point p = a;;) {
        c.FillRect(p.x - 1, p.y, 3, 1, 0, 0, colour);
        c.FillRect(p.x, p.y - 1, 1, 3, 0, 0, colour);
        // Tested after stamping, so the end point is drawn too.
        if (p.x == b.x && p.y == b.y) break;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

}  // namespace

void LineChart::DrawSeries(const ChartSeries& series)
{
    ScreenUpdate update;
    int32_t previous = -1, drawn = 0;
    for (int32_t j = 0; j < points && j < kChartPoints; ++j) {
        // An empty point does not break the line: previous stays at the last real point, and the
        // next real one is joined to it across the gap.
        if (series.values[j] == kChartNoPoint) continue;
        if (previous >= 0) DrawThickSegment(canvas, PointAt(series, previous), PointAt(series, j), series.colour);
        previous = j;
        ++drawn;
    }
    // A lone point has no segment, so it gets a rounded blob 7 pixels across; previous still holds
    // its index.
    if (drawn == 1) {
        const Point p = PointAt(series, previous);
        canvas.FillRect(p.x - 2, p.y - 2, 5, 5, 0, 0, series.colour);
        canvas.FillRect(p.x - 3, p.y - 1, 7, 3, 0, 0, series.colour);
        canvas.FillRect(p.x - 1, p.y - 3, 3, 7, 0, 0, series.colour);
    }
}

WeeklyChartPanel::WeeklyChartPanel(uint16_t horseId, int)
{
    for (uint16_t& code : weeklyRaceCodes) code = kNoRaceCode;
    horse = horseId;
    Create();
}

void WeeklyChartPanel::Create()
{
    const PanelMotion motion{{8, 216}, {8, 216}, {800, 216}, 100, 198, 0};
    Panel::Create(kWeeklyChartPanelId, 0x8080, 800, 216, kChartWidth, kChartHeight, motion, 117);
    overlay = new Window;
    overlay->WindowWithBounds(g_MainWindowHandle, kWeeklyChartOverlayId, 0x8080, 0, 0, kChartWidth, kChartHeight, 0xFFFF);
    AddChild(overlay);
    // The chart draws into the overlay and not into the panel itself, so DrawChart can wipe and
    // redraw the lines without touching the panel's own picture.
    chart.canvas.Attach(g_MainWindowHandle, overlay);
    chart.canvas.SetArea(Rect(0, 0, kChartWidth, kChartHeight));
    chart.plot = Rect(45, 33, 482, 250);
    chart.points = kChartPoints;
    chart.step = kChartPointStep;
    for (int32_t i = 0; i < kChartSeriesCount; ++i) series[i].Create(kSeriesPlans[i].scale, kSeriesPlans[i].colour);
}

WeeklyChartPanel::~WeeklyChartPanel()
{
    // Detached before it is deleted, so the panel keeps no pointer to a dead child.
    RemoveChild(overlay);
    delete overlay;
    overlay = nullptr;
}

void DrawChartMonthScale(Canvas* canvas)
{
    ScreenUpdate update;
    // The current week as a number within a year of 52 weeks, four to a period. The loop starts
    // from it at the right and walks left into the past.
    uint32_t w = GetCurrentPeriod() * 4 + GetCurrentWeek();
    for (int32_t k = 0; k < kChartWeeks; ++k) {
        const int32_t x = 497 - kChartPointStep * k;
        uint32_t month = 0, weekOfMonth = 0;
        WeekToMonthWeek(w / 4, w % 4, &month, &weekOfMonth);
        // A month is marked only at its first week. The month is counted from 0, hence the + 1 in
        // the text.
        if (weekOfMonth == 0) {
            g_ImageCache.DrawImage(kMonthMarkerImage, x, 36, 4, canvas, 1);
            canvas->SetTextColour(4, kChartTextColour, 0);
            PrintAt(canvas, x - 16, 293, "%2d月", month + 1);
        }
        // One week back without going below zero, which an unsigned value could not hold: 0
        // becomes 51, and 51 becomes 50.
        w = (w + 51) % 52;
    }
}

void WeeklyChartPanel::DrawChart()
{
    ScreenUpdate update;
    Canvas* c = overlay;
    // The overlay is cleared first, so lines switched off since the last drawing disappear.
    c->FillRect(0, 0, kChartWidth, kChartHeight, 0, 0, 0);
    c->SetTextColour(4, kChartTextColour, 0);
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    if (IsRaceCodeValid(next)) {
        // The count is shown one higher than returned, so a race 0 weeks away reads as 1.
        PrintAt(c, 20, 4, "%d週後", WeeksUntilRaceCode(next) + 1);
        PrintTextFitAt(c, 84, 4, GetRaceShortName(RaceCodeToIndex(next)), 14);
        c->PutText("出走予定", 0xFFFF);
    } else {
        c->PrintTextFit(20, 4, GetMessageText(msg::kChartNoNextRace), 0xFFFFFFFFu);
    }
    // The codes run backwards in time from the right edge, with index 0 at x 492, while the points
    // of a series run from the left. The markers are drawn before the lines, which therefore lie
    // on top.
    for (int32_t k = 0; k < kChartWeeks; ++k)
        if (IsRaceCodeValid(weeklyRaceCodes[k]))
            g_ImageCache.DrawImage(kRaceWeekImage, 492 - kChartPointStep * k, 32, 4, c, 1);
    for (int32_t i = 0; i < kChartSeriesCount; ++i) {
        // A hidden series loses both its check mark and its line.
        if (!g_WeeklyChartLineShown[i]) continue;
        g_ImageCache.DrawImageAt(c, kChartCheckImage, Point(kChartCheckBoxes[i].x, kChartCheckBoxes[i].y), 4, 1);
        chart.DrawSeries(series[i]);
    }
}
