// The program's one random generator: a 32-bit linear congruential generator with global
// state. The game's determinism rests on it (the state is seeded per week and per race and
// saved with a game), so every random decision must draw from here.
#pragma once

#include <cstdint>

// Nonzero while idle input polls should each draw one number, so that what follows a wait
// depends on how long the player took.
extern int g_IdleRandom;

// The generator's state and the draws made since the program started; only the functions
// below touch them. They are inline: the race engine and the weekly turn draw millions of times.
namespace random_state {
extern uint32_t state;
extern uint64_t draws;
}  // namespace random_state

// Advances the state; returns the new state >> 16 as a signed value (-32768..32767).
inline int32_t RandomNext()
{
    random_state::state = random_state::state * 1812433253u + 12345u;
    ++random_state::draws;
    return static_cast<int32_t>(random_state::state) >> 16;
}
// 0..n-1 from the low 16 bits of a draw; 0 without drawing when n < 2.
inline uint16_t RandomBelow(uint16_t n)
{
    if (n < 2) return 0;
    return static_cast<uint16_t>(static_cast<uint16_t>(RandomNext()) % n);
}
// 1 with p percent probability; always draws.
inline int RandomChance(uint32_t p) { return RandomBelow(100) < p ? 1 : 0; }
// 1 when RandomBelow(n) < a.
int RandomChanceOf(uint16_t a, uint16_t n);
void RandomSeed(uint32_t state);
uint32_t RandomGetSeed();
// The draws made since the program started (seeding does not count): what the headless runs
// report per phase.
uint64_t RandomDrawCount();

void IdleRandomFlag(int value);
int GetIdleRandomFlag();
