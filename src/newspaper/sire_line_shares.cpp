// Sire-line shares per stud region and their two pages.
#include "newspaper/sire_line_shares.h"

#include <cstring>

#include "database/merge_sorter.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "newspaper/page_text.h"
#include "framework/utility.h"
#include "newspaper/newspaper_viewer.h"
#include "ui/font_table.h"

namespace {

// kRootMark is the top bit of a 32-bit sort key: added to a root's total, it lifts that root above
// the unmarked ones while the totals still order the marked ones among themselves.
constexpr uint32_t kShareHorseIds = 4500, kShareStallionIds = 450, kRootMark = 0x80000000u;
constexpr int32_t kShareFont = 2, kShareBar = 0x4697, kShareLine = 0x2DD3, kShareText = 0x2170;
constexpr int32_t kShareTitleText = 0x7FFF, kShareDefaultText = 0x0421, kShareBarColour = 0x6800;

bool IsShareLineUsed(uint32_t line) { return line < kSireLineSlots && !IsSireLineUnused(line); }

// The stallion that stays or becomes the best: greater earnings win, an equal one replaces only
// a none.
uint16_t BetterShareStallion(uint16_t held, uint16_t candidate, uint32_t (*earningsOf)(uint32_t))
{
    if (candidate >= kNoBestStallion) return held;
    // With nobody held the candidate wins without a comparison, so a stallion with no earnings can
    // still be a line's best, and earningsOf is not asked about a none id.
    if (held >= kNoBestStallion) return candidate;
    return earningsOf(candidate) > earningsOf(held) ? candidate : held;
}

// Region 0 is the domestic stud and 1 is America; any other number is taken as Europe, so callers
// check the range first.
bool PassesShareRegion(uint32_t stallion, uint32_t region)
{
    switch (region) {
    case 0: return IsStallionDomestic(stallion);
    case 1: return IsStallionInAmerica(stallion);
    default: return IsStallionInEurope(stallion);
    }
}

}  // namespace

// The values stand in the order of the struct: earnings divisor, multiplier, divisor, fee weight,
// horse weight. In region 0, earnings of 50000 give 50000 / 100 x 118 / 100 = 590 points.
SireLineRegionRule GetSireLineRegionRule(uint32_t region)
{
    switch (region) {
    case 0: return {100, 118, 100, 60, 10};
    case 1: return {50, 1, 1, 50, 25};
    default: return {50, 1, 1, 60, 10};
    }
}

void StartSireLineTally(SireLineTally& t)
{
    std::memset(&t, 0, sizeof t);
    // Stallion id 0 is a real one, so the zeroed array has to be overwritten with the none id.
    for (uint16_t& b : t.best) b = kNoBestStallion;
}

void TallySireLineHorse(SireLineTally& t, uint32_t line)
{
    // A sire without a line counts nowhere, not even in the region's total.
    if (line >= kSireLineSlots) return;
    ++t.horses[line];
    ++t.horseTotal;
}

void TallySireLineStallion(SireLineTally& t, uint32_t stallion, uint32_t line, uint32_t earnings, bool retired, uint32_t fee)
{
    if (line >= kSireLineSlots) return;
    t.earnings[line] += earnings;
    if (retired) return;
    // The best figure starts at 0, so a plain comparison would pass over a stallion with no
    // earnings; the second half lets such a one in while the line still has no best.
    if (earnings > t.bestEarnings[line] || (earnings == t.bestEarnings[line] && t.best[line] == kNoBestStallion)) {
        t.bestEarnings[line] = earnings;
        t.best[line] = uint16_t(stallion);
    }
    // Fees are added after the test for retirement, so a retired stallion adds neither to its
    // line's fees nor to the total they are measured against.
    t.fees[line] += fee;
    t.feeTotal += fee;
}

void ScoreSireLines(const SireLineTally& t, uint32_t region, SireLineShareTable& out)
{
    // The score has an earnings term, a fee term and a horse term. For the fee term, a line with
    // 20 of 100 fee points in a region of 500 horses at weight 60 gets 20 x 500 x 60 / 100 = 6000.
    const SireLineRegionRule rule = GetSireLineRegionRule(region);
    for (uint32_t l = 0; l < kSireLineSlots; ++l) {
        // The earnings are divided first, dropping the remainder, and the product is taken in 64
        // bits. In region 0, 12345 becomes 123, then 123 x 118 / 100 = 145.
        uint32_t score = uint32_t(uint64_t(t.earnings[l] / rule.earningsDivisor) * rule.multiplier / rule.divisor);
        // A region without any fee level has no fee term rather than a division by zero.
        if (t.feeTotal) score += t.fees[l] * t.horseTotal * rule.feeWeight / t.feeTotal;
        score += rule.horseWeight * t.horses[l];
        out.scores[l] = score;
        out.best[l] = t.best[l];
    }
}

