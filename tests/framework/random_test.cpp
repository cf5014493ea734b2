/*
 * Pins the generator to known draws and checks the helpers built on it by setting a state, calling
 * one and reading the state back. The state is global, so tests that draw set it first. 0x7CB3F98F
 * recurs because the draw after it is known and negative.
 */
#include "framework/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, KnownSequenceFromOne)
{
    RandomSeed(1);
    struct Step {
        uint32_t state;
        int32_t result;
    };
    // Each result is the upper half of the new state read as signed: 0xAA78 is 43640, or -21896.
    const Step steps[] = {{0x6C07B99Eu, 27655}, {0x7CB3F98Fu, 31923}, {0xAA782CA4u, -21896}};
    for (const Step& s : steps) {
        EXPECT_EQ(RandomNext(), s.result);
        EXPECT_EQ(RandomGetSeed(), s.state);
    }
}

TEST(Random, BelowUsesTheLowSixteenBitsOfANegativeResult)
{
    // The third draw from state 1 is -21896, whose low 16 bits are 43640.
    RandomSeed(0x7CB3F98Fu);
    EXPECT_EQ(RandomBelow(1000), 640);
    RandomSeed(0x7CB3F98Fu);
    EXPECT_EQ(RandomBelow(65535), 43640);
    RandomSeed(0x7CB3F98Fu);
    EXPECT_EQ(RandomBelow(2), 0);
}

// With fewer than two outcomes the state must not advance, so later draws keep their places in the
// sequence.
TEST(Random, BelowTwoDrawsNothing)
{
    for (uint16_t n : {uint16_t(0), uint16_t(1)}) {
        RandomSeed(12345);
        EXPECT_EQ(RandomBelow(n), 0);
        EXPECT_EQ(RandomGetSeed(), 12345u);
    }
    RandomSeed(12345);
    RandomBelow(2);
    EXPECT_NE(RandomGetSeed(), 12345u);
}

TEST(Random, BelowStaysInRange)
{
    RandomSeed(7);
    for (int i = 0; i < 2000; ++i)
        ASSERT_LT(RandomBelow(37), 37);
}

// Even a certain outcome must use up exactly one draw.
TEST(Random, ChanceAlwaysDraws)
{
    struct Case {
        uint32_t percent;
        int expected;  // -1: either
    };
    const Case cases[] = {{0, 0}, {100, 1}, {250, 1}, {50, -1}};
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            RandomSeed(seed);
            RandomNext();
            const uint32_t advanced = RandomGetSeed();
            RandomSeed(seed);
            const int r = RandomChance(c.percent);
            EXPECT_EQ(RandomGetSeed(), advanced) << c.percent;
            if (c.expected >= 0) {
                EXPECT_EQ(r, c.expected) << c.percent;
            }
        }
    }
}

// The comparison is strict: a draw of 40 fails at 40 percent and succeeds at 41.
TEST(Random, ChanceMatchesItsDraw)
{
    RandomSeed(0x7CB3F98Fu);  // next RandomBelow(100) is 43640 % 100 = 40
    EXPECT_EQ(RandomChance(40), 0);
    RandomSeed(0x7CB3F98Fu);
    EXPECT_EQ(RandomChance(41), 1);
    RandomSeed(0x7CB3F98Fu);  // RandomBelow(1000) is 640
    EXPECT_EQ(RandomChanceOf(640, 1000), 0);
    RandomSeed(0x7CB3F98Fu);
    EXPECT_EQ(RandomChanceOf(641, 1000), 1);
}

TEST(Random, IdleFlag)
{
    // The flag is global, so its earlier value is put back for later tests.
    const int saved = GetIdleRandomFlag();
    IdleRandomFlag(0);
    EXPECT_EQ(GetIdleRandomFlag(), 0);
    EXPECT_EQ(g_IdleRandom, 0);
    IdleRandomFlag(1);
    EXPECT_EQ(GetIdleRandomFlag(), 1);
    IdleRandomFlag(saved);
}

}  // namespace
