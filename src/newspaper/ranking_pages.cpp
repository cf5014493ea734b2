// The newspaper's ranking pages (the top-ten horses, owners, breeders, sires, jockeys and
// trainers), the records page that stacks its five sections, and the blank page.
#include <cstring>

#include "database/farms.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "newspaper/page_text.h"
#include "newspaper/front_page.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/records_page.h"
#include "ui/font_table.h"

namespace {

constexpr int32_t kRankFont = 2, kRankTitleText = 0x7FFF, kRankBar = 0x4697, kRankLine = 0x2DD3;
constexpr int32_t kRankRowText = 0x2170, kRankDefaultText = 0x0421;
constexpr int32_t kRankTop = 52;
// Horse ids from here up stand for no horse. It has to match kNoHorse in rankings.cpp, which fills
// the empty representative slots.
constexpr uint32_t kRankHorseNone = 10000;
const char* const kRankNothingYet = "ランキングの対象となる成績はまだありません";

// The layout of one table, with x values in canvas pixels. The pointers are borrowed from the
// drawing function, so its title buffer and arrays must stay alive until the rows are done.
struct RankColumns {
    int32_t x0, w;
    const char* title;  // already formatted
    int32_t titleX;
    const char* const* headings;
    const int32_t* headingX;
    int32_t headingCount;
    const int32_t* lines;
    int32_t lineCount;
    int32_t rowLineFrom, rowLineTo;
};

// The frame, the title and headings of a table of n rows, leaving the row colour set. A table
// with nothing ranked yet (early in the year) keeps one row that says so.
void DrawRankTableHead(Canvas* c, int32_t y, int32_t n, const RankColumns& t)
{
    c->FillRect(t.x0, y, t.w, 40, 0, 0, kRankBar);
    c->SetTextColour(4, kRankTitleText, kRankTitleText);
    c->PrintText(t.titleX, y + 4, t.title, 0xFFFF);
    SelectFont(kRankFont);
    for (int32_t i = 0; i < t.headingCount; ++i) c->PrintText(t.headingX[i], y + 24, t.headings[i], 0xFFFF);
    // The head takes 40 pixels and each row 20. The height comes from RankTableRows rather than n,
    // so the frame also encloses the message row of an empty table.
    c->FillRect(t.x0, y, t.w, 20 * RankTableRows(n) + 40, 1, 0, kRankLine);
    // The column lines stop on the last pixel of the last row: three rows run from y + 40 to y +
    // 99. An empty table gets none, as they would cut through its message.
    if (n > 0)
        for (int32_t i = 0; i < t.lineCount; ++i) c->DrawLine(t.lines[i], y + 40, t.lines[i], y + 20 * n + 39, 0xFFFF, 0, kRankLine);
    c->SetTextColour(4, kRankRowText, kRankRowText);
    if (n == 0) {
        // Centring counts 8 pixels for each byte of the text, not for each character.
        const int32_t width = 8 * int32_t(std::strlen(kRankNothingYet));
        c->PrintText(t.x0 + (t.w - width) / 2, y + 44, kRankNothingYet, 0xFFFF);
    }
}

// The row's separator and rank; the row's y.
int32_t DrawRankRowStart(Canvas* c, int32_t y, int32_t k, uint32_t position, const RankColumns& t, int32_t rankX)
{
    // Text sits 4 pixels below its separator. Row 2 has its line at y + 80 and its text at y + 84.
    const int32_t ry = y + 44 + 20 * k;
    c->DrawLine(t.rowLineFrom, ry - 4, t.rowLineTo, ry - 4, 0xFFFF, 0, kRankLine);
    // Stored positions count from 0 and tied rows carry the same one, so the rank shown comes from
    // the position and not from k.
    PrintPageText(c, rankX, ry, "%y位", position + 1);
    return ry;
}

// Undoes the font and text colour that DrawRankTableHead left set, and returns the height by which
// the caller moves y to the next table. Each table has to finish here, even one without rows.
int32_t EndRankTable(Canvas* c, int32_t n)
{
    c->SetTextColour(4, kRankDefaultText, kRankDefaultText);
    RestoreDefaultFont();
    return GetRankingTableHeight(n);
}

// Prefers the company name. It also serves as the name callback of DrawPersonTable, hence the
// plain signature taking an id.
const char* RankOwnerName(uint32_t owner)
{
    return HasOwnerCompanyName(owner) ? GetOwnerCompanyName(owner) : GetOwnerFullName(owner);
}

// Leaves the cell empty for an id that stands for no horse, so callers can pass representative
// slots unchecked.
void PrintRankHorse(Canvas* c, int32_t x, int32_t y, uint32_t horse)
{
    if (horse < kRankHorseNone) c->PrintTextFit(x, y, GetRaceHorseName(horse, 0), 18);
}

int32_t DrawTopTenTable(Canvas* c, const char* category, const HorseTopTen& r, int32_t y)
{
    char title[64];
    FormatToBuffer(title, "%sランキング", category);
    static const char* const kHeads[5] = {"順位", "馬名", "獲得賞金", "父馬", "所有者"};
    static const int32_t kHeadX[5] = {36, 108, 184, 280, 388};
    static const int32_t kLines[4] = {64, 180, 236, 352};
    // The title is centred by its byte length: 20 bytes give 32 + (424 - 160) / 2 = 164.
    const RankColumns t{32, 424, title, 32 + (424 - 8 * int32_t(std::strlen(title))) / 2, kHeads, kHeadX, 5, kLines, 4, 34, 455};
    const int32_t n = r.count;
    DrawRankTableHead(c, y, n, t);
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t h = r.horses[k];
        const int32_t ry = DrawRankRowStart(c, y, k, r.positions[k], t, 36);
        c->PrintText(68, ry, GetRaceHorseName(h, 0), 0xFFFF);
        PrintPageText(c, 188, ry, "%6d万", GetRaceHorseYearEarnings(h));
        c->PrintTextFit(240, ry, GetStallionName(GetRaceHorseSire(h)), 18);
        c->PrintText(356, ry, RankOwnerName(GetRaceHorseOwner(h)), 0xFFFF);
    }
    return EndRankTable(c, n);
}

