/*
 * Stores the short race-horse records in one world table and gives field-by-field access to them
 * by short index. Calls pass through the small helpers in the unnamed namespace, which check a
 * part or finish number and then hand a Field to the table, so the limits sit in the Field
 * constants. The table has to be allocated, and filled by a load or by setters, before the
 * accessors give useful values. Setters report 1 or 0. Names, health and finish totals are not
 * stored but worked out from other fields on every call.
 */
#include "database/race_horses_short.h"

#include "database/abilities.h"
#include "database/horse_names.h"
#include "database/name_index.h"

// Handed to the table's constructor below, so it is defined first: objects in one source file are
// initialised in the order of their definitions.
MemoryBlock g_RaceHorseSubMem;
WorldTable g_RaceHorseSubTable(g_RaceHorseSubMem, kRaceHorseSubLayout);

void AllocRaceHorseSubTable() { g_RaceHorseSubTable.Alloc(); }
void FreeRaceHorseSubTable() { g_RaceHorseSubTable.Free(); }
void LoadRaceHorseSubTable(const void* source) { g_RaceHorseSubTable.LoadImage(source); }
void* SaveRaceHorseSubTable(void* destination) { return g_RaceHorseSubTable.SaveImage(destination); }

// Gives raw access that skips the range tests of Set. An index above 5499 yields the shared none
// record, so a write through that pointer would change what every out-of-range getter reads.
uint8_t* GetRaceHorseSubRecord(uint32_t index) { return g_RaceHorseSubTable.Record(index); }

int ResetRaceHorseSub(uint32_t index)
{
    // Needed because GetRaceHorseSubRecord never fails: without this test a bad index would write
    // to the none record instead of being reported.
    if (!g_RaceHorseSubTable.IsEntry(index)) return 0;
    WriteRecordValues(GetRaceHorseSubRecord(index), kRaceHorseSubRecordSize, kRaceHorseSubResetValues);
    return 1;
}

namespace {


uint32_t Get(uint32_t index, const Field& f) { return g_RaceHorseSubTable.Get(index, f); }
int Set(uint32_t index, const Field& f, uint32_t v) { return g_RaceHorseSubTable.Set(index, f, v); }

// Part k (0, 1) of a name's two words; only words and none are stored.
uint32_t GetWord(uint32_t index, const Field& first, uint32_t k) { return k < 2 ? Get(index, FieldAt(first, 2, k)) : kNoNameId; }
// The test of k comes first and keeps the write inside the name. The words are 2 bytes apart, so k
// = 2 on the name at offset 16 would land on offset 20, the first word of the dam's name. The
// field itself has no narrower limit, so the name id is tested here too.
int SetWord(uint32_t index, const Field& first, uint32_t k, uint32_t nameId)
{
    return k < 2 && IsValidOrNoNameId(nameId) ? Set(index, FieldAt(first, 2, k), nameId) : 0;
}

// The counts are single bytes in a row, hence the step of 1. Without the bound, k = 4 on the turf
// counts (offset 32) would read offset 36, the dirt wins.
uint32_t GetFinish(uint32_t index, const Field& first, uint32_t k) { return k < kRaceHorseFinishKinds ? Get(index, FieldAt(first, 1, k)) : 0; }
int SetFinish(uint32_t index, const Field& first, uint32_t k, uint32_t v)
{
    return k < kRaceHorseFinishKinds ? Set(index, FieldAt(first, 1, k), v) : 0;
}
// The results of the four writes are dropped, so a bad index changes nothing and is not reported.
void ClearFinishes(uint32_t index, const Field& first)
{
    for (uint32_t k = 0; k < kRaceHorseFinishKinds; ++k) SetFinish(index, first, k, 0);
}
// With `out` given, it must have room for kRaceHorseFinishKinds values. Counts 2, 1, 0, 5 give 8.
// Each count is one byte, so the total stays at or below 1,020.
uint32_t SumFinishes(uint32_t index, const Field& first, uint32_t* out)
{
    return SumFinishKinds([&](uint32_t k) { return GetFinish(index, first, k); }, out);
}

}  // namespace

