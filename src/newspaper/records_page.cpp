// The newspaper's records page.
#include "newspaper/records_page.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/person_names.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/canvas.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/utility.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/page_text.h"
#include "ui/font_table.h"

namespace {

// Boxes stand in two columns: the left one covers x 32 to 207 and the right one 256 to 431. The
// text rows in a box start at y + 28, four pixels under the 24-pixel title band.
constexpr int32_t kRecordBand = 0x4E37, kRecordFrame = 0x3571, kRecordWhite = 0x7FFF, kRecordText = 0x2510;
constexpr int32_t kRecordDefaultText = 0x0421;
constexpr int32_t kRecordBoxW = 176, kRecordBandH = 24;
constexpr int32_t kRecordLeft = 32, kRecordRight = 256;
// The name length does three jobs: it is the limit given to PrintTextFit, the longest name
// IsKeptName accepts, and the size of the name buffer in DrawBestOfThree. Changing it therefore
// also changes which living horses can take a record.
constexpr uint32_t kRecordsPageNameBytes = 18, kRecordRaceBytes = 14;
// A record nobody holds yet (nobody on the board, which starts empty with a new game, nor among
// the living horses; the owners' and breeders' best years fill at the first year change) says
// so instead of a value of 0 without a name.
const char* const kNoRecord = "記録なし";

// Null and the empty string both mean that nobody holds the record; null is tested first so that
// it is not dereferenced.
bool IsHeld(const char* holder) { return holder && *holder; }

void DrawRecordHeading(Canvas* c, int32_t top, int32_t image) { g_ImageCache.DrawImage(image, 8, top, 4, c, 1); }

// Band, frame and the title centred in white; the box's own text colour and font afterwards.
void DrawRecordFrame(Canvas* c, int32_t x, int32_t y, int32_t h, const char* title)
{
    c->FillRect(x, y, kRecordBoxW, kRecordBandH, 0, 0, kRecordBand);
    c->FillRect(x, y, kRecordBoxW, h, 1, 0, kRecordFrame);
    RestoreDefaultFont();
    c->SetTextColour(4, kRecordWhite, kRecordWhite);
    // Centring counts 8 pixels per unit of StrLen inside the 160 pixels left by an 8-pixel margin
    // on either side. A title of length 12 takes 96 pixels and starts at x + 8 + 32. The cast
    // keeps the sum signed, so a title longer than 20 moves left instead of wrapping round.
    c->PrintText(x + 8 + (160 - 8 * int32_t(StrLen(title))) / 2, y + 4, title, 0xFFFF);
    // Font 2 and the record text colour are still set on return, for the rows the caller draws
    // next. The caller has to finish the box with EndRecordBox.
    SelectFont(2);
    c->SetTextColour(4, kRecordText, kRecordText);
    c->DrawLine(x, y + 24, x + kRecordBoxW - 1, y + 24, 0xFFFF, 0, kRecordFrame);
}

void EndRecordBox(Canvas* c)
{
    // Undoes the colour and font left by DrawRecordFrame, so it must also run for a box that only
    // says there is no record.
    c->SetTextColour(4, kRecordDefaultText, kRecordDefaultText);
    RestoreDefaultFont();
}

void PrintRecordName(Canvas* c, int32_t x, int32_t y, const char* name, bool fit)
{
    if (fit) c->PrintTextFit(x, y, name, kRecordsPageNameBytes);
    else c->PrintText(x, y, name, 0xFFFF);
}

// "%y" with the unit.
const char* RecordValueText(char (&out)[32], uint32_t v, const char* unit)
{
    // The text lives in the caller's buffer, and returning it lets the call stand inside an
    // argument list. The buffer has to last until the box is drawn.
    FormatToBuffer(out, "%y%s", v, unit);
    return out;
}

void DrawPlaceLine(Canvas* c, int32_t x, int32_t y, uint32_t place, const char* horse)
{
    if (!horse || !*horse) return;  // no payout recorded yet
    // Places are counted from 0, so place 0 prints as 1着.
    PrintPageText(c, x + 12, y, "%y着", place + 1);
    c->PrintTextFit(x + 44, y, horse, kRecordsPageNameBytes);
}

// False when no payout is recorded yet: the box then says so.
bool DrawPayoutHead(Canvas* c, int32_t x, int32_t y, int32_t h, const char* title, uint32_t race, uint32_t value)
{
    // The frame is drawn before the value is tested, so an empty record still shows its titled
    // box. The caller owes an EndRecordBox whichever result comes back.
    DrawRecordFrame(c, x, y, h, title);
    if (value == 0) {
        c->PrintText(x + 4, y + 28, kNoRecord, 0xFFFF);
        return false;
    }
    // Reached only with a payout, so the race number of an empty record is never looked up.
    c->PrintTextFit(x + 4, y + 28, GetRaceShortName(race), kRecordRaceBytes);
    PrintPageText(c, x + 124, y + 28, "%d円", value);
    return true;
}

// The horse records take only the domestic horses of the detailed table, and keep only the
// names that fit their fields.
bool IsKeptName(const char* name) { return StrLen(name) <= kRecordsPageNameBytes; }

// Keeps the three horses of the largest figures, most first; an equal figure keeps the horse
// met first.
void OfferToThree(uint16_t (&three)[3], uint32_t horse, uint32_t (*figure)(uint32_t))
{
    const uint32_t f = figure(horse);
    // A horse with a figure of 0 never enters, so a slot without a real figure stays at
    // kRaceHorseNone.
    if (f == 0) return;
    // Climbs from the end past empty slots and smaller figures. With 900, 500, 500 on the list,
    // 600 stops at index 1 and gives 900, 600, 500, while another 500 stays at 3 and is dropped.
    // The empty test comes first so that figure is not called for kRaceHorseNone. The caller must
    // have filled the list with that value beforehand.
    uint32_t at = 3;
    while (at > 0 && (three[at - 1] >= kRaceHorseNone || figure(three[at - 1]) < f)) --at;
    if (at == 3) return;
    // Runs from the last slot down, so each horse is copied before its slot is overwritten.
    for (uint32_t k = 2; k > at; --k) three[k] = three[k - 1];
    three[at] = uint16_t(horse);
}

// A best-three box of the board's entries and the living horses' figures together: a horse on
// both by its larger figure, most first, the board's entries before equal newcomers.
void DrawBestOfThree(Canvas* c, int32_t x, int32_t y, const char* title, const char* (*boardName)(uint32_t),
                     uint32_t (*boardValue)(uint32_t), const uint16_t (&living)[3], uint32_t (*figure)(uint32_t))
{
    struct Entry {
        char name[kRecordsPageNameBytes + 1];
        uint32_t value;
    };
    // Six is the most there can be: three from the board and three living horses.
    Entry entries[6];
    uint32_t n = 0;
    const auto add = [&](const char* name, uint32_t value) {
        // The board hands out names and no horse numbers, so the name is what tells that both
        // sources mean the same horse.
        Entry* same = std::find_if(entries, entries + n, [&](const Entry& e) { return std::strcmp(e.name, name) == 0; });
        if (same != entries + n) {
            same->value = std::max(same->value, value);
            return;
        }
        StrCopyN(entries[n].name, name, kRecordsPageNameBytes);
        entries[n++].value = value;
    };
    // The board goes in first; the order of insertion is what later settles equal values.
    for (uint32_t k = 0; k < 3; ++k)
        if (IsHeld(boardName(k))) add(boardName(k), boardValue(k));
    for (uint16_t h : living)
        if (h < kRaceHorseNone) add(GetRaceHorseName(h, 0), figure(h));
    // The stable sort keeps that order among equals. With A 900 and B 700 on the board and B 800
    // and C 700 living, B is raised to 800 and C appended, giving A 900, B 800, C 700. A plain
    // sort could put a newcomer above an equal board entry.
    std::stable_sort(entries, entries + n, [](const Entry& a, const Entry& b) { return a.value > b.value; });
    // Unused rows keep an empty name, which DrawBestThreeBox takes as no holder. The names point
    // into the local entries, so they are valid only during that call.
    const char* names[3] = {"", "", ""};
    uint32_t values[3] = {};
    for (uint32_t k = 0; k < 3 && k < n; ++k) names[k] = entries[k].name, values[k] = entries[k].value;
    DrawBestThreeBox(c, x, y, title, names, values);
}

// The owners' and breeders' best years: four boxes.
template <typename Holder>
int32_t DrawAnnualRecords(Canvas* c, int32_t top, int32_t image, uint32_t (*value)(uint32_t), Holder holder)
{
    DrawRecordHeading(c, top, image);
    // Titles are picked by record number, so their order must follow the numbering; a missing one
    // would be a null pointer.
    static const char* const kTitles[kAnnualRecords] = {"年間獲得賞金", "年間勝利", "年間重賞勝利", "年間ＧⅠ勝利"};
    for (uint32_t k = 0; k < kAnnualRecords; ++k) {
        char text[32];
        // Even records go left and odd ones right, with a new row every 60 pixels: record 3 is
        // drawn in the right column at top + 100. Holder is a template parameter, so a plain
        // function and a lambda both fit.
        DrawRecordBox(c, k % 2 ? kRecordRight : kRecordLeft, top + 40 + 60 * int32_t(k / 2), kTitles[k], holder(k),
                      RecordValueText(text, value(k), k == kAnnualPrizeMoney ? "万" : "勝"), false);
    }
    // The height used: 40 for the heading and two rows of 60.
    return 160;
}

}  // namespace

