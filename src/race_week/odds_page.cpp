/*
 * Shows the odds of the current race on a tall sheet, scrolled inside the page, and starts a bet
 * from a click. Show computes the layout, in which an entry with odds becomes a cell, and renders
 * the sheet off the page; Present then copies the visible part and a mini-map. OnNotify handles
 * presses and drags, while OnTick follows the mouse, frames the hovered cell, opens its bet card
 * and on a click passes the cell to the purchase. Layout, sheet and hover share cell indices, so
 * an index must not be kept when the layout is rebuilt.
 */
#include "race_week/odds_page.h"

#include <algorithm>
#include <cstdio>

#include "database/enum_texts.h"
#include "database/race_calendar.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race_week/bet_purchase.h"
#include "race_week/bet_tickets.h"
#include "race_week/race_day_state.h"
#include "ui/font_table.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kSheetId = 243, kCardId = 244;
constexpr int32_t kWhite = 32767, kInk = 1057, kRed = 26624, kCardPaper = 32763, kQuinellaHeader = 23254;
constexpr int32_t kFramePicture = 81, kWheelStep = 16, kNoteFont = 2;
// Indexed by BetType: how far right of the cell's left edge the bet card opens.
constexpr int32_t kCardOffsets[5] = {32, 56, 40, 32, 56};
// Bracket i has 8 - i rows, so the last three columns fit under the shorter ones, going back left.
// Column 4 has 4 rows starting at 32 and ends at 96; column 5, at y 80, has its heading at 80 + 16
// = 96.
const Point kBracketColumns[8] = {{16, 0}, {88, 0}, {160, 0}, {232, 0}, {304, 0}, {304, 80}, {232, 96}, {160, 112}};
const char* const kOddsNote = "このオッズ値は、あくまで概算率ですのでご承知おきください。";

std::string Format(const char* format, int32_t a, int32_t b = 0)
{
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

int32_t RoundUpTo5(int32_t v) { return (v + 4) / 5 * 5; }

// The runners of a bracket.
uint32_t BracketHorses(uint32_t bracket, uint32_t* out = nullptr)
{
    const RunnerFieldData& f = RunnerField::data;
    uint32_t n = 0;
    // Capped at 18, the size of the arrays the bet card passes as out; with null the runners are
    // just counted.
    for (uint32_t i = 0; i < f.RunnerCount && i < 18; ++i)
        if (f.Brackets[i] == bracket) {
            if (out) out[n] = i;
            ++n;
        }
    return n;
}

}  // namespace

// ---- The layout ----------------------------------------------------------------------------------

uint32_t OddsSheetPlacesPaid(uint32_t runners) { return runners > 7 ? 3 : 2; }

Point OddsBracketColumn(uint32_t bracket) { return kBracketColumns[bracket & 7]; }

// Takes sheet coordinates and returns the first cell holding the point, -1 between cells.
int32_t OddsSheetLayout::CellAt(const Point& p) const
{
    for (size_t i = 0; i < cells.size(); ++i)
        if (PointInRect(p, cells[i].rect)) return int32_t(i);
    return -1;
}

