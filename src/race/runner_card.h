// Everything the race engine knows of one runner: filled from the horse tables for a race of the
// weekly game (FillFromHorse), built by the race hall for its races. Each setter clamps or
// replaces a value out of its field's range and answers whether the value given was in range.
#pragma once

#include <cstdint>

inline constexpr uint32_t kRunnerNameBytes = 28;

// Running styles.
enum RunningStyle : uint8_t { kFrontRunner = 0, kStalker = 1, kCloser = 2, kDeepCloser = 3 };

// RunnerFlags bits.
enum RunnerFlag : uint8_t {
    kDislikesDirectionSet = 1u << 0,    // counts where course flag 2 is set
    kDislikesDirectionClear = 1u << 1,  // counts where it is clear
    kTravelHardy = 1u << 2,
    kIsPlayerRunner = 1u << 3,
};

// GearWord: gear colours 1..3 (bits 0..11, 0 none or 1..8), gear on (12), white markings of legs
// 0..3 (13..16), face-marking group 0..4 (17..21), starts (22..29), ailing (31).
inline constexpr uint32_t kGearColourMasks[3] = {0x0000000Fu, 0x000000F0u, 0x00000F00u};
inline constexpr uint32_t kGearOnMask = 0x00001000u;
inline constexpr uint32_t kLegMarkingMasks[4] = {0x00002000u, 0x00004000u, 0x00008000u, 0x00010000u};
inline constexpr uint32_t kFaceMarkingGroupMask = 0x003E0000u;
inline constexpr uint32_t kStartCountMask = 0x3FC00000u;
inline constexpr uint32_t kAilingMask = 0x80000000u;
// SilksWord: silks colours 2, 3, 0, 1 (bits 0..15, each 0..12), patterns 0 and 1 (16..23, 0..10).
inline constexpr uint32_t kSilksColourMasks[4] = {0x00000F00u, 0x0000F000u, 0x0000000Fu, 0x000000F0u};  // colour 0..3
inline constexpr uint32_t kSilksPatternMasks[2] = {0x000F0000u, 0x00F00000u};

// The card patterns of the owner's two silks design values (0..20 and 0..19).
uint32_t MapSilksPattern0(uint32_t design);
uint32_t MapSilksPattern1(uint32_t design);

struct RunnerCard {
    char HorseName[kRunnerNameBytes + 1] = {};
    uint8_t Age = 3;
    uint8_t Sex = 0;
    uint8_t Speed = 1;
    uint8_t Stamina = 0;
    uint8_t Temperament = 0;
    uint8_t Health = 0;
    uint8_t Flexibility = 0;
    uint8_t Flexibility2 = 0;
    uint8_t Guts = 0;
    uint8_t Temperament2 = 0;
    uint8_t SurfaceAptitude = 0;
    uint8_t CoatGroup = 0;
    uint8_t OriginMark = 0;
    uint8_t Guts2 = 0;
    uint8_t CourseQuirk = 0;
    uint8_t Development = 0;
    uint8_t Condition = 55;
    uint8_t Experience = 0;
    uint8_t Fatigue = 0;
    uint8_t BuildType = 0;
    uint8_t Quirk1 = 0, Quirk2 = 0, Quirk3 = 0;
    uint8_t Reputation = 0;
    uint8_t RunnerFlags = 0;
    uint8_t BuildGrade = 0;
    uint8_t Trainer = 0;
    uint8_t ClassEarningsRating = 0;
    uint8_t LastPrizeRating = 0;
    uint16_t BestDistance = 1000;
    uint16_t DistanceSpread = 0;
    uint16_t BodyWeight = 370;
    uint16_t BaseBodyWeight = 370;
    uint32_t GearWord = 0;
    uint32_t SilksWord = 0;