void DrawRecordBox(Canvas* c, int32_t x, int32_t y, const char* title, const char* holder, const char* value, bool fit)
{
    // 44 is the 24-pixel band plus one row of 20. The value is printed only beside a holder, so
    // callers may pass a formatted 0 for an empty record.
    DrawRecordFrame(c, x, y, 44, title);
    if (IsHeld(holder)) {
        PrintRecordName(c, x + 4, y + 28, holder, fit);
        c->PrintText(x + 124, y + 28, value, 0xFFFF);
    } else {
        c->PrintText(x + 4, y + 28, kNoRecord, 0xFFFF);
    }
    EndRecordBox(c);
}

void DrawBestThreeBox(Canvas* c, int32_t x, int32_t y, const char* title, const char* const names[3],
                      const uint32_t values[3])
{
    // 84 is the band plus three rows of 20, with text at y + 28, y + 48 and y + 68.
    DrawRecordFrame(c, x, y, 84, title);
    for (uint32_t k = 0; k < 3; ++k) {
        const int32_t row = y + 28 + 20 * int32_t(k);
        // The first row needs no line of its own, as the frame already draws one under the band.
        if (k > 0) c->DrawLine(x, row - 4, x + kRecordBoxW - 1, row - 4, 0xFFFF, 0, kRecordFrame);
        if (IsHeld(names[k])) {
            c->PrintTextFit(x + 4, row, names[k], kRecordsPageNameBytes);
            PrintPageText(c, x + 124, row, "%y万", values[k]);
        } else if (k == 0) {
            // Only the first row reports a missing record and later gaps stay blank, so names must
            // be packed from the top.
            c->PrintText(x + 4, row, kNoRecord, 0xFFFF);
        }
    }
    EndRecordBox(c);
}

