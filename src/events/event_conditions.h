// What the conditions of several event groups share: the coat tests of the collectors' events,
// last week's G1 winner of an owner, and the three goal scenes.
#pragma once

#include <cstdint>

// Grey or white: coat colours 6..9.
int IsRaceHorseGreyOrWhite(uint32_t horse);
int IsStallionGreyOrWhite(uint32_t stallion);
int IsFoalGreyOrWhite(uint32_t foal);
int IsBroodmareGreyOrWhite(uint32_t mare);
// Dark bay, brown or black (1, 4, 5); chestnut or dark chestnut (2, 3).
int IsFoalDarkCoat(uint32_t foal);
int IsFoalChestnut(uint32_t foal);

// The owner's G1 winner (ids 0..2899, not retired) that won a G1 last week (with overseasOnly an
// American or European one): of up to 16 such horses the one whose race has the lowest code.
// 1 with the horse in outHorse; 0 and outHorse untouched when there is none.
int FindOwnerG1WinnerOfLastWeek(uint32_t owner, int overseasOnly, uint16_t* outHorse);

// Goal k's scene (0 all domestic G1 races won, 1 the main overseas G1 races, 2 the farm
// complete). As an event it leaves its last window and the screen's drawing suspended for the
// event's next screen; otherwise it fades its last window out.
void PlayGoalScene(int32_t k, int asEvent);
// The ending viewer's replay of an achieved goal's scene.
void ReplayGoalScene(int32_t k);
