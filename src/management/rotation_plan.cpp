#include "management/rotation_plan.h"

#include "database/managed_horses.h"
#include "database/race_codes.h"

namespace {

constexpr uint32_t kTravelWeeks = 3;

// Weeks until the planned race counts, as the rest that the plan makes of them counts them.
int32_t WeeksAway(uint16_t code)
{
    return int32_t(WeeksUntilRaceCode(code)) - (IsRaceCodeOverseas(code) ? int32_t(kTravelWeeks) : 0);
}

}  // namespace

bool RotationPlanWithin(uint32_t slot, uint32_t weeks)
{
    if (slot >= kManagedHorseCount) return false;
    for (uint32_t k = 0; k < kManagedHorsePlanSize; ++k) {
        const uint16_t code = uint16_t(GetManagedHorsePlannedRace(slot, k));
        if (IsRaceCodeNone(code)) break;
        if (!IsRaceCodeRegular(code)) continue;
        // The plan is in date order: the first race beyond ends the search.
        return WeeksAway(code) <= int32_t(weeks);
    }
    return false;
}

void DropRotationPlanWithin(uint32_t slot, uint32_t weeks) { InsertRestIntoPlan(slot, weeks); }
