// What the farm-life events share with their tests and with each other.
#pragma once

#include <cstdint>

// The backdrop window over the screen with the event picture of the farm.
void ShowFarmBackdrop(uint32_t picture);

// The party interested in the player's young horse, as a handler index: 0..5 the organisations
// (2, 5, 4, 1, 0, 3), drawn among those that take part; 6, 7, 8 owners 23, 13 and 7. -1 when
// nobody is.
int32_t ChooseFoalInterestHandler(uint32_t foal);
// Handler 0..8 shows the party's interest in the young horse over the yearling paddock; 1.
int32_t RunFoalInterestHandler(uint32_t index, uint32_t foal);
