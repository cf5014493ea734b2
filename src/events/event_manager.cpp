/*
 * Finds, runs and records events addressed by group and slot. A call first passes IsValidEvent,
 * then the done flag, then the condition; the body runs last, and its nonzero result sets the
 * flag. Conditions leave their findings in the manager's public fields for the body, so a body
 * should directly follow its own condition. The function tables come from EventModuleTables unless
 * SetGroupTables replaces them, while the done flags are kept outside the manager and reached
 * through FirstFlagIndex.
 */
#include "events/event_manager.h"

#include <algorithm>

#include "database/game_state.h"
#include "database/layer_hooks.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_horses.h"

// Constructed before main runs. That works because the constructor needs only the constexpr slot
// counts and function tables and reads no game state.
EventManager g_EventManager;

namespace {

// Race horses with ids 0..2899 (the detailed domestic ones) that are not retired.
constexpr uint32_t kDomesticDetailedHorses = 1u << 31 | 1u << 29 | 1u << 28;

bool IsGroup(int32_t group) { return group >= 0 && uint32_t(group) < kEventGroups; }

EventBodyObserver g_BodyObserver = nullptr;

}  // namespace

void SetEventBodyObserver(EventBodyObserver observer) { g_BodyObserver = observer; }

EventManager::EventManager()
{
    // Running sums of the slot counts: group 1 starts at flag 12, group 2 at 12 + 160 = 172, so
    // slot 5 of group 2 has flag 177.
    for (uint32_t g = 0; g < kEventGroups; ++g) FirstFlagIndex[g] = FirstEventFlag(g);
    // The lists have no initializer in the class, and 0 would read as a horse id, so each entry
    // gets the empty mark.
    for (auto& list : RivalHorseLists) std::fill(std::begin(list), std::end(list), kRivalListEmpty);
    RestoreGroupTables();
}

void EventManager::Init()
{
    for (uint32_t g = 0; g < kEventGroups; ++g) FirstFlagIndex[g] = FirstEventFlag(g);
    ResetSubjects();
}

// The start-up's hook: the manager is a layer above the tables that start it.
void SetUpEventManager() { g_EventManager.Init(); }

void EventManager::ResetSubjects()
{
    VisitedFarm = 98;
    VisitedTrainer = 222;
    VisitedOwner = 238;
}

void EventManager::SetVisitedFarm(uint32_t farm)
{
    // Resetting all three first keeps at most one subject set; the new one must be written after
    // it.
    ResetSubjects();
    VisitedFarm = uint16_t(farm);
}

void EventManager::SetVisitedTrainer(uint32_t trainer)
{
    ResetSubjects();
    VisitedTrainer = uint16_t(trainer);
}

void EventManager::SetVisitedOwner(uint32_t owner)
{
    ResetSubjects();
    VisitedOwner = uint16_t(owner);
}

const EventGroupTables& EventManager::GroupTables(int32_t group) const
{
    // Static because a reference to it is returned; a group outside 0..10 gets these null tables.
    static const EventGroupTables kNone;
    return IsGroup(group) ? tables_[group] : kNone;
}

void EventManager::SetGroupTables(int32_t group, const EventGroupTables& tables)
{
    if (IsGroup(group)) tables_[group] = tables;
}

void EventManager::RestoreGroupTables()
{
    for (uint32_t g = 0; g < kEventGroups; ++g) tables_[g] = EventModuleTables(int32_t(g));
}

EventFunction EventManager::Condition(int32_t group, int32_t slot) const
{
    // The slot is not checked against the table's length here, so callers must keep it below the
    // group's slot count.
    const EventFunction* table = tables_[group].conditions;
    return table ? table[slot] : nullptr;
}

EventFunction EventManager::Body(int32_t group, int32_t slot) const
{
    const EventFunction* table = tables_[group].bodies;
    return table ? table[slot] : nullptr;
}

int EventManager::IsValidEvent(int32_t group, int32_t slot) const
{
    // The group is checked before it indexes the slot counts. The cast turns a negative slot into
    // a huge number, so the -1 of FindEligibleEvent is refused by the same comparison.
    if (!IsGroup(group) || uint32_t(slot) >= kEventGroupSlots[group]) return 0;
    // Group 10 has no tables, so its slots count as valid without a condition; otherwise its 32
    // flags could be neither read nor set.
    return group == kFlagEventGroup || Condition(group, slot) ? 1 : 0;
}

int EventManager::IsEventDone(int32_t group, int32_t slot) const
{
    return IsValidEvent(group, slot) && IsEventDoneFlag(FirstFlagIndex[group] + uint32_t(slot)) ? 1 : 0;
}

