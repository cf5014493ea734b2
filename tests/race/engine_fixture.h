// The race engine's fixture: the race tests' small world with the fixture tracks and jockeys, on
// which the fixture races of the race hall's descriptor and field are set up and run.
#pragma once

#include <cstdint>

#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_lanes.h"
#include "race/runner_field.h"
#include "race_fixture.h"
#include "support/race_fixtures.h"

class EngineTest : public RaceTest {
protected:
    void AddRaces() override { SetFixtureTracks(calendar); }
    void SetUp() override
    {
        RaceTest::SetUp();
        SetFixtureJockeys();
    }

    static RaceEngine& E() { return g_RaceEngine; }
    static RaceKeyframe& F() { return *g_RaceEngine.CurFrame; }
    static RunnerFieldData& D() { return RunnerField::data; }
    // The fixture race (by name) set up and simulated.
    static void Run(const char* name)
    {
        SetUpFixtureRace(*FindFixtureRace(name));
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
    }
    // A fixture race like the named one over another distance, full or quick.
    static FixtureRace Like(const char* name, uint32_t distanceIndex, bool watched)
    {
        FixtureRace r = *FindFixtureRace(name);
        r.distanceIndex = distanceIndex;
        r.watched = watched;
        return r;
    }
};

// The draws the generator made from the state `from` to the state `to`; ~0 beyond 100,000.
inline uint32_t DrawsBetween(uint32_t from, uint32_t to)
{
    for (uint32_t k = 0, s = from; k < 100000; ++k, s = s * 1812433253u + 12345u)
        if (s == to) return k;
    return ~0u;
}
