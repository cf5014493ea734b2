/*
 * Arranges and draws the extra boxes of a graded race's card. ChooseGradedLayout fills ten values
 * with random positions, tipsters, guest and picture; DrawGradedFeatures later reads them from
 * RaceCardData::Graded and hands them to the box helpers. These clip to their place, turn picks or
 * odds into pairs and print them. For fields under nine runners the tipsters' pairs are bracket
 * pairs, for larger ones runner pairs, judged by the count in RunnerField. The layout's x values
 * depend on the field size too, so it has to be chosen for the same field that is drawn.
 */
#include "race_week/graded_features.h"

#include <algorithm>
#include <cstring>

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/organizations.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/pixel_kernels.h"
#include "framework/random.h"
#include "framework/text_renderer.h"
#include "framework/window.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race_week/race_outlook.h"
#include "ui/font_table.h"

namespace {

constexpr int32_t kGradedInk = 1057;
constexpr int32_t kGradedSmallFont = 2, kGradedVerticalFont = 1;
constexpr int32_t kGradedTipsterHeaders[3] = {1643, 1642, 1644};
constexpr int32_t kGradedGuestPortraits[kGuestTipsters] = {1646, 1647, 1648, 1649, 1650, 1645, 1651, 1652, 1653, 1654, 1655};
constexpr int32_t kGradedDecorations[9] = {1914, 1658, 1659, 1660, 1661, 1662, 1663, 1664, 1657};
constexpr int32_t kGradedBracketHeader = 1794, kGradedQuinellaHeader9 = 1792, kGradedQuinellaHeader = 1793, kGradedNumberTiles = 4575;
// Indexed by layout slot: bracket quinella box, vertical box 1, vertical box 2. They add up to
// 688, so the stack ends at the same height in whatever order.
constexpr int32_t kGradedBoxHeights[3] = {176, 256, 256};
// Per tipster, four pairs of positions in the pick list: {1, 3} joins the second pick with the
// fourth.
constexpr uint8_t kGradedPairPlaces[3][4][2] = {
    {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, {{0, 1}, {0, 2}, {1, 2}, {0, 3}}, {{0, 1}, {0, 3}, {1, 3}, {2, 3}}};

struct GuestTipster {
    const char* name;
    const char* profession;
};
const GuestTipster kGradedGuests[kGuestTipsters] = {
    {"大峰 達郎", "元騎手"},     {"白川 千景", "競馬記者"},   {"早乙女 冴子", "女優・馬主"}, {"数馬 理", "統計学者"},
    {"江藤 源三", "元調教師"},   {"鳴海 ゆかり", "アナウンサー"}, {"志村 悟", "生産牧場主"}, {"雨宮 玲", "作家"},
    {"堀越 鉄平", "装蹄師"},     {"藤堂 まどか", "予想家"},   {"蔵本 一心", "落語家"},
};

uint32_t GradedRunners() { return std::min<uint32_t>(RunnerField::data.RunnerCount, kMaxRunners); }

bool AddBracketPair(PaperPair* out, uint32_t* count, uint32_t a, uint32_t b)
{
    const PaperPair p{std::min(a, b), std::max(a, b)};
    // Second is the larger number, so testing it alone covers both. The caller's array needs room
    // for one more entry.
    if (p.second > 8) return false;
    for (uint32_t q = 0; q < *count; ++q)
        if (out[q].first == p.first && out[q].second == p.second) return false;
    out[(*count)++] = p;
    return true;
}

// Clipping to the intersection of the sheet and a box, restored on leaving.
class GradedClip {
public:
    GradedClip(Canvas* c, const Rect& box) : c_(c), keep_(c->clip)
    {
        const int32_t x0 = std::max({box.x, keep_.x, 0}), y0 = std::max({box.y, keep_.y, 0});
        const int32_t x1 = std::min({box.x + box.w, keep_.x + keep_.w, c->w});
        const int32_t y1 = std::min({box.y + box.h, keep_.y + keep_.h, c->h});
        // Areas that do not overlap would give a negative size, which is raised to 0. With a sheet
        // 400 wide, its clip fully open and a box at x 380 of width 96: x0 = 380, x1 = 400, width
        // 20.
        c->SetClipRect(Rect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)));
    }
    ~GradedClip() { c_->SetClipRect(keep_); }

private:
    Canvas* c_;
    Rect keep_;
};

