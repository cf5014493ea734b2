#include "framework/random.h"

#include <cstddef>
#include <vector>

namespace {
uint32_t s_state = 1;
uint64_t s_draws = 0;

// The test's values while it gives them.
struct TestDraws {
    std::vector<uint16_t> values;
    size_t next = 0;
    bool faulty = false;
};
TestDraws* s_test = nullptr;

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
}  // namespace

int g_IdleRandom = 1;

int32_t RandomNext()
{
    s_state = s_state * 1812433253u + 12345u;
    ++s_draws;
    return static_cast<int32_t>(s_state) >> 16;
}

uint16_t RandomBelow(uint16_t n)
{
    if (n < 2)
        return 0;
    if (s_test)
        return TestDraw(n);
    return static_cast<uint16_t>(static_cast<uint16_t>(RandomNext()) % n);
}

int RandomChance(uint32_t p)
{
    return RandomBelow(100) < p ? 1 : 0;
}

int RandomChanceOf(uint16_t a, uint16_t n)
{
    return RandomBelow(n) < a ? 1 : 0;
}

void RandomSeed(uint32_t state)
{
    s_state = state;
}

uint32_t RandomGetSeed()
{
    return s_state;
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
    return s_draws;
}

void UseTestDraws(const uint16_t* values, uint32_t count)
{
    delete s_test;
    s_test = new TestDraws{std::vector<uint16_t>(values, values + count)};
}

bool EndTestDraws()
{
    if (!s_test)
        return false;
    const bool exact = !s_test->faulty && s_test->next == s_test->values.size();
    delete s_test;
    s_test = nullptr;
    return exact;
}
