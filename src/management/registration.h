// A new game: the initial world and the player's registration.
#pragma once

// Loads the initial world and registers the player; 0 when the player cancelled, non-zero when
// a new game is ready.
int StartNewGame();

// The stand-in registration's answer (1 a registered player, 0 a cancel), for the tests of its
// callers until the registration exists.
void SetRegistrationStandInResult(int result);
