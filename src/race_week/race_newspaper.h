// The race days of the week: the race-week newspaper with the day's races.
#pragma once

// Runs the current race day (phase 1 or 2).
void RunRaceNewspaper();
