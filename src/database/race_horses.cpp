/*
 * Reads and writes race-horse records by horse id, hiding that the horses lie in two tables: a
 * full record for detailed ids and a smaller one for short ids. A shared field is described once
 * for both; the private helpers pick the table, refuse ids or fields that cannot be written, and
 * clamp sums, while the accessors mostly name a field. Speed, stamina, coat and similar traits are
 * not in the horse's record but are reached through its ability id. The next race is tied to the
 * race's declared count and this week's entry, so it is changed through its setter rather than by
 * a plain field write.
 */
#include "database/race_horses.h"

#include <cstring>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/horse_names.h"
#include "database/managed_horses.h"
#include "database/name_index.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/formatted_print.h"

// The block stands before the table built from it, because globals of one source file are
// initialised in the order of their declaration.
MemoryBlock g_RaceHorseMem;
WorldTable g_RaceHorseTable(g_RaceHorseMem, kRaceHorseLayout);

void AllocRaceHorseTable() { g_RaceHorseTable.Alloc(); }
void FreeRaceHorseTable() { g_RaceHorseTable.Free(); }
void LoadRaceHorseTable(const void* source) { g_RaceHorseTable.LoadImage(source); }
void* SaveRaceHorseTable(void* destination) { return g_RaceHorseTable.SaveImage(destination); }

uint8_t* GetRaceHorseRecord(uint32_t id) { return g_RaceHorseTable.Record(id); }
// Short ids are counted from kFirstShortRaceHorse, so that id itself gives 0. An id of the other
// kind gives kRaceHorseSubCount, which callers have to test for before using the result as an
// index.
uint32_t GetRaceHorseSubIndex(uint32_t id) { return IsShortHorseId(id) ? id - kFirstShortRaceHorse : kRaceHorseSubCount; }

namespace {

constexpr uint32_t kNameParts = 2;

// ---- The one dispatch of every shared field ---------------------------------------------------------

// Inlined into each accessor, whose field is a constant there (the header's dispatch).
[[gnu::always_inline]] inline uint32_t Get(uint32_t id, const RaceHorseField& f) { return ReadRaceHorseField(id, f); }

// The record and field a setter may write: none (a null record) for ids above 9999 and for
// short ids of fields the short record lacks or only reads. Inlined, as the reads are: each
// setter's field is then a constant (the weekly care writes several fields of every horse).
struct Target {
    // Null means the write is refused; field is then only default-built and must not be used.
    uint8_t* record = nullptr;
    Field field;
};

// The detailed test comes first and needs no look at the field. For a short id, a zero mask marks
// a field the short record does not have, and the id is rebased because the short table counts its
// records from 0.
[[gnu::always_inline]] inline Target Writable(uint32_t id, const RaceHorseField& f)
{
    if (IsDetailedHorseId(id)) return {g_RaceHorseTable.Record(id), f.detailed};
    if (IsShortHorseId(id) && f.sub.mask && !f.subReadOnly)
        return {g_RaceHorseSubTable.Record(id - kFirstShortRaceHorse), f.sub};
    return {};
}

// Returns 0 without touching a record when Writable refuses, otherwise what StoreField answers.
// Callers that do follow-up work, such as SetRaceHorseRetireState, rely on 0 meaning that nothing
// was stored.
[[gnu::always_inline]] inline int Set(uint32_t id, const RaceHorseField& f, uint32_t v)
{
    const Target t = Writable(id, f);
    return t.record ? StoreField(t.record, t.field, v) : 0;
}

// min(old + n, maximum) and max(old - n, 0): the value afterwards, or what the id reads.
[[gnu::always_inline]] inline uint32_t Add(uint32_t id, const RaceHorseField& f, uint32_t n)
{
    const Target t = Writable(id, f);
    // An id that cannot be written still answers with its present reading, so the caller gets a
    // usable value but cannot tell from it that nothing was added.
    return t.record ? AddToField(t.record, t.field, n) : Get(id, f);
}

[[gnu::always_inline]] inline uint32_t Sub(uint32_t id, const RaceHorseField& f, uint32_t n)
{
    const Target t = Writable(id, f);
    return t.record ? SubFromField(t.record, t.field, n) : Get(id, f);
}

// max(old - n, floor), a value already below the floor left as it is.
uint32_t SubDownTo(uint32_t id, const RaceHorseField& f, uint32_t n, uint32_t floor)
{
    const uint32_t old = Get(id, f);
    // Without this return, clamping to the floor would raise a value that is already lower. With
    // floor 40, an old value of 45 less 10 becomes 40, while an old value of 30 stays 30.
    if (old <= floor) return old;
    const uint32_t v = SubClamp(old, n, floor);
    // If the store is refused the old value is reported, so the result matches what the record
    // holds.
    return Set(id, f, v) ? v : old;
}

// min(old + n, ceiling), a value already above the ceiling left as it is.
uint32_t AddUpTo(uint32_t id, const RaceHorseField& f, uint32_t n, uint32_t ceiling)
{
    const uint32_t old = Get(id, f);
    if (old >= ceiling) return old;
    // The step is cut to the room left, so a huge n cannot overflow the sum; the return above
    // ensures that ceiling - old does not wrap. With old 40, n 10 and ceiling 45 the step is 5 and
    // the result 45.
    const uint32_t v = AddClamp(old, MinUInt(n, ceiling - old), ceiling);
    return Set(id, f, v) ? v : old;
}

// Gives the descriptor of element k in a run of equal fields: finish counts use a stride of 1,
// name parts a stride of 2. It does not check k, so the callers bound it first; otherwise they
// would reach a neighbouring field.
RaceHorseField Element(const RaceHorseField& f, uint32_t stride, uint32_t k) { return RaceHorseFieldAt(f, stride, k); }

uint32_t GetFinish(uint32_t id, const RaceHorseField& f, uint32_t k) { return k < kRaceHorseFinishKinds ? Get(id, Element(f, 1, k)) : 0; }
int SetFinish(uint32_t id, const RaceHorseField& f, uint32_t k, uint32_t v)
{
    return k < kRaceHorseFinishKinds ? Set(id, Element(f, 1, k), v) : 0;
}
// A finish kind out of range counts nothing and returns 0; a valid one returns the count after the
// increment, which stays at the field's maximum once it is reached.
uint32_t IncFinish(uint32_t id, const RaceHorseField& f, uint32_t k) { return k < kRaceHorseFinishKinds ? Add(id, Element(f, 1, k), 1) : 0; }
void ClearFinishes(uint32_t id, const RaceHorseField& f)
{
    for (uint32_t k = 0; k < kRaceHorseFinishKinds; ++k) SetFinish(id, f, k, 0);
}
uint32_t SumFinishes(uint32_t id, const RaceHorseField& f, uint32_t* out)
{
    // The shared summing routine gets a reader instead of a record, so the same code adds up turf
    // and dirt counts of detailed and short horses alike.
    return SumFinishKinds([&](uint32_t k) { return GetFinish(id, f, k); }, out);
}

uint32_t Ability(uint32_t id) { return Get(id, kHorseAbilityId); }

// A race code as the last-race and last-graded-win setters take it: valid, or none.
bool IsValidOrNoneCode(uint32_t code) { return code == kRaceCodeNone || (code <= 0xFFFF && IsRaceCodeValid(uint16_t(code))); }

// A slot holds no horse while its ability is none (the header's inline test, since a free id is
// looked for from the start of its range, past thousands of used ones).
static_assert(kRaceHorseAbilityId.max == kAbilityCount, "the free-slot test reads the none ability as the field's maximum");

// Searches the half-open range from first to end - 1 and returns kRaceHorseNone when it is full.
// Nothing is reserved: the slot counts as free until an ability id is stored in it, so two
// searches in a row without that store return the same id.
uint32_t FirstFreeId(uint32_t first, uint32_t end)
{
    for (uint32_t id = first; id < end; ++id)
        if (IsRaceHorseSlotFree(id)) return id;
    return kRaceHorseNone;
}

}  // namespace