    // The setters, field by field. A name of 1..28 bytes is copied; any other leaves it empty.
    bool SetHorseName(const char* name);
    bool SetAge(uint32_t v);           // 3..8, clamped
    bool SetSex(uint32_t v);           // 0..2, else 0
    bool SetSpeed(uint32_t v);         // 1..100, clamped
    bool SetStamina(uint32_t v);       // 0..100, clamped
    bool SetTemperament(uint32_t v);   // 0..3, else 0
    bool SetHealth(uint32_t v);        // 0..3, else 0
    bool SetFlexibility(uint32_t v);   // 0..3, else 0
    bool SetFlexibility2(uint32_t v);  // 0..3, else 0
    bool SetGuts(uint32_t v);          // 0..3, else 0
    bool SetTemperament2(uint32_t v);  // 0..3, else 0
    bool SetSurfaceAptitude(uint32_t v);  // 0 turf, 1 both, 2 dirt; else 0
    bool SetCoatGroup(uint32_t v);     // 0..4, else 0
    bool SetOriginMark(uint32_t v);    // 0..3, else 0
    bool SetGuts2(uint32_t v);         // 0..3, else 0
    bool SetCourseQuirk(uint32_t v);   // any non-zero value stores 1
    bool SetDevelopment(uint32_t v);   // 0..100, clamped
    bool SetCondition(uint32_t v);     // 55..105, clamped
    bool SetExperience(uint32_t v);    // 0..100, clamped
    bool SetFatigue(uint32_t v);       // 0..100, clamped
    bool SetBuildType(uint32_t v);     // 0..2, else 0
    bool SetQuirk1(uint32_t v);        // 0..2, else 0
    bool SetQuirk2(uint32_t v);
    bool SetQuirk3(uint32_t v);
    bool SetReputation(uint32_t v);    // 0..100, clamped
    bool SetRunnerFlag(uint8_t flag, uint32_t on);
    bool SetBuildGrade(uint32_t v);    // stored as given; true below 4
    bool SetTrainer(uint32_t v);       // low byte stored; true up to 222
    bool SetClassEarningsRating(uint32_t v);  // low byte stored; true up to 200
    bool SetLastPrizeRating(uint32_t v);      // low byte stored; true up to 200
    bool SetBestDistance(uint32_t v);    // 1000..3000, clamped
    bool SetDistanceSpread(uint32_t v);  // 0..600, clamped
    bool SetBodyWeight(uint32_t v);      // 370..610, clamped, then even
    bool SetBaseBodyWeight(uint32_t v);
    // GearWord.
    bool SetGearColour(uint32_t k, uint32_t v);  // colour k 1..3: 0..8, else 0
    bool SetGearOn(uint32_t on);
    bool SetLegMarking(uint32_t leg, uint32_t on);  // legs 0..3
    bool SetFaceMarkingGroup(uint32_t v);  // 0..4, else 0
    bool SetStartCount(uint32_t v);        // clamped to 255
    bool SetAiling(uint32_t on);
    // SilksWord.
    bool SetSilksColour(uint32_t k, uint32_t v);   // colour k 0..3: 0..12, else 0
    bool SetSilksPattern(uint32_t k, uint32_t v);  // pattern k 0..1: 0..10, else 0

    uint32_t GetGearColour(uint32_t k) const;  // k 1..3; 0 for other k
    uint32_t IsGearOn() const;
    uint32_t HasLegMarking(uint32_t leg) const;
    uint32_t GetFaceMarkingGroup() const;
    uint32_t GetStartCount() const;
    uint32_t IsAiling() const;
    uint32_t GetSilksColour(uint32_t k) const;
    uint32_t GetSilksPattern(uint32_t k) const;
    bool HasFlag(uint8_t flag) const { return (RunnerFlags & flag) != 0; }

    // From the horse tables: the horse's values, a short-table horse's drawn ones (its body
    // weights, development, experience, condition, fatigue and build, in that order), the youth
    // allowance off the development. An id above 9999 leaves the card as it is.
    void FillFromHorse(uint32_t horse);
    void CopyFrom(const RunnerCard& card) { *this = card; }
    // The origin mark's glyph text and the name, in one shared buffer.
    const char* GetMarkedName() const;
    // A late runner (build type 2, or a second flexibility value above 1 and above its guts) is
    // a deep closer when fierce and a closer otherwise; any other a front runner when fierce and
    // a stalker otherwise.
    uint32_t GetDefaultStyle() const;
    // The race display's sprite groups of the two patterns.
    uint32_t GetPattern0SpriteGroup() const;
    uint32_t GetPattern1SpriteGroup() const;
};

// The youth allowance off a young horse's development in the month: 3 x (11 - month) / 2 below
// age 5, plus 18 at age 3.
uint32_t YouthAllowance(uint32_t age, uint32_t month);
// The card's ratings of a horse's class earnings and its last race's prize.
uint32_t ClassEarningsRatingOf(uint32_t horse);
uint32_t LastPrizeRatingOf(uint32_t horse);
