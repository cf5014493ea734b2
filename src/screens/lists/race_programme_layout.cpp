/*
 * Turns meetings, races and cards into indices and pixel positions by plain arithmetic over
 * constant tables. Meeting moves find the selected index in a calendar row and step from its
 * position. For a meeting's races, BuildRaceBandTable counts the rows each age and class needs and
 * has FinishRaceBands merge and total them; LayOutRaceBands then turns those totals into row
 * heights and band tops, so it needs a finished table. Overseas card places, name widths and popup
 * bounds are worked out on their own and keep no state.
 */
#include "screens/lists/race_programme_layout.h"

#include <algorithm>

#include "database/race_calendar.h"

RaceBandTable g_RaceBandTable;

namespace {

// The first index of each track 0..9.
constexpr int32_t kTrackFirstMeeting[10] = {10, 20, 34, 23, 0, 5, 29, 32, 15, 26};
// In order of meeting index, so each group begins at its track's entry in the table above: track 9
// starts at 26 and its three meetings have kinds 0, 2 and 2.
constexpr uint8_t kMeetingKinds[kMeetingIndexCount] = {
    0, 0, 0, 0, 0,  // track 4
    0, 0, 0, 0, 0,  // track 5
    1, 1, 1, 1, 1,  // track 0
    1, 1, 1, 1, 1,  // track 8
    2, 1, 1,        // track 1
    2, 1, 2,        // track 3
    0, 2, 2,        // track 9
    2, 0, 0,        // track 6
    2, 2,           // track 7
    2, 2,           // track 2
};
constexpr int32_t kNoMeeting = -1;
// Kind 2 has ten meetings and its row is filled up to 13 with kNoMeeting; wrapping by these
// lengths keeps Up and Down off the filler.
constexpr int32_t kCalendarLength[3] = {13, 13, 10};
constexpr int32_t kCalendarRows[3][13] = {
    {5, 0, 6, 7, 1, 2, 26, 30, 31, 8, 3, 4, 9},
    {10, 11, 15, 16, 12, 24, 17, 21, 22, 18, 13, 14, 19},
    {20, 23, 29, 32, 33, 34, 35, 27, 28, 25, kNoMeeting, kNoMeeting, kNoMeeting},
};
// Kind 2 beside the other two: its meetings at the 13 calendar positions of kinds 0 and 1.
constexpr int32_t kAlignedRows[3][13] = {
    {5, 0, 6, 7, 1, 2, 26, 30, 31, 8, 3, 4, 9},
    {10, 11, 15, 16, 12, 24, 17, 21, 22, 18, 13, 14, 19},
    {kNoMeeting, 20, 23, 23, 29, 32, 32, 33, 34, 35, 27, 28, 25},
};
constexpr int16_t kSelectorCells[kMeetingIndexCount][2] = {
    {44, 0},   {176, 0},  {220, 0},  {440, 0},  {484, 0},  {0, 0},    {88, 0},   {132, 0},  {396, 0},
    {528, 0},  {0, 20},   {44, 20},  {176, 20}, {440, 20}, {484, 20}, {88, 20},  {132, 20}, {264, 20},
    {396, 20}, {528, 20}, {44, 40},  {308, 20}, {352, 20}, {96, 40},  {220, 20}, {520, 40}, {264, 0},
    {432, 40}, {476, 40}, {176, 40}, {308, 0},  {352, 0},  {256, 40}, {300, 40}, {344, 40}, {388, 40},
};

// An index that is not in the row counts as position 0. One listed twice gives its earlier place:
// 23 stands at aligned positions 2 and 3 and gives 2.
int32_t FirstPosition(const int32_t* row, int32_t length, int32_t index)
{
    for (int32_t i = 0; i < length; ++i)
        if (row[i] == index) return i;
    return 0;
}

// Ten values for each kind: nine band tops found by age band * 3 + grade index, then the bottom as
// entry 9.
constexpr int32_t kAmericaTops[10] = {64, 104, 124, 160, 180, 220, 256, 296, 336, 444};
constexpr int32_t kEuropeTops[10] = {64, 84, 104, 140, 180, 200, 272, 312, 352, 388};
constexpr uint16_t kFixedRowRaces[6] = {153, 1379, 1380, 1489, 1490, 1491};

}  // namespace