// Detailed and short ids take separate ways, and an id of neither kind is ignored. After the reset
// a detailed horse has no next race, and the race it was planned for has one declared runner
// fewer.
void ResetRaceHorse(uint32_t id)
{
    if (IsShortHorseId(id)) {
        ResetRaceHorseSub(id - kFirstShortRaceHorse);
        return;
    }
    if (!IsDetailedHorseId(id)) return;
    // The setters' order would clear the next race through the retirement state: withdraw the
    // horse from its old race first, then every field takes its reset value.
    ClearRaceHorseNextRace(id);
    // This writes the whole record directly, past the setters. A next race still standing in it
    // would be overwritten without lowering that race's declared count, which is why the
    // withdrawal has to come before.
    WriteRecordValues(GetRaceHorseRecord(id), kRaceHorseRecordSize, kRaceHorseResetValues);
}

uint32_t FindFreeDomesticHorseId() { return FirstFreeId(0, kDetailedDomesticHorseEnd); }
// The detailed foreign ids are searched as two separate ranges, 2900 to 3699 here and from 3700 up
// in the next function. A full range yields kRaceHorseNone and does not spill over into the other.
uint32_t FindFreeForeignHorseId1() { return FirstFreeId(2900, 3700); }
uint32_t FindFreeForeignHorseId2() { return FirstFreeId(3700, kDetailedRaceHorseCount); }

// ---- Fields of the ability record ----------------------------------------------------------------------

int SetRaceHorseAbilityId(uint32_t id, uint32_t v) { return Set(id, kHorseAbilityId, v); }
// This and the getters below take two steps: the horse's record gives the ability id, and that
// ability record gives the value. A horse's traits therefore change at once when its ability id is
// replaced.
uint32_t GetRaceHorseSpeed(uint32_t id) { return GetAbilitySpeed(Ability(id)); }
// Writes into the ability record, not the horse's own. The ability id has to be set first: a value
// written before a change of id stays behind in the old ability record.
int SetRaceHorseSpeed(uint32_t id, uint32_t v) { return SetAbilitySpeed(Ability(id), v); }
uint32_t GetRaceHorseStamina(uint32_t id) { return GetAbilityStamina(Ability(id)); }
uint32_t GetRaceHorseDistanceCode(uint32_t id) { return GetAbilityDistanceCode(Ability(id)); }
uint32_t GetRaceHorseBestDistance(uint32_t id) { return GetAbilityBestDistance(Ability(id)); }
uint32_t GetRaceHorseDistanceAptitude(uint32_t id) { return GetAbilityDistanceAptitude(Ability(id)); }
uint32_t GetRaceHorseTemperament(uint32_t id) { return GetAbilityTemperament(Ability(id)); }
uint32_t GetRaceHorseHealth(uint32_t id) { return GetAbilityHealth(Ability(id)); }
uint32_t GetRaceHorseFlexibility(uint32_t id) { return GetAbilityFlexibility(Ability(id)); }
uint32_t GetRaceHorseFlexibility2(uint32_t id) { return GetAbilityFlexibility2(Ability(id)); }
uint32_t GetRaceHorseGuts(uint32_t id) { return GetAbilityGuts(Ability(id)); }
uint32_t GetRaceHorseTemperament2(uint32_t id) { return GetAbilityTemperament2(Ability(id)); }
uint32_t GetRaceHorseSurfaceAptitude(uint32_t id) { return GetAbilitySurfaceAptitude(Ability(id)); }
uint32_t GetRaceHorseFarm(uint32_t id) { return GetAbilityFarm(Ability(id)); }
int SetRaceHorseFarm(uint32_t id, uint32_t v) { return SetAbilityFarm(Ability(id), v); }
uint32_t GetRaceHorseCoatColour(uint32_t id) { return GetAbilityCoatColour(Ability(id)); }
int SetRaceHorseCoatColour(uint32_t id, uint32_t v) { return SetAbilityCoatColour(Ability(id), v); }
uint32_t GetRaceHorseBirthCountry(uint32_t id) { return GetAbilityBirthCountry(Ability(id)); }
uint32_t GetRaceHorseFaceMarking(uint32_t id) { return GetAbilityFaceMarking(Ability(id)); }
uint32_t GetRaceHorseSpreadCode(uint32_t id) { return GetAbilitySpreadCode(Ability(id)); }
uint32_t GetRaceHorseDistanceSpread(uint32_t id) { return GetAbilityDistanceSpread(Ability(id)); }
uint32_t GetRaceHorseGrowthType(uint32_t id) { return GetAbilityGrowthType(Ability(id)); }
int SetRaceHorseGrowthType(uint32_t id, uint32_t v) { return SetAbilityGrowthType(Ability(id), v); }
uint32_t GetRaceHorseGrowthTrait(uint32_t id) { return GetAbilityGrowthTrait(Ability(id)); }
int SetRaceHorseGrowthTrait(uint32_t id, uint32_t v) { return SetAbilityGrowthTrait(Ability(id), v); }
uint32_t GetRaceHorseHealth2(uint32_t id) { return GetAbilityHealth2(Ability(id)); }
int SetRaceHorseHealth2(uint32_t id, uint32_t v) { return SetAbilityHealth2(Ability(id), v); }
uint32_t HasRaceHorseLegMarking(uint32_t id, uint32_t k) { return HasAbilityLegMarking(Ability(id), k); }
uint32_t GetRaceHorseGuts2(uint32_t id) { return GetAbilityGuts2(Ability(id)); }
uint32_t GetRaceHorseHeritableFlag(uint32_t id) { return GetAbilityHeritableFlag(Ability(id)); }

// ---- Parents ------------------------------------------------------------------------------------------

uint32_t GetRaceHorseDam(uint32_t id) { return Get(id, kHorseDam); }
int SetRaceHorseDam(uint32_t id, uint32_t v) { return Set(id, kHorseDam, v); }

const char* GetRaceHorseDamNameForm(uint32_t id, uint32_t form)
{
    // A short horse takes its dam's name from the short table's own lookup; only other ids go
    // through the broodmare id and the broodmare names.
    if (IsShortHorseId(id)) return GetRaceHorseSubDamName(id - kFirstShortRaceHorse, form);
    return GetBroodmareNameForm(GetRaceHorseDam(id), form);
}

