// The week's weather and going: the walk's first value by the month's thresholds, the walk's
// steps, snow, June and July in area 0, the overseas areas, and the going table, each draw in
// its order. A reference of the rules, read as a list of draws, checks every month.
#include <gtest/gtest.h>

#include <algorithm>

#include "database/game_state.h"
#include "framework/random.h"
#include "game/weather.h"

namespace {

// The calendar at the first week of the month.
void SetMonthStart(uint32_t month)
{
    static constexpr uint32_t kFirstWeek[12] = {0, 4, 8, 13, 17, 22, 26, 30, 35, 39, 44, 48};
    SetCurrentPeriod(kFirstWeek[month] / 4);
    SetCurrentWeek(kFirstWeek[month] % 4);
}

// A seed whose first RandomBelow (100) gives r.
uint32_t SeedForFirstDraw(uint32_t r)
{
    for (uint32_t seed = 1;; ++seed) {
        RandomSeed(seed);
        if (RandomBelow(100) == r) return seed;
    }
}

struct Table {
    uint32_t weather[9][3], turf[9][3], dirt[9][3];
    uint32_t walk[12];
};

// The rules of the week's weather as the draws they make, in order.
Table ReferenceWeather(uint32_t month)
{
    static const uint32_t t[12][3] = {{70, 90, 95}, {70, 90, 95}, {70, 85, 93}, {80, 90, 95}, {80, 90, 95}, {50, 75, 88},
                                      {70, 80, 90}, {80, 85, 93}, {80, 85, 93}, {70, 80, 90}, {70, 80, 90}, {70, 90, 95}};
    static const uint32_t snow[6] = {100, 80, 60, 60, 60, 40};
    static const uint32_t overseas[3][3] = {{70, 85, 93}, {60, 90, 95}, {100, 100, 100}};
    static const uint32_t g[4][4][2] = {{{0, 0}, {0, 0}, {0, 1}, {1, 1}},
                                        {{0, 0}, {0, 0}, {0, 1}, {1, 1}},
                                        {{0, 1}, {0, 1}, {1, 2}, {2, 3}},
                                        {{1, 2}, {1, 2}, {2, 3}, {3, 3}}};
    auto level = [](const uint32_t* th, uint32_t r) { return uint32_t(r >= th[0]) + (r >= th[1]) + (r >= th[2]); };
    Table out{};
    out.walk[0] = level(t[month], RandomBelow(100));
    uint32_t trend = 1;
    for (uint32_t k = 1; k < 12; ++k) {
        if (k == 1 || k == 4 || k == 8) {
            const uint32_t r = RandomBelow(100);
            trend = uint32_t(r >= 30) + (r >= 70);
        }
        uint32_t v = out.walk[k - 1];
        if (trend == 0 && RandomChance(60)) v = v ? v - 1 : 0;
        if (trend == 1 && RandomChance(20)) v = RandomChance(50) ? (v ? v - 1 : 0) : std::min(v + 1, 3u);
        if (trend == 2 && RandomChance(60)) v = std::min(v + 1, 3u);
        out.walk[k] = v;
    }
    for (uint32_t a = 0; a < 6; ++a)
        for (uint32_t s = 0; s < 3; ++s) out.weather[a][s] = out.walk[a + 3 * s];
    for (uint32_t a = 0; a < 6; ++a)
        for (uint32_t s = 0; s < 3; ++s) {
            if ((month <= 1 || month == 11) && out.weather[a][s] == 3 && RandomChance(snow[a])) out.weather[a][s] = 4;
            if ((month == 5 || month == 6) && a == 0 && out.weather[a][s] > 0 && RandomChance(50)) --out.weather[a][s];
        }
    for (uint32_t a = 6; a < 9; ++a) {
        const uint32_t v = level(overseas[a - 6], RandomBelow(100));
        for (uint32_t s = 0; s < 3; ++s) out.weather[a][s] = v;
    }
    for (uint32_t a = 0; a < 9; ++a)
        for (uint32_t s = 0; s < 3; ++s) {
            const uint32_t d = std::min(3u, out.weather[a][s]), e = std::min(3u, out.weather[a][s ? s - 1 : 0]);
            out.turf[a][s] = g[d][e][RandomChance(70) ? 0 : 1];
            out.dirt[a][s] = g[d][e][RandomChance(30) ? 0 : 1];
        }
    return out;
}

// The table as the game state holds it (the going of the overseas areas read on its own bits).
Table StoredWeather()
{
    Table out{};
    const uint8_t* block = GameStateBytes() + 52;
    for (uint32_t a = 0; a < 9; ++a)
        for (uint32_t s = 0; s < 3; ++s) {
            const uint8_t b = block[3 * a + s];
            out.weather[a][s] = b & 7;
            out.turf[a][s] = b >> 4 & 3;
            out.dirt[a][s] = b >> 6 & 3;
        }
    return out;
}

class Weather : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // The block alone, without the tables a new game's reset also touches.
    static void Clear()
    {
        static const uint8_t zero[kGameStateSize] = {};
        LoadGameStateImage(zero);
    }
};

}  // namespace