int32_t MeetingIndexOf(uint32_t track, uint32_t ordinal)
{
    if (track > 9) return kTrackFirstMeeting[0];
    return kTrackFirstMeeting[track] + int32_t(ordinal);
}

void MeetingIndexToTrack(int32_t index, uint32_t* track, uint32_t* ordinal)
{
    *track = 5;
    *ordinal = 0;
    if (index < 0 || index >= kMeetingIndexCount) return;
    // The track whose first index is the largest not above the index.
    int32_t best = -1;
    // The first indices do not rise with the track number, so all ten are compared. Index 27
    // settles on 26, which is track 9, and leaves ordinal 1.
    for (uint32_t t = 0; t < 10; ++t)
        if (kTrackFirstMeeting[t] <= index && kTrackFirstMeeting[t] > best) {
            best = kTrackFirstMeeting[t];
            *track = t;
        }
    *ordinal = uint32_t(index - best);
}

uint32_t GetMeetingKind(int32_t index)
{
    return index >= 0 && index < kMeetingIndexCount ? kMeetingKinds[index] : 0;
}

int32_t MoveMeeting(int32_t selected, int32_t command, int32_t initial)
{
    const uint32_t kind = GetMeetingKind(selected);
    const int32_t* row = kCalendarRows[kind];
    const int32_t length = kCalendarLength[kind];
    switch (command) {
    case kPadUp:
        // Adding the length first keeps the remainder from going negative: from position 0 of kind
        // 0, (0 + 13 - 1) % 13 = 12, so Up wraps from meeting 5 to meeting 9.
        return row[(FirstPosition(row, length, selected) + length - 1) % length];
    case kPadDown:
        return row[(FirstPosition(row, length, selected) + 1) % length];
    case kPadLeft:
    case kPadRight: {
        // Two steps forward modulo 3 are one step back, so Left and Right go round the three kinds
        // in opposite directions.
        const uint32_t step = command == kPadLeft ? 2 : 1;
        const int32_t position = FirstPosition(kAlignedRows[kind], 13, selected);
        uint32_t target = (kind + step) % 3;
        // The only empty aligned place is position 0 of kind 2, so one more step is enough. Left
        // from meeting 5 tries kind 2, finds nothing there and lands on meeting 10 of kind 1.
        if (kAlignedRows[target][position] == kNoMeeting) target = (target + step) % 3;
        return kAlignedRows[target][position];
    }
    case kPadCentre:
        return initial;
    default:
        return selected;
    }
}

int32_t MoveOverseasPage(int32_t page, int32_t command, int32_t initial)
{
    switch (command) {
    case kPadUp:
        // Pages 0..12 and 13..25 form two separate rings. Up and Down wrap inside a ring; Left and
        // Right swap rings at the same place, such as 4 and 17.
        return page == 0 ? 12 : page == 13 ? 25 : page - 1;
    case kPadDown:
        return page == 25 ? 13 : page == 12 ? 0 : page + 1;
    case kPadLeft:
    case kPadRight:
        return page <= 12 ? page + 13 : page - 13;
    case kPadCentre:
        return initial;
    default:
        return page;
    }
}

void MeetingSelectorCell(int32_t index, int32_t* x, int32_t* y)
{
    if (index < 0 || index >= kMeetingIndexCount) index = 0;
    *x = kSelectorCells[index][0];
    *y = kSelectorCells[index][1];
}

uint32_t AdjustAgeBand(const RaceBandTable& table, uint32_t ageBand, uint32_t kind, uint32_t period)
{
    if (table.merged) return ageBand == 2 ? 3 : ageBand;
    const bool lateSeason = (kind == 0 && period == 9) || (kind == 1 && (period == 9 || period == 10));
    return lateSeason && ageBand == 1 ? 2 : ageBand;
}

