// The goal ceremonies and the world series prize: what their tests and the records read.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/person_ids.h"

inline constexpr uint32_t kGoalRaces = 21;
// The races of the first two goals: every domestic G1, every main race abroad.
extern const uint16_t kDomesticGoalRaces[kGoalRaces];
extern const uint16_t kOverseasGoalRaces[kGoalRaces];
inline constexpr uint32_t kWorldSeriesHonour = 4;

// Who congratulates besides the fixed speakers: the two trainers, the two jockeys and the three
// owners the player is friendliest with (222 and 223, 401, 239 for those missing).
struct GoalSpeakers {
    uint16_t trainers[2];
    uint16_t jockeys[2];
    uint16_t owners[3];
};
GoalSpeakers FindGoalSpeakers();
// The ceremony's 22 lines in order, each with its speaker, -1 for a line left out.
std::vector<PersonId> GoalCeremonySpeakers(const GoalSpeakers& speakers);

// Exactly ten facilities at the top and six map spots at level 1.
int IsPlayerFarmComplete();

// The prize by 0-based place in the standings (money units).
uint32_t SeriesPrizeForPlace(uint32_t place);
// The first horse of the player in this year's series results, leg by leg; 10000 when none.
uint32_t FindSeriesRunner();
