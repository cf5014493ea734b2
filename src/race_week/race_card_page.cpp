/*
 * Draws the race card of the current race on one large sheet and runs the page on which it is
 * scrolled. Show prepares the data and draws the sheet once; Present then copies the whole sheet
 * to the small map and its visible part to the frame. OnTick follows the mouse, outlines the
 * past-race cell under it and, after a click, opens a popup with that race's result. Drawing,
 * hovering and the popup share the page's RaceCardData, where a horse's races are numbered from
 * the latest while the sheet's rows run the other way: row = 1 - k.
 */
#include "race_week/race_card_page.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/pixel_kernels.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race_week/bracket_colours.h"
#include "race_week/graded_features.h"
#include "race_week/race_abbreviations.h"
#include "race_week/race_day_state.h"
#include "race_week/race_outlook.h"
#include "ui/buttons.h"
#include "ui/font_table.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kCardInk = 1057, kCardPlayerInk = 0x6800, kCardWhite = 0x7FFF, kCardHoverInk = 0x6AE6;
constexpr int32_t kPlaceColours[3] = {31278, 31468, 31692};
constexpr int32_t kCardPaperTile = 1791;
constexpr int32_t kCardLargeFont = 0, kCardSmallVerticalFont = 1, kCardSmallFont = 2, kCardNarrowFont = 6;
// Race numbers count from 0, so this is the race printed as 10. It alone gets coloured brackets in
// DrawCardColumns.
constexpr uint32_t kCardMainRace = 9;
// The two rows are 96 pixels high and touch. RaceCardCellAt has the same bounds written out as
// numbers, so both must change together.
constexpr int32_t kCellTops[2] = {488, 584};
constexpr int32_t kPopupTop = 1821, kPopupRow = 1822, kPopupBottom = 1823, kPopupCloseUp = 337, kPopupCloseDown = 338;
const char* const kStyleMarks[4] = {"逃", "先", "差", "追"};
const char* const kBuildMarks[4] = {"×", "△", "○", "◎"};
const char* const kGradeNumerals[3] = {"Ⅲ", "Ⅱ", "Ⅰ"};

// The limit keeps the loops over runners within kMaxRunners whatever count the field holds.
uint32_t CardRunnerCount() { return std::min<uint32_t>(RunnerField::data.RunnerCount, kMaxRunners); }
uint32_t CardRaceId() { return RaceDescriptor::conditions.RaceIndex; }
// Grades 6, 7 and 8 are the ones that get a numeral from kGradeNumerals.
bool CardRaceIsGraded() { return GetRaceGrade(CardRaceId()) > 5; }
uint32_t CardHorse(uint32_t j) { return g_GameRunnerField.GetHorseId(j); }

void CardLine(Canvas* c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour = kCardInk)
{
    c->FillRect(x, y, w, h, 0, 0, colour);
}

// Month and week of month of a past race, both from 0.
void PastRaceMonthWeek(uint16_t code, uint32_t* month, uint32_t* week)
{
    WeekToMonthWeek(GetRaceCodePeriod(code), GetRaceCodeWeek(code), month, week);
}

// The pedigree note of a first starter: a caption and its race or horse, or nothing.
bool PedigreeNote(uint32_t horse, const char** caption, const char** text)
{
    // Three sources are tried in turn and the first hit wins: the dam's best win, the sire's
    // notable offspring, the sire's big win. When none has anything, the result is false and both
    // outputs stay untouched.
    if (IsDetailedDomesticHorseId(horse)) {
        const uint32_t best = GetBroodmareBestWin(GetRaceHorseDam(horse));
        // 2384 is the last race index accepted; a larger value counts as no win and is not looked
        // up as a race.
        if (best <= 2384) {
            *caption = "母の主な勝ち鞍";
            *text = GetRaceShortName(best);
            return true;
        }
    }
    const uint32_t sire = GetRaceHorseSire(horse);
    const char* offspring = GetStallionNotableOffspringName(sire, 0, 0);
    if (offspring && *offspring) {
        *caption = "父の代表産駒";
        *text = offspring;
        return true;
    }
    const uint32_t win = GetStallionBigWin(sire, 0);
    if (win <= 2384) {
        *caption = "父の主な勝ち鞍";
        *text = GetRaceShortName(win);
        return true;
    }
    return false;
}