uint32_t RaceClassBand(uint32_t race)
{
    return IsRaceOpenClass(race) ? kOpenClassBand : std::min<uint32_t>(GetRaceGrade(race), kOpenClassBand);
}

void CountRaceBandDay(RaceBandTable& table, const uint8_t dayCounts[kAgeBands][kClassBands])
{
    for (uint32_t a = 0; a < kAgeBands; ++a)
        for (uint32_t c = 0; c < kClassBands; ++c) table.counts[a][c] = std::max(table.counts[a][c], dayCounts[a][c]);
}

void FinishRaceBands(RaceBandTable& table)
{
    // The merge needs a filled open cell in band 2 and nothing in its five other cells; one row of
    // another class keeps bands 2 and 3 apart.
    bool onlyOpen = table.counts[2][kOpenClassBand] != 0;
    for (uint32_t c = 0; c < kOpenClassBand; ++c) onlyOpen = onlyOpen && table.counts[2][c] == 0;
    if (onlyOpen) {
        table.merged = 1;
        // The rows are moved, not copied, so the totals below count them once.
        table.counts[3][kOpenClassBand] = uint8_t(table.counts[3][kOpenClassBand] + table.counts[2][kOpenClassBand]);
        table.counts[2][kOpenClassBand] = 0;
    }
    uint32_t total = 0, open = 0;
    for (uint32_t a = 0; a < kAgeBands; ++a) {
        for (uint32_t c = 0; c < kClassBands; ++c) total += table.counts[a][c];
        open += table.counts[a][kOpenClassBand];
    }
    table.totalRows = uint8_t(std::min<uint32_t>(total, 255));
    table.openRows = uint8_t(std::min<uint32_t>(open, 255));
}

void BuildRaceBandTable(RaceBandTable& table, uint32_t kind, uint32_t period, uint32_t week)
{
    // The reset also clears merged, which AdjustAgeBand reads during the count; only its
    // late-season rule can act until FinishRaceBands has run.
    table = RaceBandTable{};
    for (uint32_t w = 0; w < 4; ++w) {
        for (uint32_t day = 0; day < 2; ++day) {
            uint8_t dayCounts[kAgeBands][kClassBands] = {};
            for (uint32_t number = 0; number <= 10; ++number) {
                const uint16_t race = GetOpenRaceId(kind, period, week, day, number);
                if (race == 0xFFFF) continue;
                // The cap at 3 keeps the age inside dayCounts. The period is that of the week
                // being counted, so a meeting that runs into a late-season period changes bands
                // partway.
                const uint32_t age = AdjustAgeBand(table, std::min<uint32_t>(GetRaceAgeCondition(race), 3), kind, period);
                ++dayCounts[age][RaceClassBand(race)];
            }
            CountRaceBandDay(table, dayCounts);
        }
        // Weeks run 0..3: a meeting starting in week 2 of period 5 covers weeks 2 and 3 of period
        // 5, then 0 and 1 of period 6.
        if (++week == 4) week = 0, ++period;
    }
    FinishRaceBands(table);
}

void LayOutRaceBands(const RaceBandTable& table, RaceBandLayout& layout)
{
    layout = RaceBandLayout{};
    const int32_t total = table.totalRows, open = table.openRows;
    // Open rows are in both terms, 20 + 16 = 36, which must agree with the base heights in
    // RaceBandRowHeight.
    layout.height = 16 * open + 20 * total + kBandGridTop;
    // Leaving here also avoids a division by zero below. An empty table is 80 high and counts as
    // drawn; one above 472 does not, and its tops stay 0.
    if (layout.height > kBandGridLimit || total == 0) {
        layout.drawn = total == 0 && layout.height <= kBandGridLimit;
        return;
    }
    const int32_t spare = kBandGridLimit - layout.height;
    layout.rowExtra = spare / total;
    // Open rows share what the even split leaves, rounded up. With 11 rows, 2 of them open, the
    // height is 332 and 140 is spare: each row gets 12, 8 remain, and each open row gets 4 more.
    // That makes 9 * 32 + 2 * 52 = 392, exactly the grid below its header.
    layout.openExtra = open ? (spare % total + open - 1) / open : 0;
    layout.drawn = 1;
    int32_t sum = 0;
    for (uint32_t a = 0; a < kAgeBands; ++a)
        for (uint32_t c = 0; c < kClassBands; ++c) {
            // The row height reads both extras from the layout, so they must be set before this
            // loop. An empty cell adds nothing and shares its top with the next one.
            layout.tops[a][c] = sum;
            sum += table.counts[a][c] * RaceBandRowHeight(layout, c);
        }
    layout.bottom = sum;
}

