// Broodmares: up to 2,310 mares at stud (BroodmareId 0..2309, 2310 none) that stand on farms,
// are mated each spring and give birth to the foals of the world. A mare keeps her ability record
// from her racing days and her pedigree entry (name, parents, line); her record adds her breeding
// state, her mate of the season, pregnancy, price and racing summary. A slot is free while its
// AbilityId is above 15159.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kBroodmareCount = 2310;
inline constexpr uint16_t kBroodmareNone = kBroodmareCount;
inline constexpr uint32_t kBroodmareRecordSize = 20;

// ---- BroodmareRecord (20 bytes) ----------------------------------------------------------------------

inline constexpr Field kBroodmarePrice = BitField(0, 4, 0, 10, 999);  // price = field x 100
inline constexpr Field kBroodmareMate = BitField(0, 4, 10, 9, 450);
inline constexpr Field kBroodmareQuality = BitField(0, 4, 19, 7, 100);
inline constexpr Field kBroodmareAgeField = BitField(0, 4, 26, 5);  // age - 4
inline constexpr Field kBroodmareFoaled = BitField(0, 4, 31, 1);
inline constexpr Field kBroodmareStudYears = BitField(4, 4, 0, 5);
inline constexpr Field kBroodmareYearsWithOwner = BitField(4, 4, 5, 5);
inline constexpr Field kBroodmareFoalCount = BitField(4, 4, 10, 4);
inline constexpr Field kBroodmarePregnancy = BitField(4, 4, 14, 2);  // 0 empty, 1 in foal, 2 not, 3 unconfirmed
inline constexpr Field kBroodmareBodySize = BitField(4, 4, 16, 2, 2);
inline constexpr Field kBroodmareRetirement = BitField(4, 4, 18, 2, 2);  // 0 active, 2 leaving, 1 retired
inline constexpr Field kBroodmareBestProgeny = BitField(4, 4, 20, 2);
inline constexpr Field kBroodmareHeadVariant = BitField(4, 4, 22, 7);
inline constexpr Field kBroodmareBodyLength = BitField(4, 4, 29, 2, 2);
inline constexpr Field kBroodmareOnSale = BitField(4, 4, 31, 1);
inline constexpr Field kBroodmareAbilityId = WordField(8, 2, 15160);
inline constexpr Field kBroodmarePedigree = WordField(10, 2, 20000);
inline constexpr Field kBroodmareBestWin = WordField(12, 2);
inline constexpr Field kBroodmareStarts = WordField(14, 1);
inline constexpr Field kBroodmareWins = WordField(15, 1);
inline constexpr Field kBroodmareG1Wins = WordField(16, 1);
inline constexpr Field kBroodmareReserved = WordField(17, 1);

