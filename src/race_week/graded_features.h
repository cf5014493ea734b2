// The extra boxes of a graded race's card: the bracket quinella odds, three tipsters with their
// articles and pairs, a guest tipster with a portrait, the quinella odds of fields of nine or
// more and a decorative picture. Their arrangement and the guest are drawn once per race.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "race_week/tipster_picks.h"

class Canvas;

// RaceCardData::Graded: 0..2 the y offsets of the feature column's bracket quinella box and the
// two vertical tipster boxes; 3 and 4 the x of the horizontal tipster box and of the guest box in
// the bottom band; 5..7 the tipsters (0..2) of vertical box 1, vertical box 2 and the horizontal
// box; 8 the guest 0..10; 9 the decorative picture 0..8.
enum GradedValue : uint32_t {
    kGradedBracketY = 0, kGradedVertical1Y, kGradedVertical2Y, kGradedHorizontalX, kGradedGuestX,
    kGradedVertical1Tipster, kGradedVertical2Tipster, kGradedHorizontalTipster, kGradedGuest, kGradedPicture,
};
inline constexpr uint32_t kGuestTipsters = 11;
inline constexpr int32_t kGradedBandTop = 696, kGradedBandHeight = 96;

void ChooseGradedLayout(int32_t layout[10], uint32_t runners);

// The guest's name (at most 18 bytes) and profession (at most 16), shown as "(%s)".
const char* GetGuestTipsterName(uint32_t guest);
const char* GetGuestTipsterProfession(uint32_t guest);

// One bracket quinella entry of the box: brackets a <= b (0-based) and the odds.
struct BracketBoxEntry {
    uint8_t a, b;
    uint32_t odds;
};
// The entries in order, skipping pairs without odds; no further first bracket once 24 are placed.
uint32_t ListBracketBoxEntries(BracketBoxEntry out[36]);
// "%4d.%d" of the odds, 999.9 at most.
void FormatBracketBoxOdds(char* out, uint32_t size, uint32_t odds);
// The quinella box's odds: "%3d.%d", "%5d" of the whole part from 100.0, empty without odds.
void FormatQuinellaBoxOdds(char* out, uint32_t size, uint32_t odds);
// The quinella box's width for a field of n: 64 per column of 20 pairs.
int32_t QuinellaBoxWidth(uint32_t n);

// A tipster's pairs (t 0..2): runner pairs (numbers from 1, smaller first) and at most m bracket
// pairs, repeats and brackets above 8 left out.
void GetTipsterPairs(const TipsterPicks& picks, uint32_t t, PaperPair runners[4], uint32_t* runnerCount,
                     PaperPair brackets[4], uint32_t* bracketCount);
// The guest's six computer pairs as shown: bracket pairs for n < 9 (repeats and brackets above 8
// left out), runner pairs otherwise (numbers from 1, smaller first).
uint32_t GetGuestPairs(const TipsterPicks& picks, PaperPair out[6]);

// Every box on the sheet, each clipped to the sheet and to its own place.
void DrawGradedFeatures(Canvas* sheet, const RaceCardData& data);