// Walks the sheet from top to bottom. OddsSheet::Draw repeats part of this arithmetic to print the
// rows, so a position changed here has to change there too. Entries without odds get no cell and
// so cannot be hovered or clicked, but their row keeps its place.
OddsSheetLayout BuildOddsSheetLayout(uint32_t runners, const RaceOdds& odds)
{
    OddsSheetLayout L;
    const uint32_t n = std::min<uint32_t>(runners, 18);
    L.runners = n;
    auto add = [&](int32_t x, int32_t y, int32_t w, uint32_t type, uint32_t a, uint32_t b) {
        L.cells.push_back(OddsCell{Rect(x, y, w, 16), uint8_t(type), uint8_t(a), uint8_t(b)});
    };
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t k = int32_t(i / 9), y = 96 + 16 * int32_t(i % 9);
        if (odds.GetWinOdds(i)) add(k * 184 + 62, y, 34, kBetWin, i, i);
        if (odds.GetPlaceOddsHigh(i)) add(k * 184 + 118, y, 58, kBetPlace, i, i);
    }
    // Two rows below the last runner row: nine rows from 96 end at 240, giving 272; five runners
    // end at 176, giving 208.
    L.bracketTop = n > 8 ? 272 : int32_t(n + 8) * 16;
    for (uint32_t i = 0; i < 8; ++i) {
        const Point c = kBracketColumns[i];
        for (uint32_t b = i; b < 8; ++b)
            if (odds.GetBracketQuinellaOdds(i, b)) add(c.x + 14, L.bracketTop + c.y + 32 + 16 * int32_t(b - i), 42, kBetBracketQuinella, i, b);
    }
    // Clears the longest bracket column, whose 8 rows end at bracketTop + 160.
    L.quinellaTop = L.bracketTop + 176;
    if (n <= 8) {
        L.end = L.quinellaTop + 32;
    } else {
        int32_t y = L.quinellaTop + 16, x = 16, lowest = 0;
        // Columns run in fives, rightwards and then back leftwards (p = 1), so that short columns
        // fill the space under long ones. Column b takes n - b lines with its heading.
        for (uint32_t b = 0; b + 1 < n; ++b) {
            const int32_t p = int32_t(b / 5) & 1;
            if (b >= 5 && b % 5 == 0) {
                // Puts the next run right under the column just finished. For n = 18 and y = 464,
                // column 4 takes 14 lines and ends at 688; column 5 gets y = 464 + 16 * (13 + 1) =
                // 688 and the same x, 304.
                y += 16 * (int32_t(n - b) + p);
                x = 16 + 288 * p;
            }
            // Recorded whether or not there are odds, because Draw needs a heading position for b.
            L.quinellaColumns.emplace_back(x, y);
            for (uint32_t j = b + 1; j < n; ++j) {
                const int32_t row = y + 16 * int32_t(j - b);
                lowest = std::max(lowest, row);
                if (odds.GetQuinellaOdds(b, j)) add(x + 20, row, 36, kBetQuinella, b, j);
            }
            // On the way back a column starts one line lower than the last, because the column
            // above it is one line longer.
            y += 16 * p;
            x += p ? -72 : 72;
        }
        L.wideTop = lowest + 32;
        // The wide block repeats the scheme in runs of four, 88 pixels apart; b & 4 marks the runs
        // going back.
        y = L.wideTop + 16, x = 16, lowest = 0;
        for (uint32_t b = 0; b + 1 < n; ++b) {
            if (b >= 4 && b % 4 == 0) {
                const int32_t q = int32_t(b / 4) & 1;
                y += 16 * (int32_t(n - b) + q);
                x = (b & 4) ? 280 : 16;
            }
            L.wideColumns.emplace_back(x, y);
            for (uint32_t j = b + 1; j < n; ++j) {
                const int32_t row = y + 16 * int32_t(j - b);
                lowest = std::max(lowest, row);
                if (odds.GetWideOddsHigh(b, j)) add(x + 15, row, 58, kBetWide, b, j);
            }
            if (b & 4) y += 16, x -= 88;
            else x += 88;
        }
        // Leaves room for the note, which Draw prints at lowest + 32.
        L.end = lowest + 64;
    }
    L.height = std::max(kOddsFrameHeight, RoundUpTo5(L.end));
    return L;
}

// ---- The number formats ----------------------------------------------------------------------------

std::string FormatWinOddsCell(uint32_t o)
{
    if (o == 0) return "---.-";
    // Odds are in tenths. From 100.0 the tenth is dropped to stay five characters wide: 999 gives
    // 99.9, 1000 gives 100.
    return o / 10 < 100 ? Format("%3d.%d", int32_t(o / 10), int32_t(o % 10)) : Format("%5d", int32_t(o / 10));
}

// At most three characters up to 9999: 99 gives 9.9, 153 gives 15 behind a space.
std::string FormatRangeEnd(uint32_t o) { return o < 100 ? Format("%d.%d", int32_t(o / 10), int32_t(o % 10)) : Format("%3d", int32_t(o / 10)); }

std::string FormatPlaceRange(uint32_t low, uint32_t high, std::string* highText)
{
    // The high end alone decides whether a range exists, as it does for the cells in
    // BuildOddsSheetLayout.
    if (high == 0) {
        if (highText) *highText = "---.-";
        return "---.-";
    }
    if (highText) *highText = FormatRangeEnd(high);
    return FormatRangeEnd(low);
}

