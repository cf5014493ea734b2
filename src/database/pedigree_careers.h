// The career records of notable pedigree entries: when a stallion or broodmare leaves the world
// while its pedigree entry stays on as an ancestor, a short summary of its racing career (coat,
// markings, body, country, main wins, starts) is kept here, CareerId 0..999 (1000 none), so that
// the pedigree displays can still show it. A record is free while its free flag is set.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kCareerCount = 1000;
inline constexpr uint16_t kCareerNone = kCareerCount;
inline constexpr uint32_t kCareerRecordSize = 16;
inline constexpr uint32_t kCareerBigWins = 4;

inline constexpr Field kCareerCoat = BitField(0, 4, 0, 4, 9);
inline constexpr Field kCareerFaceMarking = BitField(0, 4, 4, 5, 20);
inline constexpr Field kCareerBirthCountry = BitField(0, 4, 10, 4, 8);
inline constexpr Field kCareerFree = BitField(0, 4, 14, 1);
inline constexpr Field kCareerBodySize = BitField(0, 4, 19, 2, 2);
inline constexpr Field kCareerBodyLength = BitField(0, 4, 21, 2, 2);
inline constexpr Field kCareerBigWin = WordField(4, 2);  // x 4
inline constexpr Field kCareerStarts = WordField(12, 1);
inline constexpr Field kCareerWins = WordField(13, 1);
inline constexpr Field kCareerG1Wins = WordField(14, 1);
constexpr Field CareerLegField(uint32_t k) { return BitField(0, 4, 15 + int(k), 1); }

// The none record; ResetCareer also sets the free flag.
inline constexpr FieldValue kCareerNoneValues[] = {
    {kCareerBodySize, 1}, {kCareerBodyLength, 1}, {kCareerBigWin, 0xFFFF}, {FieldAt(kCareerBigWin, 2, 1), 0xFFFF},
    {FieldAt(kCareerBigWin, 2, 2), 0xFFFF}, {FieldAt(kCareerBigWin, 2, 3), 0xFFFF},
};
inline constexpr FieldValue kCareerFreeFlag[] = {{kCareerFree, 1}};
inline constexpr auto kCareerResetValues = JoinFieldValues(kCareerNoneValues, kCareerFreeFlag);
inline constexpr TableLayout kCareerLayout{"careers", kCareerCount, kCareerRecordSize, kCareerNoneValues};
static_assert(kCareerLayout.ImageSize() == 16'016);
inline constexpr Field kCareerFields[] = {kCareerCoat,     kCareerFaceMarking,         kCareerBirthCountry, kCareerFree,
                                          kCareerBodySize, kCareerBodyLength,          FieldAt(kCareerBigWin, 2, 3),
                                          kCareerStarts,   kCareerWins,                kCareerG1Wins,
                                          CareerLegField(0), CareerLegField(3)};
static_assert(AllFieldsFit(kCareerLayout, kCareerFields));

extern MemoryBlock g_CareerMem;
extern WorldTable g_CareerTable;

void AllocCareerTable();
void FreeCareerTable();
// The 16,016-byte image, none record included.
void LoadCareerTable(const void* source);
void* SaveCareerTable(void* destination);
uint8_t* GetCareerRecord(uint32_t id);

// The reset values and the free flag; nothing for ids above 999.
void ResetCareer(uint32_t id);
// The lowest id whose free flag is set; 1000 when none.
uint32_t FindFreeCareerId();

// Getters of ids above 999 read the none record; setters ignore them and values out of range.
uint32_t IsCareerFree(uint32_t id);
int SetCareerFree(uint32_t id, uint32_t flag);
uint32_t GetCareerCoatColour(uint32_t id);
int SetCareerCoatColour(uint32_t id, uint32_t v);
uint32_t GetCareerFaceMarking(uint32_t id);
int SetCareerFaceMarking(uint32_t id, uint32_t v);
uint32_t GetCareerBirthCountry(uint32_t id);
int SetCareerBirthCountry(uint32_t id, uint32_t v);
uint32_t HasCareerLegMarking(uint32_t id, uint32_t k);  // k 0..3; others read 0
int SetCareerLegMarking(uint32_t id, uint32_t k, uint32_t flag);
uint32_t GetCareerBodySize(uint32_t id);
int SetCareerBodySize(uint32_t id, uint32_t v);
uint32_t GetCareerBodyLength(uint32_t id);
int SetCareerBodyLength(uint32_t id, uint32_t v);
uint32_t GetCareerBigWin(uint32_t id, uint32_t k);  // k above 3 reads 0xFFFF
int SetCareerBigWin(uint32_t id, uint32_t k, uint32_t race);
uint32_t GetCareerStarts(uint32_t id);
int SetCareerStarts(uint32_t id, uint32_t v);
uint32_t GetCareerWins(uint32_t id);
int SetCareerWins(uint32_t id, uint32_t v);
uint32_t GetCareerG1Wins(uint32_t id);
int SetCareerG1Wins(uint32_t id, uint32_t v);
