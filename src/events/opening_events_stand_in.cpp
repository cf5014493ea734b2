// Standing in until the opening events of a new game are built: the eight weeks of the first
// months whose done flags other features read (the weekly facilities step, the broodmare
// window's buy command, the facilities menu, automatic advance) become done at their dates
// without a word, and the farm manager's introduction puts the manager of the player's farm in
// charge as the introduction would.
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "events/event_tables.h"

namespace {

bool IsDate(uint32_t month, uint32_t week) { return GetCurrentMonth() == month && GetCurrentWeekOfMonth() == week; }

// The manager who takes the player's farm, by the farm's location.
constexpr uint32_t kManagerByLocation[7] = {0, 1, 0, 2, 1, 4, 4};
constexpr uint32_t kManagerFriendship = 50;

}  // namespace

// January's first week, the date of the rivals' new lists: one condition for both.
int32_t NeighbouringFarmCondition() { return RivalListsOfTheYearCondition(); }
int32_t NeighbouringFarmBody() { return 1; }

int32_t FarmManagerIntroductionCondition() { return IsDate(0, 1); }
int32_t FarmManagerIntroductionBody()
{
    const uint32_t location = GetFarmLocation(kPlayerFarm);
    const uint32_t manager = kManagerByLocation[location < 7 ? location : 0];
    SetFarmManager(kPlayerFarm, manager);
    AddFarmManagerStanding(manager, kManagerFriendship);
    return 1;
}

int32_t StartingHorsesCondition() { return IsDate(0, 2); }
int32_t StartingHorsesBody() { return 1; }

int32_t FirstDepartureCondition() { return IsDate(0, 3); }
int32_t FirstDepartureBody() { return 1; }

int32_t NeighbourVisitCondition() { return IsDate(1, 0); }
int32_t NeighbourVisitBody() { return 1; }

int32_t FirstBroodmareCondition() { return IsDate(1, 1); }
int32_t FirstBroodmareBody() { return 1; }

int32_t FacilitiesAdviceCondition() { return IsDate(1, 2); }
int32_t FacilitiesAdviceBody() { return 1; }

int32_t FirstSummerCondition() { return IsDate(6, 0); }
int32_t FirstSummerBody() { return 1; }
