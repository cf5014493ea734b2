// The events whose modules are not built yet: each waits with a condition that never holds and
// a body that does nothing and leaves it not done, until its module replaces the pair.
#include "events/event_tables.h"

#define FURLONGA_PENDING_EVENT(name) \
    int32_t name##Condition() { return 0; } \
    int32_t name##Body() { return 0; }

// Group 7.
FURLONGA_PENDING_EVENT(TrainerFirstFriendship)
FURLONGA_PENDING_EVENT(TrainerLastWeekWin)
FURLONGA_PENDING_EVENT(TrainerDebutTalk)
FURLONGA_PENDING_EVENT(TrainerRaceThisWeek)
FURLONGA_PENDING_EVENT(TrainerJockeyIntroduction)
FURLONGA_PENDING_EVENT(TrainerHorseTalk)
FURLONGA_PENDING_EVENT(TrainerStableStar)
FURLONGA_PENDING_EVENT(TrainerYearStanding)
FURLONGA_PENDING_EVENT(TrainerSmallTalk)

// Group 8.
FURLONGA_PENDING_EVENT(ForeignFarmIntroduction)
FURLONGA_PENDING_EVENT(Owner36FarmTalk)
FURLONGA_PENDING_EVENT(Owner37FarmTalk)
FURLONGA_PENDING_EVENT(Organization2Introduction)
FURLONGA_PENDING_EVENT(Organization4Introduction)
FURLONGA_PENDING_EVENT(Organization3FirstTalk)
FURLONGA_PENDING_EVENT(Organization3SecondTalk)
FURLONGA_PENDING_EVENT(FarmManagerSmallTalk)

// Group 9.
FURLONGA_PENDING_EVENT(ClubProposal)
FURLONGA_PENDING_EVENT(OwnerTalk)
