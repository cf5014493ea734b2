// The event manager: the one place through which every scripted happening of the game is
// offered, run and remembered. An event is a pair of functions in a fixed slot of one of eleven
// groups: a condition (nonzero: it may happen now; it may leave what it found in the subject
// fields) and a body (it plays the event out; nonzero: finished for good, and its done flag is
// set). The done flags live in the game state, so they are saved; nothing else here is.
//
// Who runs which group, and how: the monthly step group 0 (all eligible), the weekly turn group
// 1 (all eligible, after clearing the week flags), the home turn group 2 (the first eligible,
// its body run when the player takes it up), the race days groups 3 (first eligible), 4 (slot 0
// tried) and 5 (its own loop over the slots), the trainer, farm and owner visits groups 7, 8 and
// 9 (all eligible; each visit's flag lets one run). Groups 0 and 6 hold no events; group 10 holds
// only 32 done flags that other features use as one-time flags.
#pragma once

#include <cstdint>

inline constexpr uint32_t kEventGroups = 11;
// Slots of groups 0..10; a group's done flags follow those of the groups before it.
inline constexpr uint8_t kEventGroupSlots[kEventGroups] = {12, 160, 95, 24, 8, 48, 8, 12, 12, 12, 32};
// The group whose slots are one-time flags of other features, never run.
inline constexpr int32_t kFlagEventGroup = 10;
// Done flags 0..422 are in use; the game state holds 480.
inline constexpr uint32_t kEventDoneFlagsUsed = 423;

inline constexpr uint32_t kEventWeekFlags = 11;
// The rival players' horse lists: owners 40..47, at most 256 horses each; 10001 marks an empty
// entry.
inline constexpr uint32_t kFirstRivalPlayer = 40;
inline constexpr uint32_t kRivalPlayers = 8;
inline constexpr uint32_t kRivalListLength = 256;
inline constexpr uint16_t kRivalListEmpty = 10001;
// The ranking work area: up to 2401 young horses with their values.
inline constexpr uint32_t kRankWorkLength = 2401;

// A condition or a body: no argument, a 32-bit result.
using EventFunction = int32_t (*)();

// One group's tables, slot k's condition and body at index k; the first null condition ends the
// group's events. A null table holds only nulls.
struct EventGroupTables {
    const EventFunction* conditions = nullptr;
    const EventFunction* bodies = nullptr;
};

// The first done-flag number of each group: the sums of the slot counts before it.
constexpr uint16_t FirstEventFlag(uint32_t group)
{
    uint16_t first = 0;
    for (uint32_t g = 0; g < group && g < kEventGroups; ++g) first += kEventGroupSlots[g];
    return first;
}

class EventManager {
public:
    EventManager();

    uint16_t FirstFlagIndex[kEventGroups];

    // The subject of the visit screen open or last opened; at most one is set (98, 222, 238 none).
    uint16_t VisitedFarm = 98;
    uint16_t VisitedTrainer = 222;
    uint16_t VisitedOwner = 238;
    // Families of events that may run only one member a week share a flag; the weekly turn
    // clears them.
    uint32_t WeekFlags[kEventWeekFlags] = {};
    // Cleared by each visit screen before its group runs; the group's bodies set them, so one
    // event runs a visit.
    uint32_t FarmVisitEventRan = 0;
    uint32_t TrainerVisitEventRan = 0;
    uint32_t OwnerVisitEventRan = 0;
    // The owner-visit events' flag of the week: set when the club proposal was shown this week.
    uint32_t OwnerTalkWeekFlag = 0;

    // Subject fields: what a condition found, for the body of the same event (the race-day
    // driver also writes the race-day owner and the after-race marker).
    uint16_t EventHorse = 10001;
    uint16_t EventHorse2 = 10001;
    uint16_t EventStallion = 450;
    uint16_t EventBroodmare = 2310;
    uint16_t EventFoal = 2400;
    uint16_t EventJockey = 401;
    uint16_t EventJockey2 = 401;
    uint16_t EventTrainer = 222;
    uint16_t RaceEventOwner = 238;
    uint16_t EventRaceId = 0xFFFF;
    // The second race abroad of the Saturday announcement and its runner's owner.
    uint16_t EventRaceId2 = 0xFFFF;
    uint16_t RaceEventOwner2 = 238;
    int32_t EventRank = 0;
    // The farm abroad the visited farm's manager introduces.
    uint16_t IntroducedFarm = 98;
    int32_t AfterRaceFirstEvent = 0;

