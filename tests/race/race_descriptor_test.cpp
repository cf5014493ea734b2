// The race descriptor: the level by area, surface, going, grade and age condition; the pace level
// by distance; the course flags of each track and surface; snow abroad; the seed of a race by the
// year; the records of a watched central race and none unwatched; the setters' refusals; the
// race hall's fixed answers; the ailing counts and their limits.
#include "race/race_descriptor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/japan_records.h"
#include "race_fixture.h"

namespace {

class Descriptor : public RaceTest {
protected:
    enum : uint32_t {
        kOpenMile = 500,  // Kanto, this week's Saturday race 0: open, turf, 1600 m
        kSunday = 501,    // Kansai, this week's Sunday race 2
        kAmerican = 502,  // this week's American race 4, at track 20
        kEuropean = 503,  // this week's European race 1, at track 40
        kRegional = 504,  // this week's regional race, at track 55
        kSprint = 505,    // Kanto, this week's Saturday race 5: 1100 m, which has no record slot
        kLevels = 510,    // 510..521: Kanto races of week 30 by class and age condition
    };
    struct LevelCase {
        uint32_t raceClass, ageCondition, less;
    };
    static constexpr LevelCase kLevelCases[] = {
        {7, 0, 3}, {7, 2, 2}, {8, 2, 1}, {7, 1, 4}, {10, 3, 4}, {6, 2, 2},
        {5, 0, 3}, {4, 2, 3}, {3, 1, 4}, {2, 0, 4}, {1, 0, 4}, {0, 0, 4},
    };

    void AddRaces() override
    {
        openMile = AddTodayRace(kOpenMile, kRaceKindKanto, 0);
        sunday = AddRace(kSunday, kRaceKindKansai, kToday, 1, 2);
        american = AddTodayRace(kAmerican, kRaceKindAmerican, 4);
        calendar.races.Set(kAmerican, kRaceTrack, 20);
        european = AddTodayRace(kEuropean, kRaceKindEuropean, 1);
        calendar.races.Set(kEuropean, kRaceTrack, 40);
        regional = AddTodayRace(kRegional, kRaceKindRegional, 0);
        calendar.races.Set(kRegional, kRaceTrack, 55);
        sprint = AddTodayRace(kSprint, kRaceKindKanto, 5);
        calendar.races.Set(kSprint, kRaceDistanceIndex, 1);
        for (uint32_t k = 0; k < std::size(kLevelCases); ++k) {
            levels[k] = AddRace(kLevels + k, kRaceKindKanto, 30, k / 11, k % 11, kLevelCases[k].raceClass);
            calendar.races.Set(kLevels + k, kRaceAgeCondition, kLevelCases[k].ageCondition);
        }
        // Track 4's turf: normal direction, a final bend, flag 3, a straight of 530 m; its dirt:
        // mirrored, a health straight, 360 m; the course quirk. Track 0: nothing but a straight.
        calendar.tracks.Set(4, kTrackCourseOrientation, 1);
        calendar.tracks.Set(4, kTrackCourseFlag1, 1);
        calendar.tracks.Set(4, kTrackCourseFlag3, 1);
        calendar.tracks.Set(4, kTrackStraight, 53);
        calendar.tracks.Set(4, FieldAt(kTrackCourseFlag2, 2, 1), 1);
        calendar.tracks.Set(4, FieldAt(kTrackStraight, 2, 1), 36);
        calendar.tracks.Set(4, kTrackCourseFlag4, 1);
        calendar.tracks.Set(0, kTrackStraight, 30);
    }

    static RaceConditions& C() { return RaceDescriptor::conditions; }
    // A hall race at the track, on the surface and going.
    static uint32_t CustomLevel(uint32_t track, uint32_t surface, uint32_t going)
    {
        RaceDescriptor::SetTrack(track);
        RaceDescriptor::SetSurface(surface);
        RaceDescriptor::SetGoing(going);
        return g_CustomRaceDescriptor.GetLevel();
    }

