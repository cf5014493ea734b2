// The weekly feature pages with a standings table under their article: the Valentine vote, the
// two grand-prix fan votes (interim and final) and the pages of the horse market. The article and
// the picture come from the week's plan; each page adds its ten-row table. A row whose place in
// the record holds a none id prints nothing, so a short list leaves empty rows rather than
// naming the horse of id 0.
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "framework/canvas.h"
#include "newspaper/feature_layout.h"
#include "newspaper/feature_pages.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/page_text.h"
#include "ui/font_table.h"
#include "ui/panel_drawing.h"

namespace {

// Every offset here counts from the section top y. The frame runs from y + 224 to y + 440, with
// the title and column heads inside it. The tenth row starts at y + 276 + 9 * 16 = y + 420, so
// another row or a larger step would run into the frame's lower edge.
constexpr int32_t kFtTableTitleY = 232, kFtFrameY = 224, kFtFrameH = 216, kFtHeadY = 256, kFtRowY = 276, kFtRowStep = 16;
// kFtRows indexes the record's arrays directly, so each array shown as a table must hold at least
// ten entries. The two byte limits apply to text printed through PrintTextFitAt.
constexpr uint32_t kFtRows = 10, kFtNameBytes = 18, kFtRaceBytes = 14, kFtLastNamedRace = 2384;

// A company name wins over the personal name. Nothing is appended to a personal name here, unlike
// the owner column of FtDrawYoungTable.
const char* FtOwnerName(uint32_t owner)
{
    return HasOwnerCompanyName(owner) ? GetOwnerCompanyName(owner) : GetOwnerFullName(owner);
}

// The table's title and frame in the default font, then the column heads in the small font,
// leaving the small font selected for the rows.
void FtDrawTableHead(Canvas* c, int32_t y, int32_t titleX, const char* title, int32_t frameX, int32_t frameW,
                     const char* const* heads, const int32_t* headX, uint32_t headCount)
{
    RestoreDefaultFont();
    c->SetTextColour(4, kFeatureTextColour, kFeatureTextColour);
    c->PrintText(titleX, y + kFtTableTitleY, title, 0xFFFF);
    c->FillRect(frameX, y + kFtFrameY, frameW, kFtFrameH, 1, 0, kFeatureTextColour);
    SelectFont(kFeatureTextFont);
    // The rows set neither font nor colour themselves, so they depend on what is selected here.
    c->SetTextColour(4, kFeatureTextColour, kFeatureTextColour);
    // The head positions are page x values, not offsets from frameX, and both arrays must hold
    // headCount entries.
    for (uint32_t i = 0; i < headCount; ++i) c->PrintText(headX[i], y + kFtHeadY, heads[i], 0xFFFF);
}

int32_t FtRowY(int32_t y, uint32_t i) { return y + kFtRowY + kFtRowStep * int32_t(i); }

// Four columns: name, figure, sire, last column (the market pages and the Valentine table).
struct FtFourColumnRow {
    // The texts are borrowed pointers that must stay valid until the row is drawn. figureFormat
    // must consume exactly one int32_t, the figure.
    const char* name;
    int32_t figure;
    const char* figureFormat;
    const char* sire;
    const char* last;
};

void FtDrawFourColumnRow(Canvas* c, int32_t ry, const FtFourColumnRow& r)
{
    PrintTextFitAt(c, 36, ry, r.name, kFtNameBytes);
    PrintPageText(c, 158, ry, r.figureFormat, r.figure);
    PrintTextFitAt(c, 216, ry, r.sire, kFtNameBytes);
    // The last column has no byte limit. It starts at 332 and the frame ends at 28 + 432 = 460,
    // which leaves 128 for the text.
    c->PrintText(332, ry, r.last, 0xFFFF);
}

void FtDrawFourColumnHead(Canvas* c, int32_t y, int32_t titleX, const char* title, const char* figure, const char* sire,
                          const char* last)
{
    // The array is built on each call because three of its heads come from the caller, while the
    // positions are fixed. They are the heads' own positions, not the rows' left edges: the name
    // head sits at 84 over names starting at 36.
    const char* heads[] = {"馬名", figure, sire, last};
    static const int32_t kX[] = {84, 168, 258, 374};
    FtDrawTableHead(c, y, titleX, title, 28, 432, heads, kX, 4);
}

// The values index kLastHead in FtDrawYoungTable, so the order of the two must match, and a new
// value also needs a case in the switch there.
enum class FtYoungLast { Farm, Owner, Country };

// A young-horse page's table: the figure is the appraised value or the purchase price.
void FtDrawYoungTable(Canvas* c, int32_t y, const YoungTenFeature& g, int32_t titleX, const char* title, bool price,
                      FtYoungLast last)
{
    static const char* const kLastHead[] = {"生産者", "所有者", "出身国"};
    FtDrawFourColumnHead(c, y, titleX, title, price ? "売買額" : "評価額", "父馬", kLastHead[int(last)]);
    for (uint32_t i = 0; i < kFtRows; ++i) {
        const uint32_t f = g.youngHorses[i];
        // The test comes before any foal lookup, so a none id never reaches one. The row position
        // follows i, not the number of rows drawn, so later entries keep their places after a gap.
        if (f >= kFeatureNoYoungHorse) continue;
        // Declared outside the switch because lastText may point into it until the row is drawn.
        char owner[96];
        const char* lastText = "";
        switch (last) {
        case FtYoungLast::Farm: lastText = GetFarmNameWithAbbrevSuffix(GetFoalFarm(f)); break;
        case FtYoungLast::Owner: {
            const uint32_t o = GetFoalOwner(f);
            // A company is printed bare, while a person's name gets the honorific 氏.
            if (HasOwnerCompanyName(o)) FormatToBuffer(owner, "%s", GetOwnerCompanyName(o));
            else FormatToBuffer(owner, "%s氏", GetOwnerFullName(o));
            lastText = owner;
            break;
        }
        case FtYoungLast::Country: lastText = GetBirthCountryName(int32_t(GetFoalBirthCountry(f))); break;
        }
        // The same flag picks the column head above, so figure and head always agree.
        const int32_t figure = int32_t(price ? GetFoalPurchasePrice(f) : GetFoalValue(f));
        FtDrawFourColumnRow(c, FtRowY(y, i), {GetFoalDisplayName(f), figure, "%6d万", GetStallionName(GetFoalSire(f)), lastText});
    }
}

// Closes a table page: the default font back; the height the plan's section took.
int32_t FtEndTable(int32_t height)
{
    // FtDrawTableHead left the small font selected, and whatever is drawn next should not inherit
    // it.
    RestoreDefaultFont();
    return height;
}

}  // namespace

