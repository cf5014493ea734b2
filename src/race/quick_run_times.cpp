/*
 * Gives the two fixed parts of a run's time, both in tenths of a second and free of random draws,
 * for the caller to add together.
 */
#include "race/quick_run_times.h"

namespace {

// Tenths of a second by distance index: Japan turf, Japan dirt, turf abroad, dirt abroad.
constexpr uint16_t kQuickBaseTimes[28][4] = {
    {590, 605, 610, 600},     {620, 645, 650, 640},     {670, 695, 700, 680},     {740, 770, 765, 750},
    {800, 835, 820, 820},     {830, 855, 855, 855},     {880, 880, 885, 885},     {930, 955, 960, 960},
    {1010, 1055, 1050, 1050}, {1060, 1115, 1100, 1100}, {1090, 1145, 1130, 1130}, {1125, 1175, 1160, 1160},
    {1155, 1210, 1185, 1185}, {1185, 1240, 1215, 1215}, {1260, 1315, 1280, 1280}, {1310, 1375, 1350, 1350},
    {1385, 1435, 1420, 1420}, {1435, 1500, 1490, 1490}, {1505, 1555, 1555, 1555}, {1585, 1620, 1620, 1620},
    {1660, 1715, 1715, 1715}, {1750, 1805, 1805, 1805}, {1840, 1900, 1900, 1900}, {1900, 1955, 1955, 1955},
    {1965, 2010, 2020, 2010}, {2035, 2085, 2095, 2085}, {2245, 2300, 2310, 2300}, {2650, 2650, 2650, 2650},
};

}  // namespace

uint32_t QuickRunBaseTime(uint32_t distanceIndex, uint32_t surface, bool abroad)
{
    if (distanceIndex >= 28) return 0xFFFF;
    // Abroad picks the second pair of columns and the low bit of surface picks within it: index 3
    // on dirt abroad reads column 3, 750, or 75.0 seconds.
    return kQuickBaseTimes[distanceIndex][(abroad ? 2 : 0) + (surface & 1)];
}

uint32_t QuickRunAddition(uint32_t surface, uint32_t going, bool youngestAge, bool secondAge)
{
    static constexpr uint32_t kDirtGoing[4] = {6, 0, 3, 9};
    // Dirt is quickest at going 1, not 0, while turf slows by 3 a step.
    const uint32_t ground = surface ? kDirtGoing[going & 3] : 3u * going;
    // The youngest age wins if both flags are set. Turf at going 2 for the youngest adds 6 + 15 =
    // 21.
    return ground + (youngestAge ? 15 : secondAge ? 10 : 0);
}
