// The chronology log: the dated history of the player's career, its one-time milestone flags,
// the slots of persons and horses it has mentioned, the sire lines reported extinct and the
// earnings record. One block, saved whole in save part I:
//
//   0       800 entries of 70 bytes, oldest first
//   56,000  48 owner slots of 20 bytes (owner id = slot)
//   56,960  20 stallion slots of 16 bytes; their flag bytes also hold the extinct flags
//   57,280  20 broodmare slots of 16 bytes
//   57,600  the earnings record: value (32-bit), the horse's name code (15 bytes), 5 reserved
//   57,624  milestone flags 0..15 (16-bit), 2 reserved
//
// Game rules call one writer per kind of event; each takes its message (34000..34045), formats
// it with the event's names and numbers and appends it as an entry. A text of more than 66
// bytes is dropped.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "database/table.h"
#include "framework/formatted_print.h"

inline constexpr uint32_t kChronologySize = 57628;
inline constexpr uint32_t kChronologyEntries = 800;
inline constexpr uint32_t kChronologyEntrySize = 70;
inline constexpr uint32_t kChronologyTextSize = 67;  // at most 66 bytes and the terminator
inline constexpr uint32_t kChronologyOwnerSlotOffset = 56000;  // 48 x 20 bytes, owners 0..47
inline constexpr uint32_t kChronologyOwnerSlots = 48;
inline constexpr uint32_t kChronologyStallionSlotOffset = 56960;
inline constexpr uint32_t kChronologyBroodmareSlotOffset = 57280;
inline constexpr uint32_t kChronologyHorseSlots = 20;
inline constexpr uint32_t kChronologyHorseSlotSize = 16;
inline constexpr uint32_t kChronologyNameCodeSize = 15;
inline constexpr uint32_t kChronologyEarningsOffset = 57600;
inline constexpr uint32_t kChronologyEarningsNameOffset = 57604;
inline constexpr uint32_t kChronologyMilestoneOffset = 57624;  // 16 flags, bit k milestone k
inline constexpr uint32_t kChronologyMilestones = 16;
inline constexpr uint32_t kChronologyStartingEarningsRecord = 102400;
inline constexpr uint32_t kChronologyNotFound = 0xFFFF;

extern MemoryBlock g_ChronologyMem;
extern TableBlock g_Chronology;

void AllocChronology();
void FreeChronology();
// The whole 57,628-byte block from or into a caller's buffer (save part I).
void LoadChronologyImage(const void* source);
void* SaveChronologyImage(void* destination);

// A new game: the block zeroed, the earnings record at 102,400 or, when a domestic horse of the
// world has earned more, at the highest total with that horse as its holder, and every used
// sire line that has no active stallion, no male race horse of the detailed table and no male
// foal marked as reported extinct, without an entry (so that it is not reported as dying out
// later).
void ResetChronology();

// ---- Entries ------------------------------------------------------------------------------------------

// One entry as it is stored: the date word (bits 0-9 the year modulo 1000, 10-13 the month, bit
// 14 set), the text, and the kind (bits 0-2) with the used bit (bit 3).
struct ChronologyEntry {
    uint8_t bytes[kChronologyEntrySize];
};
static_assert(sizeof(ChronologyEntry) == kChronologyEntrySize);

// Appends an entry of the current date; a text of more than 66 bytes, or a month above 11, is
// refused (0). With all 800 used, the oldest is dropped and the others move down.
int AddChronologyEntry(const char* text, uint32_t kind);
// Entry k; 800 and above give entry 0.
const ChronologyEntry* GetChronologyEntry(uint32_t k);
// The used entries before the first unused one.
uint32_t CountChronologyEntries();
int IsChronologyEntryUsed(const ChronologyEntry* entry);
uint32_t GetChronologyEntryKind(const ChronologyEntry* entry);   // 0..7
uint32_t GetChronologyEntryYear(const ChronologyEntry* entry);   // 0..1023
uint32_t GetChronologyEntryMonth(const ChronologyEntry* entry);  // 0..15 as stored
// The text within its 67 bytes, terminated, in the next of four rotating buffers.
const char* GetChronologyEntryText(const ChronologyEntry* entry);

// ---- Milestones --------------------------------------------------------------------------------------

// Milestones 0..15; a larger k reads as not done and is never set.
int IsChronologyMilestoneDone(uint32_t k);
void SetChronologyMilestoneDone(uint32_t k);

// ---- Owner slots ---------------------------------------------------------------------------------------

// The owners' slots (owners 0..47 that are ordinary or rival-player owners; others are ignored):
// filled at the first acquaintance with the owner's id and full name, then marked when the
// friendship reached 50 and 100.
void ClearOwnerSlot(uint32_t owner);
// Fills the slot (bit 0), else sets the first of bits 1 and 2 not yet set.
void RecordOwnerAcquaintance(uint32_t owner);
int IsOwnerAcquainted(uint32_t owner);
int IsOwnerFriendship50Recorded(uint32_t owner);
int IsOwnerFriendship100Recorded(uint32_t owner);
// The slot's name within its 17 bytes, terminated (a static buffer).
const char* GetOwnerSlotName(uint32_t owner);

// ---- Stallion and broodmare slots ---------------------------------------------------------------------

// The first slot not filled, 0xFFFF when all 20 are.
uint32_t FindStallionSlot();
// A filled slot holds the name code of the stallion's name.
int IsStallionRecorded(uint32_t stallion);
// The name code into the first free slot; nothing when none is free.
void RecordStallion(uint32_t stallion);
int AreStallionSlotsFull();
uint32_t FindBroodmareSlot();
int IsBroodmareRecorded(uint32_t mare);
void RecordBroodmare(uint32_t mare);
int AreBroodmareSlotsFull();

