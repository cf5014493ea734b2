/*
 * Turns the loaded world tables into paired samples and reduces each pair to one correlation or
 * share. The two measuring functions read through the database accessors and keep nothing between
 * calls, so the tables have to be loaded before either runs. Samples are gathered in step: each
 * accepted record pushes one value to every vector of its group, so index i means the same animal
 * or jockey in all of them. A filter therefore has to skip the whole record, not one value. The
 * last function only formats the two finished structs.
 */
#include "world/world_figures.h"

#include <cmath>
#include <cstdio>

#include "database/broodmares.h"
#include "database/foals.h"
#include "database/jockeys.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/stallions.h"

// Takes the means in a first pass and sums the deviations from them in a second. For x = 1, 2, 3
// and y = 2, 4, 6 the means are 2 and 4, sxy is 4, sxx 2 and syy 8, so the result is 4 / sqrt(16)
// = 1.
double Correlation(const std::vector<double>& x, const std::vector<double>& y)
{
    // The surplus of a longer vector is ignored, so neither is read past its end.
    const size_t n = std::min(x.size(), y.size());
    if (n < 2) return 0;
    double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i) mx += x[i], my += y[i];
    mx /= double(n), my /= double(n);
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // The sums need no division by n, as it would cancel out. A sample of equal values has no
    // spread and gives 0 here, where the division would give NaN.
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

BreedingFigures MeasureBreedingFigures()
{
    BreedingFigures f;
    std::vector<double> speed, stamina, sireSpeed, sireStamina, damSpeed, damStamina;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        const uint32_t sire = GetRaceHorseSire(h), dam = GetRaceHorseDam(h);
        // All six vectors take a value for each horse kept, so a horse missing either parent is
        // left out of both parents' figures.
        if (IsRaceHorseSlotFree(h) || IsStallionSlotFree(sire) || IsBroodmareSlotFree(dam)) continue;
        speed.push_back(GetRaceHorseSpeed(h));
        stamina.push_back(GetRaceHorseStamina(h));
        sireSpeed.push_back(GetStallionSpeed(sire));
        sireStamina.push_back(GetStallionStamina(sire));
        damSpeed.push_back(GetBroodmareSpeed(dam));
        damStamina.push_back(GetBroodmareStamina(dam));
    }
    f.speedSire = Correlation(speed, sireSpeed);
    f.speedDam = Correlation(speed, damSpeed);
    f.staminaSire = Correlation(stamina, sireStamina);
    f.staminaDam = Correlation(stamina, damStamina);
    std::vector<double> young, youngSire;
    for (uint32_t y = 0; y < kFoalCount; ++y)
        if (!IsFoalIdFree(y) && !IsStallionSlotFree(GetFoalSire(y))) {
            young.push_back(GetFoalSpeed(y));
            youngSire.push_back(GetStallionSpeed(GetFoalSire(y)));
        }
    f.youngSpeedSire = Correlation(young, youngSire);
    std::vector<double> fee, bookings, rankedFee, earnings;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        // This test and the ranking test below are independent: a stallion may enter both samples,
        // one or neither, which is why each has a fee vector of its own.
        if (GetStallionStudStatus(s) == 0 && GetStallionStudYears(s) >= 1) {
            fee.push_back(GetStallionFeeLevel(s));
            bookings.push_back(GetStallionMatingsThisSeason(s));
        }
        if (GetStallionRankHistory(s, 0) != 255) {
            rankedFee.push_back(GetStallionFeeLevel(s));
            earnings.push_back(GetStallionRankingEarnings(s));
        }
    }
    f.feeBookings = Correlation(fee, bookings);
    f.feeEarnings = Correlation(rankedFee, earnings);
    std::vector<double> settledFee, settledSpeed;
    // A pass of its own, as three years at stud are asked here against one for the bookings.
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) == 0 && GetStallionStudYears(s) >= 3) {
            settledFee.push_back(GetStallionFeeLevel(s));
            settledSpeed.push_back(GetStallionSpeed(s));
        }
    f.feeSpeed = Correlation(settledFee, settledSpeed);
    std::vector<double> quality, mareSpeed, price;
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && !IsBroodmareRetired(m)) {
            quality.push_back(GetBroodmareQuality(m));
            mareSpeed.push_back(GetBroodmareSpeed(m));
            price.push_back(GetBroodmarePrice(m));
        }
    f.mareQualitySpeed = Correlation(quality, mareSpeed);
    f.marePriceQuality = Correlation(price, quality);
    return f;
}