// Prints one past race as six lines, 16 pixels apart, in a cell of 40 by 96. yearsAgo goes with
// the race code into each result lookup, because the code alone does not say which year's running
// is meant.
void DrawPastRaceCell(Canvas* c, int32_t x, int32_t y, const PastRaceCell& cell, uint32_t horse, bool graded)
{
    const uint32_t k = cell.yearsAgo;
    const uint32_t place = FindResultPlace(cell.code, horse, k);
    // Places count from 0, so this takes the first three. The colour must go down before the text,
    // and the frame is 41 by 97 because neighbouring cells share their border lines.
    if (graded && place < 3) {
        CardLine(c, x, y, 40, 96, kPlaceColours[place]);
        c->FillRect(x, y, 41, 97, 1, 0, kCardInk);
    }
    const uint32_t id = RaceCodeToIndex(cell.code);
    uint32_t month = 0, week = 0;
    PastRaceMonthWeek(cell.code, &month, &week);
    c->SetTextColour(4, kCardInk, 0);
    SelectFont(kCardSmallFont);
    PrintAt(c, x + 2, y + 2, "%2d/%d週", month + 1, week + 1);
    PrintAt(c, x + 2, y + 18, "%s", GetRaceAbbreviation(id));
    RestoreDefaultFont();
    PrintAt(c, x + 2, y + 34, "%2d着", place + 1);
    SelectFont(kCardSmallFont);
    PrintAt(c, x + 2, y + 50, "%s%d", GetSurfaceShortName(int32_t(GetRaceSurface(id))), GetRaceDistance(id));
    PrintAt(c, x + 2, y + 66, "%2dﾄ %2d", GetResultRunnerCount(cell.code, k), GetResultPopularity(cell.code, place, k) + 1);
    PrintAt(c, x + 2, y + 82, "%d %s", GetResultBodyWeight(cell.code, place, k),
            GetGoingShortName(int32_t(GetResultGoing(cell.code, k))));
    RestoreDefaultFont();
}

}  // namespace

// Runner 0 stands in the rightmost column. With 10 runners, runner 0 starts at 8 + 40 * 9 = 368
// and runner 9 at 8.
int32_t RaceCardColumnLeft(uint32_t j, uint32_t n) { return 8 + 40 * (int32_t(n) - 1 - int32_t(j)); }

bool ShowsPedigreeNote(uint32_t horse)
{
    // A foreign horse never gets the note, even without a valid last race; its empty cells are
    // crossed out instead.
    if (!IsDomesticHorseId(horse)) return false;
    return !IsRaceCodeValidWithAge(uint16_t(GetRaceHorseLastRace(horse)));
}

bool ShowsStyleAndBuild(uint32_t horse, uint32_t raceGrade)
{
    // Grades 0 and 1, the newcomer and maiden races, show no marks for any runner.
    if (raceGrade < 2) return false;
    // Ids 9350..9999 show marks without a look at their last race. Lower ids need a valid one, and
    // ids above 9999 get no marks.
    if (horse >= 9350 && horse <= 9999) return true;
    return horse < 9350 && IsRaceCodeValidWithAge(uint16_t(GetRaceHorseLastRace(horse)));
}

void FormatRaceCardOdds(char* out, uint32_t size, uint32_t odds)
{
    // Odds come in tenths. 999 prints "99.9", while 1000 prints "100" and 1234 prints "123", the
    // tenth being dropped to save width.
    if (odds / 10 < 100) FormatToBuffer(out, size, "%d.%d", odds / 10, odds % 10);
    else FormatToBuffer(out, size, "%d", odds / 10);
}

bool RaceCardCellAt(const Point& p, uint32_t n, uint32_t* runner, uint32_t* row)
{
    // The outer border lines at 8 and 40 * n + 8 belong to no cell, while an inner line belongs to
    // the column on its right. The outputs are written only on a hit.
    if (!(p.x > 8 && p.x < 40 * int32_t(n) + 8)) return false;
    uint32_t r = 0;
    if (p.y >= 488 && p.y <= 583) r = 0;
    else if (p.y >= 584 && p.y <= 679) r = 1;
    else return false;
    // Columns count from the left and runners from the right. With 10 runners, x = 100 gives
    // column 92 / 40 = 2 and so runner 7, whose column starts at 88.
    const uint32_t column = uint32_t(p.x - 8) / 40;
    *runner = n - 1 - column;
    *row = r;
    return true;
}

Rect RaceCardCellRect(uint32_t runner, uint32_t row, uint32_t n)
{
    // The size leaves out the shared right and bottom lines; OutlineCell adds that pixel itself.
    return Rect(RaceCardColumnLeft(runner, n), kCellTops[row & 1], 40, 96);
}

void FillPastRaceCells(RaceCardData& data)
{
    // Everything is reset first, because the loop below skips some runners and may stop early for
    // others, which would leave cells of an earlier race standing.
    for (auto& runner : data.Cells)
        for (PastRaceCell& c : runner) c = PastRaceCell{};
    // One mask per sheet row, with bits counting columns from the left. With 10 runners, runner 0
    // sets bit 9 and runner 9 sets bit 0.
    data.CellMasks[0] = data.CellMasks[1] = 0;
    const uint32_t n = CardRunnerCount();
    for (uint32_t j = 0; j < n; ++j) {
        const uint32_t horse = CardHorse(j);
        // These runners keep their reset cells: ids above 9999 are not walked, and a horse with a
        // pedigree note has its lower block used for that.
        if (horse > 9999 || ShowsPedigreeNote(horse)) continue;
        uint32_t k = 0;
        WalkHorseHistory(horse, 2, [&](uint32_t, uint16_t code, uint32_t place, uint32_t yearsAgo) {
            // A race whose result does not hold the horse has nothing to print: it stays a
            // crossed cell, and the walk ends there.
            if (place >= kResultPlaces) return 1;
            data.Cells[j][k] = PastRaceCell{code, uint16_t(yearsAgo)};
            // The last race (k = 0) stands in the lower row 1, the one before in row 0.
            data.CellMasks[1 - k] |= 1u << (n - 1 - j);
            ++k;
            return 0;
        });
    }
}