// A flag of 1 means that no nick partner has been found for the root. The first partner found
// settles a line: it clears both roots and ends the inner search. Lines whose root is already
// cleared are passed over, which saves their search.
void ComputeNickRootFlags(uint32_t* flags)
{
    for (uint32_t i = 0; i < kSireLineSlots; ++i) flags[i] = 1;
    for (uint32_t i = 0; i < kSireLineSlots; ++i) {
        if (!IsShareLineUsed(i)) continue;
        const uint32_t root = GetSireLineRoot(i);
        if (root < kSireLineSlots && !flags[root]) continue;
        for (uint32_t j = 0; j < kSireLineSlots; ++j) {
            if (!IsShareLineUsed(j) || !IsSireLineNick(i, j)) continue;
            if (root < kSireLineSlots) flags[root] = 0;
            if (const uint32_t other = GetSireLineRoot(j); other < kSireLineSlots) flags[other] = 0;
            break;
        }
    }
}

// Works in place: on entry the scores are raw, on return they are shares in tenths of a percent.
// The first loop needs the raw scores for the totals, so it must finish before the second
// overwrites them.
void RankSireLineTable(SireLineShareTable& table, const uint32_t* nickFlags, uint32_t (*earningsOf)(uint32_t))
{
    uint32_t totals[kSireLineSlots] = {};
    uint16_t rootBest[kSireLineSlots];
    for (uint16_t& b : rootBest) b = kNoBestStallion;
    uint32_t grand = 0;
    for (uint32_t l = 0; l < kSireLineSlots; ++l) {
        if (!IsShareLineUsed(l)) continue;
        const uint32_t root = GetSireLineRoot(l);
        // The grand total also takes in used lines without a root, so the root shares need not add
        // up to 1000.
        grand += table.scores[l];
        if (root >= kSireLineSlots) continue;
        totals[root] += table.scores[l];
        rootBest[root] = BetterShareStallion(rootBest[root], table.best[l], earningsOf);
    }
    uint32_t keys[kSireLineSlots];
    uint8_t ids[kSireLineSlots];
    for (uint32_t l = 0; l < kSireLineSlots; ++l) {
        keys[l] = totals[l];
        ids[l] = uint8_t(l);
        if (!IsShareLineUsed(l)) continue;
        // A line that is its own root and whose flag was cleared, meaning a nick partner was
        // found, gets the mark. A marked root with a total of 50 thus comes before an unmarked one
        // with 900.
        if (GetSireLineRoot(l) == l && !nickFlags[l]) keys[l] += kRootMark;
        // With nothing scored anywhere every share is 0.
        table.scores[l] = grand ? uint32_t(uint64_t(table.scores[l]) * 1000 / grand) : 0;
    }
    // Sorted with the largest key first. The ids travel with the keys; totals and rootBest do not
    // move and are still looked up by line.
    MergeSortArray<uint32_t, uint8_t, uint8_t>(keys, ids, nullptr, kSireLineSlots, 0, CompareUnsigned);
    // The places are filled even when fewer roots have scored; the surplus entries have a share of
    // 0, which the page uses to skip their line tables.
    for (uint32_t k = 0; k < kRankedRootLines; ++k) {
        const uint32_t line = ids[k];
        table.roots[k] = uint16_t(line);
        // The mark only orders; the share is the root's own total.
        table.rootShares[k] = grand ? uint16_t(uint64_t(totals[line]) * 1000 / grand) : 0;
        table.rootBest[k] = rootBest[line];
    }
}

void CombineSireLineTables(const SireLineShareTable* regions, SireLineShareTable& out, uint32_t (*earningsOf)(uint32_t))
{
    for (uint32_t l = 0; l < kSireLineSlots; ++l) {
        // The regions are already ranked here, so their scores are shares and the three count
        // alike whatever their raw size. Shares of 300, 120 and 0 add up to 420, which the next
        // ranking sets against a grand total of about 3000, giving about 140, or 14.0%.
        out.scores[l] = regions[0].scores[l] + regions[1].scores[l] + regions[2].scores[l];
        uint16_t best = kNoBestStallion;
        for (uint32_t r = 0; r < 3; ++r) best = BetterShareStallion(best, regions[r].best[l], earningsOf);
        out.best[l] = best;
    }
}

