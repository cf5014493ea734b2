// Race horses: every horse in training or retired from racing behind one id space, HorseId
// (0..9999, 10000 none):
//
//   0..2899    detailed, domestic: bred on the domestic farms (the player's horses among them)
//   2900..3699 detailed, foreign: bred on the American farms 42..44
//   3700..4499 detailed, foreign: bred on the European farms 45..47
//   4500..8099 short, domestic;  8100..9399 short, foreign;  9400..9999 short, local tracks
//
// The 4,500 detailed records (56 bytes; record 4500 the none record) are this module's, the
// 5,500 short ones race_horses_short.h's. One set of accessors serves both: each field is one
// RaceHorseField descriptor (where the detailed record keeps it, where the short record keeps
// it or the value a short id reads instead, the value ids above 9999 read) and every accessor
// goes through the one dispatch over it. Fields of the horse's AbilityRecord are read through
// its AbilityId. A detailed id is free while its ability id is 15160.
//
// Getters never fail; setters return 1 when they stored and refuse (0, nothing written) a value
// out of the field's range, an id above 9999, and a short id for a field the short record lacks.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "database/owners.h"  // the player's owner ids
#include "database/race_horses_short.h"
#include "database/table.h"

inline constexpr uint16_t kDetailedRaceHorseCount = 4500;
inline constexpr uint32_t kRaceHorseRecordSize = 56;
inline constexpr uint32_t kRaceHorseNone = 10000;
inline constexpr uint32_t kRaceHorseMaxWeightGap = 40;  // kg either side of the base weight

// ---- Id classes -------------------------------------------------------------------------------------

constexpr bool IsDetailedHorseId(uint32_t id) { return id < kFirstShortRaceHorse; }
constexpr bool IsShortHorseId(uint32_t id) { return id >= kFirstShortRaceHorse && id < kRaceHorseNone; }
// The domestic horses of the detailed table (0..2899): the only horses the records and the
// year's awards follow, and the ones that many rules single out.
inline constexpr uint32_t kDetailedDomesticHorseEnd = 2900;
constexpr bool IsDetailedDomesticHorseId(uint32_t id) { return id < kDetailedDomesticHorseEnd; }
constexpr bool IsDomesticHorseId(uint32_t id) { return IsDetailedDomesticHorseId(id) || (id >= 4500 && id < 8100); }
constexpr bool IsForeignHorseId(uint32_t id) { return (id >= 2900 && id < 4500) || (id >= 8100 && id < 9400); }
constexpr bool IsLocalTrackHorseId(uint32_t id) { return id >= 9400 && id < kRaceHorseNone; }

// ---- RaceHorseRecord (detailed, 56 bytes) -------------------------------------------------------