// The none record; ResetBroodmare also writes 255 into the reserved byte (and leaves the on-sale
// flag alone).
inline constexpr FieldValue kBroodmareNoneValues[] = {
    {kBroodmareMate, 450},         {kBroodmareBodySize, 1},       {kBroodmareBodyLength, 1},
    {kBroodmareAbilityId, 15160},  {kBroodmarePedigree, 20000},   {kBroodmareBestWin, 0xFFFF},
};
inline constexpr FieldValue kBroodmareReservedByte[] = {{kBroodmareReserved, 255}};
inline constexpr auto kBroodmareResetValues = JoinFieldValues(kBroodmareNoneValues, kBroodmareReservedByte);
inline constexpr TableLayout kBroodmareLayout{"broodmares", kBroodmareCount, kBroodmareRecordSize, kBroodmareNoneValues};
static_assert(kBroodmareLayout.ImageSize() == 46'220);
inline constexpr Field kBroodmareFields[] = {
    kBroodmarePrice,      kBroodmareMate,        kBroodmareQuality,     kBroodmareAgeField,  kBroodmareFoaled,
    kBroodmareStudYears,  kBroodmareYearsWithOwner, kBroodmareFoalCount, kBroodmarePregnancy, kBroodmareBodySize,
    kBroodmareRetirement, kBroodmareBestProgeny, kBroodmareHeadVariant, kBroodmareBodyLength, kBroodmareOnSale,
    kBroodmareAbilityId,  kBroodmarePedigree,    kBroodmareBestWin,     kBroodmareStarts,    kBroodmareWins,
    kBroodmareG1Wins,     kBroodmareReserved};
static_assert(AllFieldsFit(kBroodmareLayout, kBroodmareFields));

extern MemoryBlock g_BroodmareMem;
extern WorldTable g_BroodmareTable;

void AllocBroodmareTable();
void FreeBroodmareTable();
// The 46,220-byte image, none record included.
void LoadBroodmareTable(const void* source);
void* SaveBroodmareTable(void* destination);
uint8_t* GetBroodmareRecord(uint32_t id);

// The reset values (the on-sale flag stays); 1, or 0 for ids above 2309.
int ResetBroodmare(uint32_t id);
bool IsBroodmareSlotFree(uint32_t id);
uint32_t FindFreeBroodmare();  // the lowest free id, 2310 when none

// Where she stands (the ability record's farm): 0 domestic (or any other farm), 1 farms 42..44,
// 2 farms 45..47.
bool IsBroodmareOnDomesticFarm(uint32_t id);
bool IsBroodmareOnForeignFarm(uint32_t id);
bool IsBroodmareInAmerica(uint32_t id);
bool IsBroodmareInEurope(uint32_t id);
bool IsBroodmareOnPlayerFarm(uint32_t id);
uint32_t BroodmareFarmArea(uint32_t id);

// ---- Fields ---------------------------------------------------------------------------------------------
// Getters of ids above 2309 read the none record (through it the ability none record); setters
// ignore them and refuse values out of range.

uint32_t GetBroodmareAbilityId(uint32_t id);
int SetBroodmareAbilityId(uint32_t id, uint32_t v);
uint32_t GetBroodmareSpeed(uint32_t id);
uint32_t GetBroodmareStamina(uint32_t id);
uint32_t GetBroodmareDistanceAptitude(uint32_t id);
const char* GetBroodmareDistanceAptitudeText(uint32_t id);
uint32_t GetBroodmareTemperament(uint32_t id);
uint32_t GetBroodmareHealth(uint32_t id);
uint32_t GetBroodmareFlexibility(uint32_t id);
uint32_t GetBroodmareFlexibility2(uint32_t id);
uint32_t GetBroodmareGuts(uint32_t id);
uint32_t GetBroodmareTemperament2(uint32_t id);
uint32_t GetBroodmareSurfaceAptitude(uint32_t id);
uint32_t GetBroodmareFarm(uint32_t id);
int SetBroodmareFarm(uint32_t id, uint32_t farm);
uint32_t GetBroodmareCoatColour(uint32_t id);
uint32_t GetBroodmareCountry(uint32_t id);
uint32_t GetBroodmareFaceMarking(uint32_t id);
uint32_t GetBroodmareGrowthType(uint32_t id);
uint32_t GetBroodmareGrowthTrait(uint32_t id);
uint32_t GetBroodmareHealth2(uint32_t id);
uint32_t GetBroodmareLegMarking(uint32_t id, uint32_t k);
uint32_t GetBroodmareGuts2(uint32_t id);
uint32_t GetBroodmareHeritableFlag(uint32_t id);

uint32_t GetBroodmarePedigree(uint32_t id);
int SetBroodmarePedigree(uint32_t id, uint32_t v);  // 0..20000
// Through her pedigree entry: her sire's and dam's entries, her sire's name, her own name words
// and name (empty for a mare without an entry), her line and its name.
uint32_t GetBroodmareSire(uint32_t id);
uint32_t GetBroodmareDam(uint32_t id);
const char* GetBroodmareSireName(uint32_t id);
uint32_t GetBroodmareNameWord(uint32_t id, uint32_t k);
const char* GetBroodmareNameForm(uint32_t id, uint32_t form);
const char* GetBroodmareName(uint32_t id);
uint32_t GetBroodmareSireLine(uint32_t id);
const char* GetBroodmareSireLineName(uint32_t id);

uint32_t GetBroodmarePrice(uint32_t id);
int SetBroodmarePrice(uint32_t id, uint32_t v);
uint32_t AddBroodmarePrice(uint32_t id, uint32_t n);  // clamps at 999
uint32_t SubBroodmarePrice(uint32_t id, uint32_t n);  // stops at 0
uint32_t GetBroodmarePriceValue(uint32_t id);         // field x 100
// (price field x 3 / 2 + the player's fame / 1000) x 100.
uint32_t GetBroodmareDisplayValue(uint32_t id);
uint32_t GetBroodmareMate(uint32_t id);
int SetBroodmareMate(uint32_t id, uint32_t v);  // 0..450
uint32_t GetBroodmareQuality(uint32_t id);
int SetBroodmareQuality(uint32_t id, uint32_t v);
uint32_t GetBroodmareAgeField(uint32_t id);
int SetBroodmareAgeField(uint32_t id, uint32_t v);
uint32_t IncBroodmareAgeField(uint32_t id);  // stops at 31
uint32_t GetBroodmareAge(uint32_t id);       // field + 4
int SetBroodmareAge(uint32_t id, uint32_t age);
uint32_t IncBroodmareAge(uint32_t id);       // the new age
uint32_t HasBroodmareFoaled(uint32_t id);
int SetBroodmareFoaled(uint32_t id, uint32_t flag);
uint32_t GetBroodmareStudYears(uint32_t id);
int SetBroodmareStudYears(uint32_t id, uint32_t v);
uint32_t IncBroodmareStudYears(uint32_t id);
uint32_t GetBroodmareYearsWithOwner(uint32_t id);
int SetBroodmareYearsWithOwner(uint32_t id, uint32_t v);
uint32_t IncBroodmareYearsWithOwner(uint32_t id);
uint32_t GetBroodmareFoalCount(uint32_t id);
int SetBroodmareFoalCount(uint32_t id, uint32_t v);
uint32_t GetBroodmarePregnancy(uint32_t id);
int SetBroodmarePregnancy(uint32_t id, uint32_t v);
uint32_t GetBroodmareBodySize(uint32_t id);
int SetBroodmareBodySize(uint32_t id, uint32_t v);
uint32_t GetBroodmareBodyLength(uint32_t id);
int SetBroodmareBodyLength(uint32_t id, uint32_t v);
uint32_t GetBroodmareHeadVariant(uint32_t id);
int SetBroodmareHeadVariant(uint32_t id, uint32_t v);
uint32_t GetBroodmareRetirement(uint32_t id);
int SetBroodmareRetirement(uint32_t id, uint32_t v);
bool IsBroodmareRetired(uint32_t id);
uint32_t GetBroodmareBestProgenyClass(uint32_t id);
int SetBroodmareBestProgenyClass(uint32_t id, uint32_t v);
uint32_t IsBroodmareOnSale(uint32_t id);
int SetBroodmareOnSale(uint32_t id, uint32_t flag);
uint32_t GetBroodmareBestWin(uint32_t id);
int SetBroodmareBestWin(uint32_t id, uint32_t race);  // 0..2384 or 0xFFFF
const char* GetBroodmareBestWinName(uint32_t id);
uint32_t GetBroodmareStarts(uint32_t id);
int SetBroodmareStarts(uint32_t id, uint32_t v);
uint32_t GetBroodmareWins(uint32_t id);
int SetBroodmareWins(uint32_t id, uint32_t v);
uint32_t GetBroodmareG1Wins(uint32_t id);
int SetBroodmareG1Wins(uint32_t id, uint32_t v);
