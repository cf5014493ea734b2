// The candidates of one entry run and the state of their jockey booking: the week's race
// entries, or next week's trial booking of the player's checks. Its arrays come from the work
// pool for the run's time (about 400 KB, sized for the whole id spaces); the run's candidates
// are there for the screens and steps that read them while it lasts.
//
// An entry key orders the candidates of the week: bits 28-31 the class of the race, 20-27 its
// entry slot, 19 the priority right and 0-18 the priority value. Bits 0-19 together are the
// candidate's priority within its race: 0 gets no place, 0xFFFFF comes before every value.
// An entry score is a strength of at most 0x0FFFFFFF plus at most one flag bit (31, 30, 29)
// of the candidates whose jockeys are booked first.
#pragma once

#include <cstdint>

#include "database/jockeys.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/world_tables.h"

inline constexpr uint32_t kEntryPriorityMask = 0xFFFFF;
inline constexpr uint32_t kEntryPriorityRight = 1u << 19;
inline constexpr uint32_t kEntryPriorityValueMax = 0x7FFFF;
inline constexpr uint32_t kEntryPriorityFirst = kEntryPriorityMask;

constexpr uint32_t EntryKeySlot(uint32_t key) { return key >> 20 & 0xFF; }
constexpr uint32_t EntryKeyPriority(uint32_t key) { return key & kEntryPriorityMask; }
constexpr uint32_t MakeEntryKey(uint32_t raceClass, uint32_t slot, uint32_t priority)
{
    return raceClass << 28 | (slot & 0xFF) << 20 | (priority & kEntryPriorityMask);
}
constexpr uint32_t WithEntryPriority(uint32_t key, uint32_t priority)
{
    return (key & ~kEntryPriorityMask) | (priority & kEntryPriorityMask);
}
// A priority value capped to its 19 bits.
constexpr uint32_t EntryPriorityValue(uint32_t v) { return v < kEntryPriorityValueMax ? v : kEntryPriorityValueMax; }

inline constexpr uint32_t kEntryScoreMax = 0x0FFFFFFF;
inline constexpr uint32_t kEntryScoreFlags = 0xF0000000;
inline constexpr uint32_t kEntryFlagPlayerAbroad = 1u << 31;  // the player's horse in an overseas race
inline constexpr uint32_t kEntryFlagHome = 1u << 30;  // abroad, or a foreign horse at home or on its own side
inline constexpr uint32_t kEntryFlagOther = 1u << 29;

inline constexpr uint32_t kPreferredJockeys = 5;
// Day counters' venues: Kanto, Kansai, the local circuit.
inline constexpr uint32_t kCountedVenues = 3;
inline constexpr uint16_t kLastJockeyUnknown = 0xFFFF;

// What one try of a booking books for: the horse, its race (age field cleared), the race's
// entry slot, where it is run (0 Kanto, 1 Kansai, 2 the local circuit, 3 America, 4 Europe, 7
// regional) and its day slot (1 Saturday, 2 Sunday, 0 overseas and regional races).
struct BookingContext {
    uint32_t horse = kRaceHorseNone;
    uint16_t code = 0xFFFF;
    uint32_t slot = kRaceEntrySlotNone;
    uint32_t location = 0;
    uint32_t day = 0;
};

// The jockeys a query's flags list before its venue test (QueryJockeys' order), with their
// home regions: nothing they depend on changes while a run books, so a list is taken once.
struct BookableJockeys {
    uint32_t flags = 0;
    bool taken = false;
    uint32_t count = 0;
    uint16_t ids[kJockeyNone];
    uint8_t regions[kJockeyNone];
};
inline constexpr uint32_t kBookableJockeyLists = 5;

struct EntryCandidates {
    // The candidates in candidate order: ids (ended by 10000), keys and scores.
    uint32_t count;
    uint16_t ids[kRaceHorseNone + 1];
    uint32_t keys[kRaceHorseNone];
    uint32_t scores[kRaceHorseNone];
    // By HorseId: the jockey booked (400 none), the preferred jockeys in order, the race's
    // entry slot, the jockey of its last race once the guest pass asked.
    uint16_t booked[kRaceHorseNone];
    uint16_t preferred[kRaceHorseNone][kPreferredJockeys];
    uint8_t preferredCount[kRaceHorseNone];
    uint8_t slotOf[kRaceHorseNone];
    uint16_t lastJockey[kRaceHorseNone];
    // The rank that orders the jockeys; a ride mark per jockey and entry slot; the slots of the
    // player's candidates.
    uint32_t jockeyRank[kJockeyNone];
    uint8_t rideMarks[kJockeyNone][kRaceEntrySlots];
    uint8_t playerSlotMarks[kRaceEntrySlots];

    // The booking: the copy of every jockey's three venues, the detailed jockeys booked per day
    // slot and counted venue and their quota, the booked week, the try's context, the ranked
    // jockeys, and per jockey the candidates that prefer it (by candidate index).
    uint8_t venues[kJockeyNone][kJockeyDays];
    uint32_t dayCounts[kJockeyDays][kCountedVenues];
    uint32_t quota;
    uint32_t period, week;
    BookingContext context;
    uint16_t ranked[kJockeyNone + 1];
    uint32_t rankedCount;
    uint32_t preferredStart[kJockeyNone + 1];
    uint16_t preferredBy[kRaceHorseNone * kPreferredJockeys];
    // The free-jockey searches' lists, by query flags (taken anew by each booking).
    BookableJockeys bookable[kBookableJockeyLists];
};

// The running entry run's candidates; null outside a run.
EntryCandidates* GetEntryCandidates();

// One run: its arrays from the work pool with the counts, marks and preferred counts cleared;
// the run's candidates while it lives (the one before it again afterwards). Ready() is false
// when the pool had no room, and then nothing is entered.
class EntryCandidatesRun {
public:
    EntryCandidatesRun();
    ~EntryCandidatesRun();
    EntryCandidatesRun(const EntryCandidatesRun&) = delete;
    EntryCandidatesRun& operator=(const EntryCandidatesRun&) = delete;
    bool Ready() const { return work_ != nullptr; }
    EntryCandidates& operator*() const { return *work_; }
    EntryCandidates* operator->() const { return work_; }

private:
    WorkPoolArray<EntryCandidates> array_{1};
    EntryCandidates* work_;
    EntryCandidates* previous_;
};

// Appends the horse as a candidate for the race (a RaceId) with the key; its booked jockey
// none and, for a domestic horse, its preferred jockeys: the player's horse its requested
// jockey (its race's slot marked as the player's), a computer horse its main jockey, the
// jockey of its last race and its trainer's two further jockeys and stable jockey, each a
// jockey. `slot` is the race's entry slot (97 for a race of another week).
void AddEntryCandidate(uint32_t horse, uint32_t race, uint32_t key, uint32_t slot);
// The horse's strength for the race with its flag bit.
uint32_t GetEntryScore(uint32_t horse, uint32_t race);
// The first prize, distance fit and surface fit terms of the score (also those of the
// preview's notability).
uint32_t EntryDistanceFit(uint32_t raceMetres, uint32_t bestMetres, uint32_t spread);
uint32_t EntrySurfaceFit(uint32_t surface, uint32_t aptitude);
