// Overseas travel: domestic horses leave three weeks before their overseas race and come home
// once no overseas race is planned any more; the player pays 1000 for each journey of his
// horses (with the month's travel costs) and is told, over the plain backdrop.
#pragma once

// The departures, then the returns, of the domestic detailed horses.
void MoveTravellingHorses();
