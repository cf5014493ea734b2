// Races pinned by a hash of everything they give (keyframes, outcome, events, position groups and
// crossing speeds): the fixture races of the race hall over 1000 to 4000 m, turf and dirt, every
// going, rain and snow, with and without the final bend, a quirk course, both directions and 5 to
// 18 runners, run in full or quickly; two of them also as readable dumps. And two races of the
// weekly game set up from their entries: one with the player's runner, one central race whose
// records fall (and are put back). The random state before a race never matters.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "race_day_fixture.h"

namespace {

class Goldens : public RaceDayTest {};

constexpr struct {
    const char* name;
    uint64_t hash;
} kPinned[] = {
    {"sprint-turf", 0x3289BB54EF131059ull},    {"sprint-dirt", 0xF9C9E4A71B5F3FA1ull},    {"mile-abroad", 0x752114F6D63BE6BAull},
    {"classic", 0xE2553009AEC5E148ull},        {"classic-dirt", 0xAEE9CF76DCFBB796ull},   {"stayers", 0xE46429DB85F5B66Full},
    {"marathon", 0x46C22E48CF3D13C6ull},       {"stayers-abroad", 0x0D9F68F20B2AAD97ull}, {"quick-sprint", 0x421A24E1B547DE83ull},
    {"quick-classic", 0x1DD8CE949421812Bull},  {"quick-marathon", 0x7971FAD15DB6AAD0ull},
};
static_assert(sizeof kPinned / sizeof kPinned[0] == kFixtureRaceCount);

std::string Hex(uint64_t v)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIX64, v);
    return text;
}

std::string ReadGolden(const std::string& name)
{
    std::ifstream in(std::string(FURLONGA_RACE_GOLDENS) + "/" + name + ".txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Goldens, TheFixtureRacesOfTheHall)
{
    for (uint32_t k = 0; k < kFixtureRaceCount; ++k) {
        const FixtureRace& race = kFixtureRaces[k];
        ASSERT_STREQ(race.name, kPinned[k].name);
        SetUpFixtureRace(race);
        RandomSeed(k * 0x9E3779B9u);
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        EXPECT_EQ(Hex(HashRace()), Hex(kPinned[k].hash)) << race.name;
        EXPECT_EQ(RaceDescriptor::conditions.Mode, kRaceModeHall);
    }
}

TEST_F(Goldens, TwoOfThemAsTheyRan)
{
    for (const char* name : {"stayers", "quick-classic"}) {
        SetUpFixtureRace(*FindFixtureRace(name));
        RunRaceSimulation(g_CustomRaceDescriptor, g_CustomRunnerField);
        const std::string dump = DumpRace();
        std::ofstream(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race_" + name + ".txt", std::ios::binary) << dump;
        EXPECT_EQ(dump, ReadGolden(name)) << name << ": the race as run is in the test output";
    }
}

TEST_F(Goldens, AGameRaceWithThePlayersRunner)
{
    std::vector<uint32_t> horses = Horses(1, 7, 3);
    for (uint32_t h : Horses(4601, 2, 10)) horses.push_back(h);
    SetRaceHorseOwner(5, 56);
    Enter(Code(kRaceKindKansai, 3), horses);
    CountAilingHorses();
    RandomSeed(31);
    ASSERT_EQ(SetupWeekRace(kRaceKindKansai, 3, 0), 1);
    RunRace(g_GameRaceDescriptor, g_GameRunnerField);
    EXPECT_TRUE(g_GameRunnerField.HasPlayerHorse());
    // Nobody watches, but the player's runner has the race run in full: 2000 m of dirt.
    EXPECT_EQ(RaceDescriptor::conditions.Distance, 2000);
    EXPECT_EQ(RaceDescriptor::conditions.TrackSurface, 1);
    EXPECT_EQ(g_RaceEngine.KeyframeCount, 55u);
    EXPECT_EQ(Hex(HashRace()), Hex(0xDBF9C1796F8F5AFEull));
}

TEST_F(Goldens, ACentralRaceWhoseRecordsFall)
{
    // The 1600 m turf records of Japan and of track 4, twenty seconds slower than its standard.
    const uint8_t name[] = {0x10, 0x11, 0};
    constexpr uint32_t kNational = 4, kCourse = 25 + 4;
    PutRecordEntry(g_JapanRecordData.Data() + kNational * kRecordSize, name, 2, 200);
    PutRecordEntry(g_JapanRecordData.Data() + kCourse * kRecordSize, name, 2, 200);
    std::vector<uint8_t> records(g_JapanRecordData.Data(), g_JapanRecordData.Data() + kJapanRecordDataSize);

    Enter(g1, Horses(1, 12, 5));
    CountAilingHorses();
    ASSERT_EQ(SetupWeekRace(kRaceKindKanto, 9, 1), 1);
    EXPECT_EQ(g_GameRaceDescriptor.GetRecordTime(kCourseRecord), 884u + 200);
    // Run as RunRace runs it, without showing it (the race display's tests show races).
    g_GameRunnerField.AdjustAbilityByJockey(g_GameRaceDescriptor);
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    EXPECT_EQ(g_RaceOutcome.RecordFlags, kCourseRecordFlag | kNationalRecordFlag);
    const uint32_t winner = g_GameRunnerField.GetHorseId(g_RaceOutcome.OutcomeOrder[0]);
    EXPECT_EQ(GetJapanRecordTime(kCourse), g_RaceOutcome.OutcomeTimes[0]);
    EXPECT_STREQ(GetJapanRecordHolderName(kCourse), GetRaceHorseName(winner, 0));
    EXPECT_EQ(Hex(HashRace()), Hex(0xBC14D65E87B20056ull));

    std::memcpy(g_JapanRecordData.Data(), records.data(), records.size());
    EXPECT_EQ(GetJapanRecordTime(kCourse), 884u + 200);
}

}  // namespace
