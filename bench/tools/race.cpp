// Runs one race and prints its outcome and hash: a fixture race of the tests (on their fixture
// tracks and jockeys), or a race of the world the build wrote by race code and year, entered
// with the horses that may run it and built as the race day builds it.
//   frlrace fixture <name> [seed] [--dump]
//   frlrace fixtures
//   frlrace sweep <count> [first seed]
//   frlrace world <race code> <year> [seed] [--watched] [--dump]
// A seed replaces the race's own; 0 keeps it. The sweep runs `count` random fixture races (any
// track, distance, going, weather and field of 5..18 runners), each once in full and once quick,
// and prints one hash of them all: a change meant to keep every race the same must keep it.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../built_world.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "support/framework_fixture.h"
#include "support/race_fixtures.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: frlrace fixture <name> [seed] [--dump]\n"
                 "       frlrace fixtures\n"
                 "       frlrace sweep <count> [first seed]\n"
                 "       frlrace world <race code> <year> [seed] [--watched] [--dump]\n");
    return 2;
}

// A whole number of at most `max` in decimal, or in hex with 0x; false for anything else.
bool ParseNumber(const std::string& text, uint32_t max, uint32_t& value)
{
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (errno || !end || *end || v > max) return false;
    value = uint32_t(v);
    return true;
}

// The argument as a number, or a message and false.
bool NumberArgument(const char* what, const std::string& text, uint32_t max, uint32_t& value)
{
    if (ParseNumber(text, max, value)) return true;
    std::fprintf(stderr, "frlrace: the %s '%s' is not a number from 0 to %u\n", what, text.c_str(), max);
    return false;
}

void PrintOutcome(bool dump)
{
    if (dump) {
        std::fputs(DumpRace().c_str(), stdout);
    } else {
        const RaceOutcome& o = g_RaceOutcome;
        for (uint32_t p = 0; p < RunnerField::data.RunnerCount; ++p)
            std::printf("%2u. runner %2u  %u.%u s  margin %u\n", p + 1, o.OutcomeOrder[p] + 1u, o.OutcomeTimes[p] / 10, o.OutcomeTimes[p] % 10,
                        o.OutcomeMargins[p]);
        std::printf("pace class %u  records %u  keyframes %u\n", o.OutcomePaceClass, o.RecordFlags, g_RaceEngine.KeyframeCount);
    }
    std::printf("hash 0x%016" PRIX64 "\n", HashRace());
}

uint32_t RunFixture(const FixtureRace& race, uint32_t seed)
{
    FixtureRace r = race;
    if (seed) r.seed = seed;
    SetUpFixtureRace(r, race.seed);
    RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
    return r.seed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    bool dump = false, watched = false;
    std::string words[4];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--dump")) dump = true;
        else if (!std::strcmp(argv[i], "--watched")) watched = true;
        else if (count < 4) words[count++] = argv[i];
        else return Usage();
    }
    const std::string mode = words[0];
    if (mode == "sweep") {
        uint32_t races = 0, first = 0;
        if (!NumberArgument("count", words[1], 0xFFFFFFFFu, races)) return 2;
        if (!words[2].empty() && !NumberArgument("first seed", words[2], 0xFFFFFFFFu, first)) return 2;
        if (races == 0) return Usage();
        if (!LoadFixtureRaceWorld()) {
            std::fprintf(stderr, "frlrace: the fixture world could not be loaded\n");
            return 1;
        }
        uint64_t hash = 0xCBF29CE484222325ull;
        for (uint64_t k = first; k < uint64_t(first) + races; ++k)
            for (const bool full : {true, false}) {
                FixtureRace r = RandomFixtureRace(k);
                r.watched = full;
                SetUpFixtureRace(r);
                RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
                hash = (hash ^ HashRace()) * 0x100000001B3ull;
            }
        std::printf("%" PRIu32 " races from seed %" PRIu32 ": hash 0x%016" PRIX64 "\n", races, first, hash);
        ResetFramework();
        return 0;
    }
    if (mode == "fixtures" || mode == "fixture") {
        const FixtureRace* race = mode == "fixture" ? FindFixtureRace(words[1]) : nullptr;
        if (mode == "fixture" && !race) {
            std::fprintf(stderr, "frlrace: no fixture race '%s'\n", words[1].c_str());
            return 2;
        }
        if (!LoadFixtureRaceWorld()) {
            std::fprintf(stderr, "frlrace: the fixture world could not be loaded\n");
            return 1;
        }
        if (mode == "fixture" && count > 3) return Usage();
        if (mode == "fixtures" && count > 1) return Usage();
        uint32_t seed = 0;
        if (count > 2 && !NumberArgument("seed", words[2], 0xFFFFFFFFu, seed)) return 2;
        if (race) {
            RunFixture(*race, seed);
            PrintOutcome(dump);
        } else {
            for (const FixtureRace& r : kFixtureRaces) {
                RunFixture(r, 0);
                std::printf("%-16s 0x%016" PRIX64 "\n", r.name, HashRace());
            }
        }
        ResetFramework();
        return 0;
    }
    if (mode != "world" || count < 3) return Usage();
    uint32_t code = 0, year = 0, seed = 0;
    if (!NumberArgument("race code", words[1], 0xFFFF, code) || !NumberArgument("year", words[2], 9999, year) ||
        (count > 3 && !NumberArgument("seed", words[3], 0xFFFFFFFFu, seed)))
        return 2;
    if (!LoadBuiltRaceWorld()) {
        std::fprintf(stderr, "frlrace: the world files were refused: build the default target first\n");
        return 1;
    }
    if (!IsRaceCodeValid(uint16_t(code)) || RaceCodeToIndex(uint16_t(code)) == kRaceIdNone) {
        std::fprintf(stderr, "frlrace: 0x%04X names no race of the calendar\n", code);
        return 2;
    }
    const uint32_t runners = SetUpWorldRace(uint16_t(code), year, seed, watched);
    std::printf("race %u 0x%04X: %u runners, seed %u\n", RaceDescriptor::conditions.RaceIndex, code, runners, RaceDescriptor::conditions.Seed);
    if (runners < kMinRunnersToRun) {
        std::fprintf(stderr, "frlrace: too few runners to run (%u, at least %u are needed)\n", runners, kMinRunnersToRun);
        return 1;
    }
    // Run as the race day runs it, without showing it.
    g_GameRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    PrintOutcome(dump);
    return 0;
}
