// The breeding stock at the year change: old broodmares and stallions leave breeding and then the
// world, the best retiring fillies and colts enter it with a pedigree entry of their own, the
// sires are ranked and fees, reputations and mare prices follow the year's results.
#pragma once

#include <cstdint>

// ---- Broodmares ---------------------------------------------------------------------------------

uint32_t GetNewBroodmareScore(uint32_t horse);
// Race horse h becomes a broodmare (she stays a retired race horse, state 1, when no pedigree id
// or broodmare slot is free: the failure is counted).
void CreateBroodmareFromRaceHorse(uint32_t h, bool onOffer);
// The pedigree's lines, inbreeding and factors move the ability record's stamina and speed.
void AdjustAbilityByPedigree(uint32_t p, uint32_t ability);

// ---- Stallions ----------------------------------------------------------------------------------

// Stud status 2, both years-at-stud counters 0, the tree node marked.
void PensionStallion(uint32_t stallion);
uint32_t GetNewStallionScore(uint32_t horse);
// How many new stallions group g (0 Japan, 1 America, 2 Europe) takes with b active stallions.
uint32_t NewStallionCount(uint32_t g, uint32_t b);
// Race horse h becomes a stallion (it stays state 1 when no pedigree id or slot is free).
void CreateStallionFromRaceHorse(uint32_t h, bool onOffer);
// The stud farm of the region (0 Japan, 1 America, 2 Europe) with the fewest stallions and room
// (at most 9), ties by a draw; 98 for none.
uint32_t ChooseStudFarmInRegion(uint32_t region);
// The stallions of the list ranked by their ranking earnings: each gets its rank pushed into its
// history.
void RankStallions(uint32_t count, const uint16_t* stallions);

// ---- The player's farm manager on a horse the player asks about ---------------------------------

// A broodmare's worth by the manager's pedigree level (talk context 5) and her record (6).
void GetMareConditionComment(uint32_t mare);
void GetMareCareerComment(uint32_t mare);
// A stallion's fame and line (talk context 5) and his stud record (6).
void GetStallionFameComment(uint32_t stallion);
void GetStallionStudComment(uint32_t stallion);
// The message each says.
uint32_t MareConditionCommentId(uint32_t mare, uint32_t managerLevel);
uint32_t MareCareerCommentId(uint32_t mare);
uint32_t StallionFameCommentId(uint32_t stallion);
uint32_t StallionStudCommentId(uint32_t stallion);
