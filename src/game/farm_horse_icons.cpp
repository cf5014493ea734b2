// The spot table and the paddock; the icons stand in, recording their placing, until they are
// built: none is placed.
#include "game/farm_horse_icons.h"

#include "database/stand_ins.h"
#include "game/home_screen.h"

Point FarmHorseSpot(uint32_t scenery, uint32_t point)
{
    if (scenery >= kFarmHorseSceneries || point >= kFarmHorseSpotPoints) return Point();
    const FarmHorsePoint& p = g_FarmHorseSpots[scenery][point];
    return Point(p.x, p.y);
}

void HomeScreen::PlaceFarmHorses()
{
    RecordStandInCall("HomeScreen::PlaceFarmHorses");
    for (uint32_t k = 0; k < kFarmHorseIconSlots; ++k) {
        mareIcons[k] = nullptr;
        foalIcons[k] = nullptr;
    }
}