// A number tile (1..18); its glyph when the tile picture is missing.
void DrawNumberTile(Canvas* c, int32_t x, int32_t y, uint32_t number)
{
    int32_t w = 0, h = 0;
    const int32_t id = kGradedNumberTiles + int32_t(number) - 1;
    // Tile pictures run from 4575 for 1 to 4592 for 18; the range test comes first so that no
    // other id is looked up.
    if (number >= 1 && number <= 18 && g_ImageCache.GetImageSize(id, &w, &h) && w > 0) {
        g_ImageCache.DrawImage(id, x, y, 0, c, 0);
        return;
    }
    SelectFont(kGradedSmallFont);
    PrintAt(c, x, y, "%s", GetNumberGlyph(int32_t(std::max(number, 1u)) - 1));
    // This fallback leaves the default font selected, so callers must choose theirs again after
    // drawing a tile.
    RestoreDefaultFont();
}

void DrawPairStacked(Canvas* c, int32_t x, int32_t y, const PaperPair& p)
{
    DrawNumberTile(c, x, y, p.first);
    DrawNumberTile(c, x, y + 12, p.second);
}

void DrawPairSideBySide(Canvas* c, int32_t x, int32_t y, const PaperPair& p)
{
    DrawNumberTile(c, x, y, p.first);
    DrawNumberTile(c, x + 12, y, p.second);
}

void DrawPairGlyphs(Canvas* c, int32_t x, int32_t y, const PaperPair& p)
{
    // A 0 is shown as 1.
    const int32_t a = int32_t(std::max(p.first, 1u)), b = int32_t(std::max(p.second, 1u));
    PrintAt(c, x, y, "%s－%s", GetNumberGlyph(std::min(a, b) - 1), GetNumberGlyph(std::max(a, b) - 1));
}

void DrawBracketQuinellaBox(Canvas* c, int32_t x0, int32_t y)
{
    GradedClip clip(c, Rect(x0, y, 96, 176));
    g_ImageCache.DrawImage(kGradedBracketHeader, x0 + 2, y + 4, DrawModeTransparent, c, 0);
    BracketBoxEntry entries[36];
    const uint32_t count = ListBracketBoxEntries(entries);
    SelectFont(kGradedSmallFont);
    c->SetTextColour(4, kGradedInk, 0);
    for (uint32_t i = 0; i < count; ++i) {
        // Twelve entries per column: entry 5 goes to (x0 + 2, y + 92).
        const int32_t ex = x0 + 82 * int32_t(i / 12) + 2, ey = y + 12 * int32_t(i % 12) + 32;
        DrawPairSideBySide(c, ex, ey, PaperPair{entries[i].a + 1u, entries[i].b + 1u});
        char odds[16];
        FormatBracketBoxOdds(odds, sizeof odds, entries[i].odds);
        // Selected again because the number tiles may have reset the font.
        SelectFont(kGradedSmallFont);
        PrintAt(c, ex + 32, ey, "%s", odds);
    }
    RestoreDefaultFont();
}

void DrawQuinellaBox(Canvas* c, int32_t x, int32_t w)
{
    const int32_t y = kGradedBandTop;
    GradedClip clip(c, Rect(x, y, w, kGradedBandHeight));
    const uint32_t n = GradedRunners();
    if (n == 9) g_ImageCache.DrawImage(kGradedQuinellaHeader9, x + w / 2 - 40, y + 2, DrawModeTransparent, c, 0);
    else g_ImageCache.DrawImage(kGradedQuinellaHeader, x + w / 2 - 64, y + 2, DrawModeTransparent, c, 0);
    c->SetTextColour(4, kGradedInk, 0);
    uint32_t p = 0;
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t j = i + 1; j < n; ++j, ++p) {
            // p numbers the pairs across skipped rows too, since the loop header advances it. p =
            // 23 is column 1, row 3, at (x + 64, y + 60).
            const uint32_t row = p % 20;
            // The band holds rows 0..6 of each column.
            if (row > 6) continue;
            const int32_t cx = x + 64 * int32_t(p / 20), cy = y + 24 + 12 * int32_t(row);
            DrawPairSideBySide(c, cx + 2, cy, PaperPair{i + 1, j + 1});
            char odds[16];
            FormatQuinellaBoxOdds(odds, sizeof odds, g_RaceOdds.GetQuinellaOdds(i, j));
            SelectFont(kGradedSmallFont);
            PrintAt(c, cx + 32, cy, "%s", odds);
            RestoreDefaultFont();
        }
}

