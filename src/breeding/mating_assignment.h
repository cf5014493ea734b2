// The yearly mating pass: every active broodmare of the world but the player's is booked to a
// stallion, the mares of owners' farms first and the dearest after them, each by the rival
// owners' stallion-choice strategies, within each stallion's book.
#pragma once

#include <cstdint>

struct MatingWorkspace;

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
