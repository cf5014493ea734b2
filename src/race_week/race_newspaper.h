// The race days of the week: the race-week newspaper with the day's races.
#pragma once

#include <cstdint>

// Runs the current race day (phase 1 or 2).
void RunRaceNewspaper();
// The track 0..67 whose race-week pages the newspaper follows for the race being set up.
uint32_t GetNewspaperRaceTrack();
