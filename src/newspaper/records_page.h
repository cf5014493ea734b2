// The newspaper's records page: the standing records of horses and stallions, the owners' and
// breeders' best years and the highest betting payouts, in five sections one under the other.
#pragma once

#include <cstdint>

#include "database/game_state.h"

class Canvas;
class NewspaperViewer;

// The living domestic horses' best career figures, found once an opening: the board keeps a
// figure only when its horse qualifies in a race of the game, or leaves the racing table, so a
// living horse whose career was made before the game began, or that has not won since, would
// hold its record unseen. The page shows the better of the two, so that every row counts the
// careers of the living and of the departed alike.
struct HorseRecordStandings {
    uint16_t earners[3], classEarners[3];  // most first, 10000 past the last
    uint16_t holders[kCareerRecords];      // 10000 where no horse has a figure above 0
    uint32_t values[kCareerRecords];
};
void BuildHorseRecordStandings(HorseRecordStandings& s);

// Each draws its section at top on the page and returns its height.
int32_t DrawHorseRecords(NewspaperViewer& v, int32_t top);
int32_t DrawStallionRecords(NewspaperViewer& v, int32_t top);
int32_t DrawOwnerAnnualRecords(NewspaperViewer& v, int32_t top);
int32_t DrawBreederAnnualRecords(NewspaperViewer& v, int32_t top);
int32_t DrawPayoutRecords(NewspaperViewer& v, int32_t top);

// The boxes: a title band over the holder and the value; the names are fitted to 18 bytes where
// `fit` is set and printed whole otherwise.
void DrawRecordBox(Canvas* c, int32_t x, int32_t y, const char* title, const char* holder, const char* value, bool fit);
// Three rows of name and "%y万"; an empty name ends the rows.
void DrawBestThreeBox(Canvas* c, int32_t x, int32_t y, const char* title, const char* const names[3],
                      const uint32_t values[3]);
// A payout of one horse at its place (0-based), or of two horses at theirs.
void DrawPayoutBox(Canvas* c, int32_t x, int32_t y, const char* title, uint32_t race, const char* horse, uint32_t place,
                   uint32_t value);
void DrawPairPayoutBox(Canvas* c, int32_t x, int32_t y, const char* title, uint32_t race, const char* horseA,
                       uint32_t placeA, const char* horseB, uint32_t placeB, uint32_t value);