std::string FormatBracketOddsCell(uint32_t o)
{
    // Empty rather than dashes; Draw skips printing for such a pair.
    if (o == 0) return "";
    o = std::min<uint32_t>(o, 9999);
    return Format("%4d.%d", int32_t(o / 10), int32_t(o % 10));
}

std::string FormatQuinellaOddsCell(uint32_t o)
{
    if (o == 0) return "---.-";
    return o < 1000 ? Format("%3d.%d", int32_t(o / 10), int32_t(o % 10)) : Format("%5d", int32_t(o / 10));
}

// Keeps a range end to three digits: 9999 prints as 999.
uint32_t ClampWideEnd(uint32_t o) { return std::min<uint32_t>(o, 9999); }

// ---- The bet card ----------------------------------------------------------------------------------

int32_t OddsBetCardHeight(uint32_t type, uint32_t a, uint32_t b, bool sameBracket)
{
    // a and b are the runner counts of the two brackets, and the heights follow the spacing in
    // OddsBetCard::Draw. Two and one runners give 32 + 60 = 92, with the last name at 68.
    if (type <= kBetPlace) return 32;
    if (type >= kBetQuinella) return 64;
    if (sameBracket) return a >= 3 ? 80 : 64;
    if (a == 1 && b == 1) return 64;
    return 32 + 20 * int32_t(a + b);
}

Rect PlaceOddsBetCard(const OddsCell& cell, int32_t scroll, int32_t width, int32_t height)
{
    // The scroll is subtracted to go from sheet to page coordinates.
    const int32_t cellX = cell.rect.x + kOddsFrame.x, cellY = cell.rect.y + kOddsFrame.y - scroll;
    int32_t x = cellX + kCardOffsets[std::min<uint32_t>(cell.type, 4)], y = cellY + 16;
    // Past the right edge the card flips to the left of the cell: cellX 700 with offset 32 and
    // width 112 would reach 844, so x becomes 548.
    if (x + width > 800) x = cellX - width - 40;
    if (y + height > 600) y = 600 - height;
    return Rect(x, y, width, height);
}

class OddsBetCard : public Window {
public:
    OddsCell cell{};

    void Open(Window& page, const OddsCell& c, int32_t scroll)
    {
        // Set before Create and Redraw, as Draw reads the cell and the runner lists.
        cell = c;
        horsesA_ = horsesB_ = 0;
        uint32_t width = 0;
        auto widen = [&](uint32_t runner) { width = std::max<uint32_t>(width, uint32_t(StrLen(RunnerField::Card(runner).GetMarkedName()))); };
        if (c.type == kBetBracketQuinella) {
            horsesA_ = BracketHorses(c.first, a_);
            // A pair within one bracket lists its runners once, so the second list stays empty.
            horsesB_ = c.first == c.second ? 0 : BracketHorses(c.second, b_);
            for (uint32_t i = 0; i < horsesA_; ++i) widen(a_[i]);
            for (uint32_t i = 0; i < horsesB_; ++i) widen(b_[i]);
        } else {
            widen(c.first);
            if (c.type >= kBetQuinella) widen(c.second);
        }
        const bool same = c.type == kBetBracketQuinella && c.first == c.second;
        const int32_t height = OddsBetCardHeight(c.type, horsesA_, horsesB_, same);
        // Names start at x 40, so the 48 leaves 8 pixels on the right, at 8 pixels per StrLen unit
        // of the longest name.
        const Rect at = PlaceOddsBetCard(c, scroll, 48 + 8 * int32_t(width), height);
        Create(page.osWindow, kCardId, 0x8080, at.x, at.y, at.w, at.h, 0xFFFF);
        page.AddChild(this);
        Redraw();
    }

