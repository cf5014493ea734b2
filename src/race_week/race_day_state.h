// The state of the race day that the events read: which races the day covers (the player's
// marks), the track of the covered meeting and, during Saturday's races abroad, the kinds the
// player travels to watch.
#pragma once

#include <cstdint>

struct RaceDayState {
    // Per meeting kind 0..5, bit n: race number n (0..14) is covered. During the Saturday races
    // abroad bits 0..2 of the first word are the attendance flags of kinds 3..5.
    uint16_t CoverageMasks[6] = {};
    // The covered meeting's track 0..67 (67 none).
    uint16_t Track = 67;

    // The track none; with full also the coverage and the attendance.
    void Reset(int full);
    int IsCovered(uint32_t kind, uint32_t number) const;
    void SetCovered(uint32_t kind, uint32_t number);
    // Kinds 3..5 only (others: 0, nothing).
    int IsAttended(uint32_t kind) const;
    void SetAttended(uint32_t kind);
};

extern RaceDayState g_RaceDayState;

// The day's coverage: the races the player is offered to follow, and the meeting's track.
void SelectRaceCoverage();
