// The steps after the player's turn: underfilled races cancelled, the week's lists emptied.
#pragma once

void RunWeeklyHooks();
