// The big-race rotations: horses of categories 0..6 of the next-race choice (the older turf and
// dirt champions and the classic contenders) go from the race they ran last to a race the
// rotation names, chosen by the trainer's type, the last place, the horse's sex, surface,
// breeding and region, and chance; or to another category's strategy. Only when no race comes
// of it does the horse fall back to its category's searches.
//
// Each row is written as a rule over the horse in the choice's context: `cond ? a : b` read left
// to right (so chances are drawn in that order, and only when reached), a result being a race
// code (0x....), least(a b [c]) (PickLeastDeclaredRace), catN (category N's strategy) or none.
// Conditions: t0..t3 the trainer's type; p<N, p<=N, p=N, p>N, p>=N the last place (0-based, 18
// none); poor3, poor4, poor5, good5, good8, dualpoor (below); colt; foreign (foreign-bred);
// region0, region1; surf1 (suited to both surfaces); N% a chance; with !, & and | and brackets.
//   poor5: t0 and p >= 5, or t1 and p >= 8      poor3: t0 and p >= 3, or t1 and p >= 5
//   poor4: t0 and p >= 4, or t1 and p >= 8      good5: t2 and p <= 4, or t1 and p <= 8
//   good8: t2 and p <= 7, or t1 and p <= 4      dualpoor: t2, p >= 5 and surf1
#pragma once

#include <cstdint>
#include <vector>

struct BigRaceRotationRow {
    uint8_t category;
    const char* keys;  // the RaceIds of the last race, separated by spaces
    const char* rule;
};

// The race the row of the horse's category and last race names for the horse of the context
// (drawing its chances, running the strategy it calls), before any refusal; 0xFFFF without a row.
uint16_t FollowBigRaceRotation();
// The rotation's race for the horse of the context (category 0..6, its last race the key):
// 0xFFFF when the row names none or its race is refused: held this week, not open to the horse
// (IsChoiceEligible), past its eighth year, or 25 weeks or more after the last race. The race is
// left as the context's candidate.
uint16_t AskBigRaceRotation();

// ---- For the tests and the world checker ----------------------------------------------------------

const std::vector<BigRaceRotationRow>& GetBigRaceRotationRows();
// The rows that do not read as rules (none in a sound table).
std::vector<const BigRaceRotationRow*> FindBadRotationRows();
// Every race code a row of the category names after the key race (none for a key without a row).
std::vector<uint16_t> GetRotationTargets(uint32_t category, uint32_t key);
// The key RaceIds of the category's rows.
std::vector<uint16_t> GetRotationKeys(uint32_t category);