const char* GetRaceHorseDamName(uint32_t id)
{
    if (IsShortHorseId(id)) return GetRaceHorseSubDamName(id - kFirstShortRaceHorse, 0);
    return GetBroodmareName(GetRaceHorseDam(id));
}

uint32_t GetRaceHorseSire(uint32_t id) { return Get(id, kHorseSire); }
int SetRaceHorseSire(uint32_t id, uint32_t v) { return Set(id, kHorseSire, v); }
const char* GetRaceHorseSireNameForm(uint32_t id, uint32_t form) { return GetStallionNameInForm(GetRaceHorseSire(id), form); }
const char* GetRaceHorseSireName(uint32_t id) { return GetStallionName(GetRaceHorseSire(id)); }
// Three lookups in a row: the horse's sire, that stallion's pedigree, and the line of that
// pedigree. Nothing is stored with the horse, so a new sire changes the line too.
uint32_t GetRaceHorseSireLine(uint32_t id) { return GetPedigreeLine(GetStallionPedigree(GetRaceHorseSire(id))); }

// ---- Person, sex, breeder ---------------------------------------------------------------------------

uint32_t GetRaceHorseJockey(uint32_t id) { return Get(id, kHorseJockey); }
int SetRaceHorseJockey(uint32_t id, uint32_t v) { return Set(id, kHorseJockey, v); }
// Clearing stores the field's own none value, as it does for trainer and owner below. Code that
// asks whether there is a jockey must compare with that value, not with 0.
int ClearRaceHorseJockey(uint32_t id) { return Set(id, kHorseJockey, kHorseJockey.none); }
int SetRaceHorseSex(uint32_t id, uint32_t v) { return Set(id, kHorseSex, v); }
const char* GetRaceHorseSexText(uint32_t id) { return GetSexName(int32_t(GetRaceHorseSex(id))); }
uint32_t GetRaceHorseBreeder(uint32_t id) { return Get(id, kHorseBreeder); }
int SetRaceHorseBreeder(uint32_t id, uint32_t v) { return Set(id, kHorseBreeder, v); }
int SetRaceHorseTrainer(uint32_t id, uint32_t v) { return Set(id, kHorseTrainer, v); }
int ClearRaceHorseTrainer(uint32_t id) { return Set(id, kHorseTrainer, kHorseTrainer.none); }
// The region is not a field of the horse but follows its trainer, so it changes whenever the
// trainer does.
uint32_t GetRaceHorseRegion(uint32_t id) { return GetTrainerRegion(GetRaceHorseTrainer(id)); }
int SetRaceHorseOwner(uint32_t id, uint32_t v) { return Set(id, kHorseOwner, v); }
int ClearRaceHorseOwner(uint32_t id) { return Set(id, kHorseOwner, kHorseOwner.none); }

// ---- Weight ----------------------------------------------------------------------------------------------

uint32_t GetRaceHorseBaseWeightCode(uint32_t id) { return Get(id, kHorseBaseWeightCode); }
int SetRaceHorseBaseWeightCode(uint32_t id, uint32_t v) { return Set(id, kHorseBaseWeightCode, v); }
uint32_t GetRaceHorseBaseWeight(uint32_t id) { return WeightOfCode(GetRaceHorseBaseWeightCode(id)); }
uint32_t GetRaceHorseWeightCode(uint32_t id) { return Get(id, kHorseWeightCode); }

// Accepts a weight only within kRaceHorseMaxWeightGap of the horse's base weight, so the base code
// has to be set before this one when a horse is built up. Refused codes return 0 and leave the
// record as it was.
int SetRaceHorseWeightCode(uint32_t id, uint32_t v)
{
    if (v > kRaceHorseWeightCode.max) return 0;
    const uint32_t base = GetRaceHorseBaseWeight(id), kg = WeightOfCode(v);
    // The gap is added on either side instead of subtracted, because the weights are unsigned and
    // base minus gap or kg minus base could wrap.
    if (kg + kRaceHorseMaxWeightGap < base || kg > base + kRaceHorseMaxWeightGap) return 0;
    return Set(id, kHorseWeightCode, v);
}

uint32_t AddRaceHorseWeightCode(uint32_t id, uint32_t n)
{
    if (!IsDetailedHorseId(id)) return 0;
    // Cutting n to the field's maximum first keeps the addition from overflowing for a huge n; the
    // sum is then held to the same maximum.
    const uint32_t v = AddClamp(GetRaceHorseWeightCode(id), MinUInt(n, kRaceHorseWeightCode.max), kRaceHorseWeightCode.max);
    SetRaceHorseWeightCode(id, v);
    return v;
}

uint32_t SubRaceHorseWeightCode(uint32_t id, uint32_t n)
{
    if (!IsDetailedHorseId(id)) return 0;
    const uint32_t v = SubToZero(GetRaceHorseWeightCode(id), n);
    SetRaceHorseWeightCode(id, v);
    return v;
}

uint32_t GetRaceHorseWeight(uint32_t id) { return WeightOfCode(GetRaceHorseWeightCode(id)); }

int SetRaceHorseWeight(uint32_t id, uint32_t kg)
{
    // Below 370 kg there is no code: the subtraction would wrap to a huge one.
    if (kg < WeightOfCode(0)) return 0;
    // One code step is 2 kg and code 0 is 370 kg, so 500 kg becomes (500 - 370) / 2 = 65. An odd
    // weight is rounded down: 501 kg gives 65 as well.
    return SetRaceHorseWeightCode(id, (kg - WeightOfCode(0)) / 2);
}

uint32_t ReduceRaceHorseWeight(uint32_t id, uint32_t kg)
{
    // Halving rounds down, so a loss of 5 kg takes off 2 steps, which is 4 kg, and a loss of 1 kg
    // takes off nothing.
    SubRaceHorseWeightCode(id, kg / 2);
    // The weight is read back rather than calculated, since the code setter refuses a weight too
    // far below the base; the horse then keeps its old weight, and that is what is returned.
    return GetRaceHorseWeight(id);
}

// ---- Growth, age, development, experience, condition -----------------------------------------------------