uint32_t GetRaceHorseSubAbilityId(uint32_t index) { return Get(index, kRaceHorseSubAbilityId); }
int SetRaceHorseSubAbilityId(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubAbilityId, v); }
// Follows the horse's ability id into the ability table, so storing another ability id changes the
// health and the build grade at once.
uint32_t GetRaceHorseSubHealth(uint32_t index) { return GetAbilityHealth(GetRaceHorseSubAbilityId(index)); }
uint32_t GetRaceHorseSubBuildGrade(uint32_t index) { return GetRaceHorseSubHealth(index); }
// Sire, jockey, breeder and weight code share the 4-byte word at offset 0 with 9, 9, 7 and 7 bits,
// which fills all 32. Widening one of them means moving the others and changes the saved image.
uint32_t GetRaceHorseSubSire(uint32_t index) { return Get(index, kRaceHorseSubSire); }
int SetRaceHorseSubSire(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubSire, v); }
uint32_t GetRaceHorseSubJockey(uint32_t index) { return Get(index, kRaceHorseSubJockey); }
int SetRaceHorseSubJockey(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubJockey, v); }
// The field's maximum, 400, doubles as "no jockey" and equals the reset value, so real jockeys are
// 0..399. Changing the maximum without the reset list would give two different empty values.
int ClearRaceHorseSubJockey(uint32_t index) { return SetRaceHorseSubJockey(index, kRaceHorseSubJockey.max); }
uint32_t GetRaceHorseSubBreeder(uint32_t index) { return Get(index, kRaceHorseSubBreeder); }
int SetRaceHorseSubBreeder(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubBreeder, v); }
uint32_t GetRaceHorseSubWeightCode(uint32_t index) { return Get(index, kRaceHorseSubWeightCode); }
int SetRaceHorseSubWeightCode(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubWeightCode, v); }
uint32_t GetRaceHorseSubClass(uint32_t index) { return Get(index, kRaceHorseSubClass); }
int SetRaceHorseSubClass(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubClass, v); }
// Returns the stored value, not the age: a horse of age 5 reads 2. The three bits reach 7, which
// is age 10.
uint32_t GetRaceHorseSubAgeField(uint32_t index) { return Get(index, kRaceHorseSubAgeField); }
int SetRaceHorseSubAgeField(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubAgeField, v); }
uint32_t GetRaceHorseSubSex(uint32_t index) { return Get(index, kRaceHorseSubSex); }
int SetRaceHorseSubSex(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubSex, v); }
uint32_t GetRaceHorseSubBestClassOlder(uint32_t index) { return Get(index, kRaceHorseSubBestClassOlder); }
int SetRaceHorseSubBestClassOlder(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubBestClassOlder, v); }
uint32_t GetRaceHorseSubBestClassAbroad(uint32_t index) { return Get(index, kRaceHorseSubBestClassAbroad); }
int SetRaceHorseSubBestClassAbroad(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubBestClassAbroad, v); }
uint32_t GetRaceHorseSubSpecialFlag1(uint32_t index) { return Get(index, kRaceHorseSubSpecialFlag1); }
int SetRaceHorseSubSpecialFlag1(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubSpecialFlag1, v); }
uint32_t GetRaceHorseSubSpecialFlag2(uint32_t index) { return Get(index, kRaceHorseSubSpecialFlag2); }
int SetRaceHorseSubSpecialFlag2(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubSpecialFlag2, v); }
int SetRaceHorseSubHeadVariant(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubHeadVariant, v); }
uint32_t GetRaceHorseSubClassEarnings(uint32_t index) { return Get(index, kRaceHorseSubClassEarnings); }
// A value above 999,999 is refused, not cut down to the limit. A caller adding 200 to 999,900 has
// to cap the sum itself, or the old amount stays.
int SetRaceHorseSubClassEarnings(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubClassEarnings, v); }
uint32_t GetRaceHorseSubTotalEarnings(uint32_t index) { return Get(index, kRaceHorseSubTotalEarnings); }
// Kept apart from the class earnings: storing one does not update the other, so a prize that
// counts for both needs two calls.
int SetRaceHorseSubTotalEarnings(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubTotalEarnings, v); }

const char* GetRaceHorseSubName(uint32_t index, uint32_t form)
{
    return GetComposedName(GetRaceHorseSubNamePart(index, 0), GetRaceHorseSubNamePart(index, 1), form);
}
uint32_t GetRaceHorseSubNamePart(uint32_t index, uint32_t k) { return GetWord(index, kRaceHorseSubNamePart, k); }
// The two words are stored by separate calls, so between them the composed name mixes the old and
// the new word.
int SetRaceHorseSubNamePart(uint32_t index, uint32_t k, uint32_t nameId)
{
    return SetWord(index, kRaceHorseSubNamePart, k, nameId);
}
const char* GetRaceHorseSubDamName(uint32_t index, uint32_t form)
{
    return GetComposedName(GetRaceHorseSubDamNamePart(index, 0), GetRaceHorseSubDamNamePart(index, 1), form);
}
uint32_t GetRaceHorseSubDamNamePart(uint32_t index, uint32_t k) { return GetWord(index, kRaceHorseSubDamNamePart, k); }
int SetRaceHorseSubDamNamePart(uint32_t index, uint32_t k, uint32_t nameId)
{
    return SetWord(index, kRaceHorseSubDamNamePart, k, nameId);
}

