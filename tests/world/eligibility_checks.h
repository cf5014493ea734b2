// The checks that the built world's horses can get into its races, through the game's own
// eligibility rules: the trials that send horses on to big races lie before them and fit them,
// the trials the designated races read hold races, foreign runners are admitted where they are
// invited, the generated horses find races all through the year as a new game sees them, and no
// open race's penalty puts more on them than an open handicap would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EligibilityFault {
    std::string check;
    std::string who;  // "race 572", "horse 12", "code 0xBE60"
    std::string detail;

    std::string Text() const;
};

// The calendar the game has loaded, held to the fixed tables of the eligibility rules.
std::vector<EligibilityFault> CheckEligibilityTables();

// The thinnest central race of a week: the fewest horses eligible (counted up to a bound).
struct ThinnestRace {
    uint32_t week = 0;
    uint16_t code = 0xFFFF;
    uint32_t eligible = 0;
};

// The loaded world's horses against the loaded calendar at week 0 of year 0: at least 5 horses
// for every central race (age-3 graded races aside), a race of its own circuit for every racing
// horse in every four-week period its circuit races at its age, and in every open race with a
// penalty rule at most the 64 kg of an open handicap on every horse it admits.
std::vector<EligibilityFault> CheckRacesThroughTheYear(std::vector<ThinnestRace>* thinnest = nullptr);
