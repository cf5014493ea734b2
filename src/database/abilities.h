// Ability records: the inborn qualities of every horse of the world, one AbilityRecord per
// AbilityId (0..15159, 15160 none). A foal takes a record at birth and keeps it as a race horse,
// a stallion or a broodmare; the horse tables hold only the id. A record is free while its speed
// is 0; every record in use has speed 1..100.
//
// The none record reads what a horse without a record has: speed 1, temperament 2, farm 98, the
// other 2-bit traits 1 (growth trait 0), everything else 0. A reset record (a freed one) differs
// from it in its speed, 0.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kAbilityCount = 15160;
inline constexpr uint16_t kAbilityNone = kAbilityCount;
inline constexpr uint32_t kAbilityRecordSize = 12;
inline constexpr uint32_t kAbilityLegs = 4;
inline constexpr uint32_t kAbilityFarmNone = 98;

// ---- AbilityRecord (12 bytes: three little-endian words) ---------------------------------------

inline constexpr Field kAbilitySpeed = BitField(0, 4, 0, 7, 100);
inline constexpr Field kAbilityStamina = BitField(0, 4, 7, 7, 100);
inline constexpr Field kAbilityDistanceCode = BitField(0, 4, 14, 4, 10);  // best distance 1000 + 200 x code
inline constexpr Field kAbilityTemperament = BitField(0, 4, 18, 2);       // 0 激, 1 荒い, 2 普通, 3 大人
inline constexpr Field kAbilityHealth = BitField(0, 4, 20, 2);
inline constexpr Field kAbilityFlexibility = BitField(0, 4, 22, 2);
inline constexpr Field kAbilityFlexibility2 = BitField(0, 4, 24, 2);
inline constexpr Field kAbilityGuts = BitField(0, 4, 26, 2);
inline constexpr Field kAbilityTemperament2 = BitField(0, 4, 28, 2);
inline constexpr Field kAbilitySurface = BitField(0, 4, 30, 2, 2);        // 0 turf, 1 both, 2 dirt
inline constexpr Field kAbilityFarm = BitField(4, 4, 0, 7, kAbilityFarmNone);
inline constexpr Field kAbilityCoat = BitField(4, 4, 7, 4, 9);
inline constexpr Field kAbilityBirthCountry = BitField(4, 4, 11, 4, 8);   // 0 Japan, 1..8 abroad
inline constexpr Field kAbilityFaceMarking = BitField(4, 4, 15, 5, 20);
inline constexpr Field kAbilityGuts2 = BitField(4, 4, 20, 2);
inline constexpr Field kAbilityGrowthType = BitField(4, 4, 22, 2);        // 0 早熟 .. 3 晩成
inline constexpr Field kAbilityGrowthTrait = BitField(4, 4, 24, 2);
inline constexpr Field kAbilityHealth2 = BitField(4, 4, 26, 2);
inline constexpr Field kAbilitySpreadCode = BitField(8, 4, 0, 3, 3);      // half-width 200 x code metres
inline constexpr Field kAbilityHeritable = BitField(8, 4, 3, 1);

// The white marking of leg k (0..3): bit 28 + k of word 1.
constexpr Field AbilityLegField(uint32_t k) { return BitField(4, 4, 28 + int(k), 1); }

