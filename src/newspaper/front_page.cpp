// The front page: the week's news built once per opening, the headline block, the table of this
// week's meetings, last week's featured winner and the column; and the guide page.
#include "newspaper/front_page.h"

#include <algorithm>
#include <cstring>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/utility.h"
#include "newspaper/newspaper.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/race_coverage.h"
#include "newspaper/results_abroad.h"
#include "race_week/win_streak.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/text_box.h"

namespace {

// Horse ids from 10000 up stand for no horse. BuildFeaturedHorse looks only at winners with ids
// below 4500.
constexpr uint32_t kHorseNone = 10000, kDetailedHorses = 4500;
constexpr int32_t kFrameColour = 19883, kTableTextColour = 16680, kTextColour = 1057, kHeadlineColour = 6521;
constexpr int32_t kHoverColour = 0x6800;
constexpr int32_t kSmallFont = 2;
// Race numbers count from 0, so a day holds 0 to 10 and the main race, 9, is the tenth.
constexpr uint32_t kRacesPerDay = 11, kMainRaceNumber = 9;
constexpr int32_t kShortNameBytes = 14, kFeaturedNameBytes = 18;
constexpr const char kNoRace[] = "－－－";
constexpr const char kNoTrack[] = "－－";
constexpr const char kHeadlineMark[] = "◆";

// A frame of one pixel in the colour.
void Frame(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour) { c->FillRect(x, y, w, h, 1, 0, colour); }

// A text box on the page with its font, colour and line step, taken down at once.
void PrintBox(Canvas* page, const Rect& r, int32_t colour, int32_t step, const char* text)
{
    auto* box = new TextBox;
    box->Attach(g_MainWindowHandle, page->ownerWindow, r);
    box->SetColours(colour, 0);
    box->PrintWithLineStep(text, 0, step);
    DestroyTextBox(box);
}

// Last week's date and how many years back its results lie.
struct LastWeek {
    uint32_t period = 0, week = 0, yearsAgo = 0;
};
LastWeek GetLastWeek()
{
    LastWeek w;
    // A negative return is taken as the step back having crossed into the previous year. Result
    // lookups then need yearsAgo 1, or they would read this year's entry for that week.
    w.yearsAgo = AddWeeksToCurrentDate(-1, &w.period, &w.week) < 0 ? 1 : 0;
    return w;
}

// Each of last week's central races in the order day, kind (kind 2 only when it held races),
// number; stops when f returns true.
template <typename F>
void ForEachLastWeekRace(const LastWeek& w, F f)
{
    const uint32_t kinds = HasRacesOfKind(2, w.period, w.week) ? 3 : 2;
    // At most 2 days x 3 kinds x 11 numbers = 66 codes reach f. BuildFeaturedHorse sizes its lists
    // by that product, so a change to these loops must change kMaxWinners too.
    for (uint32_t day = 0; day < 2; ++day)
        for (uint32_t kind = 0; kind < kinds; ++kind)
            for (uint32_t number = 0; number < kRacesPerDay; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, w.period, w.week, day, number);
                // A slot without an open race is passed over and does not end the scan, as later
                // numbers or kinds may still hold races.
                if (code == 0xFFFF) continue;
                if (f(code)) return;
            }
}

}  // namespace

// ---- Shared operations ------------------------------------------------------------------------

void DestroyTextBox(TextBox* box) { delete box; }

// Scans last week's races for one whose first place (place 0) is this horse. The callback returns
// true on a match, so the earliest win in scan order is the one reported.
uint32_t FindLastWeekWin(uint32_t horse)
{
    const LastWeek w = GetLastWeek();
    uint32_t found = 0xFFFF;
    ForEachLastWeekRace(w, [&](uint16_t code) {
        if (GetResultHorse(code, 0, w.yearsAgo) != horse) return false;
        found = RaceCodeToIndex(code);
        return true;
    });
    return found;
}

