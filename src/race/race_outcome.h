// The published result of the last race run: the finishing order, places, times and margins and
// the records that fell. The simulation writes it; the result screens, the settlement, the
// commentary and the payouts read it.
#pragma once

#include <cstdint>

struct RaceOutcome {
    uint32_t OutcomePaceClass = 9;
    uint8_t OutcomeOrder[18] = {};   // runner at each place
    uint8_t OutcomePlaces[18] = {};  // place of each runner
    uint32_t OutcomeTimes[18] = {};  // tenths of a second, by place
    uint32_t OutcomeMargins[18] = {};  // margin codes, by place (place 0 has 0)
    uint8_t RecordFlags = 0;           // bit 0 course record, bit 1 national record
};

extern RaceOutcome g_RaceOutcome;