uint32_t GetRaceHorseGrowthReserve(uint32_t id) { return Get(id, kHorseGrowthReserve); }
int SetRaceHorseGrowthReserve(uint32_t id, uint32_t v) { return Set(id, kHorseGrowthReserve, v); }
uint32_t SubRaceHorseGrowthReserve(uint32_t id, uint32_t n) { return Sub(id, kHorseGrowthReserve, n); }
int SetRaceHorseAgeField(uint32_t id, uint32_t v) { return Set(id, kHorseAgeField, v); }
uint32_t IncRaceHorseAgeField(uint32_t id) { return Add(id, kHorseAgeField, 1); }
// The age field counts the years above 3. A field that goes from 1 to 2 therefore returns age 5,
// and at the field's maximum the returned age stops rising.
uint32_t IncRaceHorseAge(uint32_t id) { return IncRaceHorseAgeField(id) + 3; }
uint32_t HasRaceHorseRacedAbroad(uint32_t id) { return Get(id, kHorseRacedAbroad); }
int SetRaceHorseRacedAbroad(uint32_t id, uint32_t v) { return Set(id, kHorseRacedAbroad, v); }
uint32_t GetRaceHorseDevelopment(uint32_t id) { return Get(id, kHorseDevelopment); }
int SetRaceHorseDevelopment(uint32_t id, uint32_t v) { return Set(id, kHorseDevelopment, v); }
uint32_t AddRaceHorseDevelopment(uint32_t id, uint32_t n) { return Add(id, kHorseDevelopment, n); }
// Losses stop at 40: a development of 43 less 5 becomes 40, while a horse already below 40 loses
// nothing.
uint32_t SubRaceHorseDevelopment(uint32_t id, uint32_t n) { return SubDownTo(id, kHorseDevelopment, n, 40); }
uint32_t GetRaceHorseExperience(uint32_t id) { return Get(id, kHorseExperience); }
int SetRaceHorseExperience(uint32_t id, uint32_t v) { return Set(id, kHorseExperience, v); }
uint32_t AddRaceHorseExperience(uint32_t id, uint32_t n) { return Add(id, kHorseExperience, n); }
uint32_t GetRaceHorseExperienceLevel(uint32_t id) { return Get(id, kHorseExperienceLevel); }
int SetRaceHorseExperienceLevel(uint32_t id, uint32_t v) { return Set(id, kHorseExperienceLevel, v); }
uint32_t AddRaceHorseExperienceLevel(uint32_t id, uint32_t n)
{
    // The experience level can be raised no further than the horse's experience, so experience
    // must be added first when both grow. With level 50 and experience 60, adding 20 gives 60; a
    // level already above the experience is left alone.
    return AddUpTo(id, kHorseExperienceLevel, n, GetRaceHorseExperience(id));
}
uint32_t SubRaceHorseExperienceLevel(uint32_t id, uint32_t n) { return Sub(id, kHorseExperienceLevel, n); }

namespace {
// The stored field is the condition less 55, so condition 55 is the lowest that can be expressed
// and a field of 0 means 55, not an unset value.
constexpr uint32_t kConditionBase = 55;
constexpr uint32_t kConditionAddCeiling = 45;  // condition 100: only the setter reaches 105
}  // namespace

uint32_t GetRaceHorseConditionField(uint32_t id) { return Get(id, kHorseConditionField); }
int SetRaceHorseConditionField(uint32_t id, uint32_t v) { return Set(id, kHorseConditionField, v); }
// A field of 43 plus 5 ends at 45, condition 100. A field of 48, condition 103 put there by the
// setter, is neither raised nor pulled down to the ceiling.
uint32_t AddRaceHorseConditionField(uint32_t id, uint32_t n) { return AddUpTo(id, kHorseConditionField, n, kConditionAddCeiling); }
uint32_t SubRaceHorseConditionField(uint32_t id, uint32_t n) { return Sub(id, kHorseConditionField, n); }
uint32_t GetRaceHorseCondition(uint32_t id) { return GetRaceHorseConditionField(id) + kConditionBase; }
int SetRaceHorseCondition(uint32_t id, uint32_t condition)
{
    // A condition below 55 is refused here, because the unsigned subtraction would wrap to a huge
    // value.
    return condition < kConditionBase ? 0 : SetRaceHorseConditionField(id, condition - kConditionBase);
}
uint32_t AddRaceHorseCondition(uint32_t id, uint32_t n) { return AddRaceHorseConditionField(id, n) + kConditionBase; }
uint32_t SubRaceHorseCondition(uint32_t id, uint32_t n) { return SubRaceHorseConditionField(id, n) + kConditionBase; }

// Returns 3 for the best condition down to 0, measured by the standards of the horse's trainer, so
// two horses of equal condition can get different grades.
uint32_t GetRaceHorseConditionGrade(uint32_t id)
{
    // Rows for condition types 0..2; type 3 has none of its own and grades as type 2.
    static constexpr uint32_t kThresholds[3][3] = {{95, 90, 85}, {90, 85, 80}, {85, 80, 75}};
    const uint32_t* row = kThresholds[MinUInt(GetTrainerConditionType(GetRaceHorseTrainer(id)), 2)];
    const uint32_t condition = GetRaceHorseCondition(id);
    // Thresholds fall from left to right, so the first one reached gives the best grade. Condition
    // 87 with type 0 misses 95 and 90 but reaches 85, giving 3 - 2 = 1; with type 2 it reaches 85
    // at once and gives 3.
    for (uint32_t k = 0; k < 3; ++k)
        if (condition >= row[k]) return 3 - k;
    return 0;
}

uint32_t GetRaceHorseConditionTrend(uint32_t id) { return Get(id, kHorseConditionTrend); }
int SetRaceHorseConditionTrend(uint32_t id, uint32_t v) { return Set(id, kHorseConditionTrend, v); }

// ---- Class ----------------------------------------------------------------------------------------------

int SetRaceHorseClass(uint32_t id, uint32_t v) { return Set(id, kHorseClass, v); }

// Works the class out anew from age, week, stored class earnings and the present class, for
// domestic horses only. The earnings setters do not call it, so the class stays as it was until a
// caller runs this after changing the earnings.
void UpdateRaceHorseClass(uint32_t id)
{
    if (!IsDomesticHorseId(id)) return;
    SetRaceHorseClass(id, ClassFromEarnings(GetRaceHorseAge(id), GetCurrentWeekIndex(), GetRaceHorseClassEarnings(id),
                                            GetRaceHorseClass(id)));
}

// ---- Care and state ----------------------------------------------------------------------------------------

