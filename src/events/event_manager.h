// The event manager: the groups of condition and body functions of the game's events.
#pragma once

#include <cstdint>

// Start-up's set-up of the one event manager: each group's first done flag, then a reset.
// Stands in, recording its call, until the event manager exists.
void SetUpEventManager();

inline constexpr uint32_t kEventGroups = 11;
// Slots of groups 0..10; a group's done flags follow those of the groups before it.
inline constexpr uint8_t kEventGroupSlots[kEventGroups] = {12, 160, 95, 24, 8, 48, 8, 12, 12, 12, 32};

// What the game flow asks of the event manager. The done flags are the game state's; the rest
// stands in, recording its calls, until the events exist: no group holds an event yet, so
// nothing is found or run.
class EventManager {
public:
    // The owner-visit events' flag of the week: set when the club proposal was shown this week.
    uint32_t OwnerTalkWeekFlag = 0;

    // The rival owners' horse lists, for every new or loaded game.
    void BuildCandidateLists();
    // The eleven weekly flags, cleared by each weekly turn.
    void ClearWeekFlags();
    // Every eligible event of the group from the slot on, in slot order.
    int32_t RunEventsFrom(int32_t group, int32_t slot);
    // The first eligible event of the group, -1 when none.
    int32_t FindEligibleEvent(int32_t group, int32_t slot);
    void RunEventBody(int32_t group, int32_t slot);

    // The done flag of event (group, slot); 0 and nothing for a slot outside its group.
    int IsEventDone(int32_t group, int32_t slot) const;
    void SetEventDone(int32_t group, int32_t slot, int value);
};

extern EventManager g_EventManager;
