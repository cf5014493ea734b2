// The custom race's entrant pages: page 1 builds the field from the candidates (horses of the
// loaded save slot) and versus codes, with the automatic fill; page 3 sets each entrant's gate,
// weight, jockey and marker, the going and the race name. What the pages decide is here as plain
// functions; the screen's side is in RaceHallScreen.
#pragma once

#include <cstdint>
#include <vector>

#include "race_hall/hall_entrants.h"

class Canvas;

inline constexpr uint32_t kCandidateRowsPage1 = 18, kCandidateRowsPage4 = 8;
enum CandidateSortKey : uint32_t { kSortByName = 0, kSortByAgeSex = 1, kSortByPrize = 2, kSortByRelation = 3 };
inline constexpr uint32_t kKeepSortKey = 4;

// A domestic horse aged 4 or more that is the player's, bred at the player's farm or a graded
// winner.
int IsHallCandidate(uint32_t horse);
// Keys 1..3 of a horse (larger first): age and sex; plus prize money; plus the relation to the
// player (3 the player's, 2 of the player's farm, 1 others) above everything.
uint32_t CandidateKey(uint32_t horse, uint32_t key);
// The ids and their ticks sorted together by the key, stably; true when anything moved.
bool SortCandidateIds(std::vector<uint16_t>& ids, std::vector<uint8_t>& ticks, uint32_t key);

// A ticked row's mark: the row, 16 pixels high, washed in blue.
void DrawHallRowTick(Canvas& canvas, int32_t x, int32_t y, int32_t w);
// The colour of a row's horse: red for the player's, dark for others; on a ticked row's blue,
// light colours that read on it, the player's still the warmer.
uint16_t HallRowTextColour(bool playerHorse, bool ticked);

// The automatic fill's filter: winners 0 G1 winners only, 1 all; foreign-bred 0 without, 1
// with; age 0 five and older, 1 four, 2 any; sex 0 colts, 1 fillies and mares, 2 any.
struct FillFilter {
    uint32_t winners = 1;
    uint32_t foreignBred = 1;
    uint32_t age = 2;
    uint32_t sex = 2;
};
// The candidates the filter lets through (never the player's own horses), by prize money.
std::vector<uint16_t> FillChoices(const std::vector<uint16_t>& candidates, const FillFilter& filter);
// The filter dialog; false when cancelled (the filter then as it was).
bool RunFillFilterDialog(FillFilter& filter);
// The choices added in order, skipping names already entered, until the list is full; the number
// added.
uint32_t AddFillChoices(HallEntrantList& list, const std::vector<uint16_t>& choices);

// The next free gate down or up for entrant a (18: drawn).
uint32_t CycleGateDown(const HallEntrantList& list, uint32_t a);
uint32_t CycleGateUp(const HallEntrantList& list, uint32_t a);
// A weight one down or up within 48..79, wrapping at either end.
uint32_t StepWeight(uint32_t weight, int up);
// Back to the start: going random, the name カスタムレース, every entrant reset at the standard
// weight.
void ResetEntrantDetails(HallEntrantList& list);

// The jockeys the chooser offers: the placeholder jockey first, then the query's.
std::vector<uint16_t> JockeyChoices();
// Sort of the chooser: 1 by reading, 2..4 by the mark of ability 0..2, best first (stable).
void SortJockeyChoices(std::vector<uint16_t>& jockeys, uint32_t key);
// The chooser; the jockey chosen, 400 when closed without one.
uint16_t RunJockeyChooser();