TEST_F(Weather, JunesFirstValueByTheThresholds)
{
    // Area 0 may lose a step in June; area 0's first slot is the walk's first value, so the
    // value is read where the walk leaves it: areas 1..5 slot 0 are values 1..5, and area 0's
    // slot before the drier June is the reference's walk.
    SetMonthStart(5);
    const struct {
        uint32_t r, value;
    } cases[] = {{0, 0}, {49, 0}, {50, 1}, {74, 1}, {75, 2}, {87, 2}, {88, 3}, {99, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        const uint32_t seed = SeedForFirstDraw(c.r);
        RandomSeed(seed);
        const Table expected = ReferenceWeather(5);
        EXPECT_EQ(expected.walk[0], c.value);
        RandomSeed(seed);
        WeatherAndGoing();
        const uint32_t stored = GetAreaWeather(0, 0);
        EXPECT_TRUE(stored == c.value || (c.value > 0 && stored == c.value - 1));
    }
}

TEST_F(Weather, EveryMonthDrawsAsTheRulesDoInTheirOrder)
{
    for (uint32_t month = 0; month < 12; ++month)
        for (uint32_t seed : {1u, 4322u, 99991u, 123456789u, 0xDEADBEEFu}) {
            SCOPED_TRACE(::testing::Message() << "month " << month << " seed " << seed);
            SetMonthStart(month);
            RandomSeed(seed);
            const Table expected = ReferenceWeather(month);
            const uint32_t after = RandomGetSeed();
            RandomSeed(seed);
            WeatherAndGoing();
            EXPECT_EQ(RandomGetSeed(), after) << "the number of draws";
            const Table stored = StoredWeather();
            for (uint32_t a = 0; a < 9; ++a)
                for (uint32_t s = 0; s < 3; ++s) {
                    EXPECT_EQ(stored.weather[a][s], expected.weather[a][s]) << a << "/" << s;
                    EXPECT_EQ(stored.turf[a][s], expected.turf[a][s]) << a << "/" << s;
                    EXPECT_EQ(stored.dirt[a][s], expected.dirt[a][s]) << a << "/" << s;
                }
        }
}

TEST_F(Weather, DubaiAlwaysFineAndGoodSnowOnlyInWinterJuneAndJulyOnlyInAreaZero)
{
    bool sawSnow = false, sawDrier = false;
    for (uint32_t month = 0; month < 12; ++month)
        for (uint32_t seed = 1; seed < 400; ++seed) {
            SetMonthStart(month);
            RandomSeed(seed * 7919u);
            const Table expected = ReferenceWeather(month);
            RandomSeed(seed * 7919u);
            WeatherAndGoing();
            const Table stored = StoredWeather();
            for (uint32_t s = 0; s < 3; ++s) {
                ASSERT_EQ(stored.weather[8][s], 0u);
                ASSERT_EQ(stored.turf[8][s], 0u);
                ASSERT_EQ(stored.dirt[8][s], 0u);
            }
            for (uint32_t a = 0; a < 6; ++a)
                for (uint32_t s = 0; s < 3; ++s) {
                    const uint32_t walk = expected.walk[a + 3 * s], v = stored.weather[a][s];
                    if (v == 4) {
                        ASSERT_TRUE(month <= 1 || month == 11);
                        ASSERT_EQ(walk, 3u);
                        sawSnow = true;
                        // Snow counts as rain (3) for the going.
                        const uint32_t e = std::min(3u, stored.weather[a][s ? s - 1 : 0]);
                        ASSERT_GE(stored.turf[a][s], e >= 2 ? 2u : 1u);
                    }
                    if (v != walk && v != 4) {
                        ASSERT_TRUE((month == 5 || month == 6) && a == 0 && v + 1 == walk);
                        sawDrier = true;
                    }
                }
        }
    EXPECT_TRUE(sawSnow);
    EXPECT_TRUE(sawDrier);
}

TEST_F(Weather, SlotZerosGoingUsesItsOwnWeatherTwice)
{
    // Slot 0 with rain after nothing: its own rain (3, 3) gives only the heavy goings 3.
    for (uint32_t seed = 1; seed < 3000; ++seed) {
        SetMonthStart(6);
        RandomSeed(seed);
        WeatherAndGoing();
        for (uint32_t a = 1; a < 6; ++a)
            if (GetAreaWeather(a, 0) == 3) {
                EXPECT_EQ(GetAreaTurfGoing(a, 0), 3u);
                EXPECT_EQ(GetAreaDirtGoing(a, 0), 3u);
                return;
            }
    }
    FAIL() << "no rainy first slot";
}

TEST_F(Weather, StepWeatherByTrend)
{
    // Each step's outcome from the draws it makes, peeked from the same state.
    for (uint32_t trend = 0; trend < 3; ++trend)
        for (uint32_t v = 0; v < 4; ++v)
            for (uint32_t seed = 1; seed < 200; ++seed) {
                RandomSeed(seed);
                uint32_t expected = v;
                if (trend == 1) {
                    if (RandomChance(20)) expected = RandomChance(50) ? (v ? v - 1 : 0) : std::min(v + 1, 3u);
                } else if (RandomChance(60)) {
                    expected = trend == 0 ? (v ? v - 1 : 0) : std::min(v + 1, 3u);
                }
                const uint32_t after = RandomGetSeed();
                RandomSeed(seed);
                ASSERT_EQ(StepWeather(v, trend), expected) << trend << " " << v << " " << seed;
                ASSERT_EQ(RandomGetSeed(), after);
            }
}