int32_t GetSireShareBarWidth(uint32_t share)
{
    // The bar stops growing at 40%: 400 and above give 80 pixels. Below 5 the division rounds up,
    // so shares of 1 to 4 still show one pixel while 0 gives none.
    const uint32_t v = share < 400 ? share : 400;
    return int32_t(v < 5 ? (v + 4) / 5 : v / 5);
}

// The question runs one way: it looks for the line in the sets of the others, not for partners in
// the line's own set.
bool IsSireLineOutsideNicks(uint32_t line)
{
    for (uint32_t k = 0; k < kSireLineSlots; ++k)
        if (IsShareLineUsed(k) && IsSireLineNick(k, line)) return false;
    return true;
}

// ---- The viewer's builders ----------------------------------------------------------------------

void NewspaperViewer::BuildSireLineShares(uint32_t region)
{
    // Region 3 is the combined table and is not built here. The built mark also matters for the
    // result, because ranking a table turns its scores into shares and the step is meant to run
    // once on raw scores.
    if (region > 2 || IsListBuilt(kListBitSireShares + int(region))) return;
    SireLineTally t;
    StartSireLineTally(t);
    for (uint32_t h = 0; h < kShareHorseIds; ++h) {
        if (IsRaceHorseSlotFree(h) || IsRaceHorseRetiring(h)) continue;
        const uint32_t sire = GetRaceHorseSire(h);
        // A horse counts for the region where its sire stands, whatever its own whereabouts.
        if (sire < kShareStallionIds && PassesShareRegion(sire, region)) TallySireLineHorse(t, GetStallionSireLine(sire));
    }
    for (uint32_t s = 0; s < kShareStallionIds; ++s) {
        if (IsStallionSlotFree(s) || !PassesShareRegion(s, region)) continue;
        TallySireLineStallion(t, s, GetStallionSireLine(s), GetStallionDomesticEarnings(s), IsStallionRetiredFromStud(s),
                              GetStallionFeeLevel(s));
    }
    SireLineShareTable& table = cache->rankings.shares[region];
    ScoreSireLines(t, region, table);
    // The flags must be there before the ranking, which reads them to place the marked roots
    // first.
    BuildNickRootFlags();
    RankRootSireLines(region);
    MarkListBuilt(kListBitSireShares + int(region));
}

void NewspaperViewer::BuildAllRegionSireLineShares()
{
    if (IsListBuilt(kListBitAllSireShares)) return;
    // The three regional tables must be ranked before they are combined; those already built
    // return at once.
    for (uint32_t r = 0; r < 3; ++r) BuildSireLineShares(r);
    BuildNickRootFlags();
    CombineSireLineRegions();
    RankRootSireLines(3);
    MarkListBuilt(kListBitAllSireShares);
}

void NewspaperViewer::BuildNickRootFlags()
{
    if (IsListBuilt(kListBitNickRoots)) return;
    ComputeNickRootFlags(cache->rankings.nickRootFlags);
    MarkListBuilt(kListBitNickRoots);
}

uint32_t NewspaperViewer::IsRootWithoutNick(uint32_t line) const
{
    return line < kSireLineSlots ? cache->rankings.nickRootFlags[line] : 0;
}

// Accepts the combined table 3 as well as the three regions. Scores and nick flags have to be
// filled beforehand.
void NewspaperViewer::RankRootSireLines(uint32_t region)
{
    if (region >= kSireLineRegionCount) return;
    RankSireLineTable(cache->rankings.shares[region], cache->rankings.nickRootFlags, GetStallionDomesticEarnings);
}

void NewspaperViewer::CombineSireLineRegions()
{
    CombineSireLineTables(cache->rankings.shares, cache->rankings.shares[3], GetStallionDomesticEarnings);
}

// ---- The pages ----------------------------------------------------------------------------------

