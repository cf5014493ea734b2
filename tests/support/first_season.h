// The first season of a new game against its calendar: which held races ran without a field,
// which racing horses waited long for a plan, and how many records the season broke. A headless
// run watches it through its phase hook; the world's tests and frlsimulate read the figures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/turn_loop.h"

// A race the calendar holds every year: its code (age 3), its week and its meeting kind.
struct HeldRace {
    uint16_t code;
    uint32_t week, kind;
};
std::vector<HeldRace> ListHeldRaces();

// A held race of a year that has no result: too few runners came.
struct UnfilledRace {
    uint16_t code;  // age 3
    uint32_t race, week, kind, raceClass, ageCondition;
    std::string Text() const;
};
// The held races of the year `yearsAgo` ago (1 after a year's run) without a result.
std::vector<UnfilledRace> ListUnfilledRaces(uint32_t yearsAgo);

// The races the rules of a season (the first, and every later one) leave without a field, each
// with the reason: those that the season's horses cannot reach; the others must run.
struct ExpectedGap {
    const char* why;
    bool (*covers)(const UnfilledRace& race);
};
const std::vector<ExpectedGap>& FirstSeasonGaps();
// The unfilled races that no gap explains.
std::vector<UnfilledRace> UnexplainedGaps(const std::vector<UnfilledRace>& unfilled);
// Why the race ran without a field: the reason of the gap that covers it, else "unexplained".
const char* GapReason(const UnfilledRace& race);

class SeasonWatch {
public:
    // After each phase: after the weekly turn every racing horse of the detailed table (in its
    // stable, not resting) without a plan waits a week more; the records are compared after
    // each race day.
    void AfterPhase(TurnPhase phase);
    // The horses that waited more than `weeks` weeks in a row for a plan, with the wait.
    std::vector<std::string> LongWaits(uint32_t weeks) const;
    uint32_t courseRecords = 0, nationalRecords = 0;

private:
    std::vector<uint32_t> waiting_, longest_;
    std::vector<uint8_t> records_;
};
