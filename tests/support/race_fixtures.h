// Races of the tests' own for the race engine's tests, its goldens and the race tool: fixture
// tracks whose courses differ (directions, final-bend zones, a quirk course, straights), jockeys
// with riding abilities and skills, races of the race hall's custom descriptor and field built
// from a seed with cards drawn by a generator of the fixtures' own, races of the world the build
// wrote set up from entries of the horses that may run them, and the hash and the readable dump
// of the race just simulated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace world {
class RaceCalendar;
}

// ---- The fixture world ---------------------------------------------------------------------------

// The kinds of every track (by their id ranges) and the courses of the fixture tracks: track 4
// (Kanto) with a final bend on both surfaces, track 0 (Kansai) running the other way with a quirk
// course and a rated final stretch, tracks 30 and 40 (Europe) without and with a final bend.
void SetFixtureTracks(world::RaceCalendar& calendar);
// Jockeys 0..17 with riding abilities and special skills, on allocated jockey tables.
void SetFixtureJockeys();
// The fixture world alone, for a program of its own: the headless framework on a fresh folder,
// the jockey tables, the race horse tables and a calendar of the fixture tracks.
bool LoadFixtureRaceWorld();

// ---- Races of the race hall's descriptor and field -------------------------------------------

struct FixtureRace {
    const char* name;
    uint32_t track, surface, distanceIndex, going, weather, runners;
    bool watched;  // the full run; otherwise the quick run
    uint32_t seed;
};

inline constexpr uint32_t kFixtureRaceCount = 11;
extern const FixtureRace kFixtureRaces[kFixtureRaceCount];
// By name; null when there is none.
const FixtureRace* FindFixtureRace(const std::string& name);

// The custom descriptor's conditions, the custom field's runners with their cards, jockeys and
// weights drawn from the seed (cardSeed 0: the race's seed), prepared as the race hall prepares
// a race (seeded with the race's seed), the jockeys' skills on top.
void SetUpFixtureRace(const FixtureRace& race, uint64_t cardSeed = 0);
// Any conditions of the fixture tracks and any field of 5..18 runners, from the seed.
FixtureRace RandomFixtureRace(uint64_t seed);

// ---- Races of the built world ----------------------------------------------------------------------

// The built world's horses, results archive and records read into the allocated tables (the
// persons are the caller's), a new game's state of the third year and no entries yet. False when
// the horses were refused.
bool ReadWorldForRaces();
// Sets the date to the race's week and day, enters the horses that may run it (those that
// planned it first) with their jockeys, sets the race up from its slot and builds its field as
// the race day does; a seed other than 0 replaces the race's own. Returns the runner count; 0
// for a code that names no race.
uint32_t SetUpWorldRace(uint16_t code, uint32_t year, uint32_t seed, int watched);
// This weekend's race of the kind for at least `field` runners (Sunday's before Saturday's) with
// the most horses that may run it; kRaceCodeNone when there is none.
uint16_t PickWorldRace(uint32_t kind, uint32_t field);
// Enters the horses that may run them in every race of today's race day (Saturday with the races
// abroad and at the regional tracks), each horse in one race at most. Returns the day's races.
std::vector<uint16_t> FillRaceDay();

// ---- The race just simulated --------------------------------------------------------------------

// FNV-1a 64 over the completed keyframes (each runner's entries), the outcome, the runners'
// events and position groups and, after a full run, their crossing speeds.
uint64_t HashRace();
// The race as text: conditions, keyframes by position, the result and the events.
std::string DumpRace();
