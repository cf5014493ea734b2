// Foals and young horses: the foals of the world from birth until they are registered as race
// horses, this year's foals (age 1) and the two-year-olds (age 2); FoalId 0..2399, 2400 none. A
// young horse has its ability record for life; its own record holds its dam and sire, owner, how
// it was acquired, its price and appraised value and the growth values the farm raises. It has no
// name: it is called by its dam's name and its year of birth. A slot is free while its AbilityId
// is above 15159.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFoalCount = 2400;
inline constexpr uint16_t kFoalNone = kFoalCount;
inline constexpr uint32_t kFoalRecordSize = 20;

// ---- FoalRecord (20 bytes) ---------------------------------------------------------------------------------

inline constexpr Field kFoalPriceCode = BitField(0, 4, 0, 14, 9999);  // price = code x 100
inline constexpr Field kFoalDam = BitField(0, 4, 14, 12, 2310);
inline constexpr Field kFoalAcquisition = BitField(0, 4, 26, 2);      // 0 なし, 1 自家生産, 2 庭先取引, 3 セリ購入
inline constexpr Field kFoalBodySize = BitField(0, 4, 28, 2, 2);
inline constexpr Field kFoalAgeField = BitField(0, 4, 30, 2, 2);      // age - 1
inline constexpr Field kFoalSire = BitField(4, 4, 0, 9, 450);
inline constexpr Field kFoalBreeder = BitField(4, 4, 9, 7, 98);
inline constexpr Field kFoalReputation = BitField(4, 4, 16, 7, 100);
inline constexpr Field kFoalGrowthReserve = BitField(4, 4, 23, 7, 100);
inline constexpr Field kFoalQuirk1 = BitField(4, 4, 30, 2, 2);
inline constexpr Field kFoalValueCode = BitField(8, 4, 0, 10, 999);   // value = code x 100
inline constexpr Field kFoalDevelopment = BitField(8, 4, 10, 7, 100);
inline constexpr Field kFoalExperience = BitField(8, 4, 17, 7, 100);
inline constexpr Field kFoalSpecialFlag1 = BitField(8, 4, 24, 1);
inline constexpr Field kFoalSpecialFlag2 = BitField(8, 4, 25, 1);
inline constexpr Field kFoalQuirk3 = BitField(8, 4, 26, 2, 2);
inline constexpr Field kFoalQuirk2 = BitField(8, 4, 28, 2, 2);
inline constexpr Field kFoalSex = BitField(8, 4, 30, 1);
inline constexpr Field kFoalBodyLength = BitField(12, 4, 0, 2, 2);
inline constexpr Field kFoalAbilityId = WordField(16, 2, 15160);
inline constexpr Field kFoalOwner = WordField(18, 1, 238);
inline constexpr Field kFoalHeadVariant = WordField(19, 1, 127);