int32_t NewspaperViewer::DrawValentineVotePage(int32_t y)
{
    // The article is drawn first and its height is what the page returns. The table adds nothing
    // to it, as it sits at fixed offsets within the same section. Without a record or a section
    // height, no table is drawn.
    const int32_t h = DrawCurrentFeaturePage(y);
    if (!feature || h == 0) return h;
    Canvas* c = PageCanvas();
    const AppealFeature& g = feature->week5;
    FtDrawFourColumnHead(c, y, 124, "バレンタイン恒例、人気牡馬投票", "ﾎﾟｲﾝﾄ", "父馬", "所有者");
    for (uint32_t i = 0; i < kFtRows; ++i) {
        // The horse and its score share the index i, so the two arrays must stay in the same
        // order.
        const uint32_t horse = g.horses[i];
        if (horse >= kFeatureNoHorse) continue;
        FtDrawFourColumnRow(c, FtRowY(y, i), {GetRaceHorseName(horse, 0), int32_t(g.scores[i]), "%6d票",
                                              GetStallionName(GetRaceHorseSire(horse)), FtOwnerName(GetRaceHorseOwner(horse))});
    }
    return FtEndTable(h);
}

int32_t NewspaperViewer::DrawFanVotePage(int32_t y)
{
    const int32_t h = DrawCurrentFeaturePage(y);
    if (!feature || h == 0) return h;
    const uint32_t week = GetCurrentWeekIndex();
    static const char* const kTitles[] = {"宝塚記念ファン投票　中間発表", "宝塚記念ファン投票　結果", "有馬記念ファン投票　中間発表",
                                          "有馬記念ファン投票　結果"};
    // Weeks up to 24 belong to the first vote and later ones to the second. Week 23 gives title 0
    // + 1, the first result, and week 49 gives 2 + 1, the second result. Any other week counts as
    // interim.
    const bool second = week > 24, final = week == 23 || week == 49;
    const FanVoteFeature& g = second ? feature->secondFanVote : feature->firstFanVote;
    Canvas* c = PageCanvas();
    static const char* const kHeads[] = {"順位", "得票数", "馬名", "齢性", "主な勝ち鞍", "出否"};
    static const int32_t kHeadX[] = {60, 104, 196, 276, 320, 400};
    // This table has six columns, so it bypasses the four-column helpers and prints its cells
    // itself, in a frame from 52 to 436.
    FtDrawTableHead(c, y, 124, kTitles[(second ? 2 : 0) + (final ? 1 : 0)], 52, 384, kHeads, kHeadX, 6);
    static const char* const kStatus[] = {"回避", "出走", "未定"};
    for (uint32_t i = 0; i < kFtRows; ++i) {
        const uint32_t horse = g.ids[i];
        if (horse >= kFeatureNoHorse) continue;
        const int32_t ry = FtRowY(y, i);
        PrintPageText(c, 60, ry, "%y位", i + 1);
        PrintPageText(c, 92, ry, "%6d票", int32_t(g.votes[i]));
        PrintTextFitAt(c, 160, ry, GetRaceHorseName(horse, 0), kFtNameBytes);
        PrintPageText(c, 276, ry, "%y%s", GetRaceHorseAge(horse), GetRaceHorseSexText(horse));
        const uint32_t win = GetFeatureMainWin(horse);
        // A horse without a main win yields 0xFFFF, which lies above 2384 and so prints the
        // dashes.
        if (win <= kFtLastNamedRace) PrintTextFitAt(c, 308, ry, GetRaceShortName(win), kFtRaceBytes);
        else c->PrintText(308, ry, "－－－－－－－", 0xFFFF);
        // The state indexes kStatus directly. A value of 3 or more leaves the cell blank instead
        // of reading past the array.
        if (g.states[i] < 3) c->PrintText(400, ry, kStatus[g.states[i]], 0xFFFF);
    }
    return FtEndTable(h);
}