// The owner, breeder, jockey and trainer tables: a name, a number and two leading horses.
template <uint32_t N>
int32_t DrawPersonTable(Canvas* c, int32_t y, const PersonRanking<N>& r, const char* title, int32_t titleX,
                        const char* nameHeading, int32_t nameHeadingX, const char* valueHeading, int32_t valueHeadingX,
                        const char* horsesHeading, const char* (*name)(uint32_t), uint32_t (*value)(uint32_t),
                        const char* valueFormat, int32_t valueX)
{
    // Headings and their x values vary with the caller, while the column lines are fixed. One
    // heading spans both horse columns, which is why there are four headings for five cells in a
    // row.
    const char* heads[4] = {"順位", nameHeading, valueHeading, horsesHeading};
    const int32_t headX[4] = {28, nameHeadingX, valueHeadingX, 312};
    static const int32_t kLines[3] = {56, 172, 228};
    const RankColumns t{24, 436, title, titleX, heads, headX, 4, kLines, 3, 24, 459};
    const int32_t n = r.count;
    DrawRankTableHead(c, y, n, t);
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t id = r.ids[k];
        const int32_t ry = DrawRankRowStart(c, y, k, r.positions[k], t, 28);
        c->PrintText(60, ry, name(id), 0xFFFF);
        // The format must take one unsigned number, since value's result is its sole argument.
        PrintPageText(c, valueX, ry, valueFormat, value(id));
        PrintRankHorse(c, 232, ry, r.representatives[k][0]);
        PrintRankHorse(c, 348, ry, r.representatives[k][1]);
    }
    return EndRankTable(c, n);
}

// Finish count 0 is the number of wins. These wrappers fix that index because DrawPersonTable
// takes a value function of the id alone.
uint32_t RankJockeyWins(uint32_t id) { return GetJockeyFinishCount(id, 0); }
uint32_t RankTrainerWins(uint32_t id) { return GetTrainerFinishCount(id, 0); }

// Sires have a farm column and a single leading horse, so they can't share DrawPersonTable. The
// ranking keeps one offspring per row, already chosen by BuildSireRanking.
int32_t DrawSireTable(Canvas* c, int32_t y, const SireRanking& r)
{
    static const char* const kHeads[5] = {"順位", "種牡馬", "産駒賞金", "繋養牧場", "主な活躍馬"};
    static const int32_t kHeadX[5] = {28, 96, 176, 264, 372};
    static const int32_t kLines[4] = {56, 172, 228, 344};
    const RankColumns t{24, 436, "種牡馬ランキング", 176, kHeads, kHeadX, 5, kLines, 4, 24, 459};
    const int32_t n = r.count;
    DrawRankTableHead(c, y, n, t);
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t s = r.stallions[k];
        const int32_t ry = DrawRankRowStart(c, y, k, r.positions[k], t, 28);
        c->PrintTextFit(60, ry, GetStallionName(s), 18);
        PrintPageText(c, 176, ry, "%6d万", GetStallionDomesticEarnings(s));
        c->PrintText(232, ry, GetFarmNameWithShortSuffix(GetStallionFarm(s)), 0xFFFF);
        PrintRankHorse(c, 348, ry, r.offspring[k]);
    }
    return EndRankTable(c, n);
}

}  // namespace

