// Jockey booking: which jockeys may ride which race horses.
#pragma once

#include <cstdint>

// The jockey groups by the horse's id group: 0..2899 the detailed jockeys 0..239 and the guests
// (`guest` is the jockey's guest licence); 4500..8099 the domestic jockeys 0..299; 2900..3699 and
// 8100..8699 the American 300..329; 3700..4499 and 8700..9349 the European 330..359; 9350..9399
// the Oceanian 360..369; 9400..9999 the local tracks' 370..399.
constexpr bool JockeyGroupMayRide(uint32_t horse, uint32_t jockey, bool guest)
{
    auto in = [](uint32_t v, uint32_t first, uint32_t last) { return v >= first && v <= last; };
    if (horse < 2900) return jockey < 240 || (jockey < 400 && guest);
    if (in(horse, 4500, 8099)) return jockey < 300;
    if (in(horse, 2900, 3699) || in(horse, 8100, 8699)) return in(jockey, 300, 329);
    if (in(horse, 3700, 4499) || in(horse, 8700, 9349)) return in(jockey, 330, 359);
    if (in(horse, 9350, 9399)) return in(jockey, 360, 369);
    if (in(horse, 9400, 9999)) return in(jockey, 370, 399);
    return false;
}

// JockeyGroupMayRide with the jockey's own guest licence.
bool CanJockeyRideHorse(uint32_t horse, uint32_t jockey);
