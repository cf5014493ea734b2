// The figures of the whole world that the running game's rules make: how much the race horses
// take after their parents, how the stallions' books follow their fees, how often a horse keeps
// its rider and how the jockeys' wins follow their abilities. Measured over the world the game
// has loaded (the riders' figures read the results archive too); the checks hold each to a floor
// and the generator's notes report them.
#pragma once

#include <string>
#include <vector>

// The correlation coefficient of paired values, 0 for fewer than two pairs or no spread.
double Correlation(const std::vector<double>& x, const std::vector<double>& y);

struct BreedingFigures {
    // Over the detailed race horses: speed and stamina against the sire's and the dam's.
    double speedSire = 0, speedDam = 0, staminaSire = 0, staminaDam = 0;
    // Over the young horses: the same against the sire's.
    double youngSpeedSire = 0;
    // Over the stallions at stud a year or more: the fee level against last spring's bookings.
    double feeBookings = 0;
    // Over the ranked stallions: the fee level against last year's ranking earnings.
    double feeEarnings = 0;
    // Over the active stallions past their first three years at stud: the fee level against
    // their speed, which their progeny's earnings follow.
    double feeSpeed = 0;
    // Over the active broodmares: quality (half the reputation she raced to) against speed, and
    // her price against her quality.
    double mareQualitySpeed = 0, marePriceQuality = 0;
};
BreedingFigures MeasureBreedingFigures();

struct RiderFigures {
    // Of today's raced domestic horses (those whose owners keep a rider): the share with a main
    // jockey; of their archived runs those ridden by the main jockey (the horses that have one),
    // those by the jockey of the run before (of the runs after a horse's first).
    double withMainJockey = 0, mainJockeyShare = 0, sameRiderShare = 0;
    // Over the detailed jockeys who rode last year: their three abilities against their wins.
    double abilityWins = 0;
    // Over the riding detailed jockeys: their three abilities against their age, as their seasons
    // grew them.
    double abilityAge = 0;
};
RiderFigures MeasureRiderFigures();

std::vector<std::string> DescribeWorldFigures(const BreedingFigures& b, const RiderFigures& r);
