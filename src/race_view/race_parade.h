// The parade before a top race and the winner's lap after it. Standing in until they are built:
// neither is shown; each records its call.
#pragma once

// Before the race: the parade, when the player agrees to it.
void RunRaceParade();
// After a race that ended clear of a photo: the player's winner's lap of honour.
void ShowWinnersLap();
