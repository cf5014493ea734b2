/*
 * Gives typed access to one global table of bit-packed ability records, addressed by id. The
 * getters and setters shown here pass a field descriptor through the two local helpers to the
 * table, so range checks and the handling of ids without an entry are the table's work. Speed has
 * a second role as the in-use mark, so its arithmetic is guarded more closely than stamina's. The
 * distance and spread codes are derived values: changing stamina or either flexibility leaves them
 * stale until ComputeAbilityDistance runs for that id.
 */
#include "database/abilities.h"

#include "database/calendar.h"

// Must be defined before the table, which is built on it: globals of one source file are
// constructed in the order of their definitions.
MemoryBlock g_AbilityMem;
WorldTable g_AbilityTable(g_AbilityMem, kAbilityLayout);

void AllocAbilityTable() { g_AbilityTable.Alloc(); }
void FreeAbilityTable() { g_AbilityTable.Free(); }
void LoadAbilityTable(const void* source) { g_AbilityTable.LoadImage(source); }
void* SaveAbilityTable(void* destination) { return g_AbilityTable.SaveImage(destination); }

uint8_t* GetAbilityRecord(uint32_t id) { return g_AbilityTable.Record(id); }

int ResetAbility(uint32_t id)
{
    // An id without an entry resolves to the shared none record. Writing there would change the
    // defaults that every out-of-range read returns.
    if (!g_AbilityTable.IsEntry(id)) return 0;
    // The reset list names no speed, because the record has to come out with speed 0 to count as
    // free.
    WriteRecordValues(GetAbilityRecord(id), kAbilityRecordSize, kAbilityResetValues);
    return 1;
}

bool IsAbilityFree(uint32_t id) { return GetAbilitySpeed(id) == 0; }

namespace {

uint32_t Get(uint32_t id, const Field& f) { return g_AbilityTable.Get(id, f); }
int Set(uint32_t id, const Field& f, uint32_t v) { return g_AbilityTable.Set(id, f, v); }

}  // namespace

uint32_t GetAbilitySpeed(uint32_t id) { return Get(id, kAbilitySpeed); }
int SetAbilitySpeed(uint32_t id, uint32_t v) { return Set(id, kAbilitySpeed, v); }

uint32_t AddAbilitySpeed(uint32_t id, uint32_t n)
{
    // There is no check for a free record here, unlike in SubAbilitySpeed: adding 5 to speed 0
    // stores 5 and takes the record into use.
    return g_AbilityTable.IsEntry(id) ? g_AbilityTable.Add(id, kAbilitySpeed, n) : GetAbilitySpeed(id);
}

uint32_t SubAbilitySpeed(uint32_t id, uint32_t n)
{
    if (!g_AbilityTable.IsEntry(id)) return GetAbilitySpeed(id);
    const uint32_t old = GetAbilitySpeed(id);
    if (old == 0) return 0;  // a free record is no horse's: subtracting must not take it into use
    // The floor of 1 keeps a weakened horse's record from looking free: speed 3 minus 10 gives 1,
    // not 0.
    const uint32_t v = SubClamp(old, n, 1);
    Set(id, kAbilitySpeed, v);
    return v;
}

uint32_t GetAbilityStamina(uint32_t id) { return Get(id, kAbilityStamina); }
int SetAbilityStamina(uint32_t id, uint32_t v) { return Set(id, kAbilityStamina, v); }
// Stamina says nothing about whether a record is in use, so adding and subtracting need none of
// the guards that speed has.
uint32_t AddAbilityStamina(uint32_t id, uint32_t n) { return g_AbilityTable.Add(id, kAbilityStamina, n); }
uint32_t SubAbilityStamina(uint32_t id, uint32_t n) { return g_AbilityTable.Sub(id, kAbilityStamina, n); }

uint32_t GetAbilityDistanceCode(uint32_t id) { return Get(id, kAbilityDistanceCode); }
int SetAbilityDistanceCode(uint32_t id, uint32_t v) { return Set(id, kAbilityDistanceCode, v); }
// Code 7 gives 2400 metres, and the field's range 0..10 spans 1000 to 3000. An id without an entry
// reads code 0 and so 1000.
uint32_t GetAbilityBestDistance(uint32_t id) { return 1000 + 200 * GetAbilityDistanceCode(id); }
uint32_t GetAbilityDistanceAptitude(uint32_t id)
{
    return DistanceCategory(GetAbilityBestDistance(id), GetAbilityDistanceSpread(id));
}

