/*
 * Writes facilities 1 to 5 onto a farm's default spots; layouts above 13 leave the farm unchanged.
 */
#include "ui/farm_places.h"

#include "database/farms.h"

void AssignDefaultFarmSpots(uint32_t farm, int32_t place)
{
    const uint32_t p = place < 0 ? GetFarmScenery(farm) : uint32_t(place);
    if (p >= kFarmPlaces) return;
    for (uint32_t i = 0; i < kPlaceBasicFacilities; ++i)
        SetFarmSpotFacility(farm, kFarmPlaceTable[p].defaultSpot[i], i + 1);
}
