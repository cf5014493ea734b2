/*
 * Holds the single shared instance of the last race's result.
 */
#include "race/race_outcome.h"

RaceOutcome g_RaceOutcome;
