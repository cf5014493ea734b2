// Fixture tables of an event group for the tests: while one lives the event manager runs the
// group's first `events` slots as counting conditions and bodies whose results the test sets
// (the slots after them are spare), and what they do besides; afterwards the group's own tables
// are back. One fixture per group at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class FixtureEventGroup {
public:
    FixtureEventGroup(int32_t group, uint32_t events);
    ~FixtureEventGroup();
    FixtureEventGroup(const FixtureEventGroup&) = delete;
    FixtureEventGroup& operator=(const FixtureEventGroup&) = delete;

    // What slot k's condition and body return (conditions 1, bodies 1 unless set).
    std::vector<int32_t> conditionResult, bodyResult;
    // How often each was called, and the slots of the bodies in the order they ran.
    std::vector<uint32_t> conditionCalls, bodyCalls;
    std::vector<int32_t> bodiesRun;
    // Called in the condition and in the body of a slot, before they return.
    std::function<void(int32_t slot)> onCondition, onBody;

    int32_t Condition(int32_t slot);
    int32_t Body(int32_t slot);

private:
    int32_t group_;
};
