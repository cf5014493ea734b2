// The forecast of a pairing: what the foal of a stallion and a mare is expected to be, without
// creating it. The stallion choice of the mating pass and the breeding screens read it.
#pragma once

#include <cstdint>

// The common ancestors of a pairing in the order found, each with its inbreeding value in
// hundredths of a percent; at most 15.
struct CommonAncestor {
    uint32_t value = 0;
    uint16_t id = 0;
};
struct CommonAncestorList {
    static constexpr uint32_t kCapacity = 15;
    uint32_t count = 0;
    CommonAncestor entries[kCapacity];
};

struct MatingForecast {
    // The six inputs, set before each forecast: the stallion's and the mare's factor totals,
    // a reserved sum (0), the stallion's and the mare's paternal scores, both grandparent scores.
    int32_t inputs[6] = {};
    // Each point of risk gives the foal a 15 percent chance of each of several faults.
    uint32_t risk = 0;
    uint32_t speed = 0, stamina = 0;  // 0..100
    uint32_t rating1 = 5, rating2 = 5;
    // 0 ordinary, 1 the stallion's line is widespread in the mare's area, 2 rare there.
    uint32_t lineStanding = 0;
    // 1 when the foal's eight great-grandparents belong to six or more distinct root lines.
    uint32_t lineVariety = 0;
};

// Fills the forecast's results for the pairing; foal30 is the pairing's 30-entry ancestor array,
// crosses (may be null) its common ancestors.
void ForecastFoal(MatingForecast& forecast, uint32_t stallion, uint32_t mare, const uint16_t* foal30,
                  const CommonAncestorList* crosses);
// The calls made since the count was last cleared: the mating pass makes too many of them to
// record each.
uint32_t& ForecastFoalCalls();
