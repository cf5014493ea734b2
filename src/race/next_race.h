// The next-race choice: every race horse the player does not plan himself carries one planned
// next race, and this chooses it by rule. The horse is put into a category by age, class, prize
// money, distance range and surface; big-race horses follow their rotations, the others (and
// they when the rotation gives nothing) their category's strategy, foreign-trained horses their
// overseas group's; every search scores races by the room left in their fields
// (race_choice.h).
#pragma once

#include <cstdint>

// Chooses the horse's next race and stores it (SetRaceHorseNextRace keeps the declared counts
// and this week's entries in step). With the soon flag an early race is asked for and big-race
// horses skip their rotations.
void ChooseNextRace(uint32_t horse, uint32_t soon);
// After the horse ran the race (a RaceId) and finished in the place (0-based): the player's
// horse moves on in its plan; a foreign or foreign-bred horse may be sent on to a big race;
// every other horse chooses anew.
void ChooseRaceAfterRun(uint32_t race, uint32_t horse, uint32_t place);
// The race the rules choose for the horse, without storing it.
uint16_t ChooseDomesticNextRace(uint32_t horse, uint32_t soon);
uint16_t ChooseForeignNextRace(uint32_t horse);
// The choices ChooseNextRace has made since the program started (what the headless runs and
// the benchmarks count).
uint64_t GetNextRaceChoiceCount();
