// The player's managed-horse slots: what only the player's race horses need. A slot holds the
// horse's gear and training settings, 24 weeks of condition, fatigue and body weight, a plan of
// up to nine races or rests after its next race, the jockey booked for that next race, and the
// horse's memo card. Slots 0..35; record 36 is the none record every other slot lands on.
//
// Planned race 0 is the race horse's own next race; the record keeps planned races 1..9. A plan
// is kept in date order with a gap between races that depends on where they are run, and moves
// on after each race.
#pragma once

#include "database/memo_card.h"
#include "database/table.h"

inline constexpr uint16_t kManagedHorseCount = 36;
inline constexpr uint32_t kManagedHorseSlotNone = 36;
inline constexpr uint32_t kManagedHorseRecordSize = 208;
inline constexpr uint32_t kManagedHorseHistoryEntries = 24;  // entries 1..24 in the record
inline constexpr uint32_t kManagedHorsePlanSize = 10;        // positions 0..9, 0 the next race

inline constexpr Field kManagedHorseGear1 = BitField(0, 4, 0, 4, 9);
inline constexpr Field kManagedHorseGear2 = BitField(0, 4, 4, 4, 9);
inline constexpr Field kManagedHorseGear3 = BitField(0, 4, 8, 4, 9);
inline constexpr Field kManagedHorseIntensity = BitField(0, 4, 12, 3, 4);
inline constexpr Field kManagedHorseGearFlag = BitField(0, 4, 15, 2, 2);
inline constexpr Field kManagedHorseId = BitField(0, 4, 17, 14, 10000);
// History entry 1 (last week); entry k lies 4 x (k - 1) bytes on.
inline constexpr Field kHistoryCondition = BitField(4, 4, 0, 6, 50);  // condition - 55
inline constexpr Field kHistoryFatigue = BitField(4, 4, 6, 7, 100);
inline constexpr Field kHistoryWeightCode = BitField(4, 4, 13, 7, 120);  // kg = 370 + 2 x code
inline constexpr Field kHistoryUsed = BitField(4, 4, 20, 1);
// Planned race 1; race k lies 2 x (k - 1) bytes on.
inline constexpr Field kManagedHorsePlannedRace = WordField(100, 2);
inline constexpr Field kManagedHorseJockey = WordField(118, 2, 400);
inline constexpr uint32_t kManagedHorseMemoOffset = 120;

