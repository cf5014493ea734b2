// The race card's tipsters: five lists of picks per covered race (four tipsters who each weigh
// other values of the runners, one of them at random, and the paper itself), six computer pairs
// for the guest tipster of a graded race, the marks they print above the runners' columns, the
// paper's own box beside the header column and the short verdict under each runner.
#pragma once

#include <cstdint>

class Canvas;

inline constexpr uint32_t kTipsters = 5, kPickPositions = 6, kComputerPairs = 6;
inline constexpr uint32_t kPaperList = 4;
inline constexpr uint8_t kNoPick = 0xFF;
inline constexpr uint32_t kPickAbsent = 255;

struct TipsterPicks {
    uint8_t Lists[kTipsters][kPickPositions];  // runner indices in pick order, 0xFF empty
    uint8_t Pairs[kComputerPairs][2];          // lower runner index first, 0xFF empty
};
static_assert(sizeof(TipsterPicks) == 42);

// A past race of a runner on the race card: its code (0xFFFF none) and how many years ago.
struct PastRaceCell {
    uint16_t code = 0xFFFF;
    uint16_t yearsAgo = 0;
};

// The per-race data of the race card, rebuilt when a covered race is prepared.
struct RaceCardData {
    TipsterPicks Picks;
    uint32_t Outlook = 0;  // the race outlook class from the picks
    // Per runner its last race (k = 0) and the one before (k = 1).
    PastRaceCell Cells[18][2];
    // Per cell row (0 the older race at y 488, 1 the last at y 584): the columns counted from
    // the left that hold a cell.
    uint32_t CellMasks[2] = {};
    // The graded race's boxes (values 0..9, see graded_features.h).
    int32_t Graded[10] = {};
};

// Picks per tipster (count A) and of list 2 (count B) for a field of n.
uint32_t GetPickCountA(uint32_t n);
uint32_t GetPickCountB(uint32_t n);

// Every list from the prepared field of the current race; with `graded` (grade above 5) also
// the computer pairs. Lists 3 and the pairs draw from the program's generator.
void BuildTipsterPicks(TipsterPicks& picks, int graded);
// Position 0..5 of the runner in the list, 255 when absent (or the list is not one of 0..4).
uint32_t GetPickPosition(const TipsterPicks& picks, uint32_t list, uint32_t runner);
uint32_t GetPickedRunner(const TipsterPicks& picks, uint32_t list, uint32_t position);
// The lists 0..4 that hold the runner at that position.
uint32_t CountPicksAt(const TipsterPicks& picks, uint32_t runner, uint32_t position);
void GetComputerPair(const TipsterPicks& picks, uint32_t i, uint32_t* a, uint32_t* b);

// The row label of list t: a tipster's short name, "本紙" for the paper.
const char* GetTipsterName(uint32_t list);
const char* GetPickMark(uint32_t position);  // "◎" .. "△", "－" when absent

// The short verdicts of the runners 0..n-1 in runner order (the word lists of the runners rated
// fourth or lower are handed out anew on every call).
void GetVerdictWords(const TipsterPicks& picks, const char* words[18]);

// A runner pair or bracket pair of the paper's box (numbers from 1, smaller first).
struct PaperPair {
    uint32_t first, second;
};
// The paper's runner pairs and bracket pairs from list 4 (repeated bracket pairs and brackets
// above 8 left out); the counts.
void GetPaperPairs(const TipsterPicks& picks, PaperPair runners[5], uint32_t* runnerCount, PaperPair brackets[5],
                   uint32_t* bracketCount);

// The three drawings on a race card sheet of the current field (sheet coordinates).
void DrawTipsterMarks(Canvas* sheet, const TipsterPicks& picks);
// The box, the nameplate with the outlook phrase of the class, the pairs, and the paper's
// article with its headline.
void DrawPaperBox(Canvas* sheet, const TipsterPicks& picks, uint32_t outlook);
void DrawVerdictRow(Canvas* sheet, const TipsterPicks& picks);

// The cells the race card page keeps: a column 0..17 or 0xFFFF, a row 0, 1 or 0xFFFF (any other
// value stores 0).
struct CardColumnHolder {
    uint16_t value = 0xFFFF;
    void Set(uint32_t v) { value = uint16_t(v <= 17 || v == 0xFFFF ? v : 0); }
};
struct CardRowHolder {
    uint16_t value = 0xFFFF;
    void Set(uint32_t v) { value = uint16_t(v <= 1 || v == 0xFFFF ? v : 0); }
};