    void Draw() override
    {
        FillRect(0, 0, w, h, 0, 0, kCardPaper);
        FillRect(0, 0, w, h, 1, 0, kInk);
        if (cell.type <= kBetPlace) {
            Number(8, 8, cell.first);
            Name(40, 8, cell.first);
        } else if (cell.type >= kBetQuinella) {
            Number(8, 8, cell.first);
            Number(8, 40, cell.second);
            Name(40, 8, cell.first);
            Name(40, 40, cell.second);
        } else if (cell.first == cell.second) {
            Number(8, h / 2 - 8, cell.first);
            // Names beyond the third are not shown, which matches the fixed height of 80.
            if (horsesA_ >= 3)
                for (uint32_t i = 0; i < 3; ++i) Name(40, 8 + 24 * int32_t(i), a_[i]);
            else
                for (uint32_t i = 0; i < horsesA_; ++i) Name(40, 8 + 32 * int32_t(i), a_[i]);
        } else if (horsesA_ == 1 && horsesB_ == 1) {
            Number(8, 8, cell.first);
            Number(8, 40, cell.second);
            Name(40, 8, a_[0]);
            Name(40, 40, b_[0]);
        } else {
            // b is the boundary between the two brackets' parts: two runners give 60, so the
            // second list starts at 68.
            const int32_t b = 20 * int32_t(horsesA_) + 20;
            Number(8, b / 2 - 12, cell.first);
            for (uint32_t i = 0; i < horsesA_; ++i) Name(40, 8 + 20 * int32_t(i), a_[i]);
            Number(8, b + (h - b) / 2 - 8, cell.second);
            for (uint32_t i = 0; i < horsesB_; ++i) Name(40, b + 8 + 20 * int32_t(i), b_[i]);
        }
        // Name may have left the colour red.
        SetTextColour(4, kInk, 0);
    }

private:
    void Number(int32_t x, int32_t y, uint32_t k)
    {
        SetTextColour(4, kInk, 0);
        PrintAt(this, x, y, "%s", GetNumberGlyph(int32_t(k)));
    }
    void Name(int32_t x, int32_t y, uint32_t runner)
    {
        const RunnerCard& card = RunnerField::Card(runner);
        SetTextColour(4, card.HasFlag(kIsPlayerRunner) ? kRed : kInk, 0);
        PrintAt(this, x, y, "%s", card.GetMarkedName());
    }
    uint32_t a_[18] = {}, b_[18] = {};
    uint32_t horsesA_ = 0, horsesB_ = 0;
};

// ---- The sheet -------------------------------------------------------------------------------------

class OddsSheet : public Window {
public:
    // Points into the page's layout_ and is not owned; the layout must stay in place while the
    // sheet is used.
    const OddsSheetLayout* layout = nullptr;
    int32_t framed = -1;

    void Build(const OddsSheetLayout& l)
    {
        layout = &l;
        framed = -1;
        Create(g_MainWindowHandle, kSheetId, 0, kOddsFrame.x, kOddsFrame.y, kOddsSheetWidth, l.height, 0xFFFF);
        Redraw();
    }

    // The red frame on the cell, the one before overdrawn in white.
    void FrameCell(int32_t cell)
    {
        // White restores the paper because the sheet's ground is white; a cell of -1 removes the
        // frame without setting a new one.
        if (framed >= 0) Outline(framed, kWhite);
        framed = cell;
        if (framed >= 0) Outline(framed, kRed);
    }