void DrawPayoutBox(Canvas* c, int32_t x, int32_t y, const char* title, uint32_t race, const char* horse, uint32_t place,
                   uint32_t value)
{
    // The height of 60 holds the race line at y + 28 and one horse line at y + 44; the pair box
    // adds 16 for its second horse.
    if (DrawPayoutHead(c, x, y, 60, title, race, value)) DrawPlaceLine(c, x, y + 44, place, horse);
    EndRecordBox(c);
}

void DrawPairPayoutBox(Canvas* c, int32_t x, int32_t y, const char* title, uint32_t race, const char* horseA,
                       uint32_t placeA, const char* horseB, uint32_t placeB, uint32_t value)
{
    if (DrawPayoutHead(c, x, y, 76, title, race, value)) {
        DrawPlaceLine(c, x, y + 44, placeA, horseA);
        DrawPlaceLine(c, x, y + 60, placeB, horseB);
    }
    EndRecordBox(c);
}

void BuildHorseRecordStandings(HorseRecordStandings& s)
{
    // Everything is reset first, because the loop below only ever improves on what it finds. Old
    // contents would otherwise survive a rebuild.
    std::fill(std::begin(s.earners), std::end(s.earners), uint16_t(kRaceHorseNone));
    std::fill(std::begin(s.classEarners), std::end(s.classEarners), uint16_t(kRaceHorseNone));
    std::fill(std::begin(s.holders), std::end(s.holders), uint16_t(kRaceHorseNone));
    std::fill(std::begin(s.values), std::end(s.values), 0u);
    for (uint32_t h = 0; h < kDetailedDomesticHorseEnd; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsKeptName(GetRaceHorseName(h, 0))) continue;
        // The two earnings lists store horse numbers alone, and DrawHorseRecords reads the figures
        // again through the same functions. The career records store their values as well.
        OfferToThree(s.earners, h, GetRaceHorseTotalEarnings);
        OfferToThree(s.classEarners, h, GetRaceHorseClassEarnings);
        const uint32_t starts = GetRaceHorseStartCount(h);
        for (uint32_t k = 0; k < kCareerRecords; ++k) {
            // A horse's graded and G1 starts are among its starts: its history is walked only
            // when they might be a record.
            if ((k == kMostGradedStarts || k == kMostG1Starts) && starts <= s.values[k]) continue;
            const uint32_t value = GetRaceHorseCareerRecord(k, h);
            // The strict comparison leaves a tie with the lower horse number. As values start at
            // 0, a record in which no horse has a figure keeps kRaceHorseNone.
            if (value > s.values[k]) s.values[k] = value, s.holders[k] = uint16_t(h);
        }
    }
}