void PrepareRaceCardData(RaceCardData& data)
{
    // Data prepared for a marked card is kept as it stands. The mark is set by RaceCardPage::Draw,
    // after the first drawing.
    if (g_RaceDayState.IsRaceCardMarked()) return;
    FillPastRaceCells(data);
    // The picks must come before the outlook, which is worked out from them.
    BuildTipsterPicks(data.Picks, CardRaceIsGraded());
    data.Outlook = ClassifyRaceOutlook(data.Picks);
    // Cleared for every race, so that an ungraded one does not keep the layout of a graded one
    // before it.
    std::fill(std::begin(data.Graded), std::end(data.Graded), 0);
    if (CardRaceIsGraded()) ChooseGradedLayout(data.Graded, CardRunnerCount());
}

// Counts the lines the popup will print: the clicked horse and each finisher that also runs today.
// PastRacePopup::Draw makes the same test on the same places, and the two must agree, since the
// popup's height comes from this count.
uint32_t CountPopupFinishers(uint16_t code, uint32_t yearsAgo, uint32_t clickedHorse)
{
    uint32_t k = 0;
    const uint32_t n = CardRunnerCount();
    for (uint32_t place = 0; place < kResultPlaces; ++place) {
        const uint32_t h = GetResultHorse(code, place, yearsAgo);
        if (h > 9999) continue;
        bool today = h == clickedHorse;
        for (uint32_t j = 0; j < n && !today; ++j) today = CardHorse(j) == h;
        k += today;
    }
    return k;
}

// One finisher needs 16 + 104 = 120, so the lower bound matters only for none. Three finishers
// give 152.
int32_t PastRacePopupHeight(uint32_t finishers) { return finishers < 2 ? 120 : 16 * int32_t(finishers) + 104; }

Point PlacePastRacePopup(const Point& mouse, int32_t height)
{
    // The popup is centred on the mouse and then pushed back onto the 800 by 600 screen. With
    // height 152 and the mouse at y = 590, 514 becomes 448. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    const int32_t x = std::clamp(mouse.x - kPastRacePopupWidth / 2, 0, 800 - kPastRacePopupWidth);
    const int32_t y = std::clamp(mouse.y - height / 2, 0, std::max(0, 600 - height));
    return Point(x, y);
}

// ---- The sheet --------------------------------------------------------------------------------------