// ResetFoal's values (the head variant it leaves alone), and the none record's.
inline constexpr FieldValue kFoalResetValues[] = {
    {kFoalDam, 2310}, {kFoalBodySize, 1}, {kFoalSire, 450}, {kFoalBreeder, 98},
    {kFoalBodyLength, 1}, {kFoalAbilityId, 15160}, {kFoalOwner, 238},
};
inline constexpr TableLayout kFoalLayout{"foals", kFoalCount, kFoalRecordSize, kFoalResetValues};
static_assert(kFoalLayout.ImageSize() == 48'020);
inline constexpr Field kFoalFields[] = {
    kFoalPriceCode,   kFoalDam,          kFoalAcquisition, kFoalBodySize,    kFoalAgeField,  kFoalSire,
    kFoalBreeder,     kFoalReputation,   kFoalGrowthReserve, kFoalQuirk1,    kFoalValueCode, kFoalDevelopment,
    kFoalExperience,  kFoalSpecialFlag1, kFoalSpecialFlag2, kFoalQuirk3,     kFoalQuirk2,    kFoalSex,
    kFoalBodyLength,  kFoalAbilityId,    kFoalOwner,       kFoalHeadVariant};
static_assert(AllFieldsFit(kFoalLayout, kFoalFields));

extern MemoryBlock g_FoalMem;
extern WorldTable g_FoalTable;

void AllocFoalTable();
void FreeFoalTable();
// The 48,020-byte image, none record included.
void LoadFoalTable(const void* source);
void* SaveFoalTable(void* destination);
uint8_t* GetFoalRecord(uint32_t id);

// The reset values (the head variant stays); 1, or 0 for ids above 2399.
int ResetFoal(uint32_t id);
bool IsFoalIdFree(uint32_t id);

bool IsFoalOnDomesticFarm(uint32_t id);
bool IsFoalOnForeignFarm(uint32_t id);
bool IsFoalInAmerica(uint32_t id);
bool IsFoalInEurope(uint32_t id);
uint32_t FoalFarmArea(uint32_t id);
bool IsFoalOwnedByPlayer(uint32_t id);
bool IsFoalUnowned(uint32_t id);  // owner 238, or the sale's placeholder 58

// ---- Fields ----------------------------------------------------------------------------------------------------
// Getters of ids above 2399 read the none record; setters ignore them and values out of range.

uint32_t GetFoalAbilityId(uint32_t id);
int SetFoalAbilityId(uint32_t id, uint32_t v);
uint32_t GetFoalSpeed(uint32_t id);
int SetFoalSpeed(uint32_t id, uint32_t v);
uint32_t GetFoalStamina(uint32_t id);
int SetFoalStamina(uint32_t id, uint32_t v);
uint32_t GetFoalBestDistance(uint32_t id);
uint32_t GetFoalTemperament(uint32_t id);
int SetFoalTemperament(uint32_t id, uint32_t v);
uint32_t GetFoalHealth(uint32_t id);
int SetFoalHealth(uint32_t id, uint32_t v);
uint32_t GetFoalFlexibility(uint32_t id);
int SetFoalFlexibility(uint32_t id, uint32_t v);
uint32_t GetFoalFlexibility2(uint32_t id);
int SetFoalFlexibility2(uint32_t id, uint32_t v);
uint32_t GetFoalGuts(uint32_t id);
int SetFoalGuts(uint32_t id, uint32_t v);
uint32_t GetFoalTemperament2(uint32_t id);
int SetFoalTemperament2(uint32_t id, uint32_t v);
uint32_t GetFoalSurfaceAptitude(uint32_t id);
int SetFoalSurfaceAptitude(uint32_t id, uint32_t v);
uint32_t GetFoalFarm(uint32_t id);
int SetFoalFarm(uint32_t id, uint32_t v);
uint32_t GetFoalCoatColour(uint32_t id);
int SetFoalCoatColour(uint32_t id, uint32_t v);
uint32_t GetFoalBirthCountry(uint32_t id);
int SetFoalBirthCountry(uint32_t id, uint32_t v);
uint32_t GetFoalFaceMarking(uint32_t id);
int SetFoalFaceMarking(uint32_t id, uint32_t v);
uint32_t GetFoalGrowthType(uint32_t id);
int SetFoalGrowthType(uint32_t id, uint32_t v);
uint32_t GetFoalGrowthTrait(uint32_t id);
int SetFoalGrowthTrait(uint32_t id, uint32_t v);
uint32_t GetFoalHealth2(uint32_t id);
int SetFoalHealth2(uint32_t id, uint32_t v);
uint32_t HasFoalLegMarking(uint32_t id, uint32_t k);
int SetFoalLegMarking(uint32_t id, uint32_t k, uint32_t flag);
uint32_t GetFoalGuts2(uint32_t id);
int SetFoalGuts2(uint32_t id, uint32_t v);
uint32_t GetFoalHeritableFlag(uint32_t id);
int SetFoalHeritableFlag(uint32_t id, uint32_t v);

uint32_t GetFoalPriceCode(uint32_t id);
int SetFoalPriceCode(uint32_t id, uint32_t v);
uint32_t GetFoalPurchasePrice(uint32_t id);          // code x 100
int SetFoalPurchasePrice(uint32_t id, uint32_t money);  // money / 100, refused above 9999
uint32_t GetFoalDam(uint32_t id);
int SetFoalDam(uint32_t id, uint32_t v);  // 0..2310
uint32_t GetFoalAcquisition(uint32_t id);
int SetFoalAcquisition(uint32_t id, uint32_t v);
uint32_t GetFoalBodySize(uint32_t id);
int SetFoalBodySize(uint32_t id, uint32_t v);
uint32_t GetFoalBodyLength(uint32_t id);
int SetFoalBodyLength(uint32_t id, uint32_t v);
uint32_t GetFoalHeadVariant(uint32_t id);
int SetFoalHeadVariant(uint32_t id, uint32_t v);
uint32_t GetFoalAgeField(uint32_t id);
int SetFoalAgeField(uint32_t id, uint32_t v);
uint32_t IncFoalAgeField(uint32_t id);  // stops at 2
uint32_t GetFoalAge(uint32_t id);       // field + 1
int SetFoalAge(uint32_t id, uint32_t age);
uint32_t IncFoalAge(uint32_t id);       // the new age, at most 3
// "当" for age 1, "２" for any other age, empty for ids above 2399.
const char* GetFoalAgeText(uint32_t id);
uint32_t GetFoalSex(uint32_t id);
int SetFoalSex(uint32_t id, uint32_t v);
uint32_t GetFoalSire(uint32_t id);
int SetFoalSire(uint32_t id, uint32_t v);  // 0..450
uint32_t GetFoalSireLine(uint32_t id);
uint32_t GetFoalBreederFarm(uint32_t id);
int SetFoalBreederFarm(uint32_t id, uint32_t v);
uint32_t GetFoalReputation(uint32_t id);
int SetFoalReputation(uint32_t id, uint32_t v);
uint32_t GetFoalGrowthReserve(uint32_t id);
int SetFoalGrowthReserve(uint32_t id, uint32_t v);
uint32_t GetFoalQuirk1(uint32_t id);
int SetFoalQuirk1(uint32_t id, uint32_t v);
uint32_t GetFoalQuirk2(uint32_t id);
int SetFoalQuirk2(uint32_t id, uint32_t v);
uint32_t GetFoalQuirk3(uint32_t id);
int SetFoalQuirk3(uint32_t id, uint32_t v);
uint32_t GetFoalValueCode(uint32_t id);
int SetFoalValueCode(uint32_t id, uint32_t v);
uint32_t GetFoalValue(uint32_t id);  // code x 100
uint32_t GetFoalDevelopment(uint32_t id);
int SetFoalDevelopment(uint32_t id, uint32_t v);
uint32_t AddFoalDevelopment(uint32_t id, uint32_t n);
uint32_t SubFoalDevelopment(uint32_t id, uint32_t n);
uint32_t GetFoalExperience(uint32_t id);
int SetFoalExperience(uint32_t id, uint32_t v);
uint32_t AddFoalExperience(uint32_t id, uint32_t n);
uint32_t SubFoalExperience(uint32_t id, uint32_t n);
uint32_t GetFoalSpecialFlag1(uint32_t id);
int SetFoalSpecialFlag1(uint32_t id, uint32_t flag);
uint32_t GetFoalSpecialFlag2(uint32_t id);
int SetFoalSpecialFlag2(uint32_t id, uint32_t flag);
uint32_t GetFoalOwner(uint32_t id);
int SetFoalOwner(uint32_t id, uint32_t v);  // 0..238

// The dam's name and the two-digit year number (year - age + 104) mod 100, full-width digits with
// the flag; one static buffer, valid until the next call.
const char* GetFoalProvisionalName(uint32_t id, uint32_t fullWidth);
// The given name of the player's young horse's slot, else the provisional name (full-width).
const char* GetFoalDisplayName(uint32_t id);
// max(140 - (development + 30) x speed / 200, 0), in tenths of a second.
uint32_t GetFoalTimeRating(uint32_t id);