uint32_t GetRaceHorseFatigue(uint32_t id) { return Get(id, kHorseFatigue); }
int SetRaceHorseFatigue(uint32_t id, uint32_t v) { return Set(id, kHorseFatigue, v); }
uint32_t AddRaceHorseFatigue(uint32_t id, uint32_t n) { return Add(id, kHorseFatigue, n); }
uint32_t SubRaceHorseFatigue(uint32_t id, uint32_t n) { return Sub(id, kHorseFatigue, n); }
uint32_t GetRaceHorseReputation(uint32_t id) { return Get(id, kHorseReputation); }
int SetRaceHorseReputation(uint32_t id, uint32_t v) { return Set(id, kHorseReputation, v); }
uint32_t AddRaceHorseReputation(uint32_t id, uint32_t n) { return Add(id, kHorseReputation, n); }
uint32_t SubRaceHorseReputation(uint32_t id, uint32_t n) { return Sub(id, kHorseReputation, n); }
uint32_t GetRaceHorseRestWeeks(uint32_t id) { return Get(id, kHorseRestWeeks); }
int SetRaceHorseRestWeeks(uint32_t id, uint32_t v) { return Set(id, kHorseRestWeeks, v); }
int ClearRaceHorseRestWeeks(uint32_t id) { return Set(id, kHorseRestWeeks, 0); }
// Stops at 0, so it can be called each week without first asking whether the horse is still
// resting.
uint32_t DecRaceHorseRestWeeks(uint32_t id) { return Sub(id, kHorseRestWeeks, 1); }
uint32_t GetRaceHorseScriptCode(uint32_t id) { return Get(id, kHorseScriptCode); }
int SetRaceHorseScriptCode(uint32_t id, uint32_t v) { return Set(id, kHorseScriptCode, v); }
uint32_t GetRaceHorseAilment(uint32_t id) { return Get(id, kHorseAilment); }
int SetRaceHorseAilment(uint32_t id, uint32_t v) { return Set(id, kHorseAilment, v); }
int IsRaceHorseAiling(uint32_t id)
{
    // Both conditions must hold: an ailment code of 0 or 1 does not count as ailing even with rest
    // weeks left, and a code of 2 or more stops counting once the rest weeks have run down to 0.
    return IsDetailedHorseId(id) && GetRaceHorseAilment(id) >= 2 && GetRaceHorseRestWeeks(id) > 0;
}
uint32_t GetRaceHorseTravelWeeks(uint32_t id) { return Get(id, kHorseTravelWeeks); }
int SetRaceHorseTravelWeeks(uint32_t id, uint32_t v) { return Set(id, kHorseTravelWeeks, v); }
uint32_t DecRaceHorseTravelWeeks(uint32_t id) { return Sub(id, kHorseTravelWeeks, 1); }
int SetRaceHorsePlace(uint32_t id, uint32_t v) { return Set(id, kHorsePlace, v); }
int IsRaceHorseAtPasture(uint32_t id) { return GetRaceHorsePlace(id) == 1; }
uint32_t GetRaceHorseSpecialFlag1(uint32_t id) { return Get(id, kHorseSpecialFlag1); }
int SetRaceHorseSpecialFlag1(uint32_t id, uint32_t v) { return Set(id, kHorseSpecialFlag1, v); }
uint32_t GetRaceHorseTravelDirection(uint32_t id) { return Get(id, kHorseTravelDirection); }
int SetRaceHorseTravelDirection(uint32_t id, uint32_t v) { return Set(id, kHorseTravelDirection, v); }
// Each accepted state, also 0 or the one the horse already has, withdraws it from its next race.
// Set the state before planning a race, or the plan is lost; a refused value leaves the race in
// place.
int SetRaceHorseRetireState(uint32_t id, uint32_t v)
{
    if (!Set(id, kHorseRetireState, v)) return 0;
    ClearRaceHorseNextRace(id);
    return 1;
}
int IsRaceHorseRetired(uint32_t id) { return GetRaceHorseRetireState(id) == 1; }
int IsRaceHorseRetiring(uint32_t id) { return GetRaceHorseRetireState(id) == 2; }

// ---- Honours ------------------------------------------------------------------------------------------------

uint32_t GetRaceHorseBestClass3(uint32_t id) { return Get(id, kHorseBestClass3); }
int SetRaceHorseBestClass3(uint32_t id, uint32_t v) { return Set(id, kHorseBestClass3, v); }
uint32_t GetRaceHorseBestClassOlder(uint32_t id) { return Get(id, kHorseBestClassOlder); }
int SetRaceHorseBestClassOlder(uint32_t id, uint32_t v) { return Set(id, kHorseBestClassOlder, v); }
int IsRaceHorseOlderG1Winner(uint32_t id) { return GetRaceHorseBestClassOlder(id) == 3; }
int IsRaceHorseOlderGradedWinner(uint32_t id) { return GetRaceHorseBestClassOlder(id) > 0; }
uint32_t GetRaceHorseBestClassAbroad(uint32_t id) { return Get(id, kHorseBestClassAbroad); }
int SetRaceHorseBestClassAbroad(uint32_t id, uint32_t v) { return Set(id, kHorseBestClassAbroad, v); }
int IsRaceHorseGradedWinnerAbroad(uint32_t id) { return GetRaceHorseBestClassAbroad(id) > 0; }

// Combines the separate bests into one scale on which 0 is no graded win and 3 is a G1 win. The
// winner tests below read their answer from it.
uint32_t GetRaceHorseBestGradedClass(uint32_t id)
{
    uint32_t best = MaxUInt(GetRaceHorseBestClassOlder(id), GetRaceHorseBestClassAbroad(id));
    if (IsDetailedHorseId(id)) return MaxUInt(best, GetRaceHorseBestClass3(id));
    if (IsShortHorseId(id)) {
        // A short horse keeps no class at 3: its last graded win's race stands in for it.
        const uint16_t win = uint16_t(GetRaceHorseLastGradedWin(id));
        if (IsRaceCodeValid(win)) {
            const uint16_t race = RaceCodeToIndex(win);
            // A valid code may still have no race index; 0xFFFF then counts as class 0, so it is
            // not used to look up a race.
            const uint32_t cls = race == 0xFFFF ? 0 : GetRaceClass(race);
            // Race classes above 7 are the graded ones and are moved down onto the scale used
            // here: 8 becomes 1 and 10 becomes 3. The test also keeps the unsigned subtraction
            // from wrapping for lower classes.
            if (cls > 7) best = MaxUInt(best, cls - 7);
        }
    }
    return best;
}

int IsRaceHorseG1Winner(uint32_t id) { return GetRaceHorseBestGradedClass(id) == 3; }
// Uses at least 2, so a G1 winner passes this test too, while the G1 test above wants exactly 3.
int IsRaceHorseG2Winner(uint32_t id) { return GetRaceHorseBestGradedClass(id) >= 2; }
int IsRaceHorseGradedWinner(uint32_t id) { return GetRaceHorseBestGradedClass(id) > 0; }
int IsRaceHorseGradedWinner2(uint32_t id) { return GetRaceHorseBestGradedClass(id) > 0; }

// ---- Body and traits ----------------------------------------------------------------------------------------

uint32_t GetRaceHorseBuildType(uint32_t id) { return Get(id, kHorseBuildType); }
int SetRaceHorseBuildType(uint32_t id, uint32_t v) { return Set(id, kHorseBuildType, v); }

uint32_t GetRaceHorseBuildGrade(uint32_t id)
{
    // Rows are the build type, columns the health value. Build type 1 with health 2 gives 3, and
    // build type 2 with the same health gives 1.
    static constexpr uint8_t kGrades[3][4] = {{1, 1, 2, 3}, {2, 2, 3, 3}, {0, 0, 1, 2}};
    if (IsShortHorseId(id)) return GetRaceHorseSubBuildGrade(id - kFirstShortRaceHorse);
    if (!IsDetailedHorseId(id)) return 1;
    // A build type above 2 shares the last row. Health is used as a column without a clamp, so it
    // has to lie in 0..3.
    return kGrades[MinUInt(GetRaceHorseBuildType(id), 2)][GetRaceHorseHealth(id)];
}