// The count is written through the pointer without a null test, so callers must pass one. The
// limit is strict: three wins give 0, four give 1, the same limit ClassifyFeaturedWinner uses for
// its streak list.
int CountWinStreak(uint32_t horse, uint32_t* count)
{
    GetWinStreak(horse, count);
    return *count > 3 ? 1 : 0;
}

// Works only for a race of last week, because the time is read with last week's yearsAgo. It
// checks the time first, then whether the record carries this horse's name.
int IsJapanRecordRun(uint32_t horse, uint16_t code)
{
    const uint16_t race = RaceCodeToIndex(code);
    if (race == 0xFFFF || horse >= kHorseNone) return 0;
    const uint32_t metres = GetRaceDistance(race), surface = GetRaceSurface(race);
    const uint32_t index = FindRecordIndex(0, metres, surface);
    if (index == 0xFFFF) return 0;
    const int32_t time = GetResultTime(code, 0, GetLastWeek().yearsAgo);
    const uint32_t recordTime = GetJapanRecordTime(index);
    // A negative time or a record of 0xFFFF means there is nothing to compare. Both must be ruled
    // out before the cast and comparison below.
    if (time < 0 || recordTime == 0xFFFF) return 0;
    // Only a slower time fails. An equal time goes on to the name test, since the stored record
    // may already be this very run.
    if (int32_t(recordTime) < time) return 0;
    // The record keeps the name as a name code: compare the horse's name in the same form.
    uint8_t code14[kRecordNameBytes + 1] = {};
    EncodeNameText(GetRaceHorseName(horse, 0), code14, sizeof code14);
    // All kRecordNameBytes bytes must agree, so the buffer starts zeroed to give a short name a
    // fixed tail. A name whose code starts with a zero byte never counts as a match.
    return std::memcmp(GetJapanRecordRecord(index), code14, kRecordNameBytes) == 0 && code14[0] ? 1 : 0;
}

// The tests run in order of preference and the first that holds decides, so a horse on a long
// streak that also set a record is listed under its streak only. Keys carry the main figure in the
// upper 16 bits and the player's bonus below it, so the bonus only separates equal figures: a
// streak of 5 gives 327680, or 327681 for the player's horse. A winner that passes no test keeps
// list -1.
FeaturedCandidate ClassifyFeaturedWinner(uint32_t streak, bool record, uint32_t popularity, int32_t marginTenths,
                                         bool players)
{
    FeaturedCandidate c;
    if (streak > 3) {
        c.list = kFeaturedStreak;
        c.key = streak * 65536 + (players ? 1 : 0);
        c.value = streak;
    } else if (record) {
        // There is no figure to rank records by, so the key only tells the player's horse from the
        // others.
        c.list = kFeaturedRecord;
        c.key = players ? 1 : 0;
        c.value = players ? 1 : 0;
    } else if (popularity >= 9) {
        // Popularity counts from 0, so 9 is the tenth favourite and the story's number is one
        // higher, 10.
        c.list = kFeaturedUpset;
        c.key = popularity * 65536 + (players ? 2 : 1);
        c.value = popularity + 1;
    } else if (marginTenths > 4) {
        // More than 4 tenths means a lead of at least half a second: a margin of 5 qualifies, 4
        // does not. The cast to unsigned is sound because the margin is positive here.
        c.list = kFeaturedMargin;
        c.key = uint32_t(marginTenths) * 65536 + (players ? 1 : 0);
        c.value = uint32_t(marginTenths);
    }
    return c;
}