    uint16_t openMile = 0, sprint = 0, sunday = 0, american = 0, european = 0, regional = 0, levels[std::size(kLevelCases)] = {};
};

TEST_F(Descriptor, TheBaseLevelByAreaSurfaceAndGoing)
{
    struct Case {
        uint32_t track, surface, going, level;
    } cases[] = {
        {4, 0, 0, 153},  {4, 0, 1, 152},  {4, 0, 2, 151},  {4, 0, 3, 149},  {4, 1, 0, 147},  {4, 1, 1, 148},
        {4, 1, 2, 147},  {4, 1, 3, 146},  {40, 0, 0, 148}, {40, 0, 3, 144}, {40, 1, 0, 150}, {40, 1, 1, 151},
        {20, 1, 3, 149}, {29, 0, 2, 146}, {55, 0, 0, 153}, {50, 1, 2, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomLevel(c.track, c.surface, c.going), c.level) << c.track << " " << c.surface << " " << c.going;
}

TEST_F(Descriptor, TheGameLevelLessByGradeAndAgeCondition)
{
    for (uint32_t k = 0; k < std::size(kLevelCases); ++k) {
        g_GameRaceDescriptor.SetupGameRace(levels[k], 0);
        // Week 30's weather table is all fine and good: the Japanese turf's 153.
        EXPECT_EQ(g_GameRaceDescriptor.GetLevel(), 153 - kLevelCases[k].less)
            << "class " << kLevelCases[k].raceClass << " age condition " << kLevelCases[k].ageCondition;
        EXPECT_EQ(C().Level, 153 - kLevelCases[k].less);
    }
}

TEST_F(Descriptor, ThePaceLevelByDistance)
{
    struct Case {
        uint32_t index, metres, term;
    } cases[] = {{0, 1000, 22}, {13, 2000, 15}, {21, 2800, 9}, {27, 4000, 9}, {7, 1600, 18}};
    CustomLevel(4, 0, 0);
    for (const Case& c : cases) {
        RaceDescriptor::SetDistanceIndex(c.index);
        g_CustomRaceDescriptor.ComputeCourseFlags(0);
        EXPECT_EQ(C().Distance, c.metres);
        EXPECT_EQ(C().PaceLevel - C().Level, c.term) << c.metres;
    }
}

TEST_F(Descriptor, CourseFlagsOfEachTrackAndSurface)
{
    struct Case {
        uint32_t track, surface, race;
        int watched;
        uint16_t flags;
    } cases[] = {
        {4, 0, 500, 0, 2 | 4 | 16 | 32},
        {4, 1, 500, 1, 8 | 16 | 64},
        {0, 0, 500, 0, 0},
        {67, 0, 500, 0, 2},   // an invalid track runs the normal way and nothing more
        {67, 1, 500, 1, 2 | 64},
        {50, 0, 500, 0, 128},
        {0, 0, 153, 0, 128},
        {0, 1, 2203, 0, 128},
        {0, 0, 1224, 0, 128},
        {0, 0, 1230, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CourseFlagsOf(c.track, c.surface, c.race, c.watched), c.flags) << c.track << " " << c.surface << " " << c.race;
    for (uint32_t race : {153u, 1224u, 1228u, 1229u, 1231u, 1233u, 1281u, 1493u, 2203u})
        EXPECT_EQ(CourseFlagsOf(0, 0, race, 0), kCourseAlternateScene) << race;

    // Through the race's set-up: the track's words, its straight, bit 6 from the watched flag.
    g_GameRaceDescriptor.SetupGameRace(openMile, 1);
    EXPECT_EQ(C().CourseFlags, 2 | 4 | 16 | 32 | 64);
    EXPECT_EQ(C().StraightLength, 530);
    g_GameRaceDescriptor.SetupGameRace(sunday, 0);
    EXPECT_EQ(C().CourseFlags, 0);
    EXPECT_EQ(C().StraightLength, 300);
}

TEST_F(Descriptor, SnowAbroadBecomesRainAndStaysAtHome)
{
    for (uint32_t area = 0; area < 9; ++area)
        for (uint32_t day = 0; day < 3; ++day) SetAreaWeather(area, day, 4);
    g_GameRaceDescriptor.SetupGameRace(european, 0);
    EXPECT_EQ(C().Weather, 2u);
    g_GameRaceDescriptor.SetupGameRace(american, 0);
    EXPECT_EQ(C().Weather, 2u);
    g_GameRaceDescriptor.SetupGameRace(openMile, 0);
    EXPECT_EQ(C().Weather, 4u);
    g_GameRaceDescriptor.SetupGameRace(regional, 0);
    EXPECT_EQ(C().Weather, 4u);
    // The race hall's race abroad as well.
    CustomLevel(40, 0, 0);
    RaceDescriptor::SetWeather(4);
    g_CustomRaceDescriptor.ComputeCourseFlags(0);
    EXPECT_EQ(C().Weather, 2u);
}

TEST_F(Descriptor, TheSetUpRaceAndItsSeedByTheYear)
{
    SetAreaTurfGoing(4, 0, 2);  // the Kansai area's turf: yielding
    SetWeekPhase(0);
    SetGameYearCounter(3);
    EXPECT_EQ(g_GameRaceDescriptor.SetupGameRace(sunday, 0), 0u);
    EXPECT_EQ(C().Seed, kSunday + 3 * 12345u);
    EXPECT_EQ(C().RaceIndex, kSunday);
    EXPECT_EQ(C().Track, 0u);
    EXPECT_EQ(C().RaceNumber, 2u);
    EXPECT_EQ(C().Going, 2u);
    EXPECT_EQ(C().Mode, kRaceModeGame);
    EXPECT_EQ(C().Distance, 1600u);
    EXPECT_EQ(std::string(C().Name), "R501");
    EXPECT_EQ(g_GameRaceDescriptor.GetRaceCode(), sunday);
    EXPECT_EQ(g_GameRaceDescriptor.GetRaceDay(), 1u);
    SetGameYearCounter(4);
    g_GameRaceDescriptor.SetupGameRace(sunday, 0);
    EXPECT_EQ(C().Seed, kSunday + 4 * 12345u);
    SetGameYearCounter(10004);
    g_GameRaceDescriptor.SetupGameRace(sunday, 0);
    EXPECT_EQ(C().Seed, kSunday + 4 * 12345u);
    // A code that is not valid, or names no race, leaves the last race in place.
    for (uint16_t bad : {kRaceCodeNone, MakeRestRaceCode(2), MakeRaceCode(5, 0, 0, kRaceKindKanto, 7, 3)})
        EXPECT_EQ(g_GameRaceDescriptor.SetupGameRace(bad, 1), 0u);
    EXPECT_EQ(C().RaceIndex, kSunday);
    EXPECT_EQ(g_GameRaceDescriptor.GetRaceCode(), sunday);
}

TEST_F(Descriptor, RecordsOnlyForAWatchedCentralRace)
{
    // The 1600 m turf records: Japan (entry 4) 88.4 + 1.2, Kanto track 4's course (group 1) + 2.0.
    const uint8_t national[] = {1, 2, 3, 0}, course[] = {4, 5, 0};
    PutRecordEntry(g_JapanRecordData.Data() + 4 * kRecordSize, national, kRecordHolderOther, 12);
    PutRecordEntry(g_JapanRecordData.Data() + (25 + 4) * kRecordSize, course, kRecordHolderPlayer, 20);
    const std::string nationalName = GetJapanRecordHolderName(4), courseName = GetJapanRecordHolderName(29);
    ASSERT_FALSE(nationalName.empty());

    EXPECT_EQ(g_GameRaceDescriptor.SetupGameRace(openMile, 0), 0u);
    EXPECT_FALSE(g_GameRaceDescriptor.HasBracketBets());
    for (RecordKind k : {kNationalRecord, kCourseRecord}) {
        EXPECT_EQ(g_GameRaceDescriptor.GetRecordTime(k), 0u);
        EXPECT_STREQ(g_GameRaceDescriptor.GetRecordHolderName(k), "");
    }

    EXPECT_EQ(g_GameRaceDescriptor.SetupGameRace(openMile, 1), 904u);
    EXPECT_TRUE(g_GameRaceDescriptor.HasBracketBets());
    EXPECT_EQ(g_GameRaceDescriptor.GetRecordTime(kNationalRecord), 896u);
    EXPECT_EQ(g_GameRaceDescriptor.GetRecordTime(kCourseRecord), 904u);
    EXPECT_EQ(g_GameRaceDescriptor.GetRecordHolderName(kNationalRecord), nationalName);
    EXPECT_EQ(g_GameRaceDescriptor.GetRecordHolderName(kCourseRecord), courseName);

    // A watched race abroad has no bracket bets and loads no records.
    EXPECT_EQ(g_GameRaceDescriptor.SetupGameRace(european, 1), 0u);
    EXPECT_FALSE(g_GameRaceDescriptor.HasBracketBets());
    EXPECT_EQ(g_GameRaceDescriptor.GetRecordTime(kCourseRecord), 0u);
}

TEST_F(Descriptor, ADistanceWithoutARecordSlotHasNoRecord)
{
    EXPECT_EQ(g_GameRaceDescriptor.SetupGameRace(sprint, 1), kRecordTimeNone);
    EXPECT_EQ(g_GameRaceDescriptor.GetRecordTime(kNationalRecord), kRecordTimeNone);
    EXPECT_STREQ(g_GameRaceDescriptor.GetRecordHolderName(kNationalRecord), "");
}

TEST_F(Descriptor, TheSettersRefuseWhatIsOutOfRange)
{
    struct Case {
        void (*set)(uint32_t);
        uint32_t value;
        uint32_t (*read)();
        uint32_t expected;
    } cases[] = {
        {RaceDescriptor::SetRaceNumber, 15, [] { return uint32_t(C().RaceNumber); }, 15},
        {RaceDescriptor::SetRaceNumber, 16, [] { return uint32_t(C().RaceNumber); }, 0},
        {RaceDescriptor::SetTrack, 66, [] { return uint32_t(C().Track); }, 66},
        {RaceDescriptor::SetTrack, 67, [] { return uint32_t(C().Track); }, 0},
        {RaceDescriptor::SetSurface, 1, [] { return uint32_t(C().TrackSurface); }, 1},
        {RaceDescriptor::SetSurface, 2, [] { return uint32_t(C().TrackSurface); }, 0},
        {RaceDescriptor::SetWeather, 4, [] { return uint32_t(C().Weather); }, 4},
        {RaceDescriptor::SetWeather, 5, [] { return uint32_t(C().Weather); }, 0},
        {RaceDescriptor::SetGoing, 3, [] { return uint32_t(C().Going); }, 3},
        {RaceDescriptor::SetGoing, 4, [] { return uint32_t(C().Going); }, 0},
        {RaceDescriptor::SetDistanceIndex, 27, [] { return uint32_t(C().Distance); }, 4000},
        {RaceDescriptor::SetDistanceIndex, 28, [] { return uint32_t(C().Distance); }, 1000},
    };
    for (const Case& c : cases) {
        c.set(c.value);
        EXPECT_EQ(c.read(), c.expected) << c.value;
    }
    // A race index past the calendar keeps the name; one of it brings its short name.
    RaceDescriptor::SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(std::string(C().Name), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuv");
    RaceDescriptor::SetRaceIndex(2385);
    EXPECT_EQ(C().RaceIndex, 2385u);
    EXPECT_EQ(std::string(C().Name).size(), 48u);
    RaceDescriptor::SetRaceIndex(kSunday);
    EXPECT_EQ(std::string(C().Name), "R501");
}

TEST_F(Descriptor, TheGameAnswersByKindGradeAndRace)
{
    const GameRaceDescriptor& g = g_GameRaceDescriptor;
    g_GameRaceDescriptor.SetupGameRace(regional, 0);
    EXPECT_EQ(std::vector<int64_t>({g.GetKind(), g.IsLocalTrack(), g.IsInJapan(), g.IsCentral(), g.IsNotCentral(), g.IsOverseas(),
                                    g.GetRaceDay(), g.GetCircuit(), g.IsOpenClass(), g.IsGraded()}),
              std::vector<int64_t>({5, 1, 1, 0, 1, 0, 0, 2, 1, 0}));
    g_GameRaceDescriptor.SetupGameRace(american, 0);
    EXPECT_EQ(std::vector<int64_t>({g.GetKind(), g.IsInNorthAmerica(), g.IsOverseas(), g.IsInJapan(), g.GetCircuit()}),
              std::vector<int64_t>({3, 1, 1, 0, 1}));
    g_GameRaceDescriptor.SetupGameRace(levels[4], 0);  // a GI for five-year-olds and older
    EXPECT_EQ(std::vector<int64_t>({g.GetGrade(), g.GetClass(), g.IsTopGrade(), g.IsSecondGrade(), g.IsGraded(),
                                    g.IsSpecialClass(), g.IsYoungestAge(), g.IsSecondAge(), g.IsTripleCrownLeg(), g.AlwaysFalse()}),
              std::vector<int64_t>({8, 10, 1, 0, 1, 1, 0, 0, 0, 0}));
    g_GameRaceDescriptor.SetupGameRace(levels[3], 0);  // open, four-year-olds
    EXPECT_EQ(std::vector<int64_t>({g.GetGrade(), g.IsOpenClass(), g.IsGraded(), g.IsSpecialClass(), g.IsSecondAge()}),
              std::vector<int64_t>({5, 1, 0, 1, 1}));
    g_GameRaceDescriptor.SetupGameRace(levels[7], 0);  // 900万下, class 4: not special
    EXPECT_EQ(std::vector<int64_t>({g.GetGrade(), g.IsOpenClass(), g.IsSpecialClass()}), std::vector<int64_t>({3, 0, 0}));
    EXPECT_STREQ(g.GetName(), GetRaceName(kLevels + 7));
}

TEST_F(Descriptor, TheRaceHallsFixedAnswers)
{
    const CustomRaceDescriptor& c = g_CustomRaceDescriptor;
    RaceDescriptor::SetName("hall");
    CustomLevel(20, 0, 0);  // an American track
    g_CustomRaceDescriptor.ComputeCourseFlags(1);
    EXPECT_EQ(std::vector<int64_t>({c.GetGrade(), c.GetClass(), c.GetKind(), c.GetCircuit(), c.GetRaceDay(), c.IsInJapan(),
                                    c.IsInNorthAmerica(), c.IsCentral(), c.IsNotCentral(), c.IsOverseas(), c.IsLocalTrack(),
                                    c.IsTripleCrownLeg(), c.IsTopGrade(), c.IsSecondGrade(), c.IsGraded(), c.IsOpenClass(),
                                    c.IsSpecialClass(), c.IsYoungestAge(), c.IsSecondAge(), c.GetRaceCode(), c.AlwaysFalse(),
                                    c.HasBracketBets(), c.GetRecordTime(kNationalRecord), c.GetRecordTime(kCourseRecord)}),
              std::vector<int64_t>({9, 11, 6, 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF}));
    EXPECT_STREQ(c.GetName(), "hall");
    EXPECT_STREQ(c.GetRecordHolderName(kNationalRecord), "");
    EXPECT_STREQ(c.GetRecordHolderName(kCourseRecord), "");
    CustomLevel(4, 0, 0);
    EXPECT_EQ(std::vector<int64_t>({c.IsInJapan(), c.IsInNorthAmerica(), c.IsOverseas()}), std::vector<int64_t>({1, 0, 0}));
}

TEST_F(Descriptor, TheAilingCountsStopAtTheirLimits)
{
    auto ail = [](uint32_t horse) {
        Horse(horse, 4);
        SetRaceHorseAilment(horse, 3);
        SetRaceHorseRestWeeks(horse, 2);
    };
    for (uint32_t h = 0; h < 75; ++h) ail(h);
    // The player's ailing horses: in the managed slots, not among the others.
    for (uint32_t k = 0; k < 22; ++k) {
        ail(1000 + k);
        SetRaceHorseOwner(1000 + k, kPlayerOwner);
        SetManagedHorseId(k, 1000 + k);
    }
    ail(3000);  // a foreign horse is not counted
    CountAilingHorses();
    EXPECT_EQ(C().AilingOtherHorseCount, 70u);
    EXPECT_EQ(C().AilingPlayerHorseCount, 20u);
    for (uint32_t h = 5; h < 75; ++h) SetRaceHorseRestWeeks(h, 0);  // healed
    for (uint32_t k = 3; k < 22; ++k) ResetManagedHorseSlot(k);
    SetRaceHorseAilment(1, 1);  // resting is not ailing
    CountAilingHorses();
    EXPECT_EQ(C().AilingOtherHorseCount, 4u);
    EXPECT_EQ(C().AilingPlayerHorseCount, 3u);
}

}  // namespace