int32_t DrawHorseRecords(NewspaperViewer& v, int32_t top)
{
    Canvas* c = v.PageCanvas();
    // The standings must already have been filled by BuildHorseRecordStandings; they are only read
    // here.
    const HorseRecordStandings& live = v.GetCache()->records;
    DrawRecordHeading(c, top, 278);
    DrawBestOfThree(c, kRecordLeft, top + 40, "総賞金ＢＥＳＴ３", GetEarningsBestThreeName, GetEarningsBestThreeValue,
                    live.earners, GetRaceHorseTotalEarnings);
    DrawBestOfThree(c, kRecordRight, top + 40, "本賞金ＢＥＳＴ３", GetClassEarningsBestThreeName,
                    GetClassEarningsBestThreeValue, live.classEarners, GetRaceHorseClassEarnings);
    static const char* const kTitles[kHorseRecords] = {"最多出走",     "最多勝利",     "重賞最多出走", "重賞最多勝利",
                                                        "ＧⅠ最多出走", "ＧⅠ最多勝利", "最高体重勝利", "最低体重勝利",
                                                        "最高斤量勝利", "最長休み明け勝利"};
    static const char* const kUnits[kHorseRecords] = {"回", "勝", "回", "勝", "回", "勝", "Kg", "Kg", "Kg", "週"};
    for (uint32_t k = 0; k < kHorseRecords; ++k) {
        // The board's holder is the default. The test of k against kCareerRecords comes first
        // because the living standings are filled for those records alone. If the board shows 30,
        // a living horse needs 31 to replace it, but an unheld record goes to the living holder
        // whatever the board's value.
        const char* holder = GetHorseRecordHolder(k);
        uint32_t value = GetHorseRecordValue(k);
        // A living horse's career beyond the board's figure (the board keeps an equal one).
        if (k < kCareerRecords && live.holders[k] < kRaceHorseNone && (!IsHeld(holder) || live.values[k] > value)) {
            holder = GetRaceHorseName(live.holders[k], 0);
            value = live.values[k];
        }
        char text[32];
        DrawRecordBox(c, k % 2 ? kRecordRight : kRecordLeft, top + 140 + 60 * int32_t(k / 2), kTitles[k], holder,
                      RecordValueText(text, value, kUnits[k]), true);
    }
    // The best-three boxes end at top + 124 and the ten records start at top + 140; five rows of
    // 60 bring the height to 440.
    return 440;
}

