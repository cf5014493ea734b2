// Runs whole game years headless on the built world and prints what the run ends with: the
// date, the random state, the hash of what a save would write, and per phase the calls and the
// wall time.
//   frlsimulate [years]   (default 1)
#include <cstdio>
#include <cstdlib>

#include "support/framework_fixture.h"
#include "support/simulate_years.h"

int main(int argc, char** argv)
{
    const long years = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    if (years < 1 || years > 9999) {
        std::fprintf(stderr, "usage: frlsimulate [years 1..9999]\n");
        return 2;
    }
    const SimulationResult r = SimulateYears(uint32_t(years));
    ResetFramework();
    if (!r.ran) {
        std::fprintf(stderr, "frlsimulate: no game could be started: build the default target first\n");
        return 1;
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
    return 0;
}