// Sire line i: bit 2 + i / 20 of stallion slot i mod 20's flag byte; 0 and ignored above 99.
int IsSireLineReportedExtinct(uint32_t line);
void SetSireLineReportedExtinct(uint32_t line);

// ---- The earnings record --------------------------------------------------------------------------------

uint32_t GetEarningsRecord();
void SetEarningsRecord(uint32_t value);
// The holder's name in Shift-JIS, within 19 bytes and its terminator (a static buffer).
const char* GetEarningsRecordName();
// The race horse's name (form 0) as the holder; only the domestic horses of the detailed table.
void SetEarningsRecordHorse(uint32_t horse);
// The race settlement's test after raising a finisher's total earnings: a domestic horse of
// the detailed table whose total passes the record becomes its holder, with entry 34015 when the
// holder's name changes.
void UpdateChronologyEarningsRecord(uint32_t horse);

// The yearly check of the year change: a stallion of the player's farm with more than four sons
// at stud is written once (34026, while stallion slots are free); then every used sire line left
// without horses that is not yet reported is written as dying out (34029) and marked.
void CheckChronologySireLines();
// The count the reset and the yearly check take for each line: active stallions, male race
// horses 0..4499 and male foals (stopping at 65,535), into counts[100].
void CountSireLineHorses(uint32_t counts[100]);

// ---- Writers ------------------------------------------------------------------------------------------
// Each formats its message with its arguments and appends it with its kind.

// The message formatted with the arguments in the writers' one text buffer and appended; 1 when
// written.
int AddChronologyMessageArgs(uint32_t message, uint32_t kind, std::initializer_list<FormatArg> args);
template <typename... Args>
int AddChronologyMessage(uint32_t message, uint32_t kind, const Args&... args)
{
    return AddChronologyMessageArgs(message, kind, {FormatArg(args)...});
}

void AddChronologyG1Flag();              // 34000, milestone 0
void AddChronologyOverseasG1Flag();      // 34001, milestone 1
void AddChronologyRegionalFlags();       // 34002, milestone 2
void AddChronologyHundredthWin();        // 34003, milestone 3
void AddChronologyThousandthWin(uint32_t thousands);  // 34004
// 34005: a winning bet that paid more than 99.9 times; odds in tenths.
void AddChronologyBigPayout(uint32_t race, uint32_t odds);
void AddChronologyFirstWin(uint32_t horse);                // 34006, milestone 4
void AddChronologyFirstG1Win(uint32_t horse);              // 34007, milestone 5
void AddChronologyFirstOverseasGradedWin(uint32_t horse);  // 34008, milestone 6
void AddChronologyTripleCrown(uint32_t horse);             // 34009, honour 0
void AddChronologyFilliesTripleCrown(uint32_t horse);      // 34010, honour 1
void AddChronologyUsTripleCrown(uint32_t horse);           // 34011, honour 3
void AddChronologyEuropeanTripleCrown(uint32_t horse);     // 34012, honour 2
void AddChronologyEventCrown(uint32_t horse);              // 34013, honour 4
void AddChronologyGreatBroodmare(uint32_t mare);           // 34014
void AddChronologyEarningsRecord(uint32_t horse);          // 34015
// 34016: the race's track, surface and distance, the time in tenths of a second.
void AddChronologyRecordTime(uint32_t horse, uint32_t race, uint32_t time);
void AddChronologyTopTenHorse(uint32_t horse);             // 34017, honour 5
void AddChronologyClubTopTenHorse(uint32_t horse);         // 34018
void AddChronologyWhiteFoal();                              // 34020, a white foal born at the player's farm
void AddChronologyFirstFoal();                             // 34021, milestone 14
void AddChronologyTopTenBreeder();                         // 34022, honour 6
void AddChronologyAwardStallion(uint32_t stallion);        // 34023
void AddChronologyAwardHorse(uint32_t horse);              // 34024
void AddChronologyHallOfFame(uint32_t horse, const char* title);  // 34025
void AddChronologySonsAtStud(uint32_t stallion);           // 34026
void AddChronologyJockeyWins(uint32_t jockey, uint32_t wins);  // 34027
void AddChronologySireLineFounded(uint32_t stallion);      // 34028
void AddChronologySireLineExtinct(uint32_t line);          // 34029
void AddChronologyMoneyMilestone();                        // 34030, milestone 7
void AddChronologyMoneyAbove10000000();                    // 34031, milestone 8
void AddChronologyFameAbove5000();                         // 34032, milestone 9
void AddChronologyFameAbove10000();                        // 34033, milestone 10
void AddChronologyFameAbove30000();                        // 34034, milestone 11
void AddChronologyClubFounded();                           // 34035, milestone 12
void AddChronologyAcquaintance(uint32_t owner);            // 34036
void AddChronologyFriendship50(uint32_t owner);            // 34037
void AddChronologyFriendship100(uint32_t owner);           // 34038
void AddChronologyFoalSale(uint32_t foal, uint32_t price);           // 34039
void AddChronologyBroodmareSale(uint32_t mare, uint32_t price);      // 34040
void AddChronologyFoalSold(uint32_t foal, uint32_t price, uint32_t buyer);       // 34041
// 34019: a young horse bought from another owner: its name, the price, the seller's text.
void AddFoalPurchaseNews(const char* name, uint32_t price, const char* seller);
void AddChronologyBroodmareBought(uint32_t mare, uint32_t price, uint32_t farm); // 34042
void AddChronologyFarmFounded();                           // 34043, milestone 13
void AddChronologyFacilityBuilt(const char* facility);     // 34044
void AddChronologyFacilityExtended(const char* facility);  // 34045

// The owner's text of the entries: the company name, or the full name with "氏".
const char* GetChronologyOwnerText(uint32_t owner);
