/*
 * Sums separate unsigned terms for one horse and one distance. Class earnings, the last prize and
 * the distance penalty are capped, and the subtractions are guarded so that none wraps below zero.
 * Horses with ids from 4500 up get no reputation or development points.
 */
#include "newspaper/race_prediction_score.h"

#include <algorithm>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"

uint32_t GetRacePredictionScore(uint32_t horse, uint32_t distance)
{
    constexpr uint32_t kDetailedEnd = 4500;
    uint32_t s = std::min<uint32_t>(GetRaceHorseCurrentClassEarnings(horse), 20000) / 100;
    // A good placing last time out, weighed by what the race was worth; abroad counts double.
    const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
    if (IsRaceCodeRegular(last) && IsRaceCodeValidWithAge(last)) {
        const uint32_t age = GetRaceHorseAge(horse), raceAge = GetRaceCodeAge(last);
        if (raceAge <= age) {
            const uint32_t p = FindResultPlace(last, horse, age - raceAge);
            if (p <= 4) {
                // Places count from 0, so a win weighs 5 and fifth place 1. A win worth the capped
                // 10000 adds 100 at home and 200 abroad.
                const uint32_t prize = std::min<uint32_t>(GetRacePrize(RaceCodeToIndex(last), 0), 10000);
                s += prize * (5 - p) / (IsRaceCodeOverseas(last) ? 250 : 500);
            }
        }
    }
    if (horse < kDetailedEnd) s += GetRaceHorseReputation(horse);
    s += 5 * GetRaceHorseSpeed(horse);
    if (horse < kDetailedEnd) {
        const uint32_t dev = GetRaceHorseDevelopment(horse);
        s += 3 * (2 * dev > 80 ? 2 * dev - 80 : 0);
    }
    const uint32_t c = GetRaceHorseBestDistance(horse), r = GetRaceHorseDistanceSpread(horse);
    const uint32_t lo = c > r ? c - r : 0, hi = c + r;
    if (distance == c) {
        s += 100;
    } else if (lo <= distance && distance <= hi) {
        s += 80;
    } else {
        const uint32_t g = distance < lo ? lo - distance : distance - hi;
        // Outside the suitable range a point is lost per 5 units of distance. With best 2000 and
        // spread 200, a race of 2500 is 300 beyond the range and adds 20; from 400 beyond it adds
        // nothing.
        s += g / 5 < 80 ? 80 - g / 5 : 0;
    }
    return s;
}
