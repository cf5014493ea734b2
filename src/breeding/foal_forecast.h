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
    // The six inputs, set before each forecast: the stallion's and the mare's side sums (their
    // weights are each + 1), a reserved sum (0), the factor scores of the sire's sire's sire and
    // of the dam's sire's sire, and those of all eight great-grandparents added.
    int32_t inputs[6] = {};
    // The inbreeding level 0..7: each point gives the foal a 15 percent chance of each of
    // several faults.
    uint32_t risk = 0;
    uint32_t speed = 0, stamina = 0;  // expected, 0..100
    uint32_t rating1 = 5, rating2 = 5;  // vigour and potential, 0..100
    // 0 ordinary, 1 the stallion's line is widespread in the mare's area, 2 rare there.
    uint32_t lineStanding = 0;
    // 1 when the foal's eight great-grandparents belong to six or more distinct root lines.
    uint32_t lineVariety = 0;
    uint32_t special = 0;    // the special combination 0..4
    uint32_t nickLevel = 0;  // 0..3: the dam, her dam and her dam's dam nick with the sire's line
    uint32_t damSire = 0;    // 1 when the dam's sire passes his factors on
    uint32_t sideWeights[2] = {};  // the sire's and the dam's
};

// Runs the births' effect chain for the pairing without making a foal: the record cleared
// (vigour and potential 5), the expected speed and stamina from the parents, then every effect
// with the special combinations always looked at. foal30 is the pairing's 30-entry ancestor
// array; crosses (may be null: then searched) its common ancestors. The caller sets the inputs
// first. It draws as a birth does, so two forecasts of one pair may differ.
void ForecastFoal(MatingForecast& forecast, uint32_t stallion, uint32_t mare, const uint16_t* foal30,
                  const CommonAncestorList* crosses);
// The calls made since the count was last cleared: the mating pass makes too many of them to
// record each.
uint32_t& ForecastFoalCalls();
