// Overseas travel and the player's checks of next week.
#pragma once

void CheckPlayerNextWeek();
void MoveTravellingHorses();