namespace {

// Draws the upper part of the sheet, down to y = 392, and the header column at its right. Within
// each section coloured areas go down before the lines and texts that lie on them.
void DrawCardColumns(Canvas* c, const RaceCardData& data)
{
    const RunnerFieldData& f = RunnerField::data;
    const uint32_t n = CardRunnerCount();
    const int32_t N = int32_t(n), hx = 40 * N;
    const uint32_t id = CardRaceId();
    const bool graded = CardRaceIsGraded(), main = g_RaceDayState.GetRaceNumber() == kCardMainRace;
    c->SetTextColour(4, kCardInk, 0);

    // 1. Brackets and numbers.
    for (uint32_t j = 0; j < n; ++j) {
        const int32_t x = RaceCardColumnLeft(j, n);
        if (main) CardLine(c, x, 104, 40, 32, GetBracketColour(f.Brackets[j]));
    }
    for (uint32_t j = 0; j + 1 < n; ++j) {
        // Between runner j + 1 (left) and j.
        const int32_t x = RaceCardColumnLeft(j, n);
        // The divider runs the full height between two brackets but only beside the runner numbers
        // within one, so runners of a bracket share one box above.
        const int32_t top = f.Brackets[j] == f.Brackets[j + 1] ? 120 : 104;
        CardLine(c, x, top, 1, 136 - top);
    }
    // Up to eight runners show just their own number at middle height. A larger field shows
    // bracket numbers above and runner numbers below, with a line between them.
    if (n <= 8) {
        for (uint32_t j = 0; j < n; ++j) PrintAt(c, RaceCardColumnLeft(j, n) + 10, 112, "%y", j + 1);
    } else {
        for (uint32_t j = 0; j < n;) {
            uint32_t e = j;
            while (e + 1 < n && f.Brackets[e + 1] == f.Brackets[j]) ++e;
            // Runs go right to left: the run's left edge is that of its last runner.
            const int32_t left = RaceCardColumnLeft(e, n), width = 40 * int32_t(e - j + 1);
            // Centres the bracket number over its run. With 10 runners, a run of runners 3 and 4
            // starts at 208 and is 80 wide, so the number goes to 240, astride the column line at
            // 248.
            PrintAt(c, left + width / 2 - 8, 104, "%y", f.Brackets[j] + 1u);
            j = e + 1;
        }
        for (uint32_t j = 0; j < n; ++j) PrintAt(c, RaceCardColumnLeft(j, n) + 12, 120, "%y", j + 1);
    }

    // 2. The grid.
    for (int32_t y : {8, 88, 104, 136}) CardLine(c, 8, y, hx + 1, 1);
    if (n > 8) CardLine(c, 8, 120, hx + 1, 1);
    CardLine(c, hx + 48, 88, 1, 16);
    CardLine(c, hx + 8, 8, 1, 337);
    // N columns need N + 1 lines. They leave out y = 104 to 136, where the dividers of the first
    // section stand.
    for (int32_t j = 0; j <= N; ++j) {
        CardLine(c, 8 + 40 * j, 8, 1, 96);
        CardLine(c, 8 + 40 * j, 136, 1, 256);
    }
    c->FillRect(hx + 8, 104, 41, 57, 1, 0, kCardInk);

    // 3. The header column.
    SelectFont(kCardSmallFont);
    PrintAt(c, hx + 16, 106, "%s", GetTrackName(g_RaceDayState.GetRaceTrack()));
    RestoreDefaultFont();
    PrintAt(c, hx + 20, 120, "%y", g_RaceDayState.GetRaceNumber() + 1);
    SelectFont(kCardSmallFont);
    PrintAt(c, hx + 10, 142, "%s%d", GetSurfaceShortName(int32_t(GetRaceSurface(id))), GetRaceDistance(id));
    RestoreDefaultFont();

    // 4. The race name, vertical, bold.
    char name[96];
    const char* raceName = GetRaceName(id);
    // The bracket stays open here. The print below adds two full-width blanks and the closing
    // bracket, and the grade mark is drawn into the gap.
    if (graded) FormatToBuffer(name, "%s（", raceName);
    else FormatToBuffer(name, "%s%s", raceName, GetRaceClassLabel(id));
    // A name too long for the column gives way to the descriptor's own (shorter) name.
    if (std::strlen(name) >= 64) StrCopyN(name, RaceDescriptor::conditions.Name, 48);
    // The length is in bytes and a double-byte character takes 16 pixels downwards, so 8 pixels
    // per byte find the end of the name. With 12 bytes the Ｇ goes to 168 + 96 = 264 and the
    // numeral to 280.
    const int32_t m = int32_t(std::strlen(name));
    SelectFont(kCardLargeFont);
    // The second pass, one pixel to the left, thickens the strokes.
    for (int32_t dx : {20, 19}) PrintAt(c, hx + dx, 168, "%s%s", name, graded ? "　　）" : "");
    if (graded) {
        const uint32_t grade = GetRaceGrade(id);
        PrintAt(c, hx + 18, 168 + 8 * m, "Ｇ");
        // Guards the index into the three numerals; any other grade shows the Ｇ alone.
        if (grade >= 6 && grade <= 8) PrintAt(c, hx + 19, 184 + 8 * m, "%s", kGradeNumerals[grade - 6]);
    }
    RestoreDefaultFont();
    CardLine(c, hx + 48, 160, 1, 497);

    // 5, 6. Pedigree and names.
    for (uint32_t j = 0; j < n; ++j) {
        const int32_t x = RaceCardColumnLeft(j, n);
        const uint32_t horse = CardHorse(j);
        const RunnerCard& card = RunnerField::Card(j);
        c->SetTextColour(4, kCardInk, 0);
        SelectFont(kCardSmallVerticalFont);
        if (horse <= 9999) {
            PrintAt(c, x + 2, 144, "%s", GetRaceHorseDamName(horse));
            PrintAt(c, x + 30, 144, "%s", GetRaceHorseSireName(horse));
        }
        RestoreDefaultFont();
        c->SetTextColour(4, card.HasFlag(kIsPlayerRunner) ? kCardPlayerInk : kCardInk, 0);
        SelectFont(kCardLargeFont);
        int32_t y = 144;
        const char* marked = card.GetMarkedName();
        // The marked name is the plain name with a mark in front, so the difference of the lengths
        // is the mark's length: 20 bytes against 18 leave 2. The min keeps the unsigned
        // subtraction from wrapping when the marked name is the shorter one.
        const size_t nameAt = std::strlen(marked) - std::min(std::strlen(marked), std::strlen(card.HorseName));
        if (nameAt > 0) {
            char mark[8] = {};
            // At most 7 bytes are taken, so that the terminator fits in mark. The name then starts
            // 16 pixels lower, below the mark.
            StrCopyN(mark, marked, uint32_t(std::min<size_t>(nameAt, 7)));
            PrintAt(c, x + 12, y, "%s", mark);
            y += 16;
        }
        PrintAt(c, x + 12, y, "%s", card.HorseName);
        PrintAt(c, x + 11, y, "%s", card.HorseName);
        RestoreDefaultFont();
    }
    c->SetTextColour(4, kCardInk, 0);

    // 7. Style and build marks.
    const uint32_t grade = GetRaceGrade(id);
    SelectFont(kCardSmallFont);
    for (uint32_t j = 0; j < n; ++j) {
        if (!ShowsStyleAndBuild(CardHorse(j), grade)) continue;
        const RunnerCard& card = RunnerField::Card(j);
        const int32_t x = RaceCardColumnLeft(j, n);
        // The masks keep both indices within the tables of four marks.
        PrintAt(c, x + 2, 376, "%s", kStyleMarks[card.GetDefaultStyle() & 3]);
        PrintAt(c, x + 28, 376, "%s", kBuildMarks[card.BuildGrade & 3]);
    }
    RestoreDefaultFont();

    // 8. The tipsters' marks.
    DrawTipsterMarks(c, data.Picks);

    // 9. The odds row.
    SelectFont(kCardSmallFont);
    c->SetTextColour(4, kCardInk, 0);
    PrintAt(c, hx + 10, 90, "オッズ");
    for (uint32_t j = 0; j < n; ++j) {
        const int32_t x = RaceCardColumnLeft(j, n);
        // The fill is 39 by 15 and starts one pixel in, so the grid lines around the cell survive.
        // It must precede the odds printed over it.
        if (graded && f.PopularityRanks[j] < 3) CardLine(c, x + 1, 89, 39, 15, kPlaceColours[f.PopularityRanks[j]]);
        char odds[16];
        FormatRaceCardOdds(odds, sizeof odds, g_RaceOdds.GetWinOdds(j));
        PrintAt(c, x + 2, 90, "%=*s", 6, odds);
    }
    RestoreDefaultFont();

    // 10. The paper's own box.
    DrawPaperBox(c, data.Picks, data.Outlook);
}

// Draws the lower part of the sheet from y = 392: weight, jockey, earnings, trainer and owner of
// each runner, then its pedigree note or last two races, and the verdict row at the bottom.
void DrawCardProfiles(Canvas* c, RaceCardData& data)
{
    const uint32_t n = CardRunnerCount();
    const int32_t N = int32_t(n), hx = 40 * N;
    const bool graded = CardRaceIsGraded();
    for (int32_t y : {392, 408, 424, 456, 472, 488, 584, 680, 696}) CardLine(c, 8, y, hx + 1, 1);
    for (int32_t j = 0; j <= N; ++j) CardLine(c, 8 + 40 * j, 392, 1, 305);
    c->FillRect(hx + 8, 680, 41, 17, 1, 0, kCardInk);
    c->SetTextColour(4, kCardInk, 0);
    SelectFont(kCardSmallFont);
    PrintAt(c, hx + 10, 682, "短  評");

    for (uint32_t j = 0; j < n; ++j) {
        const int32_t left = RaceCardColumnLeft(j, n), x = left + 2;
        const uint32_t horse = CardHorse(j);
        const RunnerCard& card = RunnerField::Card(j);
        // Horses in these id ranges show dashes for class earnings and no trainer. Their total
        // earnings and owner are still printed.
        const bool outside = (horse >= 2900 && horse <= 4499) || (horse >= 8100 && horse <= 9999);
        c->SetTextColour(4, kCardInk, 0);
        SelectFont(kCardSmallFont);
        PrintAt(c, x, 394, "%d %s%d", RunnerField::data.CarriedWeights[j], GetSexName(card.Sex), card.Age);
        PrintAt(c, x, 410, "%=*s", 6, GetJockeyShortName(RunnerField::data.JockeyIds[j]));
        if (outside) PrintAt(c, x, 426, "- - - ");
        else PrintAt(c, x, 426, "%6d", GetRaceHorseClassEarnings(horse));
        // An id above 9999 prints 0 without a lookup.
        PrintAt(c, x, 442, "%6d", horse <= 9999 ? GetRaceHorseTotalEarnings(horse) : 0);
        if (!outside && horse <= 9999) {
            const char* trainer = GetTrainerShortName(GetRaceHorseTrainer(horse));
            // A name of exactly 8 bytes does not fit the six columns of the small font, so it
            // takes the narrow font and starts at the column's edge. The small font is selected
            // again for the owner's line.
            if (std::strlen(trainer) == 8) {
                SelectFont(kCardNarrowFont);
                PrintAt(c, left, 460, "%s", trainer);
                SelectFont(kCardSmallFont);
            } else {
                PrintAt(c, x, 458, "%=*s", 6, trainer);
            }
        }
        if (horse <= 9999) PrintAt(c, x, 474, "%s", GetOwnerShortName(GetRaceHorseOwner(horse)));
        RestoreDefaultFont();

        // The lower block: a pedigree note, or the last two races.
        if (horse <= 9999 && ShowsPedigreeNote(horse)) {
            // Paints over the grid line between the two cells, so that the vertical note can run
            // through both. The 39 pixels spare the column lines on either side.
            CardLine(c, left + 1, 584, 39, 1, kCardWhite);
            const char* caption = nullptr;
            const char* text = nullptr;
            bool note = false;
            if (IsDetailedDomesticHorseId(horse)) note = PedigreeNote(horse, &caption, &text);
            else {
                // Short-table horses know only their sire.
                const uint32_t sire = GetRaceHorseSire(horse);
                const char* offspring = GetStallionNotableOffspringName(sire, 0, 0);
                if (offspring && *offspring) note = true, caption = "父の代表産駒", text = offspring;
                else if (GetStallionBigWin(sire, 0) <= 2384)
                    note = true, caption = "父の主な勝ち鞍", text = GetRaceShortName(GetStallionBigWin(sire, 0));
            }
            if (note) {
                SelectFont(kCardSmallVerticalFont);
                // Vertical text reads from right to left, so the caption stands to the right of
                // its text.
                PrintAt(c, left + 22, 490, "%s", caption);
                PrintAt(c, left + 4, 490, "%s", text);
                RestoreDefaultFont();
            }
            continue;
        }
        for (uint32_t k = 0; k < 2; ++k) {
            const uint32_t row = 1 - k;
            const int32_t top = kCellTops[row];
            const PastRaceCell& cell = data.Cells[j][k];
            // No race is stored here, so the cell is crossed from corner to corner. Hover leaves
            // such a cell alone by the same test.
            if (cell.code == 0xFFFF) {
                c->DrawLine(left, top, left + 40, top + 96, 0xFFFF, 0, kCardInk);
                continue;
            }
            DrawPastRaceCell(c, left, top, cell, horse, graded);
        }
    }
    RestoreDefaultFont();
    DrawVerdictRow(c, data.Picks);
}

}  // namespace