uint32_t GetRaceHorseQuirk1(uint32_t id) { return Get(id, kHorseQuirk1); }
int SetRaceHorseQuirk1(uint32_t id, uint32_t v) { return Set(id, kHorseQuirk1, v); }
uint32_t GetRaceHorseQuirk2(uint32_t id) { return Get(id, kHorseQuirk2); }
int SetRaceHorseQuirk2(uint32_t id, uint32_t v) { return Set(id, kHorseQuirk2, v); }
uint32_t GetRaceHorseQuirk3(uint32_t id) { return Get(id, kHorseQuirk3); }
int SetRaceHorseQuirk3(uint32_t id, uint32_t v) { return Set(id, kHorseQuirk3, v); }
uint32_t GetRaceHorseSpecialFlag2(uint32_t id) { return Get(id, kHorseSpecialFlag2); }
int SetRaceHorseSpecialFlag2(uint32_t id, uint32_t v) { return Set(id, kHorseSpecialFlag2, v); }
uint32_t GetRaceHorseHeadVariant(uint32_t id) { return Get(id, kHorseHeadVariant); }
int SetRaceHorseHeadVariant(uint32_t id, uint32_t v) { return Set(id, kHorseHeadVariant, v); }
uint32_t GetRaceHorseBodySize(uint32_t id) { return Get(id, kHorseBodySize); }
int SetRaceHorseBodySize(uint32_t id, uint32_t v) { return Set(id, kHorseBodySize, v); }
uint32_t GetRaceHorseBodyLength(uint32_t id) { return Get(id, kHorseBodyLength); }
int SetRaceHorseBodyLength(uint32_t id, uint32_t v) { return Set(id, kHorseBodyLength, v); }
uint32_t IsRaceHorseStudPick(uint32_t id) { return Get(id, kHorseStudPick); }
int SetRaceHorseStudPick(uint32_t id, uint32_t v) { return Set(id, kHorseStudPick, v); }
uint32_t HasRaceHorseEnteredStable(uint32_t id) { return Get(id, kHorseEnteredStable); }
int SetRaceHorseEnteredStable(uint32_t id, uint32_t v) { return Set(id, kHorseEnteredStable, v); }
uint32_t GetRaceHorsePriceCode(uint32_t id) { return Get(id, kHorsePriceCode); }
int SetRaceHorsePriceCode(uint32_t id, uint32_t v) { return Set(id, kHorsePriceCode, v); }
uint32_t GetRaceHorsePrice(uint32_t id) { return GetRaceHorsePriceCode(id) * 100; }
// Prices are kept in whole hundreds and the rest is dropped: 1250 is stored as code 12 and reads
// back as 1200.
int SetRaceHorsePrice(uint32_t id, uint32_t money) { return SetRaceHorsePriceCode(id, money / 100); }
uint32_t GetRaceHorseAcquisition(uint32_t id) { return Get(id, kHorseAcquisition); }
int SetRaceHorseAcquisition(uint32_t id, uint32_t v) { return Set(id, kHorseAcquisition, v); }

// ---- Earnings -------------------------------------------------------------------------------------------------

uint32_t GetRaceHorseClassEarnings(uint32_t id) { return Get(id, kHorseClassEarnings); }
int SetRaceHorseClassEarnings(uint32_t id, uint32_t v) { return Set(id, kHorseClassEarnings, v); }
uint32_t AddRaceHorseClassEarnings(uint32_t id, uint32_t n) { return Add(id, kHorseClassEarnings, n); }
// Tells what the class earnings will count for in a given week, yearsAhead years from now, using
// the age the horse will then have. The halving is only in the answer, rounded down, as 1501 gives
// 750; the stored earnings stay whole.
uint32_t GetRaceHorseClassEarningsAt(uint32_t id, uint32_t yearsAhead, uint32_t week)
{
    const uint32_t e = GetRaceHorseClassEarnings(id);
    return IsClassEarningsHalved(GetRaceHorseAge(id) + yearsAhead, week) ? e / 2 : e;
}
uint32_t GetRaceHorseCurrentClassEarnings(uint32_t id) { return GetRaceHorseClassEarningsAt(id, 0, GetCurrentWeekIndex()); }
uint32_t GetRaceHorseTotalEarnings(uint32_t id) { return Get(id, kHorseTotalEarnings); }
int SetRaceHorseTotalEarnings(uint32_t id, uint32_t v) { return Set(id, kHorseTotalEarnings, v); }
uint32_t AddRaceHorseTotalEarnings(uint32_t id, uint32_t n) { return Add(id, kHorseTotalEarnings, n); }

// ---- Name ------------------------------------------------------------------------------------------------------

uint32_t GetRaceHorseNamePart(uint32_t id, uint32_t k)
{
    return k < kNameParts ? Get(id, Element(kHorseNamePart, 2, k)) : kNoNameId;
}

int SetRaceHorseNamePart(uint32_t id, uint32_t k, uint32_t nameId)
{
    // Refuses a part number past the second and a name id that is neither valid nor the no-name
    // value, so each stored part can be composed into a name later.
    return k < kNameParts && IsValidOrNoNameId(nameId) ? Set(id, Element(kHorseNamePart, 2, k), nameId) : 0;
}

bool IsRaceHorseNameless(uint32_t id)
{
    // Ids from kRaceHorseNone up are no horses and so do not count as nameless. Both parts must be
    // empty; a horse with just one part has a name.
    return id < kRaceHorseNone && GetRaceHorseNamePart(id, 0) == kNoNameId && GetRaceHorseNamePart(id, 1) == kNoNameId;
}

const char* GetRaceHorseName(uint32_t id, uint32_t form)
{
    if (id >= kRaceHorseNone) return "";
    return GetComposedName(GetRaceHorseNamePart(id, 0), GetRaceHorseNamePart(id, 1), form);
}

// The result lies in one of five static buffers used in turn, so up to five marked names can stand
// in one text. The sixth call overwrites the first result; copy a name that must last longer. The
// shared counter has no lock, so calls from several threads must not overlap.
const char* GetRaceHorseMarkedName(uint32_t id, uint32_t flag)
{
    static char buffers[5][31];
    static uint32_t next = 0;
    char* buffer = buffers[next];
    next = (next + 1) % 5;
    const uint32_t mark = GetRaceHorseOriginMark(id);
    // A horse with origin mark 0 normally gets no glyph; flag asks for the glyph of mark 0 as
    // well, for instance to keep names in a list aligned with marked ones.
    const char* glyph = mark != 0 || flag ? GetConditionMarkGlyph(int32_t(mark)) : "";
    FormatToBuffer(buffer, sizeof buffers[0], "%s%s", glyph, GetRaceHorseName(id, 0));
    return buffer;
}

// ---- Races ------------------------------------------------------------------------------------------------------


