// The newspaper's frames of the feature, race-news and results pages, the year's graded-race
// calendar with its winners, and the four horse lists by class earnings.
#include <cstring>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "newspaper/page_text.h"
#include "framework/utility.h"
#include "newspaper/calendar_pages.h"
#include "newspaper/results_abroad_page.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/win_milestone.h"
#include "newspaper/young_horse_previews.h"
#include "ui/font_table.h"

namespace {

// Draws the newspaper's feature, results, race-calendar and horse-list pages, each returning the
// height it used. The feature and results pages only stack sections drawn elsewhere, placing each
// by the height the previous one returned. The calendar queries and sorts its races at every
// drawing, while a horse list is built once, flagged as built and then read from the cache. The
// calendar's query callback hands its keys over through two file-level variables, so only one
// calendar can be built at a time.
constexpr int32_t kCalendarFont = 2, kCalendarWhite = 0x7FFF, kCalendarDefaultText = 1057;
constexpr int32_t kCalendarBar = 18163, kCalendarLine = 11885, kCalendarText = 8713;
constexpr int32_t kHorseListBar = 18167, kHorseListLine = 11890, kHorseListText = 8718;
constexpr uint32_t kCalendarHorseNone = 10000;
constexpr uint32_t kDomesticGradedPlan = 0x8E000000;  // domestic lists, GI, GII and GIII
constexpr const char kCalendarNoWinner[] = "－－－";
constexpr const char kHorseListNoRace[] = "－－－－";

// The plan query's predicate has no context: the keys of the one calendar being built.
uint32_t* g_CalendarKeys = nullptr;
// Also the next free position in g_CalendarKeys. Both variables mean something only while
// QueryPlanRaces runs.
uint32_t g_CalendarKeyCount = 0;

// Accepts every race by returning 1 and appends its key. Keys and codes pair up by position, so
// this relies on one call per race, in the order the query writes the codes; rejecting a race here
// would need its key left out too.
uint32_t CalendarKeyOf(uint32_t code)
{
    g_CalendarKeys[g_CalendarKeyCount++] = GetCalendarRaceKey(uint16_t(code));
    return 1;
}

void CalendarLine(Canvas* c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour)
{
    c->DrawLine(x1, y1, x2, y2, 0xFFFF, 0, colour);
}

}  // namespace

// The fields do not overlap while the day fits 8 bits and the kind 16, so one integer comparison
// orders by week, then day, then kind. Period 2, week 1, day 1 and kind 3 give week index 9 and
// the key 0x09010003.
uint32_t GetCalendarRaceKey(uint16_t code)
{
    const uint32_t weekIndex = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
    return weekIndex << 24 | GetRaceCodeDay(code) << 16 | GetRaceCodeKind(code);
}

int32_t NewspaperViewer::DrawFeaturePage()
{
    Canvas* c = PageCanvas();
    g_ImageCache.DrawImage(254, 8, 4, 4, c, 0);
    MarkPageBuilt(2);
    const int32_t h1 = DrawWeeklyFeature(4);
    const int32_t h2 = DrawPreviewSection(*this, h1 + 20);
    // An absent preview section takes no space and no gap. With h1 = 224 the milestone section
    // starts at 244 when h2 is 0, and at 224 + 100 + 36 = 360 when h2 is 100, 16 pixels below the
    // preview's end.
    const int32_t y1 = h2 == 0 ? h1 + 20 : h1 + h2 + 36;
    if (!milestonePresent) return y1;
    const int32_t h3 = DrawMilestoneSection(*this, y1);
    return y1 + h3 + 16;
}

// The overseas results start 4 pixels below the end of the regional one, so the regional section
// must be drawn first to give its height.
int32_t NewspaperViewer::DrawRaceResultsPage()
{
    const int32_t h1 = DrawRegionalResult(*this, 4);
    const int32_t h2 = DrawOverseasResults(*this, h1 + 4);
    return h1 + h2 + 4;
}

