// The shape of the initial world's race horses, shared by their stage (race_horses.cpp) and the
// world checker, which asserts the bands.
#pragma once

#include <cstdint>

#include "database/race_horses.h"
#include "world_writer.h"

namespace world {

// Cohorts of ages 3, 4, ...: 0..2899 (about 2,300 horses, none older than 8, the last age that
// races) and each foreign range (about 480, nearly half of them three-year-olds: a spring's crop
// abroad is 250 foals, a few of them sold to Japan). The stage draws each within 5 %.
inline constexpr uint32_t kDomesticCohorts[6] = {700, 700, 500, 300, 100, 20};
inline constexpr uint32_t kForeignCohorts[5] = {215, 130, 70, 40, 20};
// At most this many detailed domestic horses, whatever the cohorts' draws.
inline constexpr uint32_t kMaxDomesticHorses = 2400;
// The short horses 4500..9299 of one age (3..8) number this many at least and at most.
inline constexpr uint32_t kShortHorsesOfOneAge[2] = {700, 900};
// The detailed horses have at most this many whites and at least this share of greys.
inline constexpr uint32_t kMaxDetailedWhites = 20;
inline constexpr uint32_t kMinDetailedGreyPercent = 3;
// A detailed trainer of Kanto or Kansai trains at most this many horses.
inline constexpr uint32_t kMaxTrainerHorses = 41;

// A race horse's provisional career: the class the week-0 rules give, the earnings and the
// finishes (wins, seconds, thirds, others) on turf and dirt.
struct Career {
    uint32_t cls = 0;
    uint32_t classEarnings = 0, totalEarnings = 0;
    uint32_t turf[4] = {}, dirt[4] = {};

    uint32_t Starts() const
    {
        uint32_t n = 0;
        for (uint32_t k = 0; k < 4; ++k) n += turf[k] + dirt[k];
        return n;
    }
};

// The class band 3..6 of a horse of the age that ran z above the field (a four-year-old's 3 is
// a maiden without earnings, its 4 a winner of class 3, its 5 open).
constexpr uint32_t EarningsBandOf(uint32_t age, int32_t z)
{
    if (age == 4) return z <= 3 ? 3 : z <= 17 ? 4 : 5;
    return z <= 0 ? 3 : z <= 6 ? 4 : z <= 11 ? 5 : 6;
}

// Class earnings inside the band, so that ClassFromEarnings at week 0 gives the band's class.
inline uint32_t EarningsInBand(StageStream& s, uint32_t age, uint32_t band)
{
    struct Span {
        uint32_t low, high;
    };
    // Age 4: maiden, 500万下, open; age 5 (the three thresholds); age 6 and older.
    static constexpr Span kAge4[3] = {{0, 0}, {200, 500}, {510, 1500}};
    static constexpr Span kAge5[4] = {{0, 500}, {501, 900}, {901, 1600}, {1601, 4000}};
    static constexpr Span kOlder[4] = {{0, 1000}, {1001, 1800}, {1801, 3200}, {3201, 8000}};
    const Span sp = age == 4 ? kAge4[band - 3] : age == 5 ? kAge5[band - 3] : kOlder[band - 3];
    if (sp.low == 0 && (sp.high == 0 || s.Below(100) < 30)) return 0;
    return sp.low + s.Below(sp.high - sp.low + 1);
}

// The home region of a short horse of the id, which its owner and trainer share.
inline uint32_t ShortHorseRegion(StageStream& s, uint32_t id)
{
    if (id < 8100) return s.Below(2);
    if (id < 8700) return 2;
    if (id < 9300) return 3 + s.Below(3);
    if (id < 9350) return 6;
    if (id < 9400) return 7;
    return 8 + s.Below(14);
}

// The regions a short horse's owner and trainer may have.
constexpr bool IsShortHorseRegion(uint32_t id, uint32_t region)
{
    if (id < 8100) return region <= 1;
    if (id < 8700) return region == 2;
    if (id < 9300) return region >= 3 && region <= 5;
    if (id < 9350) return region == 6;
    if (id < 9400) return region == 7;
    return region >= 8 && region <= 21;
}

}  // namespace world
