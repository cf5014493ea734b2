// The persons at the year change: jockeys, trainers, owners and farms ranked for the year and
// renewed. Four detailed jockeys retire and four others start as rookies in a thirty-year
// rotation, the best stable jockeys may go freelance, trainers get their further jockeys, owners
// and farms are ranked with their fame and ratings moved, leaving rival owners hand their horses
// to others, and owners from owner files take the places of rival owners.
#pragma once

#include <cstdint>

// Working counts of the persons' pass; exposed so that the tests can set up their cases.
inline constexpr uint32_t kJockeyRotationIds = 240;
inline constexpr uint32_t kRolesTaken = 255;  // a stable jockey never takes a further role

// The first id of the jockeys that retire and that start as rookies in the game year.
uint32_t FirstRetiringJockey(uint32_t year);
uint32_t FirstRookieJockey(uint32_t year);

// The ranks (0-based, competition ranking) of `count` ids by their finishing counts: fewer
// unplaced first, then wins, seconds and thirds highest first; ranks[k] is the rank of ids[k]
// as given. `finish(id, k)` reads count k (wins, seconds, thirds, unplaced).
void RankByFinishes(const uint16_t* ids, uint32_t count, uint32_t (*finish)(uint32_t id, uint32_t k), uint8_t* ranks);

// Step 25: AnnounceLeavingRivals, RunJockeyYear, RunTrainerYear, RunOwnerYear, the farm ranking
// and the farm pass.
void RunYearChangePersons();
void AnnounceLeavingRivals();
void RunJockeyYear();
void RunTrainerYear();
void RunOwnerYear();
void RankFarms();

// The jockey year's pieces. This year's rank of a jockey as the jockey year found it (255 none).
uint32_t GetJockeyYearRank(uint32_t jockey);
void SetJockeyYearRank(uint32_t jockey, uint32_t rank);
void RetireJockey(uint32_t jockey);
// The trainers without a stable jockey in the order the jockey year lists them, with k; the
// rookie takes one of them of his region, else stays freelance.
void StartRookieJockey(uint32_t jockey, const uint16_t* trainers, uint32_t count, uint32_t k);
uint32_t ReleaseStableJockeys(uint16_t* jockeys, uint32_t count);
uint32_t GetJockeyMoveScore(uint32_t jockey);
void ReleaseStableJockey(uint32_t jockey);
void ShowJockeyNews(uint32_t jockey);
// The message ShowJockeyNews has the jockey say (a draw among the freelance ones).
uint32_t ChooseJockeyNewsMessage(uint32_t jockey);

// The trainer year's roles: each jockey's number of further-jockey places (kRolesTaken for a
// stable jockey), the jockeys in rank order, then the further places of one trainer filled.
void CountJockeyRoles();
uint32_t GetJockeyRoles(uint32_t jockey);
void SortJockeysByRank();
void AssignFurtherJockeys(uint32_t trainer);

// Step 28: leaving rivals dissolved, then owners of owner files taken over.
void RetireRivalOwners();
void FillDissolveCounts();
void DissolveRivalOwner(uint32_t owner);
void TakeOverImportedOwners();

// Step 37.
void GainRearingExperience();