    void Draw() override
    {
        const OddsSheetLayout& L = *layout;
        const RaceOdds& odds = g_RaceOdds;
        const RunnerFieldData& field = RunnerField::data;
        const uint32_t n = L.runners;
        FillRect(0, 0, w, h, 0, 0, kWhite);
        SetTextColour(4, kInk, 0);
        // The header.
        const RaceDayState& s = g_RaceDayState;
        PrintAt(this, 8, 32, "%s（%s）%yＲ", GetTrackName(s.GetRaceTrack()), GetRaceDayName(int32_t(s.DayIndex)), s.GetRaceNumber() + 1);
        char name[32];
        StrCopyN(name, GetRaceName(RaceDescriptor::conditions.RaceIndex), 28);
        PrintAt(this, 128, 32, "%s", name);
        uint32_t ids = 0;
        // Reduced after each addition so the result fits six digits: 999990 + 25 gives 15.
        for (uint32_t i = 0; i < n; ++i) ids = (ids + g_GameRunnerField.GetHorseId(i)) % 1000000;
        PrintAt(this, 288, 16, "NO.%6d", ids);
        // Win and place.
        PrintAt(this, 144, 64, "単複オッズ");
        PrintAt(this, 16, 80, "馬番　単勝　　複　勝");
        if (n > 9) PrintAt(this, 200, 80, "馬番　単勝　　複　勝");
        for (uint32_t i = 0; i < n; ++i) {
            const int32_t k = int32_t(i / 9), y = 96 + 16 * int32_t(i % 9);
            PrintAt(this, 28 + 180 * k, y, "%d", i + 1);
            PrintAt(this, 56 + 184 * k, y, "%s", FormatWinOddsCell(odds.GetWinOdds(i)).c_str());
            std::string high;
            const std::string low = FormatPlaceRange(odds.GetPlaceOddsLow(i), odds.GetPlaceOddsHigh(i), &high);
            PrintAt(this, 120 + 184 * k, y, "%s", low.c_str());
            PrintAt(this, 144 + 184 * k, y, "-");
            PrintAt(this, 152 + 184 * k, y, "%s", high.c_str());
        }
        PrintAt(this, 16, L.bracketTop - 32, "複勝%y着払", OddsSheetPlacesPaid(n));
        // Bracket quinella.
        const int32_t top = L.bracketTop;
        PrintAt(this, 144, top, "枠連オッズ");
        for (uint32_t i = 0; i < 8; ++i) {
            const Point c = kBracketColumns[i];
            const int32_t y = top + c.y + 16;
            FillRect(c.x, y, 24, 16, 1, 0, kInk);
            PrintAt(this, c.x + 28, y, "%d", i + 1);
            FillRect(c.x + 40, y, 20, 16, 1, 0, kInk);
            for (uint32_t b = i; b < 8; ++b) {
                const int32_t row = y + 16 + 16 * int32_t(b - i);
                PrintAt(this, c.x, row, "%d", b + 1);
                const std::string text = FormatBracketOddsCell(odds.GetBracketQuinellaOdds(i, b));
                if (!text.empty()) PrintAt(this, c.x + 8, row, "%s", text.c_str());
            }
        }
        for (int32_t y = top + 16; y <= top + 144; y += 16)
            for (int32_t x : {72, 144, 216, 288, 360}) PrintAt(this, x, y, "|");
        // Eight runners or fewer have no quinella or wide block, so the note follows here, and the
        // frame has to be drawn before this early return.
        if (n <= 8) {
            SelectFont(kNoteFont);
            PrintAt(this, 8, L.quinellaTop, "%s", kOddsNote);
            RestoreDefaultFont();
            DrawFrames();
            return;
        }
        // Quinella.
        PrintAt(this, 144, L.quinellaTop, "馬連オッズ");
        for (uint32_t b = 0; b < L.quinellaColumns.size(); ++b) {
            const Point c = L.quinellaColumns[b];
            FillRect(c.x, c.y, 24, 16, 1, 0, kQuinellaHeader);
            // One-digit numbers are shifted 4 pixels to sit centred against two-digit ones.
            PrintAt(this, c.x + 24 + (b + 1 < 10 ? 4 : 0), c.y, "%d", b + 1);
            FillRect(c.x + 40, c.y, 21, 16, 1, 0, kQuinellaHeader);
            for (uint32_t j = b + 1; j < n; ++j) {
                const int32_t row = c.y + 16 * int32_t(j - b);
                PrintAt(this, c.x, row, "%2d", j + 1);
                PrintAt(this, c.x + 16, row, "%s", FormatQuinellaOddsCell(odds.GetQuinellaOdds(b, j)).c_str());
                PrintAt(this, c.x + 56, row, "|");
            }
        }
        // Wide.
        PrintAt(this, 128, L.wideTop, "ワイドオッズ");
        int32_t lowest = 0;
        for (uint32_t b = 0; b < L.wideColumns.size(); ++b) {
            const Point c = L.wideColumns[b];
            FillRect(c.x, c.y, 32, 16, 1, 0, kInk);
            PrintAt(this, c.x + 32 + (b + 1 < 10 ? 4 : 0), c.y, "%d", b + 1);
            FillRect(c.x + 48, c.y, 29, 16, 1, 0, kInk);
            for (uint32_t j = b + 1; j < n; ++j) {
                const int32_t row = c.y + 16 * int32_t(j - b);
                lowest = std::max(lowest, row);
                PrintAt(this, c.x - 8, row, "%2d", j + 1);
                const uint32_t high = odds.GetWideOddsHigh(b, j);
                // Without odds the row keeps its number and bar but shows no range.
                if (high) {
                    PrintAt(this, c.x + 16, row, "%s", FormatRangeEnd(ClampWideEnd(odds.GetWideOddsLow(b, j))).c_str());
                    PrintAt(this, c.x + 40, row, "-");
                    PrintAt(this, c.x + 48, row, "%s", FormatRangeEnd(ClampWideEnd(high)).c_str());
                }
                PrintAt(this, c.x + 72, row, "|");
            }
        }
        SelectFont(kNoteFont);
        PrintAt(this, 8, lowest + 32, "%s", kOddsNote);
        RestoreDefaultFont();
        DrawFrames();
        (void)field;
    }

private:
    void DrawFrames()
    {
        // A full redraw paints over the frame, so it is put back last.
        if (framed >= 0) Outline(framed, kRed);
    }
    void Outline(int32_t cell, int32_t colour)
    {
        if (!layout || cell < 0 || size_t(cell) >= layout->cells.size()) return;
        const Rect& r = layout->cells[size_t(cell)].rect;
        FillRect(r.x, r.y, r.w, r.h, 1, 0, colour);
    }
};