int32_t DrawStallionRecords(NewspaperViewer& v, int32_t top)
{
    Canvas* c = v.PageCanvas();
    DrawRecordHeading(c, top, 279);
    static const char* const kTitles[kStallionRecords] = {"最高種付料", "ＧⅠ最多勝利", "年間獲得賞金",
                                                           "年間勝利",   "年間重賞勝利", "年間ＧⅠ勝利"};
    for (uint32_t k = 0; k < kStallionRecords; ++k) {
        char text[32];
        // The stud fee and the offspring's earnings are amounts of money in 万; the other records
        // count wins.
        const bool money = k == kHighestStudFee || k == kHighestOffspringEarnings;
        DrawRecordBox(c, k % 2 ? kRecordRight : kRecordLeft, top + 40 + 60 * int32_t(k / 2), kTitles[k],
                      GetStallionRecordHolder(k), RecordValueText(text, GetStallionRecordValue(k), money ? "万" : "勝"), true);
    }
    return 220;
}

int32_t DrawOwnerAnnualRecords(NewspaperViewer& v, int32_t top)
{
    return DrawAnnualRecords(v.PageCanvas(), top, 280, GetOwnerAnnualRecordValue, GetOwnerAnnualRecordHolder);
}

int32_t DrawBreederAnnualRecords(NewspaperViewer& v, int32_t top)
{
    // The suffix is added only to a held record. An empty one is passed on as an empty string, so
    // that DrawRecordBox prints the no-record text.
    return DrawAnnualRecords(v.PageCanvas(), top, 281, GetBreederAnnualRecordValue, [](uint32_t k) {
        const char* farm = GetBreederAnnualRecordHolder(k);
        return IsHeld(farm) ? FormatFarmNameWithSuffix(farm, GetBreederAnnualRecordSuffix(k), 2) : "";
    });
}

int32_t DrawPayoutRecords(NewspaperViewer& v, int32_t top)
{
    Canvas* c = v.PageCanvas();
    DrawRecordHeading(c, top, 282);
    // The win box passes place 0 outright, while the place box asks the record, since its horse
    // need not have finished first.
    DrawPayoutBox(c, kRecordLeft, top + 40, "単勝最高配当", GetPayoutRecordRace(kWinPayout), GetPayoutRecordHorse(kWinPayout, 0),
                  0, GetPayoutRecordValue(kWinPayout));
    DrawPayoutBox(c, kRecordRight, top + 40, "複勝最高配当", GetPayoutRecordRace(kPlacePayout),
                  GetPayoutRecordHorse(kPlacePayout, 0), GetPayoutRecordPlace(kPlacePayout, 0),
                  GetPayoutRecordValue(kPlacePayout));
    // The quinella's places are fixed at 0 and 1, so this box relies on the record keeping the
    // winner as horse 0 and the second as horse 1.
    DrawPairPayoutBox(c, kRecordLeft, top + 116, "馬連最高配当", GetPayoutRecordRace(kQuinellaPayout),
                      GetPayoutRecordHorse(kQuinellaPayout, 0), 0, GetPayoutRecordHorse(kQuinellaPayout, 1), 1,
                      GetPayoutRecordValue(kQuinellaPayout));
    // The better place on the upper line, whatever order the record keeps its horses in.
    uint32_t a = 0, b = 1;
    // With stored places 2 and 0 the indices swap, and the box shows 1着 above 3着. Equal places
    // keep the stored order.
    if (GetPayoutRecordPlace(kWidePayout, 1) < GetPayoutRecordPlace(kWidePayout, 0)) a = 1, b = 0;
    DrawPairPayoutBox(c, kRecordRight, top + 116, "ワイド最高配当", GetPayoutRecordRace(kWidePayout),
                      GetPayoutRecordHorse(kWidePayout, a), GetPayoutRecordPlace(kWidePayout, a),
                      GetPayoutRecordHorse(kWidePayout, b), GetPayoutRecordPlace(kWidePayout, b),
                      GetPayoutRecordValue(kWidePayout));
    // The pair boxes start at top + 116 and are 76 high, so they end at top + 192; 16 more pixels
    // leave the same gap as between the two rows.
    return 208;
}