// Draws two frames side by side from the same three meetings: races on the left in rows of 32
// pixels, weather on the right in rows of 40. The right frame is the taller, running from y + 23
// for 128 pixels, which gives the returned 152. The canvas keeps its text colour between calls, so
// the page's normal colour is set again before returning.
int32_t DrawMeetingTable(Canvas* c, int32_t x, int32_t y)
{
    g_ImageCache.DrawImage(247, x, y - 4, 4, c, 0);
    g_ImageCache.DrawImage(249, x + 320, y - 4, 4, c, 0);
    Frame(c, x, y + 23, 304, 96, kFrameColour);
    c->FillRect(x, y + 56, 304, 1, 0, 0, kFrameColour);
    c->FillRect(x, y + 88, 304, 1, 0, 0, kFrameColour);
    c->FillRect(x + 48, y + 24, 1, 94, 0, 0, kFrameColour);
    c->FillRect(x + 176, y + 24, 1, 94, 0, 0, kFrameColour);
    Frame(c, x + 320, y + 23, 152, 128, kFrameColour);
    c->SetTextColour(4, kTableTextColour, kTableTextColour);
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek();
    for (uint32_t k = 0; k < 3; ++k) {
        // One track is looked up per meeting, with both last arguments 0, and serves both days'
        // weather.
        const uint32_t track = GetMeetingTrack(k, period, week, 0, 0);
        const bool valid = IsTrackIdValid(track);
        const char* name = valid ? GetTrackName(track) : kNoTrack;
        c->PrintText(x + 8, y + 32 + 32 * int32_t(k), name, 0xFFFF);
        c->PrintText(x + 336, y + 40 + 40 * int32_t(k), name, 0xFFFF);
        for (uint32_t d = 0; d < 2; ++d) {
            if (valid) {
                // The cap keeps the picture number within 1156 to 1160, whatever the weather
                // value. A weather of 3 draws 1159.
                const uint32_t weather = std::min<uint32_t>(GetTrackWeather(track, d + 1), 4);
                g_ImageCache.DrawImage(int32_t(1156 + weather), x + 384 + 40 * int32_t(d), y + 32 + 40 * int32_t(k), 4, c, 0);
            } else {
                c->PrintText(x + 384 + 40 * int32_t(d), y + 40 + 40 * int32_t(k), kNoTrack, 0xFFFF);
            }
            const uint16_t race = GetOpenRaceId(k, period, week, d, kMainRaceNumber);
            // At the 8 pixels a byte that the headline underline also assumes, 14 bytes take 112
            // pixels. A name from x + 56 thus ends at x + 168, short of the divider at x + 176.
            if (race != 0xFFFF) c->PrintText(x + 56 + 128 * int32_t(d), y + 32 + 32 * int32_t(k), GetRaceShortName(race), kShortNameBytes);
            else c->PrintText(x + 88 + 128 * int32_t(d), y + 32 + 32 * int32_t(k), kNoRace, 0xFFFF);
        }
    }
    c->SetTextColour(4, kTextColour, kTextColour);
    return 152;
}

// ---- The viewer's front page ---------------------------------------------------------------------

void NewspaperViewer::DrawHeadlineLine(int32_t slot, int32_t k, bool hovered)
{
    // slot says which cached headline to print and k which row it takes. They differ as soon as an
    // earlier slot is empty. Row 2, for example, stands at y 76.
    Canvas* c = PageCanvas();
    const int32_t y = 4 + 32 + 20 * k;
    char line[kHeadlineTextSize + 4];
    FormatToBuffer(line, sizeof line, "%s%s", kHeadlineMark, cache->headlineTexts[slot]);
    // The text is printed as it stands, never as a format.
    const int32_t bytes = int32_t(std::strlen(line));
    const int32_t colour = hovered ? kHoverColour : kHeadlineColour;
    c->SetTextColour(4, colour, colour);
    c->PrintText(16, y, line, 0xFFFF);
    // The underline takes 8 pixels for each byte, mark included: a line of 20 bytes gets 160
    // pixels.
    c->FillRect(16, y + 17, 8 * bytes, 1, 0, 0, colour);
    // The width is kept in bytes, not pixels, and is set again on each drawing, so it is current
    // only for headlines already drawn.
    cache->headlineWidths[slot] = uint32_t(bytes);
}