uint32_t GetRaceHorseSubNextRace(uint32_t index) { return Get(index, kRaceHorseSubNextRace); }
// The race codes are independent fields. Storing a new next race does not move the former one to
// the last race; the caller does that, and has to read the old code first.
int SetRaceHorseSubNextRace(uint32_t index, uint32_t code) { return Set(index, kRaceHorseSubNextRace, code); }
uint32_t GetRaceHorseSubLastRace(uint32_t index) { return Get(index, kRaceHorseSubLastRace); }
int SetRaceHorseSubLastRace(uint32_t index, uint32_t code) { return Set(index, kRaceHorseSubLastRace, code); }
uint32_t GetRaceHorseSubLastGradedWin(uint32_t index) { return Get(index, kRaceHorseSubLastGradedWin); }
int SetRaceHorseSubLastGradedWin(uint32_t index, uint32_t code) { return Set(index, kRaceHorseSubLastGradedWin, code); }

uint32_t GetRaceHorseSubTurfFinishes(uint32_t index, uint32_t k) { return GetFinish(index, kRaceHorseSubTurfFinish, k); }
int SetRaceHorseSubTurfFinishes(uint32_t index, uint32_t k, uint32_t v) { return SetFinish(index, kRaceHorseSubTurfFinish, k, v); }
void ClearRaceHorseSubTurfFinishes(uint32_t index) { ClearFinishes(index, kRaceHorseSubTurfFinish); }
uint32_t SumRaceHorseSubTurfFinishes(uint32_t index, uint32_t* out) { return SumFinishes(index, kRaceHorseSubTurfFinish, out); }
uint32_t GetRaceHorseSubDirtFinishes(uint32_t index, uint32_t k) { return GetFinish(index, kRaceHorseSubDirtFinish, k); }
int SetRaceHorseSubDirtFinishes(uint32_t index, uint32_t k, uint32_t v) { return SetFinish(index, kRaceHorseSubDirtFinish, k, v); }
void ClearRaceHorseSubDirtFinishes(uint32_t index) { ClearFinishes(index, kRaceHorseSubDirtFinish); }
uint32_t SumRaceHorseSubDirtFinishes(uint32_t index, uint32_t* out) { return SumFinishes(index, kRaceHorseSubDirtFinish, out); }
// Both G1 counts are bytes of their own, not derived from the finish counts, so clearing the turf
// or dirt finishes leaves them as they were.
uint32_t GetRaceHorseSubG1Wins(uint32_t index) { return Get(index, kRaceHorseSubG1Wins); }
int SetRaceHorseSubG1Wins(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubG1Wins, v); }
uint32_t GetRaceHorseSubOverseasG1Wins(uint32_t index) { return Get(index, kRaceHorseSubOverseasG1Wins); }
int SetRaceHorseSubOverseasG1Wins(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubOverseasG1Wins, v); }

uint32_t GetRaceHorseSubOwner(uint32_t index) { return Get(index, kRaceHorseSubOwner); }
int SetRaceHorseSubOwner(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubOwner, v); }
// Writes 238, the owner field's maximum and reset value, as "no owner"; the values 239..255 would
// fit the byte but lie out of range.
int ClearRaceHorseSubOwner(uint32_t index) { return SetRaceHorseSubOwner(index, kRaceHorseSubOwner.max); }
uint32_t GetRaceHorseSubTrainer(uint32_t index) { return Get(index, kRaceHorseSubTrainer); }
int SetRaceHorseSubTrainer(uint32_t index, uint32_t v) { return Set(index, kRaceHorseSubTrainer, v); }
// Works like the owner, with 222 as the "no trainer" value.
int ClearRaceHorseSubTrainer(uint32_t index) { return SetRaceHorseSubTrainer(index, kRaceHorseSubTrainer.max); }

// The dams of the short horses that hold a horse.
void AddShortHorseDamNamesToIndex(TakenNameSink add)
{
    for (uint32_t index = 0; index < kRaceHorseSubCount; ++index) {
        // A record without a horse is known by its ability id: a reset stores 15160, the highest
        // value the field takes, in place of a real ability.
        if (GetRaceHorseSubAbilityId(index) >= kAbilityCount) continue;
        const char* name = GetRaceHorseSubDamName(index, 0);
        // Reads the first character without a null test, so it relies on GetComposedName giving a
        // string even when both words are none. Dams without a name are left out of the index.
        if (*name) add(name);
    }
}
