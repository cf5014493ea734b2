// Runs whole game years (or weeks) headless on the built world and prints what the run ends
// with: the date, the random state, the hash of what a save would write, and per phase the
// calls and the CPU time.
//   frlsimulate [years] [--weeks n] [--player-horses n] [--checks] [--weekly] [--golden]
// --checks runs the season checks after the hooks and each race day and lists their failures
// (the exit status is then 3 when there were any); --weekly prints a line per week (entry
// candidates, races run, next-race choices, horses planned for a past race, random draws per
// phase); --golden prints only what the committed golden of the run keeps.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: frlsimulate [years 1..9999] [--weeks n] [--player-horses n] [--checks] [--weekly] [--golden]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    SimulationOptions options;
    bool weekly = false, golden = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--weeks") == 0 && hasValue) {
            options.weeks = uint32_t(std::strtoul(argv[++i], nullptr, 10));
            if (options.weeks < 1 || options.weeks > 520) return Usage();
        } else if (std::strcmp(a, "--player-horses") == 0 && hasValue) {
            options.playerHorses = uint32_t(std::strtoul(argv[++i], nullptr, 10));
            if (options.playerHorses > 36) return Usage();
        } else if (std::strcmp(a, "--checks") == 0) {
            options.checks = true;
        } else if (std::strcmp(a, "--weekly") == 0) {
            weekly = true;
        } else if (std::strcmp(a, "--golden") == 0) {
            golden = true;
        } else {
            const long years = std::strtol(a, nullptr, 10);
            if (years < 1 || years > 9999) return Usage();
            options.years = uint32_t(years);
        }
    }
    const SimulationResult r = Simulate(options);
    ResetFramework();
    if (!r.ran) {
        std::fprintf(stderr, "frlsimulate: no game could be started: build the default target first\n");
        return 1;
    }
    if (golden) {
        std::fputs(DescribeSimulation(r).c_str(), stdout);
        return 0;
    }
    std::printf("date         year %u, period %u, week %u, phase %u\n", r.year, r.period, r.week, r.phase);
    std::printf("random state 0x%08X\n", r.randomState);
    std::printf("save hash    0x%016llX\n", static_cast<unsigned long long>(r.hash));
    double total = 0;
    for (uint32_t k = 0; k < kTurnPhases; ++k) {
        std::printf("%-12s %8llu calls %10.3f s\n", TurnPhaseName(TurnPhase(k)),
                    static_cast<unsigned long long>(r.phases[k].calls), r.phases[k].seconds);
        total += r.phases[k].seconds;
    }
    std::printf("%-12s %14s %10.3f s\n", "phases", "", total);
    uint64_t races = 0, choices = 0;
    for (const WeekReport& w : r.weeks) races += w.racesRun, choices += w.choices;
    std::printf("races run %llu, next-race choices %llu\n", static_cast<unsigned long long>(races), static_cast<unsigned long long>(choices));
    if (weekly) {
        std::printf("year week candidates races choices past | draws: weekly turn, race days, hooks, month end, year end\n");
        for (const WeekReport& w : r.weeks) {
            std::printf("%4u %4u %10u %5u %7llu %4u |", w.year, w.weekIndex, w.candidates, w.racesRun,
                        static_cast<unsigned long long>(w.choices), w.pastPlans);
            for (uint32_t k = 0; k < kTurnPhases; ++k) std::printf(" %llu", static_cast<unsigned long long>(w.draws[k]));
            std::printf("\n");
        }
    }
    for (const std::string& s : r.screens) std::printf("shown: %s\n", s.c_str());
    if (!options.checks) return 0;
    for (const std::string& f : r.failures) std::printf("check failed: %s\n", f.c_str());
    std::printf("%zu checks failed\n", r.failures.size());
    return r.failures.empty() ? 0 : 3;
}