// h is the height of the headline block, and everything below is placed from it. With three
// headlines h is 60, so the meeting table starts at y 128, the featured winner at 264, the column
// at 296, and the page is 400 high. A change to one block's height means moving the offsets of
// those after it and the returned height.
int32_t NewspaperViewer::DrawFrontPage()
{
    Canvas* c = PageCanvas();
    g_ImageCache.DrawImage(246, 8, 4, 4, c, 0);
    const bool firstWeek = IsFirstWeekOfYear() != 0;
    // The news goes first because BuildFeaturedHorse reads cache->coverage. In the first week of
    // the year nothing is built and the page is not marked, so the build still happens at a later
    // drawing outside that week.
    if (!IsPageBuilt(0) && !firstWeek) {
        BuildFrontPageNews();
        BuildFeaturedHorse();
        MarkPageBuilt(0);
    }
    const uint32_t year = GetGameYear();

    // Headlines, or the new year's notice.
    int32_t h = 0;
    const int32_t top = 4;
    if (firstWeek) {
        PrintBox(c, Rect(16, top + 32, 472, 100), kTextColour, 16, GetMessageText(year == 0 ? msg::kNewYearNoticeFirstGame : msg::kNewYearNotice));
        Frame(c, 8, top + 27, 472, 100, kFrameColour);
        h = 100;
    } else {
        int32_t n = 0;
        // n grows only for headlines that are present, so empty slots leave no gap between rows.
        // The frame and h follow from the same count.
        for (int32_t slot = 0; slot < kHeadlineSlots; ++slot)
            if (cache->headlinePresent[slot]) DrawHeadlineLine(slot, n++, slot == hoveredHeadline);
        Frame(c, 8, top + 27, 472, 20 * n + 8, kFrameColour);
        h = 20 * n;
    }

    DrawMeetingTable(c, 8, h + 68);

    // The featured winner.
    const int32_t fy = h + 204;
    g_ImageCache.DrawImage(248, 8, fy, 4, c, 0);
    Frame(c, 8, fy + 27, 304, 92, kFrameColour);
    const FrontPageData& f = cache->front;
    if (firstWeek) {
        SelectFont(kSmallFont);
        PrintBox(c, Rect(16, fy + 56, 400, 72), kTextColour, 16,
                 GetMessageText(year == 0 ? msg::kNewYearFeaturedFirstGame : msg::kNewYearFeatured));
        RestoreDefaultFont();
    } else if (f.featuredHorse < kHorseNone) {
        c->SetTextColour(4, kTextColour, kTextColour);
        c->PrintTextFit(24, fy + 32, GetRaceHorseName(f.featuredHorse, 0), kFeaturedNameBytes);
        char ageSex[32];
        FormatToBuffer(ageSex, sizeof ageSex, "%y%s", GetRaceHorseAge(f.featuredHorse), GetRaceHorseSexText(f.featuredHorse));
        c->PrintText(184, fy + 32, ageSex, 0xFFFF);
        if (f.featuredMessage) {
            // The story's text takes its horse, race, number, trainer and owner from the message
            // engine, so all of them must be set before GetMessageText is called.
            g_MessageEngine.SetRaceHorseSubject(f.featuredHorse, 0);
            g_MessageEngine.SetRaceSubject(f.featuredRace, 0);
            g_MessageEngine.SetNumber(f.featuredValue, 0);
            g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(f.featuredHorse), 0);
            g_MessageEngine.SetOwnerSubject(GetRaceHorseOwner(f.featuredHorse), 0);
            SelectFont(kSmallFont);
            PrintBox(c, Rect(16, fy + 56, 400, 72), kTextColour, 16, GetMessageText(f.featuredMessage));
            // The font choice outlasts the box, so each SelectFont needs its restore before other
            // text is printed.
            RestoreDefaultFont();
        }
    }

    // The column beside it.
    const int32_t cy = h + 236;
    // The column alternates with the parity of the featured horse's id. Without a winner the id is
    // 10000, which is even and gives the weather column.
    const bool odd = (f.featuredHorse & 1) != 0;
    Frame(c, 328, cy, 152, 88, kFrameColour);
    g_ImageCache.DrawImage(odd ? 252 : 250, 328, cy, 4, c, 0);
    SelectFont(kSmallFont);
    PrintBox(c, Rect(332, cy + 32, 208, 60), kTextColour, 14, GetMessageText(odd ? msg::kColumnPaddock : msg::kColumnWeather));
    RestoreDefaultFont();
    c->SetTextColour(4, kTextColour, kTextColour);
    return h + 340;
}

