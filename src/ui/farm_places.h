// The fourteen layouts of the farm scene ("places"): for each of a farm's eleven map spots the
// kind of ground it is, and the spots where the basic buildings 1..5 stand. The scene draws a
// detailed farm by its layout (GetFarmScenery), and the world generator and its checker lay the
// world's farms out by the same table.
//
// Spot kinds: 0 the office, 1 the stable, 2 the pasture, 3 the slope course, 4 the track course,
// 5..12 free ground where the buildable facilities stand. Facility k + 1 (1 office, 2 stable,
// 3 pasture, 4 slope, 5 track course) stands on the place's spot of kind k.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFarmPlaces = 14;
inline constexpr uint32_t kPlaceSpots = 11;
inline constexpr uint32_t kPlaceBasicFacilities = 5;  // facilities 1..5 on default spots

struct FarmPlaceLayout {
    uint8_t spotKind[kPlaceSpots];
    uint8_t defaultSpot[kPlaceBasicFacilities];  // of facilities 1..5
};

inline constexpr FarmPlaceLayout kFarmPlaceTable[kFarmPlaces] = {
    {{3, 4, 6, 7, 2, 8, 1, 9, 10, 11, 0}, {10, 6, 4, 0, 1}},
    {{4, 5, 6, 7, 3, 2, 9, 1, 10, 11, 0}, {10, 7, 5, 4, 0}},
    {{2, 4, 6, 7, 3, 8, 8, 9, 1, 11, 0}, {10, 8, 0, 4, 1}},
    {{4, 5, 6, 7, 3, 2, 9, 1, 10, 11, 0}, {10, 7, 5, 4, 0}},
    {{4, 5, 6, 7, 2, 3, 9, 9, 1, 0, 12}, {9, 8, 4, 5, 0}},
    {{3, 5, 6, 7, 4, 2, 9, 1, 10, 0, 12}, {9, 7, 5, 0, 4}},
    {{3, 5, 6, 7, 4, 8, 1, 9, 2, 0, 12}, {9, 6, 8, 0, 4}},
    {{4, 5, 6, 7, 3, 2, 9, 9, 1, 11, 0}, {10, 8, 5, 4, 0}},
    {{3, 4, 6, 7, 2, 8, 0, 9, 10, 1, 12}, {6, 9, 4, 0, 1}},
    {{2, 4, 6, 7, 3, 8, 8, 9, 1, 11, 0}, {10, 8, 0, 4, 1}},
    {{4, 5, 6, 7, 2, 3, 9, 9, 1, 0, 12}, {9, 8, 4, 5, 0}},
    {{3, 5, 6, 7, 4, 2, 9, 1, 10, 0, 12}, {9, 7, 5, 0, 4}},
    {{3, 5, 6, 7, 4, 8, 1, 9, 2, 0, 12}, {9, 6, 8, 0, 4}},
    {{4, 5, 6, 7, 3, 2, 9, 9, 1, 11, 0}, {10, 8, 5, 4, 0}},
};

// The kind of the place's spot; 13 (none) for places above 13 or spots above 10.
constexpr uint32_t GetPlaceSpotKind(uint32_t place, uint32_t spot)
{
    return place < kFarmPlaces && spot < kPlaceSpots ? kFarmPlaceTable[place].spotKind[spot] : 13;
}

// Facilities 1, 2 and 5..11 may stand on a spot of kind 5..12.
constexpr bool IsFreeFacilitySpot(uint32_t place, uint32_t spot, uint32_t facility)
{
    const uint32_t kind = GetPlaceSpotKind(place, spot);
    const bool movable = facility == 1 || facility == 2 || (facility >= 5 && facility <= 11);
    return movable && kind >= 5 && kind <= 12;
}

// Facilities 1..5 onto the default spots of the place, or of the farm's own layout for place -1.
void AssignDefaultFarmSpots(uint32_t farm, int32_t place);