inline constexpr TableLayout kManagedHorseLayout{"managed horses", kManagedHorseCount, kManagedHorseRecordSize, {}};
static_assert(kManagedHorseLayout.ImageSize() == 7'696);
inline constexpr Field kManagedHorseFields[] = {
    kManagedHorseGear1, kManagedHorseGear2, kManagedHorseGear3, kManagedHorseIntensity, kManagedHorseGearFlag,
    kManagedHorseId, FieldAt(kHistoryUsed, 4, kManagedHorseHistoryEntries - 1),
    FieldAt(kManagedHorsePlannedRace, 2, kManagedHorsePlanSize - 2), kManagedHorseJockey};
static_assert(AllFieldsFit(kManagedHorseLayout, kManagedHorseFields));
static_assert(kManagedHorseMemoOffset + kMemoCardSize == kManagedHorseRecordSize);

extern MemoryBlock g_ManagedHorseMem;
extern WorldTable g_ManagedHorseTable;

// ---- Table and slots ------------------------------------------------------------------------------

void AllocManagedHorses();
void FreeManagedHorses();
void LoadManagedHorsesImage(const void* source);
void* SaveManagedHorsesImage(void* destination);
// A new game: the table zeroed, then every slot reset.
void ResetManagedHorses();

// Slots 0..35; every other slot gives record 36.
uint8_t* ManagedHorseRecord(uint32_t slot);
// Horse 10000, settings 0, history cleared, no planned races, no booked jockey, memo reset.
void ResetManagedHorseSlot(uint32_t slot);
uint32_t GetManagedHorseId(uint32_t slot);  // 10000 for slots above 35
int SetManagedHorseId(uint32_t slot, uint32_t horse);  // ids above 10000 refused
int IsManagedHorseSlotFree(uint32_t slot);
// The slot of the player's horse; 36 for another owner's horse or when none holds it.
uint32_t ManagedHorseSlot(uint32_t horse);
// The slot holding the horse, whoever owns it; 36 when none.
uint32_t FindManagedHorseSlot(uint32_t horse);
// Its slot, or the first free one reset and given the horse (its jockey booked); 36 when full.
uint32_t AcquireManagedHorseSlot(uint32_t horse);

// ---- Gear and training: slots above 35 read 0 and ignore the setters ---------------------------

uint32_t GetManagedHorseGear1(uint32_t slot);
int SetManagedHorseGear1(uint32_t slot, uint32_t v);  // 0..9
uint32_t GetManagedHorseGear2(uint32_t slot);
int SetManagedHorseGear2(uint32_t slot, uint32_t v);
uint32_t GetManagedHorseGear3(uint32_t slot);
int SetManagedHorseGear3(uint32_t slot, uint32_t v);
uint32_t GetManagedHorseIntensity(uint32_t slot);
int SetManagedHorseIntensity(uint32_t slot, uint32_t v);  // 0..4
const char* GetManagedHorseIntensityText(uint32_t slot);
uint32_t GetManagedHorseGearFlag(uint32_t slot);
int SetManagedHorseGearFlag(uint32_t slot, uint32_t v);  // 0..2

// ---- History: entry 0 is the horse's live value, 1..24 the weeks before, above 24 reads 0 ----------

uint32_t GetHistoryCondition(uint32_t slot, uint32_t k);
uint32_t GetHistoryFatigue(uint32_t slot, uint32_t k);
uint32_t GetHistoryWeightCode(uint32_t slot, uint32_t k);
uint32_t GetHistoryWeight(uint32_t slot, uint32_t k);  // kg
uint32_t IsHistoryEntryUsed(uint32_t slot, uint32_t k);
// Entry 0 writes the race horse; values beyond the limits (50, 100, 120) are ignored.
int SetHistoryCondition(uint32_t slot, uint32_t k, uint32_t v);
int SetHistoryFatigue(uint32_t slot, uint32_t k, uint32_t v);
int SetHistoryWeightCode(uint32_t slot, uint32_t k, uint32_t v);
int SetHistoryEntryUsed(uint32_t slot, uint32_t k, uint32_t v);  // entries 1..24 only
void ClearHistory(uint32_t slot);
// Once a week: entries 1..23 move to 2..24 and entry 1 takes the horse's live values.
void ShiftHistory(uint32_t slot);

// ---- The plan -----------------------------------------------------------------------------------------

// Position 0 the horse's next race, 1..9 the stored ones; 0xFFFF for k above 9 or slots above 35.
uint32_t GetManagedHorsePlannedRace(uint32_t slot, uint32_t k);
// Positions 1..9 store a regular code with the horse's age at the race; position 0 makes the
// code the horse's next race and books its jockey.
void SetManagedHorsePlannedRace(uint32_t slot, uint32_t k, uint32_t code);
// Positions 1..9 none and no booked jockey.
void ClearPlannedRaces(uint32_t slot);
// The position 0..9 of the race in the plan; 10 when absent or for an invalid code or slot.
uint32_t FindManagedHorsePlannedRace(uint32_t slot, uint32_t code);
int IsRaceInManagedHorsePlan(uint32_t slot, uint32_t code);
// Puts the race into the plan in date order; planned races (and the rests after them) that lie
// closer to it than the gap between their areas are dropped.
void InsertManagedHorsePlannedRace(uint32_t slot, uint32_t code);
// Entries after k move up one place (into position 0: the horse's next race); 1 when removed.
int RemovePlannedRace(uint32_t slot, uint32_t k);
// The same, and the rest that moves into the place of a removed race goes with it.
int RemovePlannedRaceWithRest(uint32_t slot, uint32_t k);
// The plan from its first entry at least w weeks away; an empty plan when there is none.
void DropPlanBeforeWeeks(uint32_t slot, uint32_t weeks);
// Whether a planned race falls inside a rest of w weeks that starts now: a race abroad counts
// three weeks early, since the horse travels before it. The one answer of every plan that asks.
int IsPlannedRaceWithinRest(uint16_t code, uint32_t weeks);
// A rest of w weeks becomes the next race; the races inside it leave the plan.
void InsertRestIntoPlan(uint32_t slot, uint32_t weeks);
// After the horse's race: planned race 1 becomes the next race, or without one the race-plan
// rules choose it (a horse not yet in its stable keeps its plan).
void AdvanceManagedHorsePlan(uint32_t slot, uint32_t flag);

// ---- The jockey ----------------------------------------------------------------------------------------

uint32_t GetManagedHorseJockey(uint32_t slot);  // 400 for slots above 35
int SetManagedHorseJockey(uint32_t slot, uint32_t jockey);  // 0..400
// The jockey the player's side books for the slot's horse in the race; 400 for none.
uint32_t ChooseManagedHorseJockey(uint32_t code, uint32_t slot);
// Books the choice for the horse's next race.
void UpdateManagedHorseJockey(uint32_t slot);

// ---- The week ---------------------------------------------------------------------------------------------

// Whether one of the player's managed horses has its next race, a GI, this week (the race day
// asks it).
int HasPlayerHorseInG1ThisWeek();

// ---- The memo card ---------------------------------------------------------------------------------------

MemoCard* GetManagedHorseMemo(uint32_t slot);  // slots above 35 use slot 0
// The ratings and the 81 comment bytes of the memo.
void SetManagedHorseMemo(uint32_t slot, const MemoCard* memo);
void ResetManagedHorseMemo(uint32_t slot);