void DrawTipsterPairs(Canvas* c, const TipsterPicks& picks, uint32_t t, bool vertical, int32_t x, int32_t y)
{
    const uint32_t n = GradedRunners();
    PaperPair runners[4], brackets[4];
    uint32_t rc = 0, bc = 0;
    GetTipsterPairs(picks, t, runners, &rc, brackets, &bc);
    c->SetTextColour(4, kGradedInk, 0);
    SelectFont(vertical ? kGradedVerticalFont : kGradedSmallFont);
    PrintAt(c, x + 2, vertical ? y + 2 : y + 18, "%s", n < 9 ? "枠連" : "馬連");
    RestoreDefaultFont();
    const PaperPair* pairs = n < 9 ? brackets : runners;
    const uint32_t count = n < 9 ? bc : rc;
    for (uint32_t k = 0; k < count; ++k) {
        if (vertical) DrawPairStacked(c, x + 2, y + 28 + 28 * int32_t(k), pairs[k]);
        else DrawPairSideBySide(c, x + 28 + 28 * int32_t(k), n < 9 ? y + 16 : y + 18, pairs[k]);
    }
}

void DrawTipsterBoxVertical(Canvas* c, const RaceCardData& data, uint32_t t, int32_t x, int32_t y)
{
    GradedClip clip(c, Rect(x, y, 96, 256));
    g_ImageCache.DrawImage(kGradedTipsterHeaders[t % 3], x + 1, y, 0, c, 0);
    c->SetTextColour(4, kGradedInk, 0);
    PrintVerticalText(c, ComposePreviewArticle(data.Picks, data.Outlook, t % 3), Rect(x + 32, y + 96, 60, 176));
    DrawTipsterPairs(c, data.Picks, t % 3, true, x, y + 96);
}

void DrawTipsterBoxHorizontal(Canvas* c, const RaceCardData& data, uint32_t t, int32_t x)
{
    const int32_t y = kGradedBandTop;
    GradedClip clip(c, Rect(x, y, 320, kGradedBandHeight));
    g_ImageCache.DrawImage(kGradedTipsterHeaders[t % 3], x, y + 1, 0, c, 0);
    c->SetTextColour(4, kGradedInk, 0);
    const char* article = ComposePreviewArticle(data.Picks, data.Outlook, t % 3);
    // PrintBoxText is given a Window; on a plain Canvas the article is left out while header and
    // pairs are still drawn.
    if (Window* owner = dynamic_cast<Window*>(c)) PrintBoxText(owner, article, Rect(x + 96, y + 2, 224, 84));
    DrawTipsterPairs(c, data.Picks, t % 3, false, x + 96, y + 64);
}

void DrawGuestTipsterBox(Canvas* c, const RaceCardData& data, int32_t x)
{
    const int32_t y = kGradedBandTop;
    GradedClip clip(c, Rect(x, y, 208, kGradedBandHeight));
    const uint32_t guest = uint32_t(data.Graded[kGradedGuest]) % kGuestTipsters;
    g_ImageCache.DrawImage(kGradedGuestPortraits[guest], x, y + 1, 0, c, 0);
    c->SetTextColour(4, kGradedInk, 0);
    SelectFont(kGradedSmallFont);
    const char* name = GetGuestTipsterName(guest);
    // Centred in the 112 pixels right of the portrait at 6 pixels per byte: 10 bytes take 60, so
    // the text starts 26 in.
    PrintAt(c, x + 96 + (112 - 6 * int32_t(std::strlen(name))) / 2, y + 66, "%s", name);
    char profession[24];
    FormatToBuffer(profession, "(%s)", GetGuestTipsterProfession(guest));
    PrintAt(c, x + 96 + (112 - 6 * int32_t(std::strlen(profession))) / 2, y + 80, "%s", profession);
    PrintAt(c, x + 96, y + 1, "%s", GradedRunners() < 9 ? "枠連" : "馬連");
    PaperPair pairs[6];
    const uint32_t count = GetGuestPairs(data.Picks, pairs);
    // Two pairs per line: k = 3 goes to the right column at y + 32.
    for (uint32_t k = 0; k < count; ++k)
        DrawPairGlyphs(c, x + 96 + (k % 2 ? 56 : 0), y + 16 * int32_t(k / 2 + 1), pairs[k]);
    RestoreDefaultFont();
}

}  // namespace