// Four blocks of title and body repeat every 132 pixels. The last body starts at 64 + 3 x 132 =
// 460 and is 108 high, which gives the returned height of 568.
int32_t NewspaperViewer::DrawGuidePage()
{
    Canvas* c = PageCanvas();
    g_ImageCache.DrawImage(253, 8, 4, 4, c, 0);
    static const uint32_t kTitles[4] = {msg::kGuideTitleFront, msg::kGuideTitleSections, msg::kGuideTitleRankings,
                                        msg::kGuideTitleFeatures};
    static const uint32_t kBodies[4] = {msg::kGuideBodyFront, msg::kGuideBodySections, msg::kGuideBodyRankings,
                                        msg::kGuideBodyFeatures};
    for (int32_t i = 0; i < 4; ++i) {
        c->SetTextColour(4, kHeadlineColour, kHeadlineColour);
        c->PrintText(16, 40 + 132 * i, GetMessageText(kTitles[i]), 0xFFFF);
        SelectFont(kSmallFont);
        PrintBox(c, Rect(16, 64 + 132 * i, 624, 108), kTextColour, 16, GetMessageText(kBodies[i]));
        RestoreDefaultFont();
    }
    c->SetTextColour(4, kTextColour, kTextColour);
    return 568;
}

// The last two steps write to headline slots of their own, kHeadlineList and kHeadlineColumn.
// Either slot can go unwritten when no horse or leader qualifies.
void NewspaperViewer::BuildFrontPageNews()
{
    GatherWeeklyFeature();
    BuildRaceCoverage(*this);
    BuildResultsAbroad(*this);
    WriteListHeadline();
    WriteColumnHeadline();
}

