// The week's race entries and the planned-runner counts, as far as the race-horse table keeps
// them in step: the occurrence index of a race within the year, the count of horses planning
// each occurrence, the entry slot of a race of this week and the removal of a horse from it.
//
// An entry slot is a race of the current week: kinds 0..2 kind x 22 + day x 11 + number
// (0..65), American 66 + number, European 81 + number, the regional race 96; 97 is none. Its
// record in g_RaceEntryMem holds 18 runner places: 18 horse ids (10000 ends the list), then the
// 18 jockeys booked for them (400 none). Record 97 is the none record.
#pragma once

#include <cstdint>

inline constexpr uint32_t kRaceEntrySlots = 97;
inline constexpr uint32_t kRaceEntrySlotNone = 97;
inline constexpr uint32_t kRaceEntryPlaces = 18;
inline constexpr uint32_t kRaceEntryRecordSize = 4 * kRaceEntryPlaces;  // 18 horses, 18 jockeys
inline constexpr uint32_t kRaceEntryHorseEnd = 10000;
inline constexpr uint32_t kRaceEntryJockeyNone = 400;
// Occurrences of a year: 52 weeks of 66 domestic, 30 overseas and one regional race.
inline constexpr uint32_t kRaceOccurrences = 5044;
inline constexpr uint32_t kMaxRaceDeclaredCount = 10000;

// The occurrence 0..5043 of a race within a year; 5044 for an invalid code.
uint32_t ResultIndex(uint16_t code);

// The slot of the kind, day and number; 97 for a combination no race has.
uint32_t MakeRaceEntrySlot(uint32_t kind, uint32_t day, uint32_t number);
// The slot of the race; with the this-week flag, 97 unless the race is of the current week.
uint32_t GetRaceEntrySlot(uint16_t code, int thisWeek);
// Takes the horse out of the slot's runners: the last runner (horse and jockey) moves into its
// place (the last of its places when it is there twice), and the last place ends the list.
// Nothing changes for a horse that is not entered or a slot above 96.
void RemoveRaceEntryHorse(uint32_t slot, uint32_t horse);

// The number of horses whose next race is the occurrence (RaceDeclaredCounts); not saved.
uint32_t GetRaceDeclaredCount(uint16_t code);
// One more (at most 10000) or one less (not below 0); the new count, 0 for an invalid code.
uint32_t AddRacePlanCount(uint16_t code);
uint32_t SubRacePlanCount(uint16_t code);
void ClearRaceDeclaredCounts();

// ---- Provided by the entry table's own module; until then race_entry_stand_ins.cpp --------------

// Empties every slot 0..96 of the week.
void ClearRaceEntries();
// Every count rebuilt from the next races of the horses that are not retired.
void RecountRaceDeclaredCounts();
// Copies the slot's runners (horses, jockeys; either may be null, each with room for 18) and
// returns their number; 18 for an invalid slot, nothing copied.
uint32_t GetRaceEntryList(uint32_t slot, uint16_t* horses, uint16_t* jockeys);
// The RaceId of the slot's race this week, 0xFFFF when none is held.
uint32_t GetEntrySlotRaceId(uint32_t slot);