// The paper must come first, as it covers the whole sheet, and the graded features last, over the
// finished columns and profiles.
void DrawRaceCardSheet(Canvas* sheet, RaceCardData& data)
{
    int32_t tw = 0, th = 0;
    g_ImageCache.GetImageSize(kCardPaperTile, &tw, &th);
    // Besides a missing picture, this keeps a size of 0 out of the tiling loops, whose steps would
    // then never advance.
    if (tw <= 0 || th <= 0) {
        // Without the texture the sheet is plain paper.
        sheet->FillRect(0, 0, sheet->w, sheet->h, 0, 0, kCardWhite);
    } else {
        for (int32_t y = 0; y < sheet->h; y += th)
            for (int32_t x = 0; x < sheet->w; x += tw) g_ImageCache.DrawImage(kCardPaperTile, x, y, 0, sheet, 0);
    }
    DrawCardColumns(sheet, data);
    DrawCardProfiles(sheet, data);
    if (CardRaceIsGraded()) DrawGradedFeatures(sheet, data);
}

// The canvas the card is drawn on. data points to the page's own RaceCardData, is not owned, and
// must be set before the first Redraw.
class RaceCardSheet : public Window {
public:
    RaceCardData* data = nullptr;
    void Draw() override { DrawRaceCardSheet(this, *data); }
};

