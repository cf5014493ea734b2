// A race horse's prospects for a race of a distance: class earnings, its last placing and the
// prize of that race, reputation, speed, development and how the distance suits it.
#pragma once

#include <cstdint>

// Higher is better.
uint32_t GetRacePredictionScore(uint32_t horse, uint32_t distance);