int32_t NewspaperViewer::DrawRaceCalendarPage()
{
    Canvas* c = PageCanvas();
    g_ImageCache.DrawImage(267, 8, 4, 4, c, 0);
    // Computed again at every drawing: a week passing never leaves an old winner column.
    WorkPoolArray<uint16_t> codes(kGradedRaceCount + 1);
    WorkPoolArray<uint32_t> keys(kGradedRaceCount + 1);
    uint32_t n = 0;
    if (codes.Data() && keys.Data()) {
        // Must be set before the query, since the callback writes through it. It is cleared
        // afterwards because the pool array ends with this function and the pointer would outlive
        // it.
        g_CalendarKeys = keys.Data();
        g_CalendarKeyCount = 0;
        QueryPlanRaces(kDomesticGradedPlan, CalendarKeyOf, codes.Data());
        n = g_CalendarKeyCount;
        g_CalendarKeys = nullptr;
        g_CalendarKeyCount = 0;
        // The 1 asks for ascending keys, the earliest race first, and the codes move along with
        // them.
        MergeSortArray<uint32_t, uint16_t, uint8_t>(keys.Data(), codes.Data(), nullptr, n, 1, CompareUnsigned);
    }
    const int32_t rows = int32_t(n);
    c->FillRect(32, 48, 416, 20, 0, 0, kCalendarBar);
    c->FillRect(32, 48, 416, 20 * rows + 20, 1, 0, kCalendarLine);
    SelectFont(kCalendarFont);
    c->SetTextColour(4, kCalendarWhite, kCalendarWhite);
    static const char* const kTitles[7] = {"月週", "競馬場", "レース", "格", "コース", "賞金", "優勝馬"};
    static const int32_t kTitleX[7] = {36, 68, 136, 208, 236, 292, 372};
    for (int32_t i = 0; i < 7; ++i) c->PrintText(kTitleX[i], 52, kTitles[i], 0xFFFF);
    // Without rows the lines would end at 67, above their start at 68, so they are left out and
    // only the title row is framed.
    if (rows > 0)
        for (int32_t x : {64, 104, 200, 232, 276, 332}) CalendarLine(c, x, 68, x, 20 * rows + 67, kCalendarLine);
    c->SetTextColour(4, kCalendarText, kCalendarText);
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t y = 72 + 20 * i;
        const uint16_t code = codes.Data()[i];
        uint16_t race = 0xFFFF;
        uint32_t month = 0, weekOfMonth = 0;
        GetRaceCodeIndexMonthWeek(code, &race, &month, &weekOfMonth);
        CalendarLine(c, 32, y - 4, 448, y - 4, kCalendarLine);
        // Month and week come back counted from 0, hence the + 1 on each.
        PrintPageText(c, 36, y, "%2d/%d", month + 1, weekOfMonth + 1);
        c->PrintText(72, y, GetTrackName(GetRaceTrack(race)), 0xFFFF);
        c->PrintTextFit(112, y, GetRaceShortName(race), 14);
        c->PrintText(204, y, GetRaceGradeShortText(race), 0xFFFF);
        PrintPageText(c, 236, y, "%s%4d", GetSurfaceShortName(int32_t(GetRaceSurface(race))), GetRaceDistance(race));
        PrintPageText(c, 280, y, "%6d万", GetRacePrize(race, 0));
        // This year's record of a race not yet run may still hold the race of years before.
        const uint32_t winner = IsRaceCodeBeforeWeek(code, -1) ? GetResultHorse(code, 0, 0) : kCalendarHorseNone;
        // A race already run whose result names no horse gets the dashes as well.
        if (winner < kCalendarHorseNone) c->PrintTextFit(336, y, GetRaceHorseName(winner, 0), 18);
        else c->PrintText(336, y, kCalendarNoWinner, 0xFFFF);
    }
    c->SetTextColour(4, kCalendarDefaultText, kCalendarDefaultText);
    RestoreDefaultFont();
    // The frame ends at 68 + 20 * rows; the other 16 pixels are the margin below it.
    return 20 * rows + 84;
}

