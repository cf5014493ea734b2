// The newspaper's records page: the standing records of horses and stallions, the owners' and
// breeders' best years and the highest betting payouts, in five sections one under the other.
#pragma once

#include <cstdint>

class Canvas;
class NewspaperViewer;

// Each draws its section at top on the page and returns its height.
int32_t DrawHorseRecords(NewspaperViewer& v, int32_t top);
int32_t DrawStallionRecords(NewspaperViewer& v, int32_t top);
int32_t DrawOwnerAnnualRecords(NewspaperViewer& v, int32_t top);
int32_t DrawBreederAnnualRecords(NewspaperViewer& v, int32_t top);
int32_t DrawPayoutRecords(NewspaperViewer& v, int32_t top);

// The boxes: a title band over the holder and the value; the names are fitted to 18 bytes where
// `fit` is set and printed whole otherwise.
void DrawRecordBox(Canvas* c, int32_t x, int32_t y, const char* title, const char* holder, const char* value, bool fit);
// Three rows of name and "%y万": names(k) and values(k) for k = 0..2.
void DrawBestThreeBox(Canvas* c, int32_t x, int32_t y, const char* title, const char* (*name)(uint32_t),
                      uint32_t (*value)(uint32_t));
// A payout of one horse at its place (0-based), or of two horses at theirs.
void DrawPayoutBox(Canvas* c, int32_t x, int32_t y, const char* title, uint32_t race, const char* horse, uint32_t place,
                   uint32_t value);
void DrawPairPayoutBox(Canvas* c, int32_t x, int32_t y, const char* title, uint32_t race, const char* horseA,
                       uint32_t placeA, const char* horseB, uint32_t placeB, uint32_t value);
