// The farm scene's fourteen layouts: the basic buildings' default spots and the free ground of
// every layout, and their placing on a farm's map.
#include "ui/farm_places.h"

#include <gtest/gtest.h>

#include "database/farms.h"

namespace {

TEST(FarmPlaces, FacilityKPlusOneStandsOnTheSpotOfKindK)
{
    for (uint32_t place = 0; place < kFarmPlaces; ++place) {
        uint32_t free = 0;
        for (uint32_t spot = 0; spot < kPlaceSpots; ++spot) free += IsFreeFacilitySpot(place, spot, 6);
        // Room for each of the six buildable facilities 6..11.
        EXPECT_EQ(free, 6u) << place;
        for (uint32_t i = 0; i < kPlaceBasicFacilities; ++i)
            EXPECT_EQ(GetPlaceSpotKind(place, kFarmPlaceTable[place].defaultSpot[i]), i) << place << " facility " << i + 1;
    }
    EXPECT_EQ(GetPlaceSpotKind(14, 0), 13u);
    EXPECT_EQ(GetPlaceSpotKind(0, 11), 13u);
    // Facilities 1, 2 and 5..11 may move to free ground; 3, 4 and 12 never do.
    const uint32_t freeGround = 2;  // place 0, spot 2: kind 6
    for (uint32_t facility = 0; facility <= 12; ++facility)
        EXPECT_EQ(IsFreeFacilitySpot(0, freeGround, facility), facility == 1 || facility == 2 || (facility >= 5 && facility <= 11))
            << facility;
    EXPECT_FALSE(IsFreeFacilitySpot(0, 10, 6));  // the office's spot
}

TEST(FarmPlaces, TheDefaultSpotsOfAFarmsOwnLayoutOrAnother)
{
    AllocFarmTable();
    AllocFarmSubTable();
    SetFarmScenery(5, 8);
    SetFarmSpotFacility(5, 2, 9);
    AssignDefaultFarmSpots(5, -1);
    const uint32_t expected[11] = {4, 5, 9, 0, 3, 0, 1, 0, 0, 2, 0};  // layout 8: spots 6, 9, 4, 0, 1
    for (uint32_t spot = 0; spot < 11; ++spot) EXPECT_EQ(GetFarmSpotFacility(5, spot), expected[spot]) << spot;
    ClearFarmSpots(6);
    AssignDefaultFarmSpots(6, 1);  // layout 1: spots 10, 7, 5, 4, 0
    EXPECT_EQ(GetFarmSpotFacility(6, 10) * 10000 + GetFarmSpotFacility(6, 7) * 1000 + GetFarmSpotFacility(6, 5) * 100 +
                  GetFarmSpotFacility(6, 4) * 10 + GetFarmSpotFacility(6, 0),
              12345u);
    AssignDefaultFarmSpots(7, 14);  // no such layout
    AssignDefaultFarmSpots(60, 0);  // a short farm has no map
    for (uint32_t spot = 0; spot < 11; ++spot) EXPECT_EQ(GetFarmSpotFacility(7, spot), 0u) << spot;
    FreeFarmSubTable();
    FreeFarmTable();
}

}  // namespace
