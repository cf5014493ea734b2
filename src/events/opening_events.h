// The first weeks of a new game: the neighbouring farm, the farm's manager, the two starting
// horses and their trainers, the first departure, the neighbour's visit, the first broodmares,
// the facilities and the first summer. What other modules and the tests reach of them.
#pragma once

#include <cstdint>

#include "database/list_queries.h"

// No candidate farm: the farm id space's none.
inline constexpr uint32_t kNoCandidateFarm = 98;
inline constexpr uint32_t kNoStartingHorse = 10000;
inline constexpr uint32_t kStartingListSize = 4;
inline constexpr uint32_t kOpeningOfferSize = 5;

// The candidate farms' scores (0 leaves a farm out). The neighbour's score counts farms without
// an owner only when allowed.
uint32_t NeighbourFarmScore(uint32_t farm, bool allowOwnerless);
uint32_t ScoreOwnedFarmByScale(uint32_t farm);
uint32_t ScoreOwnedFarmByRating(uint32_t farm);
// The Hokkaido farms 0..47 (reserve ids, empty slots and the player's farm left out) with the
// highest positive score, a later one of equal score taking its place on RandomChance (50); 98
// when none scores.
uint32_t FindBestCandidateFarm(QueryPredicate score);
// The neighbour: the best owned farm of the player's location, else (the second pass) the best
// farm there with or without an owner.
uint32_t FindNeighbourFarm();
// The manager who takes the player's farm, by the farm's location.
uint32_t StartingManagerForLocation(uint32_t location);

// A race horse the uncle may offer (see the definition for the rules); the same with the speed
// bound given instead of the player's manager's.
uint32_t IsStartingHorseCandidate(uint32_t horse);
uint32_t IsStartingHorseCandidateBelow(uint32_t horse, uint32_t speedBound);
// The lowest speed bound a farm manager of the opening (managers 0..4) gives.
uint32_t LowestStartingSpeedBound();
// The candidates walked in id order into a list of four 4-year-olds and one of four 3-year-olds,
// every draw in the walk's order; empty places are 10000.
struct StartingHorseLists {
    uint16_t older[kStartingListSize + 1];
    uint16_t younger[kStartingListSize + 1];
    uint32_t olderCount = 0, youngerCount = 0;
};
StartingHorseLists DrawStartingHorseLists();
// A trainer's score as the starting horses' trainer (0 for the ones who would not take a new
// owner's horse); it also notes the best-ranked trainer of each region seen since the last reset.
uint32_t ScoreStartingTrainer(uint32_t trainer);
void ResetBestRankedTrainers();
uint32_t BestRankedTrainer(uint32_t region);  // 0 Kanto, 1 Kansai; 222 when none seen
// The Kanto (region 0) or Kansai (1) trainer of ids 0..99 the starting horses go to: the best
// score, else trainer 0 or 50.
uint32_t FindStartingTrainer(uint32_t region);
// The horse made the player's and readied: abilities raised, the trainer, a managed slot (reset),
// and for the 4-year-old its next race planned.
void PrepareStartingHorse(uint32_t horse, uint32_t trainer, bool planNextRace);

// What the neighbour asks for one of its mares.
uint32_t OpeningBroodmarePrice(uint32_t mare);
// The mares the neighbour farm offers (up to five, the rest 2310); their number.
uint32_t MakeOpeningBroodmareOffer(uint32_t farm, uint16_t* offer);
// The mare bought at its opening price, asked first; 1 when bought.
int BuyOpeningBroodmare(uint32_t mare);
// The list over the first n mares of the offer, each browsed in its window with the buy command,
// until a mare is bought or the list is closed.
void ShowOpeningBroodmareList(uint32_t n, const uint16_t* offer);