// The values the 2-bit traits start from, in the reset record and the none record.
inline constexpr FieldValue kAbilityResetValues[] = {
    {kAbilityTemperament, 2}, {kAbilityHealth, 1},  {kAbilityFlexibility, 1}, {kAbilityFlexibility2, 1},
    {kAbilityGuts, 1},        {kAbilityTemperament2, 1}, {kAbilitySurface, 1}, {kAbilityFarm, kAbilityFarmNone},
    {kAbilityGuts2, 1},       {kAbilityGrowthType, 1}, {kAbilityHealth2, 1},
};
inline constexpr FieldValue kAbilityNoneValues[] = {
    {kAbilitySpeed, 1},       {kAbilityTemperament, 2}, {kAbilityHealth, 1},  {kAbilityFlexibility, 1},
    {kAbilityFlexibility2, 1}, {kAbilityGuts, 1},       {kAbilityTemperament2, 1}, {kAbilitySurface, 1},
    {kAbilityFarm, kAbilityFarmNone}, {kAbilityGuts2, 1}, {kAbilityGrowthType, 1}, {kAbilityHealth2, 1},
};
inline constexpr TableLayout kAbilityLayout{"abilities", kAbilityCount, kAbilityRecordSize, kAbilityNoneValues};
static_assert(kAbilityLayout.ImageSize() == 181'932);

inline constexpr Field kAbilityFields[] = {
    kAbilitySpeed, kAbilityStamina, kAbilityDistanceCode, kAbilityTemperament, kAbilityHealth, kAbilityFlexibility,
    kAbilityFlexibility2, kAbilityGuts, kAbilityTemperament2, kAbilitySurface, kAbilityFarm, kAbilityCoat,
    kAbilityBirthCountry, kAbilityFaceMarking, kAbilityGuts2, kAbilityGrowthType, kAbilityGrowthTrait,
    kAbilityHealth2, AbilityLegField(0), AbilityLegField(3), kAbilitySpreadCode, kAbilityHeritable,
};
static_assert(AllFieldsFit(kAbilityLayout, kAbilityFields));

// ---- The distance computation -------------------------------------------------------------------

struct AbilityDistance {
    uint32_t code = 0;    // 0..10
    uint32_t spread = 0;  // 0..3
};

// From stamina S and the two flexibility values: with c = max(4 x flex - 2, 0) and
// d = max(4 x flex2 - 2, 0), D = S (c - d + 40) / 400, the code min(10, D) and the spread
// min(3, S (c + 20) / 200 - D), which is never negative.
constexpr AbilityDistance ComputeDistanceCodes(uint32_t stamina, uint32_t flexibility, uint32_t flexibility2)
{
    const uint32_t c = flexibility ? 4 * flexibility - 2 : 0;
    const uint32_t d = flexibility2 ? 4 * flexibility2 - 2 : 0;
    const uint32_t D = stamina * (c + 40 - d) / 400;
    const uint32_t wide = stamina * (c + 20) / 200;
    return {D < 10 ? D : 10, wide - D < 3 ? wide - D : 3};
}
static_assert(ComputeDistanceCodes(100, 1, 1).code == 10 && ComputeDistanceCodes(100, 1, 1).spread == 1);
static_assert(ComputeDistanceCodes(50, 1, 1).code == 5 && ComputeDistanceCodes(50, 1, 1).spread == 0);

// ---- The table -------------------------------------------------------------------------------------

extern MemoryBlock g_AbilityMem;
extern WorldTable g_AbilityTable;

void AllocAbilityTable();
void FreeAbilityTable();
// The 181,932-byte image, none record included, from or into a caller's buffer.
void LoadAbilityTable(const void* source);
void* SaveAbilityTable(void* destination);
// The record of the id, the none record for ids above 15159.
uint8_t* GetAbilityRecord(uint32_t id);
// The reset values into every field (speed 0: the record is free); 1, or 0 for ids above 15159.
int ResetAbility(uint32_t id);
// Speed 0; false for ids above 15159, whose speed reads 1.
bool IsAbilityFree(uint32_t id);

// ---- Fields -----------------------------------------------------------------------------------------
// Getters of ids above 15159 read the none record; setters ignore them and refuse values out of
// the field's range (1 stored, 0 refused).

uint32_t GetAbilitySpeed(uint32_t id);
int SetAbilitySpeed(uint32_t id, uint32_t v);
// min(speed + n, 100); 1 for an id above 15159.
uint32_t AddAbilitySpeed(uint32_t id, uint32_t n);
// speed - n, not below 1, so that a used record stays used; a free record stays free (0); 1 for
// an id above 15159.
uint32_t SubAbilitySpeed(uint32_t id, uint32_t n);
uint32_t GetAbilityStamina(uint32_t id);
int SetAbilityStamina(uint32_t id, uint32_t v);
uint32_t AddAbilityStamina(uint32_t id, uint32_t n);
uint32_t SubAbilityStamina(uint32_t id, uint32_t n);
uint32_t GetAbilityDistanceCode(uint32_t id);
int SetAbilityDistanceCode(uint32_t id, uint32_t v);
uint32_t GetAbilityBestDistance(uint32_t id);      // 1000 + 200 x code metres
uint32_t GetAbilityDistanceAptitude(uint32_t id);  // class 0..8 of the best distance and spread
uint32_t GetAbilityTemperament(uint32_t id);
int SetAbilityTemperament(uint32_t id, uint32_t v);
uint32_t GetAbilityHealth(uint32_t id);
int SetAbilityHealth(uint32_t id, uint32_t v);
uint32_t GetAbilityFlexibility(uint32_t id);
int SetAbilityFlexibility(uint32_t id, uint32_t v);
uint32_t GetAbilityFlexibility2(uint32_t id);
int SetAbilityFlexibility2(uint32_t id, uint32_t v);
uint32_t GetAbilityGuts(uint32_t id);
int SetAbilityGuts(uint32_t id, uint32_t v);
uint32_t GetAbilityTemperament2(uint32_t id);
int SetAbilityTemperament2(uint32_t id, uint32_t v);
uint32_t GetAbilitySurfaceAptitude(uint32_t id);
int SetAbilitySurfaceAptitude(uint32_t id, uint32_t v);
uint32_t GetAbilityFarm(uint32_t id);
int SetAbilityFarm(uint32_t id, uint32_t v);
uint32_t GetAbilityCoatColour(uint32_t id);
int SetAbilityCoatColour(uint32_t id, uint32_t v);
uint32_t GetAbilityBirthCountry(uint32_t id);
int SetAbilityBirthCountry(uint32_t id, uint32_t v);
uint32_t GetAbilityFaceMarking(uint32_t id);
int SetAbilityFaceMarking(uint32_t id, uint32_t v);
uint32_t GetAbilityGuts2(uint32_t id);
int SetAbilityGuts2(uint32_t id, uint32_t v);
uint32_t GetAbilityGrowthType(uint32_t id);
int SetAbilityGrowthType(uint32_t id, uint32_t v);
uint32_t GetAbilityGrowthTrait(uint32_t id);
int SetAbilityGrowthTrait(uint32_t id, uint32_t v);
uint32_t GetAbilityHealth2(uint32_t id);
int SetAbilityHealth2(uint32_t id, uint32_t v);
// Leg k 0..3; k above 3 reads 0 and writes nothing; any non-zero flag stores 1.
uint32_t HasAbilityLegMarking(uint32_t id, uint32_t k);
int SetAbilityLegMarking(uint32_t id, uint32_t k, uint32_t flag);
uint32_t GetAbilitySpreadCode(uint32_t id);
int SetAbilitySpreadCode(uint32_t id, uint32_t v);
uint32_t GetAbilityDistanceSpread(uint32_t id);    // 200 x the spread code
uint32_t GetAbilityHeritableFlag(uint32_t id);
int SetAbilityHeritableFlag(uint32_t id, uint32_t flag);  // any non-zero flag stores 1

// The distance and spread codes from the stamina and the two flexibility values, stored.
void ComputeAbilityDistance(uint32_t id);
