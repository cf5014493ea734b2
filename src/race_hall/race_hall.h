// The race hall: custom, trial and versus races, reached from the title menu.
#pragma once

// Runs the race hall until the player goes back to the title.
void RunRaceHall();