void ChooseGradedLayout(int32_t layout[10], uint32_t runners)
{
    const int32_t c = 40 * int32_t(std::min<uint32_t>(runners, kMaxRunners)) + 104;
    uint16_t order[3] = {0, 1, 2};
    ShuffleArray16(order, 3, RandomBelow(15));
    int32_t y = 0;
    // The boxes are stacked in shuffled order. For 2, 0, 1 box 2 gets y 0, box 0 gets 256 and box
    // 1 gets 432.
    for (uint16_t box : order) {
        layout[box] = y;
        y += kGradedBoxHeights[box];
    }
    // Below nine runners the first arrangement is fixed and RandomChance is not called. In both
    // arrangements the leftmost box starts at c - 464, which, with the 8 added on drawing, is
    // where the quinella box ends.
    if (runners < 9 || RandomChance(50)) {
        layout[kGradedHorizontalX] = c - 256;
        layout[kGradedGuestX] = c - 464;
    } else {
        layout[kGradedGuestX] = c - 208;
        layout[kGradedHorizontalX] = c - 464;
    }
    // A shuffled permutation, so the three boxes get three different tipsters.
    uint32_t tipsters[3] = {0, 1, 2};
    ShuffleArray32(tipsters, 3, RandomBelow(15));
    for (uint32_t k = 0; k < 3; ++k) layout[kGradedVertical1Tipster + k] = int32_t(tipsters[k]);
    // The smaller limit leaves out the last guest of the table; in the same way the 8 below leaves
    // out the last picture.
    layout[kGradedGuest] = RandomBelow(GetClubOrganization() == 1 ? 10 : 11);
    layout[kGradedPicture] = RandomBelow(GetOrganizationRelation(2) != 0 ? 8 : 9);
}

const char* GetGuestTipsterName(uint32_t guest) { return guest < kGuestTipsters ? kGradedGuests[guest].name : ""; }
const char* GetGuestTipsterProfession(uint32_t guest) { return guest < kGuestTipsters ? kGradedGuests[guest].profession : ""; }

uint32_t ListBracketBoxEntries(BracketBoxEntry out[36])
{
    uint32_t count = 0;
    // The limit is tested between rows, so a row once begun is finished. With odds on all pairs,
    // rows of 8, 7, 6 and 5 give 26 entries.
    for (uint32_t a = 0; a < 8 && count < 24; ++a)
        for (uint32_t b = a; b < 8; ++b) {
            const uint32_t odds = g_RaceOdds.GetBracketQuinellaOdds(a, b);
            if (odds == 0) continue;
            out[count++] = BracketBoxEntry{uint8_t(a), uint8_t(b), odds};
        }
    return count;
}

void FormatBracketBoxOdds(char* out, uint32_t size, uint32_t odds)
{
    if (odds > 9998) odds = 9999;
    FormatToBuffer(out, size, "%4d.%d", odds / 10, odds % 10);
}

void FormatQuinellaBoxOdds(char* out, uint32_t size, uint32_t odds)
{
    // Both printed forms are five characters wide with padding: 999 gives 99.9 and 1234 gives 123,
    // the tenth dropped.
    if (odds == 0) FormatToBuffer(out, size, "");
    else if (odds < 1000) FormatToBuffer(out, size, "%3d.%d", odds / 10, odds % 10);
    else FormatToBuffer(out, size, "%5d", odds / 10);
}