uint32_t SetRaceHorseNextRace(uint32_t id, uint32_t code, uint32_t allowThisWeek)
{
    if (id >= kRaceHorseNone) return 0;
    uint16_t next = uint16_t(code);
    // The code is stamped with the age at which the horse will run. A race whose week has already
    // gone by this year is taken as next year's, so a horse of 4 gets age 5 in it.
    if (IsRaceCodeValid(next)) SetRaceCodeAge(next, GetRaceHorseAge(id) + (IsRaceCodeBeforeNow(next) ? 1 : 0));

    // The old race loses its planned runner, and this week's entry the horse.
    const uint16_t old = uint16_t(GetRaceHorseNextRace(id));
    // The old race must be released while its code can still be read from the record. Setting the
    // same race again lowers and then raises its count, which evens out, but takes the horse out
    // of an entry already made for this week.
    if (IsRaceCodeValid(old)) {
        DecRaceDeclaredCount(old);
        const uint32_t slot = GetRaceEntrySlot(old, 1);
        if (slot != kRaceEntrySlotNone) RemoveRaceEntryHorse(slot, id);
    }

    // These checks apply to detailed horses alone; the code of a short horse goes on to the store
    // unchecked.
    if (IsDetailedHorseId(id)) {
        if (IsRaceCodeValidWithAge(next)) {
            const int32_t weeks = WeeksUntilRaceForHorse(next, id);
            // With allowThisWeek a race 0 weeks away is accepted, without it the race must be at
            // least 1 week off. A horse at pasture gets no race however far away it is.
            if ((allowThisWeek ? weeks < 0 : weeks <= 0) || IsRaceHorseAtPasture(id)) next = kRaceCodeNone;
        } else if (!IsRaceCodeNone(next) && !IsRaceCodeSpecial(next)) {
            next = kRaceCodeNone;
        }
    }
    Set(id, kHorseNextRace, next);
    // Only a real race counts its planned runners. The return is the race's new declared count,
    // and 0 when the horse ends up with no race or a special code.
    return IsRaceCodeValid(next) ? IncRaceDeclaredCount(next) : 0;
}

// Goes through the setter rather than storing none directly, so the old race's declared count and
// this week's entry are released as well.
uint32_t ClearRaceHorseNextRace(uint32_t id) { return SetRaceHorseNextRace(id, kRaceCodeNone, 0); }

// The validity test looks at the full 32-bit value before it is cut to 16 bits, so 0x10005 is
// refused and not taken for 5. The code is stored with the age it came with.
int SetRaceHorseLastRace(uint32_t id, uint32_t code) { return IsValidOrNoneCode(code) ? Set(id, kHorseLastRace, code) : 0; }
int ClearRaceHorseLastRace(uint32_t id) { return Set(id, kHorseLastRace, kRaceCodeNone); }
uint32_t GetRaceHorseLastGradedWin(uint32_t id) { return Get(id, kHorseLastGradedWin); }

int SetRaceHorseLastGradedWin(uint32_t id, uint32_t code)
{
    if (!IsValidOrNoneCode(code)) return 0;
    uint16_t c = uint16_t(code);
    // Stamps the horse's present age into the code, so a win has to be recorded before the horse's
    // age is raised; otherwise it would count as a win of the following year.
    if (c != kRaceCodeNone) SetRaceCodeAge(c, GetRaceHorseAge(id));
    return Set(id, kHorseLastGradedWin, c);
}

int ClearRaceHorseLastGradedWin(uint32_t id) { return Set(id, kHorseLastGradedWin, kRaceCodeNone); }

uint32_t GetRaceHorseTurfFinishes(uint32_t id, uint32_t k) { return GetFinish(id, kHorseTurfFinish, k); }
int SetRaceHorseTurfFinishes(uint32_t id, uint32_t k, uint32_t v) { return SetFinish(id, kHorseTurfFinish, k, v); }
uint32_t IncRaceHorseTurfFinishes(uint32_t id, uint32_t k) { return IncFinish(id, kHorseTurfFinish, k); }
void ClearRaceHorseTurfFinishes(uint32_t id) { ClearFinishes(id, kHorseTurfFinish); }
uint32_t SumRaceHorseTurfFinishes(uint32_t id, uint32_t* out) { return SumFinishes(id, kHorseTurfFinish, out); }
uint32_t GetRaceHorseDirtFinishes(uint32_t id, uint32_t k) { return GetFinish(id, kHorseDirtFinish, k); }
int SetRaceHorseDirtFinishes(uint32_t id, uint32_t k, uint32_t v) { return SetFinish(id, kHorseDirtFinish, k, v); }
uint32_t IncRaceHorseDirtFinishes(uint32_t id, uint32_t k) { return IncFinish(id, kHorseDirtFinish, k); }
void ClearRaceHorseDirtFinishes(uint32_t id) { ClearFinishes(id, kHorseDirtFinish); }
uint32_t SumRaceHorseDirtFinishes(uint32_t id, uint32_t* out) { return SumFinishes(id, kHorseDirtFinish, out); }

// Returns the starts on turf and dirt together. With out given, it must have room for
// kRaceHorseFinishKinds values and receives the sum for each finish: 2 turf and 1 dirt of the same
// kind give 3.
uint32_t GetRaceHorseFinishCounts(uint32_t id, uint32_t* out)
{
    uint32_t turf[kRaceHorseFinishKinds], dirt[kRaceHorseFinishKinds];
    const uint32_t starts = SumRaceHorseTurfFinishes(id, turf) + SumRaceHorseDirtFinishes(id, dirt);
    if (out)
        for (uint32_t k = 0; k < kRaceHorseFinishKinds; ++k) out[k] = turf[k] + dirt[k];
    return starts;
}

uint32_t GetRaceHorseG1Wins(uint32_t id) { return Get(id, kHorseG1Wins); }
int SetRaceHorseG1Wins(uint32_t id, uint32_t v) { return Set(id, kHorseG1Wins, v); }
int ClearRaceHorseG1Wins(uint32_t id) { return Set(id, kHorseG1Wins, 0); }
uint32_t IncRaceHorseG1Wins(uint32_t id) { return Add(id, kHorseG1Wins, 1); }
uint32_t GetRaceHorseOverseasG1Wins(uint32_t id) { return Get(id, kHorseOverseasG1Wins); }
int SetRaceHorseOverseasG1Wins(uint32_t id, uint32_t v) { return Set(id, kHorseOverseasG1Wins, v); }
int ClearRaceHorseOverseasG1Wins(uint32_t id) { return Set(id, kHorseOverseasG1Wins, 0); }
uint32_t IncRaceHorseOverseasG1Wins(uint32_t id) { return Add(id, kHorseOverseasG1Wins, 1); }

// ---- Other queries -------------------------------------------------------------------------------------------

int IsForeignBredDomesticHorse(uint32_t id) { return IsDomesticHorseId(id) && GetRaceHorseBirthCountry(id) != 0; }

uint32_t GetRaceHorseOriginMark(uint32_t id)
{
    // The foreign-bred test has to come first, since those horses are domestic by id too and the
    // next line would give them 0.
    if (IsForeignBredDomesticHorse(id)) return 1;
    if (IsDomesticHorseId(id)) return 0;
    return IsLocalTrackHorseId(id) ? 3 : 2;
}

uint32_t GetRaceHorseCoatGroup(uint32_t id)
{
    // Folds the coat colour codes 0 to 7 into four groups; any other code falls into group 0.
    switch (GetRaceHorseCoatColour(id)) {
    case 0: return 2;
    case 1: case 4: case 5: return 3;
    case 2: case 3: return 4;
    case 6: case 7: return 1;
    default: return 0;
    }
}

