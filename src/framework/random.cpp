/*
 * Defines the state the header's inline draws advance; reseeding leaves the draw count running.
 */
#include "framework/random.h"

namespace random_state {
uint32_t state = 1;
uint64_t draws = 0;
}  // namespace random_state

int g_IdleRandom = 1;

// With n below 2 nothing is drawn, and the result is 1 for a nonzero a.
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