// ---- The page --------------------------------------------------------------------------------------

OddsPage::~OddsPage()
{
    delete card_;
    delete sheet_;
}

void OddsPage::Show()
{
    // The base shows the window through this same operation: the sheet is built once.
    if (IsOnScreen() || showing_) return RaceDayPage::Show();
    // While this is set, a nested call takes the early return above instead of building a second
    // sheet.
    showing_ = true;
    layout_ = BuildOddsSheetLayout(RunnerField::data.RunnerCount, g_RaceOdds);
    scroller_.Setup(kOddsFrame, kOddsSheetWidth, layout_.height, Point(kOddsMapX, kOddsMapY), -kOddsFrame.x, -kOddsFrame.y);
    hovered_ = -1;
    delete sheet_;
    sheet_ = new OddsSheet;
    sheet_->Build(layout_);
    // The sheet exists before the base shows the page, since Present draws nothing without it.
    RaceDayPage::Show();
    showing_ = false;
}

void OddsPage::Close()
{
    // Comes first, while the sheet is still there for Unhover to take the frame off.
    Unhover();
    if (sheet_) {
        g_Screen.ReleaseWindowDib(sheet_->dib);
        delete sheet_;
        sheet_ = nullptr;
    }
    RaceDayPage::Close();
}

Rect OddsPage::CardRect() const { return card_ ? Rect(card_->position.x, card_->position.y, card_->w, card_->h) : Rect(0, 0, 0, 0); }

void OddsPage::DrawMiniMap()
{
    if (!sheet_) return;
    const Rect map = scroller_.MapRect();
    BlitCanvasRect(sheet_, Rect(0, 0, kOddsSheetWidth, layout_.height), this, map, 0);
    const Rect v = scroller_.ViewportRect();
    FillRect(v.x, v.y, v.w, v.h, 1, 0, 0x6800);
    FillRect(v.x + 1, v.y + 1, v.w - 2, v.h - 2, 1, 0, 0x6800);
}

void OddsPage::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(BackgroundPicture(), 0, 0, 0, this);
    const Rect keep = clip;
    // Keeps the frame picture left of x = 671; the former clip is put back before the map border
    // is drawn.
    SetClipRect(Rect(0, 0, 123 + 548, 600));
    g_PictureArchive6.DrawPicture(kFramePicture, 123, 63, 4, this);
    SetClipRect(keep);
    scroller_.DrawMapBorder(this);
    Present();
    DrawRaceDayRaceLine(this);
    DrawRaceDayDateLine(this);
}

void OddsPage::Present()
{
    if (!sheet_) return;
    ScreenUpdate update;
    // The mini-map's area cleared of the viewport before it is drawn anew.
    DrawMiniMap();
    const Point origin = scroller_.VisibleOrigin();
    BlitCanvasRect(sheet_, Rect(origin.x, origin.y, kOddsFrame.w, kOddsFrame.h), this, kOddsFrame, 0);
    AddDirty(Rect(0, 0, 800, 600));
}