uint32_t GetRaceHorseFaceMarkingGroup(uint32_t id)
{
    const uint32_t m = GetRaceHorseFaceMarking(id);
    if (m == 0 || m > 20) return 0;
    if (m <= 3) return 1;
    if (m <= 7 || m == 16 || m == 17) return 2;
    // What reaches this line is 8 to 15 and 18 to 20, since 16 and 17 have left above. Marking 18
    // forms a group of its own and the others share group 4.
    return m == 18 ? 3 : 4;
}

uint32_t GetRaceHorseStyleMark(uint32_t id)
{
    if (!IsDetailedHorseId(id)) return 0;
    return RunningStyleOf(GetRaceHorseTemperament(id), GetRaceHorseFlexibility2(id), GetRaceHorseGuts(id),
                          GetRaceHorseBuildType(id));
}

int IsRaceHorseSpiritBelow(uint32_t id, uint32_t bound) { return GetRaceHorseGuts2(id) + GetRaceHorseTemperament2(id) < bound; }

int IsRaceAboveHorseClass(uint32_t id, uint32_t race)
{
    const uint32_t g = GetRaceGrade(race), c = GetRaceHorseClass(id);
    if (c <= 2) return g > 2;
    if (c == 6) return 0;
    // For classes 3 to 5 the lowest grade above the horse rises with its class: class 3 from grade
    // 3, class 4 from grade 4 (4 - 3 = 1 is below 4 - 2 = 2), class 5 from grade 5. The test g > 1
    // comes first so that g - 2 cannot wrap, and c is at least 3 here.
    return g > 1 && c - 3 < g - 2;
}

int IsRaceHorseBeforeStableEntry(uint32_t id)
{
    // The entry flag alone is not enough: a horse that has a race behind it or ahead of it does
    // not count as waiting for the stable.
    return id < kRaceHorseNone && !HasRaceHorseEnteredStable(id) && GetRaceHorseNextRace(id) == kRaceCodeNone &&
           GetRaceHorseLastRace(id) == kRaceCodeNone;
}

// Puts the horse out to rest for the given weeks. A kind of 2 or more makes IsRaceHorseAiling true
// for a detailed horse until those weeks are used up; a lower kind is plain rest.
void SendRaceHorseToPasture(uint32_t id, uint32_t weeks, uint32_t kind)
{
    SetRaceHorseAilment(id, kind);
    SetRaceHorseRestWeeks(id, weeks);
    // From here on SetRaceHorseNextRace gives a detailed horse no ordinary race until the place
    // changes again. A next race already stored is not removed by this line.
    SetRaceHorsePlace(id, 1);
    // The plan belongs to the player's managed slot, so other horses skip this step, as does a
    // player's horse whose next race is a special code.
    if (IsPlayerHorse(id) && !IsRaceCodeSpecial(uint16_t(GetRaceHorseNextRace(id))))
        InsertRestIntoPlan(ManagedHorseSlot(id), weeks);
    // A journey under way ends here: direction and weeks are both cleared, so no remaining travel
    // weeks are counted down while the horse rests.
    SetRaceHorseTravelDirection(id, 0);
    SetRaceHorseTravelWeeks(id, 0);
}

namespace {

// What the trainer of a computer-owned horse of 0..2899 puts into its gear colours.
struct GearTrainer {
    bool wears = false;      // a horse that wears gear chosen by its trainer
    uint32_t p = 0, q = 0, f = 0;  // policy, condition type, face
};

GearTrainer TrainerGear(uint32_t id)
{
    const uint32_t t = GetRaceHorseTrainer(id);
    if (!IsDetailedDomesticHorseId(id) || t >= kHorseTrainer.none) return {};
    // Trainer numbers from kTrainerCount up have no policy to ask for and count as policy 3; their
    // condition type and face are still looked up.
    return {true, t < kTrainerCount ? GetTrainerPolicy(t) : 3, GetTrainerConditionType(t), GetTrainerFaceId(t)};
}

uint32_t Spirit(uint32_t id) { return GetRaceHorseGuts2(id) + GetRaceHorseTemperament2(id); }

}  // namespace

// Every race's runner cards ask the four gear values of each runner: the horse's own fields,
// which rule most horses out, are read before its trainer's three (all are reads only).

uint32_t GetRaceHorseGearColour1(uint32_t id)
{
    if (IsPlayerHorse(id)) return GetManagedHorseGear1(ManagedHorseSlot(id));
    const uint32_t t = GetRaceHorseTemperament(id);
    // Temperament 3 rules this gear out altogether, temperament 2 only when the spirit sum is 3 or
    // more.
    if (t == 3 || (t == 2 && Spirit(id) >= 3)) return 0;
    const GearTrainer g = TrainerGear(id);
    if (!g.wears) return 0;
    // The remainder plus 1 gives a colour from 1 to 8 and keeps 0 free for no gear. Policy 3,
    // condition type 2 and face 12 add up to 17, so the colour is 2. Horses of one trainer that
    // wear this gear share its colour.
    return (g.p + g.q + g.f) % 8 + 1;
}

uint32_t GetRaceHorseGearColour2(uint32_t id)
{
    if (IsPlayerHorse(id)) return GetManagedHorseGear2(ManagedHorseSlot(id));
    if (GetRaceHorseHealth2(id) != 0) return 0;
    const GearTrainer g = TrainerGear(id);
    if (!g.wears) return 0;
    // Policy is left out of this sum, so the colour can differ from the first gear's: condition
    // type 2 and face 12 give 14 % 8 + 1 = 7.
    return (g.q + g.f) % 8 + 1;
}

uint32_t GetRaceHorseGearColour3(uint32_t id)
{
    if (IsPlayerHorse(id)) return GetManagedHorseGear3(ManagedHorseSlot(id));
    const uint32_t t = GetRaceHorseTemperament(id);
    if (t > 1) return 0;
    const uint32_t s = Spirit(id);
    // Temperament 0 needs a spirit sum of 3 or more, temperament 1 one below 3. For horses not run
    // by the player this excludes the gear flag below, which wants temperament 0 with a sum under
    // 3.
    if (!((t == 0 && s >= 3) || (t == 1 && s < 3))) return 0;
    const GearTrainer g = TrainerGear(id);
    if (!g.wears) return 0;
    return (g.p + g.f) % 8 + 1;
}

uint32_t GetRaceHorseGearFlag(uint32_t id)
{
    if (IsPlayerHorse(id)) return GetManagedHorseGearFlag(ManagedHorseSlot(id)) == 1;
    return GetRaceHorseTemperament(id) == 0 && Spirit(id) < 3 && TrainerGear(id).wears;
}

// The names of the used race horses of both tables.
void AddRaceHorseNamesToIndex(TakenNameSink add)
{
    for (uint32_t id = 0; id < kRaceHorseNone; ++id) {
        // The ability id decides whether a slot is in use, so a name left in a freed record does
        // not block that name for a new horse.
        if (IsRaceHorseSlotFree(id)) continue;
        const char* name = GetRaceHorseName(id, 0);
        // A used horse may still be without a name; an empty text is not passed on, as it would
        // otherwise be entered as a taken name.
        if (*name) add(name);
    }
}