// Pools the horses of the class earnings lists, sorts them by speed and gives the headline to the
// first in that order that passes the filters. The lists must be built first, since their counts
// size the arrays and later choose the page.
void NewspaperViewer::WriteListHeadline()
{
    BuildOverallClassEarningsList();
    BuildAge4ColtClassEarningsList();
    BuildAge4FillyClassEarningsList();
    BuildAge3ClassEarningsList();
    const RankingRegion& r = cache->rankings;
    uint32_t total = 0;
    for (const ClassEarningsList& l : r.classLists) total += l.count;
    if (total == 0) return;
    WorkPoolArray<uint32_t> keys(total);
    WorkPoolArray<uint16_t> ids(total);
    // Without work memory the page simply goes without this headline.
    if (!keys.Data() || !ids.Data()) return;
    uint32_t n = 0;
    for (const ClassEarningsList& l : r.classLists)
        for (uint32_t i = 0; i < l.count; ++i) {
            ids.Data()[n] = l.horses[i];
            // The id goes in at n before the key's write advances it, so both arrays keep the same
            // index for a horse.
            keys.Data()[n++] = GetRaceHorseSpeed(l.horses[i]);
        }
    // The ids are moved along with their keys. The null pointer stands for a third array that is
    // not needed here.
    MergeSortArray<uint32_t, uint16_t, uint8_t>(keys.Data(), ids.Data(), nullptr, n, 0, CompareUnsigned);
    const LastWeek w = GetLastWeek();
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = ids.Data()[i];
        const uint16_t last = uint16_t(GetRaceHorseLastRace(h)), next = uint16_t(GetRaceHorseNextRace(h));
        // The horse must have no ailment, a last race to check and a next race for the text to
        // name.
        if (GetRaceHorseAilment(h) != 0 || !IsRaceCodeRegular(last) || !IsRaceCodeRegular(next)) continue;
        // Only a horse that ran last week counts. GetLastWeek has already handled the turn of the
        // year for this comparison.
        if (GetRaceCodePeriod(last) != w.period || GetRaceCodeWeek(last) != w.week) continue;
        // Place 0 is a win, so winners of graded races are passed over, while beaten horses from
        // those races and winners of ungraded ones stay eligible.
        if (IsRaceGraded(RaceCodeToIndex(last)) && GetRaceHorsePlace(h) == 0) continue;
        g_MessageEngine.SetRaceHorseSubject(h, 0);
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(next), 0);
        // The headline leads to page 6 unless the horse has a page of its own: 7 for colts and 8
        // for fillies aged four, 9 for age three. A four-year-old whose own list is empty keeps 6.
        uint32_t target = 6;
        const uint32_t age = GetRaceHorseAge(h);
        if (age == 4) {
            if (GetRaceHorseSex(h) != 0 && r.classLists[kClassListAge4Fillies].count) target = 8;
            else if (GetRaceHorseSex(h) == 0 && r.classLists[kClassListAge4Colts].count) target = 7;
        } else if (age == 3) {
            target = 9;
        }
        SetHeadline(kHeadlineList, target, GetMessageText(msg::kListHeadline), 0);
        return;
    }
}