// ---- The past-race popup ---------------------------------------------------------------------------

namespace {

// The result of one past race, reduced to the horses of today's field and run as a modal window.
// Run creates the window, waits in the modal loop and closes it again before it returns.
class PastRacePopup : public Window {
public:
    PastRacePopup(const PastRaceCell& cell, uint32_t horse, uint32_t finishers) : cell_(cell), horse_(horse), k_(finishers) {}
    void Run(const Point& at, int32_t height)
    {
        height_ = height;
        Create(g_MainWindowHandle, kPastRacePopupId, 0xE080, at.x, at.y, kPastRacePopupWidth, height, 0xFFFF);
        close_ = new PictureButton(kPastRacePopupClose, 334, height - 23, 48, 16, kPopupCloseUp, kPopupCloseDown, 0xFFFF);
        AddChild(close_);
        Show();
        // The caller waits here. The close button and the second mouse button both answer by
        // setting g_ModalResult to 0.
        ModalLoop::Run(g_MainWindowHandle);
        // The button is taken off the popup before it is deleted, so the popup keeps no pointer to
        // a dead child.
        RemoveChild(close_);
        delete close_;
        close_ = nullptr;
        Close();
    }
    void Draw() override
    {
        const uint16_t code = cell_.code;
        const uint32_t yearsAgo = cell_.yearsAgo, id = RaceCodeToIndex(code);
        FillRect(0, 0, kPastRacePopupWidth, 10, 0, 4, 0);
        g_ImageCache.DrawImage(kPopupTop, 0, 0, DrawModeTransparent, this, 0);
        // The top picture already has room for one finisher. Three finishers add rows at 80 and
        // 96, and the bottom follows at 152 - 40 = 112. Writing i + 1 < k_ avoids the wrap that k_
        // - 1 would give for none.
        for (uint32_t i = 0; i + 1 < k_; ++i) g_ImageCache.DrawImage(kPopupRow, 0, 80 + 16 * int32_t(i), 0, this, 0);
        g_ImageCache.DrawImage(kPopupBottom, 0, height_ - 40, 0, this, 0);
        SetTextColour(4, kCardInk, 0);
        uint32_t month = 0, week = 0;
        PastRaceMonthWeek(code, &month, &week);
        PrintAt(this, 8, 16, "%2d月 %d週", month + 1, week + 1);
        const uint32_t track = GetRaceCodeTrack(code);
        // Only tracks 10..28 and 29..50 get a region in front of their name; the others print the
        // name alone.
        const char* region = track >= 10 && track <= 28 ? "米国  " : track >= 29 && track <= 50 ? "欧州  " : "";
        PrintAt(this, 80, 16, "%s%s競馬場", region, GetTrackName(track));
        PrintAt(this, 16, 32, "%s%s", GetRaceShortName(id), GetRaceClassLabel(id));
        PrintAt(this, 312, 32, "%s%dm %s", GetSurfaceShortName(int32_t(GetRaceSurface(id))), GetRaceDistance(id),
                GetGoingName(int32_t(GetResultGoing(code, yearsAgo))));
        const uint32_t n = CardRunnerCount();
        int32_t y = 74;
        for (uint32_t place = 0; place < kResultPlaces; ++place) {
            const uint32_t h = GetResultHorse(code, place, yearsAgo);
            if (h > 9999) continue;
            // Must stay the same test as in CountPopupFinishers, or the lines printed would no
            // longer match the popup's height.
            bool today = h == horse_;
            for (uint32_t j = 0; j < n && !today; ++j) today = CardHorse(j) == h;
            if (!today) continue;
            SetTextColour(4, h == horse_ ? kCardPlayerInk : kCardInk, 0);
            PrintAt(this, 17, y, "%2d", place + 1);
            PrintAt(this, 47, y, "%2d", GetResultPopularity(code, place, yearsAgo) + 1);
            PrintAt(this, 72, y, "%s", GetRaceHorseName(h, 0));
            PrintAt(this, 242, y, "%2d", GetResultCarriedWeight(code, place, yearsAgo));
            PrintAt(this, 268, y, "%=*s", 6, GetJockeyShortName(GetResultJockey(code, place, yearsAgo)));
            const int32_t t = GetResultTime(code, place, yearsAgo);
            // Times are in tenths of a second: 943 prints "1.34.3". A negative time leaves the
            // column empty.
            if (t >= 0) PrintAt(this, 314, y, "%d.%02d.%d", t / 600, t / 10 % 60, t % 10);
            PrintAt(this, 359, y, "%3d", GetResultBodyWeight(code, place, yearsAgo));
            y += 16;
        }
        SetTextColour(4, kCardInk, 0);
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        // The low 12 bits carry the id of the window that was pressed.
        const uint32_t id = uint32_t(e.result & 0x0FFF);
        if (id == kPastRacePopupClose) g_ModalResult = 0;
        // A press on the popup itself moves it while the button is held, kept on the screen.
        else if (id == kPastRacePopupId) DragMove();
    }
    int OnButton2(Event&) override
    {
        g_ModalResult = 0;
        return 1;
    }

private:
    PastRaceCell cell_;
    uint32_t horse_, k_;
    int32_t height_ = 120;
    PictureButton* close_ = nullptr;
};

}  // namespace

