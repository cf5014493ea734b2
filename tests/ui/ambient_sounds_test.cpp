// The farm's background sounds with a seeded generator: the two channel counters, the 299/300
// and 1/200 draws, the month's wave list, and a channel that is playing left alone.
#include "ui/ambient_sounds.h"

#include <gtest/gtest.h>

#include "database/calendar.h"
#include "database/game_state.h"
#include "framework/audio_system.h"
#include "framework/random.h"
#include "support/seed_search.h"
#include "ui/widget_fixture.h"

class AmbientSoundsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ResetAmbientSounds();
        SetCurrentPeriod(6);  // week 26 of the year: July, summer
        SetCurrentWeek(2);
        ASSERT_EQ(GetCurrentMonth(), 6u);
    }
};

TEST_F(AmbientSoundsTest, TheWaveListOfTheMonth)
{
    struct Case {
        uint32_t month, count;
        int32_t first, last;
    } cases[] = {{0, 6, 75, 80},  {1, 6, 75, 80},  {2, 10, 57, 84}, {5, 10, 57, 84},  {6, 10, 63, 84},
                 {7, 10, 63, 84}, {8, 10, 69, 84}, {10, 10, 69, 84}, {11, 6, 75, 80}};
    for (const Case& c : cases) {
        uint32_t count = 0;
        const int32_t* list = GetAmbientWaveList(c.month, &count);
        EXPECT_EQ(count, c.count) << c.month;
        EXPECT_EQ(list[0], c.first) << c.month;
        EXPECT_EQ(list[count - 1], c.last) << c.month;
    }
}

TEST_F(AmbientSoundsTest, TheSeasonalLoopsRestThenPlayAlmostSurely)
{
    // Tick 201 with the 1/300 miss on channel 1 and a hit on channel 2, no animal sound.
    RandomSeed(SeedFor({{300, 0}, {300, -1}, {200, -1}}));
    g_AmbientCounters[0] = g_AmbientCounters[1] = 200;
    PlayAmbientSounds(1);
    EXPECT_EQ(g_AmbientCounters[0], 201);  // missed: tries again next tick
    EXPECT_EQ(g_AmbientCounters[1], kAmbientPlaying);
    EXPECT_EQ(g_AudioSystem.GetChannelSound(2), 50 + 2 * 1);  // summer's second loop
    EXPECT_EQ(g_AudioSystem.GetChannelSound(1), -1);
    // Below the rest no draw is made: only the animal draw uses the generator.
    ResetAmbientSounds();
    RandomSeed(SeedFor({{200, -1}}));
    PlayAmbientSounds(1);
    EXPECT_EQ(g_AmbientCounters[0], 1);
    EXPECT_EQ(g_AmbientCounters[1], 1);
    EXPECT_EQ(g_AudioSystem.GetChannelSound(1), -1);
    // While channel 2 plays its counter stays; when it has ended the counter is 0 again.
    g_AmbientCounters[1] = kAmbientPlaying;
    g_AudioSystem.PlaySound(52, 0, 2, 0);
    RandomSeed(SeedFor({{200, -1}}));
    PlayAmbientSounds(1);
    EXPECT_EQ(g_AmbientCounters[1], kAmbientPlaying);
    g_AudioSystem.StopSound(2, 0, 1);
    RandomSeed(SeedFor({{200, -1}}));
    PlayAmbientSounds(1);
    EXPECT_EQ(g_AmbientCounters[1], 0);
    // Without the seasonal flag the counters are left alone.
    g_AmbientCounters[0] = 150;
    RandomSeed(SeedFor({{200, -1}}));
    PlayAmbientSounds(0);
    EXPECT_EQ(g_AmbientCounters[0], 150);
}

TEST_F(AmbientSoundsTest, AnAnimalSoundOnItsChannelUnlessThatOnePlays)
{
    // The 1/200 hit and entry 4 of July's list: wave 67 on channel (67 + 3) % 5 = 0.
    const uint32_t seed = SeedFor({{200, 0}, {10, 4}});
    RandomSeed(seed);
    PlayAmbientSounds(0);
    EXPECT_EQ(g_AudioSystem.GetChannelSound(0), 67);
    // The same draws with channel 0 busy: nothing new there.
    g_AudioSystem.PlaySound(30, 0, 0, 0);
    RandomSeed(seed);
    PlayAmbientSounds(0);
    EXPECT_EQ(g_AudioSystem.GetChannelSound(0), 30);
    // A miss of the 1/200 draw plays nothing.
    g_AudioSystem.StopSound(0, 0, 1);
    RandomSeed(SeedFor({{200, -1}}));
    PlayAmbientSounds(0);
    EXPECT_EQ(g_AudioSystem.GetChannelSound(0), -1);
}

TEST_F(AmbientSoundsTest, StopClearsTheCountersAndEveryChannel)
{
    g_AmbientCounters[0] = kAmbientPlaying;
    g_AmbientCounters[1] = 77;
    g_AudioSystem.PlaySound(50, 0, 2, 0);
    g_AudioSystem.PlaySound(60, 0, 7, 0);
    StopAmbientSounds();
    EXPECT_EQ(g_AmbientCounters[0], 0);
    EXPECT_EQ(g_AmbientCounters[1], 0);
    for (int channel = 0; channel < kSoundChannels; ++channel) EXPECT_EQ(g_AudioSystem.IsSoundPlaying(channel), 0) << channel;
}