namespace {

// One table of share rows at y: line ids with their shares and best stallions; its height.
int32_t DrawShareTable(Canvas* c, int32_t y, const char* title, uint32_t rows, const uint16_t* lines, const uint16_t* shares,
                       const uint16_t* best)
{
    const int32_t n = int32_t(rows);
    c->FillRect(32, y, 408, 40, 0, 0, kShareBar);
    c->SetTextColour(4, kShareTitleText, kShareTitleText);
    // Centres the title by its byte length at 8 pixels a byte: 14 bytes are 112 wide, so the text
    // starts at 32 + (408 - 112) / 2 = 180.
    c->PrintText(32 + (408 - 8 * int32_t(std::strlen(title))) / 2, y + 4, title, 0xFFFF);
    SelectFont(kShareFont);
    c->PrintText(36, y + 24, "順位", 0xFFFF);
    c->PrintText(116, y + 24, "系統", 0xFFFF);
    c->PrintText(240, y + 24, "支配率", 0xFFFF);
    c->PrintText(352, y + 24, "主な種牡馬", 0xFFFF);
    // The header takes 40 pixels and each row 20, so the border and the column lines grow with the
    // row count. A table without rows gets its header and border but no column lines.
    c->FillRect(32, y, 408, 20 * n + 40, 1, 0, kShareLine);
    if (n > 0)
        for (int32_t x : {64, 192, 324}) c->DrawLine(x, y + 40, x, y + 20 * n + 39, 0xFFFF, 0, kShareLine);
    c->SetTextColour(4, kShareText, kShareText);
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t ry = y + 44 + 20 * (k - 1);
        const uint32_t share = shares[k - 1];
        c->DrawLine(32, ry - 4, 439, ry - 4, 0xFFFF, 0, kShareLine);
        PrintPageText(c, 36, ry, "%y位", k);
        c->PrintTextFit(68, ry, GetSireLineName(lines[k - 1]), 20);
        // Shares are in tenths of a percent: 125 prints as 12.5.
        PrintPageText(c, 196, ry, "%3d.%01d％", share / 10, share % 10);
        if (const int32_t w = GetSireShareBarWidth(share); w > 0) c->FillRect(240, ry, w, 12, 0, 0, kShareBarColour);
        if (best[k - 1] < kNoBestStallion) c->PrintTextFit(328, ry, GetStallionName(best[k - 1]), 18);
        else c->PrintText(328, ry, "なし", 0xFFFF);
    }
    c->SetTextColour(4, kShareDefaultText, kShareDefaultText);
    RestoreDefaultFont();
    // The height is the header, the rows and a gap of 16 before the next table; fifteen rows take
    // 356.
    return 20 * n + 56;
}

}  // namespace

int32_t NewspaperViewer::DrawSireLineSharePage(int32_t type)
{
    Canvas* c = PageCanvas();
    // Type 15 shows the combined table; other types show region 0.
    const bool all = type == 15;
    g_ImageCache.DrawImage(all ? 277 : 276, 8, 4, 4, c, 0);
    if (!IsPageBuilt(type)) {
        if (all) BuildAllRegionSireLineShares();
        else BuildSireLineShares(0);
        MarkPageBuilt(type);
    }
    const SireLineShareTable& t = cache->rankings.shares[all ? 3 : 0];
    int32_t y = 44;
    y += DrawShareTable(c, y, "総合ランキング", kRankedRootLines, t.roots, t.rootShares, t.rootBest);
    // Which lines some line names as a nick partner, asked once for all the line tables.
    bool inNicks[kSireLineSlots];
    // Each answer scans the whole line table, so the answers are kept instead of being worked out
    // again for every root.
    for (uint32_t l = 0; l < kSireLineSlots; ++l) inNicks[l] = IsShareLineUsed(l) && !IsSireLineOutsideNicks(l);
    for (uint32_t k = 0; k < kRankedRootLines; ++k) {
        if (t.rootShares[k] == 0) continue;
        const uint32_t root = t.roots[k];
        uint16_t keys[kSireLineSlots], shares[kSireLineSlots], best[kSireLineSlots], lines[kSireLineSlots];
        uint8_t ids[kSireLineSlots];
        uint32_t n = 0;
        for (uint32_t l = 0; l < kSireLineSlots; ++l) {
            // A root's table lists the lines that some used line holds as a nick partner; its
            // other lines are left out, so these rows may add up to less than the root's own
            // share.
            if (!inNicks[l] || GetSireLineRoot(l) != root) continue;
            keys[n] = uint16_t(t.scores[l] > 0xFFFF ? 0xFFFF : t.scores[l]);
            ids[n++] = uint8_t(l);
        }
        // The sort moves the keys together with the ids, so afterwards keys[i] is the share of
        // line ids[i].
        MergeSortArray<uint16_t, uint8_t, uint8_t>(keys, ids, nullptr, n, 0, CompareUnsigned);
        for (uint32_t i = 0; i < n; ++i) {
            lines[i] = ids[i];
            shares[i] = keys[i];
            best[i] = t.best[ids[i]];
        }
        char title[40];
        FormatToBuffer(title, "%s", GetSireLineName(root));
        y += DrawShareTable(c, y, title, n, lines, shares, best);
    }
    // y began at 44 below the heading and grew by each table's height, so it is now the height of
    // the page.
    return y;
}
