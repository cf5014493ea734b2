// Runs whole game years (or weeks) headless on the built world and prints what the run ends
// with: the date, the random state, the hash of what a save would write, and per phase the
// calls and the CPU time, and inside them the events' and the year change's.
//   frlsimulate [years] [--weeks n] [--player-horses n] [--player-mares n] [--money-floor n]
//               [--checks] [--weekly] [--years-report] [--golden] [--season]
// --checks runs the season checks after the hooks and each race day and the live checks of the
// tables in their weeks and after each year end, lists their failures (the exit status is then
// 3 when there were any) and the checks that wait for later work; --weekly prints a line per
// week (entry candidates, races run, next-race choices, horses planned for a past race, random
// draws per phase); --years-report prints per year the births, promotions, retirements and new
// stock, the stallions and broodmares by state and region, the tables' occupancy, the free name
// words, the dangling sire references, the ownerless horses and those racing at 10, what the
// world could not make that year, the figures a player sees of the world's shape (the jockeys'
// age and riding, the trainers' skills, the stud fees, the crop's value, the sales' lots, the
// favourite's win rate, the races without a field) and the save's hash, then each table's peak
// and its trend over the second half, what the world could not make in all, and each figure's
// drift from the first year to the last; --golden prints only what the committed golden of the run keeps; --season
// prints for each year the held races that ran without a field with the reason the season's
// rules give (or "unexplained"), then the records the run's races broke and the horses that
// waited long for a plan.
// The player never plays, so his money only runs out: once the rescue years are over, the month
// end that finds none is his bankruptcy, which ends the game at a dialogue nobody answers. The
// money is therefore kept at 1 unless --money-floor says otherwise (0 lets him go bankrupt): it
// is topped up only at that month end, so a run that never reaches it is unchanged.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/first_season.h"
#include "support/framework_fixture.h"
#include "support/live_checks.h"
#include "support/simulate_years.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: frlsimulate [years 1..9999] [--weeks n] [--player-horses n] [--player-mares n] [--money-floor n] "
                         "[--checks] [--weekly] [--years-report] [--golden] [--season]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    SimulationOptions options;
    options.moneyFloor = 1;
    bool weekly = false, golden = false, yearsReport = false, season = false;
    SeasonWatch watch;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--weeks") == 0 && hasValue) {
            options.weeks = uint32_t(std::strtoul(argv[++i], nullptr, 10));
            if (options.weeks < 1 || options.weeks > 520) return Usage();
        } else if (std::strcmp(a, "--player-horses") == 0 && hasValue) {
            options.playerHorses = uint32_t(std::strtoul(argv[++i], nullptr, 10));
            if (options.playerHorses > 36) return Usage();
        } else if (std::strcmp(a, "--player-mares") == 0 && hasValue) {
            options.playerMares = uint32_t(std::strtoul(argv[++i], nullptr, 10));
            if (options.playerMares > 20) return Usage();
        } else if (std::strcmp(a, "--money-floor") == 0 && hasValue) {
            options.moneyFloor = uint32_t(std::strtoul(argv[++i], nullptr, 10));
            if (options.moneyFloor > 9999999) return Usage();
        } else if (std::strcmp(a, "--years-report") == 0) {
            yearsReport = true;
        } else if (std::strcmp(a, "--checks") == 0) {
            options.checks = true;
        } else if (std::strcmp(a, "--weekly") == 0) {
            weekly = true;
        } else if (std::strcmp(a, "--golden") == 0) {
            golden = true;
        } else if (std::strcmp(a, "--season") == 0) {
            season = true;
            options.afterPhase = [&watch](TurnPhase phase) { watch.AfterPhase(phase); };
        } else {
            const long years = std::strtol(a, nullptr, 10);
            if (years < 1 || years > 9999) return Usage();
            options.years = uint32_t(years);
        }
    }
    // The years' own hashes are printed only with the golden and the years' report.
    options.yearHashes = golden || yearsReport;
    const SimulationResult r = Simulate(options);
    ResetFramework();
    if (!r.ran) {
        std::fprintf(stderr, "frlsimulate: no game could be started: build the default target first\n");
        return 1;
    }
    if (golden) {
        std::fputs(DescribeSimulation(r).c_str(), stdout);
        // A run that stopped at a screen or broke a check is no golden.
        for (const std::string& s : r.screens) std::fprintf(stderr, "frlsimulate: shown: %s\n", s.c_str());
        for (const std::string& f : r.failures) std::fprintf(stderr, "frlsimulate: check failed: %s\n", f.c_str());
        return r.screens.empty() && r.failures.empty() ? 0 : 3;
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
    // Inside the phases above.
    std::printf("%-12s %8llu calls %10.3f s (inside the phases)\n", "events", static_cast<unsigned long long>(r.events.calls), r.events.seconds);
    std::printf("%-12s %8llu calls %10.3f s (inside the year end)\n", "year change", static_cast<unsigned long long>(r.yearChange.calls), r.yearChange.seconds);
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
    if (yearsReport) {
        for (const YearReport& y : r.years) std::fputs(DescribeYear(y).c_str(), stdout);
        std::fputs(DescribeTableTrends(r.years).c_str(), stdout);
    }
    if (options.moneyFloor) std::printf("money topped up at %u month ends\n", r.moneyTopUps);
    if (season) {
        for (const YearReport& y : r.years) {
            if (!y.figures.taken) continue;
            const std::vector<UnfilledRace>& unfilled = y.figures.unfilled;
            const std::vector<UnfilledRace> unexplained = UnexplainedGaps(unfilled);
            std::printf("year %u: %zu held races without a field, %zu of them not left so by the season's rules\n", y.year, unfilled.size(),
                        unexplained.size());
            for (const UnfilledRace& race : unfilled) std::printf("  %s: %s\n", race.Text().c_str(), GapReason(race));
        }
        std::printf("records broken: %u course, %u national\n", watch.courseRecords, watch.nationalRecords);
        const std::vector<std::string> waits = watch.LongWaits(12);
        std::printf("%zu racing horses waited more than 12 weeks for a plan\n", waits.size());
        for (size_t i = 0; i < waits.size() && i < 20; ++i) std::printf("  %s\n", waits[i].c_str());
    }
    for (const std::string& s : r.screens) std::printf("shown: %s\n", s.c_str());
    if (!options.checks) return 0;
    for (const LiveCheck& c : LiveChecks())
        if (c.waitingFor) std::printf("check skipped: %s (waits for \"%s\")\n", c.name, c.waitingFor);
    for (const std::string& f : r.failures) std::printf("check failed: %s\n", f.c_str());
    std::printf("%zu checks failed\n", r.failures.size());
    return r.failures.empty() ? 0 : 3;
}