    // The ranking work area: group-1 events rank young horses here, group-2 events read the top.
    uint16_t RankIds[kRankWorkLength] = {};
    uint32_t RankValues[kRankWorkLength] = {};
    uint32_t RankCount = 0;

    // List i holds the race horses of rival player 40 + i (as of the game's start or the first
    // week of the year), RivalHorseCounts[i] of them.
    uint16_t RivalHorseLists[kRivalPlayers][kRivalListLength];
    uint32_t RivalHorseCounts[kRivalPlayers] = {};

    // Start-up, once: the first flags of the groups, the visit subjects reset.
    void Init();
    void ResetSubjects();
    // One visit subject set, the other two reset.
    void SetVisitedFarm(uint32_t farm);
    void SetVisitedTrainer(uint32_t trainer);
    void SetVisitedOwner(uint32_t owner);

    // 1 for a group 0..10 and a slot below its count whose condition is not null (every slot of
    // group 10).
    int IsValidEvent(int32_t group, int32_t slot) const;
    // The done flag of a valid event; 0 and nothing for any other.
    int IsEventDone(int32_t group, int32_t slot) const;
    void SetEventDone(int32_t group, int32_t slot, int value);
    // 0 for an invalid or done event, else its condition's own result.
    int32_t TestEvent(int32_t group, int32_t slot);
    // The first slot of the group (from 0, whatever the slot given, which only has to be valid)
    // that is not done and whose condition holds; -1 when none or invalid. Done events' conditions
    // are not called.
    int32_t FindEligibleEvent(int32_t group, int32_t slot);
    // The body of a valid event, its condition and done flag not looked at; a nonzero result sets
    // the done flag.
    void RunEventBody(int32_t group, int32_t slot);
    // 1 when the body ran (whatever it returned): the event valid, not done, its condition true.
    int TryRunEvent(int32_t group, int32_t slot);
    // Every eligible event from the slot on, in slot order, each seeing what the ones before it
    // did; 0.
    int32_t RunEventsFrom(int32_t group, int32_t slot);
    // The first eligible event's body; 1 when one ran.
    int RunFirstEligibleEvent(int32_t group, int32_t slot);

    // Week flags 0..10 (others: 0, nothing).
    int IsWeekFlagSet(uint32_t k) const;
    void SetWeekFlag(uint32_t k);
    void ClearWeekFlags();

    void ClearWork();
    // The eight rival players' lists of their race horses (ids 0..2899, not retired), for every
    // new or loaded game and each January.
    void BuildCandidateLists();

    // The event whose body runs now as group x 1000 + slot, -1 between bodies: what lets a
    // scripted answer or a transcript tell one event from the next.
    int32_t RunningEvent() const { return running_; }

    // A group's tables: the event modules' own, or (in tests) fixture tables put in their place
    // until RestoreGroupTables.
    const EventGroupTables& GroupTables(int32_t group) const;
    void SetGroupTables(int32_t group, const EventGroupTables& tables);
    void RestoreGroupTables();

private:
    EventFunction Condition(int32_t group, int32_t slot) const;
    EventFunction Body(int32_t group, int32_t slot) const;

    EventGroupTables tables_[kEventGroups];
    int32_t running_ = -1;
};

extern EventManager g_EventManager;

// Told as an event's body starts (true) and ends (false), nested bodies included; null for none.
// The headless years time the events with it.
using EventBodyObserver = void (*)(bool starts);
void SetEventBodyObserver(EventBodyObserver observer);

// The event modules' tables of a group (groups 0, 6 and 10: none).
EventGroupTables EventModuleTables(int32_t group);
