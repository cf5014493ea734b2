// Each group's condition and body tables in slot order; the slots after a group's events are
// spare and hold null in both tables.
#include "events/event_tables.h"

#include "events/event_manager.h"

namespace {

#define FURLONGA_CONDITION(name) name##Condition,
#define FURLONGA_BODY(name) name##Body,
#define FURLONGA_GROUP_TABLES(g)                                                                         \
    constexpr EventFunction kGroup##g##Conditions[kEventGroupSlots[g]] = {                               \
        FURLONGA_EVENT_GROUP_##g(FURLONGA_CONDITION)};                                                    \
    constexpr EventFunction kGroup##g##Bodies[kEventGroupSlots[g]] = {FURLONGA_EVENT_GROUP_##g(FURLONGA_BODY)};

FURLONGA_GROUP_TABLES(1)
FURLONGA_GROUP_TABLES(2)
FURLONGA_GROUP_TABLES(3)
FURLONGA_GROUP_TABLES(4)
FURLONGA_GROUP_TABLES(5)
FURLONGA_GROUP_TABLES(7)
FURLONGA_GROUP_TABLES(8)
FURLONGA_GROUP_TABLES(9)

#undef FURLONGA_GROUP_TABLES
#undef FURLONGA_BODY
#undef FURLONGA_CONDITION

}  // namespace

EventGroupTables EventModuleTables(int32_t group)
{
    switch (group) {
    case 1: return {kGroup1Conditions, kGroup1Bodies};
    case 2: return {kGroup2Conditions, kGroup2Bodies};
    case 3: return {kGroup3Conditions, kGroup3Bodies};
    case 4: return {kGroup4Conditions, kGroup4Bodies};
    case 5: return {kGroup5Conditions, kGroup5Bodies};
    case 7: return {kGroup7Conditions, kGroup7Bodies};
    case 8: return {kGroup8Conditions, kGroup8Bodies};
    case 9: return {kGroup9Conditions, kGroup9Bodies};
    default: return {};  // groups 0 and 6 hold no events, group 10 only flags
    }
}