int32_t NewspaperViewer::DrawHorseListPage(int32_t type)
{
    // A type outside the four lists draws nothing and reports a full page area.
    if (type < 6 || type > 9) return kPageAreaH;
    Canvas* c = PageCanvas();
    // Types 6 to 9 use images 268 to 271 and class lists 0 to 3 in the same order, so the images,
    // the builders and the cache must stay aligned.
    g_ImageCache.DrawImage(268 + (type - 6), 8, 4, 4, c, 0);
    // The list is built at the first drawing only; later drawings show the cached one until the
    // page's built flag is cleared.
    if (!IsPageBuilt(type)) {
        switch (type) {
        case 6: BuildOverallClassEarningsList(); break;
        case 7: BuildAge4ColtClassEarningsList(); break;
        case 8: BuildAge4FillyClassEarningsList(); break;
        default: BuildAge3ClassEarningsList(); break;
        }
        MarkPageBuilt(type);
    }
    const ClassEarningsList& list = cache->rankings.classLists[type - 6];
    return DrawHorseListTable(44, list.count, list.horses) + 44;
}

// An empty or null list draws nothing, not even the title row, and returns 0. Otherwise the result
// is the table's 20 * n + 20 pixels and a margin of 16: ten horses give 236.
int32_t NewspaperViewer::DrawHorseListTable(int32_t y, uint32_t count, const uint16_t* ids)
{
    if (count == 0 || !ids) return 0;
    Canvas* c = PageCanvas();
    const int32_t n = int32_t(count);
    c->FillRect(32, y, 424, 20, 0, 0, kHorseListBar);
    SelectFont(kCalendarFont);
    c->SetTextColour(4, kCalendarWhite, kCalendarWhite);
    static const char* const kTitles[5] = {"馬名", "齢性", "本賞金", "前走", "次走"};
    static const int32_t kTitleX[5] = {76, 152, 188, 276, 392};
    for (int32_t i = 0; i < 5; ++i) c->PrintText(kTitleX[i], y + 4, kTitles[i], 0xFFFF);
    c->FillRect(32, y, 424, 20 * n + 20, 1, 0, kHorseListLine);
    for (int32_t x : {148, 180, 232, 340}) CalendarLine(c, x, y + 20, x, y + 20 * n + 19, kHorseListLine);
    c->SetTextColour(4, kHorseListText, kHorseListText);
    for (int32_t i = 0; i < n; ++i) {
        // The text line of the row. For a table at 44 the first is 68, and its separator at 64 is
        // the bottom of the title bar.
        const int32_t r = y + 24 + 20 * i;
        const uint32_t h = ids[i];
        CalendarLine(c, 32, r - 4, 455, r - 4, kHorseListLine);
        c->PrintText(36, r, GetRaceHorseName(h, 0), 0xFFFF);
        PrintPageText(c, 152, r, "%y%s", GetRaceHorseAge(h), GetRaceHorseSexText(h));
        PrintPageText(c, 184, r, "%6d万", GetRaceHorseClassEarnings(h));
        const uint16_t last = uint16_t(GetRaceHorseLastRace(h));
        // The last race has to be a regular code, because its name is looked up through the race
        // index; for the next race a valid code is enough.
        if (IsRaceCodeRegular(last)) {
            c->PrintTextFit(240, r, GetRaceShortName(RaceCodeToIndex(last)), 14);
            // Where the horse finished; a result that does not hold it gives no place.
            const uint32_t place = GetRaceHorseLastRide(h).place;
            // Places count from 0, so place 0 prints as 1.
            if (place < kResultPlaces) PrintPageText(c, 324, r, "%y", place + 1);
        } else {
            c->PrintText(240, r, kHorseListNoRace, 0xFFFF);
        }
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (IsRaceCodeValid(next)) {
            uint16_t race = 0xFFFF;
            uint32_t month = 0, weekOfMonth = 0;
            GetRaceCodeIndexMonthWeek(next, &race, &month, &weekOfMonth);
            PrintPageText(c, 344, r, "%2d/%d", month + 1, weekOfMonth + 1);
            c->PrintTextFit(368, r, GetRaceShortName(race), 14);
        } else {
            c->PrintText(368, r, kHorseListNoRace, 0xFFFF);
        }
    }
    c->SetTextColour(4, kCalendarDefaultText, kCalendarDefaultText);
    RestoreDefaultFont();
    return 20 * n + 36;
}
