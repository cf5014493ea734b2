// Race horses 4500..9999: the background horses of the domestic, foreign and local-track races,
// each in a 44-byte short record (short index = id - 4500, 0..5499; 5500 the none record). All
// 5,500 come with the initial world and are never freed: the year change ages them and renews a
// horse of age 8 in place.
//
// The shared race-horse accessors (race_horses.h) reach these records for short ids; the
// operations here work by short index and are what the renewal and the race newspaper call
// directly. Getters of an index above 5499 read the none record, setters ignore it and refuse
// values out of range. Race codes are stored without the tests of the shared setters.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kRaceHorseSubCount = 5500;
inline constexpr uint32_t kRaceHorseSubRecordSize = 44;
inline constexpr uint32_t kFirstShortRaceHorse = 4500;

// ---- RaceHorseSubRecord (44 bytes) -------------------------------------------------------------

inline constexpr Field kRaceHorseSubSire = BitField(0, 4, 0, 9, 450);
inline constexpr Field kRaceHorseSubJockey = BitField(0, 4, 9, 9, 400);
inline constexpr Field kRaceHorseSubBreeder = BitField(0, 4, 18, 7, 98);
inline constexpr Field kRaceHorseSubWeightCode = BitField(0, 4, 25, 7, 120);  // base and current weight
inline constexpr Field kRaceHorseSubAgeField = BitField(4, 4, 0, 3);           // age - 3
inline constexpr Field kRaceHorseSubClass = BitField(4, 4, 3, 3, 6);
inline constexpr Field kRaceHorseSubSex = BitField(4, 4, 6, 2, 2);
inline constexpr Field kRaceHorseSubBestClassOlder = BitField(4, 4, 8, 2);
inline constexpr Field kRaceHorseSubBestClassAbroad = BitField(4, 4, 10, 2);
inline constexpr Field kRaceHorseSubSpecialFlag1 = BitField(4, 4, 12, 1);
inline constexpr Field kRaceHorseSubSpecialFlag2 = BitField(4, 4, 13, 1);
inline constexpr Field kRaceHorseSubHeadVariant = BitField(4, 4, 14, 7, 15);  // written, read by no accessor
inline constexpr Field kRaceHorseSubClassEarnings = WordField(8, 4, 999'999);
inline constexpr Field kRaceHorseSubTotalEarnings = WordField(12, 4, 999'999);
inline constexpr Field kRaceHorseSubNamePart = WordField(16, 2);     // x 2
inline constexpr Field kRaceHorseSubDamNamePart = WordField(20, 2);  // x 2
inline constexpr Field kRaceHorseSubAbilityId = WordField(24, 2, 15160);
inline constexpr Field kRaceHorseSubNextRace = WordField(26, 2);
inline constexpr Field kRaceHorseSubLastRace = WordField(28, 2);
inline constexpr Field kRaceHorseSubLastGradedWin = WordField(30, 2);
inline constexpr Field kRaceHorseSubTurfFinish = WordField(32, 1);   // x 4: wins, seconds, thirds, others
inline constexpr Field kRaceHorseSubDirtFinish = WordField(36, 1);   // x 4
inline constexpr Field kRaceHorseSubG1Wins = WordField(40, 1);
inline constexpr Field kRaceHorseSubOverseasG1Wins = WordField(41, 1);
inline constexpr Field kRaceHorseSubTrainer = WordField(42, 1, 222);
inline constexpr Field kRaceHorseSubOwner = WordField(43, 1, 238);

// What ResetRaceHorseSub writes, and the none record.
inline constexpr FieldValue kRaceHorseSubResetValues[] = {
    {kRaceHorseSubSire, 450},
    {kRaceHorseSubJockey, 400},
    {kRaceHorseSubBreeder, 98},
    {kRaceHorseSubNamePart, 0xFFFF},
    {FieldAt(kRaceHorseSubNamePart, 2, 1), 0xFFFF},
    {kRaceHorseSubDamNamePart, 0xFFFF},
    {FieldAt(kRaceHorseSubDamNamePart, 2, 1), 0xFFFF},
    {kRaceHorseSubAbilityId, 15160},
    {kRaceHorseSubNextRace, 0xFFFF},
    {kRaceHorseSubLastRace, 0xFFFF},
    {kRaceHorseSubLastGradedWin, 0xFFFF},
    {kRaceHorseSubTrainer, 222},
    {kRaceHorseSubOwner, 238},
};
inline constexpr TableLayout kRaceHorseSubLayout{"short race horses", kRaceHorseSubCount, kRaceHorseSubRecordSize,
                                                 kRaceHorseSubResetValues};
static_assert(kRaceHorseSubLayout.ImageSize() == 242'044);

inline constexpr Field kRaceHorseSubFields[] = {
    kRaceHorseSubSire, kRaceHorseSubJockey, kRaceHorseSubBreeder, kRaceHorseSubWeightCode, kRaceHorseSubAgeField,
    kRaceHorseSubClass, kRaceHorseSubSex, kRaceHorseSubBestClassOlder, kRaceHorseSubBestClassAbroad,
    kRaceHorseSubSpecialFlag1, kRaceHorseSubSpecialFlag2, kRaceHorseSubHeadVariant, kRaceHorseSubClassEarnings,
    kRaceHorseSubTotalEarnings, FieldAt(kRaceHorseSubNamePart, 2, 1), FieldAt(kRaceHorseSubDamNamePart, 2, 1),
    kRaceHorseSubAbilityId, kRaceHorseSubNextRace, kRaceHorseSubLastRace, kRaceHorseSubLastGradedWin,
    FieldAt(kRaceHorseSubTurfFinish, 1, 3), FieldAt(kRaceHorseSubDirtFinish, 1, 3), kRaceHorseSubG1Wins,
    kRaceHorseSubOverseasG1Wins, kRaceHorseSubTrainer, kRaceHorseSubOwner,
};
static_assert(AllFieldsFit(kRaceHorseSubLayout, kRaceHorseSubFields));

// The finish kinds: wins, seconds, thirds, others. The sum of the four counts that `get` reads
// (by kind), copied into `out` when given.
inline constexpr uint32_t kRaceHorseFinishKinds = 4;
template <typename Get>
uint32_t SumFinishKinds(Get get, uint32_t* out)
{
    uint32_t sum = 0;
    for (uint32_t k = 0; k < kRaceHorseFinishKinds; ++k) {
        const uint32_t v = get(k);
        if (out) out[k] = v;
        sum += v;
    }
    return sum;
}

extern MemoryBlock g_RaceHorseSubMem;
extern WorldTable g_RaceHorseSubTable;

void AllocRaceHorseSubTable();
void FreeRaceHorseSubTable();
// The 242,044-byte image, none record included.
void LoadRaceHorseSubTable(const void* source);
void* SaveRaceHorseSubTable(void* destination);
// The record of a short index, the none record for indexes above 5499.
uint8_t* GetRaceHorseSubRecord(uint32_t index);
// Every field back to its reset value; 1, or 0 for an index above 5499.
int ResetRaceHorseSub(uint32_t index);

// ---- By short index ----------------------------------------------------------------------------------

uint32_t GetRaceHorseSubAbilityId(uint32_t index);
int SetRaceHorseSubAbilityId(uint32_t index, uint32_t v);
// The first health value of the horse's ability record; it is also a short horse's build grade.
uint32_t GetRaceHorseSubHealth(uint32_t index);
uint32_t GetRaceHorseSubBuildGrade(uint32_t index);
uint32_t GetRaceHorseSubSire(uint32_t index);
int SetRaceHorseSubSire(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubJockey(uint32_t index);
int SetRaceHorseSubJockey(uint32_t index, uint32_t v);
int ClearRaceHorseSubJockey(uint32_t index);
uint32_t GetRaceHorseSubBreeder(uint32_t index);
int SetRaceHorseSubBreeder(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubWeightCode(uint32_t index);
int SetRaceHorseSubWeightCode(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubClass(uint32_t index);
int SetRaceHorseSubClass(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubAgeField(uint32_t index);
int SetRaceHorseSubAgeField(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubSex(uint32_t index);
int SetRaceHorseSubSex(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubBestClassOlder(uint32_t index);
int SetRaceHorseSubBestClassOlder(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubBestClassAbroad(uint32_t index);
int SetRaceHorseSubBestClassAbroad(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubSpecialFlag1(uint32_t index);
int SetRaceHorseSubSpecialFlag1(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubSpecialFlag2(uint32_t index);
int SetRaceHorseSubSpecialFlag2(uint32_t index, uint32_t v);
int SetRaceHorseSubHeadVariant(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubClassEarnings(uint32_t index);
int SetRaceHorseSubClassEarnings(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubTotalEarnings(uint32_t index);
int SetRaceHorseSubTotalEarnings(uint32_t index, uint32_t v);

// The name and the dam's name: two words each (k 0, 1; k above 1 reads none), composed by the
// name dictionary in form 0 or 1. Only valid words or none are stored.
const char* GetRaceHorseSubName(uint32_t index, uint32_t form);
uint32_t GetRaceHorseSubNamePart(uint32_t index, uint32_t k);
int SetRaceHorseSubNamePart(uint32_t index, uint32_t k, uint32_t nameId);
const char* GetRaceHorseSubDamName(uint32_t index, uint32_t form);
uint32_t GetRaceHorseSubDamNamePart(uint32_t index, uint32_t k);
int SetRaceHorseSubDamNamePart(uint32_t index, uint32_t k, uint32_t nameId);

uint32_t GetRaceHorseSubNextRace(uint32_t index);
int SetRaceHorseSubNextRace(uint32_t index, uint32_t code);
uint32_t GetRaceHorseSubLastRace(uint32_t index);
int SetRaceHorseSubLastRace(uint32_t index, uint32_t code);
uint32_t GetRaceHorseSubLastGradedWin(uint32_t index);
int SetRaceHorseSubLastGradedWin(uint32_t index, uint32_t code);

// Finish counts k 0..3 (wins, seconds, thirds, others); the sums copy the four counts out when
// `out` is given and return their total.
uint32_t GetRaceHorseSubTurfFinishes(uint32_t index, uint32_t k);
int SetRaceHorseSubTurfFinishes(uint32_t index, uint32_t k, uint32_t v);
void ClearRaceHorseSubTurfFinishes(uint32_t index);
uint32_t SumRaceHorseSubTurfFinishes(uint32_t index, uint32_t* out);
uint32_t GetRaceHorseSubDirtFinishes(uint32_t index, uint32_t k);
int SetRaceHorseSubDirtFinishes(uint32_t index, uint32_t k, uint32_t v);
void ClearRaceHorseSubDirtFinishes(uint32_t index);
uint32_t SumRaceHorseSubDirtFinishes(uint32_t index, uint32_t* out);
uint32_t GetRaceHorseSubG1Wins(uint32_t index);
int SetRaceHorseSubG1Wins(uint32_t index, uint32_t v);
uint32_t GetRaceHorseSubOverseasG1Wins(uint32_t index);
int SetRaceHorseSubOverseasG1Wins(uint32_t index, uint32_t v);

uint32_t GetRaceHorseSubOwner(uint32_t index);
int SetRaceHorseSubOwner(uint32_t index, uint32_t v);
int ClearRaceHorseSubOwner(uint32_t index);
uint32_t GetRaceHorseSubTrainer(uint32_t index);
int SetRaceHorseSubTrainer(uint32_t index, uint32_t v);
int ClearRaceHorseSubTrainer(uint32_t index);
