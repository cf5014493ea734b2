/*
 * Draws the week's weather into the game state, then derives the turf and dirt going from it. One
 * twelve-step random walk serves all the domestic areas, so neighbouring areas and days move
 * together. Seasonal changes and the overseas draws follow, and the going comes last because it
 * reads the stored weather back. The draws come from the shared random sequence, so changing their
 * order or number changes the week.
 */
#include "game/weather.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/game_state.h"
#include "framework/random.h"

namespace {

// Cumulative percentages: the value is the first threshold above the draw (a table of rising
// thresholds; Dubai's 100 makes it always fine).
constexpr uint8_t kMonthThresholds[12][3] = {
    {70, 90, 95}, {70, 90, 95}, {70, 85, 93}, {80, 90, 95}, {80, 90, 95}, {50, 75, 88},
    {70, 80, 90}, {80, 85, 93}, {80, 85, 93}, {70, 80, 90}, {70, 80, 90}, {70, 90, 95},
};
constexpr uint8_t kTrendThresholds[2] = {30, 70};
constexpr uint8_t kSnowChance[6] = {100, 80, 60, 60, 60, 40};
// Areas 6, 7 and 8: America; Europe, Oceania and Hong Kong; Dubai, always fine.
constexpr uint8_t kOverseasThresholds[3][3] = {{70, 85, 93}, {60, 90, 95}, {100, 0, 0}};
// Going by the slot's weather d and the previous slot's e (both at most 3), and the choice.
constexpr uint8_t kGoing[4][4][2] = {
    {{0, 0}, {0, 0}, {0, 1}, {1, 1}},
    {{0, 0}, {0, 0}, {0, 1}, {1, 1}},
    {{0, 1}, {0, 1}, {1, 2}, {2, 3}},
    {{1, 2}, {1, 2}, {2, 3}, {3, 3}},
};
constexpr uint32_t kDomesticAreas = 6;
constexpr uint32_t kSnow = 4;
constexpr uint32_t kWalkLength = 12;

template <size_t N>
uint32_t ValueOfDraw(const uint8_t (&thresholds)[N], uint32_t r)
{
    // Under {70, 90, 95} a draw of 92 passes two thresholds and gives 2; a draw of 97 passes all
    // three and gives N, here 3.
    uint32_t n = 0;
    while (n < N && thresholds[n] <= r) ++n;
    return n;
}

}  // namespace

uint32_t StepWeather(uint32_t v, uint32_t trend)
{
    switch (trend) {
    case 0:
        // The chance is drawn before v is tested, so a value already at 0 still uses up one draw.
        return RandomChance(60) && v > 0 ? v - 1 : v;
    case 1:
        if (!RandomChance(20)) return v;
        if (RandomChance(50)) return v > 0 ? v - 1 : v;
        return std::min<uint32_t>(v + 1, 3);
    default:
        return RandomChance(60) ? std::min<uint32_t>(v + 1, 3) : v;
    }
}

void WeatherAndGoing()
{
    const uint32_t month = GetCurrentMonth();
    uint32_t walk[kWalkLength];
    walk[0] = ValueOfDraw(kMonthThresholds[month], RandomBelow(100));
    uint32_t trend = 1;
    for (uint32_t k = 1; k < kWalkLength; ++k) {
        if (k == 1 || k == 4 || k == 8) trend = ValueOfDraw(kTrendThresholds, RandomBelow(100));
        walk[k] = StepWeather(walk[k - 1], trend);
    }
    // The steps are dealt out three apart: area 2 gets steps 2, 5 and 8, and area 3 starts on step
    // 3, which is also the second slot of area 0.
    for (uint32_t a = 0; a < kDomesticAreas; ++a)
        for (uint32_t s = 0; s < kWeatherDays; ++s) SetAreaWeather(a, s, walk[a + 3 * s]);

    if (month == 0 || month == 1 || month == 11) {
        for (uint32_t a = 0; a < kDomesticAreas; ++a)
            for (uint32_t s = 0; s < kWeatherDays; ++s)
                if (GetAreaWeather(a, s) == 3 && RandomChance(kSnowChance[a])) SetAreaWeather(a, s, kSnow);
    } else if (month == 5 || month == 6) {
        for (uint32_t s = 0; s < kWeatherDays; ++s)
            if (GetAreaWeather(0, s) > 0 && RandomChance(50)) SetAreaWeather(0, s, GetAreaWeather(0, s) - 1);
    }

    for (uint32_t a = kDomesticAreas; a < kWeatherAreas; ++a) {
        const uint32_t weather = ValueOfDraw(kOverseasThresholds[a - kDomesticAreas], RandomBelow(100));
        for (uint32_t s = 0; s < kWeatherDays; ++s) SetAreaWeather(a, s, weather);
    }

    for (uint32_t a = 0; a < kWeatherAreas; ++a)
        for (uint32_t s = 0; s < kWeatherDays; ++s) {
            // Snow, 4, is cut to 3 to stay inside the table; the first slot has none before it and
            // is paired with itself.
            const uint32_t d = std::min<uint32_t>(3, GetAreaWeather(a, s));
            const uint32_t e = std::min<uint32_t>(3, GetAreaWeather(a, s > 0 ? s - 1 : 0));
            const uint8_t* g = kGoing[d][e];
            // A slot of 2 after a slot of 0 gives {0, 1}: turf takes 0 at 70 percent, dirt only at
            // 30.
            SetAreaTurfGoing(a, s, RandomChance(70) ? g[0] : g[1]);
            SetAreaDirtGoing(a, s, RandomChance(30) ? g[0] : g[1]);
        }
}
