// The benchmarks of the race display's parts: a race of the built world on a Sunday of May, set up
// as a race day sets it up, with the field the benchmark asks for.
#pragma once

#include <cstdint>

#include "database/game_state.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "support/race_fixtures.h"
#include "support/simulate_years.h"

// The world once (later calls reuse it); false when the world files were refused or no race of
// this weekend has the field.
inline bool SetUpWorldRaceForBench(uint32_t field)
{
    if (!StartSimulationWorld() || !ReadWorldForRaces()) return false;
    SetCurrentPeriod(5);
    SetCurrentWeek(1);
    SetWeekPhase(2);
    const uint16_t code = PickWorldRace(0, field);
    return SetUpWorldRace(code, 2, 0, 1) >= field;
}

// The race of `field` set up once for the program, then `prepare` run on it (its scene, its
// graphics); later calls answer as the first did.
template <typename Prepare>
bool PrepareWorldRaceOnce(uint32_t field, Prepare&& prepare)
{
    static int ready = -1;
    if (ready < 0) {
        ready = 0;
        if (SetUpWorldRaceForBench(field)) {
            prepare();
            ready = 1;
        }
    }
    return ready;
}