int32_t QuinellaBoxWidth(uint32_t n)
{
    // Rounded up to whole columns: n = 9 has 36 pairs, 2 columns, 128 pixels; n = 18 has 153
    // pairs, 8 columns, 512 pixels.
    const uint32_t pairs = n * (n - 1) / 2;
    return 64 * int32_t((pairs + 19) / 20);
}

void GetTipsterPairs(const TipsterPicks& picks, uint32_t t, PaperPair runners[4], uint32_t* runnerCount,
                     PaperPair brackets[4], uint32_t* bracketCount)
{
    *runnerCount = *bracketCount = 0;
    const uint32_t n = GradedRunners();
    const uint32_t picked = t == 2 ? GetPickCountB(n) : GetPickCountA(n);
    // m bounds the bracket pairs alone; up to four runner pairs are listed whatever the pick
    // count.
    const uint32_t m = picked < 4 ? 3 : 4;
    const RunnerFieldData& d = RunnerField::data;
    for (uint32_t k = 0; k < 4; ++k) {
        // For t = 1 and a list starting 4, 0, 7, 2 the pairs become 1-5, 5-8, 1-8 and 3-5.
        const uint32_t x = picks.Lists[t % 3][kGradedPairPlaces[t % 3][k][0]];
        const uint32_t y = picks.Lists[t % 3][kGradedPairPlaces[t % 3][k][1]];
        // A pick beyond the field drops its pair, so runnerCount may end below 4.
        if (x >= n || y >= n) continue;
        runners[(*runnerCount)++] = PaperPair{std::min(x, y) + 1, std::max(x, y) + 1};
        // A repeated bracket pair uses up its turn: with m = 3 the fourth pair does not replace
        // it.
        if (k < m && *bracketCount < m) AddBracketPair(brackets, bracketCount, d.Brackets[x] + 1u, d.Brackets[y] + 1u);
    }
}

uint32_t GetGuestPairs(const TipsterPicks& picks, PaperPair out[6])
{
    const uint32_t n = GradedRunners();
    const RunnerFieldData& d = RunnerField::data;
    uint32_t count = 0;
    for (uint32_t i = 0; i < kComputerPairs; ++i) {
        uint32_t a = 0, b = 0;
        GetComputerPair(picks, i, &a, &b);
        if (a >= n || b >= n) continue;
        // Different runner pairs can fall on the same bracket pair, hence the duplicate check on
        // this path alone.
        if (n < 9) AddBracketPair(out, &count, d.Brackets[a] + 1u, d.Brackets[b] + 1u);
        else out[count++] = PaperPair{std::min(a, b) + 1, std::max(a, b) + 1};
    }
    return count;
}

void DrawGradedFeatures(Canvas* sheet, const RaceCardData& data)
{
    const uint32_t n = GradedRunners();
    // Equals c + 8 in ChooseGradedLayout, the same 8 that is added to the stored offsets below.
    // The column of 688 thus ends at 696, the top of the band.
    const int32_t x0 = 40 * int32_t(n) + 112;
    const int32_t* v = data.Graded;
    DrawBracketQuinellaBox(sheet, x0, v[kGradedBracketY] + 8);
    if (n > 8) {
        const int32_t w = QuinellaBoxWidth(n);
        DrawQuinellaBox(sheet, x0 - w - 464, w);
    }
    DrawTipsterBoxVertical(sheet, data, uint32_t(v[kGradedVertical1Tipster]), x0, v[kGradedVertical1Y] + 8);
    DrawTipsterBoxVertical(sheet, data, uint32_t(v[kGradedVertical2Tipster]), x0, v[kGradedVertical2Y] + 8);
    DrawGuestTipsterBox(sheet, data, v[kGradedGuestX] + 8);
    DrawTipsterBoxHorizontal(sheet, data, uint32_t(v[kGradedHorizontalTipster]), v[kGradedHorizontalX] + 8);
    {
        // Drawn last: a horizontal box stored at c - 256 reaches 64 pixels past x0, and the
        // picture goes over that part.
        GradedClip clip(sheet, Rect(x0, kGradedBandTop, 96, kGradedBandHeight));
        g_ImageCache.DrawImage(kGradedDecorations[uint32_t(v[kGradedPicture]) % 9], x0, kGradedBandTop, 0, sheet, 0);
    }
}