// Each week one of nine rankings supplies the headline. A case builds what it needs, takes the
// first entry as leader, hands it to the message engine and sets message, page and scroll. An
// empty ranking gives the same value in leader and none, which the test at the end relies on.
void NewspaperViewer::WriteColumnHeadline()
{
    const RankingRegion& r = cache->rankings;
    // Page 10's tables stand one under the other from y 52: a headline on one of them scrolls
    // to its top (4 pixels above it), the dirt table's to the foot of the page.
    auto topTenTop = [&](uint32_t k) {
        // The sum reads the counts of the tables above, so those must be built before the call. A
        // full table of ten is 256 high and an empty one 76, so with two full tables above, the
        // third scrolls to 48 + 512 = 560.
        int32_t y = 48;
        for (uint32_t i = 0; i < k; ++i) y += GetRankingTableHeight(r.topTens[i].count);
        return y;
    };
    auto horse = [](const HorseTopTen& t) { return t.count ? t.horses[0] : uint16_t(kHorseNone); };
    uint32_t message = 0, target = 10, leader = 0, none = 0;
    int32_t scroll = 0;
    // Week index 0 gives 1, the sires. Index 8 gives 0, the dirt table, and index 9 starts again
    // at the sires.
    switch ((GetCurrentWeekIndex() + 1) % 9) {
    case 0:
        // All four tables are built although only the dirt leader is named, because the scroll
        // depends on the height of every one of them.
        BuildOverallYearEarningsTop10();
        BuildAge4ColtYearEarningsTop10();
        BuildAge4FillyYearEarningsTop10();
        BuildDirtYearEarningsTop10();
        leader = horse(r.topTens[kTopTenDirt]), none = kHorseNone;
        g_MessageEngine.SetRaceHorseSubject(leader, 0);
        message = msg::kDirtEarningsLeaderHeadline;
        // topTenTop(4) is the end of the fourth table. Taking off the visible height shows the
        // foot of the page, and max keeps a short page from scrolling to a negative position.
        scroll = std::max(0, topTenTop(4) - kPageAreaH);
        break;
    case 1:
        BuildSireRanking();
        // The number after the colon must equal none. If the two differed, an empty ranking would
        // pass for one with a leader. The same holds for the cases below.
        leader = r.sires.count ? r.sires.stallions[0] : 450, none = 450;
        g_MessageEngine.SetStallionSubject(leader, 0);
        message = msg::kSireLeaderHeadline, target = 13;
        break;
    case 2:
        BuildJockeyRanking();
        leader = r.jockeys.count ? r.jockeys.ids[0] : 400, none = 400;
        g_MessageEngine.SetJockeySubject(leader, 0);
        message = msg::kJockeyLeaderHeadline, target = 13;
        break;
    case 3:
        BuildTrainerRanking();
        leader = r.trainers.count ? r.trainers.ids[0] : 222, none = 222;
        g_MessageEngine.SetTrainerSubject(leader, 0);
        message = msg::kTrainerLeaderHeadline, target = 13;
        break;
    case 4:
        BuildBreederRanking();
        leader = r.breeders.count ? r.breeders.ids[0] : 98, none = 98;
        g_MessageEngine.SetFarmSubject(leader, 0);
        message = msg::kBreederLeaderHeadline, target = 12;
        break;
    case 5:
        BuildOwnerRanking();
        leader = r.owners.count ? r.owners.ids[0] : 238, none = 238;
        g_MessageEngine.SetOwnerSubject(leader, 0);
        message = msg::kOwnerLeaderHeadline, target = 11;
        break;
    case 6:
        BuildOverallYearEarningsTop10();
        leader = horse(r.topTens[kTopTenOverall]), none = kHorseNone;
        g_MessageEngine.SetRaceHorseSubject(leader, 0);
        message = msg::kEarningsLeaderHeadline, scroll = topTenTop(0);
        break;
    case 7:
        // The overall table is built only for its height, as the colts' table stands below it.
        BuildOverallYearEarningsTop10();
        BuildAge4ColtYearEarningsTop10();
        leader = horse(r.topTens[kTopTenAge4Colts]), none = kHorseNone;
        g_MessageEngine.SetRaceHorseSubject(leader, 0);
        message = msg::kColtEarningsLeaderHeadline, scroll = topTenTop(1);
        break;
    default:
        BuildOverallYearEarningsTop10();
        BuildAge4ColtYearEarningsTop10();
        BuildAge4FillyYearEarningsTop10();
        leader = horse(r.topTens[kTopTenAge4Fillies]), none = kHorseNone;
        g_MessageEngine.SetRaceHorseSubject(leader, 0);
        message = msg::kFillyEarningsLeaderHeadline, scroll = topTenTop(2);
        break;
    }
    // Nobody leads a ranking with nothing in it yet: no headline names nobody.
    if (leader == none) return;
    // The text is fetched only here, so it uses the subject set by the chosen case.
    SetHeadline(kHeadlineColumn, target, GetMessageText(message), scroll);
}

