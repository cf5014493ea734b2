// Standing in until the effect chain of the births can be run without a foal: the parents' mean
// abilities, ratings moved by the mean speed, no risk; the line standing and the line variety as
// the full forecast gives them. It draws no random number.
#include "breeding/foal_forecast.h"

#include <algorithm>

#include "database/broodmares.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"

namespace {

constexpr uint32_t kDistinctRootLines = 6;

// 1 when the stallion's line holds above 9 percent of the mare's area (by share or by its part
// of the area's stallions), 2 when either is at most 1 percent; 2 wins when both hold.
uint32_t LineStanding(uint32_t line, uint32_t area)
{
    const uint32_t share = GetSireLineShare(area, line);
    const uint32_t stallions = GetSireLineStallionCount(area, line) * 100, whole = GetRegionStallionCount(area);
    if (share <= 1 || stallions <= whole) return 2;
    if (share > 9 || stallions > 9 * whole) return 1;
    return 0;
}

}  // namespace

uint32_t& ForecastFoalCalls()
{
    static uint32_t calls = 0;
    return calls;
}

void ForecastFoal(MatingForecast& forecast, uint32_t stallion, uint32_t mare, const uint16_t* foal30,
                  const CommonAncestorList*)
{
    ++ForecastFoalCalls();
    forecast.risk = 0;
    const uint32_t speed = (GetStallionSpeed(stallion) + GetBroodmareSpeed(mare)) / 2;
    forecast.speed = speed;
    forecast.stamina = (GetStallionStamina(stallion) + GetBroodmareStamina(mare)) / 2;
    const int32_t rating = std::clamp(5 + (int32_t(speed) - 60) / 5, 0, 10);
    forecast.rating1 = forecast.rating2 = uint32_t(rating);
    forecast.lineStanding = LineStanding(GetStallionSireLine(stallion), BroodmareFarmArea(mare));
    forecast.lineVariety = CountAncestorRootLines(foal30) >= kDistinctRootLines ? 1 : 0;
}