void EventManager::SetEventDone(int32_t group, int32_t slot, int value)
{
    if (IsValidEvent(group, slot)) SetEventDoneFlag(FirstFlagIndex[group] + uint32_t(slot), value);
}

int32_t EventManager::TestEvent(int32_t group, int32_t slot)
{
    if (!IsValidEvent(group, slot) || IsEventDone(group, slot)) return 0;
    const EventFunction condition = Condition(group, slot);
    return condition ? condition() : 0;
}

int32_t EventManager::FindEligibleEvent(int32_t group, int32_t slot)
{
    if (!IsValidEvent(group, slot) || group == kFlagEventGroup) return -1;
    for (int32_t k = 0; k < kEventGroupSlots[group]; ++k) {
        const EventFunction condition = Condition(group, k);
        // A null condition ends the group's events, so an event placed after a gap would not be
        // found.
        if (!condition) break;
        // The done flag comes first because a condition may write subject fields. Stopping at the
        // first hit leaves those fields as the chosen event's condition set them.
        if (!IsEventDone(group, k) && condition()) return k;
    }
    return -1;
}

void EventManager::RunEventBody(int32_t group, int32_t slot)
{
    if (!IsValidEvent(group, slot)) return;
    const EventFunction body = Body(group, slot);
    if (!body) return;
    // A body may run another event, so the outer number is kept here and put back afterwards.
    // Group 2, slot 5 runs as 2005.
    const int32_t outer = running_;
    running_ = group * 1000 + slot;
    if (g_BodyObserver) g_BodyObserver(true);
    const int32_t finished = body();
    if (g_BodyObserver) g_BodyObserver(false);
    running_ = outer;
    // The flag is set only after the body returns, so during its own body an event still counts as
    // not done. A zero result leaves it open to run again another time.
    if (finished) SetEventDone(group, slot, 1);
}

int EventManager::TryRunEvent(int32_t group, int32_t slot)
{
    // The separate null test matters for group 10, whose slots are valid but have no condition to
    // call.
    if (!IsValidEvent(group, slot) || !Condition(group, slot) || IsEventDone(group, slot)) return 0;
    if (!Condition(group, slot)()) return 0;
    RunEventBody(group, slot);
    return 1;
}

int32_t EventManager::RunEventsFrom(int32_t group, int32_t slot)
{
    if (group == kFlagEventGroup) return 0;
    // Each condition is tested only after the bodies before it have run, so an earlier event can
    // enable or block a later one in the same pass. The loop ends at the first null condition or
    // at the group's slot count.
    for (int32_t k = slot; IsValidEvent(group, k); ++k) TryRunEvent(group, k);
    return 0;
}

int EventManager::RunFirstEligibleEvent(int32_t group, int32_t slot)
{
    if (!IsValidEvent(group, slot)) return 0;
    const int32_t k = FindEligibleEvent(group, slot);
    // Catches the -1 that means no event was eligible.
    if (!IsValidEvent(group, k)) return 0;
    RunEventBody(group, k);
    return 1;
}

int EventManager::IsWeekFlagSet(uint32_t k) const { return k < kEventWeekFlags && WeekFlags[k] ? 1 : 0; }

void EventManager::SetWeekFlag(uint32_t k)
{
    if (k < kEventWeekFlags) WeekFlags[k] = 1;
}

void EventManager::ClearWeekFlags() { std::fill(std::begin(WeekFlags), std::end(WeekFlags), 0u); }

void EventManager::ClearWork()
{
    std::fill(std::begin(RankIds), std::end(RankIds), uint16_t(0));
    std::fill(std::begin(RankValues), std::end(RankValues), 0u);
    RankCount = 0;
}

void EventManager::BuildCandidateLists()
{
    // All eight lists are emptied before any is filled, so an unused owner slot ends with count 0
    // and no horses left from an earlier game.
    for (uint32_t i = 0; i < kRivalPlayers; ++i) {
        RivalHorseCounts[i] = 0;
        std::fill(std::begin(RivalHorseLists[i]), std::end(RivalHorseLists[i]), kRivalListEmpty);
    }
    // The query is given no length limit, so it writes to this larger buffer first; only then is
    // the result cut to the 256 entries a list holds.
    uint16_t horses[kRaceHorseNone + 1];
    for (uint32_t i = 0; i < kRivalPlayers; ++i) {
        const uint32_t owner = kFirstRivalPlayer + i;
        if (!IsOwnerSlotUsed(owner)) continue;
        const uint32_t n = std::min(ListRaceHorsesOfOwner(kDomesticDetailedHorses, owner, horses), kRivalListLength);
        std::copy(horses, horses + n, RivalHorseLists[i]);
        RivalHorseCounts[i] = n;
    }
}
