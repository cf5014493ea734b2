// The report lists the year change shows of the player's stud: the stallions pensioned this year,
// the player's broodmares leaving breeding, the player's retiring horses, the stallions new at
// stud (flag 0) or offered and placed elsewhere (flag 1), and the player's stallions sold with
// their prices. The player decides nothing in them. Until the report screens exist each stands
// in, recording its call with its first id.
#pragma once

#include <cstdint>

void StallionFeeList(const uint16_t* stallions);
void MareGradeList(const uint16_t* mares);
void RetirementList(const uint16_t* horses);
void StallionFarmFeeList(const uint16_t* stallions, int32_t flag);
void SoldStallionList(const uint16_t* stallions, const uint32_t* prices);
