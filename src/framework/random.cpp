#include "framework/random.h"

namespace {
uint32_t s_state = 1;
uint64_t s_draws = 0;
}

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