int32_t NewspaperViewer::DrawTopTenPage()
{
    Canvas* c = PageCanvas();
    g_ImageCache.DrawImage(272, 8, 4, 4, c, 0);
    // The builders fill the cached rankings that the tables below read, so they must run before
    // drawing. Later draws find the page marked and reuse the cached lists.
    if (!IsPageBuilt(10)) {
        BuildOverallYearEarningsTop10();
        BuildAge4ColtYearEarningsTop10();
        BuildAge4FillyYearEarningsTop10();
        BuildDirtYearEarningsTop10();
        MarkPageBuilt(10);
    }
    // The order has to follow the indices of topTens, because the loop pairs name and list by i.
    static const char* const kCategories[4] = {"総合", "４歳牡馬", "４歳牝馬", "ダート"};
    int32_t y = kRankTop;
    // Every table is drawn at the current y and returns its height, so longer lists push the
    // following ones down. The final y is the bottom of the content.
    for (uint32_t i = 0; i < 4; ++i) y += DrawTopTenTable(c, kCategories[i], cache->rankings.topTens[i], y);
    return y;
}

int32_t NewspaperViewer::DrawOwnerRankingPage()
{
    Canvas* c = PageCanvas();
    g_ImageCache.DrawImage(273, 8, 4, 4, c, 0);
    if (!IsPageBuilt(11)) {
        BuildOwnerRanking();
        MarkPageBuilt(11);
    }
    // The drawing returns just the table's height, so the top margin is added to give the bottom
    // of the page content, as on the stacked pages.
    return kRankTop + DrawPersonTable(c, kRankTop, cache->rankings.owners, "馬主ランキング", 184, "馬主", 94, "獲得賞金", 176,
                                      "主な所有馬", RankOwnerName, GetOwnerPrizeMoney, "%6d万", 176);
}

int32_t NewspaperViewer::DrawBreederRankingPage()
{
    Canvas* c = PageCanvas();
    g_ImageCache.DrawImage(274, 8, 4, 4, c, 0);
    if (!IsPageBuilt(12)) {
        BuildBreederRanking();
        MarkPageBuilt(12);
    }
    return kRankTop + DrawPersonTable(c, kRankTop, cache->rankings.breeders, "生産者ランキング", 176, "生産者", 96, "獲得賞金",
                                      176, "主な生産馬", GetFarmNameWithShortSuffix, GetFarmPrizeMoney, "%6d万", 176);
}

int32_t NewspaperViewer::DrawSireJockeyTrainerPage()
{
    Canvas* c = PageCanvas();
    g_ImageCache.DrawImage(275, 8, 4, 4, c, 0);
    // One page mark covers the three rankings, so they are built together before the first table
    // is drawn.
    if (!IsPageBuilt(13)) {
        BuildSireRanking();
        BuildJockeyRanking();
        BuildTrainerRanking();
        MarkPageBuilt(13);
    }
    int32_t y = kRankTop;
    y += DrawSireTable(c, y, cache->rankings.sires);
    y += DrawPersonTable(c, y, cache->rankings.jockeys, "騎手ランキング", 186, "騎手", 100, "勝利数", 180, "主な騎乗馬",
                         GetJockeyFullName, RankJockeyWins, "%6d勝", 180);
    y += DrawPersonTable(c, y, cache->rankings.trainers, "調教師ランキング", 178, "調教師", 96, "勝利数", 180, "主な管理馬",
                         GetTrainerFullName, RankTrainerWins, "%6d勝", 180);
    return y;
}

int32_t NewspaperViewer::DrawRecordsPage()
{
    // The standings are computed once into the cached records; the five sections are then drawn
    // from the viewer on every call.
    if (!IsPageBuilt(16)) {
        BuildHorseRecordStandings(cache->records);
        MarkPageBuilt(16);
    }
    int32_t y = 4;
    // The sections take the viewer instead of a canvas, and each returns its height, so their
    // order here is their order on the page.
    y += DrawHorseRecords(*this, y);
    y += DrawStallionRecords(*this, y);
    y += DrawOwnerAnnualRecords(*this, y);
    y += DrawBreederAnnualRecords(*this, y);
    y += DrawPayoutRecords(*this, y);
    return y;
}

// Draws nothing and reports the height of the page area as its content.
int32_t NewspaperViewer::DrawBlankPage() { return kPageAreaH; }
