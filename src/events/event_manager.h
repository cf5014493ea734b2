// The event manager: the groups of condition and body functions of the game's events.
#pragma once

// Start-up's set-up of the one event manager: each group's first done flag, then a reset.
// Stands in, recording its call, until the event manager exists.
void SetUpEventManager();