// ---- The page ------------------------------------------------------------------------------------------

RaceCardPage::~RaceCardPage() { delete sheet_; }

void RaceCardPage::Show()
{
    // The base shows the window through this same operation: the sheet is built once.
    if (IsOnScreen() || showing_) return RaceDayPage::Show();
    showing_ = true;
    // The data must be complete before the sheet is created, since Redraw below draws straight
    // from it.
    PrepareRaceCardData(data_);
    const RaceCardSheetParameters p = GetRaceCardSheetParameters(RunnerField::data.RunnerCount, CardRaceIsGraded());
    scroller_.Setup(p.frame, p.sheetW, p.sheetH, Point(kRaceCardMapX, kRaceCardMapY), p.sx, -p.frame.y);
    // A new sheet carries no outline, so a cell remembered from the old one must not be restored
    // on it.
    hoverRunner_ = hoverRow_ = kNoCardCell;
    delete sheet_;
    sheet_ = new RaceCardSheet;
    sheet_->data = &data_;
    sheet_->Create(g_MainWindowHandle, kRaceCardSheetId, 0, p.frame.x, p.frame.y, p.sheetW, p.sheetH, 0xFFFF);
    sheet_->Redraw();
    // The base comes after the sheet is built, because Present does nothing without a sheet.
    RaceDayPage::Show();
    showing_ = false;
}

void RaceCardPage::Close()
{
    if (sheet_) {
        // The bitmap is released while the sheet still exists, as its handle is read from there.
        g_Screen.ReleaseWindowDib(sheet_->dib);
        delete sheet_;
        sheet_ = nullptr;
    }
    hoverRunner_ = hoverRow_ = kNoCardCell;
    RaceDayPage::Close();
}

void RaceCardPage::Present()
{
    // Between Close and the next Show there is no sheet to copy from.
    if (!sheet_) return;
    ScreenUpdate update;
    const Rect map = scroller_.MapRect();
    BlitCanvasRect(sheet_, Rect(0, 0, scroller_.SheetW, scroller_.SheetH), this, map, 0);
    const Rect v = scroller_.ViewportRect();
    // Two frames, one inside the other, make a border two pixels wide around the part of the map
    // that the frame shows. They go on after the map, which would cover them.
    FillRect(v.x, v.y, v.w, v.h, 1, 0, 0x6800);
    FillRect(v.x + 1, v.y + 1, v.w - 2, v.h - 2, 1, 0, 0x6800);
    const Point origin = scroller_.VisibleOrigin();
    BlitCanvasRect(sheet_, Rect(origin.x, origin.y, scroller_.Frame.w, scroller_.Frame.h), this, scroller_.Frame, 0);
    AddDirty(Rect(0, 0, 800, 600));
}

void RaceCardPage::Draw()
{
    ScreenUpdate update;
    // The background covers the whole page, so everything else has to follow it, including the
    // sheet copied by Present.
    g_PictureArchive6.DrawPicture(BackgroundPicture(), 0, 0, 0, this);
    scroller_.DrawMapBorder(this);
    Present();
    DrawRaceDayRaceLine(this);
    DrawRaceDayDateLine(this);
    // The first drawing marks this race's card as prepared: switching pages keeps the picks.
    g_RaceDayState.SetRaceCardMarked(1);
    scroller_.DrawSheetFrameBorder(this);
}