int32_t NewspaperViewer::DrawYearlingCataloguePage(int32_t y)
{
    const int32_t h = DrawCurrentFeaturePage(y);
    if (!feature || h == 0) return h;
    // Only week 29 selects the fillies; any other week shows the week 28 record and the colts'
    // title.
    const bool fillies = GetCurrentWeekIndex() == 29;
    FtDrawYoungTable(PageCanvas(), y, fillies ? feature->week29 : feature->week28, 124,
                     fillies ? "幼駒セール上場予定馬（当歳牝馬）" : "幼駒セール上場予定馬（当歳牡馬）", false, FtYoungLast::Farm);
    return FtEndTable(h);
}

int32_t NewspaperViewer::DrawYearlingTopPricePage(int32_t y)
{
    const int32_t h = DrawCurrentFeaturePage(y);
    if (!feature || h == 0) return h;
    // As in the catalogue page, one week is tested: 31 gives the fillies, anything else the colts
    // of week 30. Here the figure is the purchase price and the last column the owner.
    const bool fillies = GetCurrentWeekIndex() == 31;
    FtDrawYoungTable(PageCanvas(), y, fillies ? feature->week31 : feature->week30, 124,
                     fillies ? "幼駒セール高額取引馬（当歳牝馬）" : "幼駒セール高額取引馬（当歳牡馬）", true, FtYoungLast::Owner);
    return FtEndTable(h);
}

int32_t NewspaperViewer::DrawBroodmareSalePage(int32_t y)
{
    const int32_t h = DrawCurrentFeaturePage(y);
    if (!feature || h == 0) return h;
    Canvas* c = PageCanvas();
    const MareSaleFeature& g = feature->week38;
    FtDrawFourColumnHead(c, y, 156, "繁殖セール注目馬", "評価額", "父馬名", "系統名");
    for (uint32_t i = 0; i < kFtRows; ++i) {
        const uint32_t m = g.mares[i];
        if (m >= kFeatureNoMare) continue;
        // The figure comes from the record itself, whereas the young-horse tables look theirs up
        // by foal id while drawing.
        FtDrawFourColumnRow(c, FtRowY(y, i), {GetBroodmareName(m), int32_t(g.prices[i]), "%6d万", GetBroodmareSireName(m),
                                              GetSireLineName(GetBroodmareSireLine(m))});
    }
    return FtEndTable(h);
}

int32_t NewspaperViewer::DrawTrainingSalePage(int32_t y)
{
    const int32_t h = DrawCurrentFeaturePage(y);
    if (!feature || h == 0) return h;
    // The false argument selects the appraised value; the top-price page passes true for the
    // purchase price.
    FtDrawYoungTable(PageCanvas(), y, feature->week48, 156, "トレーニングセール注目馬", false, FtYoungLast::Country);
    return FtEndTable(h);
}

int32_t NewspaperViewer::DrawTrainingSaleTopPricePage(int32_t y)
{
    const int32_t h = DrawCurrentFeaturePage(y);
    if (!feature || h == 0) return h;
    FtDrawYoungTable(PageCanvas(), y, feature->week50, 120, "トレーニングセール高額取引馬", true, FtYoungLast::Country);
    return FtEndTable(h);
}
