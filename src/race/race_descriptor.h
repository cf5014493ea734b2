// The race being run, as the engine, the odds, the race screens, the commentary and the race hall
// see it. There is one race at a time: its conditions are class-wide data of RaceDescriptor, so
// that whoever set the race up, every reader finds the same values; the 28 queries answer what
// depends on where the race comes from. GameRaceDescriptor (g_GameRaceDescriptor) is a race of
// the weekly game, filled by SetupGameRace from its race code; CustomRaceDescriptor
// (g_CustomRaceDescriptor) is the race hall's, whose screens write the conditions through the
// setters. Nothing resets the conditions between races: a reader sees the last race set up.
#pragma once

#include <cstdint>

inline constexpr uint32_t kRaceNameBytes = 48;
inline constexpr uint32_t kRecordHolderNameBytes = 28;
inline constexpr uint16_t kRecordTimeNone = 0xFFFF;

// CourseFlags bits (bit 0 is never set).
enum CourseFlag : uint16_t {
    kCourseDirection = 1u << 1,     // which of a runner's two direction dislikes counts
    kCourseFinalBend = 1u << 2,     // the 80 m before the final straight are a bend zone
    kCourseHealthStraight = 1u << 3, // the final stretch rates the runner's first health value
    kCourseQuirk = 1u << 4,         // runners with the course quirk run at 95 % and may drift
    kCourseFlag3 = 1u << 5,
    kCourseWatched = 1u << 6,       // the race is shown: the full run, bracket bets
    kCourseAlternateScene = 1u << 7,
};

// Mode: where the race comes from.
enum RaceMode : uint8_t { kRaceModeGame = 0, kRaceModeHall = 1, kRaceModeTrial = 2 };

// The weather 0..4 and going 0..3 of the conditions.
inline constexpr uint8_t kWeatherRain = 2, kWeatherSnow = 4;

// Which of the two records a record query asks for.
enum RecordKind : uint32_t { kNationalRecord = 0, kCourseRecord = 1 };

struct RaceConditions {
    uint8_t AilingPlayerHorseCount = 0;  // the player's managed horses ailing, 0..20
    uint8_t AilingOtherHorseCount = 0;   // other detailed domestic horses ailing, 0..70
    uint16_t Distance = 1000;            // metres, always the entry of DistanceIndex
    uint8_t DistanceIndex = 0;
    uint8_t RaceNumber = 0;  // 0..15
    uint8_t Going = 0;       // 0..3, good to bad
    uint8_t Weather = 0;     // 0..4: fine, cloudy, rain, rain, snow
    uint8_t TrackSurface = 0;  // 0 turf, 1 dirt
    uint8_t Track = 0;         // 0..66
    char Name[kRaceNameBytes + 1] = {};
    uint16_t RaceIndex = 0xFFFF;  // the RaceId; 0xFFFF outside the calendar
    uint32_t Seed = 0;
    uint8_t Mode = kRaceModeGame;
    uint8_t PaceLevel = 0;  // Level plus a distance term: the engine's standard-time divisor
    uint8_t Level = 0;
    uint16_t StraightLength = 0;  // metres
    uint16_t CourseFlags = 0;
};

class RaceDescriptor {
public:
    // The class-wide conditions of the one race.
    static RaceConditions conditions;

    virtual ~RaceDescriptor() = default;

    // The 28 queries, in slot order.
    virtual uint32_t GetLevel() const;
    virtual const char* GetName() const = 0;
    virtual uint32_t GetGrade() const = 0;  // 0 newcomer .. 8 GI; 9 for the race hall
    virtual uint32_t GetClass() const = 0;  // 0..10; 11 for the race hall
    virtual uint32_t GetKind() const = 0;   // 0..5; 6 for the race hall
    virtual uint32_t GetCircuit() const = 0;  // 0 central, 1 overseas, 2 regional; 3 for the hall
    virtual uint32_t GetRaceDay() const = 0;  // 0 Saturday, 1 Sunday
    virtual int IsInJapan() const = 0;
    virtual int IsInNorthAmerica() const = 0;
    virtual int IsCentral() const = 0;
    virtual int IsNotCentral() const = 0;
    virtual int IsOverseas() const = 0;
    virtual int IsLocalTrack() const = 0;
    virtual int IsTripleCrownLeg() const = 0;
    virtual int IsTopGrade() const = 0;
    virtual int IsSecondGrade() const = 0;
    virtual int IsGraded() const = 0;
    virtual int IsOpenClass() const = 0;
    virtual int IsSpecialClass() const = 0;
    virtual int IsYoungestAge() const = 0;
    virtual int IsSecondAge() const = 0;
    virtual uint16_t GetRaceCode() const = 0;
    virtual int AlwaysFalse() const { return 0; }
    virtual int HasBracketBets() const = 0;
    virtual const char* GetRecordHolderName(RecordKind kind) const = 0;
    virtual uint16_t GetRecordTime(RecordKind kind) const = 0;