void OddsPage::Unhover()
{
    if (card_) {
        // Detached from the page before it is deleted, so the page keeps no pointer to a dead
        // child.
        RemoveChild(card_);
        g_Screen.ReleaseWindowDib(card_->dib);
        delete card_;
        card_ = nullptr;
    }
    // The repaint happens just when a frame was up, so calling this with nothing hovered costs no
    // redraw.
    if (hovered_ >= 0 && sheet_) {
        hovered_ = -1;
        sheet_->FrameCell(-1);
        Present();
    }
    hovered_ = -1;
}

void OddsPage::Hover(const Point& page)
{
    // Outside the frame the present card stays open.
    if (!PointInRect(page, kOddsFrame) || !sheet_) return;
    const Point at(page.x - kOddsFrame.x, page.y - kOddsFrame.y + Scroll());
    // Still on the same cell: without this the card would be rebuilt on each tick.
    if (hovered_ >= 0 && PointInRect(at, layout_.cells[size_t(hovered_)].rect)) return;
    Unhover();
    const int32_t cell = layout_.CellAt(at);
    if (cell < 0) return;
    hovered_ = cell;
    sheet_->FrameCell(cell);
    Present();
    card_ = new OddsBetCard;
    card_->Open(*this, layout_.cells[size_t(cell)], Scroll());
}

bool OddsPage::WheelBy(int32_t steps)
{
    scroller_.Dy = kWheelStep * steps;
    const bool moved = scroller_.ApplyStep();
    // The viewport is recomputed from the scroll position whether or not the sheet moved.
    scroller_.View = scroller_.ViewportForScroll();
    if (moved) Present();
    return moved;
}

void OddsPage::OnNotify(Event& e)
{
    if (e.type == EventButton1 && uint32_t(e.result & 0x0FFF) == kRaceDayPageId && !Busy) {
        const Point at(e.x, e.y);
        const Rect map = scroller_.MapRect();
        bool moved = false;
        if (PointInRect(at, Rect(map.x, map.y, map.w + 1, map.h + 1))) moved = scroller_.DragViewport(at);
        else if (PointInRect(at, kOddsFrame)) {
            const bool was = scroller_.Dragged;
            moved = scroller_.DragSheet(at);
            // The card goes when a press first turns into a drag. A press without a drag keeps
            // hovered_, which OnTick needs to act on the click.
            if (scroller_.Dragged && !was) Unhover();
        }
        if (moved) Present();
        return;
    }
    RaceDayPage::OnNotify(e);
}

void OddsPage::OnTick(Event& e)
{
    RaceDayPage::OnTick(e);
    if (Busy || !IsOnScreen()) return;
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    // Looked at, not taken: a quick click (press and release in one pump) is left to the dispatch
    // that scrolls the sheet or jumps the mini-map, and reads as held until then.
    Point mouse;
    int32_t b1 = 0, b2 = 0;
    dc->PeekMouseState(mouse, b1, b2);
    if (b1) return;
    // The button is up but a press is still on record: this tick ends it.
    if (scroller_.Pressed) {
        const bool click = scroller_.Release(mouse);
        if (click && hovered_ >= 0) {
            // Copied, so the bet's keys do not depend on layout_ during the purchase.
            const OddsCell c = layout_.cells[size_t(hovered_)];
            // While Busy is set, OnNotify leaves button events to the base and OnTick skips
            // hovering.
            Busy = 1;
            RunBetPurchasePreset(c.type, c.first, c.second);
            Busy = 0;
        }
        return;
    }
    Hover(mouse);
}

int OddsPage::OnWheel(Event& e)
{
    if (!HitTest(e)) return 0;
    // Done before the scroll, because the card was placed for the old scroll position.
    Unhover();
    // Towards the user the sheet goes down.
    WheelBy(e.wheelSteps < 0 ? 1 : -1);
    return 1;
}

int OddsPage::OnButton2(Event& e)
{
    Unhover();
    return RaceDayPage::OnButton2(e);
}
