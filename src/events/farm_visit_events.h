// The farm visit's events: the manager introduces a farm abroad, an owner who runs the farm
// talks, organisations are introduced, or the manager makes small talk about the farm's horses.
#pragma once

#include <cstdint>

// Last week's G1 winner bred at the farm (of several, the one in the lowest race code).
int FindFarmBredG1WinnerOfLastWeek(uint32_t farm, uint16_t* outHorse);
// The Hokkaido breeding farm with the most prize money (the first id on ties); 98 when none.
uint32_t FindTopEarningBreedingFarm();
// Last week's G1 winner sired by a stallion standing at the farm (races in code order).
int FindStationSireG1WinnerOfLastWeek(uint32_t farm, uint16_t* outHorse);
// The Hokkaido stallion with the most domestic earnings, when it stands at the farm.
int FindTopDomesticStallionAtFarm(uint32_t farm, uint16_t* outStallion);
// The three game goals are all achieved.
int AreAllGameGoalsAchieved();
// The race horse was bred at the farm the small talk is about.
uint32_t IsBredAtVisitedFarm(uint32_t horse);
uint32_t IsPlayerHorseBredAtVisitedFarm(uint32_t horse);