    // The setters: an out-of-range value stores 0 (distance index 0 is 1000 m).
    static void SetName(const char* text);  // at most 48 bytes
    static void SetRaceNumber(uint32_t n);  // below 16
    static void SetTrack(uint32_t t);       // below 67
    static void SetSurface(uint32_t s);     // below 2
    static void SetWeather(uint32_t w);     // below 5
    static void SetGoing(uint32_t g);       // below 4
    static void SetDistanceIndex(uint32_t i);  // up to 27, with its distance
    // The index, and for a race of the calendar (up to 2384) its short name.
    static void SetRaceIndex(uint32_t i);

    // Level, PaceLevel, CourseFlags and StraightLength for the current track, surface and race,
    // bit 6 from the watched flag; then an overseas race in snow runs in rain.
    void ComputeCourseFlags(int watched);

    // The level of the track's area, surface and going, before any condition of the race.
    static uint32_t BaseLevel();
};

// The CourseFlags of a track and surface for the race (its RaceId) and the watched flag: the
// course words of the track, its quirk word and the alternate scenery. An invalid track counts
// as running in the normal direction.
uint16_t CourseFlagsOf(uint32_t track, uint32_t surface, uint32_t raceIndex, int watched);

class GameRaceDescriptor : public RaceDescriptor {
public:
    uint16_t raceCode = 0xFFFF;
    uint8_t racecourse = 0;  // the track whose race-week pages the player follows, 0..67
    uint8_t raceKind = 0;    // 0..5 of the race code
    uint8_t grade = 0;
    uint8_t watched = 0;     // the race day shows this race (the newspaper's flag is bit 6)
    uint16_t nationalRecordTime = 0;  // 0 not loaded, 0xFFFF none in the table
    uint16_t courseRecordTime = 0;
    char nationalRecordHolder[kRecordHolderNameBytes + 1] = {};
    char courseRecordHolder[kRecordHolderNameBytes + 1] = {};

    uint32_t GetLevel() const override;
    const char* GetName() const override;
    uint32_t GetGrade() const override;
    uint32_t GetClass() const override;
    uint32_t GetKind() const override;
    uint32_t GetCircuit() const override;
    uint32_t GetRaceDay() const override;
    int IsInJapan() const override;
    int IsInNorthAmerica() const override;
    int IsCentral() const override;
    int IsNotCentral() const override;
    int IsOverseas() const override;
    int IsLocalTrack() const override;
    int IsTripleCrownLeg() const override;
    int IsTopGrade() const override;
    int IsSecondGrade() const override;
    int IsGraded() const override;
    int IsOpenClass() const override;
    int IsSpecialClass() const override;
    int IsYoungestAge() const override;
    int IsSecondAge() const override;
    uint16_t GetRaceCode() const override;
    int HasBracketBets() const override;
    const char* GetRecordHolderName(RecordKind kind) const override;
    uint16_t GetRecordTime(RecordKind kind) const override;

    // Sets up the race of the code (of any age) with the weather and going of the week phase:
    // the course record time when the records were loaded (a watched central race), else 0. A
    // code that is not valid or names no race of the calendar changes nothing and gives 0.
    uint32_t SetupGameRace(uint16_t code, int watched);
};

class CustomRaceDescriptor : public RaceDescriptor {
public:
    const char* GetName() const override;
    uint32_t GetGrade() const override { return 9; }
    uint32_t GetClass() const override { return 11; }
    uint32_t GetKind() const override { return 6; }
    uint32_t GetCircuit() const override { return 3; }
    uint32_t GetRaceDay() const override { return 0; }
    int IsInJapan() const override;
    int IsInNorthAmerica() const override;
    int IsCentral() const override { return 0; }
    int IsNotCentral() const override { return 0; }
    int IsOverseas() const override;
    int IsLocalTrack() const override { return 0; }
    int IsTripleCrownLeg() const override { return 0; }
    int IsTopGrade() const override { return 0; }
    int IsSecondGrade() const override { return 0; }
    int IsGraded() const override { return 0; }
    int IsOpenClass() const override { return 1; }
    int IsSpecialClass() const override { return 0; }
    int IsYoungestAge() const override { return 0; }
    int IsSecondAge() const override { return 0; }
    uint16_t GetRaceCode() const override { return 0xFFFF; }
    int HasBracketBets() const override { return 0; }
    const char* GetRecordHolderName(RecordKind) const override { return ""; }
    uint16_t GetRecordTime(RecordKind) const override { return kRecordTimeNone; }
};

extern GameRaceDescriptor g_GameRaceDescriptor;
extern CustomRaceDescriptor g_CustomRaceDescriptor;

// Whether the race is shown: a race of the weekly game by the race day's watch flag, the race
// hall's by bit 6 of its course flags.
int IsRaceShown();

// Counts the ailing horses for the race day: other owners' detailed domestic horses (stopping
// past 70) and the player's managed horses (stopping past 20), into the conditions.
void CountAilingHorses();
