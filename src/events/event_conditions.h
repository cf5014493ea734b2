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

// ---- Race tests of the conditions ----------------------------------------------------------------

// Years back of last week's results: 1 in January's first week (last week was last year's).
uint32_t LastWeekYearsBack();
// The horse's last race (its code valid) was run last week.
int RanLastWeek(uint32_t horse);
// It ran last week and won (place 0 in the results of last week's year).
int WonLastWeek(uint32_t horse);
// The RaceId of the horse's last race; 0xFFFF when it names none.
uint32_t LastRaceOf(uint32_t horse);
// The horse's next race (its code valid) is run this week.
int RunsThisWeek(uint32_t horse);
// The grade of a race code's race (0 when the code names no race).
int IsRaceCodeGraded(uint16_t code);
int IsRaceCodeG1(uint16_t code);
int IsRaceCodeG2OrG3(uint16_t code);

// ---- Persons -----------------------------------------------------------------------------------------

// True for every owner but the ordinary ones: 0..39 without the story owners 7, 11, 13, 23, 35.
int IsNotOrdinaryOwner(uint32_t owner);
// The ordinary owner of Kanto or Kansai the player is friendliest with (the first on ties); 239
// when the player is friends with none.
uint32_t FindBestOrdinaryFriend();
inline constexpr uint32_t kNoFriendOwner = 239;

// ---- Scores and lists --------------------------------------------------------------------------------

// 0..10 from the white markings: 3 for face markings 8..12, 5 for 13..16 and 18..20, none for
// the others; 5 more for four white legs, 3 for two or three.
uint32_t MarkingScore(uint32_t faceMarking, uint32_t whiteLegs);
uint32_t GetRaceHorseMarkingScore(uint32_t horse);
uint32_t GetFoalMarkingScore(uint32_t foal);
// The levels of the farm's nine facilities and its basic-facility scale, added up.
uint32_t GetFarmFacilityTotal(uint32_t farm);
// Last week's G2 and G3 races of the tenth races of the Kanto and Kansai weekends, the American
// races and the regional race, as codes of age 3; their number. Room for 20.
inline constexpr uint32_t kLastWeekG2G3Room = 20;
uint32_t ListLastWeekG2G3Races(uint16_t* codes);
