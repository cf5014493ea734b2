// The race days of the week: the race-week newspaper with the day's races.
#pragma once

#include <cstdint>

// Runs the current race day (phase 1 or 2).
void RunRaceNewspaper();
// The track 0..67 of the meeting the race day follows (67 none).
uint32_t GetNewspaperRaceTrack();
// The race set up, introduced by the advisor (its track and number, the player's runners), then
// the first talk of the race card that may come.
void ShowRaceIntroduction();
