// The race scene's race engine. The scene of the race display owns the one engine: the display,
// the commentary and the result board read the last simulated race from it.
#include "race/race_engine.h"

RaceEngine g_RaceEngine;
