#include "support/event_fixture.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "events/event_manager.h"

namespace {

constexpr uint32_t kMostSlots = 160;
static_assert(*std::max_element(std::begin(kEventGroupSlots), std::end(kEventGroupSlots)) <= kMostSlots);
FixtureEventGroup* g_Fixtures[kEventGroups] = {};

template <int32_t G, int32_t K>
int32_t FixtureCondition()
{
    return g_Fixtures[G] ? g_Fixtures[G]->Condition(K) : 0;
}

template <int32_t G, int32_t K>
int32_t FixtureBody()
{
    return g_Fixtures[G] ? g_Fixtures[G]->Body(K) : 0;
}

// Every slot's pair for group G: slot k calls the fixture's Condition (k) and Body (k). Only the
// group's own slots, as many as its real tables hold: the manager reads no further, and each
// slot is two more functions to compile (160 slots in every group were 3,520 functions, a seventh
// of the support library's compilation).
template <int32_t G>
struct FixtureTables {
    static constexpr size_t kSlots = kEventGroupSlots[G];
    template <size_t... K>
    static constexpr std::pair<std::array<EventFunction, kSlots>, std::array<EventFunction, kSlots>> Make(
        std::index_sequence<K...>)
    {
        return {{FixtureCondition<G, int32_t(K)>...}, {FixtureBody<G, int32_t(K)>...}};
    }
    static constexpr auto kTables = Make(std::make_index_sequence<kSlots>());
};

template <size_t... G>
constexpr std::array<std::pair<const EventFunction*, const EventFunction*>, kEventGroups> AllTables(std::index_sequence<G...>)
{
    return {{{FixtureTables<int32_t(G)>::kTables.first.data(), FixtureTables<int32_t(G)>::kTables.second.data()}...}};
}

}  // namespace

FixtureEventGroup::FixtureEventGroup(int32_t group, uint32_t events)
    : conditionResult(events, 1), bodyResult(events, 1), conditionCalls(events), bodyCalls(events), group_(group)
{
    static constexpr auto kAll = AllTables(std::make_index_sequence<kEventGroups>());
    // The fixture's conditions, then nulls: a null condition ends the group's events.
    static EventFunction conditions[kEventGroups][kMostSlots];
    if (group < 0 || uint32_t(group) >= kEventGroups) return;
    for (uint32_t k = 0; k < kMostSlots; ++k)
        conditions[group][k] = k < events && k < kEventGroupSlots[group] ? kAll[group].first[k] : nullptr;
    g_Fixtures[group] = this;
    g_EventManager.SetGroupTables(group, {conditions[group], kAll[group].second});
}

FixtureEventGroup::~FixtureEventGroup()
{
    if (group_ < 0 || uint32_t(group_) >= kEventGroups) return;
    g_Fixtures[group_] = nullptr;
    g_EventManager.SetGroupTables(group_, EventModuleTables(group_));
}

int32_t FixtureEventGroup::Condition(int32_t slot)
{
    if (size_t(slot) >= conditionCalls.size()) return 0;
    ++conditionCalls[slot];
    if (onCondition) onCondition(slot);
    return conditionResult[slot];
}

int32_t FixtureEventGroup::Body(int32_t slot)
{
    if (size_t(slot) >= bodyCalls.size()) return 0;
    ++bodyCalls[slot];
    bodiesRun.push_back(slot);
    if (onBody) onBody(slot);
    return bodyResult[slot];
}