// Draws on the sheet and not on the page, so the caller must call Present for the change to be
// seen. The same outline then appears in the map as well.
void RaceCardPage::OutlineCell(uint16_t runner, uint16_t row, int32_t colour)
{
    if (!sheet_ || runner == kNoCardCell) return;
    const Rect r = RaceCardCellRect(runner, row, CardRunnerCount());
    sheet_->FillRect(r.x, r.y, 41, 97, 1, 0, colour);
}

void RaceCardPage::Unhover()
{
    if (hoverRunner_ == kNoCardCell) return;
    // The hover outline is drawn over on the sheet, which spares a redraw of the whole card.
    OutlineCell(hoverRunner_, hoverRow_, 0);
    hoverRunner_ = hoverRow_ = kNoCardCell;
    Present();
}

void RaceCardPage::Hover(const Point& page)
{
    if (!sheet_) return;
    uint32_t runner = 0, row = 0;
    const Point origin = scroller_.VisibleOrigin();
    // Turns page coordinates into sheet coordinates. With the frame at x = 100 and the sheet
    // scrolled by 50, a mouse at 300 points to 250 on the sheet.
    const Point at(page.x - scroller_.Frame.x + origin.x, page.y - scroller_.Frame.y + origin.y);
    // The order of the tests matters: runner and row are set only once RaceCardCellAt has hit, and
    // only then may they index Cells. A cell without a race counts as no hit.
    const bool hit = PointInRect(page, scroller_.Frame) && RaceCardCellAt(at, CardRunnerCount(), &runner, &row) &&
                     data_.Cells[runner][1 - row].code != 0xFFFF;
    // OnTick calls this again and again; an unmoved hover ends here without another copy of the
    // sheet.
    if (hit && runner == hoverRunner_ && row == hoverRow_) return;
    Unhover();
    if (!hit) return;
    hoverRunner_ = uint16_t(runner);
    hoverRow_ = uint16_t(row);
    OutlineCell(hoverRunner_, hoverRow_, kCardHoverInk);
    Present();
}

void RaceCardPage::OpenPopup(const Point& page)
{
    // Takes the cell under the point given, whatever was outlined before. Without a past race
    // there, no popup opens.
    Hover(page);
    if (hoverRunner_ == kNoCardCell) return;
    const PastRaceCell cell = data_.Cells[hoverRunner_][1 - hoverRow_];
    const uint32_t horse = CardHorse(hoverRunner_);
    const uint32_t k = CountPopupFinishers(cell.code, cell.yearsAgo, horse);
    lastPopupFinishers_ = k;
    lastPopupHeight_ = PastRacePopupHeight(k);
    // While the modal loop runs, this keeps OnTick from moving the outline and OnNotify from
    // scrolling the sheet beneath the popup.
    Busy = 1;
    {
        PastRacePopup popup(cell, horse, k);
        popup.Run(PlacePastRacePopup(page, lastPopupHeight_), lastPopupHeight_);
    }
    Busy = 0;
    Unhover();
}

void RaceCardPage::OnNotify(Event& e)
{
    scroller_.Dx = scroller_.Dy = 0;
    // Only a first-button press on the page itself scrolls. Presses on other windows, and any
    // press while a popup is open, go to the base page.
    if (e.type == EventButton1 && uint32_t(e.result & 0x0FFF) == kRaceDayPageId && !Busy) {
        const Point at(e.x, e.y);
        const Rect map = scroller_.MapRect();
        bool moved = false;
        scroller_.NotePress(at);
        // The map is tested first, with one pixel more to the right and below, so its last lines
        // can be gripped too.
        if (PointInRect(at, Rect(map.x, map.y, map.w + 1, map.h + 1))) moved = scroller_.DragViewport(at);
        else if (PointInRect(at, scroller_.Frame)) {
            const bool was = scroller_.Dragged;
            moved = scroller_.DragSheet(at);
            // The outline is removed once, at the moment the press turns into a drag, so it does
            // not travel along with the sheet.
            if (scroller_.Dragged && !was) Unhover();
        }
        if (moved) Present();
        return;
    }
    RaceDayPage::OnNotify(e);
}

void RaceCardPage::OnTick(Event& e)
{
    RaceDayPage::OnTick(e);
    // Tested after the base's tick, so that it sees the state which that tick leaves behind.
    if (Busy || !IsOnScreen()) return;
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc) return;
    // Looked at, not taken: a quick click whose press and release came in one pump is left to
    // the dispatch that scrolls the sheet or jumps the mini-map, and reads as held until then.
    Point mouse;
    int32_t b1 = 0, b2 = 0;
    dc->PeekMouseState(mouse, b1, b2);
    // No cell is outlined while the first button is held; hovering resumes on a tick after its
    // release.
    if (b1) {
        Unhover();
        return;
    }
    // The button is up but a press is still noted, so this tick ends it. Returning here leaves
    // hovering to the next tick.
    if (scroller_.Pressed || scroller_.AnchorSet || scroller_.ViewAnchorSet) {
        const Point pressed = scroller_.PressPoint;
        // The point of the press decides, not that of the release: a press that began on the map
        // opens no popup even if the mouse ends over a cell.
        if (scroller_.Release(mouse) && PointInRect(pressed, scroller_.Frame)) OpenPopup(mouse);
        return;
    }
    Hover(mouse);
}
