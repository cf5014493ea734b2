// The settlement of a race of the weekly game: its result into the world.
#pragma once

// Works on the weekly race descriptor, runner field and outcome of the race just run.
void SettleRace();