RiderFigures MeasureRiderFigures()
{
    RiderFigures f;
    uint64_t raced = 0, kept = 0, runs = 0, byMain = 0, follows = 0, same = 0;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h) || !IsDomesticHorseId(h)) continue;
        const uint32_t main = GetRaceHorseJockey(h);
        uint32_t newer = kJockeyNone, visited = 0;
        // Adjacent archived runs are compared through newer, which starts at none for each horse,
        // so its first visited run makes no pair. Riders A, A, B with main jockey A add 3 to runs,
        // 2 to byMain, 2 to follows and 1 to same.
        WalkHorseHistory(h, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
            // Returns before the jockey is looked up by place, so such a run counts in no share
            // and leaves newer as it was.
            if (place >= kResultPlaces) return 1;
            const uint32_t j = GetResultJockey(code, place, k);
            // The comma puts both counters under the condition: a horse without a main jockey adds
            // to neither.
            if (main < kJockeyNone) ++runs, byMain += j == main;
            if (newer != kJockeyNone) {
                ++follows;
                same += j == newer;
            }
            newer = j;
            return 0;
        }, &visited);
        // visited is filled in by the walk, so it can be read only after it. kept repeats the
        // condition of raced, which holds the share to 1 at most.
        raced += visited > 0;
        kept += visited > 0 && main < kJockeyNone;
    }
    f.withMainJockey = raced ? double(kept) / double(raced) : 0;
    f.mainJockeyShare = runs ? double(byMain) / double(runs) : 0;
    f.sameRiderShare = follows ? double(same) / double(follows) : 0;
    std::vector<double> ability, wins;
    for (uint32_t j = 0; j < kJockeyCount; ++j) {
        if (IsJockeyRetired(j) || GetJockeyRankHistory(j, 0) == kJockeyRankNone) continue;
        ability.push_back(GetJockeyAbility(j, 0) + GetJockeyAbility(j, 1) + GetJockeyAbility(j, 2));
        wins.push_back(g_JockeyTable.Get(j, FieldAt(kJockeyLastYearFinish, 2, 0)));
    }
    f.abilityWins = Correlation(ability, wins);
    // Unlike the sample above, this one also takes jockeys without a rank for last year, so the
    // abilities are gathered again.
    std::vector<double> riding, age;
    for (uint32_t j = 0; j < kJockeyCount; ++j)
        if (!IsJockeyRetired(j)) {
            riding.push_back(GetJockeyAbility(j, 0) + GetJockeyAbility(j, 1) + GetJockeyAbility(j, 2));
            age.push_back(GetJockeyAge(j));
        }
    f.abilityAge = Correlation(riding, age);
    return f;
}

// One buffer serves all the lines: push_back copies the text into a string before the next
// snprintf overwrites it. Text past 255 characters would be cut off.
std::vector<std::string> DescribeWorldFigures(const BreedingFigures& b, const RiderFigures& r)
{
    char line[256];
    std::vector<std::string> lines;
    std::snprintf(line, sizeof line, "speed and sire %.2f, speed and dam %.2f, stamina and sire %.2f, stamina and dam %.2f, young speed and sire %.2f",
                  b.speedSire, b.speedDam, b.staminaSire, b.staminaDam, b.youngSpeedSire);
    lines.push_back(line);
    std::snprintf(line, sizeof line, "fee and bookings %.2f, fee and ranking earnings %.2f, fee and speed %.2f", b.feeBookings, b.feeEarnings,
                  b.feeSpeed);
    lines.push_back(line);
    std::snprintf(line, sizeof line, "broodmares' quality and speed %.2f, price and quality %.2f", b.mareQualitySpeed, b.marePriceQuality);
    lines.push_back(line);
    // The shares are fractions, scaled here to percent: 0.853 prints as 85.3 %.
    std::snprintf(line, sizeof line,
                  "raced horses with a main jockey %.1f %%, their runs ridden by him %.1f %%, runs ridden by the jockey of the run before %.1f %%, jockeys' "
                  "abilities and wins %.2f, and age %.2f",
                  100 * r.withMainJockey, 100 * r.mainJockeyShare, 100 * r.sameRiderShare, r.abilityWins, r.abilityAge);
    lines.push_back(line);
    return lines;
}
