// The rules of the race programme's layout that need no screen: the numbering of the year's 36
// central meetings and the moves between them and between the overseas pages, the band table
// that lays a meeting's races out in rows by age condition and class, the overseas bands, the
// width of a card's name and the place and height of the planned-horses popup.
#pragma once

#include <cstdint>

// ---- Meetings ------------------------------------------------------------------------------------

inline constexpr int32_t kMeetingIndexCount = 36;
inline constexpr int32_t kOverseasPageCount = 26;
inline constexpr int32_t kOverseasPagesPerKind = 13;

// The meeting of the track's ordinal-th meeting of the year; a track above 9 counts as track 0.
int32_t MeetingIndexOf(uint32_t track, uint32_t ordinal);
// The inverse; an index outside 0..35 gives track 5, ordinal 0.
void MeetingIndexToTrack(int32_t index, uint32_t* track, uint32_t* ordinal);
// The meeting kind 0..2 of the index; 0 outside 0..35.
uint32_t GetMeetingKind(int32_t index);

// The pad's commands.
inline constexpr int32_t kPadUp = 257, kPadDown = 258, kPadLeft = 259, kPadRight = 260, kPadCentre = 261;

// The meeting or page a pad command leads to from the selected one; the centre goes back to
// the initial one. Other commands leave the selection.
int32_t MoveMeeting(int32_t selected, int32_t command, int32_t initial);
int32_t MoveOverseasPage(int32_t page, int32_t command, int32_t initial);

// The meeting selector's cell of the index, relative to (24, 500).
void MeetingSelectorCell(int32_t index, int32_t* x, int32_t* y);

// ---- The band table of the meeting view -----------------------------------------------------------

inline constexpr uint32_t kAgeBands = 4;
inline constexpr uint32_t kClassBands = 6;
inline constexpr uint32_t kOpenClassBand = 5;
inline constexpr int32_t kBandGridTop = 80;
inline constexpr int32_t kBandGridLimit = 472;

struct RaceBandTable {
    int32_t merged = 0;
    uint8_t counts[kAgeBands][kClassBands] = {};
    uint8_t totalRows = 0;
    uint8_t openRows = 0;
};
extern RaceBandTable g_RaceBandTable;

// The age band a race is drawn in: merged, band 2 joins band 3; in a late-season week of its
// kind (kind 0 in period 9, kind 1 in periods 9 and 10) band 1 joins band 2.
uint32_t AdjustAgeBand(const RaceBandTable& table, uint32_t ageBand, uint32_t kind, uint32_t period);
// The class band of a race: open and graded races 5, else the grade.
uint32_t RaceClassBand(uint32_t race);

// One day of races counted into the table: each (age, class) keeps the most rows any day needs.
void CountRaceBandDay(RaceBandTable& table, const uint8_t dayCounts[kAgeBands][kClassBands]);
// The merge of an open-only band 2 into band 3, then the totals.
void FinishRaceBands(RaceBandTable& table);
// The table of the meeting of the kind starting at (period, week): its four weeks of two days.
void BuildRaceBandTable(RaceBandTable& table, uint32_t kind, uint32_t period, uint32_t week);

struct RaceBandLayout {
    int32_t height = 0;     // H: the rows' least pixels with the header
    int32_t rowExtra = 0;   // E
    int32_t openExtra = 0;  // O
    int32_t drawn = 0;      // 0 when H exceeds the grid: no cards
    int32_t tops[kAgeBands][kClassBands] = {};  // band tops from the grid's top
    int32_t bottom = 0;     // the final sum
};

// H, E, O, the row heights and the band tops of the table.
void LayOutRaceBands(const RaceBandTable& table, RaceBandLayout& layout);
int32_t RaceBandRowHeight(const RaceBandLayout& layout, uint32_t classBand);

// ---- The overseas view -------------------------------------------------------------------------------

// The nine band tops (age band 0..2 x GIII, GII, GI) and the bottom of America (kind 3) or
// Europe (kind 4).
const int32_t* OverseasBandTops(uint32_t kind);
int32_t OverseasBandBottom(uint32_t kind);
// The races drawn in a fixed row whatever their age condition.
bool IsOverseasFixedRowRace(uint32_t race);
// Where the n-th card of a band goes: two a row, the GI rows 36 high, the others 20.
void OverseasCardPlace(uint32_t kind, uint32_t race, uint32_t ageBand, uint32_t gradeIndex, uint32_t n,
                       int32_t columnX, int32_t* x, int32_t* y, int32_t* h);

// ---- Cards and the popup ---------------------------------------------------------------------------

// The columns a short name takes on a card: its bytes up to 14; beyond, katakana, the long
// vowel and full-width digits count 1, other double-byte characters 2, a tab moves to the next
// multiple of 8.
int32_t RaceCardNameColumns(const char* name);

inline constexpr int32_t kPopupWidth = 126;
inline constexpr uint32_t kPopupMaxHorses = 18;
// The popup's height for the matches: 20 plus 16 a horse, 36 with the series label, 4 for a
// regional race (no race line).
int32_t PlannedPopupHeight(uint32_t matches, bool seriesLabel, bool regional);
// The popup kept on the screen: x 674 when it would cross 800, its bottom at 600.
void ClampPlannedPopup(int32_t* x, int32_t* y, int32_t height);
