// Stallions: the sires of the world, up to 450 (ids 0..449, 450 none) standing at stud farms in
// Japan, America and Europe. A stallion keeps its ability record and its pedigree entry; its own
// record adds the stud business (fee level, reputation, bookings, book-full flag, stud status),
// its offspring's yearly earnings by region, the summary of its own career, four notable
// offspring and five years of sire ranks. A slot is free while its ability index is above 15159.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kStallionCount = 450;
inline constexpr uint32_t kStallionRecordSize = 80;
inline constexpr uint16_t kStallionNone = kStallionCount;
inline constexpr uint32_t kStallionBigWins = 4;
inline constexpr uint32_t kStallionNotables = 4;
inline constexpr uint32_t kStallionRankYears = 5;
inline constexpr uint32_t kStallionMaxEarnings = 999'999;

// ---- StallionRecord (80 bytes) -------------------------------------------------------------------------

inline constexpr Field kStallionProgenyGraded = BitField(0, 4, 0, 10, 999);
inline constexpr Field kStallionProgenyG1 = BitField(0, 4, 10, 10, 999);
inline constexpr Field kStallionFeeLevel = BitField(0, 4, 20, 7, 100);  // fee = level x 50
inline constexpr Field kStallionStudYears = BitField(0, 4, 27, 5);
inline constexpr Field kStallionReputation = BitField(4, 4, 0, 7, 100);
inline constexpr Field kStallionAgeField = BitField(4, 4, 7, 5);  // age - 4
inline constexpr Field kStallionLocalStudYears = BitField(4, 4, 12, 5);
inline constexpr Field kStallionBodySize = BitField(4, 4, 17, 2, 2);
inline constexpr Field kStallionStudStatus = BitField(4, 4, 19, 2, 2);  // 0 active, 2 pensioned this year, 1 pensioned
inline constexpr Field kStallionBookFull = BitField(4, 4, 21, 1);
inline constexpr Field kStallionBodyLength = BitField(4, 4, 22, 2, 2);
inline constexpr Field kStallionHeadVariant = BitField(4, 4, 24, 7);
inline constexpr Field kStallionDomesticEarnings = WordField(8, 4, kStallionMaxEarnings);
inline constexpr Field kStallionRankingEarnings = WordField(12, 4, kStallionMaxEarnings);
inline constexpr Field kStallionAmericaEarnings = WordField(16, 4, kStallionMaxEarnings);
inline constexpr Field kStallionEuropeEarnings = WordField(20, 4, kStallionMaxEarnings);
inline constexpr Field kStallionRegionalEarnings = WordField(24, 4, kStallionMaxEarnings);
inline constexpr Field kStallionAbilityId = WordField(28, 2, 15160);
inline constexpr Field kStallionPedigree = WordField(30, 2, 20000);
inline constexpr Field kStallionBigWin = WordField(32, 2);         // x 4
inline constexpr Field kStallionOffspringName = WordField(40, 2);  // x 8: two words of each of four
inline constexpr Field kStallionOffspringRace = WordField(56, 2);  // x 4
inline constexpr Field kStallionStarts = WordField(64, 1);
inline constexpr Field kStallionWins = WordField(65, 1);
inline constexpr Field kStallionG1Wins = WordField(66, 1);
inline constexpr Field kStallionMatings = WordField(67, 1);
inline constexpr Field kStallionFoalsThisYear = WordField(68, 1);
inline constexpr Field kStallionFoalsLastYear = WordField(69, 1);
inline constexpr Field kStallionActiveRunners = WordField(70, 1);
inline constexpr Field kStallionSiresAtStud = WordField(71, 1);
inline constexpr Field kStallionRankHistory = WordField(73, 1);    // x 5
inline constexpr Field kStallionRemark = WordField(78, 2);