// When the race coverage holds a result, the winner of its first race is featured. Otherwise last
// week's winners are sorted into five lists, and the first list with an entry, in FeaturedList
// order, supplies horse and story.
void NewspaperViewer::BuildFeaturedHorse()
{
    FrontPageData& f = cache->front;
    // Everything is reset to no winner first, so an early return below cannot leave an older story
    // standing.
    f.featuredHorse = uint16_t(kHorseNone);
    f.featuredRace = kNoFeaturedRace;
    f.featuredMessage = 0;
    f.featuredValue = 0;
    const RaceCoverageRecord& news = cache->coverage;
    if (news.resultCount > 0) {
        const uint16_t code = news.resultRaces[0];
        f.featuredHorse = uint16_t(GetResultHorse(code, 0, GetLastWeek().yearsAgo));
        // For this story the number is the horse's count of G1 wins.
        f.featuredValue = GetRaceHorseG1Wins(f.featuredHorse);
        f.featuredMessage = msg::kFeaturedTopRaceWinner;
        f.featuredRace = RaceCodeToIndex(code);
        return;
    }
    // Ten arrays of up to 66 winners: a key and an id array for each of the five lists.
    constexpr uint32_t kMaxWinners = 66;
    // Each block is cut into five runs of 66, one for each list: the margin list, number 3, starts
    // at 198. One run can hold all of a week's winners, so no list overflows into the next.
    WorkPoolArray<uint32_t> keyMem(5 * kMaxWinners), valueMem(5 * kMaxWinners);
    WorkPoolArray<uint16_t> idMem(5 * kMaxWinners);
    if (!keyMem.Data() || !idMem.Data() || !valueMem.Data()) return;
    uint32_t counts[5] = {};
    const LastWeek w = GetLastWeek();
    auto add = [&](uint32_t list, uint32_t horse, uint32_t key, uint32_t value) {
        if (counts[list] >= kMaxWinners) return;
        // The same offset is used in all three blocks, which ties key, id and value to one winner.
        const uint32_t at = list * kMaxWinners + counts[list]++;
        keyMem.Data()[at] = key;
        idMem.Data()[at] = uint16_t(horse);
        valueMem.Data()[at] = value;
    };
    ForEachLastWeekRace(w, [&](uint16_t code) {
        const uint32_t horse = GetResultHorse(code, 0, w.yearsAgo);
        // This also drops the value for no horse, so the lookups below receive real ids only.
        // Returning false moves on to the next race.
        if (horse >= kDetailedHorses) return false;
        const uint32_t prize = GetRacePrize(RaceCodeToIndex(code), 0);
        uint32_t streak = 0;
        CountWinStreak(horse, &streak);
        // The streak is tested first to spare the record lookup, which ClassifyFeaturedWinner
        // would ignore for a longer streak anyway.
        const bool record = streak <= 3 && IsJapanRecordRun(horse, code);
        const int32_t t0 = GetResultTime(code, 0, w.yearsAgo), t1 = GetResultTime(code, 1, w.yearsAgo);
        // If either time is missing the margin is 0, which can never reach the margin list. Times
        // of 950 and 957 give a margin of 7.
        const int32_t margin = t0 >= 0 && t1 >= 0 ? t1 - t0 : 0;
        const FeaturedCandidate c =
            ClassifyFeaturedWinner(streak, record, GetResultPopularity(code, 0, w.yearsAgo), margin, IsPlayerHorse(horse) != 0);
        // Each winner accepted above goes on the prize list, so that list is empty only if no such
        // horse won last week.
        add(kFeaturedPrize, horse, prize, prize);
        if (c.list >= 0) add(uint32_t(c.list), horse, c.key, c.value);
        return false;
    });
    // The messages stand in the order of FeaturedList, as the list number is their index.
    static const uint32_t kMessages[5] = {msg::kFeaturedWinStreak, msg::kFeaturedRecordTime, msg::kFeaturedUpset,
                                          msg::kFeaturedMargin, msg::kFeaturedPrize};
    for (uint32_t list = 0; list < 5; ++list) {
        if (!counts[list]) continue;
        uint32_t* keys = keyMem.Data() + list * kMaxWinners;
        uint16_t* ids = idMem.Data() + list * kMaxWinners;
        uint32_t* values = valueMem.Data() + list * kMaxWinners;
        // Ids and values move with their keys, so after sorting the first entries of all three
        // arrays belong to the same horse.
        MergeSortArray<uint32_t, uint16_t, uint32_t>(keys, ids, values, counts[list], 0, CompareUnsigned);
        f.featuredHorse = ids[0];
        f.featuredMessage = kMessages[list];
        f.featuredValue = values[0];
        // The lists do not keep the race, so it is searched for again. A horse found here has won
        // last week, and a miss would give 0xFFFF, the same as kNoFeaturedRace.
        f.featuredRace = uint16_t(FindLastWeekWin(ids[0]));
        return;
    }
}