uint32_t GetAbilityTemperament(uint32_t id) { return Get(id, kAbilityTemperament); }
int SetAbilityTemperament(uint32_t id, uint32_t v) { return Set(id, kAbilityTemperament, v); }
uint32_t GetAbilityHealth(uint32_t id) { return Get(id, kAbilityHealth); }
int SetAbilityHealth(uint32_t id, uint32_t v) { return Set(id, kAbilityHealth, v); }
uint32_t GetAbilityFlexibility(uint32_t id) { return Get(id, kAbilityFlexibility); }
int SetAbilityFlexibility(uint32_t id, uint32_t v) { return Set(id, kAbilityFlexibility, v); }
uint32_t GetAbilityFlexibility2(uint32_t id) { return Get(id, kAbilityFlexibility2); }
int SetAbilityFlexibility2(uint32_t id, uint32_t v) { return Set(id, kAbilityFlexibility2, v); }
uint32_t GetAbilityGuts(uint32_t id) { return Get(id, kAbilityGuts); }
int SetAbilityGuts(uint32_t id, uint32_t v) { return Set(id, kAbilityGuts, v); }
uint32_t GetAbilityTemperament2(uint32_t id) { return Get(id, kAbilityTemperament2); }
int SetAbilityTemperament2(uint32_t id, uint32_t v) { return Set(id, kAbilityTemperament2, v); }
uint32_t GetAbilitySurfaceAptitude(uint32_t id) { return Get(id, kAbilitySurface); }
// Two bits could hold 3, but the field's maximum is 2, so 3 is refused and the old value stays.
int SetAbilitySurfaceAptitude(uint32_t id, uint32_t v) { return Set(id, kAbilitySurface, v); }
uint32_t GetAbilityFarm(uint32_t id) { return Get(id, kAbilityFarm); }
int SetAbilityFarm(uint32_t id, uint32_t v) { return Set(id, kAbilityFarm, v); }
uint32_t GetAbilityCoatColour(uint32_t id) { return Get(id, kAbilityCoat); }
int SetAbilityCoatColour(uint32_t id, uint32_t v) { return Set(id, kAbilityCoat, v); }
uint32_t GetAbilityBirthCountry(uint32_t id) { return Get(id, kAbilityBirthCountry); }
int SetAbilityBirthCountry(uint32_t id, uint32_t v) { return Set(id, kAbilityBirthCountry, v); }
uint32_t GetAbilityFaceMarking(uint32_t id) { return Get(id, kAbilityFaceMarking); }
int SetAbilityFaceMarking(uint32_t id, uint32_t v) { return Set(id, kAbilityFaceMarking, v); }
uint32_t GetAbilityGuts2(uint32_t id) { return Get(id, kAbilityGuts2); }
int SetAbilityGuts2(uint32_t id, uint32_t v) { return Set(id, kAbilityGuts2, v); }
uint32_t GetAbilityGrowthType(uint32_t id) { return Get(id, kAbilityGrowthType); }
int SetAbilityGrowthType(uint32_t id, uint32_t v) { return Set(id, kAbilityGrowthType, v); }
uint32_t GetAbilityGrowthTrait(uint32_t id) { return Get(id, kAbilityGrowthTrait); }
int SetAbilityGrowthTrait(uint32_t id, uint32_t v) { return Set(id, kAbilityGrowthTrait, v); }
uint32_t GetAbilityHealth2(uint32_t id) { return Get(id, kAbilityHealth2); }
int SetAbilityHealth2(uint32_t id, uint32_t v) { return Set(id, kAbilityHealth2, v); }

// The bound is tested before the field is built, since k = 4 would name bit 32 of a 32-bit word.
uint32_t HasAbilityLegMarking(uint32_t id, uint32_t k) { return k < kAbilityLegs ? Get(id, AbilityLegField(k)) : 0; }
int SetAbilityLegMarking(uint32_t id, uint32_t k, uint32_t flag)
{
    // The flag is reduced to 0 or 1 first, because a one-bit field would refuse a value such as 4
    // instead of storing it as true.
    return k < kAbilityLegs ? Set(id, AbilityLegField(k), flag ? 1 : 0) : 0;
}

uint32_t GetAbilitySpreadCode(uint32_t id) { return Get(id, kAbilitySpreadCode); }
int SetAbilitySpreadCode(uint32_t id, uint32_t v) { return Set(id, kAbilitySpreadCode, v); }
uint32_t GetAbilityDistanceSpread(uint32_t id) { return 200 * GetAbilitySpreadCode(id); }
uint32_t GetAbilityHeritableFlag(uint32_t id) { return Get(id, kAbilityHeritable); }
int SetAbilityHeritableFlag(uint32_t id, uint32_t flag) { return Set(id, kAbilityHeritable, flag ? 1 : 0); }

void ComputeAbilityDistance(uint32_t id)
{
    // Stamina 80 with flexibility 2 and 1 gives c = 6 and d = 2, so the code is 80 x 44 / 400 = 8
    // and the spread 80 x 26 / 200 - 8 = 2: best distance 2600, half-width 400. For an id without
    // an entry the none record's stamina 0 yields two zeros, which the setters then ignore.
    const AbilityDistance d =
        ComputeDistanceCodes(GetAbilityStamina(id), GetAbilityFlexibility(id), GetAbilityFlexibility2(id));
    SetAbilitySpreadCode(id, d.spread);
    SetAbilityDistanceCode(id, d.code);
}