// The none record; ResetStallion also empties the rank history (255).
inline constexpr FieldValue kStallionNoneValues[] = {
    {kStallionBodySize, 1}, {kStallionBodyLength, 1}, {kStallionAbilityId, 15160}, {kStallionPedigree, 20000},
    {FieldAt(kStallionBigWin, 2, 0), 0xFFFF}, {FieldAt(kStallionBigWin, 2, 1), 0xFFFF},
    {FieldAt(kStallionBigWin, 2, 2), 0xFFFF}, {FieldAt(kStallionBigWin, 2, 3), 0xFFFF},
    {FieldAt(kStallionOffspringName, 2, 0), 0xFFFF}, {FieldAt(kStallionOffspringName, 2, 1), 0xFFFF},
    {FieldAt(kStallionOffspringName, 2, 2), 0xFFFF}, {FieldAt(kStallionOffspringName, 2, 3), 0xFFFF},
    {FieldAt(kStallionOffspringName, 2, 4), 0xFFFF}, {FieldAt(kStallionOffspringName, 2, 5), 0xFFFF},
    {FieldAt(kStallionOffspringName, 2, 6), 0xFFFF}, {FieldAt(kStallionOffspringName, 2, 7), 0xFFFF},
    {FieldAt(kStallionOffspringRace, 2, 0), 0xFFFF}, {FieldAt(kStallionOffspringRace, 2, 1), 0xFFFF},
    {FieldAt(kStallionOffspringRace, 2, 2), 0xFFFF}, {FieldAt(kStallionOffspringRace, 2, 3), 0xFFFF},
    {kStallionRemark, 0xFFFF},
};
inline constexpr FieldValue kStallionNoRanks[] = {
    {FieldAt(kStallionRankHistory, 1, 0), 255}, {FieldAt(kStallionRankHistory, 1, 1), 255},
    {FieldAt(kStallionRankHistory, 1, 2), 255}, {FieldAt(kStallionRankHistory, 1, 3), 255},
    {FieldAt(kStallionRankHistory, 1, 4), 255},
};
inline constexpr auto kStallionResetValues = JoinFieldValues(kStallionNoneValues, kStallionNoRanks);
inline constexpr TableLayout kStallionLayout{"stallions", kStallionCount, kStallionRecordSize, kStallionNoneValues};
static_assert(kStallionLayout.ImageSize() == 36'080);
inline constexpr Field kStallionFields[] = {
    kStallionProgenyGraded, kStallionProgenyG1, kStallionFeeLevel, kStallionStudYears, kStallionReputation,
    kStallionAgeField, kStallionLocalStudYears, kStallionBodySize, kStallionStudStatus, kStallionBookFull,
    kStallionBodyLength, kStallionHeadVariant, kStallionDomesticEarnings, kStallionRankingEarnings,
    kStallionAmericaEarnings, kStallionEuropeEarnings, kStallionRegionalEarnings, kStallionAbilityId,
    kStallionPedigree, FieldAt(kStallionBigWin, 2, 3), FieldAt(kStallionOffspringName, 2, 7),
    FieldAt(kStallionOffspringRace, 2, 3), kStallionStarts, kStallionWins, kStallionG1Wins, kStallionMatings,
    kStallionFoalsThisYear, kStallionFoalsLastYear, kStallionActiveRunners, kStallionSiresAtStud,
    FieldAt(kStallionRankHistory, 1, 4), kStallionRemark};
static_assert(AllFieldsFit(kStallionLayout, kStallionFields));

extern MemoryBlock g_StallionMem;
extern WorldTable g_StallionTable;

void AllocStallionTable();
void FreeStallionTable();
// The 36,080-byte image, none record included.
void LoadStallionTable(const void* source);
void* SaveStallionTable(void* destination);
uint8_t* GetStallionRecord(uint32_t id);

// The reset values (age 4, an empty rank history); 1, or 0 for ids above 449.
int ResetStallion(uint32_t id);
bool IsStallionSlotFree(uint32_t id);
uint32_t FindFreeStallionSlot();  // the lowest free id, 450 when none

// Where it stands (the ability record's farm): region 0 domestic (or any other farm), 1 farms
// 42..44, 2 farms 45..47.
bool IsStallionDomestic(uint32_t id);
bool IsStallionOverseas(uint32_t id);
bool IsStallionInAmerica(uint32_t id);
bool IsStallionInEurope(uint32_t id);
bool IsStallionAtPlayerFarm(uint32_t id);
uint32_t GetStallionRegion(uint32_t id);

// ---- Fields ----------------------------------------------------------------------------------------------
// Getters of ids above 449 give the none values; setters ignore them and values out of range.

uint32_t GetStallionAbilityIndex(uint32_t id);
int SetStallionAbilityIndex(uint32_t id, uint32_t v);
uint32_t GetStallionSpeed(uint32_t id);
uint32_t GetStallionStamina(uint32_t id);
uint32_t GetStallionDistanceCode(uint32_t id);
uint32_t GetStallionBestDistance(uint32_t id);
uint32_t GetStallionDistanceAptitude(uint32_t id);
const char* GetStallionDistanceAptitudeText(uint32_t id);
uint32_t GetStallionTemperament(uint32_t id);
uint32_t GetStallionHealth(uint32_t id);
uint32_t GetStallionFlexibility(uint32_t id);
uint32_t GetStallionFlexibility2(uint32_t id);
uint32_t GetStallionGuts(uint32_t id);
uint32_t GetStallionTemperament2(uint32_t id);
uint32_t GetStallionSurfaceAptitude(uint32_t id);
uint32_t GetStallionFarm(uint32_t id);
int SetStallionFarm(uint32_t id, uint32_t farm);
uint32_t GetStallionCoatColour(uint32_t id);
uint32_t GetStallionBirthCountry(uint32_t id);
uint32_t GetStallionFaceMarking(uint32_t id);
uint32_t GetStallionSpreadCode(uint32_t id);
uint32_t GetStallionGrowthType(uint32_t id);
uint32_t GetStallionGrowthTrait(uint32_t id);
uint32_t GetStallionHealth2(uint32_t id);
uint32_t HasStallionLegMarking(uint32_t id, uint32_t k);
uint32_t GetStallionGuts2(uint32_t id);
uint32_t GetStallionHeritableFlag(uint32_t id);

uint32_t GetStallionPedigree(uint32_t id);
int SetStallionPedigree(uint32_t id, uint32_t v);  // 0..20000
// Through the pedigree entry: its sire's and dam's entries, its name words and names (empty for
// none), its line and the line's name.
uint32_t GetStallionSire(uint32_t id);
uint32_t GetStallionDam(uint32_t id);
uint32_t GetStallionNameWord(uint32_t id, uint32_t k);
const char* GetStallionNameInForm(uint32_t id, uint32_t form);
const char* GetStallionName(uint32_t id);
uint32_t GetStallionSireLine(uint32_t id);
const char* GetStallionSireLineName(uint32_t id);

uint32_t GetStallionProgenyGradedWins(uint32_t id);
int SetStallionProgenyGradedWins(uint32_t id, uint32_t v);
uint32_t IncStallionProgenyGradedWins(uint32_t id);  // stops at 999
uint32_t GetStallionProgenyG1Wins(uint32_t id);
int SetStallionProgenyG1Wins(uint32_t id, uint32_t v);
uint32_t IncStallionProgenyG1Wins(uint32_t id);
uint32_t GetStallionFeeLevel(uint32_t id);
int SetStallionFeeLevel(uint32_t id, uint32_t v);
uint32_t AddStallionFeeLevel(uint32_t id, uint32_t n);  // clamps at 100
uint32_t SubStallionFeeLevel(uint32_t id, uint32_t n);  // stops at 0
uint32_t GetStallionStudFee(uint32_t id);               // level x 50
uint32_t GetStallionStudYears(uint32_t id);
int SetStallionStudYears(uint32_t id, uint32_t v);
uint32_t IncStallionStudYears(uint32_t id);  // stops at 31
uint32_t GetStallionLocalStudYears(uint32_t id);
int SetStallionLocalStudYears(uint32_t id, uint32_t v);
uint32_t IncStallionLocalStudYears(uint32_t id);
uint32_t GetStallionReputation(uint32_t id);
int SetStallionReputation(uint32_t id, uint32_t v);
uint32_t AddStallionReputation(uint32_t id, uint32_t n);
uint32_t SubStallionReputation(uint32_t id, uint32_t n);
uint32_t GetStallionAgeField(uint32_t id);
int SetStallionAgeField(uint32_t id, uint32_t v);
uint32_t IncStallionAgeField(uint32_t id);  // stops at 31
uint32_t GetStallionAge(uint32_t id);       // field + 4
int SetStallionAge(uint32_t id, uint32_t age);
uint32_t IncStallionAge(uint32_t id);       // the new age
uint32_t GetStallionBodySize(uint32_t id);
int SetStallionBodySize(uint32_t id, uint32_t v);
uint32_t GetStallionBodyLength(uint32_t id);
int SetStallionBodyLength(uint32_t id, uint32_t v);
uint32_t GetStallionHeadVariant(uint32_t id);
int SetStallionHeadVariant(uint32_t id, uint32_t v);
uint32_t GetStallionStudStatus(uint32_t id);
int SetStallionStudStatus(uint32_t id, uint32_t v);
bool IsStallionRetiredFromStud(uint32_t id);
// A stallion at stud: a used slot whose stud status is 0; false for an id past the table.
bool IsActiveStallion(uint32_t id);
uint32_t IsStallionBookFull(uint32_t id);
int SetStallionBookFull(uint32_t id, uint32_t flag);

// The yearly progeny earnings by region; adds clamp at 999,999.
uint32_t GetStallionDomesticEarnings(uint32_t id);
int SetStallionDomesticEarnings(uint32_t id, uint32_t v);
uint32_t AddStallionDomesticEarnings(uint32_t id, uint32_t n);
uint32_t GetStallionAmericaEarnings(uint32_t id);
int SetStallionAmericaEarnings(uint32_t id, uint32_t v);
uint32_t AddStallionAmericaEarnings(uint32_t id, uint32_t n);
uint32_t GetStallionEuropeEarnings(uint32_t id);
int SetStallionEuropeEarnings(uint32_t id, uint32_t v);
uint32_t AddStallionEuropeEarnings(uint32_t id, uint32_t n);
uint32_t GetStallionRegionalEarnings(uint32_t id);
int SetStallionRegionalEarnings(uint32_t id, uint32_t v);
uint32_t AddStallionRegionalEarnings(uint32_t id, uint32_t n);
uint32_t GetStallionRankingEarnings(uint32_t id);
int SetStallionRankingEarnings(uint32_t id, uint32_t v);
// The year end's: domestic + regional (capped) on a domestic farm, America's on 42..44, Europe's
// on 45..47; unchanged on any other farm.
void UpdateStallionRankingEarnings(uint32_t id);

uint32_t GetStallionBigWin(uint32_t id, uint32_t k);  // k 0..3
int SetStallionBigWin(uint32_t id, uint32_t k, uint32_t race);
const char* GetStallionBigWinName(uint32_t id, uint32_t k);

// Notable offspring k 0..3: two name words j 0..1 and the graded race recorded.
uint32_t GetStallionNotableOffspringNameWord(uint32_t id, uint32_t k, uint32_t j);
int SetStallionNotableOffspringNameWord(uint32_t id, uint32_t k, uint32_t j, uint32_t nameId);
const char* GetStallionNotableOffspringName(uint32_t id, uint32_t k, uint32_t form);
uint32_t GetStallionNotableOffspringRace(uint32_t id, uint32_t k);
int SetStallionNotableOffspringRace(uint32_t id, uint32_t k, uint32_t race);
const char* GetStallionNotableOffspringRaceName(uint32_t id, uint32_t k);
const char* GetStallionNotableOffspringRaceShortName(uint32_t id, uint32_t k);
// A graded win of an offspring (its two name words) into the four entries by race code.
void UpdateStallionNotableOffspringByName(uint32_t id, uint32_t w0, uint32_t w1, uint32_t race);
void UpdateStallionNotableOffspring(uint32_t id, uint32_t horse, uint32_t race);
// The used entries in ascending order of race code, the empty ones after.
void SortStallionNotableOffspring(uint32_t id);

uint32_t GetStallionStarts(uint32_t id);
int SetStallionStarts(uint32_t id, uint32_t v);
uint32_t GetStallionWins(uint32_t id);
int SetStallionWins(uint32_t id, uint32_t v);
uint32_t GetStallionG1Wins(uint32_t id);
int SetStallionG1Wins(uint32_t id, uint32_t v);
uint32_t GetStallionMatingsThisSeason(uint32_t id);
int SetStallionMatingsThisSeason(uint32_t id, uint32_t v);
uint32_t IncStallionMatings(uint32_t id);  // stops at 255
uint32_t GetStallionFoalsThisYear(uint32_t id);
int SetStallionFoalsThisYear(uint32_t id, uint32_t v);
uint32_t IncStallionFoalsThisYear(uint32_t id);
uint32_t GetStallionFoalsLastYear(uint32_t id);
int SetStallionFoalsLastYear(uint32_t id, uint32_t v);
uint32_t GetStallionActiveRunners(uint32_t id);
int SetStallionActiveRunners(uint32_t id, uint32_t v);
uint32_t IncStallionActiveRunners(uint32_t id);
uint32_t DecStallionActiveRunners(uint32_t id);  // stops at 0
uint32_t GetStallionSiresAtStud(uint32_t id);
int SetStallionSiresAtStud(uint32_t id, uint32_t v);
uint32_t IncStallionSiresAtStud(uint32_t id);
uint32_t GetStallionRemarkId(uint32_t id);
int SetStallionRemarkId(uint32_t id, uint32_t v);

// Rank history entry k 0..4 (k above 4 reads 0): rank - 1, 255 none.
uint32_t GetStallionRankHistory(uint32_t id, uint32_t k);
int SetStallionRankHistory(uint32_t id, uint32_t k, uint32_t v);
void ClearStallionRankHistory(uint32_t id);
void PushStallionRankHistory(uint32_t id, uint32_t v);

// (10 per series win 1309 or 1310 + fee level / 2 + 2 x G1 wins + wins x 100 / starts x 5 / 100)
// x 10,000.
uint32_t ComputeStallionValuation(uint32_t id);
