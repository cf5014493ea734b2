#include "framework/random.h"

#include <cstddef>
#include <vector>

namespace {

// The test's values while it gives them.
struct TestDraws {
    std::vector<uint16_t> values;
    size_t next = 0;
    bool faulty = false;
};
TestDraws* s_test = nullptr;

}  // namespace

namespace random_state {
uint32_t state = 1;
uint64_t draws = 0;
bool testDraws = false;

uint16_t TestDraw(uint16_t n)
{
    if (s_test->next >= s_test->values.size()) {
        s_test->faulty = true;
        return 0;
    }
    const uint16_t v = s_test->values[s_test->next++];
    if (v >= n) s_test->faulty = true;
    return v < n ? v : 0;
}
}  // namespace random_state

int g_IdleRandom = 1;

int RandomChanceOf(uint16_t a, uint16_t n)
{
    return RandomBelow(n) < a ? 1 : 0;
}

void RandomSeed(uint32_t state)
{
    random_state::state = state;
}

uint32_t RandomGetSeed()
{
    return random_state::state;
}

void IdleRandomFlag(int value)
{
    g_IdleRandom = value;
}

int GetIdleRandomFlag()
{
    return g_IdleRandom;
}

uint64_t RandomDrawCount()
{
    return random_state::draws;
}

void UseTestDraws(const uint16_t* values, uint32_t count)
{
    delete s_test;
    s_test = new TestDraws{std::vector<uint16_t>(values, values + count)};
    random_state::testDraws = true;
}

bool EndTestDraws()
{
    if (!s_test)
        return false;
    const bool exact = !s_test->faulty && s_test->next == s_test->values.size();
    delete s_test;
    s_test = nullptr;
    random_state::testDraws = false;
    return exact;
}
