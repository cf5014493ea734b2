// The yearly mating pass: every active broodmare of the world but the player's is booked to a
// stallion, the mares of owners' farms first and the dearest after them, each by the rival
// owners' stallion-choice strategies, within each stallion's book.
#pragma once

#include <cstdint>

struct MatingWorkspace;

// Whether each active stallion is the only active one of its sire line in its region.
void FindOnlyStallionsOfLine(uint8_t only[]);

// A stallion's book limit: 25 for the only active stallion of its line in its region, else by
// its second health (x 5 + 10 at home, x 2 + 5 abroad in the foreign pass).
uint32_t StallionBookLimit(uint32_t stallion, bool foreignPass, const uint8_t onlyOfLine[]);
// The phase of the mare at a position of the domestic pass, c being the number of mares that
// choose among the foreign stallions too (the first of the owners' farms, at most 100): 0 before
// c, then 1 from c, 2 from c + 100, 3 from c + 300 and 4 from c + 500.
uint32_t DomesticMatingPhase(uint32_t position, uint32_t c);
// Chooses by the two strategies of the phase, then the two fallbacks, and books the mare: her
// mate (450 when all fail) and state 3, the stallion's count, its full book, the player's fee.
uint32_t BookMating(MatingWorkspace& ws, uint32_t mare, uint32_t phase, uint32_t n, const uint16_t* candidates,
                    const uint16_t* pedigree);

// ---- The season's books -------------------------------------------------------------------------
//
// Per stallion, this season's book limit and the mares booked to it. The yearly pass leaves its
// bookings here; the player's matings recount them from the mares before they book.

inline constexpr uint32_t kPlayerBookRatingDivisor = 20;      // the player's own choice of a stallion
inline constexpr uint32_t kDelegatedBookRatingDivisor = 30;   // a choice left to the farm or the secretary

void ClearStallionBooks();
// Every mare in state 3 at a farm of the domestic locations counts for her mate.
void CountStallionBooks();
uint32_t GetStallionBookCount(uint32_t stallion);
uint32_t GetStallionBookLimit(uint32_t stallion);
void IncStallionBookCount(uint32_t stallion);
// Every stallion's limit for the player's matings: 25 for the only active stallion of its line in
// its region, else second health x 5 + 10, foreign stallions too.
void ComputeStallionBookLimits();
// Whether the player can no longer book the stallion: its count has reached its limit plus the
// farm's rating / divisor and the player's fame / 10000. A stallion of the player's farm never is.
bool IsStallionBookFullForPlayer(uint32_t stallion, uint32_t ratingDivisor = kPlayerBookRatingDivisor);

// ---- The rumour -------------------------------------------------------------------------------

// The message of what an owner's farm booked this season (1066..1071), 0 when nothing is worth
// telling; the favourite stallion into `favourite`.
uint32_t ChooseMatingRumour(uint32_t owner, uint32_t& favourite);
// After the pass: one befriended owner's bookings, told by the secretary.
void TellMatingRumour();