inline constexpr Field kRaceHorseDam = BitField(0, 4, 0, 12, 2310);
inline constexpr Field kRaceHorseSire = BitField(0, 4, 12, 9, 450);
inline constexpr Field kRaceHorseJockey = BitField(0, 4, 21, 9, 400);
inline constexpr Field kRaceHorseSex = BitField(0, 4, 30, 2, 2);  // 0 colt, 1 filly, 2 gelding
inline constexpr Field kRaceHorseBreeder = BitField(4, 4, 0, 7, 98);
inline constexpr Field kRaceHorseBaseWeightCode = BitField(4, 4, 7, 7, 120);  // kg = 370 + 2 x code
inline constexpr Field kRaceHorseWeightCode = BitField(4, 4, 14, 7, 120);
inline constexpr Field kRaceHorseGrowthReserve = BitField(4, 4, 21, 7, 100);
inline constexpr Field kRaceHorseAgeField = BitField(4, 4, 28, 3);  // age - 3
inline constexpr Field kRaceHorseRacedAbroad = BitField(4, 4, 31, 1);
inline constexpr Field kRaceHorseDevelopment = BitField(8, 4, 0, 7, 100);
inline constexpr Field kRaceHorseExperience = BitField(8, 4, 7, 7, 100);
inline constexpr Field kRaceHorseExperienceLevel = BitField(8, 4, 14, 7, 100);
inline constexpr Field kRaceHorseConditionField = BitField(8, 4, 21, 6, 50);  // condition - 55
inline constexpr Field kRaceHorseClass = BitField(8, 4, 27, 3, 6);
inline constexpr Field kRaceHorseConditionTrend = BitField(8, 4, 30, 2);
inline constexpr Field kRaceHorseFatigue = BitField(12, 4, 0, 7, 100);
inline constexpr Field kRaceHorseReputation = BitField(12, 4, 7, 7, 100);
inline constexpr Field kRaceHorseRestWeeks = BitField(12, 4, 14, 6, 52);
inline constexpr Field kRaceHorseScriptCode = BitField(12, 4, 20, 3, 5);
inline constexpr Field kRaceHorseAilment = BitField(12, 4, 23, 3, 5);
inline constexpr Field kRaceHorseTravelWeeks = BitField(12, 4, 26, 3, 4);
inline constexpr Field kRaceHorsePlace = BitField(12, 4, 29, 2, 2);  // 0 stable, 1 pasture, 2 abroad
inline constexpr Field kRaceHorseSpecialFlag1 = BitField(12, 4, 31, 1);
inline constexpr Field kRaceHorseTravelDirection = BitField(16, 4, 0, 2, 2);
inline constexpr Field kRaceHorseRetireState = BitField(16, 4, 2, 2, 2);  // 0 racing, 1 retired, 2 retiring
inline constexpr Field kRaceHorseBestClass3 = BitField(16, 4, 4, 2);
inline constexpr Field kRaceHorseBestClassOlder = BitField(16, 4, 6, 2);
inline constexpr Field kRaceHorseBestClassAbroad = BitField(16, 4, 8, 2);
inline constexpr Field kRaceHorseBuildType = BitField(16, 4, 10, 2, 2);
inline constexpr Field kRaceHorseQuirk2 = BitField(16, 4, 12, 2, 2);
inline constexpr Field kRaceHorseQuirk3 = BitField(16, 4, 14, 2, 2);
inline constexpr Field kRaceHorseQuirk1 = BitField(16, 4, 16, 2, 2);
inline constexpr Field kRaceHorseSpecialFlag2 = BitField(16, 4, 18, 1);
inline constexpr Field kRaceHorseHeadVariant = BitField(16, 4, 19, 7, 15);
inline constexpr Field kRaceHorseBodySize = BitField(16, 4, 26, 2, 2);
inline constexpr Field kRaceHorseBodyLength = BitField(16, 4, 28, 2, 2);
inline constexpr Field kRaceHorseStudPick = BitField(16, 4, 30, 1);
inline constexpr Field kRaceHorseEnteredStable = BitField(16, 4, 31, 1);
inline constexpr Field kRaceHorsePriceCode = BitField(20, 4, 0, 14, 9999);  // price = code x 100
inline constexpr Field kRaceHorseAcquisition = BitField(20, 4, 14, 2);
inline constexpr Field kRaceHorseClassEarnings = WordField(24, 4, 999'999);
inline constexpr Field kRaceHorseTotalEarnings = WordField(28, 4, 999'999);
inline constexpr Field kRaceHorseNamePart = WordField(32, 2);  // x 2
inline constexpr Field kRaceHorseAbilityId = WordField(36, 2, 15160);
inline constexpr Field kRaceHorseNextRace = WordField(38, 2);
inline constexpr Field kRaceHorseLastRace = WordField(40, 2);
inline constexpr Field kRaceHorseLastGradedWin = WordField(42, 2);
inline constexpr Field kRaceHorseTurfFinish = WordField(44, 1);  // x 4: wins, seconds, thirds, others
inline constexpr Field kRaceHorseDirtFinish = WordField(48, 1);  // x 4
inline constexpr Field kRaceHorseG1Wins = WordField(52, 1);
inline constexpr Field kRaceHorseOverseasG1Wins = WordField(53, 1);
inline constexpr Field kRaceHorseTrainer = WordField(54, 1, 222);
inline constexpr Field kRaceHorseOwner = WordField(55, 1, 238);

// ---- The shared fields ------------------------------------------------------------------------------

struct RaceHorseField {
    Field detailed;
    Field sub;              // no bits: the short record has no such field
    uint32_t subValue = 0;  // what a short id reads then
    uint32_t none = 0;      // what an id above 9999 reads: the field's reset value
    bool subReadOnly = false;
};

// Element k of an array field whose elements lie `stride` bytes apart in both records.
constexpr RaceHorseField RaceHorseFieldAt(const RaceHorseField& f, uint32_t stride, uint32_t k)
{
    return {FieldAt(f.detailed, stride, k), f.sub.mask ? FieldAt(f.sub, stride, k) : f.sub, f.subValue, f.none,
            f.subReadOnly};
}

inline constexpr RaceHorseField kHorseDam{kRaceHorseDam, {}, 2310, 2310};
inline constexpr RaceHorseField kHorseSire{kRaceHorseSire, kRaceHorseSubSire, 0, 450};
inline constexpr RaceHorseField kHorseJockey{kRaceHorseJockey, kRaceHorseSubJockey, 0, 400};
inline constexpr RaceHorseField kHorseSex{kRaceHorseSex, kRaceHorseSubSex};
inline constexpr RaceHorseField kHorseBreeder{kRaceHorseBreeder, kRaceHorseSubBreeder, 0, 98};
// A short horse has one weight: its base weight reads it, and only the current weight sets it.
inline constexpr RaceHorseField kHorseBaseWeightCode{kRaceHorseBaseWeightCode, kRaceHorseSubWeightCode, 0, 0, true};
inline constexpr RaceHorseField kHorseWeightCode{kRaceHorseWeightCode, kRaceHorseSubWeightCode};
inline constexpr RaceHorseField kHorseGrowthReserve{kRaceHorseGrowthReserve, {}, 50};
inline constexpr RaceHorseField kHorseAgeField{kRaceHorseAgeField, kRaceHorseSubAgeField};
inline constexpr RaceHorseField kHorseRacedAbroad{kRaceHorseRacedAbroad, {}};
inline constexpr RaceHorseField kHorseDevelopment{kRaceHorseDevelopment, {}, 70};
inline constexpr RaceHorseField kHorseExperience{kRaceHorseExperience, {}};
inline constexpr RaceHorseField kHorseExperienceLevel{kRaceHorseExperienceLevel, {}};
inline constexpr RaceHorseField kHorseConditionField{kRaceHorseConditionField, {}, 15};
inline constexpr RaceHorseField kHorseClass{kRaceHorseClass, kRaceHorseSubClass};
inline constexpr RaceHorseField kHorseConditionTrend{kRaceHorseConditionTrend, {}, 1, 1};
inline constexpr RaceHorseField kHorseFatigue{kRaceHorseFatigue, {}};
inline constexpr RaceHorseField kHorseReputation{kRaceHorseReputation, {}};
inline constexpr RaceHorseField kHorseRestWeeks{kRaceHorseRestWeeks, {}};
inline constexpr RaceHorseField kHorseScriptCode{kRaceHorseScriptCode, {}};
inline constexpr RaceHorseField kHorseAilment{kRaceHorseAilment, {}};
inline constexpr RaceHorseField kHorseTravelWeeks{kRaceHorseTravelWeeks, {}};
inline constexpr RaceHorseField kHorsePlace{kRaceHorsePlace, {}};
inline constexpr RaceHorseField kHorseSpecialFlag1{kRaceHorseSpecialFlag1, kRaceHorseSubSpecialFlag1};
inline constexpr RaceHorseField kHorseTravelDirection{kRaceHorseTravelDirection, {}};
inline constexpr RaceHorseField kHorseRetireState{kRaceHorseRetireState, {}};
inline constexpr RaceHorseField kHorseBestClass3{kRaceHorseBestClass3, {}};
inline constexpr RaceHorseField kHorseBestClassOlder{kRaceHorseBestClassOlder, kRaceHorseSubBestClassOlder};
inline constexpr RaceHorseField kHorseBestClassAbroad{kRaceHorseBestClassAbroad, kRaceHorseSubBestClassAbroad};
inline constexpr RaceHorseField kHorseBuildType{kRaceHorseBuildType, {}};
inline constexpr RaceHorseField kHorseQuirk1{kRaceHorseQuirk1, {}};
inline constexpr RaceHorseField kHorseQuirk2{kRaceHorseQuirk2, {}};
inline constexpr RaceHorseField kHorseQuirk3{kRaceHorseQuirk3, {}};
inline constexpr RaceHorseField kHorseSpecialFlag2{kRaceHorseSpecialFlag2, kRaceHorseSubSpecialFlag2};
inline constexpr RaceHorseField kHorseHeadVariant{kRaceHorseHeadVariant, {}};
inline constexpr RaceHorseField kHorseBodySize{kRaceHorseBodySize, {}, 1, 1};
inline constexpr RaceHorseField kHorseBodyLength{kRaceHorseBodyLength, {}, 1, 1};
inline constexpr RaceHorseField kHorseStudPick{kRaceHorseStudPick, {}};
inline constexpr RaceHorseField kHorseEnteredStable{kRaceHorseEnteredStable, {}};
inline constexpr RaceHorseField kHorsePriceCode{kRaceHorsePriceCode, {}};
inline constexpr RaceHorseField kHorseAcquisition{kRaceHorseAcquisition, {}};
inline constexpr RaceHorseField kHorseClassEarnings{kRaceHorseClassEarnings, kRaceHorseSubClassEarnings};
inline constexpr RaceHorseField kHorseTotalEarnings{kRaceHorseTotalEarnings, kRaceHorseSubTotalEarnings};
inline constexpr RaceHorseField kHorseNamePart{kRaceHorseNamePart, kRaceHorseSubNamePart, 0, 0xFFFF};  // x 2
inline constexpr RaceHorseField kHorseAbilityId{kRaceHorseAbilityId, kRaceHorseSubAbilityId, 0, 15160};
inline constexpr RaceHorseField kHorseNextRace{kRaceHorseNextRace, kRaceHorseSubNextRace, 0, 0xFFFF};
inline constexpr RaceHorseField kHorseLastRace{kRaceHorseLastRace, kRaceHorseSubLastRace, 0, 0xFFFF};
inline constexpr RaceHorseField kHorseLastGradedWin{kRaceHorseLastGradedWin, kRaceHorseSubLastGradedWin, 0, 0xFFFF};
inline constexpr RaceHorseField kHorseTurfFinish{kRaceHorseTurfFinish, kRaceHorseSubTurfFinish};  // x 4
inline constexpr RaceHorseField kHorseDirtFinish{kRaceHorseDirtFinish, kRaceHorseSubDirtFinish};  // x 4
inline constexpr RaceHorseField kHorseG1Wins{kRaceHorseG1Wins, kRaceHorseSubG1Wins};
inline constexpr RaceHorseField kHorseOverseasG1Wins{kRaceHorseOverseasG1Wins, kRaceHorseSubOverseasG1Wins};
inline constexpr RaceHorseField kHorseTrainer{kRaceHorseTrainer, kRaceHorseSubTrainer, 0, 222};
inline constexpr RaceHorseField kHorseOwner{kRaceHorseOwner, kRaceHorseSubOwner, 0, 238};

// Every field of the detailed record once (array fields element by element): the reset record
// and the none record hold their none values.
inline constexpr RaceHorseField kHorseFieldList[] = {
    kHorseDam, kHorseSire, kHorseJockey, kHorseSex, kHorseBreeder, kHorseBaseWeightCode, kHorseWeightCode,
    kHorseGrowthReserve, kHorseAgeField, kHorseRacedAbroad, kHorseDevelopment, kHorseExperience,
    kHorseExperienceLevel, kHorseConditionField, kHorseClass, kHorseConditionTrend, kHorseFatigue, kHorseReputation,
    kHorseRestWeeks, kHorseScriptCode, kHorseAilment, kHorseTravelWeeks, kHorsePlace, kHorseSpecialFlag1,
    kHorseTravelDirection, kHorseRetireState, kHorseBestClass3, kHorseBestClassOlder, kHorseBestClassAbroad,
    kHorseBuildType, kHorseQuirk1, kHorseQuirk2, kHorseQuirk3, kHorseSpecialFlag2, kHorseHeadVariant, kHorseBodySize,
    kHorseBodyLength, kHorseStudPick, kHorseEnteredStable, kHorsePriceCode, kHorseAcquisition, kHorseClassEarnings,
    kHorseTotalEarnings, RaceHorseFieldAt(kHorseNamePart, 2, 0), RaceHorseFieldAt(kHorseNamePart, 2, 1),
    kHorseAbilityId, kHorseNextRace, kHorseLastRace, kHorseLastGradedWin, RaceHorseFieldAt(kHorseTurfFinish, 1, 0),
    RaceHorseFieldAt(kHorseTurfFinish, 1, 1), RaceHorseFieldAt(kHorseTurfFinish, 1, 2),
    RaceHorseFieldAt(kHorseTurfFinish, 1, 3), RaceHorseFieldAt(kHorseDirtFinish, 1, 0),
    RaceHorseFieldAt(kHorseDirtFinish, 1, 1), RaceHorseFieldAt(kHorseDirtFinish, 1, 2),
    RaceHorseFieldAt(kHorseDirtFinish, 1, 3), kHorseG1Wins, kHorseOverseasG1Wins, kHorseTrainer, kHorseOwner,
};
inline constexpr size_t kHorseFieldCount = sizeof kHorseFieldList / sizeof kHorseFieldList[0];

constexpr std::array<FieldValue, kHorseFieldCount> DetailedNoneValues()
{
    std::array<FieldValue, kHorseFieldCount> values{};
    for (size_t i = 0; i < kHorseFieldCount; ++i) values[i] = {kHorseFieldList[i].detailed, kHorseFieldList[i].none};
    return values;
}
inline constexpr std::array<FieldValue, kHorseFieldCount> kRaceHorseResetValues = DetailedNoneValues();
inline constexpr TableLayout kRaceHorseLayout{"race horses", kDetailedRaceHorseCount, kRaceHorseRecordSize, kRaceHorseResetValues};
static_assert(kRaceHorseLayout.ImageSize() == 252'056);

constexpr bool AllHorseFieldsFit()
{
    for (const RaceHorseField& f : kHorseFieldList) {
        if (!FieldFits(kRaceHorseLayout, f.detailed) || f.none > f.detailed.max) return false;
        if (f.sub.mask && (!FieldFits(kRaceHorseSubLayout, f.sub) || f.sub.max != f.detailed.max)) return false;
    }
    return true;
}
static_assert(AllHorseFieldsFit());

// The short record's reset values are the descriptors' none values.
constexpr bool ShortResetAgrees()
{
    for (const RaceHorseField& f : kHorseFieldList) {
        if (!f.sub.mask || f.subReadOnly) continue;
        uint32_t v = 0;
        for (const FieldValue& r : kRaceHorseSubResetValues)
            if (r.field.offset == f.sub.offset && r.field.mask == f.sub.mask) v = r.value;
        if (v != f.none) return false;
    }
    return true;
}
static_assert(ShortResetAgrees());

// ---- Rules shared with the world generator and its checker -------------------------------------

// Class earnings count half from age 6 on, and at age 5 after week 27.
constexpr bool IsClassEarningsHalved(uint32_t age, uint32_t week) { return age > 5 || (age == 5 && week > 27); }

// The class of the earnings at ages above 5: up to 1000 500万下, 1800 900万下, 3200 1600万下, else open.
constexpr uint32_t ClassByEarnings(uint32_t earnings)
{
    return earnings <= 1000 ? 3 : earnings <= 1800 ? 4 : earnings <= 3200 ? 5 : 6;
}

// The class UpdateRaceHorseClass gives a domestic horse of the age, in week W (0..51) of the
// year, with class earnings E, whose class is c.
constexpr uint32_t ClassFromEarnings(uint32_t age, uint32_t week, uint32_t earnings, uint32_t c)
{
    if (age == 3) {
        if (earnings == 0) return c;
        return week < 35 || earnings > 500 ? 6 : 3;
    }
    if (age == 4 || (age == 5 && week < 28)) {
        const bool late = week >= 47 || age == 5;
        if (earnings == 0 && !late) return c;
        const uint32_t count = late || week >= 24 ? 3 : week >= 20 ? 2 : 1;
        constexpr uint32_t kThresholds[3] = {500, 900, 1600};
        for (uint32_t k = 0; k < count; ++k)
            if (earnings <= kThresholds[k]) return 3 + k;
        return 6;
    }
    return ClassByEarnings(earnings);
}

// 370 + 2 x code kilograms.
constexpr uint32_t WeightOfCode(uint32_t code) { return 370 + 2 * code; }

// ---- The table ----------------------------------------------------------------------------------------

extern MemoryBlock g_RaceHorseMem;
extern WorldTable g_RaceHorseTable;

// The one dispatch of a shared field's read, defined here so that the reads below inline where
// they are called: the weekly turn's passes over every horse make tens of millions of them a
// year, and a call each costs more than the read. The field is a constant at each accessor, so
// the width and bits fold away; a detailed or short id lies below its table's count, so its
// record is found without the tables' test for the none record.
[[gnu::always_inline]] inline uint32_t ReadRaceHorseRecordField(const uint8_t* record, const Field& f)
{
    const uint8_t* p = record + f.offset;
    uint32_t word;
    if (f.width == 1) {
        word = p[0];
    } else if (f.width == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        word = v;
    } else {
        std::memcpy(&word, p, 4);
    }
    return GetBits(word, f.mask);
}

[[gnu::always_inline]] inline uint32_t ReadRaceHorseField(uint32_t id, const RaceHorseField& f)
{
    if (IsDetailedHorseId(id)) return ReadRaceHorseRecordField(g_RaceHorseTable.Data() + size_t(id) * kRaceHorseRecordSize, f.detailed);
    if (IsShortHorseId(id)) {
        if (!f.sub.mask) return f.subValue;
        return ReadRaceHorseRecordField(g_RaceHorseSubTable.Data() + size_t(id - kFirstShortRaceHorse) * kRaceHorseSubRecordSize, f.sub);
    }
    return f.none;
}

void AllocRaceHorseTable();
void FreeRaceHorseTable();
// The 252,056-byte image, none record included.
void LoadRaceHorseTable(const void* source);
void* SaveRaceHorseTable(void* destination);
// The detailed record of the id, the none record for ids above 4499.
uint8_t* GetRaceHorseRecord(uint32_t id);
// id - 4500 for 4500..9999, else 5500.
uint32_t GetRaceHorseSubIndex(uint32_t id);
// Every field to its reset value through the setters (withdrawing the horse from its next race);
// a short id resets its short record.
void ResetRaceHorse(uint32_t id);
// Ability id 15160; ids above 9999 always read as free.
inline bool IsRaceHorseSlotFree(uint32_t id)
{
    return id >= kRaceHorseNone || ReadRaceHorseField(id, kHorseAbilityId) >= kRaceHorseAbilityId.max;
}
// The lowest free id of 0..2899, 2900..3699 or 3700..4499; 10000 when the range is full.
uint32_t FindFreeDomesticHorseId();
uint32_t FindFreeForeignHorseId1();
uint32_t FindFreeForeignHorseId2();

// ---- Fields of the ability record --------------------------------------------------------------------

inline uint32_t GetRaceHorseAbilityId(uint32_t id) { return ReadRaceHorseField(id, kHorseAbilityId); }
int SetRaceHorseAbilityId(uint32_t id, uint32_t v);  // 0..15160
uint32_t GetRaceHorseSpeed(uint32_t id);
int SetRaceHorseSpeed(uint32_t id, uint32_t v);
uint32_t GetRaceHorseStamina(uint32_t id);
uint32_t GetRaceHorseDistanceCode(uint32_t id);
uint32_t GetRaceHorseBestDistance(uint32_t id);
uint32_t GetRaceHorseDistanceAptitude(uint32_t id);
uint32_t GetRaceHorseTemperament(uint32_t id);
uint32_t GetRaceHorseHealth(uint32_t id);
uint32_t GetRaceHorseFlexibility(uint32_t id);
uint32_t GetRaceHorseFlexibility2(uint32_t id);
uint32_t GetRaceHorseGuts(uint32_t id);
uint32_t GetRaceHorseTemperament2(uint32_t id);
uint32_t GetRaceHorseSurfaceAptitude(uint32_t id);
uint32_t GetRaceHorseFarm(uint32_t id);
int SetRaceHorseFarm(uint32_t id, uint32_t v);
uint32_t GetRaceHorseCoatColour(uint32_t id);
int SetRaceHorseCoatColour(uint32_t id, uint32_t v);
uint32_t GetRaceHorseBirthCountry(uint32_t id);
uint32_t GetRaceHorseFaceMarking(uint32_t id);
uint32_t GetRaceHorseSpreadCode(uint32_t id);
uint32_t GetRaceHorseDistanceSpread(uint32_t id);
uint32_t GetRaceHorseGrowthType(uint32_t id);
int SetRaceHorseGrowthType(uint32_t id, uint32_t v);
uint32_t GetRaceHorseGrowthTrait(uint32_t id);
int SetRaceHorseGrowthTrait(uint32_t id, uint32_t v);
uint32_t GetRaceHorseHealth2(uint32_t id);
int SetRaceHorseHealth2(uint32_t id, uint32_t v);
uint32_t HasRaceHorseLegMarking(uint32_t id, uint32_t k);
uint32_t GetRaceHorseGuts2(uint32_t id);
uint32_t GetRaceHorseHeritableFlag(uint32_t id);

// ---- Parents ------------------------------------------------------------------------------------------

uint32_t GetRaceHorseDam(uint32_t id);  // detailed only; short ids read 2310
int SetRaceHorseDam(uint32_t id, uint32_t v);
// The dam's name: a detailed horse's broodmare's, a short horse's own dam words.
const char* GetRaceHorseDamNameForm(uint32_t id, uint32_t form);
const char* GetRaceHorseDamName(uint32_t id);
uint32_t GetRaceHorseSire(uint32_t id);
int SetRaceHorseSire(uint32_t id, uint32_t v);  // 0..450
const char* GetRaceHorseSireNameForm(uint32_t id, uint32_t form);
const char* GetRaceHorseSireName(uint32_t id);
uint32_t GetRaceHorseSireLine(uint32_t id);

// ---- Person, sex, breeder ---------------------------------------------------------------------------

uint32_t GetRaceHorseJockey(uint32_t id);
int SetRaceHorseJockey(uint32_t id, uint32_t v);
int ClearRaceHorseJockey(uint32_t id);
inline uint32_t GetRaceHorseSex(uint32_t id) { return ReadRaceHorseField(id, kHorseSex); }
int SetRaceHorseSex(uint32_t id, uint32_t v);
const char* GetRaceHorseSexText(uint32_t id);
uint32_t GetRaceHorseBreeder(uint32_t id);
int SetRaceHorseBreeder(uint32_t id, uint32_t v);
inline uint32_t GetRaceHorseTrainer(uint32_t id) { return ReadRaceHorseField(id, kHorseTrainer); }
int SetRaceHorseTrainer(uint32_t id, uint32_t v);
int ClearRaceHorseTrainer(uint32_t id);
// The trainer's region: 0 Kanto, 1 Kansai, 2..7 abroad, 8..21 the local tracks.
uint32_t GetRaceHorseRegion(uint32_t id);
inline uint32_t GetRaceHorseOwner(uint32_t id) { return ReadRaceHorseField(id, kHorseOwner); }
int SetRaceHorseOwner(uint32_t id, uint32_t v);
int ClearRaceHorseOwner(uint32_t id);
inline int IsPlayerHorse(uint32_t id) { return GetRaceHorseOwner(id) == kPlayerOwner; }
inline int IsClubHorse(uint32_t id) { return GetRaceHorseOwner(id) == kPlayerClubOwner; }

// ---- Weight ----------------------------------------------------------------------------------------------
// A code above 120, or one whose weight lies more than 40 kg from the base weight, is refused.

uint32_t GetRaceHorseBaseWeightCode(uint32_t id);
int SetRaceHorseBaseWeightCode(uint32_t id, uint32_t v);
uint32_t GetRaceHorseBaseWeight(uint32_t id);
uint32_t GetRaceHorseWeightCode(uint32_t id);
int SetRaceHorseWeightCode(uint32_t id, uint32_t v);
// min(code + n, 120) and max(code - n, 0) passed to the setter, which may refuse them; the
// computed code is returned. Detailed ids only (others 0).
uint32_t AddRaceHorseWeightCode(uint32_t id, uint32_t n);
uint32_t SubRaceHorseWeightCode(uint32_t id, uint32_t n);
uint32_t GetRaceHorseWeight(uint32_t id);
// (kg - 370) / 2 as the code; a weight below 370 kg has no code and is refused.
int SetRaceHorseWeight(uint32_t id, uint32_t kg);
// kg / 2 code steps less; the weight in kg afterwards.
uint32_t ReduceRaceHorseWeight(uint32_t id, uint32_t kg);

// ---- Growth, age, development, experience, condition -----------------------------------------------------
// The Add and Sub variants return the field's value afterwards (what a short id reads for the
// fields it lacks).

uint32_t GetRaceHorseGrowthReserve(uint32_t id);
int SetRaceHorseGrowthReserve(uint32_t id, uint32_t v);
uint32_t SubRaceHorseGrowthReserve(uint32_t id, uint32_t n);
inline uint32_t GetRaceHorseAgeField(uint32_t id) { return ReadRaceHorseField(id, kHorseAgeField); }
int SetRaceHorseAgeField(uint32_t id, uint32_t v);  // 0..7
uint32_t IncRaceHorseAgeField(uint32_t id);         // stops at 7
inline uint32_t GetRaceHorseAge(uint32_t id) { return GetRaceHorseAgeField(id) + 3; }
uint32_t IncRaceHorseAge(uint32_t id);              // the new age, at most 10
uint32_t HasRaceHorseRacedAbroad(uint32_t id);
int SetRaceHorseRacedAbroad(uint32_t id, uint32_t v);
uint32_t GetRaceHorseDevelopment(uint32_t id);
int SetRaceHorseDevelopment(uint32_t id, uint32_t v);
uint32_t AddRaceHorseDevelopment(uint32_t id, uint32_t n);  // clamps at 100
uint32_t SubRaceHorseDevelopment(uint32_t id, uint32_t n);  // stops at 40
uint32_t GetRaceHorseExperience(uint32_t id);
int SetRaceHorseExperience(uint32_t id, uint32_t v);
uint32_t AddRaceHorseExperience(uint32_t id, uint32_t n);
uint32_t GetRaceHorseExperienceLevel(uint32_t id);
int SetRaceHorseExperienceLevel(uint32_t id, uint32_t v);
uint32_t AddRaceHorseExperienceLevel(uint32_t id, uint32_t n);  // up to the horse's experience
uint32_t SubRaceHorseExperienceLevel(uint32_t id, uint32_t n);
// The condition field 0..50 is condition 55..105. An add stops at 45 (condition 100); it never
// lowers a field already above.
uint32_t GetRaceHorseConditionField(uint32_t id);
int SetRaceHorseConditionField(uint32_t id, uint32_t v);
uint32_t AddRaceHorseConditionField(uint32_t id, uint32_t n);
uint32_t SubRaceHorseConditionField(uint32_t id, uint32_t n);
uint32_t GetRaceHorseCondition(uint32_t id);
int SetRaceHorseCondition(uint32_t id, uint32_t condition);
uint32_t AddRaceHorseCondition(uint32_t id, uint32_t n);
uint32_t SubRaceHorseCondition(uint32_t id, uint32_t n);
// 3, 2, 1 or 0 by the thresholds of the trainer's condition type (type 3 grades as type 2).
uint32_t GetRaceHorseConditionGrade(uint32_t id);
uint32_t GetRaceHorseConditionTrend(uint32_t id);
int SetRaceHorseConditionTrend(uint32_t id, uint32_t v);

// ---- Class ----------------------------------------------------------------------------------------------

inline uint32_t GetRaceHorseClass(uint32_t id) { return ReadRaceHorseField(id, kHorseClass); }
int SetRaceHorseClass(uint32_t id, uint32_t v);
// The class from the class earnings at the current week (ClassFromEarnings); domestic ids only.
void UpdateRaceHorseClass(uint32_t id);

// ---- Care and state ----------------------------------------------------------------------------------------

uint32_t GetRaceHorseFatigue(uint32_t id);
int SetRaceHorseFatigue(uint32_t id, uint32_t v);
uint32_t AddRaceHorseFatigue(uint32_t id, uint32_t n);
uint32_t SubRaceHorseFatigue(uint32_t id, uint32_t n);
uint32_t GetRaceHorseReputation(uint32_t id);
int SetRaceHorseReputation(uint32_t id, uint32_t v);
uint32_t AddRaceHorseReputation(uint32_t id, uint32_t n);
uint32_t SubRaceHorseReputation(uint32_t id, uint32_t n);
uint32_t GetRaceHorseRestWeeks(uint32_t id);
int SetRaceHorseRestWeeks(uint32_t id, uint32_t v);
int ClearRaceHorseRestWeeks(uint32_t id);
uint32_t DecRaceHorseRestWeeks(uint32_t id);
uint32_t GetRaceHorseScriptCode(uint32_t id);
int SetRaceHorseScriptCode(uint32_t id, uint32_t v);
uint32_t GetRaceHorseAilment(uint32_t id);
int SetRaceHorseAilment(uint32_t id, uint32_t v);
// A detailed horse with ailment 2 or more and rest weeks left.
int IsRaceHorseAiling(uint32_t id);
uint32_t GetRaceHorseTravelWeeks(uint32_t id);
int SetRaceHorseTravelWeeks(uint32_t id, uint32_t v);
uint32_t DecRaceHorseTravelWeeks(uint32_t id);
inline uint32_t GetRaceHorsePlace(uint32_t id) { return ReadRaceHorseField(id, kHorsePlace); }
int SetRaceHorsePlace(uint32_t id, uint32_t v);
int IsRaceHorseAtPasture(uint32_t id);
uint32_t GetRaceHorseSpecialFlag1(uint32_t id);
int SetRaceHorseSpecialFlag1(uint32_t id, uint32_t v);
uint32_t GetRaceHorseTravelDirection(uint32_t id);
int SetRaceHorseTravelDirection(uint32_t id, uint32_t v);
// The setter also clears the next race.
inline uint32_t GetRaceHorseRetireState(uint32_t id) { return ReadRaceHorseField(id, kHorseRetireState); }
int SetRaceHorseRetireState(uint32_t id, uint32_t v);
inline int IsRaceHorseActive(uint32_t id) { return GetRaceHorseRetireState(id) == 0; }
int IsRaceHorseRetired(uint32_t id);
int IsRaceHorseRetiring(uint32_t id);

// ---- Honours ------------------------------------------------------------------------------------------------
// Best graded classes: 0 none, 1 GIII, 2 GII, 3 GI.

uint32_t GetRaceHorseBestClass3(uint32_t id);
int SetRaceHorseBestClass3(uint32_t id, uint32_t v);
uint32_t GetRaceHorseBestClassOlder(uint32_t id);
int SetRaceHorseBestClassOlder(uint32_t id, uint32_t v);
int IsRaceHorseOlderG1Winner(uint32_t id);
int IsRaceHorseOlderGradedWinner(uint32_t id);
uint32_t GetRaceHorseBestClassAbroad(uint32_t id);
int SetRaceHorseBestClassAbroad(uint32_t id, uint32_t v);
int IsRaceHorseGradedWinnerAbroad(uint32_t id);
uint32_t GetRaceHorseBestGradedClass(uint32_t id);
int IsRaceHorseG1Winner(uint32_t id);
int IsRaceHorseG2Winner(uint32_t id);
int IsRaceHorseGradedWinner(uint32_t id);
int IsRaceHorseGradedWinner2(uint32_t id);

// ---- Body and traits ----------------------------------------------------------------------------------------

uint32_t GetRaceHorseBuildType(uint32_t id);
int SetRaceHorseBuildType(uint32_t id, uint32_t v);
// [build type][first health]: a short horse's first health itself; 1 for other ids.
uint32_t GetRaceHorseBuildGrade(uint32_t id);
uint32_t GetRaceHorseQuirk1(uint32_t id);
int SetRaceHorseQuirk1(uint32_t id, uint32_t v);
uint32_t GetRaceHorseQuirk2(uint32_t id);
int SetRaceHorseQuirk2(uint32_t id, uint32_t v);
uint32_t GetRaceHorseQuirk3(uint32_t id);
int SetRaceHorseQuirk3(uint32_t id, uint32_t v);
uint32_t GetRaceHorseSpecialFlag2(uint32_t id);
int SetRaceHorseSpecialFlag2(uint32_t id, uint32_t v);
uint32_t GetRaceHorseHeadVariant(uint32_t id);
int SetRaceHorseHeadVariant(uint32_t id, uint32_t v);
uint32_t GetRaceHorseBodySize(uint32_t id);
int SetRaceHorseBodySize(uint32_t id, uint32_t v);
uint32_t GetRaceHorseBodyLength(uint32_t id);
int SetRaceHorseBodyLength(uint32_t id, uint32_t v);
uint32_t IsRaceHorseStudPick(uint32_t id);
int SetRaceHorseStudPick(uint32_t id, uint32_t v);
uint32_t HasRaceHorseEnteredStable(uint32_t id);
int SetRaceHorseEnteredStable(uint32_t id, uint32_t v);
uint32_t GetRaceHorsePriceCode(uint32_t id);
int SetRaceHorsePriceCode(uint32_t id, uint32_t v);
uint32_t GetRaceHorsePrice(uint32_t id);  // code x 100
int SetRaceHorsePrice(uint32_t id, uint32_t money);
uint32_t GetRaceHorseAcquisition(uint32_t id);
int SetRaceHorseAcquisition(uint32_t id, uint32_t v);

// ---- Earnings -------------------------------------------------------------------------------------------------

uint32_t GetRaceHorseClassEarnings(uint32_t id);
int SetRaceHorseClassEarnings(uint32_t id, uint32_t v);
uint32_t AddRaceHorseClassEarnings(uint32_t id, uint32_t n);
// The class earnings as they count n years ahead in week W: halved (IsClassEarningsHalved).
uint32_t GetRaceHorseClassEarningsAt(uint32_t id, uint32_t yearsAhead, uint32_t week);
uint32_t GetRaceHorseCurrentClassEarnings(uint32_t id);
uint32_t GetRaceHorseTotalEarnings(uint32_t id);
int SetRaceHorseTotalEarnings(uint32_t id, uint32_t v);
uint32_t AddRaceHorseTotalEarnings(uint32_t id, uint32_t n);

// ---- Name ------------------------------------------------------------------------------------------------------

uint32_t GetRaceHorseNamePart(uint32_t id, uint32_t k);                // k above 1 reads none
int SetRaceHorseNamePart(uint32_t id, uint32_t k, uint32_t nameId);  // valid words or none only
// The two words composed in form 0 or 1; empty for ids above 9999.
const char* GetRaceHorseName(uint32_t id, uint32_t form);
// A horse of ids 0..9999 with neither word: one not yet named.
bool IsRaceHorseNameless(uint32_t id);
// The origin mark's glyph (when it has one, or when the flag asks for the blank) and the name,
// in the next of five rotating buffers.
const char* GetRaceHorseMarkedName(uint32_t id, uint32_t flag);

// ---- Races ------------------------------------------------------------------------------------------------------

inline uint32_t GetRaceHorseNextRace(uint32_t id) { return ReadRaceHorseField(id, kHorseNextRace); }
// The race the horse is aimed at, kept in step with the declared counts and this week's
// entries (see the algorithm in race_horses.cpp); the new count of the race, or 0.
uint32_t SetRaceHorseNextRace(uint32_t id, uint32_t code, uint32_t allowThisWeek);
uint32_t ClearRaceHorseNextRace(uint32_t id);
inline uint32_t GetRaceHorseLastRace(uint32_t id) { return ReadRaceHorseField(id, kHorseLastRace); }
int SetRaceHorseLastRace(uint32_t id, uint32_t code);  // a valid code or none
int ClearRaceHorseLastRace(uint32_t id);
uint32_t GetRaceHorseLastGradedWin(uint32_t id);
// A valid code takes the horse's age; other codes but none are refused.
int SetRaceHorseLastGradedWin(uint32_t id, uint32_t code);
int ClearRaceHorseLastGradedWin(uint32_t id);

// Finishes k 0..3: wins, seconds, thirds, others. Increments stop at 255; the sums copy the four
// counts into `out` when given and return their total.
uint32_t GetRaceHorseTurfFinishes(uint32_t id, uint32_t k);
int SetRaceHorseTurfFinishes(uint32_t id, uint32_t k, uint32_t v);
uint32_t IncRaceHorseTurfFinishes(uint32_t id, uint32_t k);
void ClearRaceHorseTurfFinishes(uint32_t id);
uint32_t SumRaceHorseTurfFinishes(uint32_t id, uint32_t* out = nullptr);
uint32_t GetRaceHorseDirtFinishes(uint32_t id, uint32_t k);
int SetRaceHorseDirtFinishes(uint32_t id, uint32_t k, uint32_t v);
uint32_t IncRaceHorseDirtFinishes(uint32_t id, uint32_t k);
void ClearRaceHorseDirtFinishes(uint32_t id);
uint32_t SumRaceHorseDirtFinishes(uint32_t id, uint32_t* out = nullptr);
// out[k] = turf k + dirt k; the number of starts.
uint32_t GetRaceHorseFinishCounts(uint32_t id, uint32_t* out = nullptr);
uint32_t GetRaceHorseG1Wins(uint32_t id);
int SetRaceHorseG1Wins(uint32_t id, uint32_t v);
int ClearRaceHorseG1Wins(uint32_t id);
uint32_t IncRaceHorseG1Wins(uint32_t id);
uint32_t GetRaceHorseOverseasG1Wins(uint32_t id);
int SetRaceHorseOverseasG1Wins(uint32_t id, uint32_t v);
int ClearRaceHorseOverseasG1Wins(uint32_t id);
uint32_t IncRaceHorseOverseasG1Wins(uint32_t id);

// ---- Other queries -------------------------------------------------------------------------------------------

// A domestic id with a birth country other than Japan.
int IsForeignBredDomesticHorse(uint32_t id);
// 1 foreign-bred domestic, 0 domestic, 2 foreign (and ids above 9999), 3 local track.
uint32_t GetRaceHorseOriginMark(uint32_t id);
uint32_t GetRaceHorseCoatGroup(uint32_t id);
uint32_t GetRaceHorseFaceMarkingGroup(uint32_t id);
// The running style 0..3 of temperament t, second flexibility x, guts g and build type b: a late
// runner (build 2, or x above 1 and above g) is 3 when t is 0, else 2; any other 0 when t is 0,
// else 1. The style mark of the screens and the runner card's default style alike.
constexpr uint32_t RunningStyleOf(uint32_t t, uint32_t x, uint32_t g, uint32_t b)
{
    if (b != 2 && (x < 2 || g >= x)) return t != 0 ? 1 : 0;
    return t == 0 ? 3 : 2;
}
// RunningStyleOf the horse; detailed ids only.
uint32_t GetRaceHorseStyleMark(uint32_t id);
// Second guts plus second temperament below the bound.
int IsRaceHorseSpiritBelow(uint32_t id, uint32_t bound);
// Whether the race (a RaceId) lies above the horse's class.
int IsRaceAboveHorseClass(uint32_t id, uint32_t race);
// A valid id that has not entered its stable and has neither a next nor a last race.
int IsRaceHorseBeforeStableEntry(uint32_t id);
// Ailment kind and rest weeks, at pasture; the player's horse's plan becomes a rest.
void SendRaceHorseToPasture(uint32_t id, uint32_t weeks, uint32_t kind);

// The runner card's racing gear: from the managed-horse slot for the player's horses, from the
// trainer for the other horses of 0..2899, 0 for all others.
uint32_t GetRaceHorseGearColour1(uint32_t id);
uint32_t GetRaceHorseGearColour2(uint32_t id);
uint32_t GetRaceHorseGearColour3(uint32_t id);
uint32_t GetRaceHorseGearFlag(uint32_t id);
