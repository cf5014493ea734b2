// The steps of the year change that belong to the year end's other modules: the sire lines, the
// new broodmares and stallions, the season records and honours, the player's stud, the persons,
// the young horses that enter training and the career remarks.
#pragma once

#include <cstdint>

// Step 2: a strong male branch may found a new sire line, else a famous horse may be recorded.
void TryFoundSireLine();
// Step 5: the season's records of owners and farms.
void UpdateSeasonRecords();
// Step 8: the broodmares of 24 into the departing list (ended by 2310); those of 17 leave
// breeding; the others' yearly counters go on.
void AgeBroodmares(uint16_t* departing);
// Step 9: the stallions of 32 into the departing list (ended by 450); those of 24 are pensioned.
void AgeStallions(uint16_t* departing);
// Steps 10 and 11: the best retiring fillies and colts of the list become broodmares and
// stallions (retirement state 2).
void MakeNewBroodmares(const uint16_t* retiring);
void MakeNewStallions(const uint16_t* retiring);
// Steps 13 and 14: the player's great retired horses into the hall of fame; the lead pony.
void InductHallOfFameHorses();
void ChooseLeadPony();
// Step 15: the year's stud changes shown to the player.
void ShowYearEndStudLists();
// Step 16: which of the player's two-year-olds stay with the player.
void ChooseYoungHorsesToKeep();
// Steps 17 and 18: the stallions' ranking, fees and records; the broodmares' prices.
void UpdateStallionYear();
void UpdateBroodmarePrices();
// Steps 20 to 23: the player's new broodmares and stallions kept, placed or sold; the farm
// thinned to its capacity.
void OfferBroodmaresToPlayer();
void OfferStallionsToPlayer();
void ThinPlayerMares();
void ThinPlayerStallions();
// Step 25: jockeys, trainers, owners and farms ranked and renewed.
void RunYearChangePersons();
// Steps 26 and 27: the player's trainers for the young horses; every two-year-old into training.
void ChoosePlayerTrainers();
void AssignYoungHorseTrainers();
// Step 28: rival owners leave or are taken over.
void RetireRivalOwners();
// Step 34: the stallions' career remarks.
void ChooseCareerRemarks();
// Step 37: the manager of the player's farm gains rearing experience.
void GainRearingExperience();
