// The screen that places the player's horses with trainers (the home screen's command 161).
#pragma once

// May change the money: the caller redraws the date and money panel when it comes back.
void RunTrainerPlacement();