int32_t RaceBandRowHeight(const RaceBandLayout& layout, uint32_t classBand)
{
    return classBand == kOpenClassBand ? 36 + layout.openExtra + layout.rowExtra : 20 + layout.rowExtra;
}

const int32_t* OverseasBandTops(uint32_t kind) { return kind == 4 ? kEuropeTops : kAmericaTops; }
int32_t OverseasBandBottom(uint32_t kind) { return OverseasBandTops(kind)[9]; }

bool IsOverseasFixedRowRace(uint32_t race)
{
    return std::find(std::begin(kFixedRowRaces), std::end(kFixedRowRaces), race) != std::end(kFixedRowRaces);
}

void OverseasCardPlace(uint32_t kind, uint32_t race, uint32_t ageBand, uint32_t gradeIndex, uint32_t n,
                       int32_t columnX, int32_t* x, int32_t* y, int32_t* h)
{
    *h = gradeIndex == 2 ? 36 : 20;
    // For Europe, age band 1 and grade index 2 read entry 5, which is 200; card 3 then goes to the
    // right-hand place of the second row, at y = 200 + 36 = 236.
    int32_t top = OverseasBandTops(kind)[std::min<uint32_t>(ageBand, 2) * 3 + std::min<uint32_t>(gradeIndex, 2)];
    if (IsOverseasFixedRowRace(race)) top = gradeIndex == 1 ? 396 : 436;
    *x = columnX + 88 * int32_t(n % 2);
    *y = top + int32_t(n / 2) * *h;
}

int32_t RaceCardNameColumns(const char* name)
{
    const auto* s = reinterpret_cast<const uint8_t*>(name);
    int32_t bytes = 0;
    while (s[bytes]) ++bytes;
    // Eight katakana are 16 bytes and come out as 8 columns below, while seven are 14 bytes and
    // return 14 here.
    if (bytes <= 14) return bytes;
    int32_t columns = 0;
    for (int32_t i = 0; i < bytes;) {
        const uint8_t b = s[i];
        // These are the Shift-JIS lead byte ranges. Stepping over both bytes keeps a trail byte
        // from being read as a character; a lead byte that ends the string counts as one column.
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (lead && i + 1 < bytes) {
            const uint32_t code = uint32_t(b) << 8 | s[i + 1];
            const bool narrow = (code >= 0x8340 && code <= 0x8396) || code == 0x815B || (code >= 0x824F && code <= 0x8258);
            columns += narrow ? 1 : 2;
            i += 2;
        } else {
            columns = b == '\t' ? (columns / 8 + 1) * 8 : columns + 1;
            ++i;
        }
    }
    return columns;
}

int32_t PlannedPopupHeight(uint32_t matches, bool seriesLabel, bool regional)
{
    // The cap bounds the height: 18 or more matches with the series label give 288 + 36 = 324.
    const int32_t names = 16 * int32_t(std::min(matches, kPopupMaxHorses));
    if (regional) return names + 4;
    return names + (seriesLabel ? 36 : 20);
}

void ClampPlannedPopup(int32_t* x, int32_t* y, int32_t height)
{
    if (*x + kPopupWidth > 800) *x = 800 - kPopupWidth;
    if (*y + height > 600) *y = 600 - height;
}
