// The weather of the week's race days in nine weather areas and the going it makes: the six
// domestic areas walk from a monthly start value over the weekend, with snow in winter and a
// drier June and July in area 0; the overseas areas draw once each.
#pragma once

#include <cstdint>

inline constexpr uint32_t kWeatherAreas = 9;
inline constexpr uint32_t kWeatherDays = 3;

// Fills the week's weather table; the draws follow the seed the weekly turn just set.
void WeatherAndGoing();
// One step of the walk: trend 0 falls, 1 wanders, 2 rises (0..3).
uint32_t StepWeather(uint32_t value, uint32_t trend);
