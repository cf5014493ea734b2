// The race entry table and the declared counts.
//
// An entry slot is a race of the current week: kinds 0..2 kind x 22 + day x 11 + number
// (0..65), American 66 + number, European 81 + number, the regional race 96; 97 is none. Its
// record in g_RaceEntryMem (saved with the game) holds 18 runner places: 18 horse ids (10000
// ends the list), then the 18 jockeys booked for them (400 none). The runners of a slot fill
// places 0..n-1 without gaps. Record 97 is the none record: nothing writes it and every read of
// it is an empty list. A slot's capacity is the field size of its race this week, 0 for the
// none slot and for a slot whose race is not held this week; every operation on a place checks
// it against that capacity, not against 18.
//
// RaceDeclaredCounts, beside it, counts for each race occurrence of the year (ResultIndex) the
// horses whose next race it is. It is not saved: RecountRaceDeclaredCounts rebuilds it when a
// game starts or is loaded, and SetRaceHorseNextRace keeps it in step.
#pragma once

#include <cstdint>

inline constexpr uint32_t kRaceEntrySlots = 97;
inline constexpr uint32_t kRaceEntrySlotNone = 97;
inline constexpr uint32_t kRaceEntryPlaces = 18;
inline constexpr uint32_t kRaceEntryRecordSize = 4 * kRaceEntryPlaces;  // 18 horses, 18 jockeys
inline constexpr uint32_t kRaceEntryHorseEnd = 10000;
inline constexpr uint32_t kRaceEntryJockeyNone = 400;
// What AddRaceEntryHorse answers for a full slot.
inline constexpr uint32_t kRaceEntryRefused = kRaceEntryPlaces;
// Occurrences of a year: 52 weeks of 66 domestic, 30 overseas and one regional race.
inline constexpr uint32_t kRaceOccurrences = 5044;
inline constexpr uint32_t kMaxRaceDeclaredCount = 10000;

// The occurrence 0..5043 of a race within a year; 5044 for an invalid code.
uint32_t ResultIndex(uint16_t code);

// ---- Slot arithmetic ------------------------------------------------------------------------------

// The slot of the kind, day and number; 97 for a combination no race has.
uint32_t MakeRaceEntrySlot(uint32_t kind, uint32_t day, uint32_t number);
// The slot of the race; with the this-week flag, 97 unless the race is of the current week.
uint32_t GetRaceEntrySlot(uint16_t code, int thisWeek);
int IsRaceEntrySlot(uint32_t slot);  // 0..96
// The slot's kind, day and number read back from its number.
uint32_t GetEntrySlotKind(uint32_t slot);
uint32_t GetEntrySlotDay(uint32_t slot);
uint32_t GetEntrySlotNumber(uint32_t slot);
// The slot's race code of the current week (age 3); 0xFFFF for the none slot.
uint16_t GetEntrySlotRaceCode(uint32_t slot);
// Its RaceId; 0xFFFF when no race is held there this week.
uint16_t GetEntrySlotRaceId(uint32_t slot);
// The field size of the slot's race this week; 0 for the none slot and a race not held.
uint32_t GetRaceEntryCapacity(uint32_t slot);

// ---- Runner places ----------------------------------------------------------------------------------

// 10000, respectively 400, for a place not below the capacity.
uint32_t GetRaceEntryHorse(uint32_t slot, uint32_t place);
uint32_t GetRaceEntryJockey(uint32_t slot, uint32_t place);
// A place not below the capacity is ignored.
void SetRaceEntryJockey(uint32_t slot, uint32_t place, uint32_t jockey);
// The first place below the capacity that holds the horse; the capacity when none does.
uint32_t FindRaceEntryHorse(uint32_t slot, uint32_t horse);
// Copies places 0, 1, ... into the arrays (either may be null; each needs 18 entries) up to and
// including the first horse id above 9999, at most 18 places; returns the number of runners.
// The none slot reads as an empty list: the end marks at place 0, and 0.
uint32_t GetRaceEntryList(uint32_t slot, uint16_t* horses, uint16_t* jockeys);
// This week's race of the code has one of the player's horses among its runners.
int HasPlayerRaceEntry(uint16_t code);
// The horse and jockey at place n (the number of runners) when n is below the capacity: n.
// A full slot, and the none slot, are left alone: 18.
uint32_t AddRaceEntryHorse(uint32_t slot, uint32_t horse, uint32_t jockey);
// Takes the horse out of the slot's runners: the last runner (horse and jockey) moves into its
// place (the last of its places when it is there twice), and the last place ends the list.
// Nothing changes for a horse that is not entered or a slot above 96.
void RemoveRaceEntryHorse(uint32_t slot, uint32_t horse);
// The jockey booked for the horse in its next race when that race is this week's; 400
// otherwise and when the horse is not among the runners.
uint32_t GetEnteredHorseJockey(uint32_t horse);
// Every place of the slot ended: horses 10000, jockeys 400. The none slot is left alone.
void ClearRaceEntrySlot(uint32_t slot);
// ClearRaceEntrySlot of slots 0..96: the weekly turn's first step.
void ClearRaceEntries();

// ---- Declared counts (RaceDeclaredCounts) ------------------------------------------------------------
// An invalid code names no occurrence: it reads 0 and writes nothing.

uint32_t GetRaceDeclaredCount(uint16_t code);
void SetRaceDeclaredCount(uint16_t code, uint32_t n);  // min(n, 10000)
// One more (at most 10000) or one less (not below 0); the new count.
uint32_t IncRaceDeclaredCount(uint16_t code);
uint32_t DecRaceDeclaredCount(uint16_t code);
void ClearRaceDeclaredCounts();
// From the horses: every horse 0..9999 that is not retired and whose next race is a valid
// code counts for that race.
void RecountRaceDeclaredCounts();
// The same for the occurrences of the n codes alone (whatever their ages), in one pass over the
// horses; an invalid code is passed over.
void RecountRaceDeclaredCounts(const uint16_t* codes, uint32_t n);
