#include "events/event_manager.h"

#include "database/game_state.h"
#include "database/layer_hooks.h"
#include "database/stand_ins.h"

EventManager g_EventManager;

namespace {
// The done-flag number of (group, slot), -1 outside the groups.
int32_t DoneFlag(int32_t group, int32_t slot)
{
    if (group < 0 || uint32_t(group) >= kEventGroups || slot < 0 || slot >= kEventGroupSlots[group]) return -1;
    int32_t first = 0;
    for (int32_t g = 0; g < group; ++g) first += kEventGroupSlots[g];
    return first + slot;
}
}  // namespace

void SetUpEventManager() { RecordStandInCall("SetUpEventManager"); }

void EventManager::BuildCandidateLists() { RecordStandInCall("EventManager::BuildCandidateLists"); }
void EventManager::ClearWeekFlags() { RecordStandInCall("EventManager::ClearWeekFlags"); }

int32_t EventManager::RunEventsFrom(int32_t group, int32_t)
{
    RecordStandInCall("EventManager::RunEventsFrom", group);
    return 0;
}

int32_t EventManager::FindEligibleEvent(int32_t group, int32_t)
{
    RecordStandInCall("EventManager::FindEligibleEvent", group);
    return -1;
}

void EventManager::RunEventBody(int32_t group, int32_t slot)
{
    RecordStandInCall("EventManager::RunEventBody", group * 1000 + slot);
}

int EventManager::IsEventDone(int32_t group, int32_t slot) const
{
    const int32_t flag = DoneFlag(group, slot);
    return flag >= 0 && IsEventDoneFlag(uint32_t(flag));
}

void EventManager::SetEventDone(int32_t group, int32_t slot, int value)
{
    const int32_t flag = DoneFlag(group, slot);
    if (flag >= 0) SetEventDoneFlag(uint32_t(flag), value);
}
