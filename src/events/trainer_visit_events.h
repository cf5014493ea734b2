// The trainer visit's talks and what they look up.
#pragma once

#include <cstdint>

// A G1 winner's standing in its stable: its total earnings.
uint32_t TrainerStarScore(uint32_t horse);
// The trainer's G1 winner (ids 0..2899, not retired, any owner) with the greatest earnings, the
// lower id on ties; 10001 when none.
uint32_t FindTrainerStar(uint32_t trainer);
// The trainer's place (from 1) by this year's wins among the Kanto and Kansai trainers 0..99; 0
// for a trainer outside that list.
uint32_t TrainerYearStandingOf(uint32_t trainer);
